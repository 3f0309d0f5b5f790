/*
 * Lets the user tick several stores, products or administrators and returns the ticked codes as
 * one comma-joined text. escolher() drives it: construct with the caller's current choice, load
 * the rows, show modally, then read escolha_. A constant Modo per type supplies the field names,
 * headings and quoting, so one loading loop serves the three types. The hidden second column holds
 * each key exactly as it will appear in the answer, and it is also what the earlier choice is
 * matched against.
 */
#include "shell/frmSelLojas.h"
#include "forms/Layout.h"
#include "data_access/Database.h"
#include "session/Envio.h"

#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MsgBox.h"
#include "platform/core/LeadingNumber.h"
#include "session/Alcance.h"
#include "session/funcs.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>

namespace {

// Integer division: 5500 / 15 gives 366 pixels.
constexpr int kLarguraNome = 5500 / 15;   // twips to pixels

// What differs between the types of list. codigoEntreAspas decides whether the key is quoted or
// must pass codigoSimples(); titulo and rotulo are set together or both null, since only titulo is
// tested before both are used.
struct Modo {
    const char* comando;   // nullptr: the user's own list, by its loader
    const char* campoTexto;
    const char* campoCodigo;
    bool codigoEntreAspas;
    const char* cabecalhoTexto;
    const char* cabecalhoCodigo;
    const char* titulo;   // nullptr: as designed
    const char* rotulo;
};

const Modo kLojas{nullptr, "LOJ_NOME_LOJA", "Loj_Numero_Loja", false,
                  "Nome da Loja", "Loja", nullptr, nullptr};
const Modo kProdutos{"CNC_CONS_PROD NULL, NULL", "prod_nome_produto", "prod_codigo", false,
                     "Nome do Produto", "Produto", "Selecionar Produtos", "Relação de Produtos"};
const Modo kAdministradoras{nullptr, "Adm_Nome_Administradora", "Adm_Codigo_Admin", true,
                            "Nome da Administradora", "Administradora", "Selecionar Administradoras",
                            "Relação das Administradoras"};

// The + demands at least one character, so an empty code fails as well as one with a space, comma
// or quote: "A12" passes, "1,2" does not.
bool codigoSimples(const QString& c) {
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z0-9]+$"));
    return simples.match(c).hasMatch();
}

}  // namespace

// Acts on release, and only if the pointer is still over the label, so a press can be abandoned by
// dragging away, as with a button.
void LinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
}

// Builds the empty window only; the rows come from sbCarregaLista(), which escolher() calls before
// showing it. The title and label set here are those for stores, and the other types replace them
// on loading.
frmSelLojas::frmSelLojas(Tipo tipo, Escolha atual, QWidget* parent)
    : QDialog(parent), tipo_(tipo), atual_(std::move(atual)) {
    setObjectName(QStringLiteral("frmSelLojas"));
    setWindowTitle(QStringLiteral("Selecionar Lojas"));
    using namespace forms::layout;
    Column {
        Label("lblGeral_2", "Relação de Lojas:").bind(lblGeral_2),
        Control<QTreeWidget>("lstLoja").bind(lstLoja).with([](QTreeWidget& t) {
            t.setRootIsDecorated(false);
            t.setColumnCount(2);
        }),
        Row { Control<LinkLabel>("lblMarcarTodos", "Marcar Todos").bind(lblMarcarTodos), st,
              Button("cmdSalvar", "&Selecionar").onClicked([this] { selecionar(); }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { unloadForm(); }) },
    }.attachTo(this);
    lblMarcarTodos->setCursor(Qt::PointingHandCursor);
    QFont sublinhado = lblMarcarTodos->font();
    sublinhado.setUnderline(true);
    lblMarcarTodos->setFont(sublinhado);
    resize(kLarguraNome + 60, 380);

    connect(lblMarcarTodos, &LinkLabel::clicked, this, [this] { marcarTodos(); });
}

void frmSelLojas::sbCarregaLista() {
    const Modo* modo = tipo_ == Tipo::Lojas ? &kLojas : tipo_ == Tipo::Produtos ? &kProdutos : &kAdministradoras;
    lstLoja->clear();
    lstLoja->setHeaderLabels({QString::fromUtf8(modo->cabecalhoTexto), QString::fromUtf8(modo->cabecalhoCodigo)});
    lstLoja->setColumnWidth(0, kLarguraNome);
    lstLoja->setColumnHidden(1, true);   // the code is never seen
    if (modo->titulo) {
        setWindowTitle(QString::fromUtf8(modo->titulo));
        lblGeral_2->setText(QString::fromUtf8(modo->rotulo));
    }
    // The earlier choice is compared entry by entry with the row keys, so it must be written as
    // the keys are: 12,15 for stores, 'A','B' for administrators. A blank text gives no entries.
    const QStringList marcar = atual_.lista.trimmed().isEmpty() ? QStringList() : atual_.lista.split(u',');

    // Only what the user may see, read by the loaders every combo takes: his stores'
    // hierarchies, every store for "Admin", and his administrators.
    odbc::Recordset rs = modo == &kLojas            ? funcs::lojasVisiveis(funcs::QuaisLojas::Todas)
                         : modo == &kAdministradoras ? funcs::administradorasVisiveis()
                                                     : database::onData(database::Envio::semLoja(QString::fromLatin1(modo->comando)));
    if (!rs.isOpen()) return;
    const QString campoTexto = QString::fromLatin1(modo->campoTexto);
    const QString campoCodigo = QString::fromLatin1(modo->campoCodigo);
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
        const QString codigo = rs.text(campoCodigo).trimmed();
        // Consolidated stores are not offered. The digit test comes first because toInt() gives 0
        // for text that is not a number.
        if (modo == &kLojas && fmt::isDigits(codigo) && alcance::lojaConsolidada(codigo.toInt())) continue;
        // The key goes into the callers' IN lists as it stands: a quoted code has its own
        // quotes doubled, a bare one must be letters and digits alone.
        if (!modo->codigoEntreAspas && !codigoSimples(codigo)) continue;
        const QString chave = modo->codigoEntreAspas ? modDralo::fnAspas(codigo) : codigo;
        auto* item = new QTreeWidgetItem(lstLoja, {rs.text(campoTexto).trimmed(), chave});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, marcar.contains(chave) ? Qt::Checked : Qt::Unchecked);
    }
    if (atual_.quantos > 0) lblMarcarTodos->setText(QStringLiteral("Desmarcar Todos"));
}

// Collects the ticked rows into escolha_ and closes. With none ticked it warns and stays open, so
// a confirmed choice holds at least one code and quantos is never 0 in it.
void frmSelLojas::selecionar() {
    QStringList escolhidos;
    QString nome;
    for (int i = 0; i < lstLoja->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstLoja->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked) continue;
        // Overwritten on each ticked row, so the last one in list order remains; it names the
        // whole choice only when quantos is 1.
        nome = item->text(0);
        escolhidos << item->text(1).trimmed();
    }
    if (escolhidos.isEmpty()) {
        ui::MsgBox(QStringLiteral("Nenhuma Loja Foi Selecionada!"), ui::vbOKOnly | ui::vbInformation,
                   QStringLiteral("Atenção!"));
        lstLoja->setFocus();
        return;
    }
    // A list of stores is written as every list of stores is; the codes of the other lists are
    // checked or quoted as they were loaded.
    QString lista = escolhidos.join(u',');
    // Only the text is rewritten through the store list form; quantos still counts the ticked
    // rows.
    if (tipo_ == Tipo::Lojas) lista = visibilidade::textoDeLojas(visibilidade::lojasDoTexto(lista));
    escolha_ = Escolha{lista, qint32(escolhidos.size()), nome};
    unloadForm();
}

void frmSelLojas::marcarTodos() {
    const bool marcar = lblMarcarTodos->text().toUpper() == QStringLiteral("MARCAR TODOS");
    lblMarcarTodos->setText(marcar ? QStringLiteral("Desmarcar Todos") : QStringLiteral("Marcar Todos"));
    for (int i = 0; i < lstLoja->topLevelItemCount(); ++i)
        lstLoja->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

// Leaving and confirming both end with Accepted, so the dialog result does not tell them apart;
// whether escolha_ holds a value does.
void frmSelLojas::unloadForm() { done(QDialog::Accepted); }

// The dialog lives on the stack, and the return type copies the answer out before it is destroyed.
std::optional<frmSelLojas::Escolha> frmSelLojas::escolher(Tipo tipo, const Escolha& atual, QWidget* parent) {
    frmSelLojas dlg(tipo, atual, parent);
    dlg.sbCarregaLista();
    ui::showModal(dlg);
    return dlg.escolha();
}
