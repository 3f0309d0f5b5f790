/*
 * Holds the main window's menu as a fixed table of rows, and beside it a registry of the functions
 * that build the windows those rows name. The rows are written as chained calls that fill one Item
 * at a time, and the table does not change after start-up; the registry starts empty and grows as
 * subsystems call definirFabrica. The two are joined only by the window's name, which is compared
 * without regard to case, so a row may name a window before its factory exists. naoConstruidas
 * compares the two and reports what is still open.
 */
#include "shell/MenuTable.h"
#include <QHash>
#include <QStringList>

namespace MenuTable {
namespace {

// One row of the table, built by naming what it sets:
//   item("mnuCadAcquirer", "&Acquirer").em("mnuAdmin").opcao(2120).filha("frm_Cad_Acquirer_1").contaSe().escreve()
// is the item "&Acquirer" of the menu mnuAdmin, checked against option 2120, showing its window
// inside the main window; the window counts itself and writes. What a row does not name keeps
// the default of Item: no menu (the menu bar), no option check, no window, visible, enabled.
class Linha {
public:
    // Both texts are decoded as UTF-8 because the captions hold accented letters, as in "Códigos
    // E&xternos"; the source file must therefore stay saved as UTF-8. The three values set here
    // are the ones every kind of row needs, and the calls chained afterwards add the rest.
    Linha(Tipo tipo, const char* controle, const char* legenda) {
        i_.tipo = tipo;
        i_.controle = QString::fromUtf8(controle);
        i_.legenda = QString::fromUtf8(legenda);
    }
    // Takes the name of the parent's control, not its caption. In the table a parent's row stands
    // above the rows that name it, as mnuCadastros does before mnuAdmin and mnuAdmin before
    // mnuCadAcquirer; keep that order when adding rows. Like the setters below, it assigns and
    // returns the same object through the comma operator, so calls can be chained in any order.
    Linha& em(const char* menu) { return (i_.pai = QString::fromUtf8(menu), *this); }
    // The code does not identify a row, since several may share one: 4300 stands on mnuConcilCons,
    // mnuConcilCons2 and mnuConcilConsTrans. Rows that never call this, such as mnuSair, keep 0.
    Linha& opcao(qint32 codigo) { return (i_.codigo = codigo, *this); }
    // This and the next two differ only in the Modo they pass on. A row should call just one of
    // them, because a second call would overwrite both the window and the mode of the first.
    Linha& filha(const char* form) { return mostra(form, Modo::Filha); }
    Linha& modal(const char* form) { return mostra(form, Modo::Modal); }
    Linha& separada(const char* form) { return mostra(form, Modo::Separada); }
    // Independent of escreve: frmFilaProcessamento writes without counting itself, and frmMonitor
    // does neither. Set each flag by what the window really does, not by copying a neighbouring
    // row.
    Linha& contaSe() { return (i_.contaSe = true, *this); }
    Linha& escreve() { return (i_.escreve = true, *this); }
    // The row stays in the table with its window, so itemDoForm and naoConstruidas still take it
    // into account; frmPrevRecTrans is such a case.
    Linha& oculto() { return (i_.oculto = true, *this); }
    Linha& desabilitado() { return (i_.desabilitado = true, *this); }
    // Only the pointer is stored, with no copy of the text, so the argument must outlive the
    // table. A string literal, as the rows use, does.
    Linha& consultaExterna(const char* flag) { return (i_.consultaExterna = flag, *this); }
    // Being implicit, this conversion lets a whole chain stand as an element of the kItens list.
    // It copies the Item out, so nothing refers to the temporary Linha once the table is built.
    operator Item() const { return i_; }

private:
    // Sets the window and its mode together, so a row that names a window cannot be left with
    // Modo::Nenhum. For example, filha("frmLimpeza") gives form "frmLimpeza" with Modo::Filha.
    Linha& mostra(const char* form, Modo modo) {
        i_.form = QString::fromUtf8(form);
        i_.modo = modo;
        return *this;
    }
    Item i_;
};
Linha menu(const char* controle, const char* legenda) { return Linha(Tipo::Menu, controle, legenda); }
// Shares its name with the public lookup item(controle) further down; the number of arguments
// tells them apart, two here and one there.
Linha item(const char* controle, const char* legenda) { return Linha(Tipo::Item, controle, legenda); }
// A separator has a control name of its own, so the lookup by control finds it like any other row;
// callers that want something clickable must check tipo.
Linha separador(const char* controle) { return Linha(Tipo::Separador, controle, "-"); }

// The windows of other subsystems count themselves, but for the processing queue, the
// monitors, the indicators, the export schedule, the export configurations, the financial
// institutions and the CDI inquiry; of those, the ones that write still hold back a change
// of system.
const QVector<Item> kItens = {
    menu("mnuSistema", "&Sistema").opcao(1000),
    item("mnuAltSenha", "&Alterar Senha").em("mnuSistema").opcao(1100).modal("frmAltSenha"),
    item("mnuLimpeza", "Consulta &Limpeza de Tabelas").em("mnuSistema").opcao(4700).filha("frmLimpeza").contaSe().escreve(),
    item("MnuGerProcAgendados", "Processadores &Agendados").em("mnuSistema").opcao(3300).modal("frmConsProc").contaSe().escreve(),
    separador("mnuSep1").em("mnuSistema"),
    item("mnuSair", "&Sair").em("mnuSistema"),
    menu("mnuCadastros", "&Cadastros").opcao(2000),
    menu("mnuAdmin", "&Administradoras").em("mnuCadastros").opcao(2100),
    item("mnuCadAcquirer", "&Acquirer").em("mnuAdmin").opcao(2120).filha("frm_Cad_Acquirer_1").contaSe().escreve(),
    item("mnuCadProd", "&Produtos").em("mnuAdmin").opcao(2130).filha("frm_Cad_Prod_1").contaSe().escreve(),
    item("mnuCadAdmin", "A&dministradoras").em("mnuAdmin").opcao(2110).filha("frm_Cad_Adm_1").contaSe().escreve(),
    item("mnuCadProdAdmin", "Produto X Administradora").em("mnuAdmin").opcao(2140).filha("frm_Cad_Prod_Admin_1").contaSe().escreve(),
    item("mnuCadAdminExterna", "Códigos E&xternos de Administradoras").em("mnuAdmin").opcao(2952).filha("frm_Cad_Admin_Externa_1").contaSe().escreve(),
    item("mnuCadAluguelPOS", "Contrato de Aluguel de P&OS").em("mnuAdmin").opcao(2150).filha("frm_Cad_Aluguel_POS_1").contaSe().escreve(),
    item("mnuCadMotAjustes", "Cadastro de &Motivos de Ajustes").em("mnuAdmin").opcao(2160).filha("frm_Cad_Motivos_Ajustes_1").contaSe().escreve(),
    item("mnuCadTipoAjuste", "Cadastro de Tipo de A&juste").em("mnuAdmin").opcao(2170).filha("frm_Cad_Tipo_Ajuste_1").contaSe().escreve(),
    menu("mnuLojas", "&Lojas").em("mnuCadastros").opcao(2200),
    item("mnuCadTipoLoja", "&Tipo de Loja").em("mnuLojas").opcao(2230).filha("frm_Cad_TL_1").contaSe().escreve(),
    item("mnuCadTipoOp", "Tipo de &Operação").em("mnuLojas").opcao(2220).filha("frm_Cad_TO_1").contaSe().escreve(),
    item("mnuCadLojas", "&Lojas").em("mnuLojas").opcao(2210).filha("frm_Cad_Lojas_1").contaSe().escreve(),
    menu("mnuArquivos", "Ar&quivos").em("mnuCadastros").opcao(2300),
    item("mnuArqSaida", "Arquivos de &Saída").em("mnuArquivos").opcao(2320).filha("frm_Cad_ArqSaida_1").contaSe().escreve(),
    item("mnuOrigemArq", "&Origens de Arquivos").em("mnuArquivos").opcao(2310).filha("frm_Cad_OrigemArq_1").contaSe().escreve(),
    separador("MnuTraco1").em("mnuArquivos"),
    item("mnuFilaProcessamento", "Fila de &Processamento").em("mnuArquivos").filha("frmFilaProcessamento").escreve(),
    item("mnuJanelaProcessamento", "&Janela de Processamento").em("mnuArquivos").filha("frm_Cad_JanelaProcessamento_1").contaSe().escreve(),
    separador("MnuTracoJanExp").em("mnuArquivos"),
    item("MnuAgendamentoExportacoes", "Agendamento de Exportações").em("mnuArquivos").opcao(2330).filha("frm_Cad_JanelaExport_1").escreve(),
    menu("mnuSeguranca", "&Segurança").em("mnuCadastros").opcao(2400),
    item("mnuOpcaoMenu", "&Opção Menu").em("mnuSeguranca").opcao(2430).filha("frm_Cad_Opcao_Menu_1").contaSe().escreve(),
    item("mnuPerfis", "&Perfis").em("mnuSeguranca").opcao(2420).filha("frm_Cad_Perfis_1").contaSe().escreve(),
    item("mnuCadUsuarios", "&Usuários").em("mnuSeguranca").opcao(2410).filha("frm_Cad_Users_1").contaSe().escreve(),
    menu("MnuDadosContabeis", "&Dados Contábeis").em("mnuCadastros").opcao(2600),
    item("mnuCadDadosCont", "&Dados Contábeis").em("MnuDadosContabeis").opcao(2610).filha("frm_Cad_DCon_1").contaSe().escreve(),
    item("mnuCadDadosCAnt", "Dados de Antecipações").em("MnuDadosContabeis").opcao(2640).filha("frm_Cad_DAnt_1").contaSe().escreve(),
    item("mnuCadDContCopiaLoja", "Replicação de Dados Contábeis por &Loja").em("MnuDadosContabeis").opcao(2620).filha("frm_Cad_DCon_Loja_1").contaSe().escreve(),
    item("mnuConsDCont", "Consulta de Dados Con&tábeis").em("MnuDadosContabeis").opcao(2630).modal("frm_Cad_DCon_2").escreve().consultaExterna("bConsultaExternaDCont"),
    menu("MnuCodOrigem2", "&Códigos de Origem").em("mnuCadastros"),
    item("MnuCodOrigem", "&Códigos de Origem").em("MnuCodOrigem2").opcao(2500).filha("frm_Cad_CodOrigem_1").contaSe().escreve(),
    item("MnuConsCodOrigem", "Con&sulta Códigos de Origem").em("MnuCodOrigem2").opcao(2510).modal("frm_Cad_CodOrigem_2").contaSe().escreve().consultaExterna("bConsultaExternaCodOrigem"),
    item("MnuCopiaCodOrigem", "Replicação de Códigos de Origem Por Administradora").em("MnuCodOrigem2").opcao(2511).modal("frm_Cad_CodOrigem_Adm_1").contaSe().escreve(),
    menu("MnuFeriados", "&Feriados").em("mnuCadastros").opcao(2800),
    item("MnuCadFeriados", "Cadastro").em("MnuFeriados").opcao(2801).filha("frm_Cad_Feriado_1").contaSe().escreve(),
    item("MnuCargaFeriados", "Carga de Feriados").em("MnuFeriados").opcao(2802).filha("frm_Cad_Feriado_Carga").contaSe().escreve(),
    menu("MnuCDI", "Tabela CDI").em("mnuCadastros").opcao(2910),
    item("MnuconsCdi", "Consulta").em("MnuCDI").opcao(2911).separada("frm_Cad_CDI_2"),
    item("MnuCargaCdi", "Carga de Tabela CDI").em("MnuCDI").opcao(2912).filha("frm_Cad_CDI_Carga").contaSe().escreve(),
    item("mnuJust", "&Justificativas").em("mnuCadastros").opcao(2700).filha("frm_Cad_Just_1").contaSe().escreve(),
    item("MnuCadConfiguracoes", "Confi&gurações").em("mnuCadastros").opcao(2900).filha("frm_Cad_Config_1").contaSe().escreve(),
    item("MnuCadConfiguracoesExportacao", "Configurações de Exportação").em("mnuCadastros").opcao(2954).filha("frm_Cad_Config_Exportacao").escreve(),
    item("MnuCadFechamentoContabil", "Fechamento Con&tábil").em("mnuCadastros").opcao(2950).filha("frm_Cad_FechamentoCont_1").contaSe().escreve(),
    item("MnuCadHorarioVerao", "&Períodos de Horário de Verão").em("mnuCadastros").opcao(2951).filha("frm_Cad_HorVerao_1").contaSe().escreve(),
    item("MnuInstituicaoFinanceira", "&Instituição Financeira").em("mnuCadastros").opcao(2920).filha("frm_Cad_IF_1").escreve(),
    menu("mnuInterfaces", "&Interfaces").opcao(3000),
    item("mnuIntEntrada", "&Entrada").em("mnuInterfaces").opcao(3100).modal("frmIntEntrada").contaSe().escreve(),
    item("mnuIntSaida", "&Saida").em("mnuInterfaces").opcao(3200).modal("frmIntSaida").contaSe().escreve(),
    menu("mnuResultados", "&Resultados").opcao(4000),
    item("mnuArqExp", "&Arquivos &Exportados").em("mnuResultados").opcao(4100).filha("frmArqExportados").contaSe().escreve(),
    item("mnuArqProc", "Arquivos &Processados").em("mnuResultados").opcao(4200).filha("frmArqProc").contaSe().escreve(),
    item("mnuConcilCons", "&Consulta Conciliação").em("mnuResultados").opcao(4300).filha("frmConcilCons").contaSe().escreve(),
    menu("mnuConcilCons2", "&Conciliação").em("mnuResultados").opcao(4300),
    item("mnuConcilConsTrans", "Por &Transação/Parcela").em("mnuConcilCons2").opcao(4300).filha("frmConcilCons").contaSe().escreve(),
    separador("mnuSep4").em("mnuConcilCons2"),
    item("mnuConcilConsLote", "Por &Lote").em("mnuConcilCons2").opcao(4330).filha("frmConcilConsLote").contaSe().escreve(),
    item("mnuAuditor", "&Auditor").em("mnuConcilCons2").filha("frmAuditor").contaSe().escreve(),
    item("mnuAjustesCons", "Consulta A&justes").em("mnuResultados").opcao(4800).filha("frmAjustesCons").contaSe().escreve(),
    menu("mnuConcilManual", "Conciliações &Manuais").em("mnuResultados").opcao(4400),
    item("mnuConcilManualAnalitico", "&Analítico").em("mnuConcilManual").opcao(4410).filha("frmConsConcilManual").contaSe().escreve(),
    separador("mnuSep5").em("mnuConcilManual"),
    item("mnuConcilManualEstatistico", "&Estatístico").em("mnuConcilManual").opcao(4420).filha("frmConcilManualCons").contaSe().escreve(),
    menu("mnuRec", "&Recebimentos").em("mnuResultados").opcao(4500),
    item("mnuPrevRecAdm", "Previsão &Administradora").em("mnuRec").opcao(4510).filha("frmPrevRec").contaSe().escreve(),
    item("mnuPrevRecLoja", "Previsão &Loja").em("mnuRec").opcao(4520).filha("frmPrevRecLoja").contaSe().escreve(),
    item("mnuPrevPorTransacao", "Previsão Por &Transação").em("mnuRec").filha("frmPrevRecTrans").contaSe().escreve().oculto(),
    item("mnuConsSaldoEmAberto", "Consulta Saldo em Aberto").em("mnuRec").filha("frmSaldoEmAberto").contaSe().escreve().oculto(),
    separador("mnuSep3").em("mnuRec"),
    item("mnuRecebimentos", "&Recebimentos").em("mnuRec").opcao(4530).filha("frmRecebimentos").contaSe().escreve(),
    menu("mnuRecebiveis", "Cessão Recebíveis").em("mnuResultados").opcao(4900),
    item("MnuSimular", "Simular Antecipação").em("mnuRecebiveis").opcao(4901).filha("frm_Cad_Proposta_Simulacao2").contaSe().escreve(),
    item("MnuConsProposta", "Propostas de Antecipação").em("mnuRecebiveis").opcao(4902).filha("frm_Cad_Proposta_2").contaSe().escreve(),
    menu("MnuGer", "&Gerenciais").em("mnuResultados"),
    item("MnuGerVisaoTotalizada", "&Visão Totalizada dos Serviços").em("MnuGer").opcao(4629).filha("frmVisaoTotalizada").contaSe().escreve(),
    item("MnuGerSaldoRecVendas", "Visão do &Saldo do Contas a Receber das Vendas").em("MnuGer").opcao(4630).filha("frmVisaoSaldoRecVendas").contaSe().escreve(),
    item("MnuGerContasRecData", "&Posição do Contas a Receber numa Data Pré-fixada").em("MnuGer").opcao(4631).filha("frmPosicaoContasRecData").contaSe().escreve(),
    separador("MnuTraco").em("MnuGer"),
    item("MnuGerVisaoRecebiveisAOfertar", "Visão de Recebíveis a Ofertar").em("MnuGer").opcao(4632).filha("frmVisaoRecebiveisAOfertar").contaSe().escreve(),
    item("MnuGerVisaoControleFluxo", "Visão do Controle de Fluxo").em("MnuGer").filha("frmVisaoControleFluxo").contaSe().escreve(),
    item("MnuVisaoControleFluxoParcelas", "Visão do Controle do Fluxo de Parcelas").em("MnuGer").filha("frmVisaoControleFluxoParcelas").contaSe().escreve(),
    separador("MnuTraco2").em("MnuGer"),
    item("MnuConsLogComandos", "Consulta Log de Comandos").em("MnuGer").filha("frmConsLogComandos").contaSe().escreve(),
    item("mnuRelat", "&Relatórios").em("mnuResultados").opcao(4600).filha("frmRelat").contaSe().escreve(),
    item("MnuIndicadores", "&Indicadores").em("mnuResultados").opcao(4701).filha("frmIndicadores"),
    item("MnuMonitor", "&Monitor").em("mnuResultados").opcao(4702).filha("frmMonitor"),
    item("MnuMonitorExp", "Mo&nitor de Exportações").em("mnuResultados").filha("frmMonitorExp"),
    menu("mnuJan", "&Janelas"),
    menu("mnuAjuda", "&Ajuda"),
    item("mnuAjudCont", "&Conteúdo").em("mnuAjuda").desabilitado(),
    separador("mnuSep2").em("mnuAjuda"),
    item("mnuAjudSobre", "&Sobre o ZEL ...").em("mnuAjuda").modal("frmAbout"),
};

// The registry lives inside a function so that it is built on the first call, whichever file makes
// it. A factory can thus be registered even while other static objects are still being set up.
// Every access uses the lower-case form of the window's name as key, and a new function working on
// this hash must do the same or it will miss entries.
QHash<QString, Factory>& fabricas() {
    static QHash<QString, Factory> f;
    return f;
}

}  // namespace

// Hands out the table itself, not a copy, in menu order. kItens is filled during static
// initialisation, so code that runs from another file's static initialisers may still find it
// empty; from main onwards it is complete.
const QVector<Item>& itens() { return kItens; }

// Compares names exactly, case included, and the table mixes the prefixes "mnu" and "Mnu":
// "MnuCodOrigem" is found but "mnuCodOrigem" is not. The pointer leads into the constant table, so
// it stays valid while the program runs and must not be deleted.
const Item* item(const QString& controle) {
    for (const Item& i : kItens)
        if (i.controle == controle) return &i;
    // An unknown name is an ordinary result, so callers must test the pointer before using it.
    return nullptr;
}

// Where two rows show the same window, the upper one wins: "frmConcilCons" gives mnuConcilCons,
// not mnuConcilConsTrans. The caller therefore gets that row's option code and parent, whichever
// item was clicked.
const Item* itemDoForm(const QString& form) {
    // Menus and separators have an empty form. Without the isEmpty test, a search for an empty
    // name would match the first row, mnuSistema, instead of ending in nullptr.
    for (const Item& i : kItens)
        if (!i.form.isEmpty() && i.form.compare(form, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// Registering a window again replaces its earlier factory, and taking back one that was never set
// does nothing. "frmAbout" and "FRMABOUT" reach the same entry, with the key "frmabout".
void definirFabrica(const QString& form, Factory fabrica) {
    // An empty std::function is removed instead of stored. construida relies on this, as it looks
    // only at whether the key is present.
    if (fabrica) fabricas().insert(form.toLower(), std::move(fabrica));
    else fabricas().remove(form.toLower());
}

// Gives an empty Factory when none is registered, and value() adds no entry in doing so. Test the
// result before calling it, because calling an empty std::function throws. The result is a copy,
// so it still works if the registry changes later.
Factory fabrica(const QString& form) { return fabricas().value(form.toLower()); }

// The key alone is enough evidence, since definirFabrica never keeps an empty factory.
bool construida(const QString& form) { return fabricas().contains(form.toLower()); }

// The answer reflects the moment of the call, so ask only after the subsystems have registered.
// With just frmAltSenha and frmAbout set, the list starts frmLimpeza, frmConsProc,
// frm_Cad_Acquirer_1. It is empty once every window has a factory.
QStringList naoConstruidas() {
    QStringList r;
    // The r.contains test keeps a window shown by two rows, like frmConcilCons, from being listed
    // twice. It is case-sensitive, unlike construida, so rows that share a window should spell its
    // name identically.
    for (const Item& i : kItens)
        if (!i.form.isEmpty() && !construida(i.form) && !r.contains(i.form)) r << i.form;
    return r;
}

}  // namespace MenuTable
