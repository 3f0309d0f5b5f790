/*
 * Lets the user choose matching criteria and their order, and gives the choice back as two texts.
 * The member selecao_ holds the chosen numbers in order, and the two lists only display: a row of
 * lstOrigem is a criterion's number, a row of lstDestino a position in selecao_. Arrow buttons,
 * double clicks and Enter all end in mover, which changes selecao_ and fills lstDestino again. The
 * caller's strings are held by reference and written by escrever, so they must outlive the dialog.
 */
#include "reconciliation/frmCriteriosCorrespondencia.h"

#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/BuscaCorrespondencias.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

namespace {

QString nome(int numero) { return QString::fromUtf8(conciliacao::criterio(numero).nome); }

// The dialog's own trap: "Número:" and "Descrição:", and the dialog stays as it got.
template <typename F>
void trap(F&& acao) {
    // Only AppError becomes a message here; an exception of another type goes on to the caller.
    try {
        acao();
    } catch (const AppError& e) {
        ui::MsgBox(QStringLiteral("Número: ") + QString::number(e.number) + QStringLiteral("\rDescrição: ") + e.description,
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("Erro"));
    }
}

// Enter in a list presses the move button that list goes with.
class EnterNaLista : public QObject {
public:
    // The list is the filter's parent, so Qt deletes the filter with it and the constructor can
    // leave the pointer from new unkept.
    EnterNaLista(QListWidget& lista, QPushButton& botao) : QObject(&lista), botao_(botao) {
        lista.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are
        // tested.
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        botao_.click();
        // True consumes the key press, so the list does not handle it as well.
        return true;
    }

private:
    QPushButton& botao_;
};

}  // namespace

frmCriteriosCorrespondencia::frmCriteriosCorrespondencia(QString& ordem, QString& descricao, QWidget* parent)
    : QWidget(parent, Qt::Dialog), ordem_(ordem), descricao_(descricao) {
    setObjectName(QStringLiteral("frmCriteriosCorrespondencia"));
    setWindowTitle(QStringLiteral("Seleção de Critérios"));
    setWindowModality(Qt::ApplicationModal);
    using namespace forms::layout;
    // The position is shared by dicas, setas, cmdSelec and the cases of mover: ">>" stands at 1,
    // and case 1 includes everything. Reordering one means reordering all four.
    const char* const dicas[] = {"Inclui item na lista", "Inclui todos os itens na lista", "Exclui item da lista",
                                 "Exclui todos os itens da lista"};
    const char* const setas[] = {">", ">>", "<", "<<"};
    Column botoes{};
    botoes.add(st);
    for (int i = 0; i < 4; ++i)
        botoes.add(Button(QStringLiteral("cmdSelec_%1").arg(i), QString::fromLatin1(setas[i]))
                       .toolTip(QString::fromUtf8(dicas[i]))
                       .bind(cmdSelec[i])
                       .onClicked([this, i] { trap([this, i] { mover(i); }); }));
    botoes.add(st);
    Column {
        GroupBox("Frame1", "Critérios para Verificação de Coincidência")
            .holding(Row { Column { Label("Label1", "Opções"), Control<QListWidget>("lstOrigem").bind(lstOrigem) },
                           botoes,
                           Column { Label("Label2", "Seleção"), Control<QListWidget>("lstDestino").bind(lstDestino) } }),
        Row { st, Button("cmdSelecionar", "S&elecionar").isDefault().bind(cmdSelecionar).onClicked([this] {
                  // Only this button writes the moves back; Sair closes without escrever, so moves
                  // made since the load are dropped.
                  escrever();
                  close();
              }),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    for (QListWidget* l : {lstOrigem, lstDestino}) l->setMinimumSize(200, 230);
    for (QPushButton* b : cmdSelec) {
        b->setAutoDefault(false);
        b->setFixedWidth(40);
    }

    // A double click does what the arrow beside the list does: 0 includes from lstOrigem, 2
    // excludes from lstDestino.
    connect(lstOrigem, &QListWidget::itemDoubleClicked, this, [this] { trap([this] { mover(0); }); });
    connect(lstDestino, &QListWidget::itemDoubleClicked, this, [this] { trap([this] { mover(2); }); });
    // Comes after the layout, because the lists and buttons are dereferenced here and must already
    // be bound.
    new EnterNaLista(*lstOrigem, *cmdSelec[0]);
    new EnterNaLista(*lstDestino, *cmdSelec[2]);
    // The default button follows the focused list, as Enter does there.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        // The signal covers the whole application: the widget is null when no widget gains focus,
        // and widgets outside this dialog must not change its default button.
        if (!agora || !isAncestorOf(agora)) return;
        (agora == lstOrigem ? cmdSelec[0] : agora == lstDestino ? cmdSelec[2] : cmdSelecionar)->setDefault(true);
    });
    base_ = new FormHelper(*this);
    base_->setCarga([this] { trap([this] { carregar(); }); });
}

frmCriteriosCorrespondencia::~frmCriteriosCorrespondencia() = default;

void frmCriteriosCorrespondencia::mostrar(QString& ordem, QString& descricao, QWidget* parent) {
    frmCriteriosCorrespondencia f(ordem, descricao, parent);
    FormHelper::mostrarModal(f);
}

QString frmCriteriosCorrespondencia::textoOrdem(const QList<int>& selecao) {
    QStringList r;
    for (int n : selecao) r << QString::number(n);
    return r.join(u',');
}

QString frmCriteriosCorrespondencia::textoDescricao(const QList<int>& selecao) {
    QStringList r;
    for (int n : selecao) r << nome(n);
    return r.join(QStringLiteral(" + "));
}

// Traced on " 1.6abc,1,x": the first piece gives 1.6 and rounds to 2, the second gives 1, and "x"
// has no number and counts as 0, so the selection is 2, 1, 0.
QList<int> frmCriteriosCorrespondencia::lerOrdem(const QString& ordem) {
    QList<int> selecao;
    // Splitting an empty text would give one empty piece, which counts as 0 and would select the
    // first criterion; returning here keeps an empty selection empty.
    if (ordem.isEmpty()) return selecao;
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    for (const QString& peca : ordem.split(u',')) {
        const auto m = numero.match(peca);
        // A half rounds away from zero, so "2.5" gives 3. A negative such as "-1" is read with its
        // sign and then dropped by the range test.
        const int n = m.hasMatch() ? int(std::lround(m.captured(0).trimmed().toDouble())) : 0;
        // Only numbers the list of options has: anything else would name no criterion.
        if (n >= 0 && n < conciliacao::kNumCriterios && !selecao.contains(n)) selecao << n;
    }
    return selecao;
}

void frmCriteriosCorrespondencia::carregar() {
    selecao_ = lerOrdem(ordem_);
    escrever();
    lstOrigem->clear();
    // Row i must hold criterion i, because mover passes the current row on as the criterion's
    // number.
    for (int i = 0; i < conciliacao::kNumCriterios; ++i) lstOrigem->addItem(nome(i));
    preencherDestino();
}

// A criterion already chosen keeps its place instead of moving to the end.
void frmCriteriosCorrespondencia::incluir(int numero) {
    if (!selecao_.contains(numero)) selecao_ << numero;
}

void frmCriteriosCorrespondencia::mover(int botao) {
    switch (botao) {
        case 0:
            // A row can be current without being selected, so both are checked; currentRow is -1
            // when there is none.
            if (lstOrigem->currentRow() >= 0 && lstOrigem->currentItem()->isSelected()) incluir(lstOrigem->currentRow());
            break;
        case 1:
            // The missing criteria go after those already chosen: with six criteria, a selection
            // of 3, 1 becomes 3, 1, 0, 2, 4, 5.
            for (int i = 0; i < conciliacao::kNumCriterios; ++i) incluir(i);
            break;
        case 2: {
            const int r = lstDestino->currentRow();
            // The row works as an index into selecao_ because preencherDestino adds the items in
            // that same order.
            if (r >= 0 && lstDestino->currentItem()->isSelected()) selecao_.removeAt(r);
            break;
        }
        case 3: selecao_.clear(); break;
    }
    preencherDestino();
}

void frmCriteriosCorrespondencia::preencherDestino() {
    lstDestino->clear();
    for (int n : selecao_) lstDestino->addItem(nome(n));
    // With no current row left, pressing "<" again removes nothing until the user picks another
    // row.
    lstDestino->setCurrentRow(-1);
}

void frmCriteriosCorrespondencia::escrever() {
    ordem_ = textoOrdem(selecao_);
    descricao_ = textoDescricao(selecao_);
}
