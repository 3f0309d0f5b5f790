#include "forms/DetailForm.h"

#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"

#include <QLineEdit>

namespace inquiry {

namespace {
// Widths in average characters: what a box asks before it is filled, and the most it takes.
constexpr int kLarguraTexto = 16;
constexpr int kLarguraMoeda = 18;
constexpr int kLarguraMaxima = 60;

// The frame and the text margins of a box take about two digits.
int margem(const QLineEdit& t) { return t.fontMetrics().horizontalAdvance(QStringLiteral("00")); }
}  // namespace

DetailForm::DetailForm(const QString& nome, const QString& legenda, QWidget* parent) : QDialog(parent) {
    setObjectName(nome);
    setWindowTitle(legenda);
    base_ = new FormHelper(*this);
    base_->setCarga([this] {
        carregar();
        adjustSize();
    });
}

forms::layout::Item DetailForm::caixa(const CaixaDetalhe& c) {
    const int caracteres = c.caracteres > 0 ? c.caracteres : c.formato == FormatoCaixa::Moeda ? kLarguraMoeda : kLarguraTexto;
    return forms::layout::Edit(QString::fromLatin1(c.nome)).readOnly().chars(caracteres).with([&](QLineEdit& t) {
        if (c.formato == FormatoCaixa::Moeda) t.setAlignment(Qt::AlignRight);
    });
}

forms::layout::Form DetailForm::formulario(std::span<const CaixaDetalhe> caixas) {
    forms::layout::Form f {};
    for (const CaixaDetalhe& c : caixas) f.add(c.rotulo ? QString::fromUtf8(c.rotulo) : QString()).add(caixa(c));
    return f;
}

forms::layout::Grid DetailForm::grade(std::span<const CaixaDetalhe> caixas, int porLinha) {
    forms::layout::Grid g {};
    int n = 0;
    for (const CaixaDetalhe& c : caixas) {
        if (n > 0 && n % porLinha == 0) g.add(forms::layout::br);
        g.add(c.rotulo ? QString::fromUtf8(c.rotulo) : QString()).add(caixa(c));
        ++n;
    }
    return g;
}

QString DetailForm::conexao() { return inquiry::conexao(); }

QLineEdit* DetailForm::caixa(const char* nome) const {
    for (QLineEdit* c : findChildren<QLineEdit*>(QString::fromLatin1(nome)))
        if (c->window() == this) return c;
    return nullptr;
}

QString DetailForm::texto(const QVariant& v, FormatoCaixa formato) {
    return formato == FormatoCaixa::Moeda ? textoMoeda(v) : textoChave(v);
}

void DetailForm::escrever(const char* nome, const QString& t) {
    QLineEdit* c = caixa(nome);
    if (!c) return;
    c->setText(t);
    c->setCursorPosition(0);
    const int preciso = c->fontMetrics().horizontalAdvance(t) + margem(*c);
    const int maxima = c->fontMetrics().averageCharWidth() * kLarguraMaxima;
    if (preciso > c->minimumWidth()) c->setFixedWidth(qMin(preciso, maxima));
    // A text longer than the widest box shows whole in its tip.
    c->setToolTip(preciso > c->minimumWidth() ? t : QString());
}

void DetailForm::preencher(std::span<const CaixaDetalhe> caixas, const odbc::Recordset& rs) {
    for (const CaixaDetalhe& c : caixas) {
        if (!c.campo) continue;   // a box without a column is written by the window itself
        const QVariant v = rs.value(QString::fromLatin1(c.campo));
        if (v.isValid() && !v.isNull()) escrever(c.nome, texto(v, c.formato));
    }
}

}  // namespace inquiry
