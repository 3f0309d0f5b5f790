/*
 * Turns one row of an adjustment list into a key, and that key into a procedure call and the send
 * that carries it. The key is filled once by daLinha; chamada and envio just read it. A caller
 * builds the text with chamada and passes it to envio, which ties it to the key's own
 * administrator and store.
 */
#include "adjustments/ChaveAjuste.h"

#include "data_access/CallText.h"
#include "forms/InquiryResult.h"

namespace inquiry {

ChaveAjuste ChaveAjuste::daLinha(const odbc::Recordset& rs, bool previsao) {
    const QVariant pagamento = rs.value(QStringLiteral("data_pagamento"));
    const QVariant prevista = rs.value(QStringLiteral("PRec_Data_Pag"));
    ChaveAjuste k;
    k.admin = textoChave(rs.value(QStringLiteral("Adm_Codigo_Admin")));
    k.numeroRV = textoChave(rs.value(QStringLiteral("Aj_Numero_RV")));
    k.dataAjuste = rs.value(QStringLiteral("Aj_Data_Ajuste")).toDate();
    k.dataPagto = (previsao ? pagamento : prevista).toDate();
    // A forecast row repeats its own payment date here. Otherwise the date is kept when both are
    // present and differ: forecast 10 March, paid 12 March keeps 12 March; equal or Null dates
    // leave it empty.
    if (previsao)
        k.dataPagtoUsada = textoChave(pagamento);
    else if (!pagamento.isNull() && !prevista.isNull() && pagamento.toDate() != prevista.toDate())
        k.dataPagtoUsada = textoChave(pagamento);
    k.loja = textoChave(rs.value(QStringLiteral("Loj_Numero_Loja")));
    k.identificador = textoChave(rs.value(QStringLiteral("Aj_Identificador")));
    k.previsao = previsao;
    return k;
}

QString ChaveAjuste::chamada(const QString& procedimento, const QString& aposNome, const QString& separador) const {
    using database::Arg;
    const auto dia = [](const QDate& d) { return d.isValid() ? Arg::date(d) : Arg::text(QString()); };
    return database::callText(procedimento,
                              {Arg::text(admin), Arg::text(numeroRV), dia(dataAjuste), dia(dataPagto),
                               Arg::numberText(loja),
                               Arg::text(identificador).after(QStringLiteral("      , "))},
                              {aposNome, separador});
}

database::Envio ChaveAjuste::envio(const visibilidade::Regra& regra, const QString& texto) const {
    return database::Envio::daChave(regra, admin, loja, texto);
}

}  // namespace inquiry
