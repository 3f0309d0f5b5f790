/*
 * Turns the proposals' rows into the bank file in two steps, the whole text in memory first and
 * then its Windows-1252 bytes, which escreverArquivoBanco writes. A recordset that is not open
 * gives an empty file.
 */
#include "receivables/ArquivoBanco.h"
#include "forms/InquiryResult.h"
#include "forms/ListExport.h"
#include "platform/core/Amount.h"

namespace propostas {

QString textoDoValor(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == qMetaTypeId<Amount>()) return v.value<Amount>().toDecimalText().replace(u'.', u',');
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as 0,3.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    return inquiry::textoChave(v);
}

QByteArray arquivoBanco(const odbc::Recordset& rs, const DadosBanco& dados) {
    QString texto;
    if (rs.isOpen()) {
        const int nsu = rs.indexOf(QStringLiteral("Nsu_Proposta"));
        const int admin = rs.indexOf(QStringLiteral("Adm_Nome_Administradora"));
        const int loja = rs.indexOf(QStringLiteral("LOJ_NOME_LOJA"));
        const int vencimento = rs.indexOf(QStringLiteral("DATA_VENCTO"));
        const int valor = rs.indexOf(QStringLiteral("VALOR_ANT"));
        const QString bancoAgenciaConta =
            dados.banco + u'/' + dados.agencia + u'/' + dados.conta + u'/';
        // A flag marks the first row because grupo starts at 0, which a proposal number may also
        // be; without it such a first group would get no header.
        bool primeira = true;
        qint64 grupo = 0;
        for (int linha = 0; linha < rs.recordCount(); ++linha) {
            const qint64 proposta = rs.valueAt(linha, nsu).toLongLong();
            // Only neighbouring rows are grouped: proposals 5, 5, 7, 5 give three headers, so the
            // order of the rows matters.
            if (primeira || proposta != grupo) {
                primeira = false;
                grupo = proposta;
                texto += u'"' + bancoAgenciaConta + textoDoValor(rs.valueAt(linha, admin)) + u'/' +
                         textoDoValor(rs.valueAt(linha, loja)) + QStringLiteral("\"\r\n");
            }
            texto += u'"' + textoDoValor(rs.valueAt(linha, vencimento)) + QStringLiteral("\";\"") +
                     textoDoValor(rs.valueAt(linha, valor)) + QStringLiteral("\"\r\n");
        }
    }
    return ListExport::toCp1252(texto);
}

void escreverArquivoBanco(const QString& path, const odbc::Recordset& rs, const DadosBanco& dados) {
    ListExport::writeBytes(path, arquivoBanco(rs, dados));
}

}  // namespace propostas
