#pragma once
// The main window's whole menu as one table: each row is a menu, an item or a separator, with
// its caption (access key marked by "&"), the option code whose access check enables it, the
// window it shows and how. Windows are built by factories that their subsystems register;
// an item whose window has no factory yet stays in the menu, disabled.
//
// Each subsystem sets its windows' factories in its own MenuWindows.cpp:
//   MenuTable::definirJanela<frmArqExportados>("frmArqExportados");
#include <QString>
#include <QVector>
#include <functional>

class QWidget;

namespace MenuTable {

enum class Tipo { Menu, Item, Separador };
// How the item shows its window: inside the main window, modally, or as a separate window.
enum class Modo { Nenhum, Filha, Modal, Separada };

struct Item {
    Tipo tipo = Tipo::Item;
    QString controle;        // the menu control's name (objectName of the action)
    QString pai;             // the menu it belongs to; empty for the menu bar
    QString legenda;
    qint32 codigo = 0;       // access option; 0 = no check touches the item
    QString form;            // the window it shows; empty for none
    Modo modo = Modo::Nenhum;
    bool contaSe = false;    // the window counts itself in giFormsAbertos while open
    bool escreve = false;    // the window writes to the database (change of system waits for it)
    bool oculto = false;     // invisible at design time
    bool desabilitado = false;   // disabled at design time
    const char* consultaExterna = nullptr;   // public flag set to true before the show
};

const QVector<Item>& itens();
const Item* item(const QString& controle);
const Item* itemDoForm(const QString& form);   // the first item that shows the window

using Factory = std::function<QWidget*(QWidget* pai)>;
// Sets the factory of a window; an empty factory takes it back.
void definirFabrica(const QString& form, Factory fabrica);
Factory fabrica(const QString& form);
template <class Form>
void definirJanela(const QString& form) {
    definirFabrica(form, [](QWidget* pai) -> QWidget* { return new Form(pai); });
}
bool construida(const QString& form);
// Windows of the menu without a factory, in menu order (each once).
QStringList naoConstruidas();

}  // namespace MenuTable
