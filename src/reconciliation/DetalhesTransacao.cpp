/*
 * Supplies what a window showing a transaction's details needs: column lists for its grids,
 * lookups by status code and file id, field-to-text conversion, and an access check. The functions
 * keep no state between calls, so they need no set order. The two lookups query the data base on
 * each call, while the text helpers work on a recordset already read and give text that can go
 * straight to escrever.
 */
#include "reconciliation/DetalhesTransacao.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "platform/core/Amount.h"

#include "data_access/globals.h"
#include "platform/ui/MsgBox.h"
#include "session/Envio.h"
#include "session/funcs.h"

#include <QLineEdit>

namespace conciliacao {

using odbc::ModelColumn;

QList<ModelColumn> colunasPropostas() {
    using inquiry::coluna;
    using inquiry::colunaData;
    return {coluna("nsu_proposta", "Proposta"), colunaData("data_proposta", "Data Prop."), coluna("status_proposta", "Status"),
            coluna("usuario_status", "Usuário Status"), coluna("usuario_aprovacao", "Usuário Aprovação")};
}

// The headings MV, MF, MB, LT and EF are the dimension codes that the engine takes in
// sTipoConciliacao; EF stands last, apart from the other four.
QList<ModelColumn> colunasStatusTransacao() {
    using inquiry::coluna;
    return {coluna("Numero_Parcelas", " #P"),
            coluna("CSint_Status_Tef", " Lj"),
            coluna("CSint_Status_Adm", "Ad"),
            coluna("Conc_Admin_Mov_Vendas", "MV"),
            coluna("Conc_Admin_Mov_Financ", "MF"),
            coluna("Conc_Admin_Mov_Banco", "MB"),
            coluna("CSint_Conc_Loja_Tef", "LT"),
            coluna("CSint_Status_DV_Valor", "Va"),
            coluna("CSint_Status_DV_Taxa", "Tx"),
            coluna("CSint_Status_DV_Pag", "Ve"),
            coluna("Origem_Admin", "Adm"),
            coluna("Origem_Loja", "Loja"),
            coluna("Origem_Tef", "TEF"),
            coluna("Conc_Admin_Evt_Fut", "EF")};
}

// Maps each status code to its description. It runs the query anew on each call, so a caller
// filling many rows should keep the result.
QHash<QString, QString> tabelaStatus() {
    odbc::Recordset sc = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_SC")));
    QHash<QString, QString> t;
    for (sc.moveFirst(); !sc.isEOF(); sc.moveNext()) {
        const QString codigo = sc.text(QStringLiteral("SC_Codigo"));
        // QHash::insert would replace an earlier entry; the test keeps the first description when
        // a code comes twice.
        if (!t.contains(codigo)) t.insert(codigo, sc.text(QStringLiteral("SC_Descricao")));
    }
    return t;
}

// Gives empty text when no row has this id.
QString nomeArquivoProcessado(qint64 id) {
    const odbc::Recordset a = database::onData(database::Envio::daEmpresa(
        "the name of a file a row the user sees came from",
        database::callText(QStringLiteral("CNC_CONS_APROC_POR_ID"), {database::Arg::number(id)})));
    return a.isEmpty() ? QString() : a.text(QStringLiteral("AProc_Nome_Arquivo"));
}

QString textoCampo(const odbc::Recordset& rs, const char* campo) {
    const QVariant v = rs.value(QString::fromLatin1(campo));
    // A number shows as the regional settings write it: "1,5", "55501".
    if (v.typeId() == QMetaType::Double || v.typeId() == qMetaTypeId<Amount>())
        if (const auto a = Amount::fromVariant(v)) {
            // Trailing zeros go first, then a comma left bare: "1,50" becomes "1,5", and "100,00"
            // becomes "100," and then "100". The comma stops the loop before it reaches the zeros
            // of the whole part.
            QString t = a->format(AmountStyle::Plain, Amount::kDecimals);
            while (t.endsWith(QLatin1Char('0'))) t.chop(1);
            if (t.endsWith(QLatin1Char(','))) t.chop(1);
            return t;
        }
    // Also reached by a number that Amount could not take.
    return inquiry::textoChave(v);
}

QString diaCampo(const odbc::Recordset& rs, const char* campo) {
    const QVariant v = rs.value(QString::fromLatin1(campo));
    // A null date gives empty text.
    return v.isNull() ? QString() : fmt::date(v.toDate());
}

void escrever(QLineEdit& caixa, const QString& texto) {
    caixa.setText(texto);
    // Setting the text leaves the cursor at its end, which would scroll a long text out of view at
    // the start.
    caixa.setCursorPosition(0);
    // The width is measured now, so a box resized later keeps its old tooltip; text that fits
    // clears the previous one.
    caixa.setToolTip(caixa.fontMetrics().horizontalAdvance(texto) > caixa.width() ? texto : QString());
}

// On refusal the user has already been told here, so the caller only has to stop.
bool acessoConciliacaoManual(qint32 opcao) {
    if (funcs::FC_Verifica_Acesso(globals::gsUsuario, opcao)) return true;
    ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
               ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
}

}  // namespace conciliacao
