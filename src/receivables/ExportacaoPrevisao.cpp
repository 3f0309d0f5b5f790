#include "receivables/ExportacaoPrevisao.h"
#include "forms/InquiryResult.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

namespace receivables {

QList<ListExport::Column> colunasExportacaoPrevisao() {
    return inquiry::colunasExportacao({
        {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
        {"NUM_LOJA", "Loj_Numero_Loja"}, {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"NUMERO_RO", "PRec_Numero_RO"},
        {"DATA_RO", "PRec_Data_RO"}, {"DATA_PAGTO_REAL", "PRec_Data_Pag_Real"}, {"DATA_PAGTO_PREV", "PRec_Data_Pag"},
        {"MF", "PRec_Conc_Admin_Mov_Financ"}, {"MB", "PRec_Concil_Bancaria"}, {"VALOR_BRUTO", "PRec_Valor_Bruto"},
        {"VALOR_ENCARGOS", "PRec_Valor_Encargos"}, {"VALOR_COMISSAO", "PRec_Valor_Comissao"},
        {"VALOR_REJEITADO", "PRec_Valor_Rejeitado"}, {"VALOR_LIQUIDO", "PRec_Valor_Liquido"},
        {"VALOR_PREVISTO", "PRec_Valor_Previsto"}, {"VALOR_AJUSTADO", "PRec_Valor_Ajustado"},
        {"VALOR_CREDITO", "PRec_Valor_Credito"}, {"NUMERO_PARCELA", "PRec_Numero_Parcela"},
        {"QTD_PARCELAS", "PRec_Numero_Parcelas"}, {"VALOR_RETIDO", "PRec_Valor_Retido"}});
}

}  // namespace receivables

namespace receivables {

QList<ListExport::Column> colunasExportacaoPrevRec(const odbc::Recordset& /*resultado*/, bool simular, bool pbm) {
    QList<ListExport::Column> c = colunasExportacaoPrevisao() +
                                  inquiry::colunasExportacao({{"DATA_PAG_REAL", "PRec_Data_Pag_Real"},
                                                              {"NUMERO_RO_UNICO", "PREC_NUMERO_RO_EXT"}});
    // A search made without the simulation has no simulated columns: with the box ticked
    // afterwards the columns asked for are missing, which the export refuses before it opens
    // the file (its error box names the recordset's error); nothing is left out silently.
    if (simular) {
        c += inquiry::colunasExportacao({{"DATA_PREV_ANTECIPACAO", "StrDataAntecipacao"},
                                         {"TAXA_PREV_ANTECIPACAO(%)", "TaxaAntecipacao"}});
        // The charge: the adjusted value less what the anticipation would pay.
        c.append(ListExport::Column(QStringLiteral("TARIFA_PREV_ANTECIPACAO(R$)"), [](const ListExport::Row& r) -> QVariant {
            const auto ajustado = Amount::fromVariant(r.value(QStringLiteral("PRec_Valor_Ajustado")));
            const auto antecipado = Amount::fromVariant(r.value(QStringLiteral("ValorPrevistoAntecipado")));
            if (!ajustado || !antecipado) return {};
            return (*ajustado - *antecipado).toVariant();
        }));
        c += inquiry::colunasExportacao({{"VALOR_PREV_ANTECIPACAO", "ValorPrevistoAntecipado"}});
    }
    if (pbm)
        c += inquiry::colunasExportacao({{"VALOR_BRUTO_PBM", "Valor_Bruto_PBM"}, {"VALOR_PREVISTO_PBM", "PRec_Valor_Liquido"}});
    return c;
}

}  // namespace receivables
