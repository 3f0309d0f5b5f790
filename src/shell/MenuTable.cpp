#include "shell/MenuTable.h"
#include <QHash>
#include <QStringList>

namespace MenuTable {
namespace {

// Columns: kind, control, menu, caption, option code, window, show, counts itself, writes,
// hidden, (disabled, flag set before the show). The windows of other subsystems count
// themselves, but for the processing queue, the monitors, the indicators, the export
// schedule, the export configurations, the financial institutions and the CDI inquiry; of
// those, the ones that write still hold back a change of system.
const QVector<Item> kItens = {
    {Tipo::Menu, "mnuSistema", "", "&Sistema", 1000},
    {Tipo::Item, "mnuAltSenha", "mnuSistema", "&Alterar Senha", 1100, "frmAltSenha", Modo::Modal, false, false, false},
    {Tipo::Item, "mnuLimpeza", "mnuSistema", "Consulta &Limpeza de Tabelas", 4700, "frmLimpeza", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuGerProcAgendados", "mnuSistema", "Processadores &Agendados", 3300, "frmConsProc", Modo::Modal, true, true, false},
    {Tipo::Separador, "mnuSep1", "mnuSistema", "-"},
    {Tipo::Item, "mnuSair", "mnuSistema", "&Sair", 0},
    {Tipo::Menu, "mnuCadastros", "", "&Cadastros", 2000},
    {Tipo::Menu, "mnuAdmin", "mnuCadastros", "&Administradoras", 2100},
    {Tipo::Item, "mnuCadAcquirer", "mnuAdmin", "&Acquirer", 2120, "frm_Cad_Acquirer_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadProd", "mnuAdmin", "&Produtos", 2130, "frm_Cad_Prod_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadAdmin", "mnuAdmin", "A&dministradoras", 2110, "frm_Cad_Adm_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadProdAdmin", "mnuAdmin", "Produto X Administradora", 2140, "frm_Cad_Prod_Admin_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadAdminExterna", "mnuAdmin", "Códigos E&xternos de Administradoras", 2952, "frm_Cad_Admin_Externa_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadAluguelPOS", "mnuAdmin", "Contrato de Aluguel de P&OS", 2150, "frm_Cad_Aluguel_POS_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadMotAjustes", "mnuAdmin", "Cadastro de &Motivos de Ajustes", 2160, "frm_Cad_Motivos_Ajustes_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadTipoAjuste", "mnuAdmin", "Cadastro de Tipo de A&juste", 2170, "frm_Cad_Tipo_Ajuste_1", Modo::Filha, true, true, false},
    {Tipo::Menu, "mnuLojas", "mnuCadastros", "&Lojas", 2200},
    {Tipo::Item, "mnuCadTipoLoja", "mnuLojas", "&Tipo de Loja", 2230, "frm_Cad_TL_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadTipoOp", "mnuLojas", "Tipo de &Operação", 2220, "frm_Cad_TO_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadLojas", "mnuLojas", "&Lojas", 2210, "frm_Cad_Lojas_1", Modo::Filha, true, true, false},
    {Tipo::Menu, "mnuArquivos", "mnuCadastros", "Ar&quivos", 2300},
    {Tipo::Item, "mnuArqSaida", "mnuArquivos", "Arquivos de &Saída", 2320, "frm_Cad_ArqSaida_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuOrigemArq", "mnuArquivos", "&Origens de Arquivos", 2310, "frm_Cad_OrigemArq_1", Modo::Filha, true, true, false},
    {Tipo::Separador, "MnuTraco1", "mnuArquivos", "-"},
    {Tipo::Item, "mnuFilaProcessamento", "mnuArquivos", "Fila de &Processamento", 0, "frmFilaProcessamento", Modo::Filha, false, true, false},
    {Tipo::Item, "mnuJanelaProcessamento", "mnuArquivos", "&Janela de Processamento", 0, "frm_Cad_JanelaProcessamento_1", Modo::Filha, true, true, false},
    {Tipo::Separador, "MnuTracoJanExp", "mnuArquivos", "-"},
    {Tipo::Item, "MnuAgendamentoExportacoes", "mnuArquivos", "Agendamento de Exportações", 2330, "frm_Cad_JanelaExport_1", Modo::Filha, false, true, false},
    {Tipo::Menu, "mnuSeguranca", "mnuCadastros", "&Segurança", 2400},
    {Tipo::Item, "mnuOpcaoMenu", "mnuSeguranca", "&Opção Menu", 2430, "frm_Cad_Opcao_Menu_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuPerfis", "mnuSeguranca", "&Perfis", 2420, "frm_Cad_Perfis_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadUsuarios", "mnuSeguranca", "&Usuários", 2410, "frm_Cad_Users_1", Modo::Filha, true, true, false},
    {Tipo::Menu, "MnuDadosContabeis", "mnuCadastros", "&Dados Contábeis", 2600},
    {Tipo::Item, "mnuCadDadosCont", "MnuDadosContabeis", "&Dados Contábeis", 2610, "frm_Cad_DCon_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadDadosCAnt", "MnuDadosContabeis", "Dados de Antecipações", 2640, "frm_Cad_DAnt_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuCadDContCopiaLoja", "MnuDadosContabeis", "Replicação de Dados Contábeis por &Loja", 2620, "frm_Cad_DCon_Loja_1", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuConsDCont", "MnuDadosContabeis", "Consulta de Dados Con&tábeis", 2630, "frm_Cad_DCon_2", Modo::Modal, true, true, false, false, "bConsultaExternaDCont"},
    {Tipo::Menu, "MnuCodOrigem2", "mnuCadastros", "&Códigos de Origem", 0},
    {Tipo::Item, "MnuCodOrigem", "MnuCodOrigem2", "&Códigos de Origem", 2500, "frm_Cad_CodOrigem_1", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuConsCodOrigem", "MnuCodOrigem2", "Con&sulta Códigos de Origem", 2510, "frm_Cad_CodOrigem_2", Modo::Modal, true, true, false, false, "bConsultaExternaCodOrigem"},
    {Tipo::Item, "MnuCopiaCodOrigem", "MnuCodOrigem2", "Replicação de Códigos de Origem Por Administradora", 2511, "frm_Cad_CodOrigem_Adm_1", Modo::Modal, true, true, false},
    {Tipo::Menu, "MnuFeriados", "mnuCadastros", "&Feriados", 2800},
    {Tipo::Item, "MnuCadFeriados", "MnuFeriados", "Cadastro", 2801, "frm_Cad_Feriado_1", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuCargaFeriados", "MnuFeriados", "Carga de Feriados", 2802, "frm_Cad_Feriado_Carga", Modo::Filha, true, true, false},
    {Tipo::Menu, "MnuCDI", "mnuCadastros", "Tabela CDI", 2910},
    {Tipo::Item, "MnuconsCdi", "MnuCDI", "Consulta", 2911, "frm_Cad_CDI_2", Modo::Separada, false, false, false},
    {Tipo::Item, "MnuCargaCdi", "MnuCDI", "Carga de Tabela CDI", 2912, "frm_Cad_CDI_Carga", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuJust", "mnuCadastros", "&Justificativas", 2700, "frm_Cad_Just_1", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuCadConfiguracoes", "mnuCadastros", "Confi&gurações", 2900, "frm_Cad_Config_1", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuCadConfiguracoesExportacao", "mnuCadastros", "Configurações de Exportação", 2954, "frm_Cad_Config_Exportacao", Modo::Filha, false, true, false},
    {Tipo::Item, "MnuCadFechamentoContabil", "mnuCadastros", "Fechamento Con&tábil", 2950, "frm_Cad_FechamentoCont_1", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuCadHorarioVerao", "mnuCadastros", "&Períodos de Horário de Verão", 2951, "frm_Cad_HorVerao_1", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuInstituicaoFinanceira", "mnuCadastros", "&Instituição Financeira", 2920, "frm_Cad_IF_1", Modo::Filha, false, true, false},
    {Tipo::Menu, "mnuInterfaces", "", "&Interfaces", 3000},
    {Tipo::Item, "mnuIntEntrada", "mnuInterfaces", "&Entrada", 3100, "frmIntEntrada", Modo::Modal, true, true, false},
    {Tipo::Item, "mnuIntSaida", "mnuInterfaces", "&Saida", 3200, "frmIntSaida", Modo::Modal, true, true, false},
    {Tipo::Menu, "mnuResultados", "", "&Resultados", 4000},
    {Tipo::Item, "mnuArqExp", "mnuResultados", "&Arquivos &Exportados", 4100, "frmArqExportados", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuArqProc", "mnuResultados", "Arquivos &Processados", 4200, "frmArqProc", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuConcilCons", "mnuResultados", "&Consulta Conciliação", 4300, "frmConcilCons", Modo::Filha, true, true, false},
    {Tipo::Menu, "mnuConcilCons2", "mnuResultados", "&Conciliação", 4300},
    {Tipo::Item, "mnuConcilConsTrans", "mnuConcilCons2", "Por &Transação/Parcela", 4300, "frmConcilCons", Modo::Filha, true, true, false},
    {Tipo::Separador, "mnuSep4", "mnuConcilCons2", "-"},
    {Tipo::Item, "mnuConcilConsLote", "mnuConcilCons2", "Por &Lote", 4330, "frmConcilConsLote", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuAuditor", "mnuConcilCons2", "&Auditor", 0, "frmAuditor", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuAjustesCons", "mnuResultados", "Consulta A&justes", 4800, "frmAjustesCons", Modo::Filha, true, true, false},
    {Tipo::Menu, "mnuConcilManual", "mnuResultados", "Conciliações &Manuais", 4400},
    {Tipo::Item, "mnuConcilManualAnalitico", "mnuConcilManual", "&Analítico", 4410, "frmConsConcilManual", Modo::Filha, true, true, false},
    {Tipo::Separador, "mnuSep5", "mnuConcilManual", "-"},
    {Tipo::Item, "mnuConcilManualEstatistico", "mnuConcilManual", "&Estatístico", 4420, "frmConcilManualCons", Modo::Filha, true, true, false},
    {Tipo::Menu, "mnuRec", "mnuResultados", "&Recebimentos", 4500},
    {Tipo::Item, "mnuPrevRecAdm", "mnuRec", "Previsão &Administradora", 4510, "frmPrevRec", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuPrevRecLoja", "mnuRec", "Previsão &Loja", 4520, "frmPrevRecLoja", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuPrevPorTransacao", "mnuRec", "Previsão Por &Transação", 0, "frmPrevRecTrans", Modo::Filha, true, true, true},
    {Tipo::Item, "mnuConsSaldoEmAberto", "mnuRec", "Consulta Saldo em Aberto", 0, "frmSaldoEmAberto", Modo::Filha, true, true, true},
    {Tipo::Separador, "mnuSep3", "mnuRec", "-"},
    {Tipo::Item, "mnuRecebimentos", "mnuRec", "&Recebimentos", 4530, "frmRecebimentos", Modo::Filha, true, true, false},
    {Tipo::Menu, "mnuRecebiveis", "mnuResultados", "Cessão Recebíveis", 4900},
    {Tipo::Item, "MnuSimular", "mnuRecebiveis", "Simular Antecipação", 4901, "frm_Cad_Proposta_Simulacao2", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuConsProposta", "mnuRecebiveis", "Propostas de Antecipação", 4902, "frm_Cad_Proposta_2", Modo::Filha, true, true, false},
    {Tipo::Menu, "MnuGer", "mnuResultados", "&Gerenciais", 0},
    {Tipo::Item, "MnuGerVisaoTotalizada", "MnuGer", "&Visão Totalizada dos Serviços", 4629, "frmVisaoTotalizada", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuGerSaldoRecVendas", "MnuGer", "Visão do &Saldo do Contas a Receber das Vendas", 4630, "frmVisaoSaldoRecVendas", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuGerContasRecData", "MnuGer", "&Posição do Contas a Receber numa Data Pré-fixada", 4631, "frmPosicaoContasRecData", Modo::Filha, true, true, false},
    {Tipo::Separador, "MnuTraco", "MnuGer", "-"},
    {Tipo::Item, "MnuGerVisaoRecebiveisAOfertar", "MnuGer", "Visão de Recebíveis a Ofertar", 4632, "frmVisaoRecebiveisAOfertar", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuGerVisaoControleFluxo", "MnuGer", "Visão do Controle de Fluxo", 0, "frmVisaoControleFluxo", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuVisaoControleFluxoParcelas", "MnuGer", "Visão do Controle do Fluxo de Parcelas", 0, "frmVisaoControleFluxoParcelas", Modo::Filha, true, true, false},
    {Tipo::Separador, "MnuTraco2", "MnuGer", "-"},
    {Tipo::Item, "MnuConsLogComandos", "MnuGer", "Consulta Log de Comandos", 0, "frmConsLogComandos", Modo::Filha, true, true, false},
    {Tipo::Item, "mnuRelat", "mnuResultados", "&Relatórios", 4600, "frmRelat", Modo::Filha, true, true, false},
    {Tipo::Item, "MnuIndicadores", "mnuResultados", "&Indicadores", 4701, "frmIndicadores", Modo::Filha, false, false, false},
    {Tipo::Item, "MnuMonitor", "mnuResultados", "&Monitor", 4702, "frmMonitor", Modo::Filha, false, false, false},
    {Tipo::Item, "MnuMonitorExp", "mnuResultados", "Mo&nitor de Exportações", 0, "frmMonitorExp", Modo::Filha, false, false, false},
    {Tipo::Menu, "mnuJan", "", "&Janelas", 0},
    {Tipo::Menu, "mnuAjuda", "", "&Ajuda", 0},
    {Tipo::Item, "mnuAjudCont", "mnuAjuda", "&Conteúdo", 0, {}, Modo::Nenhum, false, false, false, true},
    {Tipo::Separador, "mnuSep2", "mnuAjuda", "-"},
    {Tipo::Item, "mnuAjudSobre", "mnuAjuda", "&Sobre o ZEL ...", 0, "frmAbout", Modo::Modal, false, false, false},
};

QHash<QString, Factory>& fabricas() {
    static QHash<QString, Factory> f;
    return f;
}

}  // namespace

const QVector<Item>& itens() { return kItens; }

const Item* item(const QString& controle) {
    for (const Item& i : kItens)
        if (i.controle == controle) return &i;
    return nullptr;
}

const Item* itemDoForm(const QString& form) {
    for (const Item& i : kItens)
        if (!i.form.isEmpty() && i.form.compare(form, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

void definirFabrica(const QString& form, Factory fabrica) {
    if (fabrica) fabricas().insert(form.toLower(), std::move(fabrica));
    else fabricas().remove(form.toLower());
}

Factory fabrica(const QString& form) { return fabricas().value(form.toLower()); }

bool construida(const QString& form) { return fabricas().contains(form.toLower()); }

QStringList naoConstruidas() {
    QStringList r;
    for (const Item& i : kItens)
        if (!i.form.isEmpty() && !construida(i.form) && !r.contains(i.form)) r << i.form;
    return r;
}

}  // namespace MenuTable
