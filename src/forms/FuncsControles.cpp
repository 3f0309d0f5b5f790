/*
 * Fills and checks the administrator and store combos and handles small text box chores. The fill
 * routines set the combo's columns once and then give it the rows the session lets the user see.
 * The check routines share one test that refuses a text outside the list, empties the combo and
 * returns the focus to it. These combo routines run inside fnProtegido under their own names.
 */
#include "forms/FuncsControles.h"
#include "forms/DataCombo.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include <QCoreApplication>
#include <QComboBox>
#include <QLineEdit>

namespace funcs {

namespace {

void prepararCombo(QComboBox& combo, const char* lista, const char* vinculo) {
    if (!combo.property("ListField").isValid())
        DataCombo::definirColunas(combo, QString::fromLatin1(lista), QString::fromLatin1(vinculo));
}

// A text shown that names no item is refused, typed into an empty combo or over a choice: the
// combo's value is then that text. An empty combo passes, and holds no choice: an item chosen
// and then erased filters nothing, as the combo shows.
bool valida(QComboBox& combo, qint32 escolhidas, const QString& mensagem) {
    // Erased text can leave the old index selected, so that choice is dropped before the test.
    // With escolhidas at 0 a text outside the list is refused; with 3 the same text passes.
    if (combo.isEditable() && combo.currentText().isEmpty() && combo.currentIndex() >= 0) DataCombo::limpar(combo);
    if (!DataCombo::valorDoTexto(combo).isEmpty() && escolhidas == 0 && !DataCombo::textoNaLista(combo)) {
        ui::restorePointer();
        ui::MsgBox(mensagem, ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção - Mensagem do ZEL"));
        DataCombo::limpar(combo);
        // Pending events are handled before the focus moves, so the combo must still exist after
        // them.
        QCoreApplication::processEvents();
        combo.setFocus();
        return false;
    }
    return true;
}

}  // namespace

bool FC_Preenche_Administradoras(QComboBox& dcAdmin) {
    return fnProtegido(QStringLiteral("FC_Preenche_Administradoras"), [&] {
        prepararCombo(dcAdmin, "Adm_Nome_Administradora", "Adm_Codigo_Admin");
        DataCombo::definirOrigem(dcAdmin, administradorasVisiveis());
        return true;
    });
}

bool FC_Preenche_Lojas(QComboBox& dcLoja) {
    return fnProtegido(QStringLiteral("FC_Preenche_Lojas"), [&] {
        prepararCombo(dcLoja, "Loj_Nome_Loja", "Loj_Numero_Loja");
        const odbc::Recordset rs = lojasVisiveis();
        // With no rows the combo keeps the source it had, unlike the administrators' combo, which
        // takes its result unconditionally.
        if (rs.isOpen() && rs.recordCount() > 0) DataCombo::definirOrigem(dcLoja, rs);
        return true;
    });
}

bool FC_Preenche_Administradoras_Lojas(QComboBox& dcAdmin, QComboBox& dcLoja) {
    ui::Hourglass ampulheta;
    // The stores are not filled when the administrators' fill returns false.
    return FC_Preenche_Administradoras(dcAdmin) && FC_Preenche_Lojas(dcLoja);
}

bool FC_Valida_Administradora(QComboBox& dcAdmin, qint32 escolhidas) {
    return fnProtegido(QStringLiteral("FC_Valida_Administradora"), [&] {
        return valida(dcAdmin, escolhidas, QStringLiteral("Informe uma administradora contida na lista!"));
    });
}

bool FC_Valida_Loja(QComboBox& dcLoja, qint32 escolhidas) {
    return fnProtegido(QStringLiteral("FC_Valida_Loja"), [&] {
        return valida(dcLoja, escolhidas, QStringLiteral("Informe uma loja contida na lista!"));
    });
}

void FC_Seleciona_Texto(QLineEdit& txt) {
    txt.setFocus();
    txt.setSelection(0, txt.text().size());
}

void FC_Limpa_Mascara(QLineEdit& msk) {
    const QString mascara = msk.inputMask();
    // The text is emptied with no mask in force and the same mask is then put back, so a box
    // masked 99/99/9999 ends up showing only its blanks and slashes.
    msk.setInputMask(QString());
    msk.setText(QString());
    msk.setInputMask(mascara);
}

}  // namespace funcs

namespace modDralo {

void sbCarregarSistemas(QComboBox& lista) {
    carregarConfiguracao();
    // Cleared first so that a repeated call does not list the systems twice.
    lista.clear();
    lista.addItems(fnListaSistemas());
    lista.setCurrentIndex(0);
    lista.setEnabled(true);
}

}  // namespace modDralo
