// The manual reconciliation of a whole list (mode "C") over 2,000 sales and two dimensions on
// the stand-in: from "&Confirmar" to the statuses applied, 4,000 engine calls in their own
// transactions. The figure is the time per engine call. Each run starts from the pending sales:
// an item already at the status asked is not reconciled again.
#include "support/ChaveDosTestes.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/frmConcilManual.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include "support/TestDb.h"
#include "SessaoBench.h"
#include "SideBySide.h"

#include <QApplication>
#include <QProcess>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

namespace {

const int kLinhas = 2000;

TestDb::Fresh& base() {
    static TestDb::Fresh* db = [] {
        auto* d = new TestDb::Fresh;
        // Pending sales paid in an open month, copied from one demo sale.
        d->exec(QString(R"(
            INSERT INTO cnc_concil_transacao (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, Loj_Numero_Loja,
                   Prod_Codigo, CSint_Valor_Admin, CSint_Tipo_Plano, CSint_Numero_Parcelas, CSint_Data_Prev_Pag,
                   CDet_Data_Pag_RV, CSint_Conc_Admin_Mov_Vendas, CSint_Conc_Admin_Mov_Financ, CSint_Conc_Admin_Mov_Banco,
                   CSint_Conc_Admin_Evt_Fut, CSint_Conc_Loja_Tef)
            SELECT 88000000 + g, '01', timestamp '2024-06-20 08:00' + g * interval '7 seconds', 101, 'CC', 10 + g % 90,
                   '01', 1, '2024-07-20', '2024-07-20', '  ', '  ', '  ', '  ', '  '
              FROM generate_series(1, %1) g;
            ANALYZE;)").arg(kLinhas));
        return d;
    }();
    return *db;
}

// What a run wrote, undone before the next (outside the time): the sales pending again, their
// items and the run's headers gone, so that no run reads the ones before it.
void repor(const TestDb::Fresh& db) {
    db.exec(R"(
        UPDATE cnc_concil_transacao SET CSint_Conc_Admin_Mov_Banco = '  ', CSint_Conc_Admin_Evt_Fut = '  '
         WHERE conc_nsu_admin > 88000000;
        DELETE FROM cnc_concil_manual_trans WHERE conc_nsu_admin > 88000000;
        DELETE FROM cnc_concil_manual WHERE CMan_Descricao = 'Benchmark';)");
}

void BM_ConciliacaoManualModoC2000x2(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    TestDb::Fresh& db = base();
    SessaoBench sessao(db);
    QString ultima;
    ui::setMessageHandler([&](const ui::Message& m) {
        ultima = m.text;
        return int(ui::vbOK);
    });
    ui::setModalHandler([](QWidget& d) {
        auto* l = d.findChild<QTreeWidget*>("lstConciliacao");
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == "MB" || l->topLevelItem(i)->text(1) == "EF")
                l->topLevelItem(i)->setCheckState(0, Qt::Checked);
        auto* c = d.findChild<QComboBox*>("dcConc");
        c->setCurrentIndex(c->findData("EM"));
        d.findChild<QComboBox*>("dcJust")->setCurrentIndex(0);
        d.findChild<QLineEdit*>("txtDesc")->setText("Benchmark");
        d.findChild<QPushButton*>("cmdConfirma")->click();
    });
    conciliacao::PedidoManual pedido;
    pedido.modo = "C";
    const QString linhas = "SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao, CSint_Numero_Parcelas, "
                           "CSint_Tipo_Plano, 0 AS CParc_Numero_Parcela, CSint_Conc_Admin_Mov_Banco AS Conc_Admin_Mov_Banco "
                           "FROM cnc_concil_transacao WHERE conc_nsu_admin > 88000000 ORDER BY conc_nsu_admin";
    for (auto _ : state) {
        state.PauseTiming();
        repor(db);
        pedido.resultado = sessao.conexao.ExecutarQuerySQL(linhas, db.connectionString(), database::ChaveDosTestes::chave());
        state.ResumeTiming();
        frmConcilManual::mostrar(pedido, nullptr);
        if (!ultima.startsWith("Atualização realizada!")) {
            state.SkipWithError(ultima.toUtf8().constData());
            break;
        }
    }
    state.counters["engine_calls"] = 2.0 * kLinhas;
    ui::setModalHandler(nullptr);
    ui::setMessageHandler(nullptr);
}
BENCHMARK(BM_ConciliacaoManualModoC2000x2)->Unit(benchmark::kMillisecond)->Iterations(2);

// The reference: psql on one open session sending the statements the engine sends for the same
// list, each item in its own transaction (the item's row read locked, the sale's detail, its
// accounting period, the item, the status written on the row), the two headers first and the two
// status procedures last.
void BM_ConciliacaoManualPsql2000x2(benchmark::State& state) {
    TestDb::Fresh& db = base();
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath("conciliacao.sql");
    {
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        QByteArray sql = "\\set ON_ERROR_STOP 1\n";
        for (const char* d : {"MB", "EF"})
            sql += QString("SELECT proximoID AS id_%1 FROM CNC_PEGA_PROX_ID_MAN() \\gset\n"
                           "SELECT * FROM SP_CNC_Concil_Manual_Inc(:id_%1, 'Benchmark', '%1', "
                           "(SELECT min(just_codigo) FROM cnc_justificativa), 'EM', 'Admin', NULL, '', NULL, NULL);\n")
                       .arg(d).toUtf8();
        const QDateTime inicio(QDate(2024, 6, 20), QTime(8, 0));
        for (int g = 1; g <= kLinhas; ++g) {
            const QString nsu = QString::number(88000000 + g);
            const QString quando = inicio.addSecs(7 * g).toString("yyyy-MM-dd HH:mm:ss");
            const QString onde = QString(" WHERE conc_nsu_admin = %1 AND Adm_Codigo_Admin = '01' AND Conc_Data_Transacao = "
                                         "TO_TIMESTAMP('%2', 'DD/MM/YYYY HH24:MI:SS')::timestamp")
                                     .arg(nsu, inicio.addSecs(7 * g).toString("dd/MM/yyyy HH:mm:ss"));
            for (const char* d : {"MB", "EF"}) {
                const QString coluna = QString(d) == "MB" ? "CSint_Conc_Admin_Mov_Banco" : "CSint_Conc_Admin_Evt_Fut";
                sql += QString("BEGIN;\nSELECT %4 FROM cnc_concil_transacao %5 FOR UPDATE;\n"
                               "SELECT * FROM CNC_CONS_CDET(%1, '01', '2024-06-20');\n"
                               "SELECT * FROM CNC_CONS_FCONT(7, 2024);\n"
                               "SELECT * FROM CNC_Concil_Manual_Trans_Inc(:id_%2, %1, '01', '%3');\n"
                               "UPDATE cnc_concil_transacao SET %4 = 'EM'%5;\nCOMMIT;\n")
                           .arg(nsu, d, quando, coluna, onde).toUtf8();
            }
        }
        sql += "SELECT * FROM SP_CNC_ATU_STATUS_CONC_PAR(:id_MB);\nSELECT * FROM SP_CNC_ATU_STATUS_CONC(:id_EF);\n";
        // psql keeps the names \gset gives as the server folds them.
        f.write(sql.replace(":id_MB", ":id_mb").replace(":id_EF", ":id_ef"));
    }
    for (auto _ : state) {
        state.PauseTiming();
        repor(db);
        state.ResumeTiming();
        QProcess p;
        p.start("/usr/lib/postgresql/15/bin/psql",
                {"-X", "-q", "-o", "/dev/null", "-h", qEnvironmentVariable("CONCIL_PG_HOST"), "-p",
                 qEnvironmentVariable("CONCIL_PG_PORT"), "-U", "zel_dados", "-d", db.name(), "-f", arquivo});
        p.waitForFinished(-1);
        if (p.exitCode() != 0) {
            state.SkipWithError(QString::fromLocal8Bit(p.readAllStandardError()).toUtf8().constData());
            return;
        }
    }
    state.counters["engine_calls"] = 2.0 * kLinhas;
}
BENCHMARK(BM_ConciliacaoManualPsql2000x2)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
