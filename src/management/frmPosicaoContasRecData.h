#pragma once
// "Posição do Contas a Receber em uma Data Pré-fixada": the receivables still open at a base
// date (moved up to its start, due after it) per store, transaction day and due date, with
// gross, fee, adjustments and net, closed by a total row; exported and printed.
#include "management/VisaoGerencial.h"

namespace management {

// The search's statement over what 'restricao' lets the user see (adjustments too when 'ajustes').
visibilidade::Selecao sqlPosicaoContasRec(const QString& conn, const QDate& base, bool ajustes,
                                          const visibilidade::Restricao& restricao);

class frmPosicaoContasRecData : public VisaoGerencial {
    Q_OBJECT
public:
    explicit frmPosicaoContasRecData(QWidget* parent = nullptr);

private:
    std::optional<odbc::Recordset> montar(const QString& conn) override;
    QString textoStatus(const odbc::Recordset& resultado) const override;
    void imprimir() override;
};

}  // namespace management
