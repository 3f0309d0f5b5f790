/*
 * Shows one manual reconciliation with the history of its item and opens the item's own detail on
 * request. The constructor builds two tabs from the box tables; carregar then reads the
 * reconciliation by its number, translates its codes into text, writes the boxes and fills the
 * history grid. If the reconciliation is not found, carregar tells the user and closes the window.
 * The button leads to detalhe, which picks the window to open by the item's type.
 */
#include "reconciliation/frmConcilManual_Det.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/ResultGrid.h"
#include "forms/TabFocus.h"
#include "platform/core/AppError.h"
#include "platform/core/Format.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "session/Envio.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/frmConcil_Det.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

using inquiry::CaixaDetalhe;

// The box names are the keys that escrever and caixa look up, so a name, odd spelling included,
// must stay the same here, in the constructor and in carregar.
const CaixaDetalhe kDados[] = {
    {"Data da Conciliação:", "txtDataConcil", "", inquiry::FormatoCaixa::Texto, 12},
    {"Usuário:", "txtUsusuario", "Usuario_Incl", inquiry::FormatoCaixa::Texto, 20},
    {"Justificativa", "txtJustificativa", "just_desc", inquiry::FormatoCaixa::Texto, 40},
};
// No box here names a field, because what the base holds are codes: carregar turns them into text
// through textoTipo, the status table and textoDivergencia.
const CaixaDetalhe kTipos[] = {
    {"Tipo da Conciliação:", "txtTipoConciliacao", "", inquiry::FormatoCaixa::Texto, 22},
    {"Status de Conciliação:", "txtStatusConcil", "", inquiry::FormatoCaixa::Texto, 30},
    {"Tipo de Divergência:", "txtTipoDivergencia", "", inquiry::FormatoCaixa::Texto, 12},
};

// Indexed by the item's type, 0 to 4, in carregar; changing the order would put the wrong caption
// on the button.
const char* const kLegendas[] = {"Transação", "Transação", "Ajuste", "Recebimento", "Previsões"};

}  // namespace

// The code is trimmed first, so a padded "MF " still gives "Movimento Financeiro". The map is
// built once, on the first call.
QString frmConcilManual_Det::textoTipo(const QString& codigo) {
    static const QMap<QString, QString> k = {{"MV", "Movimento de Vendas"}, {"MF", "Movimento Financeiro"},
                                             {"MB", "Movimento de Banco"},  {"LT", "Loja com TEF"},
                                             {"EF", "Evento Futuro"}};
    return k.value(codigo.trimmed());
}

// Trims as textoTipo does: "VL " gives "Valor", and a blank code leaves its box empty.
QString frmConcilManual_Det::textoDivergencia(const QString& codigo) {
    static const QMap<QString, QString> k = {{"VL", "Valor"}, {"VE", "Vencimento"}, {"TX", "Taxa"}};
    return k.value(codigo.trimmed());
}

void frmConcilManual_Det::mostrar(const conciliacao::ItemConcilManual& item, QWidget* parent) {
    frmConcilManual_Det detalhe(item, parent);
    inquiry::abrirDetalhe(detalhe, false);
}

// Keeps its own copy of the item, since carregar and detalhe use it after the constructor has
// returned.
frmConcilManual_Det::frmConcilManual_Det(const conciliacao::ItemConcilManual& item, QWidget* parent)
    : DetailForm(QStringLiteral("frmConcilManual_Det"), QStringLiteral("Visualizar - Conciliação Manual"), parent),
      item_(item) {
    using namespace forms::layout;
    dgConcilManuais = new ResultGrid(QStringLiteral("dgConcilManuais"), QStringLiteral("stHistorico"));
    dgConcilManuais->statusBar()->setVisible(false);
    Column {
        Grow(Tabs(QStringLiteral("sstConcilManual"),
            {Tab{"Informações Gerais", Column {
                Group("Dados da Conciliação", Column {
                    formulario(kDados),
                    Label("lblDescricao", "Motivos das Mudanças de Conciliação"),
                    Control<QPlainTextEdit>("txtDescricao").bind(txtDescricao),
                    formulario(kTipos) }) }},
             Tab{"Informações Adicionais", Column {
                Group("Histórico de Conciliações", Column { Grow(dgConcilManuais) }) }}},
            &sstConcilManual)),
        Row { Button("cmdDetalhe", "Recebimento").bind(cmdDetalhe)
                  .onClicked([this] { FormHelper::operacao([this] { detalhe(); }); }), st,
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    txtDescricao->setReadOnly(true);
    txtDescricao->setTabChangesFocus(true);
    txtDescricao->setMinimumSize(420, 80);
    dgConcilManuais->setMinimumSize(640, 200);
    // Moving the focus into a control shows its tab.
    forms::paginaAoFocar(*caixa("txtUsusuario"), *sstConcilManual, 0);
    forms::paginaAoFocar(*dgConcilManuais->grid(), *sstConcilManual, 1);
}

// The reconciliation is read first and the history last, so one that is not found costs no further
// queries.
void frmConcilManual_Det::carregar() {
    forms::posicionar(*this, 200);
    FormHelper::operacao([this] {
        // The button opens the item's own detail, once its subsystem gives one.
        cmdDetalhe->setEnabled(conciliacao::temDetalheItem(item_.tipo));
        // The item came from a list the rule filled: its reads go under its administrator and store.
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        // A blank store means the item has none. A text without a leading number becomes -1
        // instead, so that it is not mistaken for a missing store: "102" gives 102, "abc" gives
        // -1.
        const std::optional<qint32> loja =
            item_.loja.trimmed().isEmpty() ? std::nullopt : std::optional<qint32>(fmt::leadingWhole<qint32>(item_.loja).value_or(-1));
        // Serves the history query at the end; the reconciliation itself is asked for through
        // doDono, by its number.
        auto doItem = [&](const QString& texto) { return database::Envio::daChave(regra, item_.codAdmin, loja, texto); };
        // The reconciliation itself, by its number: his when every item of it is.
        const odbc::Recordset rs = database::onData(database::Envio::doDono(
            regra, QStringLiteral("CNC_CONCIL_MANUAL"),
            database::callText(QStringLiteral("CNC_CONS_CONCIL_MANUAL"), {database::Arg::numberText(item_.id)})));
        if (!rs.isOpen() || rs.recordCount() == 0) {
            ui::MsgBox(QStringLiteral("Não foi possível carregar o registro selecionado!\r") +
                           QStringLiteral("O registro não foi encontrado na base de dados"),
                       ui::vbOKOnly | ui::vbInformation);
            // The return after this leaves only the lambda, so the tab selection at the end of
            // carregar still runs on the closing window.
            base().fechar();
            return;
        }
        const QVariant data = rs.value(QStringLiteral("data_hora_incl"));
        // Only the day is shown and the time is dropped. A null date leaves the box empty.
        escrever("txtDataConcil", data.isValid() && !data.isNull() ? fmt::date(data.toDateTime().date()) : QString());
        escrever("txtUsusuario", rs.text(QStringLiteral("Usuario_Incl")));
        escrever("txtJustificativa", rs.text(QStringLiteral("just_desc")));
        txtDescricao->setPlainText(rs.text(QStringLiteral("CMan_Descricao")));
        escrever("txtTipoConciliacao", textoTipo(rs.text(QStringLiteral("TCon_Tipo_Conciliacao"))));
        escrever("txtTipoDivergencia", textoDivergencia(rs.text(QStringLiteral("cman_status_dv"))));
        const QVariant status = rs.value(QStringLiteral("cman_status_conciliacao"));
        QString textoStatus;
        if (status.isValid() && !status.isNull()) {
            // The status's description; a code the table lacks shows as it is.
            textoStatus = status.toString();
            const odbc::Recordset sc = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_SC")));
            // Codes are compared exactly, blanks included, unlike the trimmed ones in textoTipo,
            // and the first match ends the search. If the table does not open, n is 0 and the code
            // itself is shown.
            for (int r = 0, n = sc.isOpen() ? sc.recordCount() : 0; r < n; ++r)
                if (sc.valueAt(r, sc.indexOf(QStringLiteral("SC_Codigo"))).toString() == status.toString()) {
                    textoStatus = sc.valueAt(r, sc.indexOf(QStringLiteral("SC_Descricao"))).toString();
                    break;
                }
        }
        escrever("txtStatusConcil", textoStatus);
        // The bound keeps the index inside the five captions: a type of 7 would show "Previsões"
        // and -1 "Transação" instead of reading outside the array.
        cmdDetalhe->setText(QString::fromUtf8(kLegendas[qBound(0, item_.tipo, 4)]));
        dgConcilManuais->setRecordset(database::onData(doItem(item_.chamadaHistorico())));
    });
    // Whichever tab was in front after loading, the window opens on the general information.
    sstConcilManual->setCurrentIndex(0);
}

// Transactions and instalments share one detail, opened by a transaction key copied from the item;
// the other types go through abrirDetalheItem. carregar enables the button only for types that
// temDetalheItem accepts.
void frmConcilManual_Det::detalhe() {
    switch (item_.tipo) {
    case conciliacao::Transacoes:
    case conciliacao::Parcelas: {
        conciliacao::ChaveTransacao k;
        k.nsu = item_.nsu;
        k.codAdmin = item_.codAdmin;
        k.data = item_.dataTransacao;
        k.numParcelas = item_.numParcelas;
        try {
            // Only kObjectUnloaded is absorbed, which keeps this window open without a second
            // message. Any other error goes on to the operacao call that wraps the button's click.
            frmConcil_Det::mostrar(k, this);
        } catch (const AppError& e) {
            // A transaction no longer there has said so in its own detail.
            if (e.number != errnum::kObjectUnloaded) throw;
        }
        break;
    }
    default:
        conciliacao::abrirDetalheItem(item_, this);
        break;
    }
}
