#pragma once
// "Detalhes - Conciliação": one sales transaction with everything the base holds about it, on
// seven tabs; the manual reconciliation of it, the detail of its instalments and of the files
// it went out in. The one transaction detail of the system: every window opens it with a key.
#include "forms/DetailForm.h"
#include "reconciliation/ChaveTransacao.h"
#include "platform/odbc/Recordset.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"

#include <QHash>

class QCheckBox;
class QPushButton;
class QTabWidget;
class ResultGrid;

class frmConcil_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    frmConcil_Det(const conciliacao::ChaveTransacao& chave, QWidget* parent);

    // Shows the detail of the key modally; true when a manual reconciliation was
    // confirmed in it (the opener then reloads what it shows). A key that matches no
    // transaction shows "Ocorreu um erro na abertura do Registro!" and raises 364.
    static bool mostrar(const conciliacao::ChaveTransacao& chave, QWidget* parent);

    // Reads the whole transaction again and writes every control from it; false when it
    // completes. Errors reach the caller: a transaction no longer found raises 3021.
    bool AtualizaDados();

    bool bReload = false;          // set by a confirmed manual reconciliation; reset by the reload
    odbc::Recordset rsParc;        // the instalments; the instalment detail moves its cursor

    // The instalment detail of the current row of rsParc (what a double-click on dgParc does).
    void abrirParcela();

    // The transaction shown, and its plan type as the last load read it: what the instalment
    // detail and the manual reconciliation of the transaction take.
    const conciliacao::ChaveTransacao& chave() const { return chave_; }
    const QString& tipoPlano() const { return tipoPlano_; }
    const Amount& valorValido() const { return valorValido_; }

    // A read of the transaction shown (its instalments too), under its administrator and the
    // store its row names; a detail procedure's call (ChaveTransacao::chamada) under the sale the
    // call names, its store read from the base.
    database::Envio daTransacao(const QString& texto) const {
        return database::Envio::daChave(regra_, chave_.codAdmin, loja_, texto);
    }
    database::Envio daVenda(const QString& chamada) const {
        return database::Envio::daVenda(regra_, chave_.nsuNumero(), chave_.codAdmin, chamada);
    }

private:
    void carregar() override;
    void conciliar();
    void exportado();
    void recarregarSeConciliado();
    void escreverTexto(const char* nome, const QString& texto);
    void limpar();
    void dadosPrincipais(const odbc::Recordset& rs);
    void statusConciliacao(const odbc::Recordset& rs);
    void origens(const odbc::Recordset& rs);
    void notas();
    Amount complementares();
    void modalidades(const odbc::Recordset& rs);

    conciliacao::ChaveTransacao chave_;
    visibilidade::Regra regra_;
    qint32 loja_ = 0;
    QTabWidget* Parcelas;
    ResultGrid* dgSaida;
    ResultGrid* dgProposta;
    ResultGrid* dgModalidade;
    ResultGrid* dgParc;
    QPushButton* cmdConciliar;
    QPushButton* cmdSelParcela;
    Amount valorAdmin_;
    Amount pagoAntecipadoAdmin_;
    QString tipoCaptura_;              // the capture-type code, for the manual reconciliation
    QString tipoPlano_;                // CSint_Tipo_Plano, for the manual reconciliation
    Amount valorValido_;               // the limit of its partial cancellation; 0: none
    bool erroCarga_ = false;
    bool recarregarAbridor_ = false;   // a reconciliation was confirmed while the detail showed
    QHash<QString, QString> statusLidos_;   // the statuses shown, by dimension code
};
