#include "reconciliation/frmConcilMassaAjustes.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/TickGrid.h"
#include "platform/core/Format.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "shell/globals.h"

#include <QProgressBar>
#include <QPushButton>

namespace {

std::function<void(QWidget&)>& detalhe() {
    static std::function<void(QWidget&)> d;
    return d;
}

TickGrid::Definition definicao() {
    using F = TickGrid::Format;
    TickGrid::Definition d;
    d.columns = {
        {"Administradora", 1350, Qt::AlignLeft, "Adm_Nome_Administradora", F::Text, "Adm_Nome_Administradora"},
        {"Número RV", 1250, Qt::AlignLeft, "Aj_Numero_RV", F::Text, "Aj_Numero_RV"},
        {"Dt Ajuste", 900, Qt::AlignLeft, "Aj_Data_Ajuste", F::ShortDate, "Aj_Data_Ajuste"},
        {"Dt Pagto.", 900, Qt::AlignLeft, "PRec_Data_Pag", F::ShortDate},
        // The store columns are wider than the list once had them: a store name reads whole.
        {"Loja", 2000, Qt::AlignLeft, "LOJ_NOME_LOJA", F::Text, "Loj_Nome_Loja"},
        {"Lj. Orig.", 2000, Qt::AlignLeft, "LOJ_NOME_LOJA_ORIGINAL", F::Text},
        {"Identificador", 1200, Qt::AlignLeft, "Aj_Identificador", F::Text, "Aj_Identificador"},
        {"Valor Ajuste", 1150, Qt::AlignRight, "Aj_Valor_Ajuste", F::Value, "Aj_Valor_Ajuste"},
        {"MF", 350, Qt::AlignHCenter, "Aj_Conc_Admin_Mov_Financ", F::Text, "Aj_Conc_Admin_Mov_Financ"},
        {"Descrição", 2910, Qt::AlignLeft, "MOT_DESCRICAO", F::Text, "MOT_DESCRICAO"},
        {"Tipo Ajuste", 3900, Qt::AlignLeft, "TA_DESCRICAO", F::Text},
        {"", 0, Qt::AlignLeft, "Adm_Codigo_Admin"},
        {"", 0, Qt::AlignLeft, "Loj_Numero_Loja"},
    };
    d.valueField = QStringLiteral("Aj_Valor_Ajuste");
    d.sortQuestion = QStringLiteral(
        "A modificação de ordenacao do grid irá desmarcar os ajustes já selecionados.\r\rDeseja continuar?");
    d.count = {3, QStringLiteral("  Nenhum Ajuste Selecionado  "), QStringLiteral("  Ajustes Selecionados: "),
               QStringLiteral("    ")};
    d.total = {4, QStringLiteral("  Nenhum Ajuste Selecionado  "), QStringLiteral("  Total da Seleção: "), QString()};
    return d;
}

}  // namespace

frmConcilMassaAjustes::frmConcilMassaAjustes(const odbc::Recordset& rs, QWidget* parent)
    : QWidget(parent, Qt::Dialog), rs_(rs) {
    setObjectName(QStringLiteral("frmConcilMassaAjustes"));
    setWindowTitle(QStringLiteral("Listagem - Conciliação em Massa de Ajustes"));
    setWindowModality(Qt::ApplicationModal);
    fgCons = new TickGrid(definicao());
    using namespace forms::layout;
    Column {
        Grow(fgCons),
        Control<QProgressBar>("pgbProgresso").visible(false).bind(pgbProgresso),
        Row { Button("cmdConciliar", "&Conciliar").bind(cmdConciliar),
              Button("cmdSelecionar", "&Selecionar").bind(cmdSelecionar), st,
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    fgCons->setProgressBar(pgbProgresso);
    resize(1000, 560);
    cmdSelecionar->setEnabled(bool(detalhe()));
    connect(cmdConciliar, &QPushButton::clicked, this, [this] {
        FormHelper::trap(QStringLiteral("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada."),
                         [this] { conciliar(); });
    });
    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { FormHelper::operacao([this] { selecionar(); }); });
    connect(fgCons, &TickGrid::selectRequested, this, [this] {
        if (detalhe()) FormHelper::operacao([this] { selecionar(); });
    });
    connect(findChild<QPushButton*>(QStringLiteral("cmdSair")), &QPushButton::clicked, this, &QWidget::close);
    base_ = new FormHelper(*this);
    base_->setCarga([this] { move(13, 13); });
    base_->setAtivacao([this] { FormHelper::operacao([this] { ativar(); }); });
}

void frmConcilMassaAjustes::mostrar(const odbc::Recordset& rs, QWidget* parent) {
    frmConcilMassaAjustes f(rs, parent);
    FormHelper::mostrarModal(f);
}

void frmConcilMassaAjustes::definirDetalhe(std::function<void(QWidget&)> d) { detalhe() = std::move(d); }

void frmConcilMassaAjustes::ativar() {
    if (fgCons->isBuilt()) return;
    fgCons->fill(rs_);
    const odbc::Recordset rs = fgCons->recordset();
    const int n = rs.isOpen() ? rs.recordCount() : 0;
    Amount total;
    const int f = rs.isOpen() ? rs.indexOf(QStringLiteral("Aj_Valor_Ajuste")) : -1;
    for (int r = 0; f >= 0 && r < n; ++r)
        if (const auto a = Amount::fromVariant(rs.valueAt(r, f))) total += *a;
    fgCons->setPanelText(1, QStringLiteral("  Total de ajustes: ") + fmt::number(n, 0, true) + QStringLiteral("  "));
    fgCons->setPanelText(2, QStringLiteral("  Valor Total: ") + total.format(AmountStyle::Currency));
}

void frmConcilMassaAjustes::selecionar() {
    const int linha = fgCons->currentRow();
    if (linha < 0 || !detalhe()) return;
    const odbc::Recordset rs = fgCons->recordset();
    const auto campo = [&](const char* nome) { return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome))); };
    using namespace globals;
    gsConcCodAdmin = campo("Adm_Codigo_Admin").toString();
    gsAjNumeroRV = campo("Aj_Numero_RV").toString();
    // The row's own dates, never the "dd/mm/yy" cells.
    gdtAjDataAjuste = campo("Aj_Data_Ajuste").toDate();
    gdtConcDataTransacao = QDateTime(gdtAjDataAjuste, QTime(0, 0));
    gsAjIdentificador = campo("Aj_Identificador").toString();
    gsAjLoja = campo("Loj_Numero_Loja").toString();
    gdtAjDataPagto = campo("PRec_Data_Pag").toDate();
    // The payment date of the row is its forecast's: no other date of an earlier key stays behind.
    gsAjDataPagto.clear();
    detalhe()(*this);
}

void frmConcilMassaAjustes::conciliar() {
    globals::gsModoConciliacao = QStringLiteral("S");
    globals::gsMassaConfirmada = QStringLiteral("N");
    frmConcilManualAjustes::mostrar(this);
    if (globals::gsMassaConfirmada != QLatin1String("S")) return;
    const odbc::Recordset rs = fgCons->recordset();
    const std::vector<int> linhas = fgCons->tickedRows();
    const auto campo = [&](int linha, const char* nome) {
        return rs.valueAt(linha, rs.indexOf(QString::fromLatin1(nome)));
    };
    pgbProgresso->setRange(0, int(linhas.size()));
    pgbProgresso->setValue(0);
    pgbProgresso->show();
    const conciliacao::Cabecalho c = conciliacao::Cabecalho::daResposta();
    conciliacao::executarItens(
        c,
        [&](const QString& id, bool& conciliado) {
            int feitos = 0;
            for (int linha : linhas) {
                pgbProgresso->setValue(++feitos);
                // Each row its own unit: a refused row ends the run, the rows before it stay
                // reconciled, and the user reads which row it was and why.
                const auto recusada = [&](qint32 numero, const QString& motivo) {
                    const int anteriores = feitos - 1;
                    return conciliacao::LinhaRecusada(
                        numero, QStringLiteral("FC_Concilia_Manual_Ajuste"),
                        QStringLiteral("O ajuste %1 (RV %2), %3º da seleção, foi recusado: %4\r%5")
                            .arg(campo(linha, "Aj_Identificador").toString(), campo(linha, "Aj_Numero_RV").toString())
                            .arg(feitos)
                            .arg(motivo,
                                 anteriores == 1 ? QStringLiteral("O ajuste anterior a ele ficou conciliado.")
                                                 : QStringLiteral("Os %1 ajustes anteriores a ele ficaram conciliados.")
                                                       .arg(anteriores)));
                };
                bool gravado = false;
                try {
                    // The row's own fields: full dates, the store as a number.
                    gravado = funcs::FC_Concilia_Manual_Ajuste(id, c.tipo, c.status,
                                                               campo(linha, "Adm_Codigo_Admin").toString(),
                                                               campo(linha, "Aj_Numero_RV").toString(),
                                                               campo(linha, "Aj_Data_Ajuste").toDate(),
                                                               campo(linha, "PRec_Data_Pag").toDate(),
                                                               campo(linha, "Loj_Numero_Loja").toString(),
                                                               campo(linha, "Aj_Identificador").toString(), conciliado);
                } catch (const AppError& e) {
                    if (e.conexaoPerdida()) throw;
                    throw recusada(e.number, e.description);
                }
                if (!gravado)
                    throw recusada(0, QStringLiteral("o período contábil do pagamento em %1 está fechado.")
                                          .arg(campo(linha, "PRec_Data_Pag").toDate().toString(QStringLiteral("dd/MM/yyyy"))));
            }
            return true;
        },
        &frmConcilManualAjustes::statusDoCabecalho, true, pgbProgresso);
}
