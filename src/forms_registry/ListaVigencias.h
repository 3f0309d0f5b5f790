#pragma once
// The search list of the registries kept by product, administrator, store and validity period
// (accounting data, anticipation data): three filter combos, a grid that stays empty until the
// search button, "Admin" searching with the registry's read and every other user with its
// per-user statement over the alias GRID, Limpar running the last search again. Selecionar (or a
// double-click) answers the chosen row's key; in the inquiry mode nothing is chosen and
// "&Detalhe" hands the current row's key to the detail the registry gives.
//
// Each registry gives one definition; a list of another registry is built on the same class
// with a definition of its own (a copy of the accounting data list's with its own names,
// columns, statements and options). Without an inquiry caption the list has no "&Detalhe".
#include "platform/odbc/Recordset.h"
#include "forms_registry/RegistryDefinition.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"
#include <QDialog>
#include <functional>
#include <optional>

class FormHelper;
class QComboBox;
class QPushButton;
class ResultGrid;

namespace registries {

struct DefinicaoListaVigencias {
    QString nome;              // objectName ("frm_Cad_DCon_2")
    QString legenda;           // the search list's caption
    QString legendaConsulta;   // the inquiry's caption; empty: the list has no inquiry mode
    QString grade;             // the grid's name ("dgDCon")
    QList<ColunaLista> colunas;
    QString leitura;           // the read of "Admin" ("CNC_CONS_DCONT")
    QString leituraPorUsuario; // the per-user statement ("CNC_CONS_DCONT_POR_USUARIO")
    // The per-user statement's NULL arguments between the product and the user.
    int nulosAntesDoUsuario = 0;
    bool usuarioEmMaiusculas = false;
    // "Admin" with a store and no administrator: the store between quotes.
    bool lojaComAspasSemAdministradora = false;
    // The columns of the key handed back, in this order: store, administrator, product, start, end.
    QStringList retorno;
    // Selecionar before any search answers five empty texts and closes; false: the error box.
    bool selecionarSemBuscaDevolveVazio = false;
};

// The filters of one search: codes, empty for none.
struct FiltrosVigencia {
    QString administradora, loja, produto;
};

// The search text of the user 'usuario' ("Admin", any case, reads with the registry's read);
// any other user's keeps the stores 'regra' gives him (the per-user read joins his
// administrators), a chosen store only when he sees it, none as a condition that keeps no row.
QString textoBuscaVigencias(const DefinicaoListaVigencias& d, const QString& usuario, const FiltrosVigencia& f,
                            const visibilidade::Regra& regra);
// The search as the rule sends it: the general read when it restricts nothing, else the per-user
// one for the user the rule names (textoBuscaVigencias writes both).
database::Envio buscaVigencias(const DefinicaoListaVigencias& d, const FiltrosVigencia& f,
                               const visibilidade::Regra& regra);

class ListaVigencias : public QDialog {
    Q_OBJECT
public:
    // 'consulta': the inquiry mode, fixed at the load unless the window's property
    // 'propriedadeConsulta' (set by the menu before the show) says it.
    ListaVigencias(const DefinicaoListaVigencias& d, bool consulta, QWidget* parent = nullptr);

    // Shows the search list modally; the chosen key (store, administrator, product, start,
    // end, dates "DD/MM/YYYY"), or five empty texts when the list was left without a choice.
    static QStringList escolher(const DefinicaoListaVigencias& d, QWidget* parent);

    QStringList escolhida() const { return escolhida_; }
    bool consulta() const { return consulta_; }
    ResultGrid* grade() const { return grid_; }
    odbc::Recordset resultado() const;

    void Localizar();
    void Limpar();
    void Selecionar();
    void Detalhe();

protected:
    // The inquiry's detail, given the current row's key; none: Detalhe does nothing more.
    std::function<void(const QStringList& chave)> detalhe;
    // The flag property that the menu sets for the inquiry mode ("bConsultaExternaDCont").
    QString propriedadeConsulta;

private:
    void carregar();
    QStringList chaveDaLinha() const;
    const DefinicaoListaVigencias& d_;
    bool consulta_;
    FormHelper* base_;
    ResultGrid* grid_;
    QComboBox* dcAdmID_ = nullptr;
    QComboBox* dcLojID_ = nullptr;
    QComboBox* dcProdID_ = nullptr;
    QPushButton* cmdSelecionar_ = nullptr;
    QPushButton* cmdDetalhe_ = nullptr;
    std::optional<database::Envio> ultimaBusca_;
    QStringList escolhida_;
};

}  // namespace registries
