/*
 * Moves the keys of a chosen row between a recordset, a small value struct and the run-wide
 * variables. An inquiry builds the key with daLinha and publishes it; the receiving side takes it
 * with atual, which leaves the variables as they are, or with consumir, which empties them.
 */
#include "shell/InquiryKeys.h"
#include "shell/InquiryWindow.h"

namespace globals {
QString gsSldAdmin, gsSldNumeroRO, gsSldDataRO, gsSldDataPag, gsSldLoja, gsSldOrdemCredito, gsSldParcela;
QString gsNomeArqExportacao;
qint32 glSeqArqExportacao = 0;
}  // namespace globals

namespace inquiry {

ChaveSaldo ChaveSaldo::daLinha(const odbc::Recordset& rs) {
    // The names stand in the order of ChaveSaldo's members, since the values are assigned by
    // position. All are strings, so a swapped pair would still compile.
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

ChaveArqExportado ChaveArqExportado::daLinha(const odbc::Recordset& rs) {
    ChaveArqExportado k;
    k.nome = textoChave(rs.value(QStringLiteral("ArqS_Nome_Exportacao")));
    k.sequencial = rs.value(QStringLiteral("AExp_Sequencial")).toInt();
    return k;
}

void ChaveArqExportado::publicar() const {
    globals::gsNomeArqExportacao = nome;
    globals::glSeqArqExportacao = sequencial;
}

// The copy is taken before the clearing, so a second call without a new publicar gets an empty
// name and sequence 0.
ChaveArqExportado ChaveArqExportado::consumir() {
    ChaveArqExportado k{globals::gsNomeArqExportacao, globals::glSeqArqExportacao};
    globals::gsNomeArqExportacao.clear();
    globals::glSeqArqExportacao = 0;
    return k;
}

}  // namespace inquiry
