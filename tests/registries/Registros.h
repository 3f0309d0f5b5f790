#pragma once
// A session on a fresh stand-in database with the registry windows registered, and the few
// moves every registry test makes: open a window, pick a row in its search list.
#include "registries/Cadastros.h"
#include "support/ChaveDosTestes.h"
#include "registries/MenuWindows.h"
#include "shell/SessaoShell.h"
#include "forms/ResultGrid.h"
#include "support/ImpressaoGravada.h"
#include "platform/odbc/Connection.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

// Chooses in a data combo the item whose code (the hidden value) is 'codigo'.
inline void escolher(QWidget& w, const QString& combo, const QString& codigo) {
    auto* cb = control<QComboBox>(w, combo);
    ASSERT_TRUE(cb);
    const int i = cb->findData(codigo, Qt::UserRole);
    ASSERT_GE(i, 0) << codigo.toStdString();
    cb->setCurrentIndex(i);
}

class Registros : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        registries::addMenuWindows();
    }
    void TearDown() override {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SessaoShell::TearDown();
    }
    // Shown offscreen, as the menu shows it (load, counter, form check).
    template <class Form>
    std::unique_ptr<Form> abrir() {
        auto f = std::make_unique<Form>();
        f->show();
        return f;
    }
    // The next search list: the row whose column holds the value becomes current, then Selecionar.
    void escolherNaLista(const QString& coluna, const QString& valor) {
        s->onModal([coluna, valor](QWidget& w) {
            auto& lista = static_cast<RegistrySearch&>(w);
            odbc::Recordset rs = lista.recordset();
            rs.moveFirst();
            ASSERT_TRUE(rs.find(coluna + " = '" + valor + "'")) << valor.toStdString();
            click(w, "cmdSelecionar");
        });
    }
    void sairDaLista() { s->onModal([](QWidget& w) { click(w, "cmdSair"); }); }
    static QString texto(QWidget& w, const QString& nome) {
        auto* t = control<QLineEdit>(w, nome);
        return t ? t->text() : QString("<sem controle>");
    }
    static bool habilitado(QWidget& w, const QString& nome) {
        auto* c = w.findChild<QWidget*>(nome);
        return c && c->isEnabled();
    }
    // A statement as the login sends it, on a connection of its own: the base's refusal, empty
    // when it went through.
    QString recusaDoLogin(const QString& sql, const QString& login) {
        odbc::Connection c{database::ChaveDosTestes::conexao()};
        c.open(db->connectionString(login));
        try {
            c.execute(sql);
        } catch (const odbc::DriverError& e) {
            return e.errors.isEmpty() ? QStringLiteral("?") : e.errors.first().description;
        }
        return {};
    }
};

// A registry session whose prints are recorded by the recording engine, not previewed.
class RegistrosComRelatorio : public Registros, protected ImpressaoGravada {};
