#pragma once
// The choice of one report or export variant from a list the caller fills; the index of the
// chosen line comes back in Relat, -1 when none.
#include <QDialog>

#include <functional>

class QListWidget;

// The layout the two list choices share: the list, then "&OK" (cmdOK) and "&Cancela"
// (cmdCancelar, which rejects).
void sbMontarListaOkCancela(QDialog& dlg, QWidget& lista, const std::function<void()>& ok);

class frmRelatOpts : public QDialog {
    Q_OBJECT
public:
    explicit frmRelatOpts(QWidget* parent = nullptr);

    static inline qint32 Relat = -1;

    QListWidget* lstRelat() const { return lstRelat_; }
    void reject() override;   // "&Cancela", Esc and the title bar

private:
    void ok();
    QListWidget* lstRelat_;
};
