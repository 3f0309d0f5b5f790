#pragma once
// What every window of the system shares, as one helper object the window owns (QWidget and
// QDialog alike): the load run once before the first show, a window of its own shown whole
// on its screen (at the place its load chose, moved back in when it would reach past the
// screen's edge), the form check each time the
// window becomes the active one, the open-window counter for the windows that count
// themselves, the list of open instances that keeps each menu window single, and the
// error trap with the standard error box.
//
//   frmX::frmX(QWidget* parent) : QWidget(parent) {
//       setObjectName("frmX");
//       base_ = new FormHelper(*this, FormHelper::Conta);
//       base_->setCarga([this] { carregar(); });
//   }
//   void frmX::on_cmdLocalizar_clicked() { FormHelper::consulta([&] { ... }); }
#include "platform/core/AppError.h"
#include "forms/ErrorBoxes.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

class FormHelper : public QObject {
    Q_OBJECT
public:
    enum Contagem { NaoConta, Conta };
    // 'Conta': the window adds 1 to giFormsAbertos while it is open.
    explicit FormHelper(QWidget& form, Contagem contagem = NaoConta);
    ~FormHelper() override;

    static FormHelper* de(const QWidget& form);
    // Before the first show: the menu table decides whether a window counts itself.
    void setContagem(Contagem contagem) { contagem_ = contagem; }   // the helper of a window, or null
    QWidget* form() const { return form_; }

    // Form_Load: runs once, before the first show, under the load error box. A load that
    // fails with an error leaves the window open; one that calls fechar() closes it.
    void setCarga(std::function<void()> carga) { carga_ = std::move(carga); }
    // Form_Activate: after the form check, each time the window becomes the active one.
    void setAtivacao(std::function<void()> ativacao) { ativacao_ = std::move(ativacao); }
    // Off: the window does not run the form check; its activation handler runs all the same.
    void setVerificaForm(bool verifica) { verifica_ = verifica; }

    // Runs the load if it has not run; false when the window closed itself during it.
    bool carregar();
    bool carregado() const { return carregado_; }
    // Unload Me: closes the window, also from inside its load.
    void fechar();
    bool fechadaNaCarga() const { return fechadaNaCarga_; }

    // The window has become the active one (shown, activated, or its MDI sub-window
    // activated): the form check and the activation handler, once per activation.
    void ativada();

    // ---- shows
    // Loads the window and shows it modally; a window that closed itself during its load
    // raises errnum::kObjectUnloaded (364) to the opener, which can tell that case from others.
    static void mostrarModal(QWidget& form);
    // The open instance of a window (by form name, letter case ignored), or null.
    static QWidget* aberta(const QString& nomeForm);
    // The helper of an inquiry window (a filter or its result): the window named and captioned,
    // counted as open, placed at the top left of the main window's client area at its load,
    // which then runs 'carga'.
    static FormHelper* deConsulta(QWidget& form, const QString& nome, const QString& legenda, std::function<void()> carga);
    static int contadas();   // windows counted in giFormsAbertos by this helper now

    // ---- error trap: runs 'acao'; an error shows the standard box with 'frase' and the
    //      window stays as it is. True when the action ran to its end.
    static bool trap(const QString& frase, const std::function<void()>& acao);
    static bool operacao(const std::function<void()>& acao) { return trap(ErrorBoxes::kOperacao, acao); }
    // An inquiry: the hourglass while it runs, the inquiry error box on failure.
    static bool consulta(const std::function<void()>& acao) { return consulta(ErrorBoxes::kConsulta, acao); }
    static bool consulta(const QString& frase, const std::function<void()>& acao);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aberta_();
    void fechada_();

    QWidget* form_;
    Contagem contagem_;
    std::function<void()> carga_;
    std::function<void()> ativacao_;
    bool verifica_ = true;
    bool carregando_ = false;
    bool carregado_ = false;
    bool fechadaNaCarga_ = false;
    bool contado_ = false;
    bool listada_ = false;
    QString nomeListado_;
};
