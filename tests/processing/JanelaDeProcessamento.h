#pragma once
// The fixture of the processing windows' tests: a fresh stand-in as the system "Zel" for the
// user "Admin", the window under test (opened by abrir(), gone at the end with the pop-ups it
// left), and a menu window opened from the main window's menu.
#include "forms/FormHelper.h"
#include "forms/ResultGrid.h"
#include "processing/Janelas.h"
#include "processing/MenuWindows.h"
#include "shell/MDIMain.h"
#include "shell/SessaoShell.h"
#include "support/JanelaPrincipal.h"

#include <QApplication>
#include <QTableView>
#include <memory>

template <class Janela>
class JanelaDeProcessamento : public SessaoShell {
protected:
    std::unique_ptr<Janela> w;

    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        w.reset();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName().startsWith("frmMonitor")) delete t;
        SessaoShell::TearDown();
    }
    void abrir() {
        w = std::make_unique<Janela>();
        w->show();
    }
    // The result grid around the named table of the window under test.
    ResultGrid* grade(const char* nome) {
        QWidget* t = control<QTableView>(*w, nome);
        while (t && !qobject_cast<ResultGrid*>(t)) t = t->parentWidget();
        return qobject_cast<ResultGrid*>(t);
    }
    // The main window shown, the processing windows registered, and the window of 'form' that
    // the menu item opened (null when none).
    QWidget* doMenu(const char* item, const char* form) {
        processing::addMenuWindows();
        Ligacao<processing::Janelas>::ligar({});
        MDIMain& m = janela_principal::propria();
        m.show();
        m.abrir(item);
        return FormHelper::aberta(form);
    }
};
