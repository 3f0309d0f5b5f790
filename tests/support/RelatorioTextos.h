#pragma once
// For the reports printed from the inquiry windows: a session whose system "Zel" is a SQL
// Server or an Oracle base (written to dbconfig.cfg, never connected to), a visibility of
// the test's own, and the engine's operations as lines that read well in a failed comparison.
#include "support/ListasDeTeste.h"
#include "data_access/modDralo.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "session/FormulasRelatorio.h"
#include "support/SessaoDeTeste.h"
#include "support/TextoLegivel.h"
#include <QDir>
#include <QFile>

class RelatorioTextos : public SessaoDeTeste {
protected:
    static inline const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
    static inline const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";

    void SetUp() override {
        SessaoDeTeste::SetUp();
        ui::setAppTitle("Zel Conciliação");
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Joana";
        base(kSql);
    }
    // The system "Zel" on this connection string.
    void base(const QString& conn) {
        QFile f(QDir(pasta.path()).filePath("dbconfig.cfg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("Zel#" + conn + "\n").toUtf8());
        f.close();
        modDralo::carregarConfiguracao();
    }
    QString modelo(const QString& nome, const QString& sufixo) const {
        return pasta.path() + "\\Relatorios\\" + nome + sufixo + ".rpt";
    }
    static visibilidade::Lojas hierarquia(qint32 loja) {
        return visibilidade::lojasDoTexto(QString::number(loja) + ",9" + QString::number(loja));
    }
    static visibilidade::Regra admin() { return visibilidade::ListasDeTeste::todas(hierarquia); }
    static visibilidade::Regra usuario(QString admins = "'01','03'", QString lojas = "101,102") {
        return visibilidade::ListasDeTeste::deListas([admins] { return visibilidade::administradorasDoTexto(admins); },
                                             [lojas] { return visibilidade::lojasDoTexto(lojas); }, hierarquia);
    }
    // "name[position]: text"
    static QStringList linhas(const QList<report::Operation>& ops) {
        QStringList r;
        for (const auto& o : ops)
            r << o.name + (o.position >= 0 ? "[" + QString::number(o.position) + "]" : QString()) +
                     (o.text.isEmpty() ? QString() : ": " + o.text);
        return r;
    }
    static QString operacao(const QList<report::Operation>& ops, const QString& nome, int posicao = -1) {
        QString r = "<nenhuma>";
        for (const auto& o : ops)
            if (o.name == nome && o.position == posicao) r = o.text;   // the last one counts
        return r;
    }
};
