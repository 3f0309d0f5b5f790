/*
 * Turns off a window's buttons and explains why in one Portuguese sentence, shown in a label and
 * as each button's tooltip. Both suspending calls end in desligar, which adds to the desligados_
 * list and rewrites the sentence for the whole list; liberar walks that list to undo it. The label
 * and buttons are not owned, so they must outlive their use here.
 */
#include "forms/AcoesSobreLinhas.h"

#include <QLabel>
#include <QPushButton>

namespace forms {

namespace {

// The line for the captions of the buttons turned off ("&Exportar" reads "Exportar").
QString motivo(const QStringList& legendas, const QString& feito, const QString& releitura, bool atualizadas) {
    QStringList nomes;
    for (const QString& l : legendas) nomes << QString(l).remove(u'&');
    // Taken before takeLast shortens the list, or two captions would get the singular ending.
    // "&Conciliar" and "&Exportar" give "Conciliar e Exportar desativados".
    const bool varios = nomes.size() > 1;
    const QString ultimo = nomes.isEmpty() ? QString() : nomes.takeLast();
    const QString lista = nomes.isEmpty() ? ultimo : nomes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
    const QString estado = atualizadas ? QStringLiteral(": a lista mostra os novos status das linhas conciliadas, mas não "
                                                        "foi lida de novo depois da ")
                                       : QStringLiteral(": a lista ainda mostra os status de antes da ");
    return lista + (varios ? QStringLiteral(" desativados") : QStringLiteral(" desativado")) + estado + feito +
           QStringLiteral(". ") + releitura +
           (varios ? QStringLiteral(" para usá-los.") : QStringLiteral(" para usá-lo."));
}

}  // namespace

AcoesSobreLinhas::AcoesSobreLinhas(QLabel& aviso, QList<QPushButton*> botoes, QString releitura)
    : aviso_(aviso), botoes_(std::move(botoes)), releitura_(std::move(releitura)) {
    aviso_.setWordWrap(true);
    aviso_.setVisible(false);
}

void AcoesSobreLinhas::suspender(const QString& feito, const QList<QPushButton*>& quais) {
    desligar(feito, quais, false);
}

void AcoesSobreLinhas::suspenderLinhasAtualizadas(const QString& feito) { desligar(feito, {}, true); }

// Qt sets WA_ForceDisabled when a button itself is disabled, so one that is grey only through its
// parent still joins the list. Buttons already in the list are not added twice.
void AcoesSobreLinhas::desligar(const QString& feito, const QList<QPushButton*>& quais, bool atualizadas) {
    // A button its window turned off for a reason of its own stays off after.
    for (QPushButton* b : quais.isEmpty() ? botoes_ : quais)
        if (!desligados_.contains(b) && !b->testAttribute(Qt::WA_ForceDisabled)) desligados_ << b;
    QStringList legendas;
    // Walking botoes_ names the captions in the window's order, whatever order they were turned
    // off in.
    for (QPushButton* b : botoes_)
        if (desligados_.contains(b)) legendas << b->text();
    const QString texto = legendas.isEmpty() ? QString() : motivo(legendas, feito, releitura_, atualizadas);
    for (QPushButton* b : desligados_) {
        b->setEnabled(false);
        b->setToolTip(texto);
    }
    aviso_.setText(texto);
    aviso_.setVisible(!texto.isEmpty());
}

void AcoesSobreLinhas::liberar() {
    for (QPushButton* b : desligados_) {
        b->setEnabled(true);
        b->setToolTip(QString());
    }
    // With the list empty, suspensas() is false and the next suspension judges each button afresh.
    desligados_.clear();
    aviso_.clear();
    aviso_.setVisible(false);
}

}  // namespace forms
