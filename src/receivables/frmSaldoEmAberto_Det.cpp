/*
 * Reads one open-balance item through the procedure CNC_SALDO_ADMIN_CON and shows it in boxes.
 * Tables of CaixaDetalhe drive both halves: the constructor makes a box from each entry and
 * carregar writes into it the result column named in the same entry, so a new field is one more
 * line in a table. comando builds the call from the key given at construction, and textoTipo
 * supplies the one box whose text is not the column's own. A key that finds nothing closes the
 * window before a box is filled.
 */
#include "receivables/frmSaldoEmAberto_Det.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;

// In the order the load fills them: the item, then its values.
const CaixaDetalhe kDados[] = {
    {"Administradora:", "txtAdmin", "Adm_Nome_Administradora", FormatoCaixa::Texto, 30},
    {"Loja:", "txtLoja", "LOJ_NOME_LOJA", FormatoCaixa::Texto, 30},
    {"Banco:", "txtBanco", "PRec_Banco", FormatoCaixa::Texto, 6},
    {"Agência:", "txtAgencia", "PRec_Agencia", FormatoCaixa::Texto, 8},
    {"Conta Corrente:", "txtContaCorrente", "PRec_Conta_Corrente", FormatoCaixa::Texto, 14},
    {"Ordem de Crédito:", "txtOrdemCredito", "Sld_Ordem_Credito", FormatoCaixa::Texto, 15},
    {"Data Pagto.:", "txtDataPag", "PRec_Data_Pag", FormatoCaixa::Texto, 10},
    {"Data do RV:", "txtDataRO", "PRec_Data_RO", FormatoCaixa::Texto, 10},
    {"Número RV:", "txtNumeroRO", "PRec_Numero_RO", FormatoCaixa::Texto, 12},
    {"Nº Estabelecimento:", "txtNumEstab", "Sld_Cod_Estabelecimento", FormatoCaixa::Texto, 15},
    {"Parcela:", "txtNumeroParcela", "Sld_Numero_Parcela", FormatoCaixa::Texto, 4},
};
const CaixaDetalhe kValores[] = {
    {"Valor Bruto:", "txtValorBruto", "PRec_Valor_Bruto", FormatoCaixa::Moeda},
    {"Valor Taxa:", "txtValorComissao", "PRec_Valor_Comissao", FormatoCaixa::Moeda},
    {"Valor Serv.:", "txtValorEncargos", "PRec_Valor_Encargos", FormatoCaixa::Moeda},
    {"Valor Líquido:", "txtValorLiquido", "PRec_Valor_Liquido", FormatoCaixa::Moeda},
};
// Its text comes from the code (textoTipo).
const CaixaDetalhe kTipo{"Tipo:", "txtTipo", "Sld_Tipo", FormatoCaixa::Texto, 30};

using database::Arg;

// Stands between the arguments in comando; nu repeats it whole inside after(), adding one blank.
const QString kSeparador = QStringLiteral("         , ");

// A bare argument, written after a blank; one that is not a plain number goes quoted.
Arg nu(const QString& v) {
    // numberText decides whether the value can go bare. A store 12 is then preceded by the comma
    // and two blanks, a quoted value by the comma and one, as in the plain separator.
    Arg a = Arg::numberText(v);
    if (!a.quoted()) a.after(kSeparador + u' ');
    return a;
}

}  // namespace

frmSaldoEmAberto_Det::frmSaldoEmAberto_Det(const inquiry::ChaveSaldo& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmSaldoEmAberto_Det"), QStringLiteral("Visualizar - Detalhe do Saldo da Administradora"),
                 parent),
      chave_(chave) {
    using namespace forms::layout;
    QPushButton* cmdSair;
    Column {
        Row { Group(QString(), formulario(kDados)),
              Column { Group(QString(), formulario(kValores).add(QString::fromUtf8(kTipo.rotulo)).add(caixa(kTipo))), st } },
        Row { st, Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] { reject(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    forms::posicionar(*this, 200);
}

QString frmSaldoEmAberto_Det::comando(const inquiry::ChaveSaldo& k) {
    // The arguments are positional, so their order has to stay the procedure's. Administrator and
    // RO go as text, the dates as date text, and store, instalment and credit order through nu.
    return database::callText(QStringLiteral("CNC_SALDO_ADMIN_CON"),
                              {Arg::text(k.admin), Arg::text(k.numeroRO), Arg::dateText(k.dataRO), nu(k.loja),
                               Arg::dateText(k.dataPag), nu(k.parcela), nu(k.ordemCredito)},
                              {QStringLiteral(" "), kSeparador});
}

QString frmSaldoEmAberto_Det::textoTipo(const QVariant& tipo) {
    // Null gives the same text as a code other than 1, 2, 3 and 7; a value that is no number
    // becomes 0 in toInt and ends in the default too.
    if (!tipo.isValid() || tipo.isNull()) return QStringLiteral("(Tipo Indefinido)");
    switch (tipo.toInt()) {
        case 1: return QStringLiteral("A emitir");
        case 2: return QStringLiteral("Trânsito Papel");
        case 3: return QStringLiteral("Pendente (somente para débito)");
        case 7: return QStringLiteral("Trânsito em Fita");
        default: return QStringLiteral("(Tipo Indefinido)");
    }
}

void frmSaldoEmAberto_Det::carregar() {
    // A failure shows the general box and the window shows with what was filled so far.
    FormHelper::operacao([this] {
        const odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), comando(chave_)));
        if (!rs.isOpen() || rs.recordCount() == 0) {
            ui::MsgBox(QStringLiteral("RV não encontrado!"), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
            // Closes during the load and returns at once, so that no box is filled from an empty
            // result.
            base().fechar();
            return;
        }
        preencher(kDados, rs);
        preencher(kValores, rs);
        // Sld_Tipo holds a code, so it does not go through preencher: a 2 is shown as "Trânsito
        // Papel".
        escrever(kTipo.nome, textoTipo(rs.value(QString::fromLatin1(kTipo.campo))));
    });
}
