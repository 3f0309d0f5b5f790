#pragma once
// The report window: the reports this user may print, the filter panel of the chosen one,
// and the print button that runs its branch through the report engine.
#include "platform/report/Engine.h"
#include <QWidget>
#include <memory>

class FormHelper;
class QLabel;
class QListWidget;

namespace PaineisRelatorio { class PainelPeriodo; }

class frmRelat : public QWidget {
    Q_OBJECT
public:
    explicit frmRelat(QWidget* parent = nullptr);
    ~frmRelat() override;

    // The comma-separated stores a user other than "Admin" may see, kept for the form's life;
    // empty for "Admin", "NULL" for a user without stores (so that "IN (…)" selects none).
    QString sListaLojasUsuario;
    // The report engine of the window (the report control it replaces).
    report::Engine& CrystalReport() { return *crystalReport_; }

    // A control of the panels by name (findChild), for the report branches.
    template <class T> T* controle(const QString& nome) const { return findChild<T*>(nome); }
    PaineisRelatorio::PainelPeriodo* periodo(const QString& nomeInicio) const;

    void cmdImprime_Click();
    void cmdLimpar_Click();
    void lstRelat_Click();
    // The chargeback report's own error message: no icon, the program's title.
    static void sbMostraErroRelatorio(const QString& sNumero, const QString& sDescricao);

private:
    void Form_Load();
    void construir();
    void carregarListas();
    void montarCatalogo();
    void limpar();
    void exportacaoMudou(int n);
    void valorNumerico(class QLineEdit& txt);
    void sincronizarDias();
    bool eventFilter(QObject* o, QEvent* e) override;

    FormHelper* base_;
    std::unique_ptr<report::Engine> crystalReport_;
    QListWidget* lstRelat_ = nullptr;
    QLabel* lblDesc_ = nullptr;
    QLabel* lblMensagemRelat_ = nullptr;
    QList<QWidget*> paineis_;
    bool sincronizando_ = false;
};
