/*
 * Writes the adjustment list to a file in two ways. The simple export walks rows already read and
 * completes each with lookups, cached per adjustment; the complete export rewrites the inquiry
 * over a report view, runs it and writes what it returns. Both describe their columns as header
 * and field pairs and end in the same list writer. The complete one needs its send built first by
 * envioCompleto, and it handles its own log row, failure message and empty result.
 */
#include "adjustments/ExportacaoAjustes.h"

#include "adjustments/ChaveAjuste.h"
#include "adjustments/PesquisaAjustes.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "forms/ErrorBoxes.h"
#include "forms/InquiryResult.h"
#include "forms/ListExport.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"

#include <QHash>
#include <memory>

namespace adjustments {

namespace {

// Both exports log under this code: the simple one hands it to the list writer, the complete one
// writes its row itself.
constexpr qint32 kCodigoLog = 601005;
const QString kLogTexto = QStringLiteral("Exportação de Ajustes");

using ListExport::Column;

// A card number or a transaction's card data leaves in the file masked, as on every screen.
ListExport::ValueFormat formato(const char* campo) {
    const QLatin1String c(campo);
    // The field decides the masking, whatever the header says, and letter case is ignored because
    // the lists spell field names both ways. A new column with card data has to be added here, or
    // it leaves as it stands.
    return c.compare(QLatin1String("Aj_Num_Cartao"), Qt::CaseInsensitive) == 0 ||
                   c.compare(QLatin1String("CSint_Info_Transacao"), Qt::CaseInsensitive) == 0
               ? ListExport::ValueFormat::Card
               : ListExport::ValueFormat::Raw;
}

QList<Column> colunas(std::initializer_list<std::pair<const char*, const char*>> pares) {
    QList<Column> r;
    // Both strings are read as UTF-8: headers carry accents, and so do some field names of the
    // report view, such as DATA DA AUTORIZAÇÃO.
    for (const auto& [cabecalho, campo] : pares)
        r.append(Column(QString::fromUtf8(cabecalho), QString::fromUtf8(campo), formato(campo)));
    return r;
}

// The first row of a lookup, two of its fields; none when it returned no row.
struct Resposta {
    // Product name and NSU for the detail lookup; justification and description for the manual
    // reconciliation lookup.
    QVariant primeiro, segundo;
};

// The lookups of the simple export, one pair per adjustment key within the run.
class Consultas {
public:
    // Returns a reference into respostas_, which a later insert may move: take the value out
    // before calling again, as the column functions do by returning a copy.
    const Resposta& obter(const ListExport::Row& linha, bool manual) {
        inquiry::ChaveAjuste k;
        k.admin = linha.text(QStringLiteral("Adm_Codigo_Admin"));
        k.numeroRV = linha.text(QStringLiteral("Aj_Numero_RV"));
        k.dataAjuste = data(linha.value(QStringLiteral("Aj_Data_Ajuste")));
        k.dataPagto = data(linha.value(QStringLiteral("PRec_Data_Pag")));
        k.loja = linha.text(QStringLiteral("Loj_Numero_Loja"));
        k.identificador = linha.text(QStringLiteral("Aj_Identificador"));
        // The call text is also the cache key. It holds the procedure name and the six values, so
        // the two lookups of one adjustment get separate entries, while two rows of the same
        // adjustment share one.
        const QString texto = manual ? k.chamada(QStringLiteral("CNC_CONS_CMAN_AJ"), QStringLiteral(" "), kSeparador)
                                     : k.chamada(QStringLiteral("CNC_CONS_AJ_DET"), QStringLiteral("  "), kSeparador);
        auto i = respostas_.find(texto);
        if (i != respostas_.end()) return *i;
        const odbc::Recordset rs = database::onData(k.envio(regra_, texto));
        // A lookup that returns no row is stored as well, with both values null, so the next row
        // with that key does not ask the base again.
        Resposta r;
        if (rs.isOpen() && !rs.isEmpty()) {
            r.primeiro = rs.value(manual ? QStringLiteral("just_desc") : QStringLiteral("prod_nome_produto"));
            r.segundo = rs.value(manual ? QStringLiteral("CMan_Descricao") : QStringLiteral("conc_nsu_admin"));
        }
        return *respostas_.insert(texto, r);
    }

private:
    // A Null date becomes an invalid QDate, which chamada writes as ''.
    static QDate data(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }
    inline static const QString kSeparador = QStringLiteral("      , ");
    // Each row's reads go under its administrator and store, as the rule stood when the export began.
    visibilidade::Regra regra_ = visibilidade::Regra::atual().lidaUmaVez();
    QHash<QString, Resposta> respostas_;
};

// The option code is 0 from the log row on, so that no statement of the export is logged.
struct OpcaoMenuZerada {
    // Saved by the member initialiser before the constructor's body clears the global; the
    // destructor puts it back on each way out of the export, early returns and exceptions
    // included.
    qint32 guardada = globals::glOpcaoMenuAtual;
    OpcaoMenuZerada() { globals::glOpcaoMenuAtual = 0; }
    ~OpcaoMenuZerada() { globals::glOpcaoMenuAtual = guardada; }
};

}  // namespace

namespace {
// The same clauses over the report view: its administrator, and its store of the adjustment (the
// view's Loj_Numero_Loja is the transaction's); the rule writes the user's part again over these
// columns.
const QString kCompleta = QStringLiteral("SELECT * FROM VW_REL_CHARGEBACK cb") + QStringLiteral("  ");
// The keys "admin" and "loja" are the ones visiveis gives its clauses in the inquiry. Renaming
// them there alone would leave these two filters on the list's column names. With no clause, or
// one of another key, the name passes unchanged.
QString nomesDaCompleta(const QString& t, const inquiry::Clausula* c) {
    if (c && c->chave() == QLatin1String("admin")) return QStringLiteral("cb.Adm_Codigo_Admin");
    if (c && c->chave() == QLatin1String("loja")) return QStringLiteral("cb.Loj_Numero_Loja_Ajuste");
    return t;
}
}  // namespace

// Takes the same head, alias and renaming as envioCompleto; keep the two alike, so that the text
// given here is the one that is sent.
QString instrucaoCompleta(const inquiry::InquiryStatement& consulta, const QString& conn) {
    return consulta.outra(kCompleta, conn, kAlias, nomesDaCompleta);
}

database::Envio envioCompleto(const inquiry::InquiryStatement& consulta, const QString& conn) {
    return consulta.envioDeOutra(kCompleta, conn, kAlias, nomesDaCompleta);
}

bool sbExportaSimples(const QString& caminho, const odbc::Recordset& rs) {
    // Shared because the column functions outlive this scope's lambda as copies: four columns work
    // on one cache, which lives until the last of them is gone.
    auto consultas = std::make_shared<Consultas>();
    // Gives a column its value function. The first column of a pair that meets a new adjustment
    // runs the lookup, the second finds the answer in the cache: two reads for four columns.
    const auto busca = [consultas](bool manual, bool segundo) {
        return [consultas, manual, segundo](const ListExport::Row& linha) {
            const Resposta& r = consultas->obter(linha, manual);
            return segundo ? r.segundo : r.primeiro;
        };
    };
    QList<Column> c = colunas({
        {"ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"RV", "Aj_Numero_RV"},
        {"RV_ORIGINAL", "Aj_RV_Original"}, {"DATA_AJ", "Aj_Data_Ajuste"}, {"DATA_PAGTO", "data_pagamento"},
        {"NUM_LOJA", "Loj_Numero_Loja"}, {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"NUM_LOJA_ORIGINAL", "AJ_LOJA_ORIGINAL"},
        {"NOME_LOJA_ORIGINAL", "LOJ_NOME_LOJA_ORIGINAL"}, {"IDENTIFICADOR", "Aj_Identificador"},
        {"VALOR_AJ_CRED", "AJ_VALOR_CRED"}, {"VALOR_AJ_DEB", "AJ_VALOR_DEB"}, {"MF", "Aj_Conc_Admin_Mov_Financ"},
        {"MOTIVO_DESC", "MOT_DESCRICAO"}, {"TIPO_AJ", "TA_DESCRICAO"}, {"PROD_COD", "prod_codigo"},
    });
    // The columns go to the file in the order they are appended, so the looked-up ones are placed
    // between two fixed groups: 17 fields, these 5, then 5 more make the 27.
    c.append(Column(QStringLiteral("PROD_NOME"), busca(false, false)));
    c.append(Column(QStringLiteral("CONC_NSU"), busca(false, true)));
    c.append(Column(QStringLiteral("NUM_CUPOM"), QStringLiteral("Aj_Numero_Cupom")));
    c.append(Column(QStringLiteral("JUSTIFICATIVA"), busca(true, false)));
    c.append(Column(QStringLiteral("DESC_CONCILIACAO"), busca(true, true)));
    c += colunas({{"DATA_ESTORNO", "AJ_DATA_ESTORNO"}, {"DATA_TRANS", "Conc_Data_Transacao"},
                  {"NSU_ADMIN", "conc_nsu_admin"}, {"TID", "Conc_NSU_Admin_Alt"}, {"NUM_PEDIDO", "conc_numero_pedido"}});
    ListExport::Options o;
    o.columns = c;
    // The log row is left to the writer here.
    o.logCode = kCodigoLog;
    o.what = kLogTexto;
    return ListExport::exportList(caminho, rs, o);
}

bool sbExportaCompleta(const QString& caminho, const database::Envio& instrucao) {
    // Cleared before the log row and the query, and held until the function returns, so that the
    // writer also runs with the option at 0.
    OpcaoMenuZerada opcao;
    ui::Hourglass ampulheta;
    // Logged before the query runs: an export that fails or finds nothing leaves its row too.
    sbGravaLogAtividade(globals::gsUsuario, kCodigoLog, kLogTexto + QStringLiteral(" p/ ") + caminho);
    odbc::Recordset rs;
    try {
        rs = database::onData(instrucao);
    } catch (const std::exception& e) {
        // The pointer is restored before the message, since the hourglass object lasts until the
        // function returns.
        ui::restorePointer();
        sbErroExportacao(ErrorBoxes::comoAppError(e));
        return false;
    }
    // Nothing selected: no file, so that an older one at the path is not taken for the result.
    if (!rs.isOpen() || rs.isEmpty()) {
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("Não foram encontrados registros!"), ui::vbInformation);
        return false;
    }
    ListExport::Options o;
    // The second name of each pair must be the view's column exactly, blanks and accents included.
    // Through formato, CSint_Info_Transacao and Aj_Num_Cartao are written masked.
    o.columns = colunas({
        {"TID / NSU", "TID/NSU"}, {"Tr. Loja", "Loj_Numero_Loja"}, {"Tr. Informação", "CSint_Info_Transacao"},
        {"Tr. Valor Original", "VALOR ORIGINAL DA TRANSAÇÃO"}, {"Tr. Qtd. Parcela", "CSint_Numero_Parcelas"},
        {"Tr. Data Contábil", "CSint_Data_Contabil"}, {"Tr. Cód. Autoriz.", "CSint_Codigo_Autorizacao"},
        {"Tr. Valor Nominal", "CDet_Valor_Nominal"}, {"Tr. NSU Terminal", "CDet_NSU_Terminal"},
        {"Tr. Núm. Cupom", "CDet_Numero_Cupom"}, {"Tr. Núm. Maquin.", "CDet_Maquineta"},
        {"Tr. Data Terminal", "CDet_Data_Terminal"}, {"Tr. Núm. Parcela", "CDET_NUMERO_PARCELA"},
        {"Tr. Valor Parcela", "CDET_VALOR_PARCELA"}, {"Tr. Autenticação", "CDet_Autenticacao"},
        {"Tr. Taxa Serviço", "CDet_Taxa_Servico"}, {"Tr. Núm. RV", "CDet_Numero_RV"}, {"Tr. Data RV", "CDet_Data_RV"},
        {"Tr. Data Pag. RV", "CDet_Data_Pag_RV"}, {"Tr. Núm. Pedido", "conc_numero_pedido"},
        {"Tr. NSU Admin Alt.", "Conc_NSU_Admin_Alt"}, {"Tr. Data Autoriz.", "DATA DA AUTORIZAÇÃO"},
        {"Tr. Cartão Masc.", "CARTÃO MASCARADO"}, {"Aj. Admin.", "Adm_Nome_Administradora"},
        {"Aj. Produto", "prod_codigo"}, {"Aj. Loja", "LOJ_NOME_LOJA"}, {"Aj. Data", "Aj_Data_Ajuste"},
        {"Aj. Núm. Cartão", "Aj_Num_Cartao"}, {"Aj. Valor", "Aj_Valor_Ajuste"},
        {"Aj. Arq. Proc.", "AJ_APROC_ORIGEM_ADMIN"}, {"Aj. Valor Crédito", "AJ_VALOR_CRED"},
        {"Aj. Valor Débito", "AJ_VALOR_DEB"}, {"Aj. Cód. Autoriz.", "AJ_CODIGO_AUTORIZACAO"},
        {"Aj. Núm. Cupom", "Aj_Numero_Cupom"}, {"Aj. Núm. RV", "Aj_Numero_RV"},
        {"Aj. Loja Original", "LOJ_NOME_LOJA_ORIGINAL"}, {"Aj. Motivo", "MOT_DESCRICAO"}, {"Aj. Tipo", "TA_DESCRICAO"},
        {"Aj. Data Estorno", "AJ_DATA_ESTORNO"}, {"Aj. Identificador", "Aj_Identificador"},
        {"Aj. Flag Export.", "Aj_Flag_Exportado"}, {"Aj. Status M. Fin.", "Aj_Conc_Admin_Mov_Financ"},
        {"Aj. RV Original", "Aj_RV_Original"}, {"Aj. NSU Admin.", "conc_nsu_admin"},
        {"Aj. Data Trans.", "Conc_Data_Transacao"}, {"Pr. Data Pag.", "PRec_Data_Pag"},
        {"Pr. Data Pag. Real", "data_pagamento"},
    });
    return ListExport::exportList(caminho, rs, o);   // the log row is written above
}

}  // namespace adjustments
