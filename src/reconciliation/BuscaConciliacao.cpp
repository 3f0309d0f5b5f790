/*
 * Builds the statement of the reconciliation search from the filters of the screen. The opening
 * step picks the view and the order, and the filter step then adds a keyed clause to the same
 * InquiryStatement for each filter in use, beginning with the administrators and stores the user
 * may see. A filter that cannot be accepted stops the work with a refusal, which has its own
 * message; clauses added before that stay in the statement, so a refused one is not to be run.
 * Typed counts that are not valid 16-bit numbers raise an AppError instead of a refusal.
 */
#include "reconciliation/BuscaConciliacao.h"

#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "platform/core/Amount.h"
#include "platform/core/AppError.h"
#include "platform/core/LeadingNumber.h"
#include "session/Visibilidade.h"

#include <cmath>

namespace conciliacao {

using inquiry::InquiryStatement;

namespace {

// For the views with one row per transaction: the instalment number is a constant 0, and the
// number of instalments is given just for plan type '03'.
const QString kSelectTransacao = QStringLiteral(
    "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
    "Numero_Parcelas, 0 AS CParc_Numero_Parcela");
// The instalment view brings its own CParc_Numero_Parcela, which the instalment filter tests, so
// no constant is added here.
const QString kSelectParcela = QStringLiteral("          SELECT grid.*");

// Each view has a twin ending in _EXP for exported rows. They all take the alias grid, which the
// SELECT lists and the administrator filter rely on.
QString textoDaVisao(Visao v, bool exportados) {
    switch (v) {
    case Visao::Transacao:
        return exportados ? QStringLiteral("  FROM VW_Concil_Sintetica_GRID_EXP  grid")
                          : QStringLiteral("  FROM VW_Concil_Sintetica_GRID  grid");
    case Visao::Modalidade:
        return exportados ? QStringLiteral("  FROM VW_Concil_Modalidade_GRID_EXP grid")
                          : QStringLiteral("  FROM VW_Concil_Modalidade_GRID  grid");
    case Visao::PBM:
        return exportados ? QStringLiteral("  FROM VW_Concil_Sintetica_PBM_GRID_EXP  grid")
                          : QStringLiteral("  FROM VW_Concil_Sintetica_PBM_GRID  grid");
    // Leaves the switch for the return below, which also gives the function a result after the
    // last case.
    case Visao::Parcela:
        break;
    }
    return exportados ? QStringLiteral("  FROM VW_Concil_GRID_EXP grid") : QStringLiteral("  FROM VW_Concil_GRID  grid");
}

// A clause whose fixed text and value (already quoted) are given whole, checked as one condition.
void fragmento(InquiryStatement& q, const QString& chave, const QString& fixo, const QString& valor = QString()) {
    q.dialeto(chave, fixo + valor);
}

// " column = 'value' " and its kin: the typed value quoted by the convention.
void igual(InquiryStatement& q, const QString& chave, const QString& coluna, const QString& valor,
           const inquiry::Fim& depois = " ") {
    q.igualTexto(chave, coluna, valor, " ", depois);
}

// The pattern is used as it comes: a caller that wants "begins with" adds the % itself.
void como(InquiryStatement& q, const QString& chave, const QString& coluna, const QString& padrao) {
    q.comparar(chave, coluna, inquiry::Operador::Como, inquiry::Valores::texto(padrao), {}, " ", " ");
}

}  // namespace

QStringList administradorasDaLista(const QString& lista) {
    return visibilidade::administradorasDoTexto(lista).itens();
}

// Returns false, with nothing added to q, when a single code was typed that is not in the list.
// With several marked (quantos not 0) the codes come from 'lista' and the list test is skipped.
// With no code the clause is still requested, so that the user's own rule restricts the search.
bool filtroAdministradora(const EscolhaCombo& a, InquiryStatement& q) {
    // The double braces make a list holding one blank choice, not an empty list. It stands for
    // "nothing chosen" and is cleared before real codes are added, or it would remain beside them.
    QList<visibilidade::Escolha> escolhas{{}};
    if (!a.codigo.isEmpty()) {
        if (a.quantos == 0 && !a.naLista) return false;
        escolhas.clear();
        for (const QString& codigo : a.quantos != 0 ? administradorasDaLista(a.lista) : QStringList{a.codigo})
            escolhas << visibilidade::Escolha{codigo, QString()};
    }
    q.visivel(QStringLiteral("admin"), visibilidade::Regra::atual(), false, QStringLiteral("grid.Adm_Codigo_Admin"),
              escolhas, a.codigo);
    return true;
}

// Follows the same steps as the administrator filter, with the same refusal for a store outside
// the list, but asks the rule for its store side.
bool filtroLoja(const EscolhaCombo& l, InquiryStatement& q) {
    QList<visibilidade::Escolha> escolhas{{}};
    if (!l.codigo.isEmpty()) {
        if (l.quantos == 0 && !l.naLista) return false;
        escolhas.clear();
        // A chosen store stands for its hierarchy.
        for (const QString& loja : l.quantos != 0 ? visibilidade::numerosDaLista(l.lista) : QStringList{l.codigo})
            escolhas << visibilidade::Escolha{QString(), loja, true};
    }
    q.visivel(QStringLiteral("loja"), visibilidade::Regra::atual(), true, QStringLiteral("Loj_Numero_Loja"), escolhas,
              l.codigo);
    return true;
}

namespace {

// Filter 23: both texts amounts, the minimum not above the maximum.
Recusa valores(FiltrosConcil& f, const QString& conn, InquiryStatement& q) {
    // Both ends must be readable, so a minimum alone is refused. The comparison is between amounts
    // and not texts, which puts 9 below 10; equal ends are accepted and search for that one value.
    const std::optional<Amount> min = valorDigitado(f.valorMin), max = valorDigitado(f.valorMax);
    if (!min || !max) return Recusa::ValoresInvalidos;
    if (*max < *min) return Recusa::MinimoMaior;
    // The fields of f are overwritten with the decimal form, so "12,50" reaches the SQL without
    // its comma. The caller sees the rewritten texts after the call.
    f.valorMin = min->toDecimalText();
    f.valorMax = max->toDecimalText();
    fragmento(q, QStringLiteral("valores"), QStringLiteral(" Valor_Valido BETWEEN "),
              f.valorMin + QStringLiteral(" AND ") + FuncSQL::fnSQLNumeroFinal(conn, f.valorMax));
    return Recusa::Nenhuma;
}

// Filter 30: the exporter's bit in the flag column and its name, or the flag's presence.
void exportacao(const FiltrosConcil& f, const QString& conn, InquiryStatement& q) {
    const QString chave = QStringLiteral("exportacao");
    // A Null flag is read as 0, so the bit test has a number to work on.
    const QString flag = FuncSQL::fnSQLNulo(conn, QStringLiteral("CSint_Flag_Exportado"), QStringLiteral("0"));
    // Writes the bit test and the start of the name comparison, ending just after the = or <>. The
    // caller must supply the quoted name as the value that completes it. 'igual' turns both tests
    // at once, while the AND between them stays.
    const auto bit = [&](bool igual) {
        return u' ' + FuncSQL::fnSQLBitAnd(conn, flag, u' ' + FuncSQL::fnMascaraExportador(f.numExportador), igual) +
               QStringLiteral(" AND") + QStringLiteral(" ArqS_Nome_Exportacao ") + (igual ? QStringLiteral("=") : QStringLiteral("<>")) +
               u' ';
    };
    // Not exported: with an exporter number other than 0, rows are tested against that exporter's
    // bit and name; without one, the flag must be Null. Exported is the mirror of this, but there
    // the number counts as given as soon as its text is not empty.
    if (!f.exportados) {
        if (fmt::leadingNumber(f.numExportador) != 0)
            fragmento(q, chave, bit(false), modDralo::fnAspas(f.nomeExportador) + u' ');
        else
            fragmento(q, chave, QStringLiteral(" CSint_Flag_Exportado IS Null "));
    } else if (!f.numExportador.isEmpty()) {
        fragmento(q, chave, bit(true), modDralo::fnAspas(f.nomeExportador));
    } else {
        fragmento(q, chave, QStringLiteral(" Not CSint_Flag_Exportado IS Null "));
    }
}

// Filter 33: with, without or a given order number.
void pedido(const FiltrosConcil& f, const QString& conn, InquiryStatement& q) {
    // Null and '0' both count as "no order number", because Null is turned into '0' before the
    // comparison.
    const QString coluna = u' ' + FuncSQL::fnSQLNulo(conn, QStringLiteral(" Conc_Numero_Pedido"), QStringLiteral("'0'"));
    // Option 2 asks for rows without an order. Otherwise a positive number asks for exactly that
    // order, compared as text, and an empty or zero number asks for rows that have one. Option 0
    // does not arrive here, since filtrosBusca tests it first.
    if (f.selPedido == 2)
        fragmento(q, QStringLiteral("pedido"), coluna + QStringLiteral(" = '0'"));
    else if (fmt::leadingNumber(f.numeroPedido) > 0)
        fragmento(q, QStringLiteral("pedido"), coluna + QStringLiteral(" = "), modDralo::fnAspas(f.numeroPedido));
    else
        fragmento(q, QStringLiteral("pedido"), coluna + QStringLiteral(" <> '0'"));
}

}  // namespace

// A typed count as a 16-bit whole number, nearest, a half to the even one.
QString inteiroCurto(const QString& texto) {
    // An unreadable text raises a type mismatch, so callers test for an empty field before coming
    // here.
    const std::optional<Amount> v = valorDigitado(texto);
    if (!v) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmConcilCons"), QStringLiteral("Type mismatch"));
    const double n = std::nearbyint(v->toDouble());   // the default rounding is to even
    // The range is tested after rounding: 32767.4 becomes 32767 and passes, while 32767.5 becomes
    // 32768 and overflows. The rounding itself takes 2.5 to 2 and 3.5 to 4.
    if (n < -32768 || n > 32767) throw AppError(errnum::kOverflow, QStringLiteral("frmConcilCons"), QStringLiteral("Overflow"));
    return QString::number(qint64(n));
}

// A comma decides how the text is read. "1.234,50" is taken in the regional form, and a text
// without a comma in the decimal one, where the point is the decimal mark: "1.234" is a little
// over one, not a thousand. The result is empty when the parser finds no amount, and callers must
// test for that.
std::optional<Amount> valorDigitado(const QString& texto) {
    if (texto.contains(u',')) return Amount::parseRegional(texto.trimmed());
    return Amount::parseDecimal(QStringView(texto).trimmed());
}

// Nenhuma gives an empty text, so a caller can tell from the message too that nothing was refused.
QString mensagem(Recusa r) {
    switch (r) {
    case Recusa::Administradora: return QStringLiteral("Informe uma administradora contida na lista!");
    case Recusa::Loja: return QStringLiteral("Informe uma loja contida na lista!");
    case Recusa::ValoresInvalidos: return QStringLiteral("Não foram digitados valores válidos.");
    case Recusa::MinimoMaior: return QStringLiteral("O Valor mínimo e maior que o valor máximo.");
    case Recusa::Nenhuma: break;
    }
    return QString();
}

// The exported view is read when the export filter is on and asks for exported rows; 'exportados'
// alone changes nothing. The statement leaves here without filters, and filtrosBusca has to be
// given the same 'visao', because some columns it names exist according to the view.
InquiryStatement statementBusca(const FiltrosConcil& f) {
    return InquiryStatement(molduraDaVisao((f.visao == Visao::Parcela ? kSelectParcela : kSelectTransacao) +
                                               textoDaVisao(f.visao, f.filtroExportacao && f.exportados) +
                                               QStringLiteral("  "),
                                           {QStringLiteral("Conc_Data_Transacao")}),
                            visibilidade::Regra::atual());
}

inquiry::Moldura molduraDaVisao(const QString& cabeca, const QStringList& ordem) {
    return inquiry::molduraDeUsuario(cabeca, ordem);
}

// A field left empty adds no clause. The keys name the clauses within q, so a new filter needs a
// key of its own.
Recusa filtrosBusca(FiltrosConcil& f, const QString& conn, InquiryStatement& q) {
    // These two run whether or not something was chosen, since they carry what the user may see.
    // Skipping them for an empty combo would leave the search unrestricted.
    if (!filtroAdministradora(f.admin, q)) return Recusa::Administradora;
    if (!filtroLoja(f.loja, q)) return Recusa::Loja;
    if (!f.produto.isEmpty()) igual(q, QStringLiteral("produto"), QStringLiteral("Prod_Codigo"), f.produto);
    if (f.visao == Visao::Modalidade && !f.modalidade.isEmpty())
        igual(q, QStringLiteral("modalidade"), QStringLiteral("CDet_Modalidade_Pagto"), f.modalidade);
    if (!f.mv.isEmpty()) {
        q.situacao(QStringLiteral("mv"), QStringLiteral("Conc_Admin_Mov_Vendas"), f.mv, conn, true);
        static const char* const kDivergencia[] = {" CSint_Status_DV_Taxa = 'X' ", " CSint_Status_DV_Valor = 'X' ",
                                                   " CSint_Status_DV_Pag = 'X' "};
        // The kind of divergence refines status DV alone. The bounds protect the array of three:
        // an index of -1 or 3 adds no clause, and the search keeps every divergence.
        if (f.mv == QStringLiteral("DV") && f.tipoDivergencia >= 0 && f.tipoDivergencia < 3)
            fragmento(q, QStringLiteral("divergencia"), QString::fromLatin1(kDivergencia[f.tipoDivergencia]));
    }
    // The rows hold references into f, so no text is copied; the table lives no longer than this
    // call. A further status needs just one more row.
    const struct {
        const char* chave;
        const char* coluna;
        const QString& codigo;
    } dimensoes[] = {{"mf", "Conc_Admin_Mov_Financ", f.mf},
                     {"mb", "Conc_Admin_Mov_Banco", f.mb},
                     {"ef", "Conc_Admin_Evt_Fut", f.ef},
                     {"lt", "CSint_Conc_Loja_Tef", f.lt}};
    for (const auto& d : dimensoes)
        if (!d.codigo.isEmpty()) q.situacao(QString::fromLatin1(d.chave), QString::fromLatin1(d.coluna), d.codigo, conn);

    // Decides between the transaction's payment dates (CSint) and the instalment's (CParc). The
    // PBM view is not in this group and so uses the instalment columns, like the instalment view.
    const bool porTransacao = f.visao == Visao::Transacao || f.visao == Visao::Modalidade;
    const struct {
        const char* chave;
        QString coluna;
        const PeriodoFiltro& periodo;
        bool comHora;
    } periodos[] = {
        {"transacao", QStringLiteral("Conc_Data_Transacao"), f.transacao, true},
        {"contabil", QStringLiteral("CSint_Data_Contabil"), f.contabil, false},
        {"pagamento", porTransacao ? QStringLiteral("CSint_Data_Prev_Pag") : QStringLiteral("CParc_Data_Prev_Pag"),
         f.pagamento, false},
        {"pagamentoAdm", porTransacao ? QStringLiteral("Csint_Data_Pag_Real") : QStringLiteral("CParc_Data_Pag_Real"),
         f.pagamentoAdm, false},
    };
    // Just the transaction date is compared with its time of day; the other three are treated as
    // plain dates. An unticked period is skipped whatever dates it holds.
    for (const auto& p : periodos)
        if (p.periodo.marcado)
            q.periodo(QString::fromLatin1(p.chave), p.coluna, p.periodo.de, p.periodo.ate, p.comHora, " ");

    // Typing 123 searches for "123%", that is, numbers that begin with 123. The alternative key,
    // the TEF NSU and the RV number work the same way.
    if (!f.nsuAdmin.isEmpty()) como(q, QStringLiteral("nsuAdmin"), QStringLiteral("Conc_NSU_Admin"), f.nsuAdmin + u'%');
    if (!f.chaveAlternativa.isEmpty())
        como(q, QStringLiteral("chaveAlternativa"), QStringLiteral("CONC_NSU_ADMIN_ALT"), f.chaveAlternativa + u'%');
    if (!f.codOperacao.isEmpty()) igual(q, QStringLiteral("codOperacao"), QStringLiteral("CSint_Codigo_Operacao"), f.codOperacao);
    if (!f.nsuTef.isEmpty()) como(q, QStringLiteral("nsuTef"), QStringLiteral("CSint_NSU_Tef"), f.nsuTef + u'%');
    // The user's * becomes _, which stands for exactly one character: "AB*1" turns into "AB_1%".
    // The text is copied first because replace changes the string it is called on.
    if (!f.infoTrans.isEmpty())
        como(q, QStringLiteral("infoTrans"), QStringLiteral("CSint_Info_Transacao"),
             QString(f.infoTrans).replace(u'*', u'_') + u'%');
    if (!f.numeroRV.isEmpty()) como(q, QStringLiteral("numeroRV"), QStringLiteral("CDet_Numero_RV"), f.numeroRV + u'%');
    // No % is added here, so the terminal has to match in full unless the user types a wildcard.
    if (!f.maquineta.isEmpty()) como(q, QStringLiteral("maquineta"), QStringLiteral("CDet_Maquineta"), f.maquineta);
    if (!f.pdv.isEmpty()) igual(q, QStringLiteral("pdv"), QStringLiteral("CSint_PDV"), f.pdv);
    if (!f.parcelas.isEmpty())
        fragmento(q, QStringLiteral("parcelas"), QStringLiteral(" CSint_Numero_Parcelas = "),
                  FuncSQL::fnSQLNumeroFinal(conn, inteiroCurto(f.parcelas)));
    // The one refusal that can come after other clauses have been added. It is passed on at once,
    // and the filters below are not looked at.
    if (f.valores) {
        const Recusa r = valores(f, conn, q);
        if (r != Recusa::Nenhuma) return r;
    }
    // The code may be on the TEF side or the administrator's. The brackets keep the OR to these
    // two columns; without them it would cut across the AND conditions around it.
    if (!f.statusTef.isEmpty()) {
        const QString codigo = modDralo::fnAspas(f.statusTef);
        fragmento(q, QStringLiteral("statusTef"), QStringLiteral(" (CSint_Status_Tef = "),
                  codigo + QStringLiteral(" OR CSint_Status_Adm = ") + codigo + QStringLiteral(") "));
    }
    if (!f.captura.isEmpty()) igual(q, QStringLiteral("captura"), QStringLiteral("CSint_Tipo_Captura"), f.captura);
    if (!f.resposta.isEmpty()) igual(q, QStringLiteral("resposta"), QStringLiteral("CSint_Codigo_Resposta"), f.resposta);
    if (f.origemAdmin) fragmento(q, QStringLiteral("origemAdmin"), QStringLiteral(" Origem_Admin = '*' "));
    if (f.origemLoja) fragmento(q, QStringLiteral("origemLoja"), QStringLiteral(" Origem_Loja = '*' "));
    if (f.origemTef) fragmento(q, QStringLiteral("origemTef"), QStringLiteral(" Origem_Tef = '*' "));
    if (f.filtroExportacao) exportacao(f, conn, q);
    // Applies to the instalment view alone, because in the others the instalment number is the
    // constant 0 from the SELECT list. A 0 or a text without a positive number means no filter, so
    // inteiroCurto is not reached with an empty field.
    if (f.visao == Visao::Parcela && fmt::leadingNumber(f.parcela) > 0)
        fragmento(q, QStringLiteral("parcela"), QStringLiteral(" CParc_Numero_Parcela = "),
                  FuncSQL::fnSQLNumeroFinal(conn, inteiroCurto(f.parcela)));
    if (!f.tipoPlano.isEmpty())
        igual(q, QStringLiteral("tipoPlano"), QStringLiteral("CSint_Tipo_Plano"), f.tipoPlano, "");
    // The order number is filtered in the transaction view alone, and option 0 means no condition
    // on it.
    if (f.visao == Visao::Transacao && f.selPedido != 0) pedido(f, conn, q);
    // Blanks alone count as empty here, and the trimmed text is what gets compared.
    const QString externo = f.externalID.trimmed();
    if (!externo.isEmpty())
        igual(q, QStringLiteral("externalID"), QStringLiteral("INT_Numero_Lote_Ext"), externo, "");
    return Recusa::Nenhuma;
}

}  // namespace conciliacao
