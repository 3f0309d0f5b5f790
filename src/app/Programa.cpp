// The program's wiring, in one place. The layers below cannot name the ones above them; what a
// lower window opens from an upper one (a detail, the shell's export dialog, the report engine's
// logon) is handed to it here, once, before the first window. The session's reset is not wired
// here: logging off ends the program, so only the tests set a session back (their roots add the
// upper layers' parts).
#include "app/Programa.h"

#include "adjustments/ChaveAjuste.h"
#include "adjustments/MenuWindows.h"
#include "adjustments/frmAjustes_Det.h"
#include "data_access/RelatorioLogon.h"
#include "forms/InquiryResult.h"
#include "forms/Ligacoes.h"
#include "management/MenuWindows.h"
#include "platform/report/Ligacoes.h"
#include "processing/Ligacoes.h"
#include "processing/MenuWindows.h"
#include "receivables/MenuWindows.h"
#include "receivables/frmPrevRec_Det.h"
#include "receivables/frmRec_Det.h"
#include "reconciliation/ConcilManual.h"
#include "reconciliation/Ligacoes.h"
#include "reconciliation/MenuWindows.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManualAjustes.h"
#include "reconciliation/frmConcilManualPrevRec.h"
#include "registries/MenuWindows.h"
#include "reports/MenuWindows.h"
#include "security_admin/MenuWindows.h"
#include "shell/MenuWindows.h"
#include "shell/ServicosDoKit.h"

#include <stdexcept>

namespace programa {

namespace {

// The processed-file detail shows its cancellations in the reconciliation's transaction list,
// in its cancellation view.
processing::Ligacoes ligacoesDoProcessamento() {
    processing::Ligacoes l;
    l.listaCancelamentos = [](const odbc::Recordset& rs, const Amount& total, QWidget* pai) {
        conciliacao::VisaoLista visao;
        visao.cancelamentos = true;
        frmConcilConsGrid::mostrar(rs, total, QStringLiteral("Listagem - Conciliação"), visao, pai);
    };
    return l;
}

// The adjustment, the receipt and the forecast of a manual reconciliation open in their own
// details, by their whole key (a reconciled adjustment is a booked one, not a forecast's); the
// mass lists' Selecionar opens the adjustment (its forecast's payment date) or the forecast.
conciliacao::Ligacoes ligacoesDaConciliacao() {
    conciliacao::Ligacoes l;
    l.detalheAjuste = [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        inquiry::ChaveAjuste chave;
        chave.admin = i.codAdmin;
        chave.numeroRV = i.numeroRV;
        chave.dataAjuste = i.dataAjuste;
        chave.dataPagto = i.dataPagto;
        chave.loja = i.loja;
        chave.identificador = i.identificador;
        frmAjustes_Det::mostrar(chave, pai);
    };
    l.detalheRecebimento = [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        frmRec_Det::mostrar({i.codAdmin, i.loja, i.dataPag, qint16(i.banco)}, pai);
    };
    l.detalhePrevisao = [](const conciliacao::ItemConcilManual& i, QWidget* pai) {
        frmPrevRec_Det detalhe(receivables::ChavePrevisao{i.codAdmin, i.numeroRO, i.dataRO, i.dataPag, i.loja}, pai);
        inquiry::abrirDetalhe(detalhe, false);
    };
    l.detalheAjusteDaMassa = [](const conciliacao::Ajuste& a, QWidget& pai) {
        frmAjustes_Det::mostrar({a.admin, a.numeroRV, a.dataAjuste, a.dataPagto, QString(), a.loja, a.identificador, false},
                                &pai);
    };
    l.detalhePrevisaoDaMassa = [](const conciliacao::Previsao& p, QWidget& pai) {
        frmPrevRec_Det detalhe(receivables::ChavePrevisao{p.admin, p.numeroRO, p.dataRO, p.dataPag, p.loja}, &pai);
        inquiry::abrirDetalhe(detalhe, false);
    };
    return l;
}

}  // namespace

void montar() {
    // What each layer asks of the ones above it.
    Ligacao<forms::Ligacoes>::ligar(shell::servicosDoKit());
    Ligacao<processing::Ligacoes>::ligar(ligacoesDoProcessamento());
    Ligacao<conciliacao::Ligacoes>::ligar(ligacoesDaConciliacao());
    // The report engine's logon over the systems of dbconfig.cfg.
    Ligacao<report::Ligacoes>::ligar({&RelatorioLogon::fnConexaoDoConnect});

    // The windows of the menu and the reports, each subsystem its own.
    shell::addMenuWindows();
    registries::addMenuWindows();
    security_admin::addMenuWindows();
    reports::addMenuWindows();
    receivables::addMenuWindows();
    processing::addMenuWindows();
    adjustments::addMenuWindows();
    reconciliation::addMenuWindows();
    management::addMenuWindows();

    verificar();
}

QStringList ligacoesFaltando() {
    return forms::ligacoes().faltando() + processing::ligacoes().faltando() + conciliacao::ligacoes().faltando() +
           report::ligacoes().faltando();
}

void verificar() {
    const QStringList faltando = ligacoesFaltando();
    if (!faltando.isEmpty())
        throw std::logic_error("the program's root left unset: " + faltando.join(QStringLiteral(", ")).toStdString());
}

}  // namespace programa
