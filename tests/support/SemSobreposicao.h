#pragma once
// What a printed page must never show: a text over another, a rule through a text, a text
// outside the printable area, two texts of a row so close they read as one, a name cut short
// while the page has room beside its columns, a caption or a word squeezed into its column.
// Every report a test prints through the real engine is read here, box by box, as the engine
// drew it.
#include "platform/report/Document.h"
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace sobreposicao {
constexpr double kPontosPorMm = 72 / 25.4;
// Two texts of one row nearer than this read as one phrase (a word space is 2.5 points).
constexpr double kFolgaMinima = 2 * kPontosPorMm;
// A text cut with "…" on a page that leaves this much free beside its columns could have been
// printed whole: its column should have had the room.
constexpr double kLivreMaximo = 5 * kPontosPorMm;
// An amount is narrowed rather than cut (a shortened number is a wrong number); anything else
// narrowed is a column too small for it.
inline bool quantia(const QString& t) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9][0-9.]*(,[0-9]+)?%?$"));
    return numero.match(t.trimmed()).hasMatch();
}
// The width the page leaves free at the right of its columns (the page-wide lines left out).
inline double livreNaPagina(const report::Document& d, int p, double largura) {
    double direita = 0;
    for (const report::Line& l : d.pages[p].lines)
        for (const report::Cell& c : l.cells)
            if (c.width < largura - 1) direita = std::max(direita, c.x + c.width);
    return direita > 0 ? largura - direita : 0;
}
}  // namespace sobreposicao

inline QStringList sobreposicoes(const report::Document& d, int limite = 10) {
    using namespace sobreposicao;
    QStringList r;
    const double largura = d.pageLayout.paintRect(QPageLayout::Point).width();
    const double altura = d.pageLayout.paintRect(QPageLayout::Point).height();
    constexpr double eps = 0.01;
    // The accents of a capital on the first line may reach a fraction of a point into the
    // margin: that is still on the paper, well inside its border.
    constexpr double borda = 1;
    const QString reticencias(QChar(0x2026));
    auto nome = [](const report::DrawnBox& b) { return b.rule ? QStringLiteral("<regra>") : "'" + b.text + "'"; };
    for (int p = 0; p < d.pages.size() && r.size() < limite; ++p) {
        QList<report::DrawnBox> caixas = d.drawnBoxes(p);
        // Row by row, left to right.
        std::sort(caixas.begin(), caixas.end(), [](const report::DrawnBox& a, const report::DrawnBox& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        const double livre = livreNaPagina(d, p, largura);
        for (int i = 0; i < caixas.size() && r.size() < limite; ++i) {
            const report::DrawnBox& c = caixas[i];
            const QRectF& a = c.rect;
            if (!c.rule && (a.left() < -borda || a.right() > largura + borda || a.top() < -borda || a.bottom() > altura + borda))
                r << QString("página %1: %2 fora da área impressa").arg(p + 1).arg(nome(c));
            if (!c.rule && c.text.endsWith(reticencias) && livre >= kLivreMaximo)
                r << QString("página %1: %2 encurtado com %3 mm livres na página").arg(p + 1).arg(nome(c)).arg(livre / kPontosPorMm, 0, 'f', 0);
            if (!c.rule && c.scale < 100 && !quantia(c.text))
                r << QString("página %1: %2 comprimido na sua coluna").arg(p + 1).arg(nome(c));
            for (int j = i + 1; j < caixas.size() && caixas[j].rect.top() < a.bottom() - eps; ++j) {
                const report::DrawnBox& o = caixas[j];
                if (c.rule && o.rule) continue;
                const QRectF x = a.intersected(o.rect);
                // A rule is half a point thick: any crossing counts; two texts must not share ink.
                if (x.width() > eps && (x.height() > eps || c.rule || o.rule))
                    r << QString("página %1: %2 sobre %3").arg(p + 1).arg(nome(c), nome(o));
                else if (!c.rule && !o.rule && std::abs(o.rect.top() - a.top()) < eps && o.rect.left() >= a.right() - eps &&
                         o.rect.left() - a.right() < kFolgaMinima)
                    r << QString("página %1: %2 e %3 quase juntos").arg(p + 1).arg(nome(c), nome(o));
            }
        }
    }
    return r;
}
