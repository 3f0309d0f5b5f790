#pragma once
// The fixture of the tests that reconcile transactions through the windows: the stand-in session
// as "Admin" on "Zel" with the manual-reconciliation dialog, the mass list and Correspondências
// put back, and the inquiry's rows as the transaction list holds them.
#include "reconciliation/Janelas.h"
#include "shell/SessaoShell.h"
#include "support/Ligacoes.h"

class ListasDeTransacoes : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbBloqueiaExportados = true;
        globals::gbAlteraConcilAutomatica = true;
        trocarLigacao(&conciliacao::Janelas::dialogoManual, conciliacao::Janelas().dialogoManual);
        trocarLigacao(&conciliacao::Janelas::listaMassa, conciliacao::Janelas().listaMassa);
        trocarLigacao(&conciliacao::Janelas::correspondencias, conciliacao::Janelas().correspondencias);
    }
    void TearDown() override {
        trocarLigacao(&conciliacao::Janelas::dialogoManual, nullptr);
        trocarLigacao(&conciliacao::Janelas::listaMassa, nullptr);
        trocarLigacao(&conciliacao::Janelas::correspondencias, nullptr);
        SessaoShell::TearDown();
    }
    // The inquiry's result for these NSUs, as the transaction list holds it.
    odbc::Recordset transacoes(const QString& nsus) {
        return consulta("SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
                        "Numero_Parcelas, 0 AS CParc_Numero_Parcela FROM VW_Concil_Sintetica_GRID grid WHERE "
                        "grid.conc_nsu_admin IN (" + nsus + ") ORDER BY grid.conc_nsu_admin, grid.Conc_Data_Transacao");
    }
};
