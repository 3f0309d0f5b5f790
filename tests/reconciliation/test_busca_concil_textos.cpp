// The reconciliation search as SQL Server and Oracle servers receive it: the user's visibility
// on one base and on two, each filter family's fragment with its blanks, the refusals, and
// typed texts that cannot change the statement's shape.
#include "reconciliation/BuscaConciliacao.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "session/globals.h"
#include "support/TextosGravados.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

using conciliacao::FiltrosConcil;
using conciliacao::Recusa;
using conciliacao::Visao;

namespace {

// The access-control base on a server of its own.
const QString kAcessoOutroServidor = "Provider=SQLOLEDB;Data Source=acesso;Initial Catalog=seg;User ID=u;Password=p;";

// The column list of the searches by transaction, PBM and modality; the search by parcel selects
// grid.* alone. The leading blanks count, because the tests compare the whole text.
const QString kS1 =
    "          SELECT grid.*, case when CSint_Tipo_Plano = '03' then CSint_Numero_Parcelas else Null end as "
    "Numero_Parcelas, 0 AS CParc_Numero_Parcela";
// The two blanks on each side of the alias belong to the expected text, as do those around the
// ORDER BY below.
const QString kTrans = kS1 + "  FROM VW_Concil_Sintetica_GRID  grid  ";
const QString kOrdem = " ORDER BY Conc_Data_Transacao ";

// Plays the server: it answers the visibility look-ups with made-up stores and administrators and
// gives back the statement as it would be sent. Tests change the two lists below to alter what the
// user may see.
class BuscaTextos : public TextosGravados {
protected:
    // With the answers below, store 10 brings its hierarchy 10,101, which is why the cases for Ana
    // and O'Brien expect Loj_Numero_Loja IN (10,101).
    QStringList lojasSuperiores{"10"};
    QStringList adminsDoUsuario{"01", "02"};

    void SetUp() override {
        TextosGravados::SetUp();
        // The lambda holds the fixture and not copies of the lists, so a change made by a test
        // after SetUp counts from the next look-up on. A statement that matches none of the
        // branches gets a default result.
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                // Takes the first number after the word HIERARQUIA and invents one child by
                // appending a 1: store 10 answers "10,101", store 7 answers "7,71". The expected
                // texts rest on this pattern.
                const QString loja = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1);
                r.recordset = makeRecordset({"HIERARQUIA"}, {{loja + "," + loja + "1"}});
            } else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) {
                QList<QVariantList> linhas;
                for (const QString& l : lojasSuperiores) linhas << QVariantList{l.toInt()};
                r.recordset = makeRecordset({"Loj_Numero_Loja"}, linhas);
            } else if (t.contains("CNC_CONS_ADMIN_POR_USUARIO")) {
                QList<QVariantList> linhas;
                for (const QString& a : adminsDoUsuario) linhas << QVariantList{a};
                r.recordset = makeRecordset({"Adm_Codigo_Admin"}, linhas);
            }
            return r;
        };
    }
    // One base, or a separate access-control base.
    void bases(const QString& dados, bool separada = false) {
        // The cases change server and number of bases, so a connection cached for the previous one
        // must not be reused.
        modDralo::gtCacheConexao = {};
        base(dados, separada ? kAcessoOutroServidor : QString());
    }
    // Returns the statement as sent, or an empty text when the filters are refused; the refusal
    // itself goes out through recusa if given. The filters are a copy, so what filtrosBusca
    // rewrites in them is not seen by the caller.
    QString montar(FiltrosConcil f, const QString& conn, Recusa* recusa = nullptr) {
        // Configures the bases before the statement is built, because the user's visibility
        // depends on them. separada_ must therefore be set before the call.
        bases(conn, separada_);
        inquiry::InquiryStatement q = conciliacao::statementBusca(f);
        const Recusa r = conciliacao::filtrosBusca(f, conn, q);
        if (recusa) *recusa = r;
        return r == Recusa::Nenhuma ? enviado(conn, q.montar(conn)) : QString();
    }
    bool separada_ = false;
};

// The first and last day of a month; a range from d1 to d1 stands for a single day.
const QDate d1(2024, 3, 1), d2(2024, 3, 31);

}  // namespace

// Each case is the whole statement, blanks included.
TEST_F(BuscaTextos, TextosPorCaso) {
    // Each case sets user, bases, filters and server, and the expected text follows from the four
    // together. The conditions appear in the order the search adds them, so moving a family in the
    // search changes these texts.
    struct Caso {
        const char* nome;
        QString usuario;
        bool separada;
        std::function<void(FiltrosConcil&)> filtros;
        QString conn;
        QString esperado;
    };
    const Caso casos[] = {
        {"Admin sem filtros", "admin", false, [](FiltrosConcil&) {}, kSql, kTrans + kOrdem},
        {"usuário numa base: suas administradoras pela ligação, lojas das superiores", "Ana", false, [](FiltrosConcil&) {}, kSql,
         kTrans + " WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                  "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Ana')) AND Loj_Numero_Loja IN (10,101) " + kOrdem},
        {"usuário com apóstrofo, no Oracle", "O'Brien", false, [](FiltrosConcil&) {}, kOra,
         kTrans + " WHERE  EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                  "grid.Adm_Codigo_Admin AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('O''Brien')) AND Loj_Numero_Loja IN (10,101) " + kOrdem},
        {"usuário em duas bases: lista de administradoras", "Ana", true, [](FiltrosConcil&) {}, kSql,
         kTrans + " WHERE  grid.Adm_Codigo_Admin IN ('01','02') AND Loj_Numero_Loja IN (10,101) " + kOrdem},
        {"escolha múltipla de administradoras e três lojas, cada uma com a hierarquia", "Admin", false,
         [](FiltrosConcil& f) {
             // The third member carries the codes picked and the fourth how many. Each store is
             // widened by its own hierarchy, in the order picked: 7,5,9 gives (7,71), (5,51) and
             // (9,91), joined by OR inside one pair of parentheses so that the AND before them
             // applies to the whole group.
             f.admin = {"2 selecionadas", false, "'01','03'", 2};
             f.loja = {"3 selecionadas", false, "7,5,9", 3};
         },
         kSql, kTrans + " WHERE  (grid.Adm_Codigo_Admin = '01' OR grid.Adm_Codigo_Admin = '03') AND (Loj_Numero_Loja IN (7,71) "
                        "OR Loj_Numero_Loja IN (5,51) OR Loj_Numero_Loja IN (9,91)) " + kOrdem},
        {"escolha múltipla de um usuário: só o que ele vê", "Ana", false,
         [](FiltrosConcil& f) {
             // The choice is cut down to what the user sees. Ana has administrators 01 and 02 and
             // stores 10 and 101, so 01,03 leaves 01, and 101,7 leaves 101.
             f.admin = {"2 selecionadas", false, "'01','03'", 2};
             f.loja = {"2 selecionadas", false, "101,7", 2};
         },
         kSql, kTrans + " WHERE  grid.Adm_Codigo_Admin = '01' AND Loj_Numero_Loja IN (101) " + kOrdem},
        {"situações: pendente, CO e outro código", "Admin", false,
         [](FiltrosConcil& f) {
             // Two blanks ask for pending rows, whose column may hold blanks or null, hence the
             // two tests joined by OR. CO stands for a group and becomes IN ('CM', '00'); another
             // code, such as NC, is compared as it is.
             f.mv = "  ";
             f.mf = "CO";
             f.mb = "  ";
             f.ef = "NC";
             f.lt = "CO";
         },
         kSql,
         kTrans + " WHERE  (ISNULL(Conc_Admin_Mov_Vendas,'  ') = '  ' OR Conc_Admin_Mov_Vendas IS NULL) AND "
                  "RTRIM(Conc_Admin_Mov_Financ) IN ('CM', '00')AND (RTRIM(Conc_Admin_Mov_Banco) = '  ' OR "
                  "Conc_Admin_Mov_Banco IS NULL) AND RTRIM(Conc_Admin_Evt_Fut) = 'NC' AND RTRIM(CSint_Conc_Loja_Tef) IN "
                  "('CM', '00')" + kOrdem},
        {"pendentes no Oracle, onde RTRIM de brancos é Null", "Admin", false,
         [](FiltrosConcil& f) {
             // Oracle treats an empty string as null, so RTRIM of a blank column gives null and a
             // comparison with two blanks would never be true. The trimmed column is therefore
             // tested with IS NULL, while the untrimmed one can still be compared with blanks.
             f.mv = "  ";
             f.mb = "  ";
         },
         kOra,
         kTrans + " WHERE  (NVL(Conc_Admin_Mov_Vendas,'  ') = '  ' OR Conc_Admin_Mov_Vendas IS NULL) AND "
                  "(RTRIM(Conc_Admin_Mov_Banco) IS NULL OR Conc_Admin_Mov_Banco IS NULL) " + kOrdem},
        {"DV com Vencimento, no Oracle", "Admin", false,
         [](FiltrosConcil& f) {
             // The kind of divergence adds a condition of its own to the status: 2 asks for
             // CSint_Status_DV_Pag marked with X.
             f.mv = "DV";
             f.tipoDivergencia = 2;
         },
         kOra, kTrans + " WHERE  RTRIM(Conc_Admin_Mov_Vendas) = 'DV' AND CSint_Status_DV_Pag = 'X' " + kOrdem},
        {"textos digitados: asterisco, maquineta sem %, apóstrofo", "Admin", false,
         [](FiltrosConcil& f) {
             // An asterisk becomes the one-character wildcard, so 4*1 gives LIKE '4_1%'. The first
             // two fields match by prefix, whereas maquineta gets no % added. In pdv the
             // apostrophes are doubled, so the typed OR stays inside the literal and adds no
             // condition.
             f.nsuAdmin = "12";
             f.infoTrans = "4*1";
             f.maquineta = "M1";
             f.pdv = "x' OR '1'='1";
         },
         kSql,
         kTrans + " WHERE  Conc_NSU_Admin LIKE '12%' AND CSint_Info_Transacao LIKE '4_1%' AND CDet_Maquineta LIKE 'M1' "
                  "AND CSint_PDV = 'x'' OR ''1''=''1' " + kOrdem},
        {"datas de pagamento por parcela", "Admin", false,
         [](FiltrosConcil& f) {
             // By parcel, the payment period is compared with CParc_Data_Prev_Pag; the modality
             // case further down sends the same filter to CSint_Data_Prev_Pag.
             f.visao = Visao::Parcela;
             f.pagamento = {true, d1, d2};
             f.parcela = "2";
         },
         kOra,
         "          SELECT grid.*  FROM VW_Concil_GRID  grid   WHERE  CParc_Data_Prev_Pag BETWEEN TO_DATE('01/03/2024', "
         "'DD/MM/YYYY HH24:MI:SS')     AND TO_DATE('31/03/2024', 'DD/MM/YYYY HH24:MI:SS')AND CParc_Numero_Parcela = 2" +
             kOrdem},
        {"PBM também pelas colunas da parcela; transação com hora", "Admin", false,
         [](FiltrosConcil& f) {
             // A period from d1 to d1 must cover the whole day, so it runs from 00:00:00 to
             // 23:59:59.997. That is the last instant a SQL Server DATETIME holds within a day;
             // .999 would be rounded up to the next midnight.
             f.visao = Visao::PBM;
             f.transacao = {true, d1, d1};
             f.pagamentoAdm = {true, d1, d2};
         },
         kSql,
         kS1 + "  FROM VW_Concil_Sintetica_PBM_GRID  grid   WHERE  Conc_Data_Transacao BETWEEN CONVERT(DATETIME, "
               "'01/03/2024 00:00:00', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103)AND "
               "CParc_Data_Pag_Real BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, "
               "'31/03/2024 23:59:59.997', 103)" + kOrdem},
        {"modalidade usa as colunas da transação", "Admin", false,
         [](FiltrosConcil& f) {
             // Although this view is not the one by transaction, its select list and its payment
             // date are those of the transaction.
             f.visao = Visao::Modalidade;
             f.modalidade = "03";
             f.pagamento = {true, d1, d1};
         },
         kSql,
         kS1 + "  FROM VW_Concil_Modalidade_GRID  grid   WHERE  CDet_Modalidade_Pagto = '03' AND CSint_Data_Prev_Pag "
               "BETWEEN CONVERT(DATETIME, '01/03/2024', 103)     AND CONVERT(DATETIME, '01/03/2024 23:59:59.997', 103)" +
             kOrdem},
        {"Registros Exportados com o exportador 3", "Admin", false,
         [](FiltrosConcil& f) {
             // Exporters share one flag column, a bit for each: exporter 3 is tested with 8, that
             // is 2 to the power of 3. The exporter's name is a second condition, and asking for
             // exported rows also switches to the _EXP view.
             f.filtroExportacao = f.exportados = true;
             f.numExportador = "3";
             f.nomeExportador = "SAP";
         },
         kSql,
         kS1 + "  FROM VW_Concil_Sintetica_GRID_EXP  grid   WHERE  ISNULL(CSint_Flag_Exportado,0) &  8 =  8 AND "
               "ArqS_Nome_Exportacao = 'SAP'" + kOrdem},
        {"Registros Exportados sem exportador, no Oracle", "Admin", false,
         [](FiltrosConcil& f) { f.filtroExportacao = f.exportados = true; }, kOra,
         kS1 + "  FROM VW_Concil_Sintetica_GRID_EXP  grid   WHERE  Not CSint_Flag_Exportado IS Null " + kOrdem},
        {"Não Exportados pelo exportador 3, no Oracle", "Admin", false,
         [](FiltrosConcil& f) {
             // The opposite side stays on the ordinary view and asks for the bit to be off. Oracle
             // has no & operator, hence BITAND; NVL turns a null flag into 0, which passes the bit
             // test.
             f.filtroExportacao = true;
             f.numExportador = "3";
             f.nomeExportador = "SAP";
         },
         kOra,
         kTrans + " WHERE   BITAND(NVL(CSint_Flag_Exportado,0),  8)  <>  8 AND ArqS_Nome_Exportacao <> 'SAP' " + kOrdem},
        {"valores 10.5 a 10.5, parcelas, status, origens", "Admin", false,
         [](FiltrosConcil& f) {
             // Equal bounds are a valid range. The status typed once is looked for in both the Tef
             // and the Adm column, in parentheses so that the OR does not loosen the other
             // conditions.
             f.valores = true;
             f.valorMin = f.valorMax = "10.5";
             f.parcelas = "2,5";
             f.statusTef = "A";
             f.origemTef = true;
             f.tipoPlano = "03";
         },
         kSql,
         kTrans + " WHERE  CSint_Numero_Parcelas = 2AND Valor_Valido BETWEEN 10.5 AND 10.5AND (CSint_Status_Tef = 'A' OR "
                  "CSint_Status_Adm = 'A') AND Origem_Tef = '*' AND CSint_Tipo_Plano = '03'" + kOrdem},
        {"valor com separador de milhar", "Admin", false,
         [](FiltrosConcil& f) {
             // With both signs present the dot separates thousands and the comma decimals, so
             // 1.234,56 is sent as 1234.56. In the case above, a dot alone was the decimal sign:
             // 10.5 stayed 10.5.
             f.valores = true;
             f.valorMin = "1.234,56";
             f.valorMax = "2000";
         },
         kSql, kTrans + " WHERE  Valor_Valido BETWEEN 1234.56 AND 2000" + kOrdem},
        {"pedido: número digitado; S/ Nº ignora o número", "Admin", false,
         [](FiltrosConcil& f) {
             // Choice 1 compares the number typed. The external lot is trimmed before it is
             // quoted, so "  L1 " becomes 'L1'.
             f.selPedido = 1;
             f.numeroPedido = "77";
             f.externalID = "  L1 ";
         },
         kSql, kTrans + " WHERE  ISNULL( Conc_Numero_Pedido,'0') = '77'AND INT_Numero_Lote_Ext = 'L1'" + kOrdem},
        {"pedido sem número, no Oracle", "Admin", false,
         [](FiltrosConcil& f) {
             // Choice 2 looks for rows without an order number: the 77 is ignored, and NVL makes a
             // null number equal to '0' as well.
             f.selPedido = 2;
             f.numeroPedido = "77";
         },
         kOra, kTrans + " WHERE  NVL( Conc_Numero_Pedido,'0') = '0'" + kOrdem},
        {"pedido fora da visão por transação é ignorado", "Admin", false,
         [](FiltrosConcil& f) {
             // The filter is dropped without a refusal, and since no other one is set the
             // statement has no WHERE at all.
             f.visao = Visao::PBM;
             f.selPedido = 1;
         },
         kSql, kS1 + "  FROM VW_Concil_Sintetica_PBM_GRID  grid  " + kOrdem},
    };
    for (const Caso& c : casos) {
        // User and bases must be in place before montar, which works out the visibility from them.
        globals::gsUsuario = c.usuario;
        separada_ = c.separada;
        FiltrosConcil f;
        c.filtros(f);
        EXPECT_EQ(montar(f, c.conn).toStdString(), c.esperado.toStdString()) << c.nome;
    }
}

// The refusals at their places, and the value range rewritten as the statement holds it.
TEST_F(BuscaTextos, Recusas) {
    // The first two cases give a text that is no item of the list and carry no codes; the other
    // two fail on the value range.
    struct Caso {
        const char* nome;
        std::function<void(FiltrosConcil&)> filtros;
        Recusa esperada;
    } casos[] = {
        {"administradora fora da lista", [](FiltrosConcil& f) { f.admin = {"XX", false}; }, Recusa::Administradora},
        {"loja fora da lista", [](FiltrosConcil& f) { f.loja = {"999", false}; }, Recusa::Loja},
        {"valor que não é número",
         [](FiltrosConcil& f) {
             // One bound that is not a number is enough to refuse the range, even with a valid
             // maximum.
             f.valores = true;
             f.valorMin = "abc";
             f.valorMax = "3";
         },
         Recusa::ValoresInvalidos},
        {"mínimo acima do máximo",
         [](FiltrosConcil& f) {
             // Both bounds are numbers here, and 20 is above 3 as a value although "20" would sort
             // before "3" as text.
             f.valores = true;
             f.valorMin = "20";
             f.valorMax = "3";
         },
         Recusa::MinimoMaior},
    };
    for (const Caso& c : casos) {
        FiltrosConcil f;
        c.filtros(f);
        Recusa r = Recusa::Nenhuma;
        // A refused search must give no statement, along with its reason.
        EXPECT_EQ(montar(f, kSql, &r), QString()) << c.nome;
        EXPECT_EQ(r, c.esperada) << c.nome;
    }
    EXPECT_EQ(conciliacao::mensagem(Recusa::MinimoMaior), "O Valor mínimo e maior que o valor máximo.");

    // Calls filtrosBusca directly, because montar works on a copy and the rewritten range would be
    // lost.
    FiltrosConcil f;
    f.valores = true;
    f.valorMin = "1.234,56";
    f.valorMax = "1.234,56";
    bases(kSql);
    inquiry::InquiryStatement q = conciliacao::statementBusca(f);
    EXPECT_EQ(conciliacao::filtrosBusca(f, kSql, q), Recusa::Nenhuma);
    EXPECT_EQ(f.valorMin, "1234.56");

    // A number of parcels that cannot be read is thrown as an AppError and not returned as a
    // Recusa, so callers have to handle both ways.
    f = {};
    f.parcelas = "dois";
    EXPECT_THROW(conciliacao::filtrosBusca(f, kSql, q), AppError);
}

// A user who may see no store, or no administrator on a separate base, is sent nothing.
TEST_F(BuscaTextos, VisibilidadeVaziaNaoEnviaNada) {
    globals::gsUsuario = "Ana";
    for (const bool separada : {false, true}) {
        // First pass: one base and no store. Second pass: a separate base with store 10 but no
        // administrator. With one base the administrators are tested by an EXISTS inside the
        // statement, so an empty list of them is not known before sending; with separate bases it
        // is.
        lojasSuperiores = separada ? QStringList{"10"} : QStringList{};
        adminsDoUsuario = separada ? QStringList{} : QStringList{"01"};
        bases(kSql, separada);
        FiltrosConcil f;
        inquiry::InquiryStatement q = conciliacao::statementBusca(f);
        // Seeing nothing is not a refusal: the filters are accepted, and it is the statement that
        // knows it has nothing to find.
        ASSERT_EQ(conciliacao::filtrosBusca(f, kSql, q), Recusa::Nenhuma);
        // Forgets the visibility look-ups already sent, so that anything recorded from here on
        // comes from executar.
        rec->clear();
        const odbc::Recordset rs = q.executar(kSql);
        EXPECT_TRUE(rec->executed().isEmpty()) << separada;
        // The caller still receives a recordset it can ask for its count, which is zero.
        EXPECT_EQ(rs.recordCount(), 0);
    }
}
