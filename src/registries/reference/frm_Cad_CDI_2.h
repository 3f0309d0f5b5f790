#pragma once
// Every CDI row of every reference date in one read-only grid, read once at the load; a click
// on a header sorts. A window of its own, not a child of the main window.
#include <QWidget>

class FormHelper;
class ResultGrid;

class frm_Cad_CDI_2 : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_CDI_2(QWidget* parent = nullptr);

    ResultGrid* dgCDI = nullptr;

private:
    void carregar();
    FormHelper* base_;
};
