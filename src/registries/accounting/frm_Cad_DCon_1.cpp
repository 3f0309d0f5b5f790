/*
 * Runs the maintenance window for accounting records, each keyed by product, administrator, store
 * and a validity period, with one header row and one row per instalment count. A definition hands
 * the shared registry mechanism its queries and hooks, and the hooks come back to this window's
 * methods. A search goes through antesDeLocalizar, preencher and depoisDeLocalizar, in that order,
 * because change tracking may start only once the controls are filled. The loaded key stays in
 * carregado_, so deleting and saving still know the original record after the screen has changed.
 * Saving asks its questions first and then writes header, instalments and the copies to other
 * stores in one transaction. Printing and exporting read the table through the user's visibility
 * rule.
 */
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "forms_registry/Vigencia.h"
#include "registries/accounting/frm_Cad_DCon_2.h"
#include "registries/accounting/frmRelatOptsDCont.h"
#include "data_access/FuncSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/modDralo.h"
#include "platform/report/Engine.h"
#include "session/FormulasRelatorio.h"
#include "session/Restricao.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "forms/KeyGrid.h"
#include "forms/Layout.h"
#include "forms/Setas.h"
#include "forms/FuncsControles.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "session/Visibilidade.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <cmath>
#include <QEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

using namespace registries;
using Escrito = database::Arg;

namespace {

// The hooks receive the base window and the cast is not checked, so the definition that uses it
// may be given only to a frm_Cad_DCon_1.
frm_Cad_DCon_1& janela(RegistryMaintenance& f) { return static_cast<frm_Cad_DCon_1&>(f); }

// The three plans' control suffixes, in their lines' order.
const char* const kPlanos[] = {"", "CJuros", "SJuros"};
// Indexed like kPlanos: a plan's caption and its control suffix share the same position.
const char* const kNomesPlanos[] = {"Rotativo / Pró-rata:", "Parcelado Administradora:", "Parcelado Lojista:"};

// Builds a plan's control name from base, plan suffix and ending: nome("txtDataRec", 1, "2") gives
// "txtDataRecCJuros2", and plan 0 adds no suffix. The plan must be 0, 1 or 2, since the index is
// not checked.
QString nome(const char* base, int plano, const char* fim = "") {
    return QString::fromLatin1(base) + QString::fromLatin1(kPlanos[plano]) + QString::fromLatin1(fim);
}

// A value that cannot be read as an amount is shown as zero, so the grid cells get a number even
// from a null column.
QString moeda(const QVariant& v) {
    const std::optional<Amount> a = Amount::fromVariant(v);
    return fmt::money(a.value_or(Amount()));
}

// The flags leave out ItemIsEditable, so Qt opens no editor of its own on these cells; their text
// changes only from code.
QTableWidgetItem* celula(const QString& texto, Qt::Alignment alinhamento, bool negrito = false) {
    auto* i = new QTableWidgetItem(texto);
    i->setTextAlignment(alinhamento | Qt::AlignVCenter);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (negrito) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
    return i;
}

// Both real headers are hidden: row 0 and column 0 are ordinary cells used as headings. That is
// why the loops over these grids start at 1 and why the key handlers test for r and c of at least
// 1.
KeyGrid* grade(const QString& nome) {
    auto* g = new KeyGrid;
    g->setObjectName(nome);
    g->verticalHeader()->hide();
    g->horizontalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

// Runs an action on each key released in a box.
class AoSoltar : public QObject {
public:
    // The filter is a child of the box it watches, so it is destroyed with it and the caller keeps
    // no pointer.
    AoSoltar(QWidget& w, std::function<void()> f) : QObject(&w), f_(std::move(f)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        // The action runs before the box handles the event, and the false returned below lets the
        // event go on to the box as usual.
        if (e->type() == QEvent::KeyRelease) f_();
        return false;
    }

private:
    std::function<void()> f_;
};

void atencao(const QString& texto, int icone) { ui::MsgBox(texto, icone, QStringLiteral("Atenção!")); }

}  // namespace

namespace {

// The whole table as the user sees it (every row for "Admin"), one line per instalment row (a header without them gives one line with the
// instalment columns empty).
const QString kConsultaExportacao = QStringLiteral(
    "SELECT dc.PROD_CODIGO, P.PROD_NOME_PRODUTO"
    "     , dc.ADM_CODIGO_ADMIN, a.ADM_NOME_ADMINISTRADORA"
    "     , dc.LOJ_NUMERO_LOJA, l.LOJ_NOME_LOJA"
    "     , dc.DCONT_DATA_INICIAL, dc.DCONT_DATA_FINAL"
    "     , dcp.DCPARC_PARCELAS, dc.DCONT_TARIFA, dc.DCONT_DESCONTO, dc.DCONT_ADVALOREN"
    "     , dcp.DCPARC_TARIFA, dcp.DCPARC_DESCONTO"
    "     , dcp.DCPARC_ADVALOREN, dcp.DCPARC_ADVALOREN2, dcp.DCPARC_ADVALOREN_COMJUROS"
    "  FROM CNC_DADOS_CONTABEIS dc"
    "  LEFT JOIN CNC_DADOS_CONTABEIS_PARC dcp"
    "    ON     dc.PROD_CODIGO = dcp.PROD_CODIGO"
    "       AND dc.ADM_CODIGO_ADMIN = dcp.ADM_CODIGO_ADMIN"
    "       AND dc.LOJ_NUMERO_LOJA = dcp.LOJ_NUMERO_LOJA"
    "       AND dc.DCONT_DATA_INICIAL = dcp.DCONT_DATA_INICIAL"
    "       AND dc.DCONT_DATA_FINAL = dcp.DCONT_DATA_FINAL"
    " INNER JOIN CNC_PRODUTO p"
    "    ON dc.PROD_CODIGO = p.PROD_CODIGO"
    " INNER JOIN CNC_ADMINISTRADORA a"
    "    ON dc.ADM_CODIGO_ADMIN = a.ADM_CODIGO_ADMIN"
    " INNER JOIN CNC_LOJA l"
    "    ON dc.LOJ_NUMERO_LOJA = l.LOJ_NUMERO_LOJA");
// Kept apart from the query because the visibility condition has to go between the two.
const QString kOrdemExportacao = QStringLiteral(
    " ORDER BY p.PROD_CODIGO, a.ADM_CODIGO_ADMIN, l.LOJ_NUMERO_LOJA, dcp.DCPARC_PARCELAS, dc.DCONT_DATA_INICIAL, "
    "dc.DCONT_DATA_FINAL");

Exportacao exportacaoDadosContabeis() {
    Exportacao x;
    // Read while the option is 0, so the connection logs no statement of the export: its
    // own row (601002) is the record of it.
    x.consulta.leitura = [](const Contexto&) {
        // The option is a global, so the value found here is put back whatever way the read ends.
        const qint32 opcao = globals::glOpcaoMenuAtual;
        globals::glOpcaoMenuAtual = 0;
        // The destructor restores the option when the lambda returns and also when the query
        // throws; a plain assignment after the read would be skipped by an exception.
        struct Volta {
            qint32 o;
            ~Volta() { globals::glOpcaoMenuAtual = o; }
        } volta {opcao};
        // The two columns are the ones the rule restricts, written with the query's alias dc. The
        // callback receives the finished condition and places it in the statement.
        return database::onData(database::Envio::daRegra(
            visibilidade::Regra::atual(), {QStringLiteral("dc.ADM_CODIGO_ADMIN"), QStringLiteral("dc.LOJ_NUMERO_LOJA")},
            [](const QString& onde) {
                // An empty condition means no restriction, and then the word WHERE has to be left
                // out too or the statement would not parse.
                return kConsultaExportacao + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde) +
                       kOrdemExportacao;
            }));
    };
    using ListExport::ValueFormat;
    // Each pair is the heading in the exported file and the query column it takes. The header's
    // rates and the instalment's rates are separate columns; the instalment ones carry the PARC
    // prefix.
    x.colunas = {{"PRODUTO", "Prod_Codigo"},
                 {"NOME_PRODUTO", "Prod_Nome_Produto"},
                 {"ADMINISTRADORA", "Adm_Codigo_Admin"},
                 {"NOME_ADMIN", "Adm_Nome_Administradora"},
                 {"LOJA", "Loj_Numero_Loja"},
                 {"NOME_LOJA", "Loj_Nome_Loja"},
                 {"DATA_INICIAL", "DCont_Data_Inicial", ValueFormat::Date},
                 {"DATA_FINAL", "DCont_Data_Final", ValueFormat::Date},
                 {"NUM_PARCELAS", "DCParc_Parcelas"},
                 {"TARIFA", "DCont_Tarifa"},
                 {"DESCONTO", "DCont_Desconto"},
                 {"ADVALOREN", "DCont_Advaloren"},
                 {"PARC_TARIFA", "DCParc_Tarifa"},
                 {"PARC_DESCONTO", "DCParc_Desconto"},
                 {"PARC_ADVALOREN", "DCParc_Advaloren"},
                 {"PARC_ADVALOREN2", "DCParc_Advaloren2"},
                 {"PARC_ADVALOREN_COMJUROS", "DCParc_Advaloren_ComJuros"}};
    x.codigoLog = 601002;
    x.texto = QStringLiteral("Exportação de Dados Contábeis");
    x.legenda = QStringLiteral("Exportação - Dados Contábeis");
    x.travaBotoes = true;
    return x;
}

}  // namespace

// The definition is a local static: it is built on the first call and the same object is returned
// afterwards, so the reference stays valid for the windows that use it.
const RegistryDefinition& registries::defDadosContabeis() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = QStringLiteral("frm_Cad_DCon_1");
        d.legenda = QStringLiteral("Cadastro de Dados Contábeis");
        d.menu = QStringLiteral("mnuCadDadosCont");
        d.opcao = 2610;
        d.chaves = vigencia::chaves();
        // This order gives the key parts their numbers: product 0, administrator 1, store 2, start
        // 3, end 4. The indexes passed to busca and chave and the list returned by escolherNaLista
        // count on it.
        d.colunasChave = {"Prod_Codigo", "Adm_Codigo_Admin", "Loj_Numero_Loja", "DCont_Data_Inicial", "DCont_Data_Final"};
        d.paginas = {{"framCad1", "Informações Gerais"}, {"framCredito", "Contas Crédito"}, {"framDebito", "Contas Débito"}};
        // The key as the pickers and lists show it: administrator, store and product quoted.
        d.leitura = {"CNC_CONS_DCONT", {busca(1), busca(2), busca(0), busca(3), busca(4)}};
        // The window does the delete itself, since it must use the key that was loaded and not the
        // one on the screen.
        d.exclusao = {.rotina = [](RegistryMaintenance& f) { janela(f).excluir(); }};
        // The print and the export cover the whole table, not the record on screen.
        d.impressao = {.modelo = "REL_CR_DADOS_CONTABEIS", .titulo = "Cadastro de Dados Contábeis (Visualização)",
                       .codigoLog = 602008};
        // The window does its own printing, and the false returned keeps the mechanism from going
        // on to a print of its own.
        d.antes[Passo::Imprime] = [](RegistryMaintenance& f) {
            janela(f).imprimir();
            return false;
        };
        d.exportacao = exportacaoDadosContabeis();
        // The search list answers the five parts; the save is the window's own (its questions,
        // its transaction, its replication).
        vigencia::passosDaJanela<frm_Cad_DCon_1>(d, QStringLiteral("DCont_Data_Inicial"));
        // Runs once the record has been read: preencher takes the row from lido() and moves it to
        // the controls.
        d.depois[Passo::Preenche] = [](RegistryMaintenance& f) { janela(f).preencher(); };
        d.antes[Passo::Excluir] = [](RegistryMaintenance& f) { return janela(f).antesDeExcluir(); };
        // The key lists are read again after the delete question, Yes or No.
        d.depois[Passo::Excluir] = [](RegistryMaintenance& f) { janela(f).sbAtualizaListas(); };
        d.depois[Passo::NaoExclui] = [](RegistryMaintenance& f) { janela(f).sbAtualizaListas(); };
        // A cancel empties the form. The save counts on this too, as it ends with Cancelar and
        // writes the replication line only afterwards.
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) { janela(f).LimpaCampos(); };
        // A new record starts from an empty form, with the focus on the first part of the key.
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            janela(f).LimpaCampos();
            f.controle<QComboBox>("dcProdID").setFocus();
        };
        return d;
    }();
    return d;
}

// The controls of its own are made here, once the window's members exist (the mechanism's
// 'montar' hook runs inside the base's constructor).
frm_Cad_DCon_1::frm_Cad_DCon_1(QWidget* parent) : frm_Cad_DCon_1(defDadosContabeis(), parent) {}

frm_Cad_DCon_1::frm_Cad_DCon_1(const RegistryDefinition& def, QWidget* parent) : RegistryMaintenance(def, parent) {
    montarControles();
}

// These three look a control up by name and give a pointer to it. Callers often pass
// nome(...).toLatin1(), a temporary that lives only until the end of the statement, so the name
// must not be stored.
QComboBox* frm_Cad_DCon_1::combo(const char* n) const { return &controle<QComboBox>(n); }
QDateEdit* frm_Cad_DCon_1::data(const char* n) const { return &controle<QDateEdit>(n); }
QLineEdit* frm_Cad_DCon_1::caixa(const char* n) const { return &controle<QLineEdit>(n); }

// ---- the controls of its own ---------------------------------------------------------------

void frm_Cad_DCon_1::montarControles() {
    using namespace forms::layout;
    // The blank date is made the lowest one allowed. LimpaCampos and sbMarcaAlteracao set it to
    // empty the pickers, and a higher minimum would change it into a real date.
    for (const char* n : {"dtpInicial", "dtpFinal"})
        data(n)->setMinimumDate(vigencia::semData());

    // Created without a parent; the layout it is placed in further down takes it over.
    flgTarifa_ = grade(QStringLiteral("flgTarifa"));
    flgTarifa_->setColumnCount(6);
    flgTarifa_->setRowCount(1);
    const char* const titulos[] = {"#P", "Tarifa (R$)", "Desconto (%)", "Advaloren (%)", "Advaloren2 (%)", "Adv.c/Juros (%)"};
    // Each column at least as wide as its bold header, so "Advaloren (%)" and "Advaloren2 (%)"
    // read whole instead of both cut to "Advaloren...".
    int largura = 0;
    // The width is the larger of a fixed minimum and the caption plus 12 pixels. A caption of 90
    // pixels needs 102 and so passes the minimum of 96, while the "#P" column starts from 62. The
    // sum of the widths then fixes the width of the grid.
    for (int c = 0; c < 6; ++c) {
        QTableWidgetItem* titulo = celula(QString::fromUtf8(titulos[c]), Qt::AlignCenter, true);
        flgTarifa_->setItem(0, c, titulo);
        const int texto = QFontMetrics(titulo->font()).horizontalAdvance(titulo->text()) + 12;
        const int coluna = std::max(c == 0 ? 62 : 96, texto);
        flgTarifa_->setColumnWidth(c, coluna);
        largura += coluna;
    }
    // Wide enough for its six columns and the scroll bar, never wider.
    flgTarifa_->setFixedWidth(largura + 22);
    flgTarifa_->setMinimumHeight(140);

    // The payment-date rule: the options, then one line per plan with its parameters.
    Grid opcoesRegra {};
    // The group makes the options exclude one another, so regraEscolhida finds one checked at
    // most.
    auto* grupo = new QButtonGroup(this);
    int i = 0;
    for (const dcont::Regra& r : dcont::regras()) {
        Radio b(QString::fromLatin1(r.opcao), QString::fromUtf8(r.legenda));
        // Several rules share the option name optCorte, and the Index property tells their buttons
        // apart: K has 0, C has 1 and any other code 2.
        if (QString::fromLatin1(r.opcao) == QLatin1String("optCorte"))
            b->setProperty("Index", r.codigo == 'K' ? 0 : r.codigo == 'C' ? 1 : 2);
        grupo->addButton(b.widget());
        // The map from rule code to button is what the rest of the window uses: reading the rule
        // looks for the checked button, and setting it looks up the code.
        opcoes_.insert(r.codigo, b.widget());
        // Qt emits clicked for a user's click but not for setChecked. Loading a record therefore
        // does not mark it as changed, and definirRegra has to refresh the parameter boxes itself.
        QObject::connect(b.widget(), &QRadioButton::clicked, this, [this] {
            mostrarParametros();
            sbMarcaAlteracao();
        });
        opcoesRegra.add(b);
        // Starts a new line after each third option.
        if (++i % 3 == 0) opcoesRegra.add(br);
    }
    // Each column's caption shows with its boxes: the captions of columns a rule does not use
    // would take the room the plans' names need.
    Grid parametros {"", Label("lblColDias", "Dias:"), Label("lblColDia", "Dia:"), Label("lblColDiaSemana", "Dia Semana:"),
                     Label("lblColDiaCorte", "Dia Corte:"), Label("lblColDias2", "Dias 2:"), br};
    for (int p = 0; p < 3; ++p) {
        // The same handler also runs when code sets the text; sbMarcaAlteracao ignores those calls
        // while bDadosCarregados_ is false.
        const auto marca = [this](const QString&) { sbMarcaAlteracao(); };
        parametros.add(Label(nome("lblPlano", p), QString::fromUtf8(kNomesPlanos[p])))
            .add(Edit(nome("txtDataRec", p)).chars(4).maxLength(3).onTextChanged(marca).with([this](QLineEdit& t) {
                // The check runs on leaving the box and not on each key, since a half-typed number
                // may be out of range. It needs to know which parameter the box holds, because
                // only some parameters are days.
                QObject::connect(&t, &QLineEdit::editingFinished, &t, [this, &t] { sairDoParametro(t, Parametro::Primeiro); });
            }))
            .add(Edit(nome("txtDiaMesDRec", p)).chars(3).maxLength(2).onTextChanged(marca).with([this](QLineEdit& t) {
                QObject::connect(&t, &QLineEdit::editingFinished, &t, [this, &t] { sairDoParametro(t, Parametro::DiaDoMes); });
            }))
            .add(Combo(nome("cboDataRec", p)).with([p](QComboBox& c) {
                // The data of each item is the weekday's number counted from 1, and its position
                // is one less. The save writes the data and preencher turns the stored number back
                // into a position.
                const QStringList dias = dcont::diasDaSemana(p == 0);
                for (int d = 0; d < dias.size(); ++d) c.addItem(dias[d], d + 1);
            }))
            .add(Edit(nome("txtDiaCorte", p)).chars(3).maxLength(2))
            .add(Edit(nome("txtDataRec", p, "2")).chars(4).maxLength(3).onTextChanged(marca).with([this](QLineEdit& t) {
                QObject::connect(&t, &QLineEdit::editingFinished, &t, [this, &t] { sairDoParametro(t, Parametro::Terceiro); });
            }))
            .add(br);
    }

    // Each change of the two numbers, and each key released on them, rebuilds the account grids.
    const auto refazer = [this](const QString&) { refazerContas(); };
    // Holds the contents of the first page until they are placed in the window's page, together
    // with the two account grids.
    auto* geral = new QWidget;
    Column { Row {
        Column { flgTarifa_,
                 Row { "Parcelas:", Edit("txtQtdParcelas").chars(3).readOnly().bind(txtQtdParcelas_),
                       Control<forms::Setas>("updTarifa").with([this](QSpinBox& s) {
                           // The spin box is used only as a pair of arrows. Its value rests at 0
                           // and one press takes it to -1 or 1.
                           s.setRange(-1, 1);
                           s.setValue(0);
                           // The down arrow adds an instalment row, the up arrow removes the last.
                           QObject::connect(&s, &QSpinBox::valueChanged, &s, [this, &s](int v) {
                               // The value 0 is the resting position and asks for nothing.
                               if (v == 0) return;
                               if (v < 0) sbIncluiParcela();
                               else sbExcluiParcela();
                               // Going back to 0 lets the next press in the same direction change
                               // the value again; left at the limit, the box would emit nothing.
                               // The blocker keeps the reset itself from calling this handler.
                               const QSignalBlocker b(s);
                               s.setValue(0);
                           });
                       }), st },
                 Row { "Juros por Atraso no Pagamento:", Edit("txtJuros").chars(8).align(Qt::AlignRight)
                                                             .onEdited([this](const QString& t) { digitarJuros(t); })
                                                             .onTextChanged([this](const QString&) { sbMarcaAlteracao(); }),
                       "%", st } },
        Column { GroupBox("frmEventos", "Configuração de Eventos").holding(Grid {
                     "Qtd. de Eventos:", Edit("txtQtdEventos").chars(3).readOnly().onTextChanged(refazer),
                     Control<forms::Setas>("updEvento").bind(updEvento_).with([this](QSpinBox& s) {
                         // The arrows drive the read-only box beside them, and the change of that
                         // text rebuilds the account grids. From 0 to 10 events can be chosen, and
                         // the same range holds for the accounts.
                         s.setRange(0, 10);
                         QObject::connect(&s, &QSpinBox::valueChanged, &s,
                                          [this](int v) { caixa("txtQtdEventos")->setText(QString::number(v)); });
                     }),
                     br, "Qtd. de Contas:", Edit("txtQtdSubContas").chars(3).readOnly().onTextChanged(refazer),
                     Control<forms::Setas>("updConta").bind(updConta_).with([this](QSpinBox& s) {
                         s.setRange(0, 10);
                         QObject::connect(&s, &QSpinBox::valueChanged, &s,
                                          [this](int v) { caixa("txtQtdSubContas")->setText(QString::number(v)); });
                     }) }),
                 st },
    }, GroupBox("frmDiasDireto", "Fórmula para Pagamento").holding(Row { opcoesRegra, parametros, st }) }.attachTo(geral);
    // The instalment count beside the rate grid follows its rows: the cash row is the first.
    const auto contarParcelas = [this] { txtQtdParcelas_->setText(QString::number(std::max(0, flgTarifa_->rowCount() - 1))); };
    // The count follows the model's signals, so the arrows, the keys, a load and a clearing update
    // it without calling anything. With the heading, the cash row and rows 2 and 3 the grid has 4
    // rows and the box shows 3.
    connect(flgTarifa_->model(), &QAbstractItemModel::rowsInserted, this, contarParcelas);
    connect(flgTarifa_->model(), &QAbstractItemModel::rowsRemoved, this, contarParcelas);
    // The heading row was there before the signals were connected, so the first count is made by
    // hand.
    contarParcelas();
    flgContasCredito_ = grade(QStringLiteral("flgContasCredito"));
    flgContasDebito_ = grade(QStringLiteral("flgContasDebito"));
    // The rate grid: digits shift the value in from the right; the cash row takes no ad valorem 2
    // and no ad valorem with interest.
    flgTarifa_->aceita = [this](int r, int c) {
        // Row 1 is the cash row and columns 4 and 5 are the two rates it does not take. The cell
        // is put back to zero and false refuses the key; other cells accept theirs.
        if (r != 1 || (c != 4 && c != 5)) return true;
        atencao(QStringLiteral("Não será aceito valor para 'Advaloren2/Advaloren com Juros' À Vista."), ui::vbInformation);
        flgTarifa_->definirTexto(r, c, QStringLiteral("0,00"));
        return false;
    };
    flgTarifa_->definirCelulas(KeyGrid::Celulas::Centavos);
    // An edit in a rate cell empties the validity dates through sbMarcaAlteracao, once a record is
    // loaded.
    flgTarifa_->aoAlterar = [this](int, int) { sbMarcaAlteracao(); };
    flgTarifa_->aoSoltar = [this](int r, int c, int tecla, Qt::KeyboardModifiers m) {
        // With Shift, Ctrl or Alt held, the key acts on whole rows and the current cell does not
        // matter: Delete takes the last instalment away and another key adds one.
        const bool comModificador = m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (comModificador) {
            if (tecla == Qt::Key_Delete) sbExcluiParcela();
            else sbIncluiParcela();
        } else if (tecla == Qt::Key_Delete && r >= 1 && c >= 1) {
            // Delete alone zeroes the cell and does not empty it, so a rate cell still holds a
            // number when the save reads it.
            flgTarifa_->definirTexto(r, c, QStringLiteral("0,00"));
            sbMarcaAlteracao();
        }
    };
    for (KeyGrid* g : {flgContasCredito_, flgContasDebito_}) {
        // An account edit never marks the record changed.
        g->definirCelulas(KeyGrid::Celulas::Codigos);
        // Delete empties an account, while row 0 and column 0 keep their headings. Here the cell
        // really becomes blank, since an account is a code and not an amount.
        g->aoSoltar = [g](int r, int c, int tecla, Qt::KeyboardModifiers) {
            if (tecla == Qt::Key_Delete && r >= 1 && c >= 1) g->definirTexto(r, c, QString());
        };
    }
    // Same order as the definition's pages: general data, credit accounts, debit accounts.
    const QList<QWidget*> conteudos = {geral, flgContasCredito_, flgContasDebito_};
    for (int p = 0; p < 3; ++p)
        if (QWidget* f = pagina(p)) f->layout()->addWidget(conteudos[p]);
    for (const char* n : {"txtQtdEventos", "txtQtdSubContas"})
        caixa(n)->installEventFilter(new AoSoltar(*caixa(n), [this] { refazerContas(); }));
    // What the last save's replication changed, under the buttons.
    lblReplicacao_ = new QLabel(this);
    lblReplicacao_->setObjectName(QStringLiteral("lblReplicacao"));
    // Only a box layout can take the label at its end; with another kind of layout it stays a
    // plain child of the window.
    if (auto* l = qobject_cast<QBoxLayout*>(layout())) l->addWidget(lblReplicacao_);
    // Puts the parameter columns in step with the option checked at the start, before the user has
    // clicked one.
    mostrarParametros();
}

void frm_Cad_DCon_1::carregarListas() {
    QComboBox* adm = combo("dcAdmID");
    QComboBox* loj = combo("dcLojID");
    // When the administrators and stores cannot be filled the products are not asked for, and the
    // product list stays as it was.
    if (!funcs::FC_Preenche_Administradoras_Lojas(*adm, *loj)) return;
    DataCombo::carregarListas({{combo("dcProdID"), QStringLiteral("CNC_CONS_PROD NULL, NULL"),
                                QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo")}});
}

// Which parameter boxes the rule shows.
void frm_Cad_DCon_1::mostrarParametros() {
    // With no option checked the extra columns are hidden. The lookup below is dereferenced
    // without a test because the map's keys come from the same list of rules.
    dcont::Parametros p = dcont::Parametros::Nenhum;
    for (auto it = opcoes_.cbegin(); it != opcoes_.cend(); ++it)
        if (it.value()->isChecked()) p = dcont::regraDoCodigo(QString(it.key()))->parametros;
    const auto mostrar = [this](const char* base, const char* fim, bool v) {
        for (int i = 0; i < 3; ++i)
            controle<QWidget>(nome(base, i, fim)).setVisible(v);
    };
    // Shows or hides a caption together with its three plan boxes, so a column cannot be left half
    // visible.
    const auto coluna = [&](const char* rotulo, const char* base, const char* fim, bool v) {
        controle<QWidget>(rotulo).setVisible(v);
        mostrar(base, fim, v);
    };
    // The first parameter, txtDataRec, is not listed here because it stays visible under any rule.
    // The other columns depend on the kind of parameters the rule has.
    coluna("lblColDia", "txtDiaMesDRec", "", p == dcont::Parametros::DiaDoMes);
    coluna("lblColDiaSemana", "cboDataRec", "", p == dcont::Parametros::DiaSemana);
    // Both kinds of cut rule use the cut day, and the compound kind also shows the second day
    // count below. A plain cut rule therefore has two boxes per plan and a compound one three.
    coluna("lblColDiaCorte", "txtDiaCorte", "", p == dcont::Parametros::Corte || p == dcont::Parametros::CorteComposto);
    coluna("lblColDias2", "txtDataRec", "2", p == dcont::Parametros::CorteComposto);
}

void frm_Cad_DCon_1::definirRegra(const QString& codigo) {
    // A code that matches no rule leaves the present option checked; the boxes are still brought
    // in line with it.
    const std::optional<dcont::Regra> r = dcont::regraDoCodigo(codigo);
    if (r) opcoes_.value(r->codigo)->setChecked(true);
    mostrarParametros();
}

QChar frm_Cad_DCon_1::regraEscolhida() const {
    // With nothing checked the answer is D, the rule LimpaCampos also sets, so callers can count
    // on a valid code.
    for (auto it = opcoes_.cbegin(); it != opcoes_.cend(); ++it)
        if (it.value()->isChecked()) return it.key();
    return QLatin1Char('D');
}

// ---- the keys of the grids and boxes -------------------------------------------------------

// The interest box takes digits and one decimal comma ("." typed as ","); with more than two
// places after the comma (or more than two digits without one) it shows the value as "##0.00".
void frm_Cad_DCon_1::digitarJuros(const QString& texto) {
    // The text is rebuilt from what is allowed in it, so pasted text is filtered like typed text.
    // "7.250" becomes "7,250", has three places and is shown as "7,25"; "123" has no comma and
    // more than two digits, so it becomes "123,00".
    QLineEdit* j = caixa("txtJuros");
    QString t;
    for (QChar ch : texto) {
        // isDigit also accepts the digits of other scripts, so the code limit keeps only 0 to 9. A
        // second comma or point is dropped.
        if (ch.isDigit() && ch.unicode() < 128) t += ch;
        else if ((ch == QLatin1Char(',') || ch == QLatin1Char('.')) && !t.contains(QLatin1Char(','))) t += QLatin1Char(',');
    }
    const QString aparado = t.trimmed();
    const int virgula = int(aparado.indexOf(QLatin1Char(',')));
    // Without a comma the whole text counts as the part to measure, which is why three plain
    // digits already cause the value to be formatted.
    const QString depois = virgula < 0 ? aparado : aparado.mid(virgula + 1);
    if (depois.size() > 2) {
        const std::optional<Amount> v = Amount::parseRegional(aparado);
        t = v ? v->format(AmountStyle::Plain, 2) : QStringLiteral("0,00");
    }
    // The box is written only when the text differs, because setText moves the cursor to the end.
    // The old position is put back, cut to the new length in case the text became shorter.
    if (t != j->text()) {
        const int pos = j->cursorPosition();
        j->setText(t);
        j->setCursorPosition(std::min(pos, int(t.size())));
    }
}

// A parameter box on leaving: a number in the Brazilian notation, and a day from 1 to 31 where
// the rule asks a day (a negative number is a number, so it gets the day message). The save
// still takes whole numbers only.
void frm_Cad_DCon_1::sairDoParametro(QLineEdit& caixa, Parametro p) {
    const QString t = caixa.text().trimmed();
    // An empty box is accepted on leaving; whether the rule needs a value there is checked when
    // saving.
    if (t.isEmpty()) return;
    const std::optional<Amount> numero = Amount::parseRegional(t);
    if (!numero) {
        atencao(QStringLiteral("Os dados não são numéricos!"), ui::vbCritical);
        caixa.clear();
        return;
    }
    const QChar r = regraEscolhida();
    // F, M and U take their day in the first box and P in the day-of-month box. The other
    // combinations hold counts of days, which have no upper limit here.
    const bool dia = (p == Parametro::Primeiro && (r == 'F' || r == 'M' || r == 'U')) ||
                     (p == Parametro::DiaDoMes && r == 'P');
    // Rounded to a whole number, a half to the even neighbour.
    const double n = std::nearbyint(numero->toDecimalText().toDouble());
    // The test uses the rounded number: 31,4 becomes 31 and passes, 31,5 becomes 32 and is
    // refused, and 0,5 goes to the even 0 and is refused too.
    if (dia && (n < 1 || n > 31)) {
        atencao(QStringLiteral("O Dia deve ser entre 1 e 31."), ui::vbCritical);
        caixa.clear();
    }
}

// ---- the check before saving ---------------------------------------------------------------

int frm_Cad_DCon_1::fnValidaDadosContabeis() {
    // Common end of a refusal: it shows the message, moves the focus when a control is given and
    // returns -1, which salvar takes as an order to stop.
    const auto recusa = [](const QString& texto, QWidget* foco, int icone = ui::vbInformation) {
        atencao(texto, icone);
        if (foco) foco->setFocus();
        return -1;
    };
    // The limit is on the characters of the joined text, separators included, and not on the
    // number of accounts. The text measured here still has the empty events at the end that the
    // save leaves out.
    if (fnMontaContas("C").size() > 100)
        return recusa(QStringLiteral("A quantidade de Contas de Crédito ultrapassa o tamanho máximo permitido para "
                                     "armazenamento."), nullptr);
    if (fnMontaContas("D").size() > 100)
        return recusa(QStringLiteral("A quantidade de Contas de Débito ultrapassa o tamanho máximo permitido para "
                                     "armazenamento."), nullptr);
    QDateEdit* ini = data("dtpInicial");
    QDateEdit* fim = data("dtpFinal");
    // A date also becomes blank when a rate or the rule of a loaded record is changed, so this is
    // where the user is made to give the period again.
    if (vigencia::emBranco(ini->date()))
        return recusa(QStringLiteral("A Data de Validade Inicial do Dado Contábil deve ser definida."), ini);
    if (vigencia::emBranco(fim->date()))
        return recusa(QStringLiteral("A Data de Validade Final do Dado Contábil deve ser definida."), fim);
    // Equal dates pass: a period may last a single day.
    if (ini->date() > fim->date())
        return recusa(QStringLiteral("Data Final não pode ser inferior à Data Inicial."), ini);
    // Compares with the loaded period. When nothing is loaded its dates are invalid and equal to
    // no date on the screen, so a new record passes.
    if (ini->date() != carregado_.inicial && fim->date() == carregado_.final)
        return recusa(QStringLiteral("Não será permitida alteração apenas da Data Inicial!"), ini);
    // The days the chosen rule asks for.
    const QChar r = regraEscolhida();
    // Gathers the names of the boxes that must hold a day from 1 to 31 under the chosen rule. A
    // rule that adds none has nothing checked here.
    QStringList dias;
    if (r == 'F' || r == 'M' || r == 'U') dias = {"txtDataRec"};
    else if (r == 'P') dias = {"txtDiaMesDRec"};
    else if (r == 'K' || r == 'C' || r == 'X') {
        // K asks each plan for the first day and the cut day; C and X ask for the second day too.
        // That makes six boxes for K and nine for the others.
        const bool composto = r != 'K';
        for (int p = 0; p < 3; ++p) {
            dias << nome("txtDataRec", p);
            if (composto) dias << nome("txtDataRec", p, "2");
        }
        dias << "txtDiaCorte" << "txtDiaCorteCJuros" << "txtDiaCorteSJuros";
    }
    // The boxes are tested in the order of the list, and the first one outside the range ends the
    // check with the focus on it.
    for (const QString& n : dias) {
        QLineEdit* b = &controle<QLineEdit>(n);
        const double v = fmt::leadingNumber(b->text());
        if (v < 1 || v > 31)
            return recusa(QStringLiteral("Dia do mês inválido!\r\rFavor digitar um número de 1 a 31."), b);
    }
    // The key.
    const QString adm = DataCombo::valor(*combo("dcAdmID"));
    const QString prod = DataCombo::valor(*combo("dcProdID"));
    const QString loja = DataCombo::valor(*combo("dcLojID"));
    const QString chave = QStringLiteral("Você deve Selecionar todos os campos Chave\r\n\r\nNome da Administradora\r\n"
                                         "Identificação do Produto");
    // While including, the store is required. salvar may still reach its including path with a
    // blank store, because it changes the mode after this check has run.
    if (iModo() == 1 && (adm.isEmpty() || prod.isEmpty() || loja.isEmpty()))
        return recusa(chave + QStringLiteral("\r\nNome da Loja\r\nDatas Inicial e Final"), combo("dcAdmID"));
    // While altering, the store may be left blank, which salvar treats as a question about the
    // other stores. A store other than the loaded one is refused, since that would be a different
    // record.
    if (iModo() == 2) {
        if (adm.isEmpty() || prod.isEmpty()) return recusa(chave, combo("dcAdmID"));
        if (!loja.isEmpty() && loja != carregado_.loja)
            return recusa(QStringLiteral("A loja a ser alterada é diferente da loja consultada, ") + carregado_.loja +
                              QStringLiteral(" !"),
                          combo("dcLojID"), ui::vbExclamation);
    }
    // The plans' first parameters (not trimmed: a blank is a value here).
    if (caixa("txtDataRec")->text().isEmpty())
        return recusa(QStringLiteral("Rotativo/Pró-rata deve ser informado."), caixa("txtDataRec"));
    if (caixa("txtDataRecCJuros")->text().isEmpty())
        return recusa(QStringLiteral("Parcelamento pela Administradora deve ser informado."), caixa("txtDataRecCJuros"));
    if (caixa("txtDataRecSJuros")->text().isEmpty())
        return recusa(QStringLiteral("Parcelamento pelo Lojista deve ser informado."), caixa("txtDataRecSJuros"));
    return 0;
}

// ---- clearing ------------------------------------------------------------------------------

void frm_Cad_DCon_1::LimpaCampos() {
    // The line speaks of the save just made; a delete or a cancel after it leaves it untrue.
    // The save itself writes it again once it has cleared the window.
    if (lblReplicacao_) lblReplicacao_->clear();
    // Forgets the answer about the new end. If it stayed true, the next record included would ask
    // for the removal of a loaded one.
    novoFim_ = false;
    lacunas_.clear();
    const bool carregados = bDadosCarregados_;
    bDadosCarregados_ = false;   // the clearing itself is no change
    // The heading row stays and the rest goes; the call below then makes a new cash row with zero
    // rates.
    flgTarifa_->setRowCount(1);
    sbIncluiParcela();
    // Changing these two texts rebuilds the account grids, which shrink to their headings.
    caixa("txtQtdEventos")->setText(QStringLiteral("0"));
    caixa("txtQtdSubContas")->setText(QStringLiteral("0"));
    {
        // The arrows are set in silence. They would otherwise write the two text boxes again, and
        // these would rebuild the grids again.
        const QSignalBlocker a(updConta_), b(updEvento_);
        updConta_->setValue(0);
        updEvento_->setValue(0);
    }
    definirRegra(QStringLiteral("D"));
    // The key lists keep their items and lose only the choice.
    for (const char* n : {"dcProdID", "dcAdmID", "dcLojID"}) DataCombo::limpar(*combo(n));
    for (int p = 0; p < 3; ++p) {
        for (const char* base : {"txtDataRec", "txtDiaMesDRec", "txtDiaCorte"}) caixa(nome(base, p).toLatin1())->clear();
        caixa(nome("txtDataRec", p, "2").toLatin1())->clear();
        combo(nome("cboDataRec", p).toLatin1())->setCurrentIndex(0);
    }
    data("dtpInicial")->setDate(vigencia::semData());
    data("dtpFinal")->setDate(vigencia::semData());
    for (QTableWidget* g : {flgContasCredito_, flgContasDebito_})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (QTableWidgetItem* i = g->item(r, c); i && r > 0 && c > 0) i->setText(QString());
    caixa("txtJuros")->setText(QStringLiteral("0,00"));
    Q_UNUSED(carregados);
    // The flags come after the controls are emptied, so the form ends with no change pending and
    // nothing loaded.
    bAlterouPrazosTaxas_ = false;
    bDadosCarregados_ = false;
    // Empties the loaded key and its dates, which fnValidaDadosContabeis and salvar compare with
    // the screen.
    carregado_ = {};
    SSTab1()->setCurrentIndex(0);
}

// ---- the rate grid -------------------------------------------------------------------------

void frm_Cad_DCon_1::sbIncluiParcela() {
    // The new row's index is also its instalment number: row 1 is the cash row "A Vista", the next
    // one is 2 and so on. The five rate cells are created here, and preencher writes to them
    // without testing for null.
    const int r = flgTarifa_->rowCount();
    flgTarifa_->setRowCount(r + 1);
    flgTarifa_->setItem(r, 0, celula(r == 1 ? QStringLiteral("A Vista") : QString::number(r), Qt::AlignCenter, true));
    for (int c = 1; c <= 5; ++c) flgTarifa_->setItem(r, c, celula(QStringLiteral("0,00"), Qt::AlignRight));
    sbMarcaAlteracao();
}

void frm_Cad_DCon_1::sbExcluiParcela() {
    // The heading and the cash row stay: with fewer than three rows there is no instalment to
    // remove.
    if (flgTarifa_->rowCount() < 3) return;
    // The row's gap mark goes with it. If it stayed, a row added later under the same number and
    // left at zero would be skipped by the save as if the user had not asked for it.
    lacunas_.remove(flgTarifa_->rowCount() - 1);
    flgTarifa_->setRowCount(flgTarifa_->rowCount() - 1);
    sbMarcaAlteracao();
}

void frm_Cad_DCon_1::sbMontaParcelas(int n) {
    // Expects a grid that already has its cash row, so it adds one row less than n: for 3 it adds
    // rows 2 and 3, and for 0 or 1 none.
    for (int i = 1; i < n; ++i) sbIncluiParcela();
}

void frm_Cad_DCon_1::sbMarcaAlteracao() {
    // Does nothing until a record is fully loaded, so neither filling nor clearing the form counts
    // as a change.
    if (!bDadosCarregados_) return;
    bAlterouPrazosTaxas_ = true;
    // Changed rates or rules call for a period of their own. Both dates are emptied, and the check
    // before saving refuses them until the user has entered them again.
    data("dtpInicial")->setDate(vigencia::semData());
    data("dtpFinal")->setDate(vigencia::semData());
}

// ---- the account grids ---------------------------------------------------------------------

void frm_Cad_DCon_1::sbGridContas(const QString& eventos, const QString& contas, const QString& credito,
                                  const QString& debito) {
    bool ok1 = false, ok2 = false;
    // A blank number of events counts as 1 and a blank number of accounts as 0. Two events and
    // three accounts make grids of 3 rows by 4 columns, headings included.
    const int e = (eventos.trimmed().isEmpty() ? QStringLiteral("1") : eventos.trimmed()).toInt(&ok1);
    const int a = (contas.trimmed().isEmpty() ? QStringLiteral("0") : contas.trimmed()).toInt(&ok2);
    // A count that is negative or not a number leaves both grids as they are.
    if (!ok1 || !ok2 || e < 0 || a < 0) return;
    for (QTableWidget* g : {flgContasCredito_, flgContasDebito_}) {
        // The old cells are deleted here with their text, so a caller that wants to keep the
        // accounts must have read them before the call.
        g->clear();
        g->setRowCount(e + 1);
        g->setColumnCount(a + 1);
        g->setItem(0, 0, celula(QString(), Qt::AlignLeft));
        for (int i = 1; i <= e; ++i) g->setItem(i, 0, celula(QStringLiteral("Evento %1").arg(i), Qt::AlignLeft, true));
        for (int j = 1; j <= a; ++j) {
            // Each body cell gets an item, even an empty one, because preencherContas writes
            // through item(i, j) without a test.
            g->setItem(0, j, celula(QStringLiteral("Conta %1").arg(j), Qt::AlignLeft, true));
            for (int i = 1; i <= e; ++i) g->setItem(i, j, celula(QString(), Qt::AlignLeft));
        }
    }
    preencherContas(credito, debito);
}

void frm_Cad_DCon_1::preencherContas(const QString& credito, const QString& debito) {
    // The larger count of the two lists is used, so one pass fills both grids even when one side
    // has fewer events or accounts.
    const int e = std::max(dcont::qtdEventos(credito), dcont::qtdEventos(debito));
    const int a = std::max(dcont::fnQtdContas(credito), dcont::fnQtdContas(debito));
    for (int i = 1; i <= e; ++i)
        for (int j = 1; j <= a + 1; ++j) {
            // Accounts outside the present size are skipped, which is how reducing the counts
            // drops them. Testing the credit grid is enough because sbGridContas gives both the
            // same size.
            if (i >= flgContasCredito_->rowCount() || j >= flgContasCredito_->columnCount()) continue;
            // The grid counts from 1 and the stored list from 0: the cell in row 2, column 1 takes
            // account 0 of event 1.
            flgContasCredito_->item(i, j)->setText(dcont::fnContaDoEvento(j - 1, i - 1, credito));
            flgContasDebito_->item(i, j)->setText(dcont::fnContaDoEvento(j - 1, i - 1, debito));
        }
}

void frm_Cad_DCon_1::refazerContas() {
    // The arguments are evaluated before the call, so the accounts on screen are already copied to
    // text when sbGridContas clears the cells. They then return to the same event and account
    // positions.
    sbGridContas(caixa("txtQtdEventos")->text().trimmed(), caixa("txtQtdSubContas")->text().trimmed(),
                 fnMontaContas("C").trimmed(), fnMontaContas("D").trimmed());
}

QString frm_Cad_DCon_1::fnMontaContas(const QString& tipo) const {
    const QString t = tipo.trimmed();
    // C reads the credit grid and D the debit grid; any other type gives an empty text.
    const QTableWidget* g = t == QLatin1String("C") ? flgContasCredito_ : t == QLatin1String("D") ? flgContasDebito_ : nullptr;
    if (!g) return {};
    QList<QStringList> linhas;
    for (int i = 1; i < g->rowCount(); ++i) {
        QStringList celulas;
        // A cell without an item counts as a blank account, so the ones after it keep their
        // positions in the list.
        for (int j = 1; j < g->columnCount(); ++j) celulas << (g->item(i, j) ? g->item(i, j)->text() : QString());
        linhas << celulas;
    }
    return dcont::montarContas(linhas);
}

// ---- Localizar -----------------------------------------------------------------------------

bool frm_Cad_DCon_1::antesDeLocalizar() {
    // Both flags go down before the read, so that preencher can write to the controls without
    // sbMarcaAlteracao emptying the dates it has just set.
    bAlterouPrazosTaxas_ = false;
    bDadosCarregados_ = false;
    // The key is either wholly blank, which opens the search list, or complete, which reads the
    // record directly. Anything between the two, such as a product without dates, is refused
    // below.
    const bool semLista = DataCombo::valor(*combo("dcAdmID")).isEmpty() && DataCombo::valor(*combo("dcLojID")).isEmpty() &&
                          DataCombo::valor(*combo("dcProdID")).isEmpty();
    const bool semDatas = vigencia::emBranco(data("dtpInicial")->date()) && vigencia::emBranco(data("dtpFinal")->date());
    // Every key field blank: the mechanism shows the search list.
    if (semLista && semDatas) return true;
    if (DataCombo::valor(*combo("dcAdmID")).isEmpty() || DataCombo::valor(*combo("dcLojID")).isEmpty() ||
        DataCombo::valor(*combo("dcProdID")).isEmpty() || vigencia::emBranco(data("dtpInicial")->date()) ||
        vigencia::emBranco(data("dtpFinal")->date())) {
        ui::MsgBox(QStringLiteral("Você deve selecionar todos os campos chave!"), ui::vbInformation);
        // Puts the user back at the first key field, and the false returned stops the search.
        combo("dcProdID")->setFocus();
        return false;
    }
    return true;
}

// The search list, shown with the five members emptied; its choice comes back through them and
// goes to the mechanism in the key's order (product, administrator, store, start, end).
QStringList frm_Cad_DCon_1::escolherNaLista() {
    strAdmID.clear();
    strLojID.clear();
    strPrdID.clear();
    strDataInicial.clear();
    strDataFinal.clear();
    const QStringList k = frm_Cad_DCon_2::escolher(this);
    // The picker answers store, administrator, product, start and end, not the key's order.
    // value() gives an empty text for a missing position, so a list closed without a choice leaves
    // the five members empty.
    strLojID = k.value(0);
    strAdmID = k.value(1);
    strPrdID = k.value(2);
    strDataInicial = k.value(3);
    strDataFinal = k.value(4);
    return {strPrdID, strAdmID, strLojID, strDataInicial, strDataFinal};
}

void frm_Cad_DCon_1::preencher() {
    novoFim_ = false;
    const odbc::Recordset& rs = lido();
    // Kept as the identity of the record: excluir and salvar use this copy, because the dates on
    // the screen are emptied when a rate changes.
    carregado_ = {rs.text(QStringLiteral("Prod_Codigo")).trimmed(), rs.text(QStringLiteral("Adm_Codigo_Admin")).trimmed(),
                  rs.text(QStringLiteral("Loj_Numero_Loja")).trimmed(),
                  rs.value(QStringLiteral("DCont_Data_Inicial")).toDate(),
                  rs.value(QStringLiteral("DCont_Data_Final")).toDate()};
    // The key goes to the screen (the lists read again first).
    sbAtualizaListas();
    const std::pair<const char*, QString> codigos[] = {
        {"dcProdID", carregado_.produto}, {"dcAdmID", carregado_.administradora}, {"dcLojID", carregado_.loja}};
    // findData gives -1 for a code the user's list does not hold, and the combo is then left
    // without a choice. The save falls back on carregado_ for a blank store.
    for (const auto& [n, codigo] : codigos) combo(n)->setCurrentIndex(combo(n)->findData(codigo));
    data("dtpInicial")->setDate(carregado_.inicial);
    data("dtpFinal")->setDate(carregado_.final);
    // The rate grid: the cash row from the header, the instalment rows from their own read.
    flgTarifa_->setUpdatesEnabled(false);
    flgTarifa_->setRowCount(1);
    sbIncluiParcela();
    const char* const caixa1[] = {"DCont_Tarifa", "DCont_Desconto", "DCont_Advaloren"};
    // The header gives the cash row its first three rates; ad valorem 2 and ad valorem with
    // interest stay at the zero sbIncluiParcela wrote.
    for (int c = 1; c <= 3; ++c) flgTarifa_->item(1, c)->setText(moeda(rs.value(QString::fromLatin1(caixa1[c - 1]))));
    caixa("txtJuros")->setText(rs.isNull(QStringLiteral("DCont_Juros_Atraso_Adm"))
                                   ? QStringLiteral("0,00")
                                   : moeda(rs.value(QStringLiteral("DCont_Juros_Atraso_Adm"))));
    // The procedure takes administrator, store and product, in that order, and then the two dates;
    // that is why the key indexes run 1, 2, 0, 3, 4.
    odbc::Recordset parc = executar({"CNC_CONS_DCPARC",
                                     {registries::chave(1), registries::chave(2, Aspas::Numero), registries::chave(0),
                                      registries::busca(3), registries::busca(4)}});
    lacunas_.clear();
    if (!semLinhas(parc)) {
        // The last row read sets the size of the grid, so the procedure has to return its rows in
        // rising order of instalment count.
        parc.moveLast();
        sbMontaParcelas(parc.value(QStringLiteral("DCParc_Parcelas")).toInt());
        // The rows start out marked as gaps, and the loop below unmarks those that have data. With
        // stored counts 2, 3 and 6 the grid shows 2 to 6, and 4 and 5 stay marked.
        for (int r = 2; r < flgTarifa_->rowCount(); ++r) lacunas_.insert(r);
        const char* const colunas[] = {"DCParc_Tarifa", "DCParc_Desconto", "DCParc_Advaloren", "DCParc_Advaloren2",
                                       "DCParc_Advaloren_ComJuros"};
        for (parc.moveFirst(); !parc.isEOF(); parc.moveNext()) {
            const int r = parc.value(QStringLiteral("DCParc_Parcelas")).toInt();
            // A count below 2 belongs to no instalment row and one past the grid has no cell, so
            // both are passed over.
            if (r < 2 || r >= flgTarifa_->rowCount()) continue;
            lacunas_.remove(r);
            for (int c = 1; c <= 5; ++c) flgTarifa_->item(r, c)->setText(moeda(parc.value(QString::fromLatin1(colunas[c - 1]))));
        }
    }
    flgTarifa_->setUpdatesEnabled(true);
    // The payment-date rule and its parameters.
    const QString regra = rs.text(QStringLiteral("DCont_F_Data_Rec")).trimmed();
    // A record without a rule is shown as D. The loading flag is still down, so choosing the
    // option marks no change.
    definirRegra(regra.isEmpty() ? QStringLiteral("D") : regra);
    const char* const segundos[] = {"DCont_Proximo_Dia", "DCont_PDia_Parc_Juros", "DCont_PDia_Parc_Sem_Juros"};
    const char* const primeiros[] = {"DCont_Data_Recebimento", "DCont_DRec_Parc_Juros", "DCont_DRec_Parc_Sem_Juros"};
    const char* const terceiros[] = {"DCont_Data_Recebimento2", "DCont_DRec_Parc_Juros2", "DCont_DRec_Parc_Sem_Juros2"};
    if (const std::optional<dcont::Regra> r = dcont::regraDoCodigo(regra)) {
        for (int p = 0; p < 3; ++p) {
            // One column per plan serves several rules: it holds the day of the month, the weekday
            // or the cut day, depending on the rule's kind of parameters.
            const QString segundo = rs.text(QString::fromLatin1(segundos[p])).trimmed();
            switch (r->parametros) {
                case dcont::Parametros::DiaDoMes:
                    caixa(nome("txtDiaMesDRec", p).toLatin1())->setText(segundo.isEmpty() ? QStringLiteral("0") : segundo);
                    break;
                case dcont::Parametros::DiaSemana:
                    // The stored weekday starts at 1 and the list position at 0: a 3 selects
                    // position 2. A blank selects the first day.
                    combo(nome("cboDataRec", p).toLatin1())->setCurrentIndex(segundo.isEmpty() ? 0 : segundo.toInt() - 1);
                    break;
                case dcont::Parametros::CorteComposto:
                    // A compound cut rule has a second day count besides the cut day, so this case
                    // sets its own box and then goes on into the plain cut case.
                    caixa(nome("txtDataRec", p, "2").toLatin1())->setText(rs.text(QString::fromLatin1(terceiros[p])).trimmed());
                    [[fallthrough]];
                case dcont::Parametros::Corte:
                    caixa(nome("txtDiaCorte", p).toLatin1())->setText(segundo);
                    break;
                case dcont::Parametros::Nenhum: break;
            }
        }
    }
    // A null day count shows as 0 for the revolving plan (the save never leaves it null) and
    // empty for the two instalment plans.
    for (int p = 0; p < 3; ++p)
        caixa(nome("txtDataRec", p).toLatin1())->setText(rs.isNull(QString::fromLatin1(primeiros[p]))
                                                            ? (p == 0 ? QStringLiteral("0") : QString())
                                                            : rs.text(QString::fromLatin1(primeiros[p])).trimmed());
    // The account lists.
    const QString c = rs.text(QStringLiteral("DCont_Conta_Receita"));
    const QString d = rs.text(QStringLiteral("DCont_Conta_Despesa"));
    // The two grids always share one size, so the larger count of each kind is taken.
    const int eventos = std::max(dcont::qtdEventos(c), dcont::qtdEventos(d));
    const int contas = std::max(dcont::fnQtdContas(c), dcont::fnQtdContas(d));
    // Each of these texts rebuilds the grids from what they held before, possibly another record's
    // accounts. The sbGridContas call that brings in the loaded lists must therefore come after
    // them.
    caixa("txtQtdEventos")->setText(QString::number(eventos));
    caixa("txtQtdSubContas")->setText(QString::number(contas));
    {
        // Sets the arrows to the loaded counts in silence, so the next press goes on from there.
        const QSignalBlocker a(updEvento_), b(updConta_);
        updEvento_->setValue(eventos);
        updConta_->setValue(contas);
    }
    sbGridContas(QString::number(eventos), QString::number(contas), c, d);
    SSTab1()->setCurrentIndex(0);
}

void frm_Cad_DCon_1::depoisDeLocalizar() {
    // While altering the store stays choosable, the product and the administrator do not.
    combo("dcLojID")->setEnabled(true);
    // Tracking starts here, after preencher. If the flag had been up during the filling, setting a
    // box would have emptied the dates just loaded.
    bAlterouPrazosTaxas_ = false;
    bDadosCarregados_ = true;
}

// ---- Excluir -------------------------------------------------------------------------------

bool frm_Cad_DCon_1::antesDeExcluir() {
    // The loaded store is passed beside the combo because the combo may be blank or hold another
    // store by now. The last argument lets the check refresh the lists.
    return vigencia::exclusaoPermitida(*combo("dcAdmID"), *combo("dcLojID"), carregado_.loja, [this] { sbAtualizaListas(); });
}

// The key lists read again; each keeps the item it had chosen.
void frm_Cad_DCon_1::sbAtualizaListas() {
    const char* const nomes[] = {"dcProdID", "dcAdmID", "dcLojID"};
    QStringList escolhidos;
    // The chosen codes are saved before the reload, not their positions, since the new list may
    // have another order or other items.
    for (const char* n : nomes) escolhidos << DataCombo::valor(*combo(n));
    carregarListas();
    // A code that is no longer in the list gives -1 and clears the choice; a combo that was blank
    // is not touched.
    for (int i = 0; i < 3; ++i)
        if (!escolhidos[i].isEmpty()) combo(nomes[i])->setCurrentIndex(combo(nomes[i])->findData(escolhidos[i]));
}

// The loaded record goes, whatever dates the pickers show after a change of a rate.
void frm_Cad_DCon_1::excluir() {
    const dcont::Chave& k = carregado_;
    // The reference k to the loaded key is used for both the permission and the call, so the
    // record checked is the record deleted. The call receives p, the proof handed over for that
    // administrator and store.
    vigencia::excluirDoUsuario({QStringLiteral("cnc_dados_contabeis"), QStringLiteral("cnc_dados_contabeis_parc")}, k.administradora, k.loja, [&](const alcance::Prova& p) {
        executar({"SP_CNC_DADOS_CONTABEIS_EXC",
                  {literal(modDralo::fnAspas(k.produto)), literal(modDralo::fnAspas(k.administradora)), literal(k.loja),
                   literal("'" + fmt::date(k.inicial) + "'"), literal("'" + fmt::date(k.final) + "'"),
                   literal(QStringLiteral("1"))}},
                 p);
    });
}

// ---- Salvar --------------------------------------------------------------------------------

namespace {
// Separators for the procedure calls; the number in each name is how many blanks stand before the
// comma.
const QString k14 = QStringLiteral("              , ");
const QString k13 = QStringLiteral("             , ");
const QString k8 = QStringLiteral("        , ");
const QString k7 = QStringLiteral("       , ");
}  // namespace

// A whole-number box as the call writes it; a text that is not one stops the save before
// anything is sent.
QString frm_Cad_DCon_1::inteiro(const char* nomeCaixa) const {
    // An unreadable number throws instead of becoming 0, which would be stored as if the user had
    // typed it.
    const std::optional<QString> v = dcont::textoInteiro(caixa(nomeCaixa)->text());
    if (!v) throw AppError(errnum::kTypeMismatch, QStringLiteral("frm_Cad_DCon_1"), QStringLiteral("Os dados não são numéricos!"));
    return *v;
}

QString frm_Cad_DCon_1::textoCabecalho(bool alteracao, const QString& loja) const {
    const QString regra = QString(regraEscolhida());
    // Read first because it is also tested against the limit of 255: a value of 256 stops the save
    // as an overflow before anything is sent.
    const QString drec = inteiro("txtDataRec");
    if (drec.toInt() > 255) throw AppError(errnum::kOverflow, QStringLiteral("frm_Cad_DCon_1"), QStringLiteral("Estouro"));
    // Takes a rate from row 1, the cash row, which is stored in the header and not among the
    // instalments.
    const auto taxa = [this](int coluna) { return Escrito::raw(dcont::textoTaxa(flgTarifa_->texto(1, coluna))); };
    // The call keeps the blanks its text has always had before each comma.
    QList<Escrito> a {Escrito::text(DataCombo::valor(*combo("dcProdID"))), Escrito::text(DataCombo::valor(*combo("dcAdmID"))),
                      Escrito::raw(loja), Escrito::date(data("dtpInicial")->date()),
                      Escrito::date(data("dtpFinal")->date()).after(k13), taxa(1).after(k13), taxa(2), taxa(3),
                      Escrito::text(regra), Escrito::raw(drec), Escrito::text(dcont::semEventosVaziosNoFim(fnMontaContas("C"))),
                      Escrito::text(dcont::semEventosVaziosNoFim(fnMontaContas("D"))), Escrito::text(globals::gsUsuario)};
    // Only the altering procedure takes the record's stamp, and it takes it right after the user.
    // The arguments go by position, so one inserted elsewhere would shift the values after it.
    if (alteracao) a << Escrito::text(carimbo());
    // The rule goes out again for each of the two instalment plans, each time followed by that
    // plan's own day count. The screen has one choice of rule for the three plans.
    a << Escrito::text(regra) << Escrito::raw(inteiro("txtDataRecCJuros")) << Escrito::text(regra)
      << Escrito::raw(inteiro("txtDataRecSJuros"));
    // The lookup needs no test: the code comes from the options or is the fallback D.
    const dcont::Parametros p = dcont::regraDoCodigo(regra)->parametros;
    // A rule without extra parameters sends three zeros, so the arguments that follow keep their
    // positions.
    if (p == dcont::Parametros::Nenhum) a << Escrito::number(0) << Escrito::number(0).after(QStringLiteral(", "))
                                          << Escrito::number(0).after(QStringLiteral(", "));
    else
        for (int i = 0; i < 3; ++i) {
            QString v;
            // The weekday goes out as the item's data, counted from 1; the other kinds go through
            // inteiro, which refuses a text that is not a whole number.
            if (p == dcont::Parametros::DiaSemana) v = combo(nome("cboDataRec", i).toLatin1())->currentData().toString();
            else if (p == dcont::Parametros::DiaDoMes) v = inteiro(nome("txtDiaMesDRec", i).toLatin1());
            else v = inteiro(nome("txtDiaCorte", i).toLatin1());
            a << Escrito::raw(v);
        }
    const std::optional<QString> juros = dcont::textoJuros(caixa("txtJuros")->text());
    if (!juros) throw AppError(errnum::kTypeMismatch, QStringLiteral("frm_Cad_DCon_1"), QStringLiteral("Os dados não são numéricos!"));
    a << Escrito::raw(*juros);
    // The second day counts are sent under any rule, also when their boxes are hidden, because the
    // procedure takes them at fixed positions.
    for (int i = 0; i < 3; ++i) {
        const std::optional<QString> terceiro = dcont::textoTerceiro(caixa(nome("txtDataRec", i, "2").toLatin1())->text());
        if (!terceiro) throw AppError(errnum::kTypeMismatch, QStringLiteral("frm_Cad_DCon_1"), QStringLiteral("Os dados não são numéricos!"));
        a << Escrito::raw(*terceiro);
    }
    return database::callText(alteracao ? QStringLiteral("SP_CNC_DADOS_CONTABEIS_ALT") : QStringLiteral("SP_CNC_DADOS_CONTABEIS_INC"),
                              a, {.between = k14});
}

bool frm_Cad_DCon_1::parcelaZerada(int r) const {
    // Compares the text as the call would write it, so zeros count as zero whatever notation the
    // grid shows them in.
    for (int c = 1; c <= 5; ++c)
        if (dcont::textoTaxa(flgTarifa_->texto(r, c)) != QLatin1String("0")) return false;
    return true;
}

QStringList frm_Cad_DCon_1::textosParcelas(bool alteracao, const QString& loja) const {
    QStringList textos;
    // Starts at row 2, since the cash row went out with the header. With 2, 3 and 6 stored and
    // nothing changed, only those three are written; a rate typed in row 4 adds that row too.
    for (int r = 2; r < flgTarifa_->rowCount(); ++r) {
        // A count the record has no row for shows at zero; left so, it stays without one.
        if (lacunas_.contains(r) && parcelaZerada(r)) continue;
        QList<Escrito> a {Escrito::text(DataCombo::valor(*combo("dcProdID"))), Escrito::text(DataCombo::valor(*combo("dcAdmID"))),
                          Escrito::raw(loja), Escrito::number(r), Escrito::date(data("dtpInicial")->date()),
                          Escrito::date(data("dtpFinal")->date()).after(k7),
                          Escrito::raw(dcont::textoTaxa(flgTarifa_->texto(r, 1))).after(alteracao ? k7 : k8)};
        // Columns 2 to 5 follow the grid's order, which is also the order of the procedure's last
        // four arguments.
        for (int c = 2; c <= 5; ++c) a << Escrito::raw(dcont::textoTaxa(flgTarifa_->texto(r, c)));
        textos << database::callText(QStringLiteral("SP_CNC_DCON_PARC_INC"), a, {.between = k8});
    }
    return textos;
}

// Runs in stages: validation, the choice between altering and including, the questions about
// stores and gaps, the building of the calls, and last the transaction. A refusal at any stage
// returns with the form still filled, so the user can correct it and save again.
void frm_Cad_DCon_1::salvar() {
    namespace v = registries::vigencia;
    lblReplicacao_->clear();
    if (!funcs::FC_Valida_Administradora(*combo("dcAdmID")) || !funcs::FC_Valida_Loja(*combo("dcLojID"))) return;
    ui::Hourglass ampulheta;   // every end of the save, an error included, puts the pointer back
    if (fnValidaDadosContabeis() != 0) return;
    QDateEdit* ini = data("dtpInicial");
    QDateEdit* fim = data("dtpFinal");
    const v::Carregada carregada {carregado_.inicial, carregado_.final};
    if (!v::vigenciaMantida(bAlterouPrazosTaxas_, iModo(), carregada, *ini, *fim)) return;
    // The period on screen compared with the loaded one decides the path. A new end and a new
    // record both go on as an inclusion, but only the new end also sets novoFim_, which later
    // removes the loaded record.
    switch (v::perguntarVigencia(iModo(), carregada, ini->date(), fim->date())) {
        case v::Caminho::Parar: return;
        case v::Caminho::NovoFim: novoFim_ = true; [[fallthrough]];
        case v::Caminho::NovoRegistro: passarAIncluir(); break;
        case v::Caminho::Alterar: break;
    }
    // Once Yes was answered to the new end, every Salvar until the form is cleared inserts the
    // record with its new end in place of the loaded one.
    const bool removerCarregado = novoFim_ && iModo() == 1;
    // Read after the answer above, because passarAIncluir can have changed the mode.
    const int modo = iModo();
    const QString lojaEscolhida = DataCombo::valor(*combo("dcLojID"));
    // With no store chosen the loaded one takes its place as the record's own store, and the other
    // stores come in through the replication.
    const QString loja = lojaEscolhida.isEmpty() ? carregado_.loja : lojaEscolhida;
    const QString prod = DataCombo::valor(*combo("dcProdID"));
    const QString adm = DataCombo::valor(*combo("dcAdmID"));
    const QDate dIni = ini->date(), dFim = fim->date();
    // The stores below the chosen one, looked up when first needed: after the record's own
    // overlap check while including, at the replication otherwise.
    std::optional<QString> abaixoLido;
    // The hierarchy is read on the first call and kept, so the overlap check and the replication
    // work on the same list. With no store chosen the list is empty.
    const auto abaixo = [&] {
        if (!abaixoLido)
            // Checked as store numbers before it reaches a call.
            abaixoLido = lojaEscolhida.isEmpty() ? QString()
                                                 : v::lista(v::numeros(funcs::FC_Hierarquia_Loja(lojaEscolhida.toInt(), false)));
        return *abaixoLido;
    };
    // Empty parts are skipped, as an empty list would otherwise give one store with a blank
    // number.
    const auto lojasAbaixo = [&] { return abaixo().split(QLatin1Char(','), Qt::SkipEmptyParts); };
    // Builds the overlap query for one store; semSobreposicao receives it as a function together
    // with the record's own store and the ones below.
    const auto intervalo = [&](const QString& l) {
        return database::callText(QStringLiteral("CNC_CONS_DCONT_INTERVALO"),
                                  {Escrito::text(adm), Escrito::text(l), Escrito::text(prod), Escrito::date(dIni), Escrito::date(dFim)});
    };
    bool todasAsLojas = false;
    if (modo == 1) {
        // Without the removal of the loaded record the checks come first, as reads; with it
        // they run inside the transaction, after the removal.
        if (!removerCarregado && !v::semSobreposicao(intervalo, adm, loja, lojasAbaixo)) return;
        // A blank store here comes from an alteration turned into an inclusion. The answer can
        // stop the save, take in the other stores or keep to the loaded one.
        if (lojaEscolhida.isEmpty()) {
            const v::Lojas r = v::perguntarTodasAsLojas(QStringLiteral("Dados Contábeis"), carregado_.loja);
            if (r == v::Lojas::Parar) return;
            todasAsLojas = r == v::Lojas::Todas;
        }
    } else if (lojaEscolhida.isEmpty()) {
        // While altering with a blank store the choice is only between the other stores and giving
        // up; a user who wants one store has to select it.
        if (!v::confirmarTodasAsLojas(QStringLiteral("Dados Contábeis"), avisoLojaAcima())) return;
        todasAsLojas = true;
    }
    // Gaps before and after the period.
    const QString cabecalho = textoCabecalho(modo == 2, loja);
    // Asks for the nearest neighbouring date of the same product, administrator and store on one
    // side of the period; the procedure given decides which side.
    const auto limite = [&](const char* procedimento, const QDate& d) {
        return database::onData(v::daChave(
            adm, loja,
            database::callText(QString::fromLatin1(procedimento),
                               {Escrito::text(prod), Escrito::text(adm), Escrito::raw(loja), Escrito::date(d)},
                               {.between = k13})));
    };
    odbc::Recordset ant = limite("CNC_CONS_DCONT_LIMITE_ANT", dIni);
    odbc::Recordset pos = limite("CNC_CONS_DCONT_LIMITE_POS", dFim);
    // A neighbour one day away leaves no gap. With DATA_ANTERIOR on the 10th, a start on the 11th
    // passes, and a start on the 12th leaves the 11th uncovered and raises the question. No row or
    // a null means there is no neighbour to compare.
    const bool antes = !semLinhas(ant) && !ant.isNull(QStringLiteral("DATA_ANTERIOR")) &&
                       ant.value(QStringLiteral("DATA_ANTERIOR")).toDate() < ini->date().addDays(-1);
    // The same test on the other side: with an end on the 20th, DATA_POSTERIOR on the 21st passes
    // and on the 22nd is a gap.
    const bool depois = !semLinhas(pos) && !pos.isNull(QStringLiteral("DATA_POSTERIOR")) &&
                        pos.value(QStringLiteral("DATA_POSTERIOR")).toDate() > fim->date().addDays(1);
    // A gap is allowed but must be confirmed. No is the default button, so pressing Enter without
    // reading does not save, and any answer but Yes returns.
    if ((antes || depois) &&
        ui::MsgBox(QStringLiteral("Foram encontradas inconsistências neste registro de dados contábeis!\rO cadastramento deste "
                                  "período irá gerar períodos sem dados contábeis de referência para cálculos de vencimentos "
                                  "e tarifas.\r\rDeseja inserir este período mesmo assim?"),
                   ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2, QStringLiteral("Atenção")) != ui::vbYes)
        return;
    // One transaction: the removal of the loaded record (new end), the checks that need it gone,
    // the header, its instalment rows and the copy to the stores below. Any refusal rolls all of
    // it back.
    QStringList escritas {cabecalho};
    // An alteration removes the period's instalment rows and writes the grid's rows again, so one
    // taken out of the grid is gone from the table as well. The removal must come before the
    // inserts that follow it in the list.
    if (modo == 2)
        escritas << database::callText(QStringLiteral("SP_CNC_DCON_PARC_EXC"),
                                       {Escrito::text(prod), Escrito::text(adm), Escrito::raw(loja), Escrito::date(dIni),
                                        Escrito::date(dFim).after(k7)},
                                       {.between = k8});
    // Goes last among the record's own statements, after the header its rows belong to.
    escritas << textosParcelas(modo == 2, loja);
    // Without a store chosen the removal names none, and the procedure removes the period in
    // every store of the network; a user other than "Admin" removes it in the loaded store, his.
    const bool admin = funcs::fnUsuarioAdmin(globals::gsUsuario);
    // An empty text stands for no removal. Otherwise the text uses the loaded key and dates, since
    // the screen already shows the new end.
    const QString remocao = removerCarregado
                                ? v::textoRemocao(QStringLiteral("SP_CNC_DADOS_CONTABEIS_EXC"), carregado_.produto,
                                                  carregado_.administradora,
                                                  lojaEscolhida.isEmpty() && admin ? QString() : carregado_.loja, carregada, true)
                                : QString();
    // Runs inside the transaction. An alteration has nothing to check here, because its key
    // already exists.
    const auto verificacoes = [&] {
        if (modo != 1) return true;
        // Put off until the removal has run: the loaded record covers part of the new period and
        // would be reported as an overlap with itself.
        if (removerCarregado && !v::semSobreposicao(intervalo, adm, loja, lojasAbaixo)) return false;
        // The exact key must be free as well; the product combo is passed along for the case where
        // it is taken.
        return v::chaveLivre(database::callText(QStringLiteral("CNC_CONS_DCONT"),
                                                {Escrito::text(adm), Escrito::raw(loja), Escrito::text(prod),
                                                 Escrito::date(dIni), Escrito::date(dFim)}),
                             adm, loja, combo("dcProdID"));
    };
    // The copy to the stores below goes last, in the same transaction: a refused copy leaves the
    // record itself as it was. The stores below are looked up only once the checks passed.
    // The procedure reads an empty list as every active store of the network: a user other than
    // "Admin" sends his own, read in the save's transaction.
    const bool todas = lojaEscolhida.isEmpty() && todasAsLojas;
    // Unset means that no list of own stores was read; an empty list means it was read and holds
    // none. The replication treats the two in opposite ways.
    std::optional<QList<qint32>> suas;
    const auto destinos = [&]() -> QList<qint32> {
        // With a store chosen, or when only the loaded one was wanted, the targets are the stores
        // below.
        if (!todas) return v::numeros(abaixo());
        QList<qint32> l;
        odbc::Recordset rs = funcs::lojasVisiveis(funcs::QuaisLojas::Ativas);
        // A result that is closed or empty leaves the list empty. The loop leaves out the record's
        // own store, which would otherwise be a copy of itself.
        if (rs.isOpen() && rs.recordCount() > 0)
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
                if (const qint32 n = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt(); QString::number(n) != loja.trimmed()) l << n;
        // Kept for replicacao, which therefore has to run after destinos to see it.
        suas = l;
        return l;
    };
    const auto replicacao = [&]() -> QStringList {
        // No stores below and no request for the others: there is nothing to copy, and no
        // statement is sent.
        if (abaixo().isEmpty() && !todas) return {};
        // This return matters: an empty list sent to the procedure would reach the active stores
        // of the whole network, so a user whose list came back empty must send nothing.
        if (todas && suas && suas->isEmpty()) return {};
        const QString s8 = modo == 2 ? k7 : k8;
        const QString q7 = modo == 2 ? QStringLiteral("      , ") : k7;
        // For the other stores the text is the user's own list when one was read, and blank,
        // meaning the active stores, when none was. For a chosen store it is the list of those
        // below.
        const QString lista = todas ? (suas ? v::lista(*suas) : QString()) : abaixo();
        return {database::callText(QStringLiteral("SP_CNC_DCON_REPLICA"),
                                   {Escrito::text(prod), Escrito::text(adm), Escrito::raw(loja), Escrito::date(dIni),
                                    Escrito::date(dFim).after(q7), Escrito::text(lista).after(q7)},
                                   {.between = s8})};
    };
    // The replication answers how many stores it changed (a store that already held exactly
    // these data is not one); a procedure that answers nothing leaves the number unknown.
    std::optional<int> alteradas;
    // Tells a save without replication, which shows no line, from one that replicated without
    // reporting a number.
    bool replicou = false;
    const auto contar = [&](const odbc::Recordset& rs) {
        replicou = true;
        // The column is looked for before it is read, as the procedure may answer without it;
        // alteradas then stays unset while replicou is already true.
        if (!semLinhas(rs) && rs.indexOf(QStringLiteral("Qtd_Lojas")) >= 0 && !rs.isNull(QStringLiteral("Qtd_Lojas")))
            alteradas = rs.value(QStringLiteral("Qtd_Lojas")).toInt();
    };
    // The user's right is checked for what is written and for what is removed, so the loaded
    // administrator and store are listed beside the new ones when there is a removal. A false
    // answer leaves the form as it is, without the success message.
    if (!v::gravarDoUsuario({QStringLiteral("cnc_dados_contabeis"), QStringLiteral("cnc_dados_contabeis_parc")}, {adm, removerCarregado ? carregado_.administradora : QString()},
                            {loja, removerCarregado ? carregado_.loja : QString()}, destinos,
                            [&](const alcance::Prova& p) { return v::gravar(p, remocao, verificacoes, escritas, replicacao, contar); }))
        return;
    ui::MsgBox(modo == 1 ? QStringLiteral("O Registro foi adicionado com sucesso!") : QStringLiteral("O Registro foi alterado com sucesso!"),
               ui::vbInformation, QStringLiteral("Aviso!"));
    // The lists are read again while the form still holds its choices; the cancel on the next line
    // then empties it.
    sbAtualizaListas();
    Cancelar();
    // Must come after Cancelar, whose clearing empties this label. Without a replication it stays
    // blank.
    lblReplicacao_->setText(replicou ? dcont::textoReplicacao(alteradas, lojaEscolhida.isEmpty()) : QString());
}

// The warning before the all-stores question while altering: the loaded store's upper store.
QString frm_Cad_DCon_1::avisoLojaAcima() const {
    // A text that is not a number converts to 0, so a missing or invalid store gives no warning.
    if (carregado_.loja.toInt() <= 0) return {};
    // The loaded store, which the rule saw when it was read; its upper store's name alone.
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    odbc::Recordset rs = database::onData(database::Envio::daLoja(
        regra, carregado_.loja.toInt(),
        "SELECT Loj_Numero_Loja, Loj_Numero_Loja_Sup, Loj_Nome_Loja FROM CNC_Loja WHERE Loj_Numero_Loja = " +
            QString::number(carregado_.loja.toInt())));
    // A store that is not found, or that has no upper store, is at the top of its branch, and the
    // question is asked without the warning.
    if (semLinhas(rs) || rs.isNull(QStringLiteral("Loj_Numero_Loja_Sup")) || rs.value(QStringLiteral("Loj_Numero_Loja_Sup")).toInt() <= 0)
        return {};
    const int sup = rs.value(QStringLiteral("Loj_Numero_Loja_Sup")).toInt();
    // The upper store's name, which the warning names whether he holds it or not.
    odbc::Recordset n = database::onData(database::Envio::daEmpresa(
        "the name of the loaded store's upper store, named in the warning",
        "SELECT Loj_Nome_Loja FROM CNC_Loja WHERE Loj_Numero_Loja = " + QString::number(sup)));
    return "A loja (" + carregado_.loja + " - " + rs.text(QStringLiteral("Loj_Nome_Loja")).toUpper() +
           ") contém uma outra Loja acima dela (" + QString::number(sup) + " - " +
           (semLinhas(n) ? QString() : n.text(QStringLiteral("Loj_Nome_Loja"))) + ") na Hierarquia de Lojas.\r\n";
}

// ---- the print ----------------------------------------------------------------------------

// The default layout's query: every row for "Admin"; for another user the rows of his
// administrators and of the stores of his hierarchy (none when he has none). The three codes
// are read too, for the selection formula, and the validity, without which two periods of one
// store print as the same line twice.
namespace {
const visibilidade::Colunas kColunasRelatorio{QStringLiteral("CNC_Dados_Contabeis.ADM_CODIGO_ADMIN"),
                                              QStringLiteral("CNC_Loja.LOJ_NUMERO_LOJA")};
}  // namespace

// The same rule gives the restriction whatever the caller has chosen on the screen; those choices
// go separately, in the selection formula. The outer joins keep a record whose administrator or
// store is missing, while one without its product does not print.
QString frm_Cad_DCon_1::sqlRelatorio(const visibilidade::Regra& regra) {
    // His administrators (joined with his links on one base) and his stores.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(regra, kColunasRelatorio),
        {"SELECT CNC_Dados_Contabeis.DCont_Tarifa, CNC_Dados_Contabeis.DCont_Desconto, CNC_Dados_Contabeis.DCont_Advaloren, "
         "CNC_Dados_Contabeis.DCont_Data_Recebimento, CNC_Dados_Contabeis.DCont_Conta_Receita, "
         "CNC_Dados_Contabeis.DCont_Conta_Despesa, CNC_Administradora.Adm_Nome_Administradora, "
         "CNC_Loja.Loj_Nome_Loja, CNC_Produto.Prod_Nome_Produto, CNC_Dados_Contabeis.Adm_Codigo_Admin, "
         "CNC_Dados_Contabeis.Loj_Numero_Loja, CNC_Dados_Contabeis.Prod_Codigo, CNC_Dados_Contabeis.DCont_Data_Inicial, "
         "CNC_Dados_Contabeis.DCont_Data_Final "
         "FROM (CNC_Dados_Contabeis "
         "LEFT OUTER JOIN CNC_Administradora ON CNC_Dados_Contabeis.Adm_Codigo_Admin = CNC_Administradora.Adm_Codigo_Admin "
         "LEFT OUTER JOIN CNC_Loja ON CNC_Dados_Contabeis.Loj_Numero_Loja = CNC_Loja.Loj_Numero_Loja) "
         "INNER JOIN CNC_Produto ON CNC_Dados_Contabeis.Prod_Codigo = CNC_Produto.Prod_Codigo"});
    // Ordered by name, first the product and then the administrator, as the report shows names and
    // not codes.
    return s.ordenar({QStringLiteral("CNC_Produto.Prod_Nome_Produto ASC"), QStringLiteral("CNC_Administradora.Adm_Nome_Administradora ASC")})
        .texto();
}

void frm_Cad_DCon_1::sbFormulaRelatorio(report::Engine& e, const QString& sistema, const QString& adm, const QString& loja,
                                        const QString& prod) {
    // The stored codes may hold an apostrophe: each goes in quoted, the store as the number it is.
    e.setFormula(0, "sistema = '" + relatorio::textoSelecao(sistema) + "'");
    // Only the filled keys become terms. Administrator A1 with store 12 and no product gives the
    // administrator's term, " and " and the store's term; with none chosen the formula is empty
    // and selects the rows of the query.
    QStringList termos;
    if (!adm.trimmed().isEmpty()) termos << "{CNC_Dados_Contabeis.Adm_Codigo_Admin} = '" + relatorio::textoSelecao(adm) + "'";
    // Converted to a number before it enters the formula, so the text of the store cannot add
    // anything to it; a text that is not a number becomes 0.
    if (!loja.trimmed().isEmpty()) termos << "{CNC_Dados_Contabeis.Loj_Numero_Loja} = " + QString::number(loja.trimmed().toLongLong());
    if (!prod.trimmed().isEmpty()) termos << "{CNC_Dados_Contabeis.Prod_Codigo} = '" + relatorio::textoSelecao(prod) + "'";
    e.setSelectionFormula(termos.join(QStringLiteral(" and ")));
}

// Prints one of two layouts: the plain list, which runs the query built here and a selection
// formula, or the layout with breaks, which takes its choices as parameters. The keys on the
// screen narrow either one.
void frm_Cad_DCon_1::imprimir() {
    if (!funcs::FC_Valida_Administradora(*combo("dcAdmID")) || !funcs::FC_Valida_Loja(*combo("dcLojID"))) return;
    const QString conexao = database::connection();
    const QString prefixo = FuncSQL::fnSQLPrefixoParametro(conexao);
    const QString adm = DataCombo::valor(*combo("dcAdmID"));
    const QString loja = DataCombo::valor(*combo("dcLojID"));
    const QString prod = DataCombo::valor(*combo("dcProdID"));
    const std::optional<frmRelatOptsDCont::Escolha> escolha = frmRelatOptsDCont::escolher(this);
    // Closing the options window without a choice prints nothing and logs nothing.
    if (!escolha) return;
    // The engine is created on the first print and kept for the next ones. The reset below clears
    // what the previous print left, since one layout sets a query and a formula and the other sets
    // parameters.
    if (!relatorio_) relatorio_ = report::createEngine();
    report::Engine& e = *relatorio_;
    e.reset();
    e.setWindowTitle(QStringLiteral("Cadastro de Dados Contábeis (Visualização)"));
    if (escolha->Relat == 0) {
        e.setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_DADOS_CONTABEIS"), conexao));
        sbFormulaRelatorio(e, relatorio::sistema(), adm, loja, prod);
        // One rule object serves both the sending and sqlRelatorio, so the two work from the same
        // restriction.
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        // The callback ignores the condition it is offered, because sqlRelatorio builds the
        // restriction into the statement itself.
        e.setSqlQuery(database::ConsultaDeRelatorio(
            database::Envio::daRegra(regra, kColunasRelatorio, [&](const QString&) { return sqlRelatorio(regra); })));
        e.setConnect(funcs::FC_Conexao_Relatorio());
    } else {
        e.setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_DADOS_CONTABEIS_QUEBRA"), conexao));
        // A parameter needs a value even when its key is blank, and -1 stands for a key not
        // chosen.
        const auto ou = [](const QString& v) { return v.isEmpty() ? QStringLiteral("-1") : v; };
        // Each text holds name, value and the word true, separated by semicolons. Option 1 sends
        // SU as the kind of break and the other options TL. The user's parameter has a fixed @ in
        // place of the prefix that depends on the database.
        const QStringList textos = {
            prefixo + "TIPO_QUEBRA;" + (escolha->Relat == 1 ? "SU" : "TL") + ";true",
            prefixo + "LOJA_SUP;" + QString::number(escolha->RelatLoja) + ";true",
            prefixo + "CODIGO_ADMIN;" + ou(adm) + ";true",
            prefixo + "NUM_LOJA;" + ou(loja) + ";true",
            prefixo + "PROD_CODIGO;" + ou(prod) + ";true",
            "@USUARIO;" + globals::gsUsuario + ";true"};
        for (int i = 0; i < textos.size(); ++i) e.setParameterField(i, textos[i]);
        const QString cursor = relatorio::parametroCursor(FuncSQL::fnTipoBanco(conexao));
        // The cursor parameter takes the next position after the six above, index 6, and is set
        // only where the kind of database has one.
        if (!cursor.isEmpty()) e.setParameterField(int(textos.size()), cursor);
        e.setConnect(funcs::FC_Conexao_Relatorio_DBQ());
    }
    e.setWindowState(report::WindowState::Maximized);
    e.run();
    // Logged after the run, under the same code the definition gives for the print.
    sbGravaLogAtividade(globals::gsUsuario, 602008, QString(), nullptr, QString(), QString());
}
