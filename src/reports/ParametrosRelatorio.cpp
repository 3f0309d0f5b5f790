/*
 * Turns filter controls into the texts a report takes as parameters, and gathers what a run needs
 * from the current connection. fnContextoRelatorio() comes first: its suffix picks the report
 * file, and its prefix and database kind steer Parametros. Parametros keeps references to the
 * engine and the context, so both must outlive it.
 */
#include "reports/ParametrosRelatorio.h"
#include "platform/core/Format.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "forms/DataCombo.h"
#include "session/FormulasRelatorio.h"
#include "session/funcs.h"
#include <QComboBox>

namespace ParametrosRelatorio {

bool ContextoRelatorio::oracle() const { return iTipoBanco == FuncSQL::kOracle; }

ContextoRelatorio fnContextoRelatorio() {
    ContextoRelatorio c;
    c.sConexao = database::connection();
    c.sConnect = funcs::FC_Conexao_Relatorio_DBQ();
    c.sPrefixo = FuncSQL::fnSQLPrefixoParametro(c.sConexao);
    c.sSufixo = FuncSQL::fnSQLSufixoBanco(c.sConexao);
    c.iTipoBanco = FuncSQL::fnTipoBanco(c.sConexao);
    return c;
}

QString fnModeloRelatorio(const QString& sNome, const ContextoRelatorio& ctx) {
    return relatorio::modeloComSufixo(QStringLiteral("REL_CR_") + sNome, ctx.sSufixo);
}

QString fnTextoParametro(const QString& sNome, const QString& sValor, bool brancoNoFim) {
    return sNome + u';' + sValor + (brancoNoFim ? QStringLiteral(" ;true") : QStringLiteral(";true"));
}

void Parametros::definir(int iPosicao, const QString& sNome, const QString& sValor, Nome tipo, bool brancoNoFim) {
    QString nome = sNome;
    if (tipo == Nome::Procedimento) nome = ctx_.sPrefixo + sNome;
    else if (!nome.startsWith(u'@')) nome = u'@' + sNome;
    engine_.setParameterField(iPosicao, fnTextoParametro(nome, sValor, brancoNoFim));
    // Keeps the highest position, not the latest, so parameters may be set in any order: after 0,
    // 4 and 2 the next free position is 5.
    ultima_ = std::max(ultima_, iPosicao);
}

// Must come after the last definir(), since it takes the position after the highest one used so
// far. An empty cursor text means that the database kind needs none.
void Parametros::cursorOracle() {
    const QString cursor = relatorio::parametroCursor(ctx_.iTipoBanco);
    if (cursor.isEmpty()) return;
    const int posicao = proximaPosicao();
    engine_.setParameterField(posicao, ctx_.sPrefixo + cursor);
    ultima_ = posicao;
}

QString fnCodigoLista(const QComboBox& dc) {
    const QString v = DataCombo::valor(dc);
    return v.isEmpty() ? QStringLiteral("-1") : v;
}

QString fnCodigoStatus(const QComboBox& dc) {
    const QString v = DataCombo::valor(dc);
    // The empty test comes before the trim: a status code of two blanks is a real choice and goes
    // out as "", while "-1" means that nothing is chosen.
    return v.isEmpty() ? QStringLiteral("-1") : v.trimmed();
}

QString fnTextoLista(const QComboBox& dc) { return dc.currentIndex() < 0 ? QString() : dc.currentText(); }

QString fnDataTexto(const QDate& data) { return fmt::date(data); }

QString fnDataPeriodo(bool bMarcado, const QDate& data, const QString& sPadrao) {
    return bMarcado ? fnDataTexto(data) : sPadrao;
}

QString fnTipoPlano(const QComboBox& cbo) {
    const int i = cbo.currentIndex();
    // The combo can be editable, so typed text may differ from the current item; it then counts as
    // no choice.
    if (i < 0 || cbo.itemText(i) != cbo.currentText()) return QStringLiteral("-1");
    return u'0' + QString::number(cbo.itemData(i).toLongLong());
}

QString fnRotuloTipoPlano(const QComboBox& cbo) { return cbo.currentText().toUpper(); }

// At most one message appears, and the year test runs only when the dates are in order. With
// bUnicoAno, 01/12/2023 to 31/01/2024 is refused; equal dates pass.
bool fnPeriodoValido(bool bMarcado, const QDate& inicio, const QDate& fim, bool bUnicoAno) {
    if (!bMarcado) return true;
    QString texto;
    if (fim < inicio) texto = QStringLiteral("A data final deve ser maior ou igual que a data inicial!");
    else if (bUnicoAno && inicio.year() != fim.year()) texto = QStringLiteral("O período selecionada deve compreender um único ano!");
    if (texto.isEmpty()) return true;
    ui::MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Período inválido"));
    return false;
}

}  // namespace ParametrosRelatorio
