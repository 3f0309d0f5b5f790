#pragma once
// "Indicadores da Conciliação": the shares of reconciled and unreconciled transactions of the
// sales movement (MV) and of the financial movement (MF), each on its chart: the day view of
// the default last day when it opens and after Limpar, or the chosen indicator over a period,
// day by day, for one administrator or for all. It reads the access-control base and writes
// nothing; it checks itself against no menu option and does not count as an open window.
#include "processing/Indicadores.h"

#include <QWidget>

class FormHelper;
class QComboBox;
class QDateEdit;
class QTabWidget;
namespace chart { class ChartView; }

class frmIndicadores : public QWidget {
    Q_OBJECT
public:
    explicit frmIndicadores(QWidget* parent = nullptr);

    bool popularAdmin();

private:
    void carregar();
    void popularIndicador();
    void sbPeriodoPadrao();
    void sbLimpar();
    void sbZeraGraficos();
    void localizar();
    void sbExibeIndicador(qint16 codigo);
    void sbGraficoDia(qint16 codigo, chart::ChartView& grafico);
    void sbGraficoPeriodo(chart::ChartView& grafico);
    // The type of the chart on the list's tab, from the list's entry; the data stay.
    void aplicarTipo(QComboBox& lista, chart::ChartView& grafico);

    FormHelper* base_;
    QString sDataInicialPadrao;
    QString sDataFinalPadrao;

    QDateEdit* dtpInicio;
    QDateEdit* dtpFinal;
    QComboBox* cboAdmin;
    QComboBox* cboIndicador;
    QTabWidget* SSTabGrafico;
    chart::ChartView* MSChartMV;
    chart::ChartView* MSChartMF;
    QComboBox* cboTipoGraficoMV;
    QComboBox* cboTipoGraficoMF;
};
