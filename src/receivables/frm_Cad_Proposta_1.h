#pragma once
// "Detalhes - Proposta": one recorded proposal of assignment of receivables with its figures,
// its state, the institution chosen for it, its due dates and, on request, the instalments and
// transactions it assigns (each opens the transaction detail); the changes of its state.
#include "forms/DetailForm.h"
#include "platform/odbc/Recordset.h"
#include "session/Envio.h"
#include "session/Visibilidade.h"

#include <optional>

class QComboBox;
class QPushButton;
class QTabWidget;
class ResultGrid;

class frm_Cad_Proposta_1 : public inquiry::DetailForm {
    Q_OBJECT
public:
    // The proposal number of the inquiry's row.
    frm_Cad_Proposta_1(qint64 nsuProposta, QWidget* parent);
    // Shows the detail modally; a proposal no longer found closes it unseen after its message.
    static void mostrar(qint64 nsuProposta, QWidget* parent);

    // The change of state a state button sends, as the procedure takes it.
    static QString chamadaAlteracao(qint64 nsu, const QString& estado, const QString& usuario, const QString& stamp,
                                    qint64 instituicao);

private:
    void carregar() override;
    void PreencheDadosBanco();
    void consultar(bool parcelas);
    void abrirTransacao(ResultGrid& lista);
    void alterarEstado(int botao);
    void exportar();

    // A read of the proposal shown, under its administrator and store as its row names them.
    database::Envio daProposta(const QString& texto) const;

    qint64 strKey_;
    QString sDataHoraAltr;
    visibilidade::Regra regra_;
    QString admin_;
    std::optional<qint32> loja_;   // none until the proposal is read: its reads are refused
    odbc::Recordset rsBancos;
    odbc::Recordset rsVencimentos;
    odbc::Recordset rsParcelas;
    odbc::Recordset rsTransacoes;
    QTabWidget* tabDet;
    QComboBox* dcBanco;
    ResultGrid* dgConsVenc;
    ResultGrid* dgConsTrs;
    ResultGrid* dgConsParc;
    QPushButton* cmdAltStatus[2];
};
