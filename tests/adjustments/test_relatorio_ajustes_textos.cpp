// The adjustment report as SQL Server and Oracle receive it: the whole list of operations for
// "Admin" without filters and for another user, then each filter once, through the recording
// engine; the selection formula is the report's own form of the inquiry's filters.
#include "adjustments/RelatorioAjustes.h"
#include "support/RelatorioTextos.h"

using adjustments::FiltrosAjustes;
using adjustments::TextosAjustes;

namespace {

class RelatorioAjustes : public RelatorioTextos {
protected:
    QList<report::Operation> imprimir(const FiltrosAjustes& f, const TextosAjustes& t, int relat,
                                      const visibilidade::Regra& v) {
        report::RecordingEngine e;
        adjustments::relatorioAjustes(e, f, t, relat, v);
        return *e.log;
    }
};

}  // namespace

// Every operation in its order: title, template of the kind, nine formulas, selection, the
// maximised window, the connect text, the run. Another user's formulas first read
// "(SEM FILTRO)" and then what he may see, and his lists restrict the rows.
TEST_F(RelatorioAjustes, OperacoesCompletas) {
    struct Caso {
        const char* nome;
        QString conn;
        visibilidade::Regra visao;
        int relat;
        QStringList esperado;
    } casos[] = {
        {"Admin, analítico, SQL Server", kSql, admin(), 0,
         {"reset", "windowTitle: Relatório de Ajustes", "reportFileName: " + modelo("REL_CR_AJUSTES", "_SQL"),
          "formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: relatorio = 'Relatório Analítico de Ajustes'",
          "formula[2]: administradora = '(SEM FILTRO)'", "formula[3]: loja = '(SEM FILTRO)'",
          "formula[4]: periodo = '(SEM FILTRO)'", "formula[5]: dtpagto = '(SEM FILTRO)'", "formula[6]: mf = '(SEM FILTRO)'",
          "formula[7]: produto = '(SEM FILTRO)'", "formula[8]: analitico = '0'", "selection", "windowState: maximized",
          "connect: DSN=srv;UID=u;PWD=p;DSQ=zel;", "run"}},
        {"outro usuário, sintético, Oracle", kOra, usuario(), 1,
         {"reset", "windowTitle: Relatório de Ajustes", "reportFileName: " + modelo("REL_CR_AJUSTES", "_ORA"),
          "formula[0]: sistema = 'ZEL CONCILIAÇÃO'", "formula[1]: relatorio = 'Relatório Sintético de Ajustes'",
          "formula[2]: administradora = '(SEM FILTRO)'", "formula[2]: administradora = '(PERMITADAS)'",
          "formula[3]: loja = '(SEM FILTRO)'", "formula[3]: loja = '(PERMITIDAS)'", "formula[4]: periodo = '(SEM FILTRO)'",
          "formula[5]: dtpagto = '(SEM FILTRO)'", "formula[6]: mf = '(SEM FILTRO)'", "formula[7]: produto = '(SEM FILTRO)'",
          "formula[8]: analitico = '1'",
          "selection: {VW_AJUSTES_GRID.Adm_Codigo_Admin} IN ['01', '03'] and {VW_AJUSTES_GRID.Loj_Numero_Loja} IN [101, 102]",
          "windowState: maximized", "connect: DSN=zel;UID=u;PWD=p;", "run"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        base(c.conn);
        EXPECT_EQ(linhas(imprimir(FiltrosAjustes{}, {}, c.relat, c.visao)), c.esperado);
    }
}

// Each filter once: the formula that names it and the selection that restricts by it. A
// chosen administrator or store replaces the user's list, one he does not hold selects
// nothing; an apostrophe in a name prints
// whole and one in a code is doubled inside the selection's quotes; "CO" selects both
// reconciled statuses as the list does; the synthetic view's revision status restricts
// nothing; the control adjustments leave the report as they leave the list; a user who may
// see nothing gets a selection no row meets, never an empty list.
TEST_F(RelatorioAjustes, CadaFiltro) {
    const QDate d1(2024, 3, 5), d2(2024, 4, 30);
    struct Caso {
        const char* nome;
        std::function<FiltrosAjustes()> filtros;
        TextosAjustes textos;
        visibilidade::Regra visao;
        int posicao;
        QString formula;
        QString selecao;
    } casos[] = {
        {"administradora", [] { FiltrosAjustes f; f.admin = "0'1"; return f; }, {"D'ÁVILA CARD", "", "", ""}, admin(), 2,
         "administradora = 'D'ÁVILA CARD'", "{VW_AJUSTES_GRID.Adm_Codigo_Admin} = '0''1'"},
        {"administradora do usuário", [] { FiltrosAjustes f; f.admin = "03"; return f; }, {"GAMA", "", "", ""}, usuario(), 2,
         "administradora = 'GAMA'",
         "{VW_AJUSTES_GRID.Adm_Codigo_Admin} = '03' and {VW_AJUSTES_GRID.Loj_Numero_Loja} IN [101, 102]"},
        {"administradora de outro", [] { FiltrosAjustes f; f.admin = "02"; return f; }, {"BETA", "", "", ""}, usuario(), 2,
         "administradora = 'BETA'", "{VW_AJUSTES_GRID.Adm_Codigo_Admin} IN []"},
        {"loja", [] { FiltrosAjustes f; f.loja = "101"; return f; }, {"", "LOJA CENTRO", "", ""}, admin(), 3,
         "loja = 'LOJA CENTRO'", "{VW_AJUSTES_GRID.Loj_Numero_Loja} = 101"},
        {"data do ajuste", [=] { FiltrosAjustes f; f.ajuste = {true, d1, d2}; return f; }, {}, admin(), 4,
         "periodo = 'De 05/03/2024 Até 30/04/2024'",
         "     (   ({VW_AJUSTES_GRID.Aj_Data_Ajuste} in          DateTime (2024, 3, 5,0,0,0) to"
         "          DateTime (2024, 4, 30,23,59,59))) "},
        {"data de pagamento", [=] { FiltrosAjustes f; f.pagamento = {true, d1, d1}; return f; }, {}, admin(), 5,
         "dtpagto = 'De 05/03/2024 Até 05/03/2024'",
         "     (   ({VW_AJUSTES_GRID.Data_Pagamento} in          DateTime (2024, 3, 5,0,0,0) to"
         "          DateTime (2024, 3, 5,23,59,59))) "},
        {"MF pendente", [] { FiltrosAjustes f; f.status = "  "; return f; }, {"", "", "PENDENTE", ""}, admin(), 6,
         "mf = 'PENDENTE'", "{VW_AJUSTES_GRID.Aj_Conc_Admin_Mov_Financ} = '  '"},
        {"MF conciliado", [] { FiltrosAjustes f; f.status = "CO"; return f; }, {"", "", "CONCILIADO", ""}, admin(), 6,
         "mf = 'CONCILIADO'", "{VW_AJUSTES_GRID.Aj_Conc_Admin_Mov_Financ} IN ['CM', '00']"},
        {"MF divergente", [] { FiltrosAjustes f; f.status = "DV"; return f; }, {"", "", "DIVERGENTE", ""}, admin(), 6,
         "mf = 'DIVERGENTE'", "{VW_AJUSTES_GRID.Aj_Conc_Admin_Mov_Financ} = 'DV'"},
        {"status da revisão na visão sintética",
         [] { FiltrosAjustes f; f.sintetica = true; f.status = "A"; return f; }, {"", "", "ANALISADO", ""}, admin(), 6,
         "mf = '(SEM FILTRO)'", ""},
        {"produto", [] { FiltrosAjustes f; f.produto = "CR"; return f; }, {"", "", "", "CRÉDITO"}, admin(), 7,
         "produto = 'CRÉDITO'", "{VW_AJUSTES_GRID.Prod_Codigo} = 'CR'"},
        {"ajustes de controle", [] { FiltrosAjustes f; f.retiraControle = true; return f; }, {}, admin(), 7,
         "produto = '(SEM FILTRO)'", "not ({VW_AJUSTES_GRID.TA_Codigo} in ['AP', 'AR'])"},
        {"filtros que o relatório não lê",
         [=] {
             FiltrosAjustes f;
             f.tipo = "AL";
             f.transacao = {true, d1, d2};
             f.rvOriginal = "12";
             f.numCartao = "4111";
             f.previsao = true;
             f.filtroExportacao = true;
             return f;
         },
         {}, admin(), 4, "periodo = '(SEM FILTRO)'", ""},
        {"usuário sem administradoras nem lojas", [] { return FiltrosAjustes{}; }, {}, usuario("", ""), 2,
         "administradora = '(PERMITADAS)'",
         "{VW_AJUSTES_GRID.Adm_Codigo_Admin} IN []"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto ops = imprimir(c.filtros(), c.textos, 0, c.visao);
        EXPECT_EQ(operacao(ops, "formula", c.posicao), c.formula);
        EXPECT_EQ(operacao(ops, "selection"), c.selecao);
    }
}
