// The store and POS rental texts as a SQL Server server would receive them, through the
// recording driver: the 19- and 20-argument store writes, the list's clauses, the POS reads and
// export filters with a contract number that is not digits, and the print queries.
#include "Registros.h"
#include "TextosSqlServer.h"
#include "data_access/modDralo.h"
#include "forms/DataCombo.h"
#include "registries/Cadastros.h"
#include "session/funcs.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include "support/RegraDeTeste.h"
#include <gtest/gtest.h>

using namespace registries;

namespace {

const QString kCarimbo = "03/02/2024 08:09:10";

// Runs of blanks outside quotes as one blank (the name's blank and the call's separators).
QString normal(const QString& t) {
    QString r;
    bool aspas = false;
    for (QChar c : t) {
        if (c == u'\'') aspas = !aspas;
        if (c == u' ' && !aspas && r.endsWith(u' ')) continue;
        r += c;
    }
    return r;
}

class TextosLojas : public TextosSqlServer {
protected:
    bool acha = false;   // the store read finds the store

    void SetUp() override {
        TextosSqlServer::SetUp();
        rec->answer = [this](const QString& texto, const QList<QVariant>&) {
            const QString t = normal(texto);
            odbc::ExecResult r;
            // Every store, or the active ones Admin's store combos offer.
            if (t.startsWith("CNC_CONS_LOJA NULL, NULL, NULL, NULL") || t.startsWith("CNC_CONS_LOJA NULL, NULL, NULL, 'S'"))
                r.recordset = makeRecordset({"Loj_Numero_Loja", "Loj_Nome_Loja"}, {{100, "MATRIZ"}, {7, "SETE"}});
            // Ana's hierarchy: MATRIZ (100) and SETE (7) below it; each store's row read held.
            else if (t.startsWith("CNC_CONS_LOJA_SUPERIOR"))
                r.recordset = makeRecordset({"Loj_Numero_Loja", "Loj_Nome_Loja"}, {{100, "MATRIZ"}});
            else if (t.startsWith("CNC_CONS_HIERARQUIA "))
                r.recordset = makeRecordset({"HIERARQUIA"}, {{"100,7"}});
            else if (t.startsWith("CNC_CONS_LOJA_GRID"))
                r.recordset = makeRecordset({"Loj_Numero_Loja", "Loj_Nome_Loja"}, {{100, "MATRIZ"}, {7, "SETE"}});
            else if (t.startsWith("SELECT Loj_Numero_Loja, Loj_Numero_Loja_Sup FROM CNC_Loja"))
                r.recordset = makeRecordset({"Loj_Numero_Loja", "Loj_Numero_Loja_Sup"}, {{7, QVariant()}});
            else if (t.startsWith("CNC_CONS_TPLOJ"))
                r.recordset = makeRecordset({"TpLoj_Codigo_Interno_Tp_Loja", "TpLoj_Tipo_Loja"}, {{2, "LOJA"}});
            else if (t.startsWith("CNC_CONS_TPOP"))
                r.recordset = makeRecordset({"TpOp_Codigo_Interno_Tp_Oper", "TpOp_Tipo_Operacao"}, {{1, "VAREJO"}});
            else if (t.startsWith("CNC_CONS_ADMIN "))
                r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora"}, {{"01", "ALFA"}});
            else if (t.startsWith("CNC_CONS_ESTADO"))
                r.recordset = makeRecordset({"EST_ESTADO", "est_sigla"}, {{"São Paulo", "SP"}});
            else if (t.startsWith("CNC_CONS_LOJA NULL, '") && acha)
                r.recordset = makeRecordset(
                    {"Loj_Numero_Loja", "Loj_Nome_Loja", "Loj_Descricao_Loja", "Loj_Rua", "Loj_Complemento",
                     "Loj_Bairro", "Loj_Cidade", "EST_Sigla", "Loj_Telefone", "Loj_CGC", "Loj_Centro_Custo",
                     "TpLoj_Codigo_Interno_Tp_Loja", "TpOp_Codigo_Interno_Tp_Oper", "Loj_Numero_Loja_Sup",
                     "Loj_Ind_Ativa", "Loj_Horario_Verao", "Data_Hora_Altr"},
                    {{7, "SETE", "Sete", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "(11) 1234-5678",
                      QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "S", "N", kCarimbo}});
            return r;
        };
    }
    QStringList enviados(const QString& prefixo) const {
        QStringList out;
        for (const QString& t : rec->executed())
            if (normal(t).startsWith(prefixo)) out << normal(t);
        return out;
    }
};

}  // namespace

// The include (19 arguments) and the change (20): texts as typed with apostrophes doubled, the
// state's absent value "Null" and the other combos' "NULL", the two fixed zeros, the masked
// telephone as its mask shows it, the flags last (after the stamp in the change). A store with
// no upper store is "Admin"'s to add: a new store of anyone else goes under one of his.
TEST_F(TextosLojas, IncluirEAlterar) {
    struct Caso {
        const char* why;
        const char* usuario;
        std::function<void(QWidget&)> preencher;
        QString inclusao;
        QString numero;
    } casos[] = {
        {"sem estado nem combos", "Admin",
         [](QWidget& w) {
             type(w, "txtIdentLoja", "D'OESTE ");
             type(w, "txtDesc", " d");
             type(w, "txtNumero", "12");
         },
         "SP_CNC_LOJA_INC 12, 'D''OESTE ', ' d', '', '', '', '', Null, NULL, NULL, '', 0, 0, NULL, NULL, "
         "NULL, 'Admin', 'S', 'N'", "12"},
        {"tudo escolhido, telefone mascarado", "Ana",
         [](QWidget& w) {
             type(w, "txtIdentLoja", "NOVA");
             type(w, "txtDesc", "Nova");
             type(w, "txtNumero", "0");
             type(w, "txtRua", "Rua d'Água");
             type(w, "mskTel", "1132105000");
             type(w, "mskCGC", "12.345");
             escolher(w, "dcEstados", "SP");
             escolher(w, "dcTipoLoja", "2");
             escolher(w, "dcTipoOp", "1");
             escolher(w, "dcNivelSup", "100");
             control<QCheckBox>(w, "chkLojaAtiva")->setChecked(false);
             control<QCheckBox>(w, "chkHorarioVerao")->setChecked(true);
         },
         "SP_CNC_LOJA_INC 0, 'NOVA', 'Nova', 'Rua d''Água', '', '', '', 'SP', '(11) 3210-5000', '12.345', '', 0, 0, 2, "
         "1, 100, 'Ana', 'N', 'S'", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        globals::gsUsuario = c.usuario;
        auto f = std::make_unique<frm_Cad_Lojas_1>();
        f->show();
        acha = false;
        rec->clear();
        click(*f, "cmdAdiciona");
        c.preencher(*f);
        click(*f, "cmdSalvar");
        EXPECT_EQ(enviados("SP_CNC_LOJA"), QStringList{c.inclusao});
        // The number is checked quoted and sent bare.
        EXPECT_EQ(enviados("CNC_CONS_LOJA '"), QStringList{"CNC_CONS_LOJA '" + c.numero + "', NULL, NULL, NULL"});
    }

    globals::gsUsuario = "Ana";
    auto f = std::make_unique<frm_Cad_Lojas_1>();
    f->show();
    acha = true;
    rec->clear();
    type(*f, "txtIdentLoja", "SE'TE");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    for (const QString& m : s->texts()) EXPECT_FALSE(m.startsWith("Ocorreu")) << m.toStdString();
    type(*f, "txtIdentLoja", "SETE NOVO");
    click(*f, "cmdSalvar");
    type(*f, "txtIdentLoja", "SETE");
    click(*f, "cmdLocalizar");
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(enviados("CNC_CONS_LOJA NULL, '"),
              (QStringList{"CNC_CONS_LOJA NULL, 'SE''TE', NULL, NULL", "CNC_CONS_LOJA NULL, 'SETE NOVO', NULL, NULL",
                           "CNC_CONS_LOJA NULL, 'SETE', NULL, NULL"}));
    // A user other than "Admin": the store's row read held before the change and the delete.
    EXPECT_EQ(enviados("SELECT Loj_Numero_Loja, Loj_Numero_Loja_Sup"),
              QStringList(2, "SELECT Loj_Numero_Loja, Loj_Numero_Loja_Sup FROM CNC_Loja WITH (UPDLOCK, ROWLOCK) WHERE "
                             "Loj_Numero_Loja = 7"));
    EXPECT_EQ(enviados("SP_CNC_LOJA"),
              (QStringList{"SP_CNC_LOJA_ALT 7, 'SETE NOVO', 'Sete', '', '', '', '', Null, '(11) 1234-5678', NULL, '', 0, "
                           "0, NULL, NULL, NULL, 'Ana', '" + kCarimbo + "', 'S', 'N'",
                           "SP_CNC_LOJA_EXC 7, '" + kCarimbo + "'"}));
}

// The store list's clauses for "Admin" and for an ordinary user (his hierarchy's numbers), and
// the export's read alone.
TEST_F(TextosLojas, ClausulasDaLista) {
    const auto answer = rec->answer;
    rec->answer = [answer](const QString& texto, const QList<QVariant>& v) {
        const QString t = normal(texto);
        odbc::ExecResult r = answer(texto, v);
        if (t.startsWith("CNC_CONS_LOJA_SUPERIOR"))
            r.recordset = makeRecordset({"Loj_Numero_Loja", "Loj_Nome_Loja"}, {{100, "MATRIZ"}});
        else if (t.startsWith("CNC_CONS_HIERARQUIA "))
            r.recordset = makeRecordset({"HIERARQUIA"}, {{"100,101,102"}});
        return r;
    };
    for (const QString usuario : {"admin", "Ana"}) {
        globals::gsUsuario = usuario;
        auto f = std::make_unique<frm_Cad_Lojas_1>();
        f->show();
        rec->clear();
        s->onModal([](QWidget& w) { click(w, "cmdSair"); });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(enviados("CNC_CONS_LOJA_GRID"),
                  QStringList{usuario == "admin"
                                  ? "CNC_CONS_LOJA_GRID ORDER BY LOJ_NOME_LOJA"
                                  : "CNC_CONS_LOJA_GRID WHERE Loj_Numero_Loja IN (100,101,102) ORDER BY LOJ_NOME_LOJA"});
    }
    EXPECT_EQ(sqlImpressaoLojas(regra_de_teste::restrita("'01'", "100,101")),
              "SELECT CNC_Loja.Loj_Nome_Loja, CNC_Loja.Loj_Descricao_Loja, CNC_Loja.Loj_Rua, CNC_Loja.Loj_Complemento, "
              "CNC_Loja.Loj_Bairro, CNC_Loja.Loj_Cidade, CNC_Loja.EST_Sigla, CNC_Loja.Loj_Telefone, CNC_Loja.Loj_CGC, "
              "CNC_Loja.Loj_Centro_Custo, CNC_Loja.TpLoj_Codigo_Interno_Tp_Loja, CNC_Loja_Sup.Loj_Nome_Loja, "
              "CNC_Loja_Sup.Loj_Descricao_Loja FROM CNC_Loja CNC_Loja LEFT OUTER JOIN CNC_LOJA CNC_Loja_Sup ON "
              "CNC_Loja.Loj_Numero_Loja_Sup = CNC_Loja_Sup.Loj_Numero_Loja WHERE CNC_Loja.Loj_Numero_Loja IN (100,101) "
              "ORDER BY CNC_Loja.TpLoj_Codigo_Interno_Tp_Loja ASC, CNC_Loja.Loj_Nome_Loja ASC");
    EXPECT_TRUE(sqlImpressaoLojas(regra_de_teste::restrita("'01'", "")).contains("WHERE 1 = 0 ORDER BY"));
    EXPECT_TRUE(sqlImpressaoLojas(regra_de_teste::admin()).isEmpty());
}

// The POS reads of "Admin" and of another user, and the export filters, with the contract
// "CT-07'A": a quoted text everywhere.
TEST_F(TextosLojas, AluguelPOSLeiturasEFiltros) {
    globals::gsUsuario = "Admin";
    auto f = std::make_unique<frm_Cad_Aluguel_POS_1>();
    f->show();
    rec->clear();
    escolher(*f, "dcAdmin", "01");
    escolher(*f, "dcLoja", "100");
    type(*f, "txtNumeroContratoPOS", "CT-07'A");
    click(*f, "cmdLocalizar");
    EXPECT_EQ(enviados("CNC_CONS_ALUGUEL_POS"), QStringList{"CNC_CONS_ALUGUEL_POS '01', 100, 'CT-07''A'"});

    const visibilidade::Regra dela = regra_de_teste::restrita("'01','02'", "100,101");
    // The rule's condition first, the template's own after it.
    const QString de = "CNC_CONS_ALUGUEL_POS_POR_USUARIO WHERE ";
    EXPECT_EQ(leituraAluguelPOSPorUsuario("01", "101", "CT-07'A", "D'Ana", dela),
              de + "GRID.ADM_CODIGO_ADMIN = '01' AND GRID.LOJ_NUMERO_LOJA = 101 AND (UPPER(USU.USU_NOME_USUARIO) = "
                   "UPPER('D''Ana') AND GRID.APOS_NUMERO_CONTRATO = 'CT-07''A')");
    // A store that is no number, or not hers, never reaches the text.
    for (const QString loja : {"101 OR 1=1", "102"})
        EXPECT_EQ(leituraAluguelPOSPorUsuario("01", loja, "", "Ana", dela),
                  de + "1 = 0 AND (UPPER(USU.USU_NOME_USUARIO) = UPPER('Ana') AND GRID.APOS_NUMERO_CONTRATO = '')");
    const QString ana = "UPPER(USU.USU_NOME_USUARIO) = UPPER('Ana')";
    struct Caso {
        const char* why;
        QString admin, loja, contrato, lista, texto;
    } casos[] = {
        {"tudo", "01", "101", "CT-07'A", "100,101",
         de + "GRID.ADM_CODIGO_ADMIN = '01' AND GRID.LOJ_NUMERO_LOJA = 101 AND (" + ana +
             " AND GRID.APOS_NUMERO_CONTRATO = 'CT-07''A')"},
        {"loja que não é dele", "01", "102", "", "100,101", de + "1 = 0 AND (" + ana + ")"},
        {"sem administradora nem loja", "", "", "CT-07'A", "100,101",
         de + "GRID.LOJ_NUMERO_LOJA IN (100,101) AND (" + ana + " AND GRID.APOS_NUMERO_CONTRATO = 'CT-07''A')"},
        {"só a administradora", "02", "", "", "100",
         de + "GRID.ADM_CODIGO_ADMIN = '02' AND GRID.LOJ_NUMERO_LOJA IN (100) AND (" + ana + ")"},
        {"usuário sem lojas", "", "", "", "", de + "1 = 0 AND (" + ana + ")"},
        {"administradora que não é dela", "03", "", "", "100", de + "1 = 0 AND (" + ana + ")"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(consultaAluguelPOSPorUsuario(c.admin, c.loja, c.contrato, !c.contrato.isEmpty(), "Ana",
                                               regra_de_teste::restrita("'01','02'", c.lista)),
                  c.texto)
            << c.why;
    // The print: the rows the rule sees, his administrators joined with his links on one base and
    // as a list on two; every row for "Admin".
    const QString select =
        " SELECT VW_ALUGUEL_POS_GRID.APOS_Numero_Contrato, VW_ALUGUEL_POS_GRID.APOS_Quantidade_POS, "
        "VW_ALUGUEL_POS_GRID.APOS_Valor_Unitario, VW_ALUGUEL_POS_GRID.Adm_Nome_Administradora, "
        "VW_ALUGUEL_POS_GRID.Loj_Nome_Loja, VW_ALUGUEL_POS_GRID.Loj_Descricao_Loja FROM VW_ALUGUEL_POS_GRID";
    EXPECT_EQ(sqlImpressaoAluguelPOS(regra_de_teste::restrita("'01'", "100,101", "D'Ana")),
              select + " WHERE EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = "
                       "VW_ALUGUEL_POS_GRID.ADM_CODIGO_ADMIN AND UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('D''Ana')) AND "
                       "VW_ALUGUEL_POS_GRID.LOJ_NUMERO_LOJA IN (100,101)");
    EXPECT_EQ(sqlImpressaoAluguelPOS(regra_de_teste::restrita("'01'", "100,101")),
              select + " WHERE VW_ALUGUEL_POS_GRID.ADM_CODIGO_ADMIN IN ('01') AND VW_ALUGUEL_POS_GRID.LOJ_NUMERO_LOJA IN (100,101)");
    EXPECT_EQ(sqlImpressaoAluguelPOS(regra_de_teste::restrita("'01'", "")), select + " WHERE 1 = 0");
    EXPECT_EQ(sqlImpressaoAluguelPOS(regra_de_teste::admin()), select);
}
