#pragma once
// A filter panel of the report window: a borderless frame under the name the system gives
// it, stacked with the others in "Filtros" and shown while one of its reports is chosen. A
// panel declares its controls block by block, names the lists the window fills for it, and
// does its own part of the window's load and of "&Limpar". The reports read its controls
// through its members. The blocks are laid out with the window (`disposicao()`), so the
// panel's controls take their place in the window's tab order.
#include "forms/Layout.h"
#include "platform/core/Format.h"
#include "forms/PeriodWidget.h"
#include "platform/core/LeadingNumber.h"
#include <QList>
#include <initializer_list>
#include <memory>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QRadioButton;

// The bound lists the window fills once per opening, in this order; every list of one kind
// binds the same record set.
enum class ListaRelatorio {
    StatusVendasEfetuadas,   // the statuses of the reconciliations performed, per movement
    StatusFinanceiroEfetuadas,
    StatusBancoEfetuadas,
    StatusSemConciliados,    // every status but "CO"
    Status,
    StatusDiferencas,        // "DV" and "DL"
    Exportador,
    Produto,
    Administradora,   // the user's administrators, from the access-control base
    Loja,             // the stores under the user's top stores
    Justificativa,
};
constexpr int kListasRelatorio = int(ListaRelatorio::Justificativa) + 1;
// The call that fills a kind on the data connection; empty for the administrators and the
// stores, which depend on the user.
QString chamadaDaLista(ListaRelatorio tipo);

class PainelRelatorio : public QWidget {
    Q_OBJECT
public:
    PainelRelatorio(QWidget* pai, const QString& nome);

    struct Lista {
        ListaRelatorio tipo;
        QComboBox* combo;
    };
    const QList<Lista>& listas() const { return listas_; }
    // The plan-type lists: each gets every plan type, with no item chosen.
    const QList<QComboBox*>& planos() const { return planos_; }

    // The panel's part of the load, after its lists were filled and its pickers set to today.
    virtual void carregar() {}
    // The panel's part of "&Limpar".
    virtual void limpar() {}

    // The panel's blocks, top to bottom, with the room left below them; laid out once, with
    // the window.
    forms::layout::Layout disposicao() const;

    // The leading number of a box's text as a whole number ("5 " reads 5, blanks read 0, and
    // so does one beyond an int).
    static int numeroInicial(const QString& texto) { return fmt::leadingWhole<int>(texto).value_or(0); }

    // What a frame holds, open to additions until the window is laid out.
    using Conteudo = std::shared_ptr<forms::layout::Layout>;
    // Two exclusive options "(0)" and "(1)" in a titled frame; the first chosen.
    struct DuasOpcoes {
        QGroupBox* frame;
        QRadioButton* op0;
        QRadioButton* op1;
        Conteudo conteudo;   // the frame's row: a panel may add beside the options
    };
    // The export frame: its box enables (while ticked) the two options and the exporter list.
    struct Exportacao {
        QCheckBox* chk;
        QRadioButton* naoExportados;
        QRadioButton* exportados;
        QComboBox* dcExportador;
        void aplicar() const;
        void limpar() const;   // unticked, the rule run, no exporter chosen
    };

protected:
    // ---- the blocks the panels are made of, each on a new row of the panel
    QComboBox* lista(ListaRelatorio tipo, const QString& rotulo, const QString& nome);
    QComboBox* admin(int n);
    QComboBox* loja(int n);
    QComboBox* produto(int n);
    QComboBox* plano(int indice, const QString& rotulo = QStringLiteral("Tipo Plano:"));
    QComboBox* listaFixa(const QString& rotulo, const QString& nome, const QStringList& itens, const QList<int>& dados);
    // "Filtros Por Tipo de Conciliação": the MV, MF and MB status lists of the panel.
    struct Conciliacao {
        QComboBox* dcConcMV;
        QComboBox* dcConcMF;
        QComboBox* dcConcMB;
    };
    Conciliacao conciliacao(int n, ListaRelatorio mv, ListaRelatorio mf, ListaRelatorio mb);
    Exportacao exportacao(int n, bool comRegra = true);
    DuasOpcoes duasOpcoes(const QString& titulo, const QString& nome, const QString& a, const QString& b);
    DuasOpcoes tipoRelatorio(int n);
    // A titled frame with its period; 'conteudo' is the frame's row, for what goes beside it.
    struct Periodo {
        QGroupBox* frame;
        PeriodWidget* periodo;
        Conteudo conteudo;
    };
    Periodo periodo(const QString& titulo, const PeriodWidget::Names& nomes,
                    const QString& formato = fmt::datePattern(),
                    PeriodWidget::Options opcoes = PeriodWidget::FocusStartOnTick);
    // "Dt Contábil" / "Dt Transação" beside a period, "Dt Transação" chosen.
    DuasOpcoes dataContabTrans(const Periodo& p, const QString& contab, const QString& trans);
    QDateEdit* data(const QString& rotulo, const QString& nome, const QString& formato = fmt::datePattern());
    QLineEdit* texto(const QString& rotulo, const QString& nome);
    // The same with a money box (forms/MoneyBox.h).
    MoneyBox* caixaValor(const QString& rotulo, const QString& nome);
    // A check box on a row of its own, or on 'linha' beside others.
    QCheckBox* caixa(const QString& nome, const QString& texto, bool marcada = false, const Conteudo& linha = nullptr);
    // A row of its own, its items to the left.
    Conteudo linha();
    // A block spanning the caption and the field columns.
    void bloco(const forms::layout::Item& item);
    // ---- clearing: lists with nothing chosen; a period at today, ticked (its rule runs when
    //      the box changes)
    static void limparListas(std::initializer_list<QComboBox*> listas);
    static void reiniciar(PeriodWidget& p);

private:
    QComboBox* novaLista(const QString& nome);
    // A list of the kind, bound and filled by the window, not yet placed.
    QComboBox* listaVinculada(ListaRelatorio tipo, const QString& nome);
    void rotulado(const QString& rotulo, QWidget* w);
    forms::layout::Form forma_ {};
    QList<Lista> listas_;
    QList<QComboBox*> planos_;
};
