#pragma once
// What the manual-reconciliation dialogs of adjustments, receipts and forecasts share: the type,
// the target status and the justification, the description, Confirmar and Cancelar; the
// justification list read at the load (no justification: the dialog says so and closes); the
// validations in each dialog's order; the answer of mode "S" (the header a mass list records);
// and the end of a confirmation that refused an item. Each dialog adds its own controls between the description and the buttons.
#include "forms/Layout.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/ConciliacaoItens.h"
#include <QString>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <optional>

class FormHelper;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace conciliacao {

class DialogoConciliacaoItem : public QWidget {
    Q_OBJECT
public:
    FormHelper& base() const { return *base_; }
    // Mode "S": the choices once the user confirmed them; nothing otherwise.
    const std::optional<Cabecalho>& resposta() const { return resposta_; }
    // Loads the dialog and shows it modally; its answer (nothing when the load failed).
    std::optional<Cabecalho> perguntar();

protected:
    // 'tipos': the items of cboDominio, in order.
    DialogoConciliacaoItem(const QString& nome, const QString& titulo, const QStringList& tipos, QWidget* parent);
    // Lays the window out with 'extra' between the description and the buttons.
    void montar(const forms::layout::Item& extra);

    enum class Checagem { Descricao, Justificativa, Status, Tipo };
    // The refusals in the dialog's order, each with the information icon; true when none.
    bool validar(std::initializer_list<Checagem> ordem, const char* textoJustificativa) const;
    // The offered statuses: "CNC_CONS_SC_IN " and the filter; nothing chosen afterwards.
    void carregarStatus(const QString& filtro);

    QString status() const;           // the chosen status code ("" when none)
    QString justificativa() const;
    QString descricao() const;
    int tipo() const;                 // the chosen item of cboDominio, -1 when none

    // Mode "S": the answer, confirmed.
    void preencherResposta(const QString& tipo, const QString& status, const QString& justificativa,
                           const QString& descricao);
    // A mode the dialog does not serve: the message; nothing is answered.
    static void modoInvalido();
    // The mode its entry point opened it in (gsModoConciliacao): "U" one item, "C" every row of
    // a result, "S" the choices of a mass list.
    QString modo_;

    virtual void confirmar() = 0;
    virtual void tipoEscolhido() {}
    // The dialog's own part of the load, after the justifications.
    virtual void aoCarregar() {}

    QComboBox* cboDominio;
    QComboBox* dcConc;
    QComboBox* dcJust;
    QLineEdit* txtDesc;
    QPushButton* cmdConfirma;
    QPushButton* cmdCancelar;

private:
    void carregar();
    void ativar();
    static bool contem(const odbc::Recordset& rs, const QString& campo, const QString& valor);

    FormHelper* base_;
    odbc::Recordset rsJust_;
    odbc::Recordset rsStatus_;
    std::optional<Cabecalho> resposta_;
    bool ativado_ = false;
};

}  // namespace conciliacao
