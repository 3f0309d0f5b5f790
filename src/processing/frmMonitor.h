#pragma once
// "Monitor ZEL": the input files received, expected and missing in a period, counted by
// processing status and by occurrence in a chart and in totals, with their lists, the events of
// a file, its processed-file detail, the drill-downs by status and occurrence, and a refresh
// every so many minutes (configuration entry 618). It only reads; it checks itself against no
// menu option and does not count as an open window, so the change of system stays allowed and
// its next search reads the new system.
#include "platform/odbc/Recordset.h"
#include "processing/Monitor.h"

#include <QWidget>

#include <array>

class AtualizacaoMonitor;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class ResultGrid;
class FormHelper;
namespace chart { class ChartView; }

class frmMonitor : public QWidget {
    Q_OBJECT
public:
    explicit frmMonitor(QWidget* parent = nullptr);

    // The refresh, for the timer's owner and the tests.
    AtualizacaoMonitor& atualizacao() const { return *atualizacao_; }

    // The combo lists, each on the data base.
    void popularOrigem();
    void popularTipoExtrato(const QString& origem);
    void popularStatusProcessamento();

private:
    void carregar();
    // The search of every button, of the load and of the timer.
    void buscar();
    bool validar() const;
    bool perguntar() const;
    void carregarConjuntos(const monitor::Filtro& f);
    monitor::Filtro filtro() const;
    monitor::Periodo referencia() const { return monitor::referencia(filtro()); }

    void montarGrafico(const monitor::Periodo& ref);
    void desenhar(const monitor::Contagem& c);
    void zerarGrafico();
    void limparFiltros();
    // Nothing of an earlier search shown: sets released, grids empty, chart and boxes at 0.
    void esvaziar();
    void filtrarPrevistos();
    void exibirPorStatus(int codigo);
    void exibirPorOcorrencia(int codigo);
    void exibirEventos(ResultGrid& grade);
    void log(ResultGrid& grade);
    void verTotais(bool previstos, bool naoPrevistos);

    FormHelper* base_;
    AtualizacaoMonitor* atualizacao_;

    odbc::Recordset rsArquivosRecebidos;
    odbc::Recordset rsEventosRecebidos;
    odbc::Recordset rsArquivosPrevistos;
    odbc::Recordset rsPrevistosNaoRecebidos;

    QTabWidget* SSTabGrafico;
    QComboBox* cboLoja;
    QComboBox* cboOrigemArquivo;
    QComboBox* cboTipoArquivo;
    QComboBox* cboStatusProcessamento;
    QLineEdit* txtNomeArquivo;
    struct Datas {
        QCheckBox* chk;
        QDateEdit* de;
        QDateEdit* ate;
    };
    Datas efetiva_, previsao_, movimento_, criacao_;
    chart::ChartView* MSChartMonitor;
    std::array<QLineEdit*, 6> status_;
    std::array<QLineEdit*, 5> ocorrencias_;
    QLineEdit* txtArquivosPrevistos;
    QLineEdit* txtArquivosRecebidos;
    QLineEdit* txtArquivosRecebidosNaoPrevistos;
    QLineEdit* txtArquivosPrevistoNaoRecebidos;
    QCheckBox* chkArquivosPrevistos;
    QCheckBox* chkArquivosNaoPrevistos;
    ResultGrid* DataGridArquivosRecebidos;
    ResultGrid* DataGridPendenciasRecebidos;
    ResultGrid* DataGridPendenciasPrevistos;
    QLineEdit* txtTotalArquivosRecebidos;
    QLineEdit* txtTotalPendenciasRecebidos;
    QLineEdit* txtTotalPendenciasPrevistos;
    QPushButton* cmdLogArquivosRecebidos;
    QPushButton* cmdLogPendenciasRecebidos;
};
