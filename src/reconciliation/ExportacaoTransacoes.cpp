/*
 * Exports a transaction result as a list of columns, each one either a field of the row or a
 * function computed from it. colunasExportacao() fixes the columns and their order, adding
 * optional groups by flag, and exportarTransacoes() hands them to ListExport with the caller's
 * progress functions. The columns for file names and manual reconciliations share one Consultas
 * object, which keeps what it has read from the database so that neighbouring columns and repeated
 * files need no new query. The code tables turn stored codes into texts such as "[01] Dinheiro".
 */
#include "reconciliation/ExportacaoTransacoes.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/InquiryResult.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DetalhesTransacao.h"

#include <QHash>
#include <array>
#include <memory>

namespace conciliacao {

namespace {

using ListExport::Column;
using ListExport::Row;
using ListExport::ValueFormat;

struct Codigo {
    const char* codigo;
    const char* texto;
};

// The export's own tables: shorter than the detail's, every text after a blank.
constexpr Codigo kStatus[] = {{"A", " Andamento"}, {"R", " Rejeitada"}, {"C", " Aprovada"}, {"D", " Desfeita"},
                              {"P", " Pendente"},  {"X", " Cancelada"}, {"E", " Estornada"}};
constexpr Codigo kModoEntrada[] = {{"010", " Digitado"}, {"020", " Magnética"}, {"030", " Leitura Barras"}};
constexpr Codigo kModalidade[] = {{"01", " Dinheiro"},           {"02", " Cheque"},
                                  {"03", " Cheque Banco"},       {"04", " Cartão de Débito (Tef)"},
                                  {"05", " Cartão de Crédito"},  {"06", " Cartão Próprio"}};

// True both for a variant with no value and for a typed one holding a null.
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Codes are compared exactly, letter case and blanks included.
template <size_t N>
const char* textoDe(const Codigo (&tabela)[N], const QString& codigo) {
    // The result points into the constant table; null means an unknown code, and each caller
    // decides what to show for it.
    for (const Codigo& c : tabela)
        if (codigo == QLatin1String(c.codigo)) return c.texto;
    return nullptr;
}

// A null or blank code gives an empty text. A known code gives code and text, as "010" gives
// "[010] Digitado"; an unknown one keeps only its brackets, as "099" gives "[099]".
template <size_t N>
QString opcional(const QVariant& v, const Codigo (&tabela)[N]) {
    if (nulo(v)) return QString();
    const QString codigo = v.toString();
    if (codigo.trimmed().isEmpty()) return QString();
    const char* texto = textoDe(tabela, codigo);
    return u'[' + codigo + u']' + (texto ? QString::fromUtf8(texto) : QString());
}

Column campo(const char* cabecalho, const char* nome) {
    return Column(QString::fromLatin1(cabecalho), QString::fromLatin1(nome));
}
Column comoGuardado(const char* cabecalho, const char* nome) {
    Column c = campo(cabecalho, nome);
    c.asStored = true;
    return c;
}
// 'f' runs when a row is written, after colunasExportacao() has returned, so it must own or share
// whatever it captures.
Column calculada(const char* cabecalho, std::function<QVariant(const Row&)> f, bool guardado = false) {
    Column c(QString::fromLatin1(cabecalho), std::move(f));
    c.asStored = guardado;
    return c;
}

// The NSU in "NSU" when positive, in "ID_INTERNO" when negative.
QVariant seSinal(const QVariant& v, bool positivo) {
    // The number serves only to test the sign; the stored value itself is returned, so no digit is
    // lost in the conversion. 15 goes to NSU only, -15 to ID_INTERNO only, and 0 leaves both
    // empty.
    if (nulo(v)) return QVariant();
    const double n = v.toDouble();
    return (positivo ? n > 0 : n < 0) ? v : QVariant();
}

// Only a null becomes "0"; an empty text stays empty.
QVariant zeroSeNulo(const QVariant& v) { return nulo(v) ? QVariant(QStringLiteral("0")) : v; }

// One export's lookups: the file names by id (the same file serves many rows) and the
// manual reconciliations of the row being written, read once for its 15 columns.
struct Consultas {
    // The rows exported are the list's; each row's reconciliations go under its administrator
    // and store.
    visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    QHash<qint64, QString> arquivos;
    // No row read yet, so the first row asked for is looked up.
    int linhaManual = -1;
    // First index the dimension (MV, MF, MB, EF, LT), second the part (description, justification,
    // user). kTipos, kDimensoes and kPartes must keep this same order.
    std::array<std::array<QString, 3>, 5> manuais;

    QString arquivo(const QVariant& id) {
        if (nulo(id)) return QString();
        const qint64 n = id.toLongLong();
        auto it = arquivos.constFind(n);
        // A name that was not found is kept too, as an empty text, so its id is not looked up
        // again for later rows.
        if (it == arquivos.constEnd()) it = arquivos.insert(n, nomeArquivoProcessado(n).trimmed());
        return *it;
    }

    // Returns the cache itself, which the next row overwrites, so a caller must copy the text it
    // needs at once.
    const std::array<std::array<QString, 3>, 5>& manual(const Row& r) {
        if (r.index() == linhaManual) return manuais;
        // The row is marked and the old texts are cleared before the query: a row with no
        // reconciliations gives blanks and not those of the row before, and its other columns do
        // not repeat the query.
        linhaManual = r.index();
        for (auto& s : manuais) s = {};
        ChaveTransacao k;
        k.nsu = inquiry::textoChave(r.value(QStringLiteral("conc_nsu_admin")));
        k.codAdmin = inquiry::textoChave(r.value(QStringLiteral("Adm_Codigo_Admin")));
        k.data = r.value(QStringLiteral("Conc_Data_Transacao")).toDateTime();
        odbc::Recordset rs = database::onData(
            database::Envio::daVenda(regra, k.nsuNumero(), k.codAdmin, k.chamada(QStringLiteral("CNC_CONS_CONCILIACOES"), 11, true)));
        // The position of a type here is its first index in 'manuais'.
        static const char* const kTipos[] = {"MV", "MF", "MB", "EF", "LT"};
        // The last row of a dimension wins; a type outside the five has no columns.
        if (rs.isOpen())
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
                const QString tipo = rs.text(QStringLiteral("TCon_Tipo_Conciliacao")).trimmed();
                for (int d = 0; d < 5; ++d)
                    if (tipo == QLatin1String(kTipos[d]))
                        manuais[d] = {rs.text(QStringLiteral("CMan_Descricao")).trimmed(),
                                      rs.text(QStringLiteral("just_desc")).trimmed(),
                                      rs.text(QStringLiteral("Usuario_Altr")).trimmed()};
            }
        return manuais;
    }
};

}  // namespace

// Unlike the two functions below, this one always gives a text: "A" becomes "[A] Andamento", a
// null becomes "[] Indefinido". The code is looked up as stored and trimmed only for display.
QString textoStatusTef(const QVariant& codigo) {
    const QString c = nulo(codigo) ? QString() : codigo.toString();
    const char* texto = textoDe(kStatus, c);
    return u'[' + c.trimmed() + u']' + QString::fromUtf8(texto ? texto : " Indefinido");
}

QString textoModoEntrada(const QVariant& codigo) { return opcional(codigo, kModoEntrada); }
QString textoModalidade(const QVariant& codigo) { return opcional(codigo, kModalidade); }

// The order of this list is the order of the columns in the export. Each flag of 'g' only adds
// columns, so those that follow a group move along when it is present.
QList<Column> colunasExportacao(const GruposExportacao& g) {
    // Every column function that needs the lookups holds a share of this object, so it lives as
    // long as the columns do and serves a single export.
    auto consultas = std::make_shared<Consultas>();
    // Makes a function for one status field; the name is captured as a copy because the function
    // outlives this call.
    const auto status = [](const char* nome) {
        const QString f = QString::fromLatin1(nome);
        return [f](const Row& r) { return QVariant(textoStatusTef(r.value(f))); };
    };
    QList<Column> c = {
        comoGuardado("NSU_TEF", "CSint_NSU_tef"),
        calculada("NSU", [](const Row& r) { return seSinal(r.value(QStringLiteral("NSU_Admin")), true); }),
        campo("TID", "Conc_NSU_Admin_Alt"),
        campo("COD_ADMIN", "Adm_Codigo_Admin"),
        campo("DATA_TRANSACAO", "Conc_Data_Transacao"),
    };
    if (g.parcelas) c << campo("DATA_PAG_REAL", "csint_data_pag_real");
    c << campo("NOME_ADMIN", "Adm_Nome_Administradora") << campo("NUM_LOJA", "Loj_Numero_Loja")
      << campo("NOME_LOJA", "LOJ_NOME_LOJA") << calculada("STATUS_TEF", status("CSint_Status_Tef"))
      << calculada("STATUS_ADM", status("CSint_Status_Adm")) << campo("VALOR_LOJA", "CSint_Valor_Loja")
      << campo("VALOR_ADMIN", "CSint_Valor_Admin") << campo("VALOR_TEF", "CSint_Valor_Tef")
      << Column(QStringLiteral("INFO_TRANS"), QStringLiteral("CSint_Info_Transacao"), ValueFormat::Card)
      << campo("MV", "Conc_Admin_Mov_Vendas") << campo("MF", "Conc_Admin_Mov_Financ") << campo("MB", "Conc_Admin_Mov_Banco")
      << campo("EF", "Conc_Admin_Evt_Fut") << campo("LT", "CSint_Conc_Loja_Tef") << campo("ORIGEM_ADMIN", "ORIGEM_ADMIN")
      << campo("ORIGEM_TEF", "ORIGEM_TEF") << campo("ORIGEM_LOJA", "ORIGEM_LOJA");
    if (g.arquivos) {
        // Each line gives the field with the file's id, the heading for the id and the heading for
        // the file's name.
        static const char* const kOrigens[][3] = {
            {"CSint_AProc_Origem_Loja", "ARQ_LOJA", "NOME_ARQ_LOJA"},
            {"CSint_AProc_Origem_Vendas", "ARQ_VENDAS", "NOME_ARQ_VENDAS"},
            {"CSint_AProc_Origem_Financ", "ARQ_FINANC", "NOME_ARQ_FINANC"},
            {"CSint_AProc_Origem_Banco", "ARQ_BANCO", "NOME_ARQ_BANCO"},
            {"CSint_AProc_Origem_Evt_Fut", "ARQ_EF", "NOME_ARQ_EF"},
            {"CSint_AProc_Origem_Tef", "ARQ_TEF", "NOME_ARQ_TEF"},
        };
        for (const auto& o : kOrigens) {
            // Copied into the function below, which runs after this loop has ended; a null id
            // gives an empty name.
            const QString id = QString::fromLatin1(o[0]);
            c << campo(o[1], o[0])
              << calculada(o[2], [consultas, id](const Row& r) { return QVariant(consultas->arquivo(r.value(id))); });
        }
    }
    c << campo("COD_RESPOSTA", "CSint_Codigo_Resposta") << campo("NUM_PARCELAS", "CSint_Numero_Parcelas")
      << campo("NUM_RV", "CDet_Numero_RV") << campo("COD_PRODUTO", "prod_codigo") << campo("PDV", "CSint_PDV")
      << campo("OPERADOR_PDV", "CDet_Operador_PDV") << campo("ID_TERMINAL", "CDet_Ident_Terminal")
      << campo("DATA_CONTABIL", "CSint_Data_Contabil") << campo("DATA_TERMINAL", "CDet_Data_Terminal")
      << campo("TIPO_CAPTURA", "CSint_Tipo_Captura")
      << calculada("MODO_ENTRADA", [](const Row& r) { return QVariant(textoModoEntrada(r.value(QStringLiteral("CDet_Modo_Entrada")))); })
      << calculada("MODALIDADE_PAGTO",
                   [](const Row& r) { return QVariant(textoModalidade(r.value(QStringLiteral("CDet_Modalidade_Pagto")))); })
      << campo("COD_PROCESSAMENTO", "CDet_Cod_Processamento");
    if (g.manuais) {
        static const char* const kDimensoes[] = {"MV", "MF", "MB", "EF", "LT"};
        static const char* const kPartes[] = {"DESC", "JUST", "USU"};
        // Fifteen columns, dimension by dimension: CM_MV_DESC, CM_MV_JUST, CM_MV_USU, then
        // CM_MF_DESC and so on. Keeping one row's columns on the same cached read is what makes
        // them cost a single query.
        for (int d = 0; d < 5; ++d)
            for (int p = 0; p < 3; ++p) {
                // The name is built at run time, and calculada() copies it into the column before
                // this buffer goes.
                const QByteArray nome = QByteArray("CM_") + kDimensoes[d] + '_' + kPartes[p];
                c << calculada(nome.constData(),
                               [consultas, d, p](const Row& r) { return QVariant(consultas->manual(r)[d][p]); });
            }
    }
    // NUM_CUPOM and NUM_PEDIDO show 0 for a null, and ID_INTERNO is filled only where the NSU is
    // negative.
    c << campo("VALOR_ACRESCIMO", "CDet_Valor_Acrescimo") << comoGuardado("TIPO_PLANO", "CSint_Tipo_Plano")
      << comoGuardado("COD_AUTORIZACAO", "CSint_Codigo_Autorizacao") << campo("DV_VA", "Csint_Status_DV_Valor")
      << campo("DV_TX", "CSint_Status_DV_Taxa") << campo("DV_VE", "Csint_Status_DV_Pag")
      << calculada("NUM_CUPOM", [](const Row& r) { return zeroSeNulo(r.value(QStringLiteral("CDet_Numero_Cupom"))); }, true)
      << comoGuardado("TIPO_TRANS", "Conc_Tipo_Transacao")
      << calculada("NUM_PEDIDO", [](const Row& r) { return zeroSeNulo(r.value(QStringLiteral("conc_numero_pedido"))); }, true)
      << calculada("ID_INTERNO", [](const Row& r) { return seSinal(r.value(QStringLiteral("conc_nsu_admin")), false); });
    // Added last, so the other columns keep their positions with or without this group.
    if (g.pbm)
        c << campo("VALOR_PAGO_LOJA", "Valor_Pago_Loja") << campo("TAXA_ADMIN", "CDet_Valor_Desconto")
          << campo("VALOR_A_RECEBER", "Valor_A_Receber");
    return c;
}

// The columns are built anew on each call, so file names and reconciliations read for an earlier
// export are not reused. The result is that of ListExport::exportList().
bool exportarTransacoes(const QString& caminho, const odbc::Recordset& rs, const GruposExportacao& grupos,
                        const std::function<void(qint64, qint64)>& progresso, const std::function<void()>& terminado) {
    ListExport::Options o;
    o.columns = colunasExportacao(grupos);
    o.logCode = 601007;
    o.what = QStringLiteral("Exportação de Transações");
    o.progress = progresso;
    o.finished = terminado;
    return ListExport::exportList(caminho, rs, o);
}

}  // namespace conciliacao
