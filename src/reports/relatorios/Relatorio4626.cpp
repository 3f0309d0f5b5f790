// Report 4626, the circularization letter: everything is gathered first (the pending value, the
// configuration entries, the administrator's registry row), then printed from label parameters
// alone: no SQL text, no formula, no connect text.
#include "data_access/CallText.h"
#include "platform/core/Amount.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "reports/CatalogoRelatorios.h"
#include "reports/relatorios/Relatorios.h"
#include "reports/paineis/FramFiltros13.h"
#include "reports/relatorios/CartaCircularizacao.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>

namespace CartaCircularizacao {

namespace {
using database::Arg;

// It returns false in each case, so a caller can warn the user and abandon the print in a single
// return statement.
bool recusa(const QString& texto) {
    ui::Beep();
    ui::MsgBox(texto, ui::vbInformation, QStringLiteral("Atenção!"));
    return false;
}

// A configuration entry read now with its own procedure (not the run-long cache); false when absent.
bool entrada(int id, QString& valor) {
    // valor is written only when a row comes back. A caller that tolerates a missing entry has to
    // set the text itself, as the gathering function does for entry 502.
    const odbc::Recordset rs = database::onData(database::Envio::semLoja(
        database::callText(QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO"), {Arg::number(id), Arg::null()})));
    // A recordset that did not open and one without rows both count as an absent entry, so the
    // caller's message is the same for the two.
    if (!rs.isOpen() || rs.isEOF()) return false;
    valor = rs.text(QStringLiteral("Valor_Config"));
    return true;
}
}  // namespace

// The month name follows the application's default locale, while the two "de" are fixed text.
// Under Brazilian Portuguese, 5 March 2024 gives "5 de março de 2024", the day without a leading
// zero.
QString dataPorExtenso(const QDate& d) {
    const QLocale regional;
    return QString::number(d.day()) + QStringLiteral(" de ") + regional.standaloneMonthName(d.month(), QLocale::LongFormat) +
           QStringLiteral(" de ") + QString::number(d.year());
}

// Cuts the number from the right: four final digits, up to four before them, and whatever remains
// as the area code. "01133334444" loses its zero and gives "(11) 3333-4444"; "33334444" has no
// area code and gives "() 3333-4444".
QString telefone(const QString& numero) {
    const QString n = numero.trimmed();
    if (n.isEmpty()) return QString();
    // A number that already holds punctuation or letters is returned exactly as received, outer
    // blanks included, because cutting by position works on digits alone.
    for (QChar c : n)
        if (!c.isDigit()) return numero;
    QString d = n;
    // Leading zeros of a number are not printed.
    while (d.size() > 1 && d.startsWith(u'0')) d.remove(0, 1);
    const QString fim = d.right(4);
    // The two bounds cover the short numbers: with "1234567" the start is held at 0 and the length
    // at 3, so the middle is "123" and the result "() 123-4567".
    const QString meio = d.size() > 4 ? d.mid(std::max<qsizetype>(0, d.size() - 8), std::min<qsizetype>(4, d.size() - 4)) : QString();
    const QString ddd = d.size() > 8 ? d.left(d.size() - 8) : QString();
    return QStringLiteral("(") + ddd + QStringLiteral(") ") + meio + QStringLiteral("-") + fim;
}

// Columns and values pair by position. The shop column gets an empty value because this letter
// takes no shop choice; only the administrator is chosen.
visibilidade::Restricao restricaoValorPendente(const QString& admin, const visibilidade::Regra& v) {
    return visibilidade::Restricao::da(v, {QStringLiteral("Res.Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")}, {admin, QString()});
}

// Sums what was still pending on the base date: moved on or before it and paid after it. With a
// base date of 31/03, a movement of 10/03 paid on 05/04 counts, while one paid on 31/03 does not.
visibilidade::Selecao sqlValorPendente(const QString& conn, const QDate& dataBase, bool ajustes, const QString& produto,
                                       const visibilidade::Restricao& restricao) {
    visibilidade::Selecao s(restricao, {QStringLiteral("SELECT SUM(Res.RES_VALOR_LIQUIDO) Valor_Liq ") +
                                        QStringLiteral("  FROM VW_RESUMO_EXP Res ")});
    s.e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("Res_Data_Mov"), dataBase, QStringLiteral("<="), false))
        .e(FuncSQL::fnSQLCompararData(conn, QStringLiteral("Res_Data_Pag"), dataBase, QStringLiteral(">"), false));
    // Leaving adjustments out narrows the sum to type 0; including them adds no condition on the
    // type at all.
    if (!ajustes) s.e(QStringLiteral("Res_Tipo = 0"));
    // In SQL a null equals nothing, so a missing product code is compared as two blanks.
    return s.e(FuncSQL::fnSQLNulo(conn, QStringLiteral("Prod_Codigo"), QStringLiteral("'  '")) + QStringLiteral(" = ") +
               modDralo::fnAspas(produto));
}

// Gathers in a fixed order: the choices, the pending value, the configuration, the registry row.
// The first failure returns false and leaves d partly filled, so the caller must discard it. The
// base date in d is not filled here; imprimir does that.
bool fnDadosCartaCircularizacao(const FramFiltros13& p, Dados& d) {
    const QString admin = DataCombo::valor(*p.dcAdmin13);
    const QString produto = DataCombo::valor(*p.dcProduto13);
    // Both choices are checked before the database is asked, so no query runs with an empty
    // administrator or product.
    if (admin.isEmpty()) return recusa(QStringLiteral("Nenhuma Administradora foi selecionada!"));
    if (produto.isEmpty()) return recusa(QStringLiteral("Nenhum Produto foi selecionado!"));
    // The letter shows the product's text from the list, while the query below uses its code.
    d.produto = p.dcProduto13->currentText();

    const QString conn = database::connection();
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    const odbc::Recordset rs = database::onData(
        database::Envio::daSelecao(sqlValorPendente(conn, p.dtpDataBase->date(), p.chkAjustes->isChecked(), produto,
                                                    restricaoValorPendente(admin, regra))));
    if (!rs.isOpen() || rs.isEOF()) return recusa(QStringLiteral("Nenhum dado foi retornado de acordo com a seleção!"));
    // A SUM without grouping gives one row even when nothing matches, and its value is then null.
    // This test, not the end-of-rows one above, is what detects that nothing is pending.
    const QVariant valor = rs.value(QStringLiteral("Valor_Liq"));
    if (valor.isNull() || !valor.isValid())
        return recusa(QStringLiteral("Nenhum valor pendente referente aos dados selecionados!"));
    // The amount is turned into regional text here because the template receives it as a label and
    // has no number to format.
    d.valor = Amount::fromVariant(valor).value_or(Amount()).format(AmountStyle::Regional);

    // The configuration is read only once there is a value to print, so a missing entry is not
    // reported for a selection that has nothing pending.
    if (!entrada(100, d.empresa)) return recusa(QStringLiteral("Falta a configuração do nome da empresa!"));
    if (!entrada(500, d.auditoria)) return recusa(QStringLiteral("Falta a configuração do nome da empresa de auditoria!"));
    if (!entrada(501, d.enderecoAuditoria1))
        return recusa(QStringLiteral("Falta a configuração do endereço da empresa de auditoria!"));
    // The second address line is the one optional entry. It is emptied when absent, and the trim
    // in imprimir then removes the joining blank.
    if (!entrada(502, d.enderecoAuditoria2)) d.enderecoAuditoria2.clear();
    if (!entrada(101, d.cidade)) return recusa(QStringLiteral("Falta a configuração do nome da cidade!"));

    const odbc::Recordset adm = database::onData(database::Envio::daChave(
        visibilidade::Regra::atual(), admin, std::nullopt,
        database::callText(QStringLiteral("CNC_CONS_ADMIN"), {Arg::text(admin), Arg::null()})));
    // An administrator without a registry row ends the print without a word.
    if (!adm.isOpen() || adm.isEOF()) return false;
    d.nomeAdministradora = adm.text(QStringLiteral("Adm_Nome_Administradora"));
    d.rua = adm.text(QStringLiteral("Adm_Rua"));
    d.complemento = adm.text(QStringLiteral("Adm_Complemento"));
    // Telephone and fax are kept as the registry holds them; imprimir passes both through telefone
    // when it builds the labels.
    d.telefone = adm.text(QStringLiteral("adm_Telefone"));
    d.fax = adm.text(QStringLiteral("adm_Fax"));
    d.contato = adm.text(QStringLiteral("adm_Contato"));
    return true;
}

}  // namespace CartaCircularizacao

namespace {

// All data is gathered before the engine is touched, so a refused print leaves the engine as it
// was and returns false.
bool imprimir(FramFiltros13& p, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
    using namespace CartaCircularizacao;
    const QString hoje = dataPorExtenso(Clock::today());
    Dados d;
    if (!fnDadosCartaCircularizacao(p, d)) return false;
    d.dataBase = dataPorExtenso(p.dtpDataBase->date());
    engine.reset();
    engine.setWindowTitle(QStringLiteral("Carta de Circularização"));
    engine.setReportFileName(ParametrosRelatorio::fnModeloRelatorio(QStringLiteral("CARTA_CIRCULARIZACAO"), ctx));
    // Each entry carries its position explicitly, so the gap at 8 does not shift those after it.
    // The loop below adds the ending: a city of Recife goes to position 0 as
    // "@CIDADE;Recife;true".
    const QList<QPair<int, QString>> rotulos = {
        {0, "@CIDADE;" + d.cidade},
        {1, "@NOME_ADMINISTRADORA;" + d.nomeAdministradora + " "},
        {2, "@ENDERECO;" + d.rua},
        {3, "@COMPLEMENTO;" + d.complemento},
        {4, "@ADM_FONE;" + telefone(d.telefone)},
        {5, "@ADM_FAX;" + telefone(d.fax)},
        {6, "@ADM_CONTATO;" + d.contato},
        {7, "@AUDIT_NOME;" + d.auditoria},
        // Position 8 is left unset.
        {9, "@AUDIT_ENDERECO;" + (d.enderecoAuditoria1 + " " + d.enderecoAuditoria2).trimmed()},
        {10, "@DATA_BASE;" + d.dataBase},
        {11, "@VALOR;" + d.valor},
        {12, "@PRODUTO_NOME;" + d.produto},
        {13, "@EMPRESA;" + d.empresa},
        {14, "@DATA_ATUAL;" + hoje},
    };
    for (const auto& [posicao, texto] : rotulos) engine.setParameterField(posicao, texto + QStringLiteral(";true"));
    engine.setWindowState(report::WindowState::Maximized);
    engine.run();
    return true;
}

}  // namespace

// Registration only stores the callback; the panel is read when the callback runs. Naming the
// panel type here is what lets the callback receive it without a cast.
void relatorios::registrar4626() {
    CatalogoRelatorios::registrar<FramFiltros13>(
        {4626,
         QStringLiteral("Carta de Circularização"),
         QStringLiteral("Emissão da Carta de Circularização de acordo com a necessidade dos Auditores."),
         602037},
        {},
        [](FramFiltros13& p, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine) {
            return imprimir(p, ctx, engine);
        });
}
