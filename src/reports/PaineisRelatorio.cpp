/*
 * Builds the small widgets that filter panels share: a date picker, a period frame and a captioned
 * data combo. The period frame makes its two pickers with novaData() and lets its optional box
 * switch them on and off through aplicarMarca().
 */
#include "reports/PaineisRelatorio.h"
#include "forms/DataCombo.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace PaineisRelatorio {

QDateEdit* novaData(QWidget* pai, const QString& nome, const QString& formato) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(formato);
    d->setCalendarPopup(true);
    // The date the form was designed with, until the load sets its own.
    d->setDate(QDate(2002, 7, 11));
    return d;
}

PainelPeriodo::PainelPeriodo(QWidget* pai, const QString& titulo, const QString& nomeChk, const QString& nomeIni,
                             const QString& nomeFim, const QString& formato)
    : QGroupBox(titulo, pai) {
    setObjectName(QStringLiteral("fra") + nomeIni);
    auto* l = new QHBoxLayout(this);
    if (!nomeChk.isEmpty()) {
        chk = new QCheckBox(this);
        chk->setObjectName(nomeChk);
        // Ticked before the signal is connected: the handler uses ini and fim, which don't exist
        // yet at this point.
        chk->setChecked(true);
        l->addWidget(chk);
        QObject::connect(chk, &QCheckBox::toggled, this, [this] { aplicarMarca(); });
    }
    ini = novaData(this, nomeIni, formato);
    fim = novaData(this, nomeFim, formato);
    l->addWidget(new QLabel(QStringLiteral("de:"), this));
    l->addWidget(ini);
    l->addWidget(new QLabel(QStringLiteral("até:"), this));
    l->addWidget(fim);
    l->addStretch();
}

// A frame without a box counts as ticked, so callers needn't test chk for null.
bool PainelPeriodo::marcado() const { return !chk || chk->isChecked(); }

void PainelPeriodo::aplicarMarca() {
    const bool m = marcado();
    fim->setEnabled(m);
    ini->setEnabled(m);
    // Focus moves only when the picker is on screen, so ticking the box while the frame is hidden
    // leaves the focus alone.
    if (m && ini->isVisible()) ini->setFocus();
}

QComboBox* novaLista(QWidget* pai, QGridLayout& grade, const QString& rotulo, const QString& nome,
                     const char* colunaLista, const char* colunaVinculo) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setMinimumContentsLength(24);
    DataCombo::definirColunas(*c, QString::fromLatin1(colunaLista), QString::fromLatin1(colunaVinculo));
    // Read once, before the caption is added: adding it raises the row count, and a second read
    // would put the combo one row lower.
    const int linha = grade.rowCount();
    grade.addWidget(new QLabel(rotulo, pai), linha, 0);
    grade.addWidget(c, linha, 1);
    return c;
}

}  // namespace PaineisRelatorio
