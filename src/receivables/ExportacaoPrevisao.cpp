#include "receivables/ExportacaoPrevisao.h"
#include "forms/InquiryResult.h"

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
