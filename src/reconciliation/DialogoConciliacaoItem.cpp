/*
 * Runs the shared part of a modal form where the user picks a type, a status and a justification
 * and writes a description. perguntar() loads the form, shows it and returns what
 * preencherResposta() stored meanwhile; if nothing was stored, the answer is empty. carregar()
 * reads the justifications and then gives the derived dialog its turn through aoCarregar(); the
 * first activation closes the form when that list has no rows. Both recordsets stay as members
 * because validar() looks the chosen codes up in them, so carregarStatus() must have run before a
 * status can pass.
 */
#include "reconciliation/DialogoConciliacaoItem.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ConciliacaoItens.h"
#include "session/globals.h"

#include <QTimer>

namespace conciliacao {

using database::Arg;

// Creates the controls without placing them; montar() has to be called afterwards, once the
// derived dialog has its own controls to hand over.
DialogoConciliacaoItem::DialogoConciliacaoItem(const QString& nome, const QString& titulo, const QStringList& tipos,
                                               QWidget* parent)
    : QWidget(parent, Qt::Dialog) {
    setObjectName(nome);
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    using namespace forms::layout;
    // The controls shared by every dialog exist before the dialog adds its own.
    Combo("cboDominio").bind(cboDominio).with([&](QComboBox& c) {
        c.addItems(tipos);
        // Adding items to an empty combo selects the first one, so the choice is cleared to make
        // the user pick a type.
        c.setCurrentIndex(-1);
    }).onActivated([this](int) { FormHelper::operacao([this] { tipoEscolhido(); }); });
    Combo("dcConc").bind(dcConc);
    Combo("dcJust").bind(dcJust);
    Edit("txtDesc").maxLength(100).bind(txtDesc);
    Button("cmdConfirma", "&Confirmar").isDefault().bind(cmdConfirma)
        .onClicked([this] { FormHelper::operacao([this] { confirmar(); }); });
    Button("cmdCancelar", "C&ancelar").isCancel().bind(cmdCancelar).onClicked([this] { close(); });
    for (QComboBox* c : {cboDominio, dcConc, dcJust}) c->setMinimumContentsLength(28);
    DataCombo::definirColunas(*dcConc, QStringLiteral("SC_Descricao"), QStringLiteral("SC_Codigo"));
    DataCombo::definirColunas(*dcJust, QStringLiteral("just_desc"), QStringLiteral("just_codigo"));
    base_ = new FormHelper(*this);
    // The load is only registered here: carregar() calls the virtual aoCarregar(), which would not
    // reach the derived class while this constructor is still running.
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
    base_->setAtivacao([this] { FormHelper::operacao([this] { ativar(); }); });
}

void DialogoConciliacaoItem::montar(const forms::layout::Item& extra) {
    using namespace forms::layout;
    Column {
        Form { Label("lblTipo", "Tipo de Conciliação:"), cboDominio, Label("lblStatus", "Status de Conciliação:"), dcConc,
               Label("lblJust", "Justificativa:"), dcJust },
        GroupBox("fraDescricao", "Descrição").holding(Column {
            Label("lblDesc", "Descreva os motivos das Mudanças de Conciliação"), txtDesc }),
        extra,
        st,
        Row { st, cmdConfirma, cmdCancelar },
    }.attachTo(this);
}

std::optional<Cabecalho> DialogoConciliacaoItem::perguntar() {
    if (!base().carregar()) return std::nullopt;
    FormHelper::mostrarModal(*this);
    return resposta();
}

void DialogoConciliacaoItem::carregar() {
    rsJust_ = database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_JUST"), {Arg::null()})));
    DataCombo::definirOrigem(*dcJust, rsJust_);
    dcJust->setCurrentIndex(-1);
    aoCarregar();
}

void DialogoConciliacaoItem::ativar() {
    if (ativado_) return;   // a message box closing activates the dialog again
    // Set before the box opens, because the activation that follows its closing enters this method
    // again.
    ativado_ = true;
    if (!rsJust_.isOpen() || rsJust_.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há justificativas cadastradas!"), ui::vbInformation);
        // The close waits for the event loop, so the activation in progress ends before the window
        // goes.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// May be called again when the type changes: the new list replaces the old one and the earlier
// choice is dropped, so no status of another filter stays selected.
void DialogoConciliacaoItem::carregarStatus(const QString& filtro) {
    rsStatus_ = database::onData(database::Envio::semLoja(database::callText(QStringLiteral("CNC_CONS_SC_IN"), {Arg::raw(filtro)})));
    DataCombo::definirOrigem(*dcConc, rsStatus_);
    dcConc->setCurrentIndex(-1);
}


QString DialogoConciliacaoItem::status() const { return DataCombo::valor(*dcConc); }
QString DialogoConciliacaoItem::justificativa() const { return DataCombo::valor(*dcJust); }
QString DialogoConciliacaoItem::descricao() const { return txtDesc->text(); }
int DialogoConciliacaoItem::tipo() const {
    // A text typed into the box chooses no item.
    const int i = cboDominio->currentIndex();
    // In an editable box the index can stay on an item while the text is changed, so both must
    // agree: index 1 with a text other than item 1's gives -1.
    return i >= 0 && cboDominio->currentText() == cboDominio->itemText(i) ? i : -1;
}

// Walks a clone, so the search moves the clone's cursor and not that of the list the combo shows.
// The match is exact, and a null value is refused before any row is read.
bool DialogoConciliacaoItem::contem(const odbc::Recordset& rs, const QString& campo, const QString& valor) {
    if (!rs.isOpen() || valor.isNull()) return false;
    odbc::Recordset r = rs.clone();
    for (r.moveFirst(); !r.isEOF(); r.moveNext())
        if (r.text(campo) == valor) return true;
    return false;
}

// Stops at the first refusal, so the order given decides which message the user sees when several
// fields are wrong. textoJustificativa must not be null: a null text counts as no refusal.
bool DialogoConciliacaoItem::validar(std::initializer_list<Checagem> ordem, const char* textoJustificativa) const {
    for (Checagem c : ordem) {
        const char* texto = nullptr;
        switch (c) {
            case Checagem::Descricao:
                // Blanks are a description; only an empty box is refused.
                if (txtDesc->text().isEmpty()) texto = "Você deve digitar a Descrição!";
                break;
            case Checagem::Justificativa:
                if (!contem(rsJust_, QStringLiteral("just_codigo"), justificativa())) texto = textoJustificativa;
                break;
            case Checagem::Status:
                if (dcConc->currentIndex() < 0 || !contem(rsStatus_, QStringLiteral("SC_Codigo"), status()))
                    texto = "Você deve escolher um Status para Conciliação!";
                break;
            case Checagem::Tipo:
                if (tipo() < 0) texto = "Você deve escolher um Tipo de Conciliação!";
                break;
        }
        if (texto) {
            ui::MsgBox(QString::fromUtf8(texto), ui::vbInformation);
            return false;
        }
    }
    return true;
}

// Storing the header is what marks the dialog as confirmed; the current user is added here, and
// the window is left for the caller to close.
void DialogoConciliacaoItem::preencherResposta(const QString& tipo, const QString& status, const QString& justificativa,
                                               const QString& descricao) {
    resposta_ = Cabecalho{tipo, status, justificativa, descricao, globals::gsUsuario};
}

void DialogoConciliacaoItem::modoInvalido() {
    ui::MsgBox(QStringLiteral("O modo de conciliação manual não é válido."), ui::vbExclamation, QStringLiteral("Atenção"));
}

}  // namespace conciliacao
