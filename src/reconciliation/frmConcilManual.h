#pragma once
// "Conciliação Manual ou Eliminação de Transações": the dimensions, the target status, the
// justification and description, and the optional divergence kind, accounting date, order data,
// batch data and partial cancellation of a manual reconciliation. Mode "U" reconciles the
// transaction or instalment of the request's key, mode "C" every row of the request's result, and the
// modes "S" and "T" only answer the mass lists with the choices (conciliacao::RespostaMassa).
#include "platform/odbc/Recordset.h"
#include "reconciliation/DialogoManual.h"
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QWidget>
#include <optional>

class FormHelper;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmConcilManual : public QWidget {
    Q_OBJECT
public:
    explicit frmConcilManual(QWidget* parent = nullptr);

    // The dialog as the plug-in shows it: loaded, given the caller's request, shown modally.
    static bool mostrar(const conciliacao::PedidoManual& pedido, QWidget* parent);
    // Modes "S" and "T", as the mass lists open it: the user's choices once confirmed, nothing
    // when the dialog closed otherwise.
    static std::optional<conciliacao::RespostaMassa> escolher(const conciliacao::PedidoManual& pedido, QWidget* parent);

    bool bParcela = false;
    qint32 lngNumParcela = 0;

    FormHelper& base() const { return *base_; }
    // Applies a caller's request after the load, as the callers write the dialog's members.
    void receber(const conciliacao::PedidoManual& pedido);
    bool confirmado() const { return confirmado_; }
    const QString& modo() const { return modo_; }
    const std::optional<conciliacao::RespostaMassa>& resposta() const { return resposta_; }
    // The quoted codes offered for the chosen dimensions (in list order), as they are asked for.
    static QString conjuntoStatus(const QStringList& dims);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregar();
    void ativar();
    QStringList dimensoesEscolhidas() const;
    bool escolhida(const QString& codigo) const;
    void dimensoesAlteradas();
    void statusOferecidos();
    void statusEscolhido();
    void cancelamentoClicado();
    bool valorParcialAceito();
    void dadosTransClicado();
    void dadosLoteClicado();
    bool tipoPedidoAceito();
    void consultarPedido();
    void confirmar();
    void modoU(const QStringList& dims, const QString& campoDV);
    void modoC(const QStringList& dims, const QString& campoDV);
    conciliacao::RespostaMassa respostaMassa(const QString& campoDV) const;
    QString codigoDV() const;
    bool validar();
    static bool contem(const odbc::Recordset& rs, const QString& campo, const QString& valor);

    FormHelper* base_;
    QTreeWidget* lstConciliacao;
    QComboBox* dcConc;
    QComboBox* dcJust;
    QLineEdit* txtDesc;
    QComboBox* cboCampoDV;
    QDateEdit* dtpInicial;
    QCheckBox* chkAlteraDadosTrans;
    QLineEdit* txtNSUTrans;
    QDateEdit* dtpDataTrans;
    QPushButton* cmdConsultarTrans;
    QLineEdit* txtNumPedido;
    QComboBox* dcTipoPedido;
    QCheckBox* chkAlteraDadosLote;
    QDateEdit* dtpDataLote;
    QComboBox* dcCaptura;
    QRadioButton* optCancelamento[2];
    QLineEdit* txtValorParcial;
    QPushButton* cmdConfirma;
    QPushButton* cmdCancelar;
    QProgressBar* pgbProgresso;

    odbc::Recordset rsJust_;
    odbc::Recordset rsStatus_;
    QDateTime dataRelacionada_;          // the located transaction's, when the lookup fixed its order
    QHash<QString, QString> statusRelacionada_;   // its statuses as the lookup read them
    conciliacao::PedidoManual pedido_;
    QString modo_;                        // the request's, known from the load on
    bool pedidoTemLote_ = false;
    bool ativado_ = false;
    bool confirmado_ = false;
    std::optional<conciliacao::RespostaMassa> resposta_;
    bool digitando_ = false;
};
