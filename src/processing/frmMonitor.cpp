/*
 * Builds the monitor window and runs its searches. Every search goes through buscar, whether it
 * comes from the load, a button or the timer: it checks the filters, reads them once, loads four
 * record sets and redraws the chart and counters from them. Those sets stay in the window as
 * shared state, and the drill-downs and the two check boxes work on filtered copies of them
 * without going back to the database. The events of a file and its processing detail are fetched
 * only when asked for. A refused search leaves the earlier results on screen, while a failed load
 * empties everything.
 */
#include "processing/frmMonitor.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "platform/core/LeadingNumber.h"
#include "session/Visibilidade.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/chart/Chart.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "processing/AtualizacaoMonitor.h"
#include "processing/ListaMonitor.h"
#include "processing/frmArqProc_Det.h"
#include "processing/frmMonitorPopups.h"
#include "forms/FuncsControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <span>

namespace {
// Goes with each company-wide call made here: the origin and file type lists, the searches with no
// store chosen and the events of one file.
const char* const kMonitorDaEmpresa =
    "the file-processing monitor: the company's origins, file types and files, every store's with none chosen";


using inquiry::coluna;
using odbc::ColumnFormat;

const QString kTitulo = QStringLiteral("Monitor ZEL");

// One counter row of the chart tab: the code its button drills down by, the UTF-8 caption, and the
// object names of the box and the button.
struct Contador {
    int codigo;
    const char* rotulo;
    const char* caixa;
    const char* botao;
};
// The position in this table ties a row to its figure: row i fills status_[i], and desenhar writes
// c.status[i] there. The boxes are stored through a bare pointer, so a seventh row needs a larger
// status_ array as well, or it would be written past the end.
const Contador kStatus[] = {
    {1, "Aguardando processamento", "txtAguardandoProcessamento", "cmdAguardandoProcessamento"},
    {2, "Processando", "txtProcessando", "cmdProcessando"},
    {3, "Aguardando reprocessamento", "txtAguardandoReprocessamento", "cmdAguardandoReprocessamento"},
    {4, "Processado", "txtProcessado", "cmdProcessado"},
    {5, "Processamento não concluído", "txtProcessamentoNaoConcluido", "cmdProcessamentoNaoConcluido"},
    {6, "Processamento com ocorrências", "txtProcessamentoComOcorrencias", "cmdProcessamentoComOcorrencias"},
};
// The same rule by position holds here: row i fills ocorrencias_[i], which receives element i of
// monitor::contarOcorrencias. The array holds five boxes, so the table, the array and that result
// must change together.
const Contador kOcorrencias[] = {
    {7, "Não achou lojas / código de origem", "txtNaoAchouLojas", "cmdNaoAchouLojas"},
    {8, "Layout inválido", "txtLayoutInvalido", "cmdLayoutInvalido"},
    {9, "Arquivo vazio", "txtArquivoVazio", "cmdArquivoVazio"},
    {10, "Sem header ou trailer", "txtSemHeaderTrailer", "cmdSemHeaderTrailer"},
    {11, "Divergência de linhas no trailer", "txtDivergenciaLinhasTrailer", "cmdDivergenciaLinhasTrailer"},
};

// The columns of the two received-file grids; the two keys are hidden and read by position.
QList<odbc::ModelColumn> colunasRecebidos() {
    // The first two positions are fixed: exibirEventos reads column 0 as the file's key and log
    // reads column 1 as the identity of its processing. New columns belong after them.
    QList<odbc::ModelColumn> c{
        coluna("ID_ARQUIVO_RECEBIDO", "ARQR_ID_ARQUIVO_RECEBIDO"), coluna("APROC_IDENTIDADE", "APROC_IDENTIDADE "),
        coluna("OR_NOME", "Origem do Arquivo"), coluna("Loj_Nome_Loja", "Loja"), coluna("TARQ_IDENTIFICACAO", "Tipo Arquivo"),
        coluna("ARQR_NOME_ARQUIVO", "Nome Arquivo"), coluna("EVE_NOME_EVENTO", "Status Processamento"),
        coluna("ARQR_DATA_RECEBIMENTO", "Previsão Recebimento", ColumnFormat::Auto),
        coluna("ARQR_DATA_INCLUSAO", "Efetiva Recebimento", ColumnFormat::Auto),
        coluna("ARQR_DATA_MOVIMENTO", "Movimento", ColumnFormat::Auto),
        coluna("ARQR_DATA_CRIACAO", "Criação Arquivo", ColumnFormat::Auto)};
    c[0].visible = false;
    c[1].visible = false;
    return c;
}

// No sort on a header click; the double-click is the window's own.
ResultGrid* grade(const char* nome, const QList<odbc::ModelColumn>& colunas, bool dica) {
    ResultGrid* g = monitor::grade(nome, colunas, true);
    // The hint is asked for only on the two received-file grids, the ones whose double-click the
    // constructor connects.
    if (dica) g->grid()->setToolTip(QStringLiteral("Duplo clique para exibir os eventos do arquivo"));
    return g;
}

QLineEdit* caixa(const char* nome) {
    auto* e = new QLineEdit(QStringLiteral("0"));
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    // Right-aligned so that the figures of a column of boxes line up by their last digit.
    e->setAlignment(Qt::AlignRight);
    forms::layout::detail::setChars(*e, 6, true);
    return e;
}

void escrever(QLineEdit* e, qint64 n) { e->setText(QString::number(n)); }

// The keys that find a list's row again after a search: a file, an expected file, and an event
// of a file (its code and moment).
ResultGrid::RowKey chave(std::initializer_list<const char*> campos) {
    // The names are copied into a list that the returned function owns, because the array behind
    // an initializer_list is gone once this call ends, while the key function is used at every
    // later rebind.
    QStringList nomes;
    for (const char* c : campos) nomes << QString::fromLatin1(c);
    return [nomes](const odbc::Recordset& rs, int linha) {
        QVariantList k;
        // The field is looked up by name in the set being read, so the key does not depend on the
        // order of the columns. The key is the list of values in the order the names were given.
        for (const QString& n : nomes) k << rs.valueAt(linha, rs.indexOf(n));
        return k;
    };
}
const ResultGrid::RowKey kChaveRecebido = chave({"ID_ARQUIVO_RECEBIDO"});
// The file alone would not do here: a file with two events has two rows, and both would answer to
// the same key.
const ResultGrid::RowKey kChaveEvento = chave({"ID_ARQUIVO_RECEBIDO", "EVE_ID_EVENTO", "EVD_DATA_EVENTO"});
const ResultGrid::RowKey kChavePrevisto = chave({"ID_ARQUIVO_PREVISTO"});

}  // namespace

// Only builds the controls and wires them; the first load is handed to base_ as a callback at the
// end. Most member pointers are filled by bind while the layout is being put together, so nothing
// may use them before that.
frmMonitor::frmMonitor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMonitor"));
    setWindowTitle(kTitulo);
    using namespace forms::layout;

    // Builds one date filter line and fills the given Datas. The toggle handler keeps a reference
    // to d, so d must live as long as the window: the callers pass members, and a local variable
    // would be left dangling.
    auto datas = [](const char* chk, const char* legenda, const char* de, const char* ate, Datas& d) {
        return Row {
            Check(chk, legenda).bind(d.chk).minChars(24).onToggled([&d](bool on) {
                d.de->setEnabled(on);
                d.ate->setEnabled(on);
            }),
            "De:", DateEdit(de).bind(d.de), "Até:", DateEdit(ate).bind(d.ate), st,
        };
    };

    // Tab 1: the chart and its boxes.
    MSChartMonitor = new chart::ChartView;
    MSChartMonitor->setObjectName(QStringLiteral("MSChartMonitor"));
    // Its width is what the legend asks for (the chart's own hint).
    MSChartMonitor->setMinimumHeight(300);
    // A counter's caption, box and "..." button per row, the button drilling down by its code.
    auto contadores = [](std::span<const Contador> tabela, QLineEdit** caixas, const std::function<void(int)>& abrir) {
        Grid g {};
        for (size_t i = 0; i < tabela.size(); ++i) {
            const Contador& c = tabela[i];
            // Nothing checks the length here: caixas must have room for as many boxes as the table
            // has rows.
            caixas[i] = caixa(c.caixa);
            g.add(QString::fromUtf8(c.rotulo)).add(caixas[i])
                .add(Button(c.botao, "...").chars(3).onClicked([abrir, codigo = c.codigo] { abrir(codigo); }))
                .add(br);
        }
        return g;
    };
    Grid statusGrid = contadores(kStatus, status_.data(), [this](int codigo) { exibirPorStatus(codigo); });
    Grid ocorrenciasGrid = contadores(kOcorrencias, ocorrencias_.data(), [this](int codigo) { exibirPorOcorrencia(codigo); });
    txtArquivosPrevistos = caixa("txtArquivosPrevistos");
    txtArquivosRecebidos = caixa("txtArquivosRecebidos");
    txtArquivosRecebidosNaoPrevistos = caixa("txtArquivosRecebidosNaoPrevistos");
    txtArquivosPrevistoNaoRecebidos = caixa("txtArquivosPrevistoNaoRecebidos");
    // The totals whose button opens the received list go through verTotais, which sets the check
    // boxes first. The expected-but-missing files have a list of their own that each search fills,
    // so their button only changes the tab. The count of expected files has no list and no button.
    Grid totais {
        "Arquivos previstos", txtArquivosPrevistos, br,
        "Arquivos recebidos", txtArquivosRecebidos,
        Button("cmdArquivosRecebidos", "...").chars(3).onClicked([this] { verTotais(true, true); }), br,
        "Arquivos recebidos não previstos", txtArquivosRecebidosNaoPrevistos,
        Button("cmdArquivosRecebidosNaoPrevistos", "...").chars(3).onClicked([this] { verTotais(false, true); }), br,
        "Arquivos previstos e não recebidos", txtArquivosPrevistoNaoRecebidos,
        Button("cmdArquivosPrevistoNaoRecebidos", "...").chars(3).onClicked([this] { SSTabGrafico->setCurrentIndex(4); }),
    };

    DataGridArquivosRecebidos = grade("DataGridArquivosRecebidos", colunasRecebidos(), true);
    DataGridPendenciasRecebidos = grade("DataGridPendenciasRecebidos", colunasRecebidos(), true);
    QList<odbc::ModelColumn> previstos{
        coluna("ID_ARQUIVO_PREVISTO", "ARQP_ID_ARQUIVO_PREVISTO"), coluna("OR_NOME", "Origem do Arquivo"),
        coluna("Loj_Nome_Loja", "Loja"), coluna("TARQ_IDENTIFICACAO", "Tipo Arquivo"),
        coluna("ARQP_DATA_RECEBIMENTO", "Data Previsão Recebimento", ColumnFormat::Auto),
        coluna("ARQP_DATA_MOVIMENTO", "Data Movimento", ColumnFormat::Auto)};
    // Hidden like the keys of the other grids; kChavePrevisto finds the row again by this field
    // after a search.
    previstos[0].visible = false;
    DataGridPendenciasPrevistos = grade("DataGridPendenciasPrevistos", previstos, false);
    for (ResultGrid* g : {DataGridArquivosRecebidos, DataGridPendenciasRecebidos})
        connect(g->grid(), &QTableView::doubleClicked, this, [this, g](const QModelIndex& i) {
            // exibirEventos works from the grid's current row, so the row clicked is made current
            // first.
            if (i.isValid()) g->setCurrentRow(i.row());
            exibirEventos(*g);
        });

    // A page's list, with its log button.
    auto comLog = [this](ResultGrid* g, const char* botao, QPushButton*& log) -> Item {
        // The parameter log hides the method of the same name, hence this->log. The grid pointer
        // is captured by value because the click comes long after this call has returned.
        return Button(botao, "&Log").bind(log).onClicked([this, g] { this->log(*g); });
    };

    // The tabs are addressed elsewhere by position: 1 is the chart, 2 the received files and 4 the
    // expected files not received. A tab inserted before any of these shifts the numbers in
    // buscar, carregar, verTotais and the button handlers.
    Column {
        Row {
            Grow(Tabs(QStringLiteral("SSTabGrafico"), {
                Tab{"Filtros Avançados", Column {
                    Group("Filtro", Column {
                        Form {
                            Label("lblLoja", "Loja:"), Combo("cboLoja").editable().bind(cboLoja).minChars(30),
                            Label("lblOrigem", "Origem do Arquivo:"),
                            Combo("cboOrigemArquivo").editable().bind(cboOrigemArquivo).minChars(30)
                                .onComboTextChanged([this](const QString& t) {
                                    FormHelper::operacao([&] {
                                        // Without an origin there are no types to choose from: the
                                        // type is cleared and its combo disabled, the same state
                                        // limparFiltros leaves.
                                        if (t.isEmpty()) {
                                            DataCombo::limpar(*cboTipoArquivo);
                                            cboTipoArquivo->setEnabled(false);
                                            return;
                                        }
                                        // The types depend on the origin, so they are read again
                                        // at each change of its text, and before the combo is
                                        // enabled.
                                        popularTipoExtrato(DataCombo::valorDoTexto(*cboOrigemArquivo));
                                        cboTipoArquivo->setEnabled(true);
                                    });
                                }),
                            Label("lblTipo", "Tipo Arquivo:"), Combo("cboTipoArquivo").editable().bind(cboTipoArquivo).minChars(30),
                            Label("lblStatus", "Status processamento:"),
                            Combo("cboStatusProcessamento").editable().bind(cboStatusProcessamento).minChars(30),
                            Label("lblNome", "Nome do arquivo:"), Edit("txtNomeArquivo").bind(txtNomeArquivo).minChars(30),
                        },
                        datas("chkDataEfetivaRecebimento", "Data Efetiva Recebimento", "dtpDeDataEfetivaRecebimento",
                              "dtpAteDataEfetivaRecebimento", efetiva_),
                        datas("chkDataPrevisaoRecebimento", "Data Previsão Recebimento", "dtpDeDataPrevisaoRecebimento",
                              "dtpAteDataPrevisaoRecebimento", previsao_),
                        datas("chkDataMovimento", "Data Movimento", "dtpDeMovimento", "dtpAteMovimento", movimento_),
                        datas("chkDataCriacao", "Data Criação Arquivo", "dtpDeCriacao", "dtpAteCriacao", criacao_),
                    }),
                    Row {
                        IconButton("cmdFiltrar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                            .onClicked([this] { buscar(); }),
                        st,
                        Frame("framLimpar").holding(Row {
                            Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { limparFiltros(); }); }),
                            Button("cmdCancelar", "&Cancelar").onClicked([this] {
                                // Cancel returns to the chart and searches again with the default
                                // filters, while the Limpar button beside it only clears and waits
                                // for the user to search.
                                SSTabGrafico->setCurrentIndex(1);
                                FormHelper::operacao([this] { limparFiltros(); });
                                buscar();
                            }),
                        }.margins(0)),
                    },
                    st,
                }},
                Tab{"Gráfico de Monitoração", Row {
                    Grow(MSChartMonitor),
                    Column {
                        statusGrid.margins(0),
                        Group("Totais", totais),
                        Group("Ocorrências", ocorrenciasGrid),
                        st,
                    },
                }},
                Tab{"Relação de Arquivos Recebidos", Column {
                    Group("Filtro", Row {
                        Check("chkArquivosPrevistos", "Arquivos Recebidos e Previstos").checked().bind(chkArquivosPrevistos)
                            .onToggled([this](bool) { FormHelper::operacao([this] { filtrarPrevistos(); }); }),
                        Check("chkArquivosNaoPrevistos", "Arquivos Recebidos Não Previstos").checked().bind(chkArquivosNaoPrevistos)
                            .onToggled([this](bool) { FormHelper::operacao([this] { filtrarPrevistos(); }); }),
                        st,
                    }),
                    monitor::lista("Arquivos Filtrados", DataGridArquivosRecebidos,
                                   {"TOTAL DE ARQUIVOS:", "txtTotalArquivosRecebidos"}, txtTotalArquivosRecebidos,
                                   {comLog(DataGridArquivosRecebidos, "cmdLogArquivosRecebidos", cmdLogArquivosRecebidos)}),
                }},
                Tab{"Pendências Operacionais Recebidos", Column {
                    monitor::lista("Pendências Arquivos Recebidos", DataGridPendenciasRecebidos,
                                   {"TOTAL DE REGISTROS:", "txtTotalPendenciasRecebidos"}, txtTotalPendenciasRecebidos,
                                   {comLog(DataGridPendenciasRecebidos, "cmdLogPendenciasRecebidos", cmdLogPendenciasRecebidos)}),
                }},
                Tab{"Pendências Operacionais Previstos", Column {
                    monitor::lista("Arquivos Previstos e Não Recebidos", DataGridPendenciasPrevistos,
                                   {"TOTAL DE ARQUIVOS:", "txtTotalPendenciasPrevistos"}, txtTotalPendenciasPrevistos),
                }},
            }, &SSTabGrafico)),
        },
        Row {
            st,
            Button("cmdAtualizar", "Atualizar").onClicked([this] { buscar(); }),
            Button("cmdAjuda", "&Ajuda").enabled(false),
            Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }),
        },
    }.attachTo(this);

    // The refresh runs the same buscar as the buttons, with its checks and its questions, on
    // whatever the filters hold at that moment.
    atualizacao_ = new AtualizacaoMonitor([this] { buscar(); }, this);
    atualizacao_->timer()->setObjectName(QStringLiteral("TimerMonitor"));
    base_ = new FormHelper(*this);
    // No activation handling: the statements keep the option code the last form check left.
    base_->setVerificaForm(false);
    base_->setCarga([this] { carregar(); });
}

// ---------------------------------------------------------------- load and lists

void frmMonitor::carregar() {
    FormHelper::operacao([this] {
        SSTabGrafico->setCurrentIndex(1);
        // Comes before the first search because it gives the filters values that validar accepts:
        // today at both ends and the effective receipt date ticked. With neither receipt date
        // ticked the search would be refused.
        limparFiltros();
        funcs::FC_Preenche_Lojas(*cboLoja);
        popularOrigem();
        popularStatusProcessamento();
    });
    buscar();
    atualizacao_->definirLimite(funcs::FC_Valor_Config(618));
    // Started last, so the first search is over and the limit from the configuration is set before
    // the timer can fire.
    atualizacao_->timer()->start();
}

void frmMonitor::popularOrigem() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        DataCombo::carregarListas({{cboOrigemArquivo, QStringLiteral("CNC_CONS_OR NULL, NULL"), QStringLiteral("Or_Nome"),
                                    QStringLiteral("Or_Codigo"), kMonitorDaEmpresa}});
    });
}

void frmMonitor::popularTipoExtrato(const QString& origem) {
    FormHelper::operacao([&] {
        ui::Hourglass ampulheta;
        // Cleared before the new list is read, so that a type chosen for the earlier origin does
        // not stay behind.
        DataCombo::limpar(*cboTipoArquivo);
        // The origin goes in as a text argument built by callText, not joined to the statement by
        // hand.
        DataCombo::carregarListas({{cboTipoArquivo, database::callText(QStringLiteral("CNC_TIPO_ARQUIVO"), {database::Arg::text(origem)}),
                                    QStringLiteral("TARQ_IDENTIFICACAO"), QStringLiteral("TARQ_ID_TIPO_ARQUIVO"), kMonitorDaEmpresa}});
    });
}

void frmMonitor::popularStatusProcessamento() {
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        DataCombo::carregarListas({{cboStatusProcessamento, QStringLiteral("CNC_EVENTO "), QStringLiteral("EVE_NOME_EVENTO"),
                                    QStringLiteral("EVE_ID_EVENTO")}});
    });
}

// ---------------------------------------------------------------- the search

monitor::Filtro frmMonitor::filtro() const {
    monitor::Filtro f;
    // With true, a value that is not a whole number is sent as NULL, just as no choice is. The
    // origin passes false because its code is text and need not be a number.
    f.loja = monitor::valorCombo(*cboLoja, true);
    f.origem = monitor::valorCombo(*cboOrigemArquivo, false);
    f.tipo = monitor::valorCombo(*cboTipoArquivo, true);
    f.status = monitor::valorCombo(*cboStatusProcessamento, true);
    f.nome = monitor::padraoNome(txtNomeArquivo->text());
    // The dates are copied even when the box is not ticked; the flag beside them tells whether the
    // period counts.
    auto par = [](const Datas& d) { return monitor::Periodo{d.chk->isChecked(), d.de->date(), d.ate->date()}; };
    f.movimento = par(movimento_);
    f.previsao = par(previsao_);
    f.criacao = par(criacao_);
    f.efetiva = par(efetiva_);
    return f;
}

bool frmMonitor::validar() const {
    // Shows the message and returns false, so that one return statement both reports the reason
    // and refuses the search.
    auto recusar = [](const char* texto) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbCritical, kTitulo);
        return false;
    };
    // A store typed that the list does not hold (another's, or a number) narrows nothing: refused.
    if (!funcs::FC_Valida_Loja(*cboLoja)) return false;
    // At least one of the two receipt periods must limit the search; the movement and creation
    // dates are not enough by themselves.
    if (!efetiva_.chk->isChecked() && !previsao_.chk->isChecked())
        return recusar("As datas de Previsão Recebimento e/ou Efetiva Recebimento devem ser selecionadas.");
    // Every pair is checked, ticked or not.
    if (efetiva_.de->date() > efetiva_.ate->date())
        return recusar("Data inicial de Efetiva Recebimento não pode ser maior do que a data final de Efetiva Recebimento.");
    // Equal dates pass, so a period of a single day is valid.
    if (previsao_.de->date() > previsao_.ate->date())
        return recusar("Data inicial de Previsão Recebimento não pode ser maior do que a data final de Previsão Recebimento.");
    if (movimento_.de->date() > movimento_.ate->date())
        return recusar("Data inicial de Movimento não pode ser maior do que a data final de Movimento.");
    if (criacao_.de->date() > criacao_.ate->date())
        return recusar("Data inicial de Criação não pode ser maior do que a data final de Criação.");
    return true;
}

bool frmMonitor::perguntar() const {
    auto longo = [](const Datas& d, const char* texto) {
        // True means go on. An unticked period is not asked about, unlike in validar. The limit
        // counts the days between the dates: 1 to 31 January gives 30 and passes, 1 January to 1
        // February gives 31 and asks.
        if (!d.chk->isChecked() || d.de->date().daysTo(d.ate->date()) <= 30) return true;
        return ui::MsgBox(QString::fromUtf8(texto), ui::vbYesNo | ui::vbExclamation, kTitulo) == ui::vbYes;
    };
    // A No to the first question ends it there and the second is not shown; with both periods
    // long, both must be answered Yes.
    return longo(previsao_, "Intervalo de Previsão Recebimento superior a 30 dias. Deseja continuar?") &&
           longo(efetiva_, "Intervalo de Efetiva Recebimento superior a 30 dias. Deseja continuar?");
}

void frmMonitor::buscar() {
    // Lives until buscar returns, so it spans the message boxes of the checks as well as the load,
    // whichever way the method is left.
    AtualizacaoMonitor::Busca emBusca(*atualizacao_);
    if (!validar() || !perguntar()) return;
    // Read once, after the checks, so the four calls and the reference period of the chart all
    // rest on the same values.
    const monitor::Filtro f = filtro();
    FormHelper::operacao([&] {
        ui::Hourglass ampulheta;
        try {
            carregarConjuntos(f);
        } catch (...) {
            // A failed load ends the search: nothing of the earlier search passes for its result.
            esvaziar();
            // Thrown on so that operacao still receives the error, and so that the chart is not
            // drawn and the tab not changed after a failed load.
            throw;
        }
        montarGrafico(monitor::referencia(f));
        // Each completed search brings the chart to the front, a refresh by the timer included.
        SSTabGrafico->setCurrentIndex(1);
    });
}

namespace {
// The monitor's lists name no administrator and carry no store number. A chosen store is his or
// refused; with none chosen the lists are the operation's view of every file of the company.
database::Envio doMonitor(const monitor::Filtro& f, const QString& texto) {
    // Takes the store number out of its quotes: a written value of '12' has 4 characters, and the
    // 2 from position 1 are 12. An unquoted value, as with no store chosen, gives an empty text
    // and leads to the company-wide call.
    const QString loja = f.loja.quoted() ? f.loja.written().mid(1, f.loja.written().size() - 2) : QString();
    if (loja.isEmpty())
        return database::Envio::daEmpresa(kMonitorDaEmpresa, texto);
    // A store text that is not a whole number becomes -1 and still goes as a store's call; it must
    // not fall back to the company-wide one, which would show more than was asked for.
    return database::Envio::daLoja(visibilidade::Regra::atual(), fmt::plainWhole<qint32>(loja).value_or(-1), texto);
}
}  // namespace

// Each list keeps the row the user chose (by its key) across the search, the automatic one
// included; a row the search no longer finds leaves none chosen, so Log asks for one.
void frmMonitor::carregarConjuntos(const monitor::Filtro& f) {
    // The flag selects what is read: false brings the received files, one row each for this list,
    // and true further down brings their events. For the expected files true brings those not
    // received.
    rsArquivosRecebidos = database::onAccess(doMonitor(f, monitor::chamadaRecebidos(f, false)));
    DataGridArquivosRecebidos->rebind(rsArquivosRecebidos, kChaveRecebido);
    const int recebidos = rsArquivosRecebidos.isOpen() ? rsArquivosRecebidos.recordCount() : 0;
    escrever(txtTotalArquivosRecebidos, recebidos);
    cmdLogArquivosRecebidos->setEnabled(recebidos != 0);
    // After every search the list shows every received file.
    {
        // Setting the boxes would otherwise run filtrarPrevistos from their toggle handlers, up to
        // twice. They are set silently and the filter runs once after the block.
        const QSignalBlocker a(chkArquivosPrevistos), b(chkArquivosNaoPrevistos);
        chkArquivosPrevistos->setChecked(true);
        chkArquivosNaoPrevistos->setChecked(true);
    }
    // Puts a filtered copy in the grid and leaves rsArquivosRecebidos whole, as the chart and the
    // drill-down by status need all its rows.
    filtrarPrevistos();

    // Has no grid of its own: montarGrafico takes only its row count, for the total of expected
    // files.
    rsArquivosPrevistos = database::onData(doMonitor(f, monitor::chamadaPrevistos(f, false)));

    // The events are read once: the occurrence counts and the pending list share them.
    rsEventosRecebidos = database::onAccess(doMonitor(f, monitor::chamadaRecebidos(f, true)));
    const auto o = monitor::contarOcorrencias(rsEventosRecebidos);
    for (size_t i = 0; i < o.size(); ++i) escrever(ocorrencias_[i], o[i]);
    // A copy again, since exibirPorOcorrencia later filters the full set of events by other codes.
    const odbc::Recordset pendencias = rsEventosRecebidos.isOpen()
                                           ? monitor::copiaFiltrada(rsEventosRecebidos, monitor::kFiltroPendencias)
                                           : odbc::Recordset();
    DataGridPendenciasRecebidos->rebind(pendencias, kChaveEvento);
    // Counts events, not files: a file with two pending events adds two to this total.
    const int nPendencias = pendencias.isOpen() ? pendencias.recordCount() : 0;
    escrever(txtTotalPendenciasRecebidos, nPendencias);
    cmdLogPendenciasRecebidos->setEnabled(nPendencias != 0);

    rsPrevistosNaoRecebidos = database::onData(doMonitor(f, monitor::chamadaPrevistos(f, true)));
    DataGridPendenciasPrevistos->rebind(rsPrevistosNaoRecebidos, kChavePrevisto);
    escrever(txtTotalPendenciasPrevistos, rsPrevistosNaoRecebidos.isOpen() ? rsPrevistosNaoRecebidos.recordCount() : 0);
}

// ---------------------------------------------------------------- chart and boxes

void frmMonitor::montarGrafico(const monitor::Periodo& ref) {
    ui::Hourglass ampulheta;
    const qint32 previstos = rsArquivosPrevistos.isOpen() ? rsArquivosPrevistos.recordCount() : 0;
    // A set that is not open and one without rows are treated alike from here on.
    const bool temRecebidos = rsArquivosRecebidos.isOpen() && rsArquivosRecebidos.recordCount() > 0;
    // Without a received file the form holds no received-file set until the next search.
    if (!temRecebidos) rsArquivosRecebidos = odbc::Recordset();
    // A null pointer stands for no received files; the expected count is still passed, so the
    // chart can show files that were due when none arrived.
    desenhar(monitor::contar(temRecebidos ? &rsArquivosRecebidos : nullptr, previstos, ref));
}

void frmMonitor::desenhar(const monitor::Contagem& c) {
    chart::ChartModel m;
    m.type = chart::Bars;
    // One row of seven bars. The loop below relies on monitor::rotulos and monitor::valores both
    // giving seven entries in the same order.
    m.resize(1, 7);
    const QStringList rotulos = monitor::rotulos(c);
    const auto valores = monitor::valores(c);
    for (int i = 0; i < 7; ++i) {
        m.columnLabels[i] = rotulos[i];
        m.setCell(0, i, QString::number(valores[size_t(i)]));
    }
    MSChartMonitor->draw(m);
    escrever(txtArquivosPrevistos, c.previstos);
    escrever(txtArquivosRecebidos, c.recebidos);
    escrever(txtArquivosRecebidosNaoPrevistos, c.naoPrevistos);
    escrever(txtArquivosPrevistoNaoRecebidos, c.previstosNaoRecebidos);
    for (size_t i = 0; i < status_.size(); ++i) escrever(status_[i], c.status[i]);
}

void frmMonitor::zerarGrafico() {
    // Drawing an empty count resets the chart, the totals and the status boxes in one go. The
    // occurrence boxes and the list totals are not part of desenhar, so they are zeroed
    // separately.
    desenhar(monitor::Contagem{});
    for (QLineEdit* e : ocorrencias_) escrever(e, 0);
    for (QLineEdit* e : {txtTotalArquivosRecebidos, txtTotalPendenciasPrevistos, txtTotalPendenciasRecebidos}) escrever(e, 0);
}

void frmMonitor::esvaziar() {
    rsArquivosRecebidos = odbc::Recordset();
    rsEventosRecebidos = odbc::Recordset();
    rsArquivosPrevistos = odbc::Recordset();
    rsPrevistosNaoRecebidos = odbc::Recordset();
    // Set without a key function, as there is no chosen row to find again in an empty list.
    for (ResultGrid* g : {DataGridArquivosRecebidos, DataGridPendenciasRecebidos, DataGridPendenciasPrevistos})
        g->setRecordset(odbc::Recordset());
    cmdLogArquivosRecebidos->setEnabled(false);
    cmdLogPendenciasRecebidos->setEnabled(false);
    zerarGrafico();
}

// Puts the filters back to a state that validar accepts and empties the lists and figures. It does
// not search, so the callers that want results call buscar afterwards.
void frmMonitor::limparFiltros() {
    ui::Hourglass ampulheta;
    for (QComboBox* c : {cboLoja, cboOrigemArquivo, cboTipoArquivo, cboStatusProcessamento}) DataCombo::limpar(*c);
    txtNomeArquivo->clear();
    const QDate hoje = Clock::today();
    for (Datas* d : {&efetiva_, &previsao_, &movimento_, &criacao_}) {
        d->de->setDate(hoje);
        d->ate->setDate(hoje);
    }
    cboTipoArquivo->setEnabled(false);
    efetiva_.chk->setChecked(true);
    for (Datas* d : {&previsao_, &movimento_, &criacao_}) d->chk->setChecked(false);
    // The enabling is done here as well because a check box signals only a change: a box that was
    // already unticked sends nothing when unticked again, and its two date fields would keep the
    // state they had.
    for (Datas* d : {&efetiva_, &previsao_, &movimento_, &criacao_}) {
        d->de->setEnabled(d->chk->isChecked());
        d->ate->setEnabled(d->chk->isChecked());
    }
    {
        // Kept silent so that the toggle handlers do not fill the received list again while the
        // form is being cleared.
        const QSignalBlocker a(chkArquivosPrevistos), b(chkArquivosNaoPrevistos);
        chkArquivosPrevistos->setChecked(true);
        chkArquivosNaoPrevistos->setChecked(true);
    }
    for (ResultGrid* g : {DataGridArquivosRecebidos, DataGridPendenciasRecebidos, DataGridPendenciasPrevistos})
        g->setRecordset(odbc::Recordset());
    zerarGrafico();
}

// ---------------------------------------------------------------- derived lists

void frmMonitor::filtrarPrevistos() {
    // Also the case after a search that found no received file, since montarGrafico releases the
    // set then.
    if (!rsArquivosRecebidos.isOpen()) {
        escrever(txtTotalArquivosRecebidos, 0);
        return;
    }
    // The copy is made from the full set each time, not from what the grid shows, so ticking a box
    // again brings its rows back. The reference period is read anew from the filter controls.
    const odbc::Recordset copia = monitor::copiaFiltrada(
        rsArquivosRecebidos,
        monitor::filtroPrevistos(chkArquivosPrevistos->isChecked(), chkArquivosNaoPrevistos->isChecked(), referencia()));
    DataGridArquivosRecebidos->rebind(copia, kChaveRecebido);
    // The total follows the rows shown, not all the files found: with one box unticked it drops to
    // the files of the other.
    escrever(txtTotalArquivosRecebidos, copia.recordCount());
}

void frmMonitor::verTotais(bool previstos, bool naoPrevistos) {
    // Each box that changes runs filtrarPrevistos through its toggle handler, so the list is ready
    // when the tab opens. From both ticked, verTotais(false, true) changes one box and filters
    // once; a box that keeps its state triggers nothing.
    chkArquivosPrevistos->setChecked(previstos);
    chkArquivosNaoPrevistos->setChecked(naoPrevistos);
    SSTabGrafico->setCurrentIndex(2);
}

void frmMonitor::exibirPorStatus(int codigo) {
    FormHelper::operacao([&] {
        // After a search without received files the list is empty, never an earlier one's rows.
        frmMonitorOrigemArquivo::mostrar(rsArquivosRecebidos.isOpen()
                                             ? monitor::copiaFiltrada(rsArquivosRecebidos, monitor::filtroStatus(codigo))
                                             : odbc::Recordset(),
                                         this);
    });
}

void frmMonitor::exibirPorOcorrencia(int codigo) {
    FormHelper::operacao([&] {
        // The occurrence codes are looked for among the events, while exibirPorStatus filters the
        // received files themselves.
        frmMonitorOrigemArquivo::mostrar(rsEventosRecebidos.isOpen()
                                             ? monitor::copiaFiltrada(rsEventosRecebidos, monitor::filtroOcorrencia(codigo))
                                             : odbc::Recordset(),
                                         this);
    });
}

void frmMonitor::exibirEventos(ResultGrid& g) {
    FormHelper::operacao([&] {
        ui::Hourglass ampulheta;
        const odbc::Recordset rs = g.recordset();
        // With no row chosen nothing happens and no message is shown, unlike in log, where the
        // user pressed a button and is told to select a file.
        if (!rs.isOpen() || g.currentRow() < 0) return;
        // The first column, hidden: the received file's key.
        const QString arquivo = monitor::colunaDaLinha(g, 0).toString();
        // The file's key alone narrows this call, which goes company-wide even when the search was
        // made for one store.
        frmMonitorEventos::mostrar(database::onData(database::Envio::daEmpresa(kMonitorDaEmpresa, monitor::chamadaEventos(arquivo))),
                                   this);
    });
}

void frmMonitor::log(ResultGrid& g) {
    FormHelper::operacao([&] {
        const odbc::Recordset rs = g.recordset();
        if (!rs.isOpen() || g.currentRow() < 0) {
            ui::MsgBox(QStringLiteral("Selecione um arquivo no grid para exibir seu log."), ui::vbOKOnly | ui::vbExclamation,
                       QStringLiteral("Monitor"));
            return;
        }
        // A processing not found closes the detail unseen; the monitor stays as it was.
        // The second column, hidden: the identity of the file's processing.
        const qint32 identidade = monitor::colunaDaLinha(g, 1).toInt();
        try {
            frmArqProc_Det::mostrar(identidade, this);
        } catch (const AppError& e) {
            // Just this one error number is swallowed; any other is thrown on to operacao.
            if (e.number != errnum::kObjectUnloaded) throw;
        }
    });
}
