#pragma once
// Another user's session in a test: a transaction begun on a connection of its own and left
// open, committed as soon as some other session of the base waits for one of its locks. A test
// makes the window's write meet the other user's at the moment of the write, with no sleep:
//
//   OutraSessao outro(db->connectionString("zel_acesso"));
//   outro.execute("SELECT ...");          // the other user's write, not yet committed
//   outro.confirmarQuandoEsperarem();
//   click(w, "cmdSalvar");                // waits for the row, then reads what the other wrote
//   outro.aguardar();
#include "platform/odbc/Connection.h"
#include "support/ChaveDosTestes.h"

#include <QElapsedTimer>
#include <QString>
#include <QThread>
#include <thread>

class OutraSessao {
public:
    explicit OutraSessao(const QString& connectionString) : cs_(connectionString) {
        conn_.open(cs_);
        conn_.beginTrans();
        pid_ = conn_.execute(QStringLiteral("SELECT pg_backend_pid()::text AS pid")).value(QStringLiteral("pid")).toString();
    }
    ~OutraSessao() { aguardar(); }
    OutraSessao(const OutraSessao&) = delete;
    OutraSessao& operator=(const OutraSessao&) = delete;

    odbc::Recordset execute(const QString& sql) { return conn_.execute(sql); }

    // Commits, on a thread of its own, once another session of the base waits for a lock (or
    // after a minute, so that a test whose write never waits fails on its outcome, not a hang).
    void confirmarQuandoEsperarem() {
        espera_ = std::thread([this] {
            odbc::Connection olho{database::ChaveDosTestes::conexao()};
            olho.open(cs_);
            QElapsedTimer prazo;
            prazo.start();
            while (prazo.elapsed() < 60000) {
                const odbc::Recordset rs = olho.execute(
                    QStringLiteral("SELECT count(*)::int AS n FROM pg_stat_activity WHERE datname = current_database() "
                                   "AND wait_event_type = 'Lock' AND pid <> ") + pid_);
                if (rs.value(QStringLiteral("n")).toInt() > 0) break;
                QThread::msleep(20);
            }
            conn_.commitTrans();
        });
    }
    void aguardar() {
        if (espera_.joinable()) espera_.join();
    }

private:
    QString cs_;
    odbc::Connection conn_{database::ChaveDosTestes::conexao()};
    QString pid_;
    std::thread espera_;
};
