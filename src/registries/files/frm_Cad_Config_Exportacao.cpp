/*
 * Fills two lists of administrators, available and linked, and saves the linked codes as one
 * configuration value per export type. Choosing a type refills the available list, reads that
 * type's entry, then takes the linked codes out of the available list. Moves between the lists
 * touch the widgets alone until salvar writes them. The last entry read stays in idEscolhido_,
 * sTipoConfig, sConfiguracao and sDataHoraAltr, and the write depends on them, so a read must come
 * before each save.
 */
#include "registries/files/frm_Cad_Config_Exportacao.h"
#include "data_access/LogMascara.h"
#include "platform/core/ValorLido.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Alcance.h"
#include "session/Visibilidade.h"
#include "data_access/globals.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/ui/MsgBox.h"
#include "registries/files/ExportacaoConfig.h"
#include "forms_registry/ListaMarcada.h"
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The tree given as parent takes the new item in and owns it. Column 0 is the name and column 1
// the code, the layout that removerCodigo, sbMoveItem and salvar rely on.
void adicionar(QTreeWidget& lista, const QString& texto, const QString& codigo) {
    new QTreeWidgetItem(&lista, {texto.trimmed(), codigo.trimmed()});
}

void preencher(QTreeWidget& lista, const odbc::Recordset& rs) {
    // A recordset that is not open adds no rows: isOpen is tested before recordCount on each pass.
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i)
        adicionar(lista, rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Nome_Administradora"))).toString(),
                  rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Codigo_Admin"))).toString());
}

void removerCodigo(QTreeWidget& lista, const QString& codigo) {
    // Goes from the last row to the first because taking a row out shifts the ones after it. With
    // codes 10, 20, 20 and 20 to remove, rows 2 and 1 go and row 0 is still looked at. Duplicates
    // all go, and each item is deleted here because takeTopLevelItem hands its ownership to the
    // caller.
    for (int i = lista.topLevelItemCount() - 1; i >= 0; --i)
        if (lista.topLevelItem(i)->text(1).trimmed() == codigo.trimmed()) delete lista.takeTopLevelItem(i);
}

QTreeWidget* lista(const QString& nome) {
    QTreeWidget* l = registries::novaListaMarcada(nome, QStringLiteral("Administradoras"), QStringLiteral("Código"));
    // Integer division: the name column is 153 pixels wide.
    l->setColumnWidth(0, 2300 / 15);
    // One row at a time, since sbMoveItem moves the current item alone.
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setMinimumHeight(220);
    return l;
}
}  // namespace

const QList<std::pair<QString, int>>& frm_Cad_Config_Exportacao::tipos() {
    // Built once, at the first call, and handed out by reference. The order here is the order of
    // the box, while the number travels with each item, so a new type can go anywhere in the list
    // as long as its number is right.
    static const QList<std::pair<QString, int>> t = {
        {QStringLiteral("Pagamento de Conta"), 601},
        {QStringLiteral("Pagamento de Extrato Hipercard"), 602},
        {QStringLiteral("Cartão de Débito"), 603},
        {QStringLiteral("Super Premiação"), 604},
        {QStringLiteral("Crédito Digital"), 605},
        {QStringLiteral("Cupom Eletrônico"), 606},
        {QStringLiteral("Cartão de Crédito (A Vista ou Parcelado)"), 607},
        {QStringLiteral("Farmácia Popular"), 608},
        {QStringLiteral("Cartão Pré-Pago"), 609},
        {QStringLiteral("Compra ou Carga Cartão Presente"), 610},
        {QStringLiteral("Valegás"), 611},
        {QStringLiteral("Cessão de Recebíveis"), 612},
        {QStringLiteral("Convênio Farmácia"), 613},
        {QStringLiteral("Super Bônus"), 614},
        {QStringLiteral("Compra com Cartão Associado"), 615},
    };
    return t;
}

frm_Cad_Config_Exportacao::frm_Cad_Config_Exportacao(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_Cad_Config_Exportacao"));
    setWindowTitle(QStringLiteral("Cadastro de Configurações de Exportação"));
    lstAdminDisponivel = lista(QStringLiteral("lstAdminDisponivel"));
    lstAdminViculada = lista(QStringLiteral("lstAdminViculada"));
    using namespace forms::layout;
    Column {
        Row { Label("lblTipo", "Tipo de exportação:"),
              Grow(Combo("cboExportacao").bind(cboExportacao).onActivated([this](int i) {
                  FormHelper::operacao([this, i] { escolherTipo(i); });
              })) },
        Grow(GroupBox("framAdministradoras", "Administradoras").holding(Row {
            Grow(Column { Label("lblDisponiveis", "Disponíveis:"), Grow(lstAdminDisponivel) }),
            Column { st,
                     Button("cmdSelec_0", ">").toolTip("Inclui item na lista").bind(cmdIncluir).onClicked([this] {
                         FormHelper::operacao([this] { sbMoveItem(*lstAdminDisponivel, *lstAdminViculada); });
                     }),
                     Button("cmdSelec_2", "<").toolTip("Exclui item da lista").bind(cmdExcluir).onClicked([this] {
                         FormHelper::operacao([this] { sbMoveItem(*lstAdminViculada, *lstAdminDisponivel); });
                     }),
                     st },
            Grow(Column { Label("lblVinculadas", "Vinculadas:"), Grow(lstAdminViculada) }),
        })),
        Row { st, Button("cmdSalvar", "&Salvar").bind(cmdSalvar).onClicked([this] { FormHelper::operacao([this] { salvar(); }); }),
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    cmdIncluir->setProperty("Index", 0);
    cmdExcluir->setProperty("Index", 2);
    // The entry number is kept as the item's data, which escolherTipo reads back instead of
    // working it out from the position.
    for (const auto& [texto, id] : tipos()) cboExportacao->addItem(texto, id);
    // Adding the first item to an empty box selects it; this puts the box back to no type chosen.
    cboExportacao->setCurrentIndex(-1);
    connect(lstAdminDisponivel, &QTreeWidget::itemDoubleClicked, this, [this] {
        FormHelper::operacao([this] { sbMoveItem(*lstAdminDisponivel, *lstAdminViculada); });
    });
    connect(lstAdminViculada, &QTreeWidget::itemDoubleClicked, this, [this] {
        FormHelper::operacao([this] { sbMoveItem(*lstAdminViculada, *lstAdminDisponivel); });
    });
    // Everything goes off and then the two lists come back on, so the move buttons and Salvar wait
    // for a type. Items moved by double click before that are not kept: escolherTipo refills one
    // list and empties the other.
    sbHabilitaCampos(false);
    lstAdminDisponivel->setEnabled(true);
    lstAdminViculada->setEnabled(true);
    resize(560, 400);

    base_ = new FormHelper(*this);
    // Neither counted nor checked on activation: the change of system is not refused meanwhile.
    base_->setVerificaForm(false);
    base_->setCarga([this] { carregar(); });
}

// Only the available list is loaded here, as the linked one depends on a type not yet chosen.
void frm_Cad_Config_Exportacao::carregar() {
    FormHelper::operacao([this] { sbCarregaDisponiveis(); });
}

// Puts in every administrator the query returns, linked ones too. sbCarregaVinculadas has to run
// after it to take those out, or a code would stand in both lists.
void frm_Cad_Config_Exportacao::sbCarregaDisponiveis() {
    lstAdminDisponivel->clear();
    // A user other than "Admin" links and unlinks his own administrators only.
    preencher(*lstAdminDisponivel, database::onAccess(database::Envio::doDono(visibilidade::Regra::atual(), QStringLiteral("CNC_ADMINISTRADORA"),
                                                                              QStringLiteral("CNC_CONS_ADMIN NULL, NULL"))));
}

void frm_Cad_Config_Exportacao::sbHabilitaCampos(bool habilitar) {
    // The casts give the braces a single element type; buttons and trees mixed would not compile.
    for (QWidget* w : {static_cast<QWidget*>(cmdSalvar), static_cast<QWidget*>(lstAdminDisponivel),
                       static_cast<QWidget*>(lstAdminViculada), static_cast<QWidget*>(cmdIncluir),
                       static_cast<QWidget*>(cmdExcluir)})
        w->setEnabled(habilitar);
}

// When there is no row, valor and the three kept fields are left as they were, so the caller must
// clear what it does not want to keep. When there is one, the fields are replaced together and
// later go back to the base in salvar.
bool frm_Cad_Config_Exportacao::fnLeConfiguracao(int id, QString& valor) {
    const odbc::Recordset rs = database::onData(database::Envio::semLoja(
        QStringLiteral("CNC_CONS_CONFIG_SEM_VERSAO ") + QString::number(id) + QStringLiteral(", NULL")));
    if (!rs.isOpen() || rs.recordCount() == 0) return false;
    valor = rs.text(QStringLiteral("Valor_Config"));
    sTipoConfig = rs.text(QStringLiteral("Tipo_Config"));
    sConfiguracao = rs.text(QStringLiteral("Configuracao"));
    sDataHoraAltr = fmt::asRead(rs.value(QStringLiteral("Data_Hora_Altr")));
    return true;
}

void frm_Cad_Config_Exportacao::escolherTipo(int indice) {
    // An index of -1 means no item, and nothing changes.
    if (indice < 0) return;
    sbHabilitaCampos(true);
    // Must come before the linked list is loaded: it brings back the administrators that the
    // previous type had taken out.
    sbCarregaDisponiveis();
    lstAdminViculada->clear();
    // Choosing the third item gives index 2 and entry 603, so the query sent is
    // CNC_CONS_CONFIG_SEM_VERSAO 603, NULL.
    idEscolhido_ = cboExportacao->itemData(indice).toInt();
    QString valor;
    if (!fnLeConfiguracao(idEscolhido_, valor)) {
        // Nothing of the entry read before may be written into this type's place.
        sTipoConfig.clear();
        sConfiguracao.clear();
        sDataHoraAltr.clear();
        idEscolhido_ = 0;
        // sbHabilitaCampos(true) has just turned it on. The lists and move buttons stay on, and
        // Salvar returns with the next type that has an entry.
        cmdSalvar->setEnabled(false);
        ui::MsgBox(QStringLiteral("Nenhuma configuração encontrada para o tipo de exportação selecionado"),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Conciliação"));
        return;
    }
    sbCarregaVinculadas(exportacao::listaAspas(valor));
}

void frm_Cad_Config_Exportacao::sbCarregaVinculadas(const QString& listaAspas) {
    lstAdminViculada->clear();
    // The others' stay linked as they are, whatever he saves (salvar).
    const odbc::Recordset rs = database::onAccess(
        database::Envio::doDono(visibilidade::Regra::atual(), QStringLiteral("CNC_ADMINISTRADORA"), QStringLiteral("CNC_CONS_ADMIN_IN IN(") + listaAspas + QLatin1Char(')')));
    QList<std::pair<QString, QString>> linhas;
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i)
        linhas.append({rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Codigo_Admin"))).toString().trimmed(),
                       rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Nome_Administradora"))).toString()});
    for (const auto& [codigo, nome] : linhas) {
        // A code goes into one list and leaves the other, so it stands in only one of them. A
        // linked code that the available list lacks is still shown as linked.
        adicionar(*lstAdminViculada, nome, codigo);
        removerCodigo(*lstAdminDisponivel, codigo);
    }
}

void frm_Cad_Config_Exportacao::sbMoveItem(QTreeWidget& origem, QTreeWidget& destino) {
    if (origem.topLevelItemCount() == 0) return;
    QTreeWidgetItem* item = origem.currentItem();
    if (!item || !item->isSelected()) return;   // nothing chosen: nothing moves
    // Code and name are copied first: removerCodigo deletes the item, and the pointer is not valid
    // after it.
    const QString codigo = item->text(1).trimmed();
    const QString texto = item->text(0).trimmed();
    removerCodigo(origem, codigo);
    adicionar(destino, texto, codigo);
}

void frm_Cad_Config_Exportacao::salvar() {
    const QString semNenhuma = QStringLiteral("É necessário selecionar uma ou mais administradoras para vincular ao tipo de "
                                              "exportação selecionado.");
    // A user other than "Admin" sees his own administrators only: he may unlink every one of them
    // while the others' stay, and the list saved is empty only when none is left at all.
    if (lstAdminViculada->topLevelItemCount() == 0 && visibilidade::Regra::atual().todos()) {
        ui::MsgBox(semNenhuma, ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // Starts as the codes on the screen, top to bottom. The first lambda below replaces it and the
    // second writes it, both through the same reference.
    QStringList codigos;
    for (int i = 0; i < lstAdminViculada->topLevelItemCount(); ++i)
        codigos << lstAdminViculada->topLevelItem(i)->text(1).trimmed();
    // The list as the base holds it now, held: the codes not his stay where they are, his are the
    // ones he linked, in his order.
    // A list left with none is the window's own refusal, told as Admin is told it, not the
    // reach's warning.
    struct ListaVazia {};
    bool gravou = false;
    try {
        gravou = alcance::gravarOuRecusar(
            database::Base::Dados, QStringLiteral("Nada foi gravado."),
            [&](alcance::Conferencia& c) -> alcance::Depois {
                codigos = exportacao::listaNoAlcance(c, idEscolhido_, codigos);
                // Thrown before the write lambda runs, so nothing is sent. The type is local to
                // this method, which keeps the exception apart from any other error.
                if (codigos.isEmpty()) throw ListaVazia{};
                return alcance::Depois::soOQueSegurou();
            },
            [&](const alcance::Prova& prova) {
                // The others' codes go back as the base holds them: the log keeps his alone.
                const QString valor = exportacao::valorDaLista(codigos);
                // A named object, so that it lives until the lambda returns and covers the call
                // below.
                const OcultaNoLog oculta({{valor, exportacao::valorNoLog(valor, visibilidade::Regra::atual().administradoras())}});
                // Type, name and stamp are those of the last read, which is why escolherTipo
                // clears them when an entry is not found.
                database::onData(database::Envio::noAlcance(prova, exportacao::textoAlteracao(
                    sTipoConfig, sConfiguracao, valor, globals::gsUsuario, sDataHoraAltr)));
                return true;
            });
    } catch (const ListaVazia&) {
        ui::MsgBox(semNenhuma, ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // Without a write there is no success message, and the stamp held stays that of the last read.
    if (!gravou) return;
    ui::MsgBox(QStringLiteral("O Registro foi alterado com sucesso!"), ui::vbOKOnly | ui::vbInformation);
    // The entry's new stamp, so that a second save is not refused as stale; the lists stay.
    QString valor;
    // Called for the fields it refreshes; the value read is dropped.
    fnLeConfiguracao(idEscolhido_, valor);
}
