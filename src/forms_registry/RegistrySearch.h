#pragma once
// The search list of every registry: a grid of the registry's rows, shown modally by the
// maintenance window's Localizar; Selecionar (or a double-click) hands the current row's key
// back in the window's strKey (or strKeys) and closes. The filtered shape adds
// filter controls, Localizar, Limpar and VerficaRecordset.
#include "platform/odbc/Recordset.h"
#include "forms_registry/RegistryDefinition.h"
#include <QDialog>

class FormHelper;
class ResultGrid;
class RegistryMaintenance;

class RegistrySearch : public QDialog {
    Q_OBJECT
public:
    explicit RegistrySearch(RegistryMaintenance& dono);

    // The load: the list query runs and its rows are bound to the grid. Raises to the
    // caller, whose error box reports a failing query; the list is then not shown.
    void carregar();
    // The update of the filtered list: a message and Selecionar and the grid disabled when
    // there is no row to show; otherwise both enabled and the grid focused.
    void VerficaRecordset();

    void Selecionar();
    void Localizar();   // applies the filters that hold a value
    void Limpar();      // empties the filters and shows every row again
    void Sair();

    odbc::Recordset recordset() const;
    ResultGrid* grade() const { return grid_; }
    RegistryMaintenance& dono() const { return dono_; }

private:
    void ativar();
    void focarFiltro();
    static QString juntar(const QStringList& criterios);
    void aplicarFiltros(bool limpos);
    const registries::Lista& lista() const;

    RegistryMaintenance& dono_;
    FormHelper* base_;
    ResultGrid* grid_;
    QPushButton* cmdSelecionar_ = nullptr;
    QObject* dados_;
    bool filtrosCheios_ = false;
    bool carregada_ = false;
};
