#pragma once
// The simulation of an assignment of receivables ("Consulta - Simulação de Proposta de Cessão"):
// the user loads a group of pending provisions of one administrator and store (or takes a
// pending proposal up), gives the reference date and a monthly rate or a CDI percentage,
// simulates every due date's term, rates, present value, discount and cost, ticks the rows of
// the proposal, and records it (or exports the simulation).
//
// Four screen states: 0 initial (the lists read again), 1 a group loaded, 2 simulated, 3 a
// pending proposal taken up. A run is all or nothing; Salvar records only what was simulated.
#include "platform/odbc/Recordset.h"
#include "receivables/CalculoCessao.h"
#include "session/Visibilidade.h"

#include <QDate>
#include <QStringList>
#include <QWidget>

class DateBox;
class FormHelper;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RateBox;
class ResultGrid;
class TickGrid;

class frm_Cad_Proposta_Simulacao2 : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_Proposta_Simulacao2(QWidget* parent = nullptr);

    // Applies screen state 0 to 3; any other value changes nothing.
    void alteraEstadoTela(qint16 estado);
    // Empties the summary and the rate box of the option not chosen.
    void limpaResumo();

    // What the window holds, for its readers.
    odbc::Recordset simulacao() const { return rsSimulacao; }
    odbc::Recordset grupos() const { return rsGrupos; }
    QStringList provisoesDaSimulacao() const { return colProvSimulacao; }
    qint16 estado() const { return estado_; }

    QTabWidget* tabGrid = nullptr;
    ResultGrid* dgProvisao = nullptr;
    ResultGrid* dgProposta = nullptr;
    QGroupBox* frmSimulacao = nullptr;
    QRadioButton* opt_taxa0 = nullptr;
    QRadioButton* opt_taxa1 = nullptr;
    RateBox* txtTaxaAntecipacao = nullptr;
    RateBox* txtcdi = nullptr;
    DateBox* dtpReferencia = nullptr;
    QPushButton* cmdLocalizar = nullptr;
    QPushButton* cmdSalva = nullptr;
    QLineEdit* txtValor_Bruto = nullptr;
    QLineEdit* txtValorLiquido = nullptr;
    QLineEdit* txtCusto_Ant = nullptr;
    QLineEdit* txtPrazo_Medio = nullptr;
    QLineEdit* txtTaxa_Media = nullptr;
    TickGrid* fgCons = nullptr;
    QPushButton* cmdExportar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdSair = nullptr;

private:
    void carregar();
    // The lists hold only the groups and proposals the user may see.
    void carregaProvisoesPendentes(const visibilidade::Regra& regra);
    void carregaPropostasPendentes(const visibilidade::Regra& regra);
    // Whether the user may still see the pair of the rows (and of the proposal taken up); false,
    // after saying so, when he may not.
    bool visivel(const QString& recusa);
    bool carregaProposta();
    void criaRecordsetGrupos();
    // The provisions of the current group into the simulation rows; false when the screen
    // went back to state 0 (a due date without a CDI curve).
    bool carregaGrupo();
    void simular();
    void atualizaResumo();
    void preencheGrid();
    void linhaMarcada(int linha, bool marcada);
    void escolheTaxa(int indice);
    void alterouSimulacao();
    void salvar();
    void exportar();
    void tomaProposta();
    cessao::OpcaoTaxa opcao() const;
    void aplicaEstado0();

    FormHelper* base_ = nullptr;
    odbc::Recordset rsSimulacao;
    odbc::Recordset rsGrupos;
    odbc::Recordset rsPropostas;
    odbc::Recordset rsProposta;
    QStringList colProvProposta;
    QStringList colProvSimulacao;
    qint16 iDiasCessao = 0;
    QString sNsuProposta;
    cessao::Somas somas_;
    qint16 estado_ = 0;
};
