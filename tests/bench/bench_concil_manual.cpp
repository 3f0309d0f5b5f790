// The manual reconciliation of a whole list (mode "C") over 2,000 sales and two dimensions on
// the stand-in: from "&Confirmar" to the statuses applied, 4,000 engine calls in their own
// transactions. The figure is the time per engine call.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/frmConcilManual.h"
#include "shell/globals.h"
#include "shell/mainmod.h"
#include "support/TestDb.h"
#include "SessaoBench.h"

#include <QApplication>
#include <QComboBox>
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
        pedido.resultado = sessao.conexao.ExecutarQuerySQL(linhas, db.connectionString());
        state.ResumeTiming();
        frmConcilManual::mostrar(pedido, nullptr);
        if (!ultima.startsWith("Atualização realizada!")) state.SkipWithError(ultima.toUtf8().constData());
    }
    state.counters["engine_calls"] = 2.0 * kLinhas;
    ui::setModalHandler(nullptr);
    ui::setMessageHandler(nullptr);
}
BENCHMARK(BM_ConciliacaoManualModoC2000x2)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
