/*
 * Pairs rows of one in-memory result with each other. The chosen criteria become result columns,
 * and each row that qualifies goes to one of two sides with a comparison key per column. Both
 * sides are then sorted, and a single merge pass collects pairs of row numbers that are written
 * out column by column. The sort and the merge share one comparison, and the merge finds partners
 * only while that stays so. The tables at the top drive the output: which fields the record has,
 * which column feeds each of them and what replaces a Null.
 */
#include "reconciliation/BuscaCorrespondencias.h"

#include "forms/ErrorBoxes.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Columns.h"
#include "platform/ui/MsgBox.h"

#include <QDateTime>
#include <algorithm>
#include <vector>

namespace conciliacao {

namespace {

using odbc::Field;

// The position in this table is the criterion's number. The order text, fixos() and criterio() all
// refer to it, so moving a row changes what a saved number such as 4 (VALOR) selects.
const CriterioCorrespondencia kCriterios[kNumCriterios] = {
    {"ADMINISTRADORA", "Adm_Codigo_Admin", {"Adm_NomeAdm", "Adm_CodAdm"}},
    {"NSU ADMINISTRADORA", "NSU_Admin", {"Adm_NSU"}},
    {"LOJA", "Loj_Numero_Loja", {"Adm_NomeLoj", "Adm_NumLoj"}},
    {"NÚMERO PARCELAS", "Numero_Parcelas", {"Adm_QtdParc"}},
    {"VALOR", "Valor_Valido", {"Adm_Valor"}},
    {"TIPO DE PLANO", "CSint_Tipo_Plano", {"Adm_TpPlano"}},
    {"DATA DA TRANSAÇÃO", "Conc_Data_Transacao", {"Adm_DataTrans"}},
    {"CÓDIGO DE AUTRZ.", "CSint_Codigo_Autorizacao", {"Adm_CodAutrz"}},
    {"INFO. TRANSAÇÃO", "CSint_Info_Transacao", {"Adm_InfoTrans"}},
    {"NSU TEF", "CSint_NSU_tef", {"Adm_NSUTEF"}},
    {"TID", "Conc_NSU_Admin_Alt", {"Adm_TID"}},
};

// The record's fields by name: their type and declared size.
Field campo(const QString& nome) {
    struct Tipo {
        const char* sufixo;
        int tipo;
        int tamanho;
    };
    // Keyed by the name without its side, so "Adm_Valor" and "Loj_Valor" share the row "Valor" and
    // get the same type and size.
    static const Tipo kTipos[] = {
        {"NomeAdm", odbc::adVarWChar, 50},  {"CodAdm", odbc::adWChar, 2},      {"NSU", odbc::adVarWChar, 12},
        {"NomeLoj", odbc::adVarWChar, 50},  {"NumLoj", odbc::adInteger, 0},    {"QtdParc", odbc::adInteger, 0},
        // Exact, as the result holds it: large values keep their cents.
        {"Valor", odbc::adNumeric, 0},      {"TpPlano", odbc::adWChar, 2},     {"DataTrans", odbc::adDate, 0},
        {"CodAutrz", odbc::adVarWChar, 12}, {"InfoTrans", odbc::adVarWChar, 60}, {"NSUTEF", odbc::adVarWChar, 12},
        {"TID", odbc::adVarWChar, 50},      {"Status", odbc::adWChar, 1},      {"NSUAdmin", odbc::adVarWChar, 12},
        {"MV", odbc::adWChar, 2},           {"MF", odbc::adWChar, 2},          {"NumeroPedido", odbc::adVarWChar, 20},
        {"TipoTransacao", odbc::adWChar, 2},
    };
    // Drops the four characters of "Adm_" or "Loj_"; a name without such a prefix would lose part
    // of itself and match no row.
    const QString sufixo = nome.mid(4);
    for (const Tipo& t : kTipos)
        if (sufixo == QLatin1String(t.sufixo)) return Field{nome, t.tipo, t.tamanho};
    // A suffix absent from the table becomes a text field of declared size 0 instead of an error,
    // so a new record field needs its own row above.
    return Field{nome, odbc::adVarWChar, 0};
}

// The fixed part of the record: each row with the criterion that leaves it out (-1: never).
struct Fixo {
    // An index into kCriterios. When that criterion is chosen the whole row is dropped, because
    // its administrator fields already stand in front. Choosing 4 moves Adm_Valor forward and
    // leaves Loj_Valor out. Date is the exception: Loj_DataTrans has its own -1 row and stays.
    int criterio;
    QStringList campos;
};
const std::vector<Fixo>& fixos() {
    static const std::vector<Fixo> f = {
        {-1, {"Adm_Status", "Loj_Status"}},
        {-1, {"Adm_NSUAdmin", "Loj_NSUAdmin"}},
        {-1, {"Adm_MV", "Loj_MV", "Adm_MF", "Loj_MF"}},
        {1, {"Adm_NSU", "Loj_NSU"}},
        {0, {"Adm_NomeAdm", "Adm_CodAdm", "Loj_CodAdm", "Loj_NomeAdm"}},
        {2, {"Adm_NomeLoj", "Adm_NumLoj", "Loj_NomeLoj", "Loj_NumLoj"}},
        {6, {"Adm_DataTrans"}},
        {-1, {"Loj_DataTrans"}},
        {4, {"Adm_Valor", "Loj_Valor"}},
        {5, {"Adm_TpPlano", "Loj_TpPlano"}},
        {3, {"Adm_QtdParc", "Loj_QtdParc"}},
        {7, {"Adm_CodAutrz", "Loj_CodAutrz"}},
        {8, {"Adm_InfoTrans", "Loj_InfoTrans"}},
        {9, {"Adm_NSUTEF", "Loj_NSUTEF"}},
        {-1, {"Loj_NumeroPedido", "Loj_TipoTransacao"}},
        {10, {"Adm_TID", "Loj_TID"}},
    };
    return f;
}

// Where each record field's value comes from, and what a Null becomes.
enum class SeNulo { Nulo, Zero, Vazio };
// One source column serves both sides, since the side is decided by the row that is read, not by
// the column. Status has no entry here because its column differs by side; buscarCorrespondencias
// sets it.
struct Origem {
    const char* sufixo;
    const char* campo;
    SeNulo seNulo;
};
const Origem kOrigens[] = {
    {"NSU", "NSU_Admin", SeNulo::Zero},
    {"CodAdm", "Adm_Codigo_Admin", SeNulo::Nulo},
    {"NomeAdm", "Adm_Nome_Administradora", SeNulo::Nulo},
    {"NomeLoj", "LOJ_NOME_LOJA", SeNulo::Nulo},
    {"NumLoj", "Loj_Numero_Loja", SeNulo::Nulo},
    {"DataTrans", "Conc_Data_Transacao", SeNulo::Nulo},
    {"Valor", "Valor_Valido", SeNulo::Nulo},
    {"TpPlano", "CSint_Tipo_Plano", SeNulo::Vazio},
    {"QtdParc", "Numero_Parcelas", SeNulo::Zero},
    {"CodAutrz", "CSint_Codigo_Autorizacao", SeNulo::Vazio},
    {"InfoTrans", "CSint_Info_Transacao", SeNulo::Vazio},
    {"NSUTEF", "CSint_NSU_tef", SeNulo::Vazio},
    {"NSUAdmin", "conc_nsu_admin", SeNulo::Nulo},
    {"MV", "Conc_Admin_Mov_Vendas", SeNulo::Vazio},
    {"MF", "Conc_Admin_Mov_Financ", SeNulo::Vazio},
    {"NumeroPedido", "conc_numero_pedido", SeNulo::Vazio},
    {"TipoTransacao", "Conc_Tipo_Transacao", SeNulo::Vazio},
    {"TID", "Conc_NSU_Admin_Alt", SeNulo::Vazio},
};

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A value as a text field of the record holds it: numbers without decimals or grouping.
QString texto(const QVariant& v) {
    // Amounts and doubles are formatted explicitly; a double of 123456789012 gives those twelve
    // digits, with no exponent or fraction.
    if (v.metaType() == QMetaType::fromType<Amount>()) return v.value<Amount>().toDecimalText();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 0);
    return v.toString();
}

// A record field's value from one row of the result.
QVariant valor(const Field& f, const QVariant& v, SeNulo seNulo) {
    // The substitute follows the field's type: a missing instalment count becomes the integer 0,
    // while a missing NSU, a text field, becomes "0".
    if (nulo(v)) {
        switch (seNulo) {
            case SeNulo::Zero: return f.type == odbc::adInteger ? QVariant(qint32(0)) : QVariant(QStringLiteral("0"));
            case SeNulo::Vazio: return QVariant(QString());
            case SeNulo::Nulo: return QVariant();
        }
    }
    switch (f.type) {
        case odbc::adInteger: return QVariant(qint32(v.toLongLong()));
        case odbc::adNumeric: {
            const auto a = Amount::fromVariant(v);
            return a ? a->toVariant() : QVariant();
        }
        // A plain date is widened to the start of its day, as the column takes a date with time;
        // other values pass unchanged.
        case odbc::adDate: return v.metaType().id() == QMetaType::QDate ? QVariant(v.toDate().startOfDay()) : v;
        default: return QVariant(texto(v));
    }
}

// The same written straight into the record's column from the cell as the result holds it;
// the common cells need no QVariant.
void escrever(odbc::Column& col, const Field& f, const odbc::Recordset& rs, int linha, int coluna, SeNulo seNulo) {
    using odbc::CellType;
    // A negative column means the result lacks that field. It is handled as an empty cell, so the
    // field still gets its Null substitute.
    const odbc::HeldCell c = coluna < 0 ? odbc::HeldCell{} : rs.cellAt(linha, coluna);
    switch (f.type) {
        case odbc::adInteger:
            if (c.type == CellType::Int32 || c.type == CellType::Int64) return col.appendInt32(qint32(c.integer));
            break;
        case odbc::adNumeric:
            if (c.type == CellType::Amount) return col.appendAmount(c.integer);
            break;
        case odbc::adDate:
            if (c.type == CellType::DateTime) return col.appendDateTime(c.integer);
            break;
        default:
            if (c.type == CellType::Text) return col.appendText(c.text);
            if (c.type == CellType::Int32 || c.type == CellType::Int64) return col.appendText(QString::number(c.integer));
            break;
    }
    // Reached by empty cells and by cell types without a shortcut above, such as a plain date for
    // a date field. Substitutes for Null are applied only here, so a shortcut must not accept an
    // empty cell.
    const QVariant v = valor(f, coluna < 0 ? QVariant() : rs.valueAt(linha, coluna), seNulo);
    if (nulo(v)) col.appendNull();
    else col.append(v);
}

// A comparable value: Null first, then numbers (exact, in ten-thousandths), then texts.
// A text key points into the result's own cells (or into 'proprio'), which outlive the search.
struct Chave {
    // The declaration order is the sort order between kinds, which comparar relies on.
    enum Tipo : quint8 { Nulo, Numero, Texto } tipo = Nulo;
    __int128 n = 0;
    QStringView s;
    QString proprio;
};

// A total order over mixed kinds, as std::stable_sort needs. Two Nulls are equal, so rows that
// both lack a value agree on that criterion. A number never equals a text, even when they read
// alike: 5 sorts before "5".
int comparar(const Chave& a, const Chave& b) {
    if (a.tipo != b.tipo) return a.tipo < b.tipo ? -1 : 1;
    if (a.tipo == Chave::Numero) return a.n < b.n ? -1 : (a.n > b.n ? 1 : 0);
    if (a.tipo == Chave::Texto) return a.s.compare(b.s);   // code units, as equal texts are equal
    return 0;
}

// With data set, a date and time count only as their day number. Without it, both date types are
// scaled to milliseconds, so a plain date equals the same day at midnight.
Chave chaveDeVariant(const QVariant& v, bool data) {
    Chave k;
    if (nulo(v)) return k;
    k.tipo = Chave::Numero;
    switch (v.typeId()) {
        case QMetaType::QDate: k.n = data ? v.toDate().toJulianDay() : v.toDate().toJulianDay() * odbc::kMsPerDay; return k;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            const qint64 dia = dt.date().toJulianDay();
            k.n = data ? dia : dia * odbc::kMsPerDay + dt.time().msecsSinceStartOfDay();
            return k;
        }
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UInt:
        case QMetaType::ULongLong: case QMetaType::Bool:
            // Integers are raised to the scale of amounts so that the two compare directly: with
            // ten-thousandths, 12 becomes 120000, the same key as an amount of 12.0000. The
            // product is formed in 128 bits because a large 64-bit value would overflow.
            k.n = __int128(v.toLongLong()) * Amount::kScale;
            return k;
        case QMetaType::Double: case QMetaType::Float:
            k.n = Amount::fromDouble(v.toDouble()).units();
            return k;
        default:
            if (v.metaType() == QMetaType::fromType<Amount>()) {
                k.n = v.value<Amount>().units();
                return k;
            }
            k.tipo = Chave::Texto;
            k.proprio = v.toString();
            // The view points at the characters held by proprio, so it stays valid only while that
            // string is kept unmodified with the key.
            k.s = k.proprio;
            return k;
    }
}

// The same from a cell as the result holds it, without a QVariant for the common types.
Chave chaveDaCelula(const odbc::Recordset& rs, int linha, int coluna, bool& data) {
    const odbc::HeldCell c = rs.cellAt(linha, coluna);
    Chave k;
    switch (c.type) {
        case odbc::CellType::Empty: return k;
        case odbc::CellType::Int32: case odbc::CellType::Int64: case odbc::CellType::Bool:
            k.tipo = Chave::Numero;
            k.n = __int128(c.integer) * Amount::kScale;
            return k;
        case odbc::CellType::Amount:
            k.tipo = Chave::Numero;
            k.n = c.integer;
            return k;
        case odbc::CellType::Date:
            // A date compares by its calendar day, in the sort as in the merge.
            data = true;
            k.tipo = Chave::Numero;
            k.n = c.integer;
            return k;
        case odbc::CellType::DateTime:
            data = true;
            k.tipo = Chave::Numero;
            // Discards the time: a sale at 10:00 on one side and at 18:00 on the other give equal
            // keys when the day is the same.
            k.n = odbc::splitDateTime(c.integer).day;
            return k;
        case odbc::CellType::Text:
            k.tipo = Chave::Texto;
            // Only a view is stored, without copying the text, so the record set must outlive the
            // key.
            k.s = c.text;
            return k;
        default: {
            const QVariant v = rs.valueAt(linha, coluna);
            data = data || v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
            return chaveDeVariant(v, true);
        }
    }
}

// A field of the result, or the record set's own error for a name it does not have.
int indice(const odbc::Recordset& rs, const QString& nome) {
    // Used for the columns the search cannot do without: the sort fields and the three origin
    // marks. Columns that merely fill the record are looked up with indexOf directly and may be
    // absent.
    const int i = rs.indexOf(nome);
    if (i < 0)
        throw AppError(errnum::kItemNotFound, QStringLiteral("ADODB.Recordset"),
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                                      "ordinal."));
    return i;
}

// An origin counts as marked when its cell is exactly an asterisk after trimming, so a padded "* "
// still counts; an empty cell is unmarked.
bool estrela(const odbc::Recordset& rs, int linha, int coluna) {
    const odbc::HeldCell c = rs.cellAt(linha, coluna);
    if (c.type == odbc::CellType::Empty) return false;
    if (c.type == odbc::CellType::Text) return c.text.trimmed() == QLatin1String("*");
    return rs.valueAt(linha, coluna).toString().trimmed() == QLatin1String("*");
}


// One side: its rows of the result and their keys, row after row.
struct Lado {
    // Row numbers in the result. The other members are addressed by position in this list, not by
    // these numbers.
    std::vector<int> linhas;
    std::vector<Chave> chaves;   // linhas.size() * number of fields, in the result's row order
    int campos = 0;
    // The keys lie in one flat array: with 3 fields, field 1 of position 2 is at 2 * 3 + 1 = 7.
    const Chave* de(int linha, int i) const { return &chaves[size_t(linha) * size_t(campos) + size_t(i)]; }
};

// Fields are compared in the chosen order and the first difference decides. Both sides must hold
// the same number of fields; with none, every two rows would be equal.
int compararLinhas(const Lado& a, int la, const Lado& l, int ll) {
    for (int i = 0; i < a.campos; ++i)
        if (const int c = comparar(*a.de(la, i), *l.de(ll, i))) return c;
    return 0;
}

}  // namespace

void avisarErroCorrespondencia(const AppError& e) {
    ui::MsgBox(QStringLiteral("Erro: ") + QString::number(e.number) + QStringLiteral("/") + e.description, ui::vbOKOnly);
}

const CriterioCorrespondencia& criterio(int numero) { return kCriterios[numero]; }

QString ordemPadrao() { return QStringLiteral("0,1,2,3,4,5"); }

QStringList camposOrdem(const QString& ordem) {
    QStringList campos;
    if (ordem.isEmpty()) return campos;
    for (const QString& peca : ordem.split(u',')) {
        QString c = peca;
        // Only the exact digits count: "1,4" gives NSU_Admin and Valor_Valido, while "01" stays
        // "01" and later fails the column lookup.
        for (int i = 0; i < kNumCriterios; ++i)
            if (peca == QString::number(i)) c = QString::fromLatin1(kCriterios[i].campoOrdem);
        campos << c;
    }
    return campos;
}

// The same keys the search builds, offered for single values. With data true, two times on one day
// compare as equal; with false, the earlier one comes first.
int compararValores(const QVariant& a, const QVariant& l, bool data) {
    return comparar(chaveDeVariant(a, data), chaveDeVariant(l, data));
}

odbc::Recordset buscarCorrespondencias(const odbc::Recordset& consulta, const QStringList& campos) {
    // The record's fields: the chosen criteria's in front, in the chosen order, then the rest.
    QList<Field> estrutura;
    bool escolhido[kNumCriterios] = {};
    for (const QString& c : campos)
        for (int i = 0; i < kNumCriterios; ++i)
            if (c.compare(QLatin1String(kCriterios[i].campoOrdem), Qt::CaseInsensitive) == 0 && !escolhido[i]) {
                // Marking the criterion keeps a repeated choice from adding its front fields
                // twice, and tells the loop below which fixed rows to leave out.
                escolhido[i] = true;
                for (const QString& f : kCriterios[i].frente) estrutura << campo(f);
            }
    for (const Fixo& f : fixos())
        if (f.criterio < 0 || !escolhido[f.criterio])
            for (const QString& c : f.campos) estrutura << campo(c);
    odbc::Recordset pares(estrutura);
    // Without criteria all rows would compare as equal and be paired blindly, so the answer is the
    // empty record, which still has its fields.
    if (campos.isEmpty() || !consulta.isOpen()) return pares;

    try {
        // Where each record field comes from in the result.
        struct Fonte {
            int coluna;
            bool loja;
            SeNulo seNulo;
        };
        // Kept parallel to estrutura: entry f describes the source of field f, and the writing
        // loop depends on that.
        std::vector<Fonte> fontes;
        for (const Field& f : estrutura) {
            Fonte fonte{-1, f.name.startsWith(QLatin1String("Loj_")), SeNulo::Nulo};
            const QString sufixo = f.name.mid(4);
            for (const Origem& o : kOrigens)
                if (sufixo == QLatin1String(o.sufixo)) {
                    fonte.coluna = consulta.indexOf(QString::fromLatin1(o.campo));
                    fonte.seNulo = o.seNulo;
                }
            // The status of each side is that side's own.
            if (sufixo == QLatin1String("Status"))
                fonte.coluna = consulta.indexOf(fonte.loja ? QStringLiteral("CSint_Status_Tef") : QStringLiteral("CSint_Status_Adm"));
            fontes.push_back(fonte);
        }
        std::vector<int> colunas;
        for (const QString& c : campos) colunas.push_back(indice(consulta, c));

        // The two sides, by origin, each with its keys read once.
        const int oAdm = indice(consulta, QStringLiteral("Origem_Admin"));
        const int oTef = indice(consulta, QStringLiteral("Origem_Tef"));
        const int oLoj = indice(consulta, QStringLiteral("Origem_Loja"));
        // Works on a clone, so resetting the filter does not touch the caller's record set. It is
        // declared before the two sides because their text keys point into its cells.
        odbc::Recordset todos = consulta.clone();
        todos.setFilter(QString());
        Lado adm, loj;
        adm.campos = loj.campos = int(colunas.size());
        const int n = todos.recordCount();
        for (int r = 0; r < n; ++r) {
            // A row without the administrator's mark goes to the store side. One with only that
            // mark goes to the administrator side. A row marked by the administrator and also by
            // the TEF or the store is already matched and joins neither.
            Lado* lado = nullptr;
            if (!estrela(todos, r, oAdm)) lado = &loj;
            else if (!estrela(todos, r, oTef) && !estrela(todos, r, oLoj)) lado = &adm;
            if (!lado) continue;
            lado->linhas.push_back(r);
            for (int c : colunas) {
                bool data = false;
                lado->chaves.push_back(chaveDaCelula(todos, r, c, data));
            }
        }

        // Each side sorted by the comparison the merge uses; equal rows keep the result's order.
        auto ordenar = [](Lado& lado) {
            // Sorts positions rather than the rows themselves, leaving linhas and chaves untouched
            // so that a position still finds both.
            std::vector<int> ordem(lado.linhas.size());
            for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = int(i);
            std::stable_sort(ordem.begin(), ordem.end(),
                             [&lado](int a, int b) { return compararLinhas(lado, a, lado, b) < 0; });
            return ordem;
        };
        const std::vector<int> ordemAdm = ordenar(adm), ordemLoj = ordenar(loj);

        std::vector<std::pair<int, int>> achados;   // rows of the result: administrator, store
        size_t ia = 0, il = 0;
        while (ia < ordemAdm.size() && il < ordemLoj.size()) {
            // Each row is used at most once. With administrator keys 1, 2, 2, 5 and store keys 2,
            // 3, 5 the pairs are 2-2 and 5-5; the second 2 is passed over when it meets 3. Among
            // equal rows, the first of one side takes the first of the other.
            const int c = compararLinhas(adm, ordemAdm[ia], loj, ordemLoj[il]);
            if (c == 0) {
                achados.emplace_back(adm.linhas[size_t(ordemAdm[ia])], loj.linhas[size_t(ordemLoj[il])]);
                ++ia;
                ++il;
            } else if (c > 0) {
                ++il;   // the store side's value comes first: it has no partner
            } else {
                ++ia;
            }
        }

        // The record, field by field.
        if (achados.empty()) return pares;
        odbc::RecordsetWriter w(estrutura);
        for (qsizetype f = 0; f < estrutura.size(); ++f) {
            const Fonte& fonte = fontes[size_t(f)];
            odbc::Column& col = w[int(f)];
            // Every column receives exactly one value per pair, in the same order, Nulls included;
            // a skipped value would shift the rest of that column against its neighbours.
            for (const auto& [ra, rl] : achados)
                escrever(col, estrutura[f], todos, fonte.loja ? rl : ra, fonte.coluna, fonte.seNulo);
        }
        // The rows are closed only after all columns are filled, once per pair.
        for (size_t i = 0; i < achados.size(); ++i) w.endRow();
        // The only place where pares gains rows. A failure before it shows the box and returns the
        // record with its fields but no rows.
        pares = w.finish();
    } catch (const AppError& e) {
        avisarErroCorrespondencia(e);
    } catch (const std::exception& e) {
        avisarErroCorrespondencia(ErrorBoxes::comoAppError(e));
    }
    return pares;
}

}  // namespace conciliacao
