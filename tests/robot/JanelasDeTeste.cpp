#include "support/ChaveDosTestes.h"
#include "robot/JanelasDeTeste.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/FormHelper.h"
#include "forms/MoneyBox.h"
#include "shell/MenuTable.h"
#include "session/globals.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QListWidget>
#include <QPushButton>
#include <functional>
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
                modDralo::fnStrConexao(globals::gsSistema, true), database::ChaveDosTestes::chave());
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

// A money box whose window lets only digits and the decimal comma in: the point of "1234.56"
// is dropped and the box reads 123.456,00.
QWidget* janelaValorSemPonto(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName("frmValorSemPonto");
    w->setWindowTitle("Valor sem ponto");
    auto* txtValor = new MoneyBox(w);
    txtValor->setObjectName("txtValor");
    txtValor->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,-]*"), txtValor));
    auto* l = new QVBoxLayout(w);
    l->addWidget(txtValor);
    l->addWidget(new QLineEdit(w));
    new FormHelper(*w);
    return w;
}

// A date picker of its own, not the kit's date box: a click leaves the caret inside a section and
// the digits typed after it change nothing.
QWidget* janelaDataSemDigitos(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName("frmDataSemDigitos");
    w->setWindowTitle("Data sem dígitos");
    auto* dtpData = new QDateEdit(QDate(2024, 6, 30), w);
    dtpData->setObjectName("dtpData");
    dtpData->setDisplayFormat("dd/MM/yyyy");
    dtpData->setCalendarPopup(true);
    auto* l = new QVBoxLayout(w);
    l->addWidget(dtpData);
    l->addWidget(new QLineEdit(w));
    new FormHelper(*w);
    return w;
}

// A window with one Consultar button, whose search sends the text 'texto' makes (on the access
// base, as the system chosen at the login).
QWidget* janelaQueConsulta(QWidget* pai, const char* nome, const char* titulo, std::function<QString()> texto) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    w->setWindowTitle(titulo);
    auto* cmdConsultar = new QPushButton("Consultar", w);
    cmdConsultar->setObjectName("cmdConsultar");
    auto* l = new QVBoxLayout(w);
    l->addWidget(cmdConsultar);
    new FormHelper(*w);
    QObject::connect(cmdConsultar, &QPushButton::clicked, w, [texto = std::move(texto)] {
        FormHelper::consulta([&] {
            globals::goConexaoSQL->ExecutarQuerySQL(texto(), modDralo::fnStrConexao(globals::gsSistema, true),
                                                    database::ChaveDosTestes::chave());
        });
    });
    return w;
}

// A window that only seems to look: its search also stamps the profile it read.
QWidget* janelaGravaAoConsultar(QWidget* pai) {
    return janelaQueConsulta(pai, "frmGravaAoConsultar", "Consulta que grava", [] {
        return QStringLiteral("UPDATE crm_perfil SET Descricao = Descricao || '.' WHERE Codigo = 3");
    });
}

// A window whose search reads the grants of the system chosen at the login, by its name.
QWidget* janelaLeSistema(QWidget* pai) {
    return janelaQueConsulta(pai, "frmLeSistema", "Lê o sistema", [] {
        return "SELECT count(*) FROM crm_opcao_menu_perfil WHERE Sistema = " + modDralo::fnAspas(globals::gsSistema);
    });
}

// A window whose save writes the name of a store: MATRIZ SUL (100), or LOJA RECIFE (201).
QWidget* janelaGravaLoja(QWidget* pai, const char* nome, int loja) {
    auto* w = new QWidget(pai);
    w->setObjectName(nome);
    w->setWindowTitle("Grava uma loja");
    auto* cmdSalvar = new QPushButton("Salvar", w);
    cmdSalvar->setObjectName("cmdSalvar");
    auto* l = new QVBoxLayout(w);
    l->addWidget(cmdSalvar);
    new FormHelper(*w);
    QObject::connect(cmdSalvar, &QPushButton::clicked, w, [loja] {
        FormHelper::consulta([&] {
            globals::goConexaoSQL->ExecutarQuerySQL(
                QString("UPDATE cnc_loja SET Loj_Descricao_Loja = Loj_Descricao_Loja || '.' WHERE Loj_Numero_Loja = %1").arg(loja),
                modDralo::fnStrConexao(globals::gsSistema, false), database::ChaveDosTestes::chave());
        });
    });
    return w;
}

// A window whose Imprimir opens options with a Salvar that stamps a profile: a print that writes.
QWidget* janelaImprimeQueGrava(QWidget* pai) {
    auto* w = new QWidget(pai);
    w->setObjectName("frmImprimeQueGrava");
    w->setWindowTitle("Imprime e grava");
    auto* cmdImprimir = new QPushButton("Imprimir", w);
    cmdImprimir->setObjectName("cmdImprimir");
    auto* l = new QVBoxLayout(w);
    l->addWidget(cmdImprimir);
    new FormHelper(*w);
    QObject::connect(cmdImprimir, &QPushButton::clicked, w, [w] {
        QWidget* opcoes = janelaQueConsulta(w, "frmOpcoesQueGravam", "Opções", [] {
            return QStringLiteral("UPDATE crm_perfil SET Descricao = Descricao || '.' WHERE Codigo = 3");
        });
        opcoes->findChild<QPushButton*>("cmdConsultar")->setObjectName("cmdSalvar");
        opcoes->setAttribute(Qt::WA_DeleteOnClose);
        FormHelper::mostrarModal(*opcoes);
    });
    return w;
}

}  // namespace

void registrarJanelasDeTeste() {
    MenuTable::definirFabrica("frmImprimeQueGrava", &janelaImprimeQueGrava);
    MenuTable::definirFabrica("frmGravaAoConsultar", &janelaGravaAoConsultar);
    MenuTable::definirFabrica("frmLeSistema", &janelaLeSistema);
    MenuTable::definirFabrica("frmValorSemPonto", &janelaValorSemPonto);
    MenuTable::definirFabrica("frmDataSemDigitos", &janelaDataSemDigitos);
    MenuTable::definirFabrica("frmSqlColado", &janelaSqlColada);
    MenuTable::definirFabrica("frmCliqueDuplo", &janelaCliqueDuplo);
    MenuTable::definirFabrica("frmGravaLojaAlheia", [](QWidget* pai) { return janelaGravaLoja(pai, "frmGravaLojaAlheia", 100); });
    MenuTable::definirFabrica("frmGravaLojaPropria", [](QWidget* pai) { return janelaGravaLoja(pai, "frmGravaLojaPropria", 201); });
}
