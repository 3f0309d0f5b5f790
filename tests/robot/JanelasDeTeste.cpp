#include "robot/JanelasDeTeste.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/FormHelper.h"
#include "shell/MenuTable.h"
#include "shell/globals.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* janelaSqlColada(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName("frmSqlColado");
    w->setWindowTitle("Nome colado");
    auto* txtNome = new QLineEdit(w);
    txtNome->setObjectName("txtNome");
    auto* cmdLocalizar = new QPushButton("Localizar", w);
    cmdLocalizar->setObjectName("cmdLocalizar");
    auto* l = new QVBoxLayout(w);
    l->addWidget(txtNome);
    l->addWidget(cmdLocalizar);
    new FormHelper(*w);
    QObject::connect(cmdLocalizar, &QPushButton::clicked, w, [txtNome] {
        FormHelper::consulta([&] {
            // The fault: the typed name goes into the text as it is, without fnAspas.
            globals::goConexaoSQL->ExecutarQuerySQL(
                "SELECT Usu_Nome_Usuario FROM cnc_usuario WHERE Usu_Nome_Usuario = '" + txtNome->text() + "'",
                modDralo::fnStrConexao(globals::gsSistema, true));
        });
    });
    return w;
}

void encher(QListWidget& lista) {
    lista.clear();
    lista.addItems({"Pasta 1", "Pasta 2", "Pasta 3"});
}

QWidget* janelaCliqueDuplo(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName("frmCliqueDuplo");
    w->setWindowTitle("Clique duplo");
    auto* lista = new QListWidget(w);
    lista->setObjectName("lstPastas");
    encher(*lista);
    auto* l = new QVBoxLayout(w);
    l->addWidget(lista);
    new FormHelper(*w);
    // The fault: a double-click also activates the item, which the first handler has replaced.
    QObject::connect(lista, &QListWidget::itemDoubleClicked, w, [lista] { encher(*lista); });
    QObject::connect(lista, &QListWidget::itemActivated, w,
                     [lista](QListWidgetItem* i) { lista->setToolTip(i->text()); });
    return w;
}

}  // namespace

void registrarJanelasDeTeste() {
    MenuTable::definirFabrica("frmSqlColado", &janelaSqlColada);
    MenuTable::definirFabrica("frmCliqueDuplo", &janelaCliqueDuplo);
}
