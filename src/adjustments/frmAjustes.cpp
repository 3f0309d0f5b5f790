#include "adjustments/frmAjustes.h"
#include "adjustments/Janelas.h"

#include "adjustments/ChaveAjuste.h"
#include "adjustments/ConciliacaoAutomatica.h"
#include "data_access/Interrupcao.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "adjustments/ExportacaoAjustes.h"
#include "adjustments/PesquisaAjustes.h"
#include "adjustments/frmAjustes_Det.h"
#include "forms/AcoesSobreLinhas.h"
#include "forms/ErrorBoxes.h"
#include "forms/FilterForm.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "shell/FormulasRelatorio.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// The grant of the list's manual reconciliation, which both "&Conciliar" and "Concil. Au&t."
// write under; refused with its message.
bool podeConciliar() {
    if (funcs::FC_Verifica_Acesso(globals::gsUsuario, 4512)) return true;
    ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à acessar a tela de conciliações manuais!"),
               ui::vbExclamation, QStringLiteral("Atenção"));
    return false;
}

QList<ModelColumn> colunas() {
    using inquiry::coluna;
    using inquiry::colunaData;
    using inquiry::colunaMoeda;
    return {
        coluna("Adm_Nome_Administradora", "Administradora"),
        coluna("Aj_Numero_RV", "Número RV"),
        coluna("AJ_RV_Original", "RV Original"),
        colunaData("Aj_Data_Ajuste", "Dt Ajuste", "dd/MM/yy"),
        colunaData("Data_Pagamento", "Dt Pagto.", "dd/MM/yy"),
        coluna("Loj_Nome_Loja", "Loja"),
        coluna("LOJ_NOME_LOJA_ORIGINAL", "Lj. Orig."),
        coluna("Aj_Identificador", "Identificador"),
        colunaMoeda("Aj_Valor_Cred", "Aj. a Crédito"),
        colunaMoeda("Aj_Valor_Deb", "Aj. a Débito"),
        coluna("Aj_Conc_Admin_Mov_Financ", "MF"),
        coluna("Mot_Descricao", "Descrição"),
        coluna("TA_DESCRICAO", "Tipo do Ajuste"),
        colunaData("AJ_DATA_ESTORNO", "Data Estorno"),
        coluna("AJ_NUMERO_CUPOM", "Nº Cupom", ColumnFormat::Integer),
        colunaData("Conc_Data_Transacao", "Dt. Trans."),
        coluna("Conc_NSU_Admin", "NSU Admin", ColumnFormat::Integer),
        coluna("conc_nsu_admin_alt", "TID"),
        coluna("Conc_Numero_Pedido", "Nº Pedido"),
        coluna("AJ_Rv_Unico_Venda", "RO Único da Venda"),
        coluna("AJ_Rv_Unico_Origem_Ajuste", "RO Único do Ajuste", ColumnFormat::Integer),
    };
}

}  // namespace

void frmAjustes::consultar(const inquiry::InquiryStatement& q, QWidget& pai,
                           const std::function<void(frmAjustes&)>& ajustar) {
    const QString conn = inquiry::conexao();
    odbc::Recordset rs;
    Amount total;
    if (!inquiry::FilterForm::ler([&q, &conn] { return q.executar(conn); }, rs,
                                  [&total](const odbc::Recordset& r) { total = inquiry::somar(r, QStringLiteral("Aj_Valor_Ajuste")); }))
        return;
    frmAjustes lista(rs, total, &pai);
    lista.setWindowTitle(QStringLiteral("Listagem - Conciliação/Ajustes (Analítico)"));
    lista.strWhere = q.condicoes(conn, adjustments::kAlias);
    lista.consulta_ = q;
    if (ajustar) ajustar(lista);
    FormHelper::mostrarModal(lista);
}

frmAjustes::frmAjustes(const odbc::Recordset& rs, const Amount& total, QWidget* parent)
    : QWidget(parent, Qt::Dialog), rs_(rs), total_(total) {
    setObjectName(QStringLiteral("frmAjustes"));
    setWindowTitle(QStringLiteral("Ajustes"));
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns(colunas());
    dgCons->setPanelCount(2);
    Column {
        Grow(dgCons),
        Control<QProgressBar>("pbConcilAuto").visible(false).bind(pbConcilAuto),
        Label("lblAviso", QString()).bind(lblAviso),
        Row { Button("cmdSelecionar", "&Selecionar").isDefault().bind(cmdSelecionar)
                  .onClicked([this] { FormHelper::operacao([this] { selecionar(); }); }),
              Button("cmdConciliar", "&Conciliar").bind(cmdConciliar).onClicked([this] {
                  FormHelper::trap(
                      QStringLiteral("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada."),
                      [this] { conciliar(); });
              }),
              Button("cConcilAuto", "Concil. Au&t.").bind(cConcilAuto)
                  .onClicked([this] { FormHelper::operacao([this] { concilAuto(); }); }),
              Button("cmdExporta", "&Exportar").bind(cmdExporta)
                  .onClicked([this] { FormHelper::operacao([this] { exportar(); }); }),
              st,
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    resize(1000, 560);
    // The rows are never read again here: once something done from the list changed the base,
    // the actions on what the rows say are off (the detail reads its adjustment itself).
    acoes_ = std::make_unique<forms::AcoesSobreLinhas>(*lblAviso, QList<QPushButton*>{cmdConciliar, cConcilAuto, cmdExporta},
                                                       QStringLiteral("Refaça a consulta"));
    // Until the dialogs they open are given, the buttons offer nothing.
    cmdConciliar->setEnabled(adjustments::janelas().conciliacaoManual && adjustments::janelas().conciliacaoMassa);
    connect(dgCons, &ResultGrid::selectRequested, this, [this] {
        FormHelper::operacao([this] { selecionar(); });
    });
    base_ = new FormHelper(*this);
    // The load's errors take the general operation box, not the load's.
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
}

frmAjustes::~frmAjustes() = default;

void frmAjustes::semConciliacao() {
    cmdConciliar->setEnabled(false);
    cConcilAuto->setEnabled(false);
}

void frmAjustes::carregar() {
    forms::posicionar(*this, 200);
    dgCons->setRecordset(rs_);
    const int linhas = rs_.isOpen() ? rs_.recordCount() : 0;
    dgCons->setPanelText(1, QStringLiteral("Total de ajustes: ") + QString::number(linhas));
    dgCons->setPanelText(2, QStringLiteral("Valor total: ") + total_.format(AmountStyle::Currency));
}

void frmAjustes::selecionar() {
    if (!rs_.isOpen() || rs_.isBOF() || rs_.isEOF()) {
        ui::MsgBox(QStringLiteral("Não há nenhum item selecionado!"), ui::vbInformation);
        return;
    }
    // The detail reads its adjustment itself; here it keeps its status of before.
    if (frmAjustes_Det::mostrar(inquiry::ChaveAjuste::daLinha(rs_, bPrevisao), this))
        acoes_->suspender(QStringLiteral("conciliação feita no detalhe"));
}

void frmAjustes::conciliar() {
    // The grant is asked before the list is looked at.
    if (!podeConciliar()) return;
    if (!rs_.isOpen() || rs_.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::vbInformation);
        return;
    }
    const int r = ui::MsgBox(
        QStringLiteral("Deseja aplicar a conciliação manual em todas os ajustes retornados pela consulta?") +
            QStringLiteral("\r\rClique em:\r") +
            QStringLiteral(" - 'SIM' para conciliar TODAS os ajustes da consulta;\r") +
            QStringLiteral(" - 'NÃO' para SELECIONAR quais os ajustes que devem ser afetados pela conciliação;\r") +
            QStringLiteral(" - 'CANCELA' para retornar ao grid de ajustes."),
        ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3, QStringLiteral("Conciliação Manual em Massa"));
    if (r != ui::vbYes && r != ui::vbNo) return;
    // Whatever the dialog did (a failure midway keeps what it wrote before), the statuses the
    // rows show may be gone: the automatic run would read them as pending.
    struct Depois {
        forms::AcoesSobreLinhas& acoes;
        ~Depois() { acoes.suspender(QStringLiteral("conciliação")); }
    } depois{*acoes_};
    if (r == ui::vbYes) adjustments::janelas().conciliacaoManual(*this, rs_);
    else adjustments::janelas().conciliacaoMassa(*this, rs_);
}

void frmAjustes::exportar() {
    if (!rs_.isOpen() || rs_.isBOF() || rs_.isEOF()) {
        ui::MsgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::vbInformation);
        return;
    }
    // A list that no inquiry filled has no conditions to select by again.
    QStringList itens{QStringLiteral("Exportação Simples")};
    if (consulta_) itens << QStringLiteral("Exportação Completa");
    const int escolha = relatorio::escolher(itens, this);
    if (escolha != 0 && escolha != 1) return;
    const QString caminho = forms::ligacoes().arquivoExportacao(QStringLiteral("Exportação - Ajustes"), this);
    if (caminho.trimmed().isEmpty()) return;
    if (escolha == 0)
        adjustments::sbExportaSimples(caminho, rs_);
    else
        adjustments::sbExportaCompleta(caminho, adjustments::envioCompleto(*consulta_, inquiry::conexao()));
}

void frmAjustes::concilAuto() {
    // The run writes reconciliations: a profile without the list's reconciliation may not.
    if (!podeConciliar()) return;
    const QString titulo = QStringLiteral("ZEL");
    if (!rs_.isOpen() || rs_.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há registros de ajustes para realização da Conciliação."), ui::vbInformation, titulo);
        return;
    }
    pbConcilAuto->setVisible(true);
    pbConcilAuto->setEnabled(true);
    pbConcilAuto->setRange(0, rs_.recordCount());
    pbConcilAuto->setValue(0);
    const auto r = adjustments::conciliarAjustes(rs_, conciliadosAuto_, [this](int i) {
        pbConcilAuto->setValue(i);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // The adjustments updated still show as pending: no export nor manual reconciliation of
    // them. A second run skips what this one did.
    if (r.atualizados > 0)
        acoes_->suspender(QStringLiteral("conciliação automática"), {cmdConciliar, cmdExporta});
    // One box: what was written, or why nothing was; the adjustments another user reconciled
    // since the list was read, and those no longer in the user's reach, are named in it.
    QStringList alterados;
    for (const QString& k : r.alterados) alterados << conciliacao::itemAlterado(k);
    if (!r.foraDoAlcance.isEmpty()) alterados << adjustments::fraseForaDoAlcance(r.foraDoAlcance);
    if (r.primeiraFalha && r.atualizados > 0) {
        // Stopped after some were written: one box says how many, from which adjustment nothing
        // was, and why.
        pbConcilAuto->setEnabled(false);
        pbConcilAuto->setVisible(false);
        const QString relato =
            (r.atualizados == 1 ? QStringLiteral("1 ajuste foi conciliado")
                                : QStringLiteral("%1 ajustes foram conciliados").arg(r.atualizados)) +
            QStringLiteral("; o ajuste %1 e os seguintes não foram conciliados").arg(r.parouEm);
        AppError falha = *r.primeiraFalha;
        static const QString kNada = QStringLiteral(" Nada foi conciliado.");
        if (falha.description.endsWith(kNada)) falha.description.chop(kNada.size());
        AppError relatada = falha.source == QLatin1String("adjustments.conciliarAjustes")
                                ? AppError(falha.number, interrupcao::kFonte,
                                           falha.description + QStringLiteral("\r\r") + relato.left(1).toUpper() +
                                               relato.mid(1) + u'.')
                                : interrupcao::apos(falha, relato);
        if (!alterados.isEmpty()) relatada.description += QStringLiteral("\r\r") + alterados.join(u'\r');
        sbErroConciliacaoManual(relatada);
        return;
    }
    if (r.primeiraFalha) {
        // Stopped at its first row to write: nothing was, and the error box says why.
        pbConcilAuto->setEnabled(false);
        pbConcilAuto->setVisible(false);
        if (!alterados.isEmpty()) ui::MsgBox(alterados.join(u'\r'), ui::vbExclamation, titulo);
        sbErroPadrao(QStringLiteral("Ocorreu o seguinte erro ao realizar conciliação manual. Atualização cancelada."),
                     *r.primeiraFalha);
        return;
    }
    if (r.atualizados > 0)
        // How many it wrote, as the base holds them: a list may hold others already reconciled.
        ui::MsgBox(QStringLiteral("Atualização realizada: ") +
                       (r.atualizados == 1 ? QStringLiteral("1 ajuste foi conciliado.")
                                           : QStringLiteral("%1 ajustes foram conciliados.").arg(r.atualizados)) +
                       QStringLiteral("\r\rPara atualizar as informações do grid, refaça a consulta.") +
                       (alterados.isEmpty() ? QString() : QStringLiteral("\r\r") + alterados.join(u'\r')),
                   ui::vbInformation, titulo);
    else if (!alterados.isEmpty())
        ui::MsgBox(alterados.join(u'\r'), ui::vbExclamation, titulo);
    else
        ui::MsgBox(QStringLiteral("Nenhum ajuste foi modificado.\r\rÉ necessário existir uma transação correspondente ao "
                                  "Ajuste com o status de Evento Futuro conciliado, e o Ajuste deve ter o status MF como "
                                  "Não conciliado."),
                   ui::vbInformation, titulo);
    pbConcilAuto->setEnabled(false);
    pbConcilAuto->setVisible(false);
}
