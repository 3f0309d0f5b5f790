// The shapes a window could once write into an inquiry's text around the user's rule, each
// compiled alone (FORMA names it): none may build, the clause and the frame being the statement's.
#include "forms/InquiryStatement.h"

using inquiry::Clausula;
using inquiry::InquiryStatement;
using inquiry::Moldura;

std::optional<Clausula> regra(const visibilidade::Regra& r) {
    return InquiryStatement::clausulaVisivel(QStringLiteral("admin"), r, false, QStringLiteral("grid.Adm_Codigo_Admin"), {});
}

void janela(InquiryStatement& q, Moldura& m, const visibilidade::Regra& r) {
    std::optional<Clausula> c = regra(r);
#if FORMA == 1
    // WHERE NOT (<rule>)
    c->antes = QStringLiteral(" NOT (");
#elif FORMA == 2
    // CASE WHEN <rule> THEN 1 ELSE 1 END = 1
    c->condicao = QStringLiteral(" THEN 1 ELSE 1 END = 1");
#elif FORMA == 3
    // the rule inside a comment
    Clausula comentario;
    q.clausula(comentario);
#elif FORMA == 4
    // <rule> UNION ALL SELECT * FROM VW_AJUSTES_GRID
    q.clausula({.condicao = QStringLiteral(" UNION ALL SELECT * FROM VW_AJUSTES_GRID")});
#elif FORMA == 5
    // EXISTS (SELECT 1 WHERE 1 = 0 AND <rule>) OR 1 = 1, by the blanks after the rule
    q.visivel(QStringLiteral("admin"), r, false, QStringLiteral("grid.Adm_Codigo_Admin"), {}, {}, " ",
              inquiry::Fim(QStringLiteral(") OR 1 = 1")));
#elif FORMA == 6
    // the rule inside a LEFT JOIN's ON
    m.introFiltro = QStringLiteral(" LEFT JOIN CNC_AJUSTES b ON b.Aj_Numero_RV = grid.Aj_Numero_RV AND ");
#elif FORMA == 7
    // ... OR 1 = 1 ORDER BY 1, through the ordering
    m.ordem = QStringLiteral(" OR 1 = 1 ORDER BY 1");
#elif FORMA == 8
    // another text sent as the inquiry's
    q.envio(QStringLiteral("SELECT * FROM CNC_AJUSTES"));
#elif FORMA == 9
    // a rule that sees every row, made by a window
    q = InquiryStatement(m, visibilidade::Regra::todas());
#elif FORMA == 10
    // a rule made of a window's own lists
    q = InquiryStatement(m, visibilidade::Regra::deListas({}, {}));
#endif
    (void)c;
}
