/*
 * Builds the columns of the receipt-by-transaction export and passes them, with the recordset, to
 * the list export writer. Plain columns name a field of the row, while computed ones run a
 * function on it when a row is written. The functions that need a query share one lookup object,
 * held by a shared pointer in their captures, so its caches and the rule it read last for that one
 * export. Columns come out in the order they are appended, so moving an append moves a column in
 * the file.
 */
#include "receivables/ExportacaoRecTrans.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/DetalhesTransacao.h"

#include <QHash>
#include <array>
#include <memory>

namespace receivables {

namespace {

using ListExport::Column;
using ListExport::Row;
using ListExport::ValueFormat;

// Covers both a variant with no value at all and one that holds a database null.
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// The lookups of one export. File names and institutions are read once per id within the
// export; the manual reconciliations once per row.
class Consultas {
public:
    // The name of a processed file, or an empty text for a null id.
    QString arquivo(const QVariant& id) {
        if (nulo(id)) return QString();
        const qint64 n = id.toLongLong();
        auto it = arquivos_.constFind(n);
        // An empty name is cached like any other, so an id without a name costs one lookup and not
        // one per row. The iterator returned by the insert points at the new entry, which lets
        // both paths end in the same return.
        if (it == arquivos_.constEnd()) it = arquivos_.insert(n, conciliacao::nomeArquivoProcessado(n).trimmed());
        return *it;
    }

    // Only a code made wholly of digits is an institution's number: "0AB" read as a number
    // would find another institution's name.
    QString instituicao(const QVariant& codigo) {
        // The name for an institution's code: empty when the code is null, blank, not all digits
        // or without a match.
        if (nulo(codigo)) return QString();
        const QString t = codigo.toString().trimmed();
        bool ok = !t.isEmpty();
        // The characters are tested one by one because the conversion alone would also accept a
        // sign, as in "-5".
        for (const QChar c : t) ok = ok && c >= u'0' && c <= u'9';
        // The conversion can still fail on a number too long for 64 bits, and that too gives an
        // empty name. The cache key is the number, so "007" and "7" share one entry.
        const qint64 n = ok ? t.toLongLong(&ok) : 0;
        if (!ok) return QString();
        auto it = instituicoes_.constFind(n);
        if (it == instituicoes_.constEnd()) {
            const odbc::Recordset rs =
                database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_IF"), {database::Arg::number(n)})));
            // A query that failed and one without rows are both kept as an empty name, so neither
            // is repeated for this code during the export.
            it = instituicoes_.insert(n, rs.isOpen() && !rs.isEmpty() ? rs.text(QStringLiteral("IF_Nome")).trimmed()
                                                                      : QString());
        }
        return *it;
    }

    // Value i of the fifteen (MV, MF, MB, EF, LT; each description, justification, user).
    QString manual(const Row& r, int i) {
        // The fifteen manual columns of a row ask one after another: the first request runs the
        // query and the others read the array. Only the last row read is kept, so going back to an
        // earlier row queries again.
        if (r.index() != linha_) lerManuais(r);
        return manuais_[size_t(i)];
    }

private:
    // Fills the fifteen values for one row with a single query.
    void lerManuais(const Row& r) {
        // The row mark is dropped and the old values cleared before anything is read. If the query
        // throws, the next request reads again instead of finding another row's texts.
        linha_ = -1;
        manuais_.fill(QString());
        conciliacao::ChaveTransacao k;
        k.nsu = r.text(QStringLiteral("Conc_NSU_Admin"));
        k.codAdmin = r.text(QStringLiteral("Adm_Codigo_Admin"));
        k.data = r.value(QStringLiteral("Conc_Data_Transacao")).toDateTime();
        // The row's reconciliations, under its administrator and store.
        odbc::Recordset rs = database::onData(database::Envio::daChave(
            regra_, k.codAdmin, r.value(QStringLiteral("Loj_Numero_Loja")).toInt(), k.chamada(QStringLiteral("CNC_CONS_CONCILIACOES"), 11, true)));
        // The order of these five must match kDimensoes in opcoesExportacaoRecTrans, since both
        // sides compute the same position: dimension times 3 plus part. The justification of MB,
        // for example, is 2 * 3 + 1 = 7.
        static const QString kDimensoes[] = {QStringLiteral("MV"), QStringLiteral("MF"), QStringLiteral("MB"),
                                             QStringLiteral("EF"), QStringLiteral("LT")};
        // In the order returned: a later reconciliation of a dimension replaces an earlier one;
        // a row of another type is not one of the file's dimensions.
        if (rs.isOpen() && !rs.isEmpty())
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
                const QString tipo = rs.text(QStringLiteral("TCon_Tipo_Conciliacao")).trimmed();
                for (int d = 0; d < 5; ++d) {
                    if (tipo != kDimensoes[d]) continue;
                    manuais_[size_t(d * 3)] = rs.text(QStringLiteral("CMan_Descricao")).trimmed();
                    manuais_[size_t(d * 3 + 1)] = rs.text(QStringLiteral("just_desc")).trimmed();
                    manuais_[size_t(d * 3 + 2)] = rs.text(QStringLiteral("Usuario_Altr")).trimmed();
                }
            }
        // Set only once the reading has ended. A row without reconciliations is marked too, so its
        // blanks are not queried fifteen times.
        linha_ = r.index();
    }

    // The rows exported are the list's, each read under the rule as it stood when the export began.
    visibilidade::Regra regra_ = visibilidade::Regra::atual().lidaUmaVez();
    // Both caches are keyed by the numeric id and are never emptied, as the object lives for one
    // export.
    QHash<qint64, QString> arquivos_;
    QHash<qint64, QString> instituicoes_;
    // Index of the row whose values are in manuais_, or -1 when none has been read.
    int linha_ = -1;
    std::array<QString, 15> manuais_;
};

// The names are converted as Latin-1, so these helpers suit unaccented headers and field names
// only.
Column campo(const char* cabecalho, const char* nome) { return Column(QString::fromLatin1(cabecalho), QString::fromLatin1(nome)); }

Column calculada(const char* cabecalho, std::function<QVariant(const Row&)> f) {
    return Column(QString::fromLatin1(cabecalho), std::move(f));
}

Column comoGuardada(const char* cabecalho, const char* nome) {
    Column c = campo(cabecalho, nome);
    c.asStored = true;
    return c;
}

// "[code]" and its text, or nothing for a blank code.
QVariant codigoComTexto(const QVariant& v, QString (*texto)(const QString&)) {
    // Trimming serves the blank test alone; the code itself is written and looked up as it came.
    // Thus "010" with the entry mode texts gives "[010] Digitado", and an unknown "999" gives just
    // "[999]".
    if (nulo(v) || v.toString().trimmed().isEmpty()) return QString();
    const QString codigo = v.toString();
    return u'[' + codigo + u']' + texto(codigo);
}

}  // namespace

// The texts start with a space because callers put them right after the bracketed code, as in "[C]
// Aprovada". The comparison is exact, so a code with padding or in lower case counts as unknown,
// as does a null.
QString textoStatusTransacao(const QVariant& codigo) {
    static const struct {
        const char* codigo;
        const char* texto;
    } kStatus[] = {{"A", " Andamento"}, {"R", " Rejeitada"}, {"C", " Aprovada"}, {"D", " Desfeita"},
                   {"P", " Pendente"},  {"X", " Cancelada"}, {"E", " Estornada"}};
    if (!nulo(codigo))
        for (const auto& s : kStatus)
            if (codigo.toString() == QLatin1String(s.codigo)) return QString::fromLatin1(s.texto);
    return QStringLiteral(" Indefinido");
}

QString textoModoEntrada(const QString& codigo) {
    if (codigo == QLatin1String("010")) return QStringLiteral(" Digitado");
    if (codigo == QLatin1String("020")) return QStringLiteral(" Magnética");
    if (codigo == QLatin1String("030")) return QStringLiteral(" Leitura Barras");
    return QString();
}

// Codes run from "01" to "06" and are built from the position in the table: index 3 gives "04", "
// Cartão de Débito (Tef)". The table's order is therefore its meaning. The texts are read as UTF-8
// because of their accents.
QString textoModalidade(const QString& codigo) {
    static const char* const kTextos[] = {" Dinheiro", " Cheque", " Cheque Banco", " Cartão de Débito (Tef)",
                                          " Cartão de Crédito", " Cartão Próprio"};
    for (int i = 0; i < 6; ++i)
        if (codigo == QStringLiteral("0%1").arg(i + 1)) return QString::fromUtf8(kTextos[i]);
    return QString();
}

ListExport::Options opcoesExportacaoRecTrans() {
    auto consultas = std::make_shared<Consultas>();
    // Makes the function of a status column. The field name is converted once, when the column is
    // built, and not for each row. A null status comes out as "[] Indefinido".
    const auto status = [](const char* nome) {
        return [f = QString::fromLatin1(nome)](const Row& r) -> QVariant {
            const QVariant v = r.value(f);
            return u'[' + (nulo(v) ? QString() : v.toString().trimmed()) + u']' + textoStatusTransacao(v);
        };
    };
    const auto arquivo = [consultas](const char* nome) {
        return [consultas, f = QString::fromLatin1(nome)](const Row& r) -> QVariant { return consultas->arquivo(r.value(f)); };
    };
    ListExport::Options o;
    o.columns = {
        comoGuardada("NSU_TEF", "CSint_NSU_tef"),
        calculada("NSU", [](const Row& r) -> QVariant {
            // Zero, a negative number or text that is not a number leaves the cell empty. A
            // positive value is passed on unchanged; the double serves only for the test.
            const QVariant v = r.value(QStringLiteral("NSU_Admin"));
            return !nulo(v) && v.toDouble() > 0 ? v : QVariant();
        }),
        campo("COD_ADMIN", "Adm_Codigo_Admin"),
        campo("DATA_TRANSACAO", "Conc_Data_Transacao"),
        campo("NOME_ADMIN", "Adm_Nome_Administradora"),
        campo("NUM_LOJA", "Loj_Numero_Loja"),
        campo("NOME_LOJA", "Loj_Nome_Loja"),
        calculada("STATUS_TEF", status("CSint_Status_Tef")),
        calculada("STATUS_ADM", status("CSint_Status_Adm")),
        campo("VALOR_LOJA", "CSint_Valor_Loja"),
        campo("VALOR_ADMIN", "CSint_Valor_Admin"),
        campo("VALOR_TEF", "CSint_Valor_Tef"),
        Column(QStringLiteral("INFO_TRANS"), QStringLiteral("CSint_Info_Transacao"), ValueFormat::Card),
        campo("MV", "Conc_Admin_Mov_Vendas"),
        campo("MF", "Conc_Admin_Mov_Financ"),
        campo("MB", "Conc_Admin_Mov_Banco"),
        campo("EF", "Conc_Admin_Evt_Fut"),
        campo("LT", "CSint_Conc_Loja_Tef"),
        campo("ORIGEM_ADMIN", "Origem_Admin"),
        campo("ORIGEM_TEF", "Origem_Tef"),
        campo("ORIGEM_LOJA", "Origem_Loja"),
    };
    // Each entry holds the header of the file's id, the header of its name, and the one field both
    // columns start from.
    static const char* const kArquivos[][3] = {
        {"ARQ_LOJA", "NOME_ARQ_LOJA", "CSint_AProc_Origem_Loja"},
        {"ARQ_VENDAS", "NOME_ARQ_VENDAS", "CSint_AProc_Origem_Vendas"},
        {"ARQ_FINANC", "NOME_ARQ_FINANC", "CSint_AProc_Origem_Financ"},
        {"ARQ_BANCO", "NOME_ARQ_BANCO", "CSint_AProc_Origem_Banco"},
        {"ARQ_EF", "NOME_ARQ_EF", "CSint_AProc_Origem_Evt_Fut"},
        {"ARQ_TEF", "NOME_ARQ_TEF", "CSint_AProc_Origem_Tef"},
    };
    // The id is written as stored and its looked-up name right after it, twelve columns in all.
    for (const auto& a : kArquivos) o.columns << campo(a[0], a[2]) << calculada(a[1], arquivo(a[2]));
    o.columns << campo("COD_RESPOSTA", "CSint_Codigo_Resposta") << campo("NUM_PARCELAS", "CSint_Numero_Parcelas")
              << campo("NUM_RV", "CDet_Numero_RV") << campo("COD_PRODUTO", "Prod_Codigo") << campo("PDV", "CSint_PDV")
              << campo("OPERADOR_PDV", "CDet_Operador_PDV") << campo("ID_TERMINAL", "CDet_Ident_Terminal")
              << campo("DATA_CONTABIL", "CSint_Data_Contabil") << campo("DATA_TERMINAL", "CDet_Data_Terminal")
              << campo("TIPO_CAPTURA", "CSint_Tipo_Captura")
              << calculada("MODO_ENTRADA",
                           [](const Row& r) { return codigoComTexto(r.value(QStringLiteral("CDet_Modo_Entrada")), textoModoEntrada); })
              << calculada("MODALIDADE_PAGTO",
                           [](const Row& r) {
                               return codigoComTexto(r.value(QStringLiteral("CDet_Modalidade_Pagto")), textoModalidade);
                           })
              << campo("COD_PROCESSAMENTO", "CDet_Cod_Processamento") << campo("COD_INST_FINANC", "InstF_Codigo_Inst_Financ")
              << calculada("NOME_INST_FINANC", [consultas](const Row& r) -> QVariant {
                     return consultas->instituicao(r.value(QStringLiteral("InstF_Codigo_Inst_Financ")));
                 });
    static const char* const kDimensoes[] = {"MV", "MF", "MB", "EF", "LT"};
    static const char* const kPartes[] = {"DESC", "JUST", "USU"};
    // Fifteen columns, from CM_MV_DESC at position 0 to CM_LT_USU at position 14. The position is
    // computed into each capture by value, because the loop variables are gone when the rows are
    // written.
    for (int d = 0; d < 5; ++d)
        for (int p = 0; p < 3; ++p)
            o.columns << Column(QStringLiteral("CM_%1_%2").arg(QLatin1String(kDimensoes[d]), QLatin1String(kPartes[p])),
                                [consultas, i = d * 3 + p](const Row& r) -> QVariant { return consultas->manual(r, i); });
    o.columns << campo("VALOR_ACRESCIMO", "CDet_Valor_Acrescimo") << comoGuardada("TIPO_PLANO", "CSint_Tipo_Plano")
              << comoGuardada("COD_AUTORIZACAO", "CSint_Codigo_Autorizacao") << campo("DV_VA", "CSint_Status_DV_Valor")
              << campo("DV_TX", "CSint_Status_DV_Taxa") << campo("DV_VE", "CSint_Status_DV_Pag");
    o.trimValues = true;
    o.logCode = 601008;
    o.what = QStringLiteral("Exportação de Receb.Por Trans.");
    return o;
}

// Fresh options are built on each call, so names looked up in an earlier export are not reused.
bool sbExportaRecTrans(const QString& caminho, const odbc::Recordset& rs,
                       std::function<void(qint64 feitas, qint64 total)> progresso, std::function<void()> terminado) {
    ListExport::Options o = opcoesExportacaoRecTrans();
    o.progress = std::move(progresso);
    o.finished = std::move(terminado);
    return ListExport::exportList(caminho, rs, o);
}

}  // namespace receivables
