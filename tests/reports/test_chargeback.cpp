// The chargeback report (4640): its SELECT text and labels on the three database kinds, the
// restriction of a user other than "Admin", its own error message, no activity-log row, and
// the real run on the stand-in.
#include "support/ListasDeTeste.h"
#include "reports/RelatorioParametros.h"
#include "reports/relatorios/Chargeback.h"
#include "support/UiScript.h"
#include "support/RegraDeTeste.h"
#include <QRegularExpression>

namespace {

class RelChargeback : public RelatorioParametros {};

const QString kBase = "SELECT * FROM VW_REL_CHARGEBACK WHERE TA_CODIGO = 'CB'";

visibilidade::Regra visao(bool todos, const QString& admins = "'01','02'", const QString& lojas = "101,102") {
    if (todos) return visibilidade::ListasDeTeste::todas();
    return visibilidade::ListasDeTeste::deListas([admins] { return visibilidade::administradorasDoTexto(admins); },
                                         [lojas] { return visibilidade::lojasDoTexto(lojas); });
}

}  // namespace

// The SELECT for each case: nothing chosen, every filter in order, the period per kind, the
// codes quoted with apostrophes doubled, a user's own lists, none at all; the rule's condition
// first, the report's own after it.
TEST(TextoChargeback, SelectPorCaso) {
    const QDate de(2024, 5, 1), ate(2024, 6, 30);
    const QString v = "SELECT * FROM VW_REL_CHARGEBACK WHERE ";
    struct Caso {
        const char* nome;
        Chargeback::Filtros f;
        int tipo;
        visibilidade::Regra v;
        QString esperado;
    } casos[] = {
        {"nada escolhido", {}, 0, visao(true), v + "TA_CODIGO = 'CB'"},
        {"tudo, SQL Server", {"01", "105", "CC", true, de, ate}, 0, visao(true),
         v + "VW_REL_CHARGEBACK.adm_codigo_admin = '01' AND loj_numero_loja_ajuste = 105 AND (TA_CODIGO = 'CB' AND "
             "prod_codigo = 'CC' AND DATA_PAGAMENTO BETWEEN CONVERT(DATETIME, '01/05/2024', 103) AND "
             "CONVERT(DATETIME, '30/06/2024', 103))"},
        {"período, Oracle", {"", "", "", true, de, ate}, 1, visao(true),
         v + "TA_CODIGO = 'CB' AND DATA_PAGAMENTO BETWEEN TO_DATE('01/05/2024', 'DD/MM/YYYY') AND "
             "TO_DATE('30/06/2024', 'DD/MM/YYYY')"},
        {"apóstrofo", {"0'", "", "C'", false, de, ate}, 2, visao(true),
         v + "VW_REL_CHARGEBACK.adm_codigo_admin = '0''' AND (TA_CODIGO = 'CB' AND prod_codigo = 'C''')"},
        {"usuário sem escolha", {}, 0, visao(false),
         v + "VW_REL_CHARGEBACK.adm_codigo_admin IN ('01','02') AND loj_numero_loja_ajuste IN (101,102) AND (TA_CODIGO = 'CB')"},
        {"usuário com administradora", {"02", "", "", false, de, ate}, 0, visao(false),
         v + "VW_REL_CHARGEBACK.adm_codigo_admin = '02' AND loj_numero_loja_ajuste IN (101,102) AND (TA_CODIGO = 'CB')"},
        {"usuário sem nenhuma", {}, 0, visao(false, "", ""), v + "1 = 0 AND (TA_CODIGO = 'CB')"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Chargeback::sql(c.f, c.tipo, c.v), c.esperado) << c.nome;
}

// The engine's operations: the labels, "01/01/1900" for an unticked period, the report's own
// connect text; no activity-log row after the print.
TEST_F(RelChargeback, OperacoesERodadaReal) {
    escolherRelatorio(4640);
    marcar("chkPeriodo19", false);
    const QStringList nada = textos(4640, 0);
    ASSERT_GE(nada.size(), 10);
    EXPECT_EQ(nada.mid(0, 8), QStringList({"reset", "title Relatório de Chargeback", "file REL_CR_CHARGEBACK_SQL.rpt",
                                           "0 @NOME_ADMIN;;true", "1 @NOME_LOJA;;true", "2 @NOME_PRODUTO;;true",
                                           "3 @DATA_INICIAL;01/01/1900;true", "4 @DATA_FINAL;01/01/1900;true"}));
    EXPECT_EQ(nada.value(8), "sqlQuery[-1] " + kBase);
    EXPECT_EQ(nada.mid(9, 1), QStringList{"maximized"});
    EXPECT_EQ(textos(4640, 1).value(2), "file REL_CR_CHARGEBACK_ORA.rpt");
    EXPECT_FALSE(textos(4640, 1).join("|").contains("CR_CURSOR"));

    lista("dcAdmin19", "01");
    periodo(19, QDate(2024, 1, 1), QDate(2024, 12, 31));
    const QStringList com = textos(4640, 2);
    EXPECT_EQ(com.value(3), "0 @NOME_ADMIN;ALFA CARD;true");
    EXPECT_EQ(com.value(6), "3 @DATA_INICIAL;01/01/2024;true");
    EXPECT_EQ(com.value(7), "4 @DATA_FINAL;31/12/2024;true");
}

// Printed for real: every chargeback for "Admin", only his administrators' and stores' for an
// ordinary user; the total is the sum of those adjustments; no activity-log row.
TEST_F(RelChargeback, ImpressoParaAdminEUsuario) {
    for (const QString usuario : {"Admin", "OPERADOR"}) {
        SCOPED_TRACE(usuario.toStdString());
        abrirComo(usuario);
        escolherRelatorio(4640);
        marcar("chkPeriodo19", false);
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        // The adjustments' own view, each with its own store.
        QString onde = "ta_codigo = 'CB'";
        if (usuario != "Admin")
            onde += " AND adm_codigo_admin IN (" + regra_de_teste::texto(funcs::administradorasDoUsuario(usuario)) +
                    ") AND loj_numero_loja IN (" + regra_de_teste::texto(funcs::lojasDoUsuario(usuario)) + ")";
        const QString soma = dinheiro("SELECT sum(aj_valor_ajuste) FROM vw_ajustes_grid WHERE " + onde);
        ASSERT_NE(soma, "0,00");
        const QString total = texto().section("Total Geral", 1).section('\n', 0, 0);
        EXPECT_TRUE(total.contains(soma)) << total.toStdString() << " / " << soma.toStdString();
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu IN (0, 4640)"), "0");
    }
    EXPECT_NE(dinheiro("SELECT sum(aj_valor_ajuste) FROM vw_rel_chargeback WHERE ta_codigo = 'CB'"),
              dinheiro("SELECT sum(aj_valor_ajuste) FROM vw_rel_chargeback WHERE ta_codigo = 'CB' AND adm_codigo_admin IN "
                       "('01', '02')"));
}

// A chargeback keeps its own store, card and NSU whether or not a sale matched it: a store's
// chargebacks of a year, for "Admin" and for a user of that store, are the adjustments' own
// rows and total, each printed under its store with what the administrator sent.
TEST_F(RelChargeback, LojaCartaoENsuDoAjuste) {
    const QString semVenda = "ta_codigo = 'CB' AND adm_codigo_admin = '01' AND loj_numero_loja = 101 AND prec_data_pag >= '2024-01-01' AND "
                             "prec_data_pag < '2025-01-01' AND NOT EXISTS (SELECT 1 FROM cnc_concil_transacao t WHERE "
                             "t.conc_nsu_admin = a.conc_nsu_admin AND t.adm_codigo_admin = a.adm_codigo_admin AND "
                             "t.conc_data_transacao = a.conc_data_transacao)";
    ASSERT_NE(valor("SELECT count(*) FROM cnc_ajustes a WHERE " + semVenda), "0");
    db->exec("UPDATE cnc_ajustes a SET aj_num_cartao = '5500001234567890', conc_nsu_admin = 987654321 WHERE " + semVenda);
    for (const QString usuario : {"Admin", "OPERADOR"}) {
        SCOPED_TRACE(usuario.toStdString());
        abrirComo(usuario);
        QString onde = "ta_codigo = 'CB' AND loj_numero_loja = 101 AND data_pagamento BETWEEN '2024-01-01' AND '2024-12-31'";
        if (usuario != "Admin") onde += " AND adm_codigo_admin IN (" + regra_de_teste::texto(funcs::administradorasDoUsuario(usuario)) + ")";
        const int linhas = valor("SELECT count(*) FROM vw_ajustes_grid WHERE " + onde).toInt();
        const QString soma = dinheiro("SELECT sum(aj_valor_ajuste) FROM vw_ajustes_grid WHERE " + onde);
        escolherRelatorio(4640);
        lista("dcLoja19", "101");
        periodo(19, QDate(2024, 1, 1), QDate(2024, 12, 31));
        documentos.clear();
        click(*f, "cmdImprime");
        ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
        const QString t = texto();
        EXPECT_EQ(t.count(QRegularExpression("^101\t", QRegularExpression::MultilineOption)), linhas) << t.toStdString();
        EXPECT_TRUE(t.section("Total Geral", 1).section('\n', 0, 0).contains(soma)) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression("^101\t[^\n]*\t550000\\*{6}7890\t987654321\t",
                                                  QRegularExpression::MultilineOption)))
            << t.toStdString();
    }
}

// Printed from the demo, no card number appears whole: each one is there masked, first six and
// last four around the stars.
TEST_F(RelChargeback, CartoesMascarados) {
    escolherRelatorio(4640);
    marcar("chkPeriodo19", false);
    documentos.clear();
    click(*f, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    const QString impresso = texto();
    const QStringList cartoes =
        valor("SELECT string_agg(DISTINCT trim(aj_num_cartao), ',') FROM vw_rel_chargeback "
              "WHERE ta_codigo = 'CB' AND length(trim(aj_num_cartao)) > 10")
            .split(',', Qt::SkipEmptyParts);
    ASSERT_FALSE(cartoes.isEmpty());
    for (const QString& c : cartoes) {
        EXPECT_FALSE(impresso.contains(c)) << c.toStdString();
        EXPECT_TRUE(impresso.contains(c.left(6) + QString(c.size() - 10, '*') + c.right(4))) << c.toStdString();
    }
    // No run of eleven or more digits anywhere on the pages.
    static const QRegularExpression longo("\\d{11,}");
    EXPECT_FALSE(longo.match(impresso).hasMatch()) << longo.match(impresso).captured().toStdString();
}

// An error inside the print: the report window's own message, no error box of the others.
TEST_F(RelChargeback, ErroComMensagemPropria) {
    escolherRelatorio(4640);
    db->exec("DROP VIEW vw_rel_chargeback");
    click(*f, "cmdImprime");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Erro: 21008 - Descrição: ")) << s->last().text.toStdString();
    EXPECT_TRUE(documentos.isEmpty());
}

// Printed with nothing chosen: the heading the other reports print, "(SEM FILTRO)" for every
// empty filter, each store's name whole and the columns across the landscape page; chosen
// filters print their names and the period its days.
TEST_F(RelChargeback, CabecalhoFiltrosELargura) {
    escolherRelatorio(4640);
    marcar("chkPeriodo19", false);
    documentos.clear();
    click(*f, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    QString t = texto();
    EXPECT_TRUE(t.startsWith("ZEL - CONCILIAÇÃO ELETRÔNICA\nRelatório de Chargeback\n")) << t.left(300).toStdString();
    EXPECT_TRUE(t.contains("Administradora: (SEM FILTRO)     Loja: (SEM FILTRO)     Produto: (SEM FILTRO)\n"))
        << t.left(300).toStdString();
    EXPECT_TRUE(t.contains("Período de Pagamento: (SEM FILTRO)\n"));
    const QStringList lojas =
        valor("SELECT string_agg(DISTINCT loj_nome_loja, '|') FROM vw_rel_chargeback WHERE ta_codigo = 'CB'").split('|');
    ASSERT_FALSE(lojas.isEmpty());
    for (const QString& loja : lojas) EXPECT_TRUE(t.contains("\t" + loja + "\t")) << loja.toStdString();
    const report::Document& d = *documentos.last();
    const double largura = d.pageLayout.paintRect(QPageLayout::Point).width();
    double direita = 0;
    for (const report::DrawnBox& b : d.drawnBoxes(0))
        if (!b.rule) direita = std::max(direita, b.rect.right());
    EXPECT_GT(direita, 0.95 * largura) << direita << " / " << largura;

    lista("dcAdmin19", "01");
    periodo(19, QDate(2024, 1, 1), QDate(2024, 6, 30));
    documentos.clear();
    click(*f, "cmdImprime");
    ASSERT_EQ(documentos.size(), 1) << s->texts().join('|').toStdString();
    t = texto();
    EXPECT_TRUE(t.contains("Administradora: ALFA CARD     Loja: (SEM FILTRO)")) << t.left(300).toStdString();
    EXPECT_TRUE(t.contains("Período de Pagamento: 01/01/2024 a 30/06/2024\n"));
}
