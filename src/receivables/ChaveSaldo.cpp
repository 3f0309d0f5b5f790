#include "receivables/ChaveSaldo.h"
#include "forms/InquiryResult.h"

namespace globals {
QString gsSldAdmin, gsSldNumeroRO, gsSldDataRO, gsSldDataPag, gsSldLoja, gsSldOrdemCredito, gsSldParcela;
}  // namespace globals

namespace inquiry {

ChaveSaldo ChaveSaldo::daLinha(const odbc::Recordset& rs) {
    const QStringList v = textosDaLinha(rs, {"Adm_Codigo_Admin", "PRec_Numero_RO", "PRec_Data_RO", "PRec_Data_Pag",
                                             "Loj_Numero_Loja", "Sld_Ordem_Credito", "Sld_Numero_Parcela"});
    return {v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
}

ChaveSaldo ChaveSaldo::atual() {
    using namespace globals;
    return {gsSldAdmin, gsSldNumeroRO, gsSldDataRO, gsSldDataPag, gsSldLoja, gsSldOrdemCredito, gsSldParcela};
}

void ChaveSaldo::publicar() const {
    using namespace globals;
    gsSldAdmin = admin;
    gsSldDataRO = dataRO;
    gsSldDataPag = dataPag;
    gsSldLoja = loja;
    gsSldNumeroRO = numeroRO;
    gsSldOrdemCredito = ordemCredito;
    gsSldParcela = parcela;
}

}  // namespace inquiry
