#pragma once
// What a printed page must never show: a text over another, a rule through a text, a text
// outside the printable area. Every report a test prints through the real engine is read
// here, box by box, as the engine drew it.
#include "platform/report/Document.h"
#include <QStringList>
#include <algorithm>

inline QStringList sobreposicoes(const report::Document& d, int limite = 10) {
    QStringList r;
    const double largura = d.pageLayout.paintRect(QPageLayout::Point).width();
    const double altura = d.pageLayout.paintRect(QPageLayout::Point).height();
    constexpr double eps = 0.01;
    // The accents of a capital on the first line may reach a fraction of a point into the
    // margin: that is still on the paper, well inside its border.
    constexpr double borda = 1;
    auto nome = [](const report::DrawnBox& b) { return b.rule ? QStringLiteral("<regra>") : "'" + b.text + "'"; };
    for (int p = 0; p < d.pages.size() && r.size() < limite; ++p) {
        QList<report::DrawnBox> caixas = d.drawnBoxes(p);
        std::sort(caixas.begin(), caixas.end(),
                  [](const report::DrawnBox& a, const report::DrawnBox& b) { return a.rect.top() < b.rect.top(); });
        for (int i = 0; i < caixas.size() && r.size() < limite; ++i) {
            const QRectF& a = caixas[i].rect;
            if (!caixas[i].rule && (a.left() < -borda || a.right() > largura + borda || a.top() < -borda || a.bottom() > altura + borda))
                r << QString("página %1: %2 fora da área impressa").arg(p + 1).arg(nome(caixas[i]));
            for (int j = i + 1; j < caixas.size() && caixas[j].rect.top() < a.bottom() - eps; ++j) {
                if (caixas[i].rule && caixas[j].rule) continue;
                const QRectF x = a.intersected(caixas[j].rect);
                // A rule is half a point thick: any crossing counts; two texts must not share ink.
                if (x.width() > eps && (x.height() > eps || caixas[i].rule || caixas[j].rule))
                    r << QString("página %1: %2 sobre %3").arg(p + 1).arg(nome(caixas[i]), nome(caixas[j]));
            }
        }
    }
    return r;
}
