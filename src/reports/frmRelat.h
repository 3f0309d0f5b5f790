#pragma once
// The report window: the reports this user may print, the filter panel of the chosen one,
// and the print button that runs its branch through the report engine. The reports and
// their panels are those registered in the catalogue.
#include "forms/Controle.h"
#include "platform/report/Engine.h"
#include <QWidget>
#include <memory>

class FormHelper;
class PainelRelatorio;
class QLabel;
class QListWidget;
class QStackedWidget;

class frmRelat : public QWidget {
    Q_OBJECT
public:
    explicit frmRelat(QWidget* parent = nullptr);
    ~frmRelat() override;

    // The report engine of the window (the report control it replaces).
    report::Engine& CrystalReport() { return *crystalReport_; }

    // A control of the panels by name.
    template <class T> T* controle(const QString& nome) const { return &forms::controle<T>(*this, nome); }
    const QList<PainelRelatorio*>& paineis() const { return paineis_; }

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
    qint32 codigoEscolhido() const;   // 0 when no report is chosen

    FormHelper* base_;
    std::unique_ptr<report::Engine> crystalReport_;
    QListWidget* lstRelat_ = nullptr;
    QLabel* lblDesc_ = nullptr;
    QLabel* lblMensagemRelat_ = nullptr;
    QStackedWidget* pilha_ = nullptr;
    QList<PainelRelatorio*> paineis_;
};
