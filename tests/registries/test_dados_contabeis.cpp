// The accounting data record: the account-list format, the payment-date rules, the values the
// call texts carry, and the stand-in's procedures as the window calls them.
#include "support/ChaveDosTestes.h"
#include "Registros.h"
#include "data_access/Database.h"
#include "registries/accounting/DadosContabeis.h"

using namespace dcont;

TEST(DadosContabeisContas, LeituraDasListas) {
    EXPECT_EQ(qtdEventos(""), 0);
    EXPECT_EQ(qtdEventos("1101#1102;2101"), 2);
    EXPECT_EQ(qtdEventos("1101#1102;;3101"), 3);
    EXPECT_EQ(fnQtdContas(""), 1);
    EXPECT_EQ(fnQtdContas("1#2#3;4"), 3);
    EXPECT_EQ(fnQtdContas("3101"), 1);
    struct Caso { int a, e; const char* lista; const char* conta; };
    const Caso casos[] = {
        {0, 0, "1101#1102;2101", "1101"}, {1, 0, "1101#1102;2101", "1102"}, {0, 1, "1101#1102;2101", "2101"},
        {1, 1, "1101#1102;2101", ""},     {0, 2, "1101#1102;2101", ""},     {0, 1, "1101#1102;;3101", ""},
        {0, 2, "1101#1102;;3101", "3101"}, {0, 0, "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fnContaDoEvento(c.a, c.e, c.lista), c.conta) << c.a << "," << c.e << " " << c.lista;
}

TEST(DadosContabeisContas, MontagemFechaOsBrancosEMantemEventoVazio) {
    EXPECT_EQ(montarContas({{"1101", ""}, {"", ""}, {"3101", ""}}), "1101;;3101");
    EXPECT_EQ(montarContas({{"", "1102"}}), "1102");
    EXPECT_EQ(montarContas({{" ", "1101", "  ", "1103"}, {"2101"}}), "1101#1103;2101");
    EXPECT_EQ(montarContas({}), "");
    // Read back, a list rebuilt from its own cells is the same text.
    const QString lista = "1101#1102;;3101";
    QList<QStringList> linhas;
    for (int e = 0; e < qtdEventos(lista); ++e) {
        QStringList l;
        for (int a = 0; a < fnQtdContas(lista); ++a) l << fnContaDoEvento(a, e, lista);
        linhas << l;
    }
    EXPECT_EQ(montarContas(linhas), lista);
}

TEST(DadosContabeisRegras, CodigosEOrdem) {
    QString ordem;
    for (const Regra& r : regras()) ordem += r.codigo;
    EXPECT_EQ(ordem, "FDSMUPKCX");
    EXPECT_EQ(regraDoCodigo(" S ")->parametros, Parametros::DiaSemana);
    EXPECT_EQ(regraDoCodigo("P")->parametros, Parametros::DiaDoMes);
    EXPECT_EQ(regraDoCodigo("K")->parametros, Parametros::Corte);
    EXPECT_EQ(regraDoCodigo("X")->parametros, Parametros::CorteComposto);
    EXPECT_STREQ(regraDoCodigo("C")->legenda, "Dia Corte Composto");
    EXPECT_FALSE(regraDoCodigo(""));
    EXPECT_FALSE(regraDoCodigo("Z"));
    EXPECT_FALSE(regraDoCodigo("DX"));
    EXPECT_EQ(diasDaSemana(true).last(), "Sabado");
    EXPECT_EQ(diasDaSemana(false).last(), "Sábado");
    EXPECT_EQ(diasDaSemana(false).size(), 7);
}

// A stray comma never reaches a call text: whole-number boxes take digits only, and an empty
// box is written as 0.
TEST(DadosContabeisValores, TextosDosArgumentos) {
    struct Caso { const char* entrada; std::optional<QString> saida; };
    const Caso inteiros[] = {{"", "0"}, {"  ", "0"}, {"15", "15"}, {"015", "15"}, {",5", std::nullopt},
                             {"1,", std::nullopt}, {"1.0", std::nullopt}, {"a", std::nullopt}, {"-3", std::nullopt}};
    for (const Caso& c : inteiros) EXPECT_EQ(textoInteiro(c.entrada), c.saida) << c.entrada;
    // The interest is the box's text with its comma turned into a point, never a number re-printed.
    const Caso juros[] = {{"", "0"}, {"2,50", "2.50"}, {"123", "123"}, {"5,26", "5.26"}, {" 0,10 ", "0.10"},
                          {"2.50", "2.50"}, {"1.234,5", std::nullopt}, {"2,", std::nullopt}, {"x", std::nullopt},
                          {"-1", std::nullopt}, {"1;2", std::nullopt}};
    for (const Caso& c : juros) EXPECT_EQ(textoJuros(c.entrada), c.saida) << c.entrada;
    // A third parameter is "0" and the box's text; an empty box is none (Null), never 0.
    const Caso terceiros[] = {{"", "NULL"}, {"  ", "NULL"}, {"5", "05"}, {"40", "040"}, {"007", "0007"}, {" 3 ", "03"},
                              {"a", std::nullopt}, {",5", std::nullopt}, {"-1", std::nullopt}, {"1'", std::nullopt}};
    for (const Caso& c : terceiros) EXPECT_EQ(textoTerceiro(c.entrada), c.saida) << c.entrada;
    const std::pair<const char*, const char*> taxas[] = {{"1.234,50", "1234.5"}, {"0,00", "0"}, {"0,01", "0.01"},
                                                         {"abc", "0"}, {"", "0"}, {"12,5", "12.5"}};
    for (const auto& [entrada, saida] : taxas) EXPECT_EQ(textoTaxa(entrada), saida) << entrada;
    // An account list loses the empty events the other list's count added at its end, and keeps
    // those between accounts.
    const std::pair<const char*, const char*> listas[] = {{"3101;", "3101"}, {"4101;4102;;", "4101;4102"},
                                                          {"1101;;3101", "1101;;3101"}, {";", ""}, {"", ""}};
    for (const auto& [entrada, saida] : listas) EXPECT_EQ(semEventosVaziosNoFim(entrada), saida) << entrada;
}

// The procedures as the window calls them, on a database of the test's own.
class DadosContabeisBanco : public Registros {
protected:
    int contar(const QString& where) {
        return valor("SELECT count(*) FROM cnc_dados_contabeis WHERE " + where).toInt();
    }
    int contarParcelas(const QString& where) {
        return valor("SELECT count(*) FROM cnc_dados_contabeis_parc WHERE " + where).toInt();
    }
    static QString inclusao(const QString& loja, const QString& ini, const QString& fim) {
        return "SP_CNC_DADOS_CONTABEIS_INC 'CC', '01', " + loja + ", '" + ini + "', '" + fim +
               "', 0.15, 2.5, 0, 'X', 30, '1101;;3101', '4101', 'Ana', 'X', 30, 'X', 30, 10, 11, 12, 2.5, 1, 2, 3";
    }
};

TEST_F(DadosContabeisBanco, LeiturasDaChave) {
    globals::gsSistema = "Zel";
    // Store quoted or bare, both end columns, the three names.
    odbc::Recordset rs = database::run("CNC_CONS_DCONT '01', '100', 'CC', '01/01/2024', '31/12/2024'", database::Base::Dados, database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("DCont_Data_Final").toDate(), QDate(2024, 12, 31));
    EXPECT_EQ(rs.value("Data_Final").toDate(), QDate(2024, 12, 31));
    EXPECT_FALSE(rs.text("Loj_Nome_Loja").isEmpty());
    EXPECT_FALSE(rs.text("Prod_Nome_Produto").isEmpty());
    EXPECT_FALSE(rs.text("Adm_Nome_Administradora").isEmpty());
    EXPECT_EQ(database::run("CNC_CONS_DCONT '01', 100, 'CC', '01/01/2024', '31/12/2024'", database::Base::Dados, database::ChaveDosTestes::chave()).recordCount(), 1);
    EXPECT_GT(database::run("CNC_CONS_DCONT NULL, NULL, 'CC', NULL, NULL", database::Base::Dados, database::ChaveDosTestes::chave()).recordCount(), 2);
    // Instalment rows in order: 2, 3 and 5.
    rs = database::run("CNC_CONS_DCPARC '01', 100, 'CC', '01/01/2024', '31/12/2024'", database::Base::Dados, database::ChaveDosTestes::chave());
    QStringList n;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) n << rs.text("DCParc_Parcelas");
    EXPECT_EQ(n, QStringList({"2", "3", "5"}));
    // Overlap: a day shared with a stored period; touching is no overlap.
    EXPECT_EQ(database::run("CNC_CONS_DCONT_INTERVALO '01', '100', 'CC', '31/12/2024', '10/01/2025'", database::Base::Dados, database::ChaveDosTestes::chave()).recordCount(), 1);
    EXPECT_EQ(database::run("CNC_CONS_DCONT_INTERVALO '01', '100', 'CC', '01/01/2025', '10/01/2025'", database::Base::Dados, database::ChaveDosTestes::chave()).recordCount(), 0);
    // Neighbours of the key with a gap (CE / 03 / 200: to 30/06/2023, from 01/09/2023).
    rs = database::run("CNC_CONS_DCONT_LIMITE_ANT 'CE'             , '03'             , 200             , '01/08/2023'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(rs.value("DATA_ANTERIOR").toDate(), QDate(2023, 6, 30));
    rs = database::run("CNC_CONS_DCONT_LIMITE_POS 'CE'             , '03'             , 200             , '31/08/2023'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(rs.value("DATA_POSTERIOR").toDate(), QDate(2023, 9, 1));
    rs = database::run("CNC_CONS_DCONT_LIMITE_POS 'CE', '03', 200, '31/12/2024'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_TRUE(rs.recordCount() == 0 || rs.isNull("DATA_POSTERIOR"));
    // The hierarchy with the flag 0: the stores below only, an empty text when there are none.
    EXPECT_EQ(database::run("CNC_CONS_HIERARQUIA 100, 0", database::Base::Dados, database::ChaveDosTestes::chave()).text("HIERARQUIA"), "101,102,103,104,105");
    rs = database::run("CNC_CONS_HIERARQUIA 101, 0", database::Base::Dados, database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("HIERARQUIA").trimmed(), "");
    EXPECT_EQ(database::run("CNC_CONS_HIERARQUIA 100, 1", database::Base::Dados, database::ChaveDosTestes::chave()).text("HIERARQUIA"), "100,101,102,103,104,105");
}

TEST_F(DadosContabeisBanco, GravacoesERecusas) {
    globals::gsSistema = "Zel";
    const QString chave = "prod_codigo = 'CC' AND adm_codigo_admin = '01' AND loj_numero_loja = 100 "
                          "AND dcont_data_inicial = '2025-01-01'";
    database::run(inclusao("100", "01/01/2025", "31/12/2025"), database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(valor("SELECT dcont_f_data_rec || dcont_proximo_dia || dcont_pdia_parc_sem_juros || "
                    "dcont_drec_parc_sem_juros2 || dcont_conta_receita || dcont_juros_atraso_adm::float FROM "
                    "cnc_dados_contabeis WHERE " + chave),
              "X10123" "1101;;3101" "2.5");
    // An existing key and a start after the end are refused.
    EXPECT_ANY_THROW(database::run(inclusao("100", "01/01/2025", "31/12/2025"), database::Base::Dados, database::ChaveDosTestes::chave()));
    EXPECT_ANY_THROW(database::run(inclusao("100", "01/02/2026", "01/01/2026"), database::Base::Dados, database::ChaveDosTestes::chave()));
    // Instalment rows; one for a missing header is refused.
    database::run("SP_CNC_DCON_PARC_INC 'CC', '01', 100, 2, '01/01/2025', '31/12/2025', 0.15, 1234.5, 0, 0, 1.99", database::Base::Dados, database::ChaveDosTestes::chave());
    database::run("SP_CNC_DCON_PARC_INC 'CC', '01', 100, 3, '01/01/2025', '31/12/2025', 0.15, 3, 0, 0, 1.99", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_ANY_THROW(database::run(
        "SP_CNC_DCON_PARC_INC 'CC', '01', 100, 2, '01/01/2030', '31/12/2030', 0, 0, 0, 0, 0", database::Base::Dados, database::ChaveDosTestes::chave()));
    EXPECT_EQ(contarParcelas(chave), 2);
    // The change refuses a stale stamp and takes the one it read.
    const QString stamp = database::run("CNC_CONS_DCONT '01', '100', 'CC', '01/01/2025', '31/12/2025'", database::Base::Dados, database::ChaveDosTestes::chave())
                              .value("Data_Hora_Altr").toDateTime().toString("dd/MM/yyyy HH:mm:ss");
    const QString alt = "SP_CNC_DADOS_CONTABEIS_ALT 'CC', '01', 100, '01/01/2025', '31/12/2025', 0.2, 2.5, 0, 'D', 30, "
                        "'1101', '4101', 'Ana', '%1', 'D', 30, 'D', 30, 0, 0, 0, 1, 0, 0, 0";
    EXPECT_ANY_THROW(database::run(alt.arg("01/01/2000 00:00:00"), database::Base::Dados, database::ChaveDosTestes::chave()));
    database::run(alt.arg(stamp), database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(valor("SELECT dcont_f_data_rec || dcont_tarifa::float FROM cnc_dados_contabeis WHERE " + chave), "D0.2");
    EXPECT_ANY_THROW(database::run(alt.arg(stamp), database::Base::Dados, database::ChaveDosTestes::chave()));
    // Instalment rows removed by key.
    database::run("SP_CNC_DCON_PARC_EXC 'CC'        , '01'        , 100        , '01/01/2025'       , '31/12/2025'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(contarParcelas(chave), 0);
    database::run("SP_CNC_DCON_PARC_INC 'CC', '01', 100, 2, '01/01/2025', '31/12/2025', 0, 0, 0, 0, 0", database::Base::Dados, database::ChaveDosTestes::chave());
    // Replication to the listed stores, with the instalment rows; it replaces what overlaps there.
    database::run("SP_CNC_DCON_REPLICA 'CC', '01', 100, '01/01/2025', '31/12/2025', '101,102'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(contar("prod_codigo = 'CC' AND adm_codigo_admin = '01' AND dcont_data_inicial = '2025-01-01' "
                     "AND loj_numero_loja IN (101, 102) AND dcont_f_data_rec = 'D'"), 2);
    EXPECT_EQ(contarParcelas("adm_codigo_admin = '01' AND loj_numero_loja = 102 AND dcont_data_inicial = '2025-01-01'"), 1);
    database::run("SP_CNC_DCON_REPLICA 'CC', '01', 100, '01/01/2025', '31/12/2025', '101'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(contar("adm_codigo_admin = '01' AND prod_codigo = 'CC' AND loj_numero_loja = 101 "
                     "AND dcont_data_inicial = '2025-01-01'"), 1);
    // An empty list reaches every active store.
    const int ativas = valor("SELECT count(*) FROM cnc_loja WHERE loj_ind_ativa = 'S'").toInt();
    database::run("SP_CNC_DCON_REPLICA 'CC', '01', 100, '01/01/2025', '31/12/2025', ''", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(contar("adm_codigo_admin = '01' AND prod_codigo = 'CC' AND dcont_data_inicial = '2025-01-01'"), ativas);
    // The delete takes the store NULL and the trailing '1', removes the instalment rows, and
    // refuses a period that is not there.
    database::run("SP_CNC_DADOS_CONTABEIS_EXC 'CC', '01', 100, '01/01/2025', '31/12/2025', 1", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(contar(chave), 0);
    EXPECT_EQ(contarParcelas(chave), 0);
    EXPECT_ANY_THROW(database::run("SP_CNC_DADOS_CONTABEIS_EXC 'CC', '01', 100, '01/01/2025', '31/12/2025', 1", database::Base::Dados, database::ChaveDosTestes::chave()));
    database::run("SP_CNC_DADOS_CONTABEIS_EXC 'CC', '01',  Null, '01/01/2025', '31/12/2025', '1'", database::Base::Dados, database::ChaveDosTestes::chave());
    EXPECT_EQ(contar("adm_codigo_admin = '01' AND prod_codigo = 'CC' AND dcont_data_inicial = '2025-01-01'"), 0);
}
