#pragma once
// "Conciliação Manual ou Eliminação de Ajustes": the financial-movement status of adjustments by
// hand. Mode "U" reconciles the adjustment it is given (and may link it to its sale),
// mode "C" every row of a result, each confirmation in one database transaction; mode "S" only
// answers the mass list of adjustments with the choices.
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/DialogoConciliacaoItem.h"

class QCheckBox;
class QDateEdit;

namespace conciliacao {
// The adjustment a mode "U" confirmation reconciles, whole, as its detail holds it.
struct Ajuste {
    QString admin, numeroRV;
    QDate dataAjuste, dataPagto;   // the forecast's payment date
    QString loja, identificador;
    QString status;   // its MF status as the window read it (or last wrote it)
};
}  // namespace conciliacao

class frmConcilManualAjustes : public conciliacao::DialogoConciliacaoItem {
    Q_OBJECT
public:
    explicit frmConcilManualAjustes(QWidget* parent = nullptr);

    // Mode "C": shows the dialog modally over every row of 'linhas' (grsConciliacao), walked on
    // a copy of its own. False: no reload is asked.
    static bool mostrar(QWidget* parent, const odbc::Recordset& linhas);
    // Mode "U" over 'ajuste'. True when its confirmation got past the validations: the
    // adjustment detail then reloads, whatever the outcome.
    static bool mostrar(const conciliacao::Ajuste& ajuste, QWidget* parent);
    // Mode "S", as the mass list of adjustments opens it: the choices once confirmed.
    static std::optional<conciliacao::Cabecalho> escolher(QWidget* parent);

    bool bReload = false;

    // SP_CNC_ATU_STATUS_CONC_AJ: the header's status on its adjustments.
    static void statusDoCabecalho(const alcance::Prova& prova, const QString& id);
    // Inside a run: the adjustment's MF status read again, its row locked, against what the
    // window believes (ajuste.status) and the status asked; true when it is to be written.
    static bool conferir(const alcance::Prova& prova, const conciliacao::Ajuste& ajuste, const QString& pedido, conciliacao::Pulados& pulados);

private:
    void confirmar() override;
    void tipoEscolhido() override;
    void aoCarregar() override;
    void dadosTransClicado();
    void consultarTransacao();
    conciliacao::Cabecalho cabecalho() const;
    void modoU();
    void modoC();

    QCheckBox* chkAlteraDadosTrans;
    QLineEdit* txtNSUTrans;
    QDateEdit* dtpDataTrans;
    QPushButton* cmdConsultarTrans;
    odbc::Recordset linhas_;
    conciliacao::Ajuste ajuste_;
};
