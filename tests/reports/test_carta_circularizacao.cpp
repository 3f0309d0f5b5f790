// The circularization letter (4626): the phone pattern, the refusals in their order (none
// touching the engine or the log), the silent stop, entry 502 absent, and the letter printed
// for real with its fourteen labels, no connect text and its log row.
#include "reports/RelatorioParametros.h"
#include "reports/relatorios/CartaCircularizacao.h"
#include "platform/ui/MsgBox.h"

namespace {

class Carta : public RelatorioParametros {
protected:
    void SetUp() override {
        RelatorioParametros::SetUp();
        escolherRelatorio(4626);
        c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 6, 30));
    }
    // Prints; the messages shown and whether the engine was touched.
    QStringList imprimir() {
        s->clear();
        ops->clear();
        click(*f, "cmdImprime");
        return s->texts();
    }
    QString logs() { return valor("SELECT count(*) FROM cnc_log_atividade WHERE cod_opcao_menu = 602037"); }
};

}  // namespace

// "(##) ####-####" filled from the right.
TEST(TelefoneCarta, PadraoDeDigitos) {
    const struct {
        QString numero, impresso;
    } casos[] = {
        {"1130010101", "(11) 3001-0101"}, {"11930010101", "(119) 3001-0101"}, {"30010101", "() 3001-0101"},
        {"301", "() -301"},               {"", ""},                            {"(11) 3001-0101", "(11) 3001-0101"},
    };
    for (const auto& c : casos) EXPECT_EQ(CartaCircularizacao::telefone(c.numero), c.impresso) << c.numero.toStdString();
    EXPECT_EQ(CartaCircularizacao::dataPorExtenso(QDate(2024, 6, 3)), "3 de junho de 2024");
}

// The refusals in their order, each with a beep, the information icon and "Atenção!"; nothing
// reaches the engine or the log.
TEST_F(Carta, RecusasEmOrdem) {
    const int beeps = ui::beepCount();
    EXPECT_EQ(imprimir(), QStringList{"Nenhuma Administradora foi selecionada!"});
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(s->last().title, "Atenção!");
    lista("dcAdmin13", "01");
    EXPECT_EQ(imprimir(), QStringList{"Nenhum Produto foi selecionado!"});
    lista("dcProduto13", "CC");
    c<QDateEdit>("dtpDataBase")->setDate(QDate(2020, 1, 31));
    EXPECT_EQ(imprimir(), QStringList{"Nenhum valor pendente referente aos dados selecionados!"});
    c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 6, 30));
    db->exec("DELETE FROM cnc_configuracao WHERE tipo_config IN (100, 500, 101)");
    EXPECT_EQ(imprimir(), QStringList{"Falta a configuração do nome da empresa!"});
    db->exec("INSERT INTO cnc_configuracao (tipo_config, configuracao, valor_config) VALUES (100, 'EMPRESA', 'REDE')");
    EXPECT_EQ(imprimir(), QStringList{"Falta a configuração do nome da empresa de auditoria!"});
    db->exec("INSERT INTO cnc_configuracao (tipo_config, configuracao, valor_config) VALUES (500, 'AUDITORIA', 'AUD')");
    db->exec("DELETE FROM cnc_configuracao WHERE tipo_config = 501");
    EXPECT_EQ(imprimir(), QStringList{"Falta a configuração do endereço da empresa de auditoria!"});
    db->exec("INSERT INTO cnc_configuracao (tipo_config, configuracao, valor_config) VALUES (501, 'END', 'Rua A')");
    EXPECT_EQ(imprimir(), QStringList{"Falta a configuração do nome da cidade!"});
    EXPECT_EQ(ui::beepCount() - beeps, 7);
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(logs(), "0");
    // An administrator without a registry row stops without a word.
    db->exec("INSERT INTO cnc_configuracao (tipo_config, configuracao, valor_config) VALUES (101, 'CIDADE', 'Campinas')");
    db->exec("DROP FUNCTION CNC_CONS_ADMIN(text, text); CREATE FUNCTION CNC_CONS_ADMIN(p_codigo text, p_nome text) "
             "RETURNS TABLE (x int) "
             "LANGUAGE sql AS $$ SELECT 1 WHERE false $$");
    EXPECT_EQ(imprimir(), QStringList{});
    EXPECT_TRUE(ops->isEmpty());
    EXPECT_EQ(logs(), "0");
}

// Printed for real: the fourteen labels at 0 to 7 and 9 to 14, no connect text, the value the
// SELECT gives, entry 502 absent leaving the audit address without a trailing blank; one log row.
TEST_F(Carta, ImpressaComCatorzeRotulos) {
    db->exec("DELETE FROM cnc_configuracao WHERE tipo_config = 502;"
             "UPDATE cnc_administradora SET adm_Telefone = '1130010101', adm_Fax = NULL WHERE adm_codigo_admin = '01'");
    lista("dcAdmin13", "01");
    lista("dcProduto13", "CC");
    ASSERT_EQ(imprimir(), QStringList{});
    ASSERT_EQ(documentos.size(), 1);
    QStringList posicoes;
    for (const auto& o : *ops)
        if (o.name == "parameter") posicoes << QString::number(o.position);
    EXPECT_EQ(posicoes.join(','), "0,1,2,3,4,5,6,7,9,10,11,12,13,14");
    EXPECT_FALSE(linhas().contains("connect"));
    EXPECT_FALSE(linhas().contains("sqlQuery"));
    const QString valorEsperado = dinheiro("SELECT sum(res_valor_liquido) FROM vw_resumo_exp WHERE res_data_mov <= '2024-06-30' "
                                           "AND res_data_pag > '2024-06-30' AND res_tipo = 0 AND adm_codigo_admin = '01' "
                                           "AND coalesce(prod_codigo, '  ') = 'CC'");
    EXPECT_EQ(operacao("parameter", 11), "@VALOR;" + valorEsperado + ";true");
    EXPECT_EQ(operacao("parameter", 1), "@NOME_ADMINISTRADORA;ALFA CARD ;true");
    EXPECT_EQ(operacao("parameter", 4), "@ADM_FONE;(11) 3001-0101;true");
    EXPECT_EQ(operacao("parameter", 5), "@ADM_FAX;;true");
    EXPECT_EQ(operacao("parameter", 9), "@AUDIT_ENDERECO;Av. Brigadeiro Faria Lima, 500 - São Paulo - SP;true");
    EXPECT_EQ(operacao("parameter", 10), "@DATA_BASE;30 de junho de 2024;true");
    EXPECT_TRUE(texto().contains(valorEsperado));
    EXPECT_TRUE(texto().contains("AUDITORES INDEPENDENTES ASSOCIADOS"));
    // The request is one flowing paragraph: the page breaks its lines, never the template.
    EXPECT_TRUE(texto().contains("solicitamos a gentileza de confirmar diretamente aos nossos auditores"))
        << texto().toStdString();
    EXPECT_EQ(logs(), "1");
    // Adjustments counted: the sum takes the rows of every type.
    marcar("chkAjustes");
    imprimir();
    EXPECT_EQ(operacao("parameter", 11),
              "@VALOR;" + dinheiro("SELECT sum(res_valor_liquido) FROM vw_resumo_exp WHERE res_data_mov <= '2024-06-30' "
                                   "AND res_data_pag > '2024-06-30' AND adm_codigo_admin = '01' AND prod_codigo = 'CC'") +
                  ";true");
}

// The demo administrator whose phone is held as ten digits prints it by the pattern.
TEST_F(Carta, TelefoneDeDezDigitosDaDemo) {
    lista("dcAdmin13", "03");
    lista("dcProduto13", "CE");
    c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 5, 31));
    ASSERT_EQ(imprimir(), QStringList{});
    EXPECT_EQ(operacao("parameter", 4), "@ADM_FONE;(21) 3003-0303;true");
    EXPECT_EQ(operacao("parameter", 5), "@ADM_FAX;(21) 3003-0304;true");
}

// The month box stands for the day its month closes on: a day set into it moves to the
// month's last, and the letter's base date and pending value are that day's.
TEST_F(Carta, DataBaseNoFimDoMes) {
    lista("dcAdmin13", "01");
    lista("dcProduto13", "CC");
    c<QDateEdit>("dtpDataBase")->setDate(QDate(2024, 5, 10));
    EXPECT_EQ(c<QDateEdit>("dtpDataBase")->date(), QDate(2024, 5, 31));
    ASSERT_EQ(imprimir(), QStringList{});
    EXPECT_EQ(operacao("parameter", 10), "@DATA_BASE;31 de maio de 2024;true");
    EXPECT_EQ(operacao("parameter", 11),
              "@VALOR;" + dinheiro("SELECT sum(res_valor_liquido) FROM vw_resumo_exp WHERE res_data_mov <= '2024-05-31' "
                                   "AND res_data_pag > '2024-05-31' AND res_tipo = 0 AND adm_codigo_admin = '01' "
                                   "AND coalesce(prod_codigo, '  ') = 'CC'") +
                  ";true");
}
