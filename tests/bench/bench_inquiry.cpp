// The open-balance inquiry on 200,000 items, from Localizar to the list shown with its five
// panels, against psql running the same SELECT to /dev/null, side by side.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/ui/MsgBox.h"
#include "receivables/frmSaldoEmAberto.h"
#include "session/mainmod.h"
#include "support/TestDb.h"
#include "SessaoBench.h"
#include "SideBySide.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// This one number sets how many items base() makes and how many rows Localizar must bring back, so
// the two can't drift apart.
const int kItens = 200000;
const QString kSelect = "               SELECT DISTINCT grid.*     FROM VW_Saldo_Admin_GRID grid";

// A database of its own holding exactly 200,000 open items.
TestDb::Fresh& base() {
    // Made on the first call and never deleted, so filling the tables happens once and the
    // reference stays valid until the process ends.
    static TestDb::Fresh* db = [] {
        auto* d = new TestDb::Fresh;
        // Each modulo is written with a space after the percent sign, so arg() fills %1 and leaves
        // the arithmetic alone. Item g = 7 gets number 'B00000000007', dates 2024-01-08 and
        // 2024-07-08, the second administrator (offset 7 % 3 = 1) and the third store (offset 7 %
        // 5 = 2). With fewer than three administrators or five stores some offsets would find
        // nothing, the join would drop those items and the row count would fall short. The second
        // insert finds the new rows by their leading 'B' and strips it for the credit order.
        d->exec(QString(R"(
            DELETE FROM cnc_saldo_admin;
            INSERT INTO cnc_previsao_recebimento (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO,
                   PRec_Data_Pag, PRec_Numero_Parcela, PRec_Numero_Parcelas, PRec_Banco, PRec_Agencia, PRec_Conta_Corrente,
                   PRec_Conc_Admin_Mov_Financ, PRec_Concil_Bancaria, PRec_Valor_Bruto, PRec_Valor_Liquido,
                   PRec_Valor_Comissao, PRec_Valor_Encargos, PRec_Valor_Previsto)
            SELECT a.Adm_Codigo_Admin, l.Loj_Numero_Loja, 'B' || lpad(g::text, 11, '0'), date '2024-01-01' + g % 180,
                   date '2024-07-01' + g % 180, 0, 0, 341, '0001', '12345-6', '  ', '  ', (g % 100000) / 3.0,
                   (g % 100000) / 3.2, (g % 100) / 7.0, (g % 50) / 9.0, (g % 100000) / 3.2
              FROM generate_series(1, %1) g
              JOIN LATERAL (SELECT Adm_Codigo_Admin FROM cnc_administradora ORDER BY 1 OFFSET g % 3 LIMIT 1) a ON true
              JOIN LATERAL (SELECT Loj_Numero_Loja FROM cnc_loja ORDER BY 1 OFFSET g % 5 LIMIT 1) l ON true;
            INSERT INTO cnc_saldo_admin (Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag,
                   Sld_Numero_Parcela, Sld_Ordem_Credito, Sld_Cod_Estabelecimento, Sld_Tipo)
            SELECT Adm_Codigo_Admin, Loj_Numero_Loja, PRec_Numero_RO, PRec_Data_RO, PRec_Data_Pag, 0,
                   substr(PRec_Numero_RO, 2), '0001', 1
              FROM cnc_previsao_recebimento WHERE PRec_Numero_RO LIKE 'B%';
            ANALYZE;)").arg(kItens));
        return d;
    }();
    return *db;
}

void BM_SaldoEmAbertoLocalizar200k(benchmark::State& state) {
    // Windows need a QApplication; a benchmark program that made only a core one cannot show them.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    // Declared before the window, so it is destroyed after it: the window lives wholly inside the
    // session.
    SessaoBench sessao(base());
    // Answers a message with OK, since nobody is there to press a button.
    ui::setMessageHandler([](const ui::Message&) { return int(ui::vbOK); });
    frmSaldoEmAberto w;
    w.show();
    // The count checked below is the whole table, so neither period may stay on as a filter.
    w.findChild<QCheckBox*>("chkIntervaloMov")->setChecked(false);
    w.findChild<QCheckBox*>("chkIntervaloPag")->setChecked(false);
    auto* localizar = w.findChild<QPushButton*>("cmdLocalizar");
    // Localizar to the list with its panels, and psql running the same SELECT, side by side.
    sideBySide(state,
               {{"localizar", [&](QString* erro) {
                     // click() runs the button's handler before it returns. The events processed
                     // next carry the pending repaint, which puts the showing of the list inside
                     // the measured time.
                     localizar->click();
                     QCoreApplication::processEvents();
                     if (w.resultado().recordCount() == kItens) return true;
                     *erro = QString("%1 rows").arg(w.resultado().recordCount());
                     return false;
                 }},
                {"psql", [&](QString* erro) { return psqlCopy(kSelect, "/dev/null", erro, base().name()); }}},
               5);
    ui::setMessageHandler(nullptr);
}
// The body has no loop over the state; it hands the state to sideBySide. Wall time is used because
// work done by psql and the server is not in this process's CPU time.
BENCHMARK(BM_SaldoEmAbertoLocalizar200k)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
