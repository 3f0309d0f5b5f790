/*
 * Checks menu options before they reach the data class and builds the menu tree and page pieces
 * from what is stored. Manter is the combined path: it walks up from the wanted parent to rule out
 * a cycle, looks the option up, then goes on to Incluir or Alterar. The menus a user has open
 * travel as a text of nine-digit codes, each followed by a comma; the static helpers edit that
 * text and ConsultarNivel passes it to the query. MontaMenu calls ConsultarNivel again for each
 * option found.
 */
#include "security/cneOpcaoMenu.h"
#include "security/SegurancaComum.h"
#include "security/cdaOpcaoMenu.h"
#include "security/cdaOpcaoMenuPerfil.h"

using odbc::Recordset;

using seguranca::recusar;
using seguranca::temLinha;
using seguranca::vazio;

namespace {
const QString kFonteIncluir = QStringLiteral("cneOpcaoMenu.Incluir");
const QString kFonteExcluir = QStringLiteral("neKDWSuporte.cneOpcaoMenu.Excluir");
const QString kFonteRelacao = QStringLiteral("cneOpcaoMenu.Relacao_Entre_Menus");
const QString kFonteManter = QStringLiteral("neKDWSuporte.cneOpcaoMenu.Manter");
const QString kSemCodigo = QStringLiteral("Código da opção de menu não informado.");
// A stored tree deeper than this is taken as a cycle: the walk stops there.
constexpr int kProfundidadeMaxima = 64;
}  // namespace

// An explanation is required only when a parent is given; an option at the top may go without one.
Recordset cneOpcaoMenu::Incluir(const tRegistroOpcaoMenu& r) {
    cdaOpcaoMenu da(conexao_);
    if (vazio(r.sCodigo_Opcao_Menu)) recusar(errnum::menuOption::kCodeBlank, kFonteIncluir, kSemCodigo);
    if (!vazio(r.sOpcao_Menu_Pai) && vazio(r.sExplicacao_Menu))
        recusar(errnum::menuOption::kExplanationBlank, kFonteIncluir, QStringLiteral("Explicação do menu não informada."));
    return da.Incluir(r);
}

// Unlike Incluir, a change does not ask for an explanation.
Recordset cneOpcaoMenu::Alterar(const tRegistroOpcaoMenu& r) {
    cdaOpcaoMenu da(conexao_);
    if (vazio(r.sCodigo_Opcao_Menu)) recusar(errnum::menuOption::kCodeBlank, kFonteIncluir, kSemCodigo);
    return da.Alterar(r);
}

Recordset cneOpcaoMenu::Consultar(const QString& sCodigo_Opcao_Menu) {
    return cdaOpcaoMenu(conexao_).Consultar(sCodigo_Opcao_Menu);
}

// The row is read even when the caller gives a stamp, because the read also proves that the option
// exists.
Recordset cneOpcaoMenu::Excluir(const QString& sCodigo_Opcao_Menu, const QString& sDataHoraAltr) {
    cdaOpcaoMenu da(conexao_);
    if (vazio(sCodigo_Opcao_Menu)) recusar(errnum::menuOption::kCodeBlank, kFonteExcluir, kSemCodigo);
    const Recordset rs = da.Consultar(sCodigo_Opcao_Menu);
    // A query that returned no open recordset and one that returned no row are told apart by their
    // error numbers.
    if (!rs.isOpen()) recusar(errnum::menuOption::kDeleteReadFailed, kFonteExcluir, QStringLiteral("A consulta da opção de menu não retornou dados."));
    if (!temLinha(rs)) recusar(errnum::menuOption::kNotFound, kFonteExcluir, QStringLiteral("Opção de menu não encontrada."));
    return da.Excluir(sCodigo_Opcao_Menu,
                      seguranca::stampParaEnviar(sDataHoraAltr, rs, QStringLiteral("data_hora_altr"), kFonteExcluir));
}

// True when the base is the upper option itself or lies above it. With 5 under 3 and 3 under 1,
// (5, 1) reads 5, goes on to 3 and finds 1 as its parent: true. (1, 5) reads 1, which has no
// parent: false.
bool cneOpcaoMenu::Relacao_Entre_Menus(const QString& sCodOpcaoMenuSup, const QString& sCodOpcaoMenuBase) {
    // A fresh list for each question; the recursion shares it by reference.
    QStringList visitados;
    return relacao(sCodOpcaoMenuSup, sCodOpcaoMenuBase, visitados);
}

// One step of the walk, with one query for each level climbed. It ends at the base, at a code
// already visited or at a null parent.
bool cneOpcaoMenu::relacao(const QString& sup, const QString& base, QStringList& visitados) {
    if (vazio(sup)) recusar(errnum::menuOption::kCodeBlank, kFonteRelacao, kSemCodigo);
    if (vazio(base)) recusar(errnum::menuOption::kBaseCodeBlank, kFonteRelacao, QStringLiteral("Código da opção base não informado."));
    if (sup.trimmed() == base.trimmed()) return true;
    // Stored parents that close a cycle make the tree unsound: answer as if the base were met,
    // so that no change builds on it.
    if (visitados.contains(sup.trimmed())) return true;
    // Noted before the read and in trimmed form, the form the test above compares, so padding
    // cannot hide a repeated code.
    visitados << sup.trimmed();
    const Recordset rs = cdaOpcaoMenu(conexao_).Consultar(sup);
    if (!rs.isOpen()) recusar(errnum::menuOption::kWalkReadFailed, kFonteRelacao, QStringLiteral("A consulta da opção de menu não retornou dados."));
    // An upper option that is not stored is refused, which also keeps Manter from accepting an
    // unknown parent.
    if (!temLinha(rs)) recusar(errnum::menuOption::kUpperNotFound, kFonteRelacao, QStringLiteral("Opção de menu superior não encontrada."));
    // Only a null parent marks the top; a blank text would go on to the next step and be refused
    // there as a missing code.
    if (rs.isNull(QStringLiteral("Opcao_Menu_Pai"))) return false;
    const QString pai = rs.value(QStringLiteral("Opcao_Menu_Pai")).toString();
    if (pai.trimmed() == base.trimmed()) return true;
    return relacao(pai, base, visitados);
}

// Includes the option when it is not stored and changes it otherwise. The parent is checked before
// the lookup, so a refused parent leaves the data untouched.
Recordset cneOpcaoMenu::Manter(const tRegistroOpcaoMenu& r) {
    if (vazio(r.sCodigo_Opcao_Menu)) recusar(errnum::menuOption::kCodeBlank, kFonteManter, kSemCodigo);
    tRegistroOpcaoMenu enviado = r;
    // Cleared first, so a parent made of spaces is sent as an empty text and a real one is put
    // back only after the check.
    enviado.sOpcao_Menu_Pai.clear();
    if (!vazio(r.sOpcao_Menu_Pai)) {
        // The wanted parent is where the walk starts and the option is the base. With 5 under 3,
        // giving 3 the parent 5 climbs from 5 to 3 and is refused; naming the option as its own
        // parent is caught at once.
        if (Relacao_Entre_Menus(r.sOpcao_Menu_Pai.trimmed(), r.sCodigo_Opcao_Menu.trimmed()))
            recusar(errnum::menuOption::kParentBelow, kFonteManter,
                    QStringLiteral("A opção superior não pode ser a própria opção nem uma opção abaixo dela."));
        enviado.sOpcao_Menu_Pai = r.sOpcao_Menu_Pai;
    }
    const Recordset rs = Consultar(r.sCodigo_Opcao_Menu);
    if (!rs.isOpen()) recusar(errnum::menuOption::kKeepReadFailed, kFonteManter, QStringLiteral("A consulta da opção de menu não retornou dados."));
    // Going through Incluir applies its explanation check to new options with a parent.
    if (!temLinha(rs)) return Incluir(enviado);
    enviado.sDataHoraAltr =
        seguranca::stampParaEnviar(r.sDataHoraAltr, rs, QStringLiteral("data_hora_altr"), kFonteManter);
    return Alterar(enviado);
}

Recordset cneOpcaoMenu::ConsultarNivel(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                                       const QString& sMenusAbertos) {
    // The list must hold at least one character, since the last one is cut off below.
    if (sMenusAbertos.isEmpty())
        throw AppError(errnum::kInvalidCall, QStringLiteral("cneOpcaoMenu.ConsultarNivel"),
                       QStringLiteral("Invalid procedure call or argument"));
    // Drops the closing comma: "000000001,000000005," is sent as "000000001,000000005". A list
    // that did not end in a comma would lose a digit instead.
    return cdaOpcaoMenu(conexao_).ConsultarNivel(sPerfil, sCodigo_Opcao_Menu, sMenusAbertos.chopped(1));
}

// ---- menu tree and page helpers ------------------------------------------------------------

cneOpcaoMenu::tTabelaMenu cneOpcaoMenu::MontaMenu(const QString& sPerfil, const QString& sCodigo_Opcao_Menu,
                                                  const QString& Nivel, const QString& sMenusAbertos) {
    return montaMenu(sPerfil, sCodigo_Opcao_Menu, Nivel, sMenusAbertos, 0);
}

// Depth-first: each option's row is followed at once by the rows of its own subtree, one level
// higher in number. Called with "1", an option with one child gives a row "1", a row "2" and the
// spare row.
cneOpcaoMenu::tTabelaMenu cneOpcaoMenu::montaMenu(const QString& sPerfil, const QString& codigo,
                                                  const QString& Nivel, const QString& sMenusAbertos,
                                                  int profundidade) {
    const QStringList reserva{QString(), QString(), QString(), QString()};
    Recordset rs = ConsultarNivel(sPerfil, codigo, sMenusAbertos);
    // The depth starts at 0, so calls at depths 0 to 64 may add rows and one at 65 answers as if
    // there were no options. That bounds the recursion when stored parents form a cycle.
    if (!temLinha(rs) || profundidade > kProfundidadeMaxima)
        return {QStringList{QStringLiteral("0"), QString(), QString(), QString()}};
    bool ok = false;
    // Read only once there are rows, so a level that is not a number goes unnoticed in an empty
    // tree.
    const int nivel = Nivel.trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("cneOpcaoMenu.MontaMenu"), QStringLiteral("Type mismatch"));
    tTabelaMenu tabela;
    for (; !rs.isEOF(); rs.moveNext()) {
        const QString cod = rs.text(QStringLiteral("Codigo_Opcao_Menu"));
        tabela << QStringList{Nivel, rs.text(QStringLiteral("Explicacao_Menu")),
                              rs.text(QStringLiteral("Descricao_Acesso")), cod};
        const tTabelaMenu abaixo =
            montaMenu(sPerfil, cod, QString::number(nivel + 1), sMenusAbertos, profundidade + 1);
        // A leading "0" is the mark of an empty subtree, so a real child level must not come out
        // as 0. Each subtree's closing spare row is cut off here, which leaves a single one at the
        // end of the whole table.
        if (abaixo.first().first().toInt() != 0) tabela << abaixo.mid(0, abaixo.size() - 1);
    }
    tabela << reserva;
    return tabela;
}

QString cneOpcaoMenu::InitMenu() { return QStringLiteral("000000001,"); }

namespace {
// One entry of the open list: "12" becomes "000000012,", ten characters. The helpers rely on that
// width, so codes may have at most nine digits. Text that is not a number converts to 0.
QString entradaMenu(const QString& codigo) {
    return QStringLiteral("%1,").arg(codigo.trimmed().toLongLong(), 9, 10, QChar(u'0'));
}
}  // namespace

// Adding a code already in the list changes nothing. Equal widths and the closing comma make the
// plain text search match whole entries only.
QString cneOpcaoMenu::AddMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos) {
    const QString e = entradaMenu(sCodigo_Opcao_Menu);
    return sMenusAbertos.contains(e) ? sMenusAbertos : sMenusAbertos + e;
}

QString cneOpcaoMenu::DeleteMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos) {
    const int p = sMenusAbertos.indexOf(entradaMenu(sCodigo_Opcao_Menu));
    // Ten characters are nine digits and the comma: taking 2 out of "000000001,000000002," leaves
    // "000000001,". A code not in the list leaves it unchanged.
    return p < 0 ? sMenusAbertos : QString(sMenusAbertos).remove(p, 10);
}

// Opens a closed menu and closes an open one.
QString cneOpcaoMenu::SwitchMenu(const QString& sCodigo_Opcao_Menu, const QString& sMenusAbertos) {
    return sMenusAbertos.contains(entradaMenu(sCodigo_Opcao_Menu)) ? DeleteMenu(sCodigo_Opcao_Menu, sMenusAbertos)
                                                                   : AddMenu(sCodigo_Opcao_Menu, sMenusAbertos);
}

// Builds two lists of the same options, one showing codes and one explanations, with the given
// parent preselected in both. The page must supply ajustadescricao and ajustacodigo, the scripts
// that run when a choice changes.
QString cneOpcaoMenu::fnMontarPerfilSuperior(const QString& sMenuSup) {
    QString s = QStringLiteral("<select name=sCodMenuSuperior style=\"HEIGHT: 22px; WIDTH: 85px\" onChange = \"ajustadescricao()\">"
                               "<option value=NULL>");
    Recordset rs = Consultar(QString());
    // Kept because the loop leaves the recordset at its end, and the second list still needs to
    // know whether there were rows.
    const bool comLinhas = temLinha(rs);
    for (; comLinhas && !rs.isEOF(); rs.moveNext()) {
        const QString cod = rs.text(QStringLiteral("cod_opcao_menu"));
        s += QStringLiteral("<option value=") + cod +
             (sMenuSup.trimmed() == cod.trimmed() ? QStringLiteral(" style=\"HEIGHT: 22px; WIDTH: 170px\" selected>")
                                                  : QStringLiteral(" style=\"HEIGHT: 22px; WIDTH: 170px\">")) +
             cod;
    }
    s += QStringLiteral("</select><select name=sDescMenuSuperior style=\"HEIGHT: 22px; WIDTH: 272px\" onChange = \"ajustacodigo()\">"
                        "<option value=NULL>");
    if (comLinhas) {
        // The first pass used the recordset up, so the query runs again for the explanations.
        for (rs = Consultar(QString()); temLinha(rs) && !rs.isEOF(); rs.moveNext()) {
            const QString cod = rs.text(QStringLiteral("cod_opcao_menu"));
            s += QStringLiteral("<option value=") + cod +
                 (sMenuSup.trimmed() == cod.trimmed() ? QStringLiteral(" selected>") : QStringLiteral(" >")) +
                 rs.text(QStringLiteral("explicacao_menu"));
        }
    }
    return s + QStringLiteral("</select>");
}

// A blank width gives 55% whatever bPixel says. Otherwise "600" with bPixel becomes 600px, and
// without it the text is used as given, for example "80%".
QString cneOpcaoMenu::fnMontarConsulta(const QString& sLargura, bool bPixel) {
    QString s;
    if (sLargura.trimmed().isEmpty()) s = QStringLiteral("<table width=\"55%\">");
    else if (bPixel) s = QStringLiteral("<table width=\"") + sLargura + QStringLiteral("px\">");
    else s = QStringLiteral("<table width=") + sLargura + QStringLiteral(">");
    s += QStringLiteral("<tr><td width=\"20%\" class=\"Cabecalho\">Código</td>"
                        "<td width=\"40%\" class=\"Cabecalho\">Explicação Menu</td>"
                        "<td width=\"40%\" class=\"Cabecalho\">Menu Pai</td></tr>");
    // The page is built whatever fails: a part that cannot be read is left out.
    try {
        // Each row is put together before it is appended, so an AppError while reading leaves out
        // that row and the ones after it, keeps the earlier ones and still closes the table. Other
        // exception types pass through.
        for (Recordset rs = Consultar(QString()); temLinha(rs) && !rs.isEOF(); rs.moveNext()) {
            const QString cod = rs.text(QStringLiteral("cod_opcao_menu"));
            s += QStringLiteral("<tr><td  class=conteudotabela><a href=\"javascript:enviar('") + cod +
                 QStringLiteral("');\">") + cod + QStringLiteral("</a></td><td class=conteudotabela>") +
                 rs.text(QStringLiteral("explicacao_menu")) + QStringLiteral("</td><td class=conteudotabela>") +
                 (rs.isNull(QStringLiteral("opcao_Menu_pai"))
                      ? QStringLiteral("<CENTER> - </CENTER>")
                      : rs.text(QStringLiteral("opcao_Menu_pai")) + QStringLiteral(" - ") +
                            rs.text(QStringLiteral("descricao_sup"))) +
                 QStringLiteral("</td></tr>");
        }
    } catch (const AppError&) {
    }
    return s + QStringLiteral("</table>");
}

// Chooses the starting open list for a profile: picks one granted option and opens that option's
// parent.
QString cneOpcaoMenu::InitMenu2(const QString& sPerfil) {
    Recordset g = cdaOpcaoMenuPerfil(conexao_).Consultar(QString(), sPerfil, QString());
    qint64 candidato = 1;
    QString resultado = QStringLiteral("000000001,");
    if (temLinha(g)) {
        if (g.isNull(QStringLiteral("CODIGO_OPCAO_MENU")))
            throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("cneOpcaoMenu.InitMenu2"), QStringLiteral("Invalid use of Null"));
        candidato = g.value(QStringLiteral("CODIGO_OPCAO_MENU")).toLongLong();
        // From here on, a chosen option that is not stored yields an empty list, which
        // ConsultarNivel refuses; a profile without grants keeps the entry of option 1 as its
        // fallback.
        resultado.clear();
        for (g.moveNext(); !g.isEOF(); g.moveNext()) {
            const qint64 c = g.value(QStringLiteral("CODIGO_OPCAO_MENU")).toLongLong();
            // Keeps the lowest positive code, except that 1 gives way to whatever follows it.
            // Codes 1, 7, 4 go from 1 to 7 to 4; codes 4, 1, 7 end at 7.
            if (candidato == 1 || (c > 0 && c < candidato)) candidato = c;
        }
    }
    const Recordset o = cdaOpcaoMenu(conexao_).Consultar(QString::number(candidato));
    if (!temLinha(o)) return resultado;
    // Pads on the left to nine digits: "12" gives "000000012,".
    return (QStringLiteral("000000000") + o.text(QStringLiteral("Opcao_Menu_Pai"))).right(9) + u',';
}
