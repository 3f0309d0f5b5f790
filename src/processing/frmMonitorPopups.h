#pragma once
// The monitors' pop-up lists, each one window shown without waiting:
//  - frmMonitorOrigemArquivo "Origem do Arquivo": the received files of one status, or the
//    events of one kind of occurrence; a double-click on a row shows that file's events;
//  - frmMonitorEventos "Eventos do Arquivo": the events of one file (or of one export).
// The one operation of each, mostrar(set, caller), binds the set, shows the window and brings it
// forward; while it is open a later call rebinds the same window.
#include "platform/odbc/Recordset.h"

#include <QWidget>

class ResultGrid;

class frmMonitorOrigemArquivo : public QWidget {
    Q_OBJECT
public:
    static frmMonitorOrigemArquivo& mostrar(const odbc::Recordset& rs, QWidget* chamador);
    ResultGrid* lista() const { return DataGridPendencias; }

    explicit frmMonitorOrigemArquivo(QWidget* parent = nullptr);

private:
    void exibirEventos();
    ResultGrid* DataGridPendencias;
};

class frmMonitorEventos : public QWidget {
    Q_OBJECT
public:
    static frmMonitorEventos& mostrar(const odbc::Recordset& rs, QWidget* chamador);
    ResultGrid* lista() const { return DataGridEventos; }

    explicit frmMonitorEventos(QWidget* parent = nullptr);

private:
    ResultGrid* DataGridEventos;
};
