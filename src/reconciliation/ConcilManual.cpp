/*
 * Searches the items reconciled by hand and describes their list, one view per kind of item. The
 * kind picks the SELECT in molduraManual, montarBuscaManual adds the window's filters to that
 * statement, and daLinha turns a row of the result into an item whose key fields feed
 * chamadaHistorico and the detail hooks. The same kind has to be used from the SELECT to the item,
 * since each view has its own columns. Field names tie the parts together: a column renamed in a
 * SELECT must be renamed in daLinha, in the list's layout and in the export table too.
 */
#include "reconciliation/ConcilManual.h"
#include "reconciliation/Ligacoes.h"

#include "data_access/CallText.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/Format.h"
#include "session/globals.h"

#include <QMap>

namespace conciliacao {

using database::Arg;
using odbc::ColumnFormat;
using odbc::ModelColumn;

namespace {

// Indexed by TipoConcilManual, so the entries follow the order of the enum. Every view is aliased
// grid because the filters of montarBuscaManual and the frame's date column are written with that
// prefix. Fields that the list does not show, such as conc_nsu_admin or loj_numero_loja, are here
// because daLinha builds the item's key from them.
const char* const kSelect[] = {
    // transactions; instalments add the instalment reconciled, which the history needs
    "SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin, "
    "conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao, "
    "cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin, "
    "loj_numero_loja"
    "  FROM VW_CONS_CONCIL_MANUAL_TRANS grid",
    "SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, nsu_admin, "
    "conc_data_transacao, numero_parcelas, valor_valido, tcon_tipo_conciliacao, cman_status_conciliacao, "
    "cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, csint_numero_parcelas, conc_nsu_admin, "
    "cparc_numero_parcela, loj_numero_loja"
    "  FROM VW_CONS_CONCIL_MANUAL_PARC grid",
    "SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, aj_numero_rv, "
    "aj_data_ajuste, prec_data_pag, aj_identificador, aj_valor_ajuste, tcon_tipo_conciliacao, "
    "cman_status_conciliacao, cman_status_dv, usuario_incl, just_desc, grid.adm_codigo_admin, loj_numero_loja"
    "  FROM VW_CONS_CONCIL_MANUAL_AJ grid",
    "SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, rec_data_pag, "
    "rec_valor_credito, tcon_tipo_conciliacao, cman_status_conciliacao, cman_status_dv, usuario_incl, just_desc, "
    "grid.adm_codigo_admin, loj_numero_loja, rec_banco"
    "  FROM VW_CONS_CONCIL_MANUAL_REC grid",
    "SELECT cman_id_conciliacao, adm_nome_administradora, loj_nome_loja, data_hora_incl, prec_data_pag, "
    "prec_valor_credito, tcon_tipo_conciliacao, cman_status_conciliacao, cman_status_dv, usuario_incl, just_desc, "
    "grid.adm_codigo_admin, loj_numero_loja, prec_banco, prec_data_ro, prec_numero_ro, prec_data_ro"
    "  FROM VW_CONS_CONCIL_MANUAL_PR grid",
};

// A clause whose fixed text and value (already quoted) are given whole, checked as one condition.
void fragmento(inquiry::InquiryStatement& q, const QString& chave, const QString& fixo, const QString& valor = {}) {
    q.dialeto(chave, fixo + valor);
}

// The hook of a kind's detail; none for transactions and instalments, which have their own.
const std::function<void(const ItemConcilManual&, QWidget*)>* detalheDe(qint32 tipo) {
    // Gives the address of the hook itself, which may still be an empty function: a caller tests
    // both the pointer and what it points to before calling.
    switch (tipo) {
    case Ajustes: return &ligacoes().detalheAjuste;
    case Recebimentos: return &ligacoes().detalheRecebimento;
    case Previsoes: return &ligacoes().detalhePrevisao;
    default: return nullptr;
    }
}

// A date field may arrive as a date or as a date with time; both give the day alone as text, and a
// Null gives an empty text.
QString textoData(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    return fmt::date(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate());
}

// The same reading as textoData, kept as a date: a Null gives an invalid QDate, which the caller
// can test with isValid.
QDate data(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QDate();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

}  // namespace

inquiry::Moldura molduraManual(qint32 tipo) {
    // A kind out of range is brought to the nearest entry instead of reading past the table: -1
    // selects the transactions and 7 the forecasts. A sixth kind needs the bound raised along with
    // its SELECT.
    return inquiry::molduraDeUsuario(QString::fromLatin1(kSelect[qBound(0, tipo, 4)]) + QStringLiteral("  "),
                                     {QStringLiteral("grid.data_movimento")});
}

bool montarBuscaManual(const FiltrosManual& f, const QComboBox& dcAdmin, const QComboBox& dcLoja,
                       inquiry::InquiryStatement& q, const QString& conn) {
    // When either shared filter refuses, the statement holds only part of the search and must not
    // be run.
    if (!q.filtroAdministradora(dcAdmin, QStringLiteral("grid.adm_codigo_admin"))) return false;
    if (!q.filtroLoja(dcLoja, QStringLiteral("grid.loj_numero_loja"))) return false;
    // One status filter per type of reconciliation; an empty code adds nothing. The type serves
    // twice, in lower case as the clause's key and as the literal compared. With f.mv "DV" the
    // clause reads: RTRIM(grid.tcon_tipo_conciliacao) = 'MV' AND grid.cman_status_conciliacao =
    // 'DV'.
    const auto tipoConciliacao = [&](const char* tipo, const QString& codigo) {
        if (codigo.isEmpty()) return;
        fragmento(q, QString::fromLatin1(tipo).toLower(),
                  QStringLiteral(" RTRIM(grid.tcon_tipo_conciliacao) = '") + QString::fromLatin1(tipo) +
                      QStringLiteral("' AND grid.cman_status_conciliacao = "),
                  modDralo::fnAspas(codigo) + u' ');
    };
    tipoConciliacao("MV", f.mv);
    static const char* const kDivergencia[] = {" grid.cman_status_dv = 'TX' ", " grid.cman_status_dv = 'VL' ",
                                               " grid.cman_status_dv = 'VE' "};
    // The kind of divergence counts only beside the MV status DV; with any other status a leftover
    // choice is ignored. The range check keeps -1, no choice, from indexing the table; 1 gives
    // 'VL'.
    if (f.mv == QStringLiteral("DV") && f.tipoDivergencia >= 0 && f.tipoDivergencia < 3)
        fragmento(q, QStringLiteral("divergencia"), QString::fromLatin1(kDivergencia[f.tipoDivergencia]));
    tipoConciliacao("MF", f.mf);
    tipoConciliacao("MB", f.mb);
    tipoConciliacao("EF", f.ef);
    tipoConciliacao("LT", f.lt);
    if (!f.justificativa.isEmpty()) {
        // A bare number only: any other text matches nothing rather than reaching the SQL.
        bool ok = false;
        const qint64 codigo = f.justificativa.trimmed().toLongLong(&ok);
        // A failed conversion leaves 'codigo' at 0, which would search for a code 0; NULL is sent
        // instead, and an SQL comparison with NULL is true for no row.
        const QString valor = FuncSQL::fnSQLNumeroFinal(conn, ok ? QString::number(codigo) : QStringLiteral("NULL"));
        fragmento(q, QStringLiteral("justificativa"), QStringLiteral(" grid.just_codigo = "), valor);
    }
    if (!f.usuario.isEmpty())
        fragmento(q, QStringLiteral("usuario"), QStringLiteral(" "),
                  FuncSQL::fnSQLMesmoUsuario(QStringLiteral("grid.usuario_incl"), f.usuario) + u' ');
    // Both periods go through the same call and differ in key and column, so they can be used
    // together without one standing for the other.
    const auto periodo = [&](const char* chave, const char* coluna, const QDate& de, const QDate& ate) {
        q.periodo(QString::fromLatin1(chave), coluna, de, ate, true, " ");
    };
    // The first period is on the item's movement date, the second on the moment it was reconciled,
    // the list's "Dt. Concil.". Dates left in the filter have no effect while their flag is off.
    if (f.periodo) periodo("periodo", "grid.data_movimento", f.de, f.ate);
    if (f.periodoCMan) periodo("periodoCMan", "grid.data_hora_incl", f.deCMan, f.ateCMan);
    // The condition is on conc_nsu_admin, the key daLinha reads, and not on nsu_admin, the field
    // the list shows.
    if (!f.nsuAdmin.isEmpty())
        q.comecaCom(QStringLiteral("nsuAdmin"), "grid.conc_nsu_admin", f.nsuAdmin, " ", " ");
    if (!f.produto.isEmpty()) q.igualTexto(QStringLiteral("produto"), "grid.prod_codigo", f.produto, " ");
    return true;
}

// 'tipo' must be the kind the result was selected with. Only the fields of that kind are filled;
// the others keep their defaults, so code that receives an item looks at 'tipo' before it reads
// them.
ItemConcilManual ItemConcilManual::daLinha(const odbc::Recordset& rs, qint32 tipo) {
    ItemConcilManual i;
    i.tipo = tipo;
    const auto campo = [&rs](const char* nome) { return rs.value(QString::fromLatin1(nome)); };
    const auto texto = [&rs](const char* nome) { return rs.text(QString::fromLatin1(nome)); };
    i.id = texto("cman_id_conciliacao");
    switch (tipo) {
    case Transacoes:
    case Parcelas: {
        i.nsu = texto("conc_nsu_admin");
        i.codAdmin = texto("Adm_Codigo_Admin");
        QDateTime d = campo("Conc_Data_Transacao").toDateTime();
        // Rebuilt from hour, minute and second to drop the milliseconds: 10:15:30.997 becomes
        // 10:15:30. The date is part of the key sent to the history procedures, so a fraction left
        // here would travel with it.
        i.dataTransacao = d.isValid() ? QDateTime(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()))
                                      : QDateTime();
        i.numParcelas = texto("CSint_Numero_Parcelas");
        // The view of the transactions is selected without this field, so it is asked for only
        // when the kind is instalments.
        if (tipo == Parcelas) i.numParcela = texto("cparc_numero_parcela");
        // The sale's store: the detail's reads go under it, as the other kinds' do.
        i.loja = texto("Loj_Numero_Loja");
        break;
    }
    case Ajustes:
        i.codAdmin = texto("Adm_Codigo_Admin");
        i.numeroRV = texto("Aj_Numero_RV");
        i.dataAjuste = data(campo("Aj_Data_Ajuste"));
        // The adjustment's day at midnight; a Null day makes this invalid as well. The history
        // call of an adjustment uses dataAjuste, not this field.
        i.dataTransacao = QDateTime(i.dataAjuste, QTime(0, 0));
        i.dataPagto = data(campo("PRec_Data_Pag"));
        i.identificador = texto("Aj_Identificador");
        i.loja = texto("Loj_Numero_Loja");
        break;
    case Recebimentos:
        i.codAdmin = texto("Adm_Codigo_Admin");
        // Receipts and forecasts keep their dates as text in the form of fmt::date, and
        // chamadaHistorico hands them on through Arg::dateText; adjustments keep real dates for
        // Arg::date.
        i.dataPag = textoData(campo("Rec_Data_Pag"));
        i.loja = texto("Loj_Numero_Loja");
        // A Null bank becomes 0, the same value the field has for the other kinds.
        i.banco = campo("Rec_Banco").toInt();
        break;
    case Previsoes:
        i.codAdmin = texto("Adm_Codigo_Admin");
        i.numeroRO = texto("PRec_Numero_RO");
        i.dataRO = textoData(campo("PRec_Data_RO"));
        i.dataPag = textoData(campo("PRec_Data_Pag"));
        i.loja = texto("Loj_Numero_Loja");
        break;
    // An unknown kind yields an item with just its kind and id, for which chamadaHistorico returns
    // an empty text.
    default:
        break;
    }
    return i;
}

// The history is asked by the key of the item itself, not by the id of the reconciliation. The
// arguments are positional, so their order is part of each procedure's contract. Values held as
// text go out as numbers through numberText or as dates through dateText.
QString ItemConcilManual::chamadaHistorico() const {
    database::Separators sep;
    sep.between = QStringLiteral("     ,");
    switch (tipo) {
    case Transacoes:
        return database::callText(QStringLiteral("CNC_HIST_CONCIL_MANUAL_TRANS"),
                                  {Arg::numberText(nsu), Arg::text(codAdmin), Arg::dateTime(dataTransacao)}, sep);
    case Parcelas:
        return database::callText(QStringLiteral("CNC_HIST_CONCIL_MANUAL_PARC"),
                                  {Arg::numberText(nsu), Arg::text(codAdmin), Arg::dateTime(dataTransacao),
                                   Arg::numberText(numParcela)},
                                  sep);
    case Ajustes:
        return database::callText(QStringLiteral("CNC_HIST_CONCIL_MANUAL_AJ"),
                                  {Arg::text(codAdmin), Arg::text(numeroRV), Arg::date(dataAjuste), Arg::date(dataPagto),
                                   Arg::numberText(loja), Arg::text(identificador)},
                                  sep);
    // The bank is not part of this call: two receipts of the same administrator, store and day at
    // different banks ask for the same history.
    case Recebimentos:
        return database::callText(QStringLiteral("CNC_HIST_CONCIL_MANUAL_REC"),
                                  {Arg::text(codAdmin), Arg::dateText(dataPag), Arg::numberText(loja)}, sep);
    case Previsoes:
        sep.afterName = QStringLiteral("  ");
        return database::callText(QStringLiteral("CNC_HIST_CONCIL_MANUAL_PR"),
                                  {Arg::text(codAdmin), Arg::text(numeroRO), Arg::dateText(dataRO), Arg::dateText(dataPag),
                                   Arg::numberText(loja)},
                                  sep);
    default:
        // No procedure for this kind: the empty text has to be tested before it is sent.
        return QString();
    }
}

bool temDetalheItem(qint32 tipo) {
    const auto* d = detalheDe(tipo);
    // Transactions and instalments answer true without a hook, because their detail is opened
    // elsewhere; the other kinds answer true once their hook is set.
    return tipo == Transacoes || tipo == Parcelas || (d && *d);
}

void abrirDetalheItem(const ItemConcilManual& item, QWidget* parent) {
    // Does nothing for transactions and instalments, although temDetalheItem is true for them: the
    // caller opens their detail itself. A kind whose hook is not set is passed over silently as
    // well.
    if (const auto* d = detalheDe(item.tipo); d && *d) (*d)(item, parent);
}

namespace {

// One column of the list. The field name is plain ASCII and read as Latin-1, while the caption may
// hold accents ("Número RV") and is read as UTF-8.
struct ColunaManual {
    const char* campo;
    const char* legenda;
    int twips;
    Qt::Alignment alinhamento;
    ColumnFormat formato;
};

// The list's layout; any other field is hidden. Widths are twips, 15 to a pixel.
const ColunaManual kColunas[] = {
    {"adm_nome_administradora", "Administradora", 1484, Qt::AlignLeft, ColumnFormat::Text},
    {"loj_nome_loja", "Loja", 1290, Qt::AlignLeft, ColumnFormat::Text},
    {"data_hora_incl", "Dt. Concil.", 1080, Qt::AlignHCenter, ColumnFormat::Date},
    {"nsu_admin", "NSU Admin.", 1110, Qt::AlignRight, ColumnFormat::Integer},
    {"conc_data_transacao", "Dt. Mov.", 1019, Qt::AlignHCenter, ColumnFormat::Date},
    {"numero_parcelas", "#P", 480, Qt::AlignHCenter, ColumnFormat::Text},
    {"valor_valido", "Valor (R$)", 1154, Qt::AlignRight, ColumnFormat::Money},
    {"aj_numero_rv", "Número RV", 1095, Qt::AlignLeft, ColumnFormat::Text},
    {"aj_data_ajuste", "Dt. Mov.", 1080, Qt::AlignHCenter, ColumnFormat::Date},
    {"prec_data_pag", "Dt. Pag.", 1080, Qt::AlignHCenter, ColumnFormat::Date},
    {"aj_identificador", "Identificador", 1215, Qt::AlignLeft, ColumnFormat::Text},
    {"aj_valor_ajuste", "Valor (R$)", 1154, Qt::AlignRight, ColumnFormat::Money},
    {"rec_data_pag", "Dt. Pag.", 1080, Qt::AlignHCenter, ColumnFormat::Date},
    {"rec_valor_credito", "Valor (R$)", 1154, Qt::AlignRight, ColumnFormat::Money},
    {"tcon_tipo_conciliacao", "TC", 434, Qt::AlignHCenter, ColumnFormat::Text},
    {"cman_status_conciliacao", "SC", 404, Qt::AlignHCenter, ColumnFormat::Text},
    {"cman_status_dv", "Div.", 420, Qt::AlignHCenter, ColumnFormat::Text},
    {"usuario_incl", "Usuário", 1290, Qt::AlignLeft, ColumnFormat::Text},
    {"just_desc", "Justificativa", 5000, Qt::AlignLeft, ColumnFormat::Text},
};

// Field names and their headers in the exported file. VALOR and DATA_PAG stand for several fields,
// but no SELECT above returns two fields of the same header, so an export has each header once. A
// field not listed here is left out of the export.
const struct {
    const char* campo;
    const char* cabecalho;
} kExportacao[] = {
    {"adm_nome_administradora", "NOME_ADMIN"}, {"loj_nome_loja", "NOME_LOJA"},
    {"data_hora_incl", "DATA_CONCIL"},         {"nsu_admin", "NSU"},
    {"conc_data_transacao", "DATA_TRANSACAO"}, {"numero_parcelas", "NUM_PARCELAS"},
    {"valor_valido", "VALOR"},                 {"tcon_tipo_conciliacao", "TIPO_CONCIL"},
    {"cman_status_conciliacao", "STATUS_CONCIL"}, {"cman_status_dv", "STATUS_DV"},
    {"usuario_incl", "USU_CONCIL"},            {"just_desc", "JUST"},
    {"aj_numero_rv", "NUM_RV"},                {"aj_data_ajuste", "DATA_AJUSTE"},
    {"prec_data_pag", "DATA_PAG"},             {"aj_identificador", "IDENTIFICADOR"},
    {"aj_valor_ajuste", "VALOR"},              {"rec_data_pag", "DATA_PAG"},
    {"rec_valor_credito", "VALOR"},
};

// Numeric types are exported bare. A numeric type missing from this list would fall through to the
// quoted texts in exportacaoManual.
bool numerico(int tipo) {
    switch (tipo) {
    case odbc::adSmallInt: case odbc::adInteger: case odbc::adSingle: case odbc::adDouble: case odbc::adCurrency:
    case odbc::adDecimal: case odbc::adTinyInt: case odbc::adBigInt: case odbc::adNumeric:
        return true;
    default:
        return false;
    }
}

bool dataHora(int tipo) {
    return tipo == odbc::adDate || tipo == odbc::adDBDate || tipo == odbc::adDBTime || tipo == odbc::adDBTimeStamp;
}

}  // namespace

// One layout serves the five kinds, since it names the fields of all their SELECTs; the order here
// is the order of kColunas.
QList<ModelColumn> colunasListaManual() {
    QList<ModelColumn> r;
    for (const ColunaManual& c : kColunas) {
        ModelColumn m(QString::fromLatin1(c.campo), QString::fromUtf8(c.legenda), c.formato);
        if (c.formato == ColumnFormat::Date) m.pattern = fmt::datePattern();
        m.alignment = c.alinhamento | Qt::AlignVCenter;
        r << m;
    }
    return r;
}

int larguraColunaManual(const QString& campo) {
    // The division is whole: 1484 twips give 98 pixels and 434 give 28. Case is ignored because
    // the data base may return a field's name in capitals.
    for (const ColunaManual& c : kColunas)
        if (campo.compare(QString::fromLatin1(c.campo), Qt::CaseInsensitive) == 0) return c.twips / 15;
    return 0;
}

ListExport::Options exportacaoManual(const odbc::Recordset& rs) {
    ListExport::Options o;
    o.trimValues = false;
    o.quotedLines = false;
    o.logCode = 601010;
    o.what = QStringLiteral("Exportação de Concil. Manual");
    // The outer loop runs over the result, so the file's columns follow the SELECT and not the
    // order of kExportacao.
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const odbc::Field& f = rs.field(i);
        for (const auto& e : kExportacao) {
            if (f.name.compare(QString::fromLatin1(e.campo), Qt::CaseInsensitive) != 0) continue;
            // The format comes from the type the result reports for the field, not from the table,
            // so a column whose type changes in a view changes its form in the file too.
            const ListExport::ValueFormat formato = numerico(f.type)   ? ListExport::ValueFormat::Raw
                                                    : dataHora(f.type) ? ListExport::ValueFormat::DateTime
                                                                       : ListExport::ValueFormat::Quoted;
            o.columns << ListExport::Column(QString::fromLatin1(e.cabecalho), f.name, formato);
            break;
        }
    }
    return o;
}

}  // namespace conciliacao
