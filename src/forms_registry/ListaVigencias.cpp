/*
 * Composes the search statements for records kept by validity period and runs the dialog that
 * shows them. A search goes from the filter combos through FiltrosVigencia to a database::Envio,
 * whose rows fill the grid; the same Envio is kept so that clearing the filters can run it again.
 * The access rule decides between the general read and the per-user one. Choosing a row and
 * showing its detail both take the key from the grid's recordset, and the inquiry flag settles
 * which of the two is enabled.
 */
#include "forms_registry/ListaVigencias.h"
#include "platform/core/ValorLido.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "session/Restricao.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/core/LeadingNumber.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/AppError.h"
#include "platform/ui/MsgBox.h"
#include "forms/FuncsControles.h"
#include "forms/JanelaMdi.h"
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDate>
#include <QPushButton>
#include <QTableView>

namespace registries {

namespace {
const QString kNulo = QStringLiteral("NULL");

// A text argument quoted, NULL when empty.
QString textoOuNulo(const QString& v) { return v.isEmpty() ? kNulo : modDralo::fnAspas(v); }
}  // namespace

// 'usuario' matters only when the rule restricts; the general read leaves it out. With 'leitura'
// as "CNC_CONS_DCONT" and no filter, the unrestricted text is "CNC_CONS_DCONT NULL, NULL, NULL,
// NULL, NULL".
QString textoBuscaVigencias(const DefinicaoListaVigencias& d, const QString& usuario, const FiltrosVigencia& f,
                            const visibilidade::Regra& regra) {
    // The rule decides which read: the general one when it restricts nothing ("Admin").
    if (regra.todos()) {
        // The store goes in as the number it must be (quoted when the registry's read takes it so).
        if (!f.loja.isEmpty() && !fmt::isWholeNumber(f.loja))
            throw AppError(errnum::kTypeMismatch, d.nome, QStringLiteral("Type mismatch"));
        // A chosen store 12 goes in bare as 12; it is quoted only when the definition asks for it
        // and no administrator is chosen. The whole-number check above matters because the bare
        // form is joined to the statement as typed.
        const QString loja = f.loja.isEmpty() ? kNulo
                             : (d.lojaComAspasSemAdministradora && f.administradora.isEmpty()) ? modDralo::fnAspas(f.loja)
                                                                                                : f.loja;
        return d.leitura + " " + textoOuNulo(f.administradora) + ", " + loja + ", " + textoOuNulo(f.produto) +
               ", NULL, NULL";
    }
    // The conditions follow the user's quote: the per-user read ends with his name and reads his
    // administrators' rows; the rule narrows them to a chosen one and to his stores.
    QString t = d.leituraPorUsuario + " " + textoOuNulo(f.produto) + ", ";
    // The count must match the procedure's parameters, or the user's name lands in the wrong
    // position: with 2 and no product, the arguments before the name are "NULL, NULL, NULL, ".
    for (int i = 0; i < d.nulosAntesDoUsuario; ++i) t += QStringLiteral("NULL, ");
    t += modDralo::fnAspas(d.usuarioEmMaiusculas ? usuario.toUpper() : usuario);
    // The administrator's column is named only when one was chosen, while the store's column is
    // always given, so the rule's stores are applied even without a store filter.
    return visibilidade::Selecao::continuando(
               visibilidade::Restricao::da(regra,
                                           {f.administradora.isEmpty() ? QString() : QStringLiteral("GRID.ADM_CODIGO_ADMIN"),
                                            QStringLiteral("GRID.LOJ_NUMERO_LOJA")},
                                           {f.administradora, f.loja}),
               {t})
        .texto();
}

database::Envio buscaVigencias(const DefinicaoListaVigencias& d, const FiltrosVigencia& f,
                               const visibilidade::Regra& regra) {
    // Both texts from one reading of his lists.
    const visibilidade::Regra lida = regra.lidaUmaVez();
    // The text passed first is composed with an empty user name, which does no harm under an
    // unrestricted rule because that branch never uses it. The function composes the text again
    // for whatever name it is given.
    return database::Envio::porUsuario(lida, textoBuscaVigencias(d, {}, f, lida), [&](const QString& usuario) {
        return textoBuscaVigencias(d, usuario, f, lida);
    });
}

// The definition is held by reference, so it must outlive the window.
ListaVigencias::ListaVigencias(const DefinicaoListaVigencias& d, bool consulta, QWidget* parent)
    : QDialog(parent), d_(d), consulta_(consulta) {
    setObjectName(d.nome);
    setWindowTitle(d.legenda);
    base_ = new FormHelper(*this);
    // The load is registered here and not run: carregar reads 'propriedadeConsulta', which a
    // derived class can fill only after this constructor has finished.
    base_->setCarga([this] { carregar(); });
    base_->setAtivacao([this] { grid_->grid()->setFocus(); });

    using namespace forms::layout;
    grid_ = new ResultGrid(d.grade, QStringLiteral("stbLista"));
    grid_->statusBar()->hide();
    QList<odbc::ModelColumn> colunas;
    for (const ColunaLista& c : d.colunas) colunas << odbc::ModelColumn(c.campo, c.legenda, c.formato);
    grid_->model()->setColumns(colunas);
    QPushButton* cmdLocalizar = nullptr;
    QGroupBox* framLocaliza = nullptr;
    Column {
        Row { GroupBox("framLocaliza", "Filtros").bind(framLocaliza).holding(Form {
                  "Administradora:", Combo("dcAdmID").bind(dcAdmID_),
                  "Loja:", Combo("dcLojID").bind(dcLojID_),
                  "Produto:", Combo("dcProdID").bind(dcProdID_) }),
              Column { IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).bind(cmdLocalizar)
                           .onClicked([this] { FormHelper::operacao([this] { Localizar(); }); }),
                       st },
              st },
        Grow(grid_),
        Row { st,
              Button("cmdSelecionar", "&Selecionar").isDefault().bind(cmdSelecionar_)
                  .onClicked([this] { FormHelper::operacao([this] { Selecionar(); }); }),
              Button("cmdDetalhe", "&Detalhe").bind(cmdDetalhe_)
                  .onClicked([this] { FormHelper::operacao([this] { Detalhe(); }); }),
              Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { Limpar(); }); }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }),
              Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    for (QComboBox* c : {dcAdmID_, dcLojID_, dcProdID_}) {
        c->setEditable(true);
        c->setMinimumContentsLength(28);
    }
    // Enter searches in the filters; elsewhere it chooses (the inquiry: shows the detail).
    connect(qApp, &QApplication::focusChanged, this, [=, this](QWidget*, QWidget* agora) {
        // The signal covers the whole application and gives null when no widget takes the focus,
        // so only a widget inside this window may move the default button.
        if (agora && isAncestorOf(agora))
            (framLocaliza->isAncestorOf(agora) ? cmdLocalizar : consulta_ ? cmdDetalhe_ : cmdSelecionar_)->setDefault(true);
    });
    // A double-click chooses, in the search list only.
    connect(grid_, &ResultGrid::selectRequested, this, [this] {
        if (!consulta_) FormHelper::operacao([this] { Selecionar(); });
    });
    // Leaving the list without a choice still hands back five parts, so a caller can index the key
    // without checking its length first.
    escolhida_ = QStringList(5);
    cmdDetalhe_->setVisible(!d.legendaConsulta.isEmpty());
    resize(760, 420);
}

// The dialog lives only for this call; the key is returned by value before it is destroyed.
QStringList ListaVigencias::escolher(const DefinicaoListaVigencias& d, QWidget* parent) {
    ListaVigencias lista(d, false, parent);
    FormHelper::mostrarModal(lista);
    return lista.escolhida();
}

odbc::Recordset ListaVigencias::resultado() const { return grid_->recordset(); }

void ListaVigencias::carregar() {
    forms::posicionar(*this, 200);
    // The property can only switch the inquiry mode on; when absent or false, the constructor's
    // choice stands. This must come before the caption and the buttons, which depend on the flag.
    if (!propriedadeConsulta.isEmpty() && property(propriedadeConsulta.toLatin1()).toBool()) consulta_ = true;
    if (consulta_ && !d_.legendaConsulta.isEmpty()) setWindowTitle(d_.legendaConsulta);
    cmdSelecionar_->setEnabled(!consulta_);
    cmdDetalhe_->setEnabled(consulta_);
    // When this fill answers false the load ends here, and the product combo gets no rows.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*dcAdmID_, *dcLojID_)) return;
    DataCombo::carregarListas({{dcProdID_, QStringLiteral("CNC_CONS_PROD NULL, NULL"), QStringLiteral("Prod_Nome_Produto"),
                                QStringLiteral("Prod_Codigo")}});
}

void ListaVigencias::Localizar() {
    if (!funcs::FC_Valida_Administradora(*dcAdmID_) || !funcs::FC_Valida_Loja(*dcLojID_)) return;
    const FiltrosVigencia f {DataCombo::valor(*dcAdmID_), DataCombo::valor(*dcLojID_), DataCombo::valor(*dcProdID_)};
    const database::Envio busca = buscaVigencias(d_, f, visibilidade::Regra::atual());
    const odbc::Recordset rs = database::onAccess(busca);
    // Stored only once the read has returned: if it throws, the grid and the remembered search
    // both stay those of the last successful one.
    ultimaBusca_ = busca;
    grid_->setRecordset(rs);
}

void ListaVigencias::Limpar() {
    // The combos are emptied first, so they are already blank when the error for a missing earlier
    // search is raised.
    for (QComboBox* c : {dcAdmID_, dcLojID_, dcProdID_}) DataCombo::limpar(*c);
    // The last search again, as it now stands: the list is not widened.
    if (!ultimaBusca_)
        throw AppError(errnum::kObjectNotSet, objectName(), QStringLiteral("Object variable or With block variable not set"));
    grid_->setRecordset(database::onAccess(*ultimaBusca_));
    grid_->grid()->setFocus();
    cmdSelecionar_->setEnabled(grid_->rowCount() > 0 && !consulta_);
}

// The parts are read from the recordset by the names in 'retorno', not from the grid's cells, so a
// key column need not be among those shown. Their order is that of 'retorno'.
QStringList ListaVigencias::chaveDaLinha() const {
    const odbc::Recordset rs = resultado();
    if (!rs.isOpen() || grid_->currentRow() < 0)
        throw AppError(errnum::kNoCurrentRecord, objectName(), QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                          "deleted. Requested operation requires a current record."));
    QStringList chave;
    for (const QString& coluna : d_.retorno) {
        const QVariant v = rs.value(coluna);
        chave << fmt::asRead(v).trimmed();
    }
    return chave;
}

void ListaVigencias::Selecionar() {
    if (consulta_) return;
    // This covers only a list with no open result. An open result without a current row goes on to
    // chaveDaLinha, which throws.
    if (d_.selecionarSemBuscaDevolveVazio && !resultado().isOpen()) {
        escolhida_ = QStringList(5);
        accept();
        return;
    }
    // When chaveDaLinha throws, accept is not reached: the list stays open and the earlier value
    // of 'escolhida_' is kept.
    escolhida_ = chaveDaLinha();
    accept();
}

void ListaVigencias::Detalhe() {
    // Tested here so that a missing row gives a plain message; chaveDaLinha would raise an error
    // for the same condition.
    if (grid_->currentRow() < 0 || !resultado().isOpen()) {
        ui::MsgBox(QStringLiteral("Nenhum Registro Foi Selecionado."), ui::vbInformation, QStringLiteral("Atenção!"));
        return;
    }
    if (detalhe) detalhe(chaveDaLinha());
}

}  // namespace registries
