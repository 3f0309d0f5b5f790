// The position of receivables at a date as SQL Server and Oracle receive it: Admin without
// filters, administrator and store, without adjustments, an ordinary user; the print.
#include "TextosGerenciais.h"
#include "management/frmPosicaoContasRecData.h"

using namespace textos_gerenciais;

namespace {

// Compared character for character, so the leading blanks and double spaces count. DATEDIFF counts
// whole days from day 0 and DATEADD adds them back, which cuts the time: 14/03 at 10:30 becomes
// 14/03 at 00:00.
const QString kSelect = "            SELECT LOJ_NUMERO_LOJA, LOJ_NOME_LOJA,  DATEADD(dd,0, DATEDIFF(dd,0, DATA_MOV))  DATA_MOV, "
                        "DATA_PAG     , SUM(RES_Valor_Bruto) Valor_Bruto, SUM(RES_Valor_Liquido) Valor_Liq, "
                        "SUM(RES_Valor_Ajuste) Valor_Ajuste  FROM VW_CR_GERENCIAL2";
// Both limits are midnight of the base day: a movement on 15/03 at 10:30 is out, and so is a
// payment due on 15/03 itself.
const QString kDatas = "DATA_MOV <= CONVERT(DATETIME, '15/03/2024', 103) AND DATA_PAG > CONVERT(DATETIME, '15/03/2024', 103)";
// The day expression is repeated because DATA_MOV in GROUP BY would mean the view's column, and
// one day would split into a row per time of day.
const QString kFim = " GROUP BY LOJ_NUMERO_LOJA, LOJ_NOME_LOJA, DATEADD(dd,0, DATEDIFF(dd,0, DATA_MOV)), DATA_PAG ORDER BY "
                     "LOJ_NUMERO_LOJA, DATEADD(dd,0, DATEDIFF(dd,0, DATA_MOV)), DATA_PAG";

class TextosPosicao : public Textos {
protected:
    QStringList buscar(const QString& conn, const Escolha& e) {
        base(conn);
        management::frmPosicaoContasRecData w;
        preparar(w, e);
        // The expected texts hold only the date, so a 17:45 that reached the query would break the
        // equality.
        w.findChild<QDateEdit*>("dtpDataBase")->setDateTime(QDateTime(QDate(2024, 3, 15), QTime(17, 45)));
        return consultas(w, "cmdLocalizar");
    }
};

}  // namespace

TEST_F(TextosPosicao, Consultas) {
    // restricao holds the conditions from administrator, store and user; proprias holds the
    // screen's own, the dates and, without adjustments, RES_TIPO = 0.
    struct Caso {
        const char* nome;
        Escolha escolha;
        QString restricao, proprias;
    } casos[] = {
        {"Admin sem filtro", {}, "", kDatas},
        {"administradora e loja", {.admin = true, .loja = true}, "VW_CR_GERENCIAL2.ADM_CODIGO_ADMIN = '01' AND LOJ_NUMERO_LOJA = 10", kDatas},
        {"sem ajustes", {.ajustes = false}, "", kDatas + " AND RES_TIPO = 0"},
        {"usuário comum", {.ajustes = false, .usuario = "Joana"},
         "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = VW_CR_GERENCIAL2.ADM_CODIGO_ADMIN AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Joana')) AND LOJ_NUMERO_LOJA IN (10,11,20,21)",
         kDatas + " AND RES_TIPO = 0"},
    };
    // The one-element list also requires that the search sends exactly one query.
    for (const Caso& c : casos) EXPECT_EQ(buscar(kSql, c.escolha), QStringList{kSelect + onde(c.restricao, c.proprias) + kFim}) << c.nome;
}

TEST_F(TextosPosicao, ConsultaOracle) {
    // Here TRUNC cuts the time, and the screen's own conditions stand in parentheses after the
    // store's.
    EXPECT_EQ(buscar(kOra, {.loja = true}),
              QStringList{"            SELECT LOJ_NUMERO_LOJA, LOJ_NOME_LOJA,  TRUNC(DATA_MOV)  DATA_MOV, DATA_PAG     , "
                          "SUM(RES_Valor_Bruto) Valor_Bruto, SUM(RES_Valor_Liquido) Valor_Liq, SUM(RES_Valor_Ajuste) "
                          "Valor_Ajuste  FROM VW_CR_GERENCIAL2 WHERE LOJ_NUMERO_LOJA = 10 AND (DATA_MOV <= TO_DATE('15/03/2024', "
                          "'DD/MM/YYYY') AND DATA_PAG > TO_DATE('15/03/2024', 'DD/MM/YYYY')) GROUP BY LOJ_NUMERO_LOJA, "
                          "LOJ_NOME_LOJA, TRUNC(DATA_MOV), DATA_PAG ORDER BY LOJ_NUMERO_LOJA, TRUNC(DATA_MOV), DATA_PAG"});
}

TEST_F(TextosPosicao, Impressao) {
    for (const QString& conn : {kSql, kOra}) {
        base(conn);
        management::frmPosicaoContasRecData w;
        preparar(w, {.admin = true});
        w.findChild<QDateEdit*>("dtpDataBase")->setDateTime(QDateTime(QDate(2024, 3, 15), QTime(17, 45)));
        // Drops what was recorded while the form was prepared, so the checks see the print alone.
        ops->clear();
        click(w, "cmdImprime");
        const bool ora = conn == kOra;
        const QString p = ora ? "" : "@";
        // Keyed by position, so order and count are checked too. With no store chosen, LOJA is -1
        // and NOME_LOJA empty. The first four names carry the @ only on SQL Server, the other
        // three on both.
        QMap<int, QString> esperado{{0, p + "LOJA;-1;true"},           {1, p + "DATA_BASE;15/03/2024;true"},
                                    {2, p + "ADMINISTRADORA;01;true"}, {3, p + "INCLUI_AJUSTES;1;true"},
                                    {4, "@NOME_ADMIN;ALFA CARD;true"}, {5, "@NOME_LOJA;;true"},
                                    {6, "@USUARIO;Admin;true"}};
        // Only Oracle takes an eighth parameter, the cursor, passed as NULL.
        if (ora) esperado[7] = "CR_CURSOR;NULL;true";
        EXPECT_EQ(parametros(), esperado);
        EXPECT_TRUE(operacao("reportFileName").endsWith(ora ? "REL_CR_POSICAO_CONTAS_REC_DATA_ORA.rpt"
                                                            : "REL_CR_POSICAO_CONTAS_REC_DATA_SQL.rpt"));
        EXPECT_EQ(operacao("windowTitle"), "Relatório do Saldo do Contas a Receber");
    }
}
