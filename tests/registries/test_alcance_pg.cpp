// The writes of a user other than "Admin" that fan out (a copy of a store, a copy to "every
// store") reach only his rows: RESTRITO (administrator 02, top stores 105 and 200 with 201 to
// 204 below it) drives each window through its named controls, and the rows of the other stores
// and administrators are counted before and after. The routine they go through names what is
// not his and undoes a write that went beyond it.
#include "session/Recusa.h"
#include "support/ChaveDosTestes.h"
#include "Registros.h"
#include "forms/DataCombo.h"
#include "registries/accounting/frm_Cad_DAnt_1.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "registries/accounting/frm_Cad_DCon_Loja_1.h"
#include "session/Alcance.h"
#include "session/Donos.h"
#include "platform/core/AppError.h"
#include "session/Envio.h"
#include "support/UsuariosRestritos.h"
#include <QComboBox>
#include <QTest>
#include <QDateEdit>
#include <algorithm>

namespace {

const QDate k2024a(2024, 1, 1), k2024b(2024, 12, 31);

class AlcanceDoUsuario : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        db->exec(usuarios_restritos::kSql);
        db->exec(usuarios_restritos::kMatrizNorte);
        globals::gsUsuario = "RESTRITO";
    }
    // The rows of a table that are not his: how many, and a digest of all they hold.
    QString alheias(const QString& tabela) {
        return valor("SELECT count(*) || '/' || coalesce(md5(string_agg(t::text, '|' ORDER BY t::text)), '') FROM " + tabela +
                     " t WHERE NOT (t.Adm_Codigo_Admin = '02' AND t.Loj_Numero_Loja IN (105, 200, 201, 202, 203, 204))");
    }
    QString alheiasContabeis() { return alheias("cnc_dados_contabeis") + " " + alheias("cnc_dados_contabeis_parc"); }
    // Every row of a store, whole.
    QString daLoja(const QString& tabela, int loja) {
        return valor(QString("SELECT count(*) || '/' || coalesce(md5(string_agg(t::text, '|' ORDER BY t::text)), '') FROM %1 t "
                             "WHERE t.Loj_Numero_Loja = %2").arg(tabela).arg(loja));
    }
    static void datas(QWidget& f, const QDate& ini, const QDate& fim) {
        control<QDateEdit>(f, "dtpInicial")->setDate(ini);
        control<QDateEdit>(f, "dtpFinal")->setDate(fim);
    }
    // A validity registry's record of credit, administrator 02 and LOJA RECIFE in 2024, located
    // and then the store box emptied, as for a save to every store; Yes to every question.
    void localizarEEsvaziarALoja(RegistryMaintenance& f) {
        escolher(f, "dcProdID", "CC");
        escolher(f, "dcAdmID", "02");
        escolher(f, "dcLojID", "201");
        datas(f, k2024a, k2024b);
        click(f, "cmdLocalizar");
        ASSERT_EQ(f.iModo(), 2) << s->last().text.toStdString();
        DataCombo::limpar(*control<QComboBox>(f, "dcLojID"));
        s->clear();
        s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    }
};

}  // namespace

// The routine itself: what is not his is named (one or several, administrators and stores, a
// consolidated store among them) and nothing is written; a write whose check after it fails is
// undone whole; "Admin" writes without either.
TEST_F(AlcanceDoUsuario, RotinaNomeiaORecusadoEDesfaz) {
    const QString remocao = "SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 100, '01/01/2024', '31/12/2024'";
    const QString linha100 = "SELECT count(*) FROM cnc_dados_antecipacao WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '02' "
                             "AND Loj_Numero_Loja = 100 AND DAnt_Data_Inicial = '2024-01-01'";
    struct Caso {
        QStringList administradoras;
        QList<qint32> lojas;
        const char* frase;
    } casos[] = {
        {{"04"}, {201}, "Esta operação alcança dados de uma Administradora que não é sua. Nada foi gravado."},
        {{"02", "07", "04"}, {100, 9999, 201, 101},
         "Esta operação alcança dados de 2 Administradoras que não são suas, e de 3 Lojas que não são suas. "
         "Nada foi gravado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.frase);
        bool escreveu = false;
        try {
            alcance::gravar(
                database::Base::Dados, "Nada foi gravado.",
                [&](alcance::Conferencia& conf) -> alcance::Depois {
                    for (const QString& a : c.administradoras) conf.administradora(a);
                    for (qint32 l : c.lojas) conf.loja(l);
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova&) { return escreveu = true; });
            ADD_FAILURE() << "sem recusa";
        } catch (const alcance::Recusada& r) {
            EXPECT_EQ(r.texto, c.frase);
        }
        EXPECT_FALSE(escreveu);
    }
    // Checked once written: the store the write reached is not his, and the write is undone.
    const auto depoisDa100 = [](alcance::Conferencia&) -> alcance::Depois {
        return [](alcance::Conferencia& d) { d.loja(100); };
    };
    const auto remover = [&](const alcance::Prova&) {
        database::run(remocao, database::Base::Dados, database::ChaveDosTestes::chave());
        return true;
    };
    EXPECT_THROW(alcance::gravar(database::Base::Dados, "Nada foi gravado.", depoisDa100, remover), alcance::Recusada);
    EXPECT_EQ(valor(linha100), "1");
    globals::gsUsuario = "Admin";
    EXPECT_TRUE(alcance::gravar(database::Base::Dados, "Nada foi gravado.", depoisDa100, remover));
    EXPECT_EQ(valor(linha100), "0");
}

// A run that holds its own transaction: a write of the reach carries its proof, taken only while
// the run is open, and its commit refuses (undoing what it wrote) when its Conferencia holds a row
// not his.
TEST_F(AlcanceDoUsuario, TransacaoSoComOQueEDele) {
    const QString chamada = "SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 100, '01/01/2024', '31/12/2024'";
    const QString linha100 = "SELECT count(*) FROM cnc_dados_antecipacao WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '02' "
                             "AND Loj_Numero_Loja = 100 AND DAnt_Data_Inicial = '2024-01-01'";
    {
        alcance::Transacao t(database::Base::Dados, "Nada foi gravado.");
        t.conferencia().porValor("cnc_dados_antecipacao", {{"02", 200}});
        t.conferencia().loja(100);
        database::onData(database::Envio::noAlcance(t.prova(), chamada));
        try {
            t.commit();
            ADD_FAILURE() << "sem recusa";
        } catch (const alcance::Recusada& r) {
            EXPECT_EQ(r.texto, "Esta operação alcança dados de uma Loja que não é sua. Nada foi gravado.");
        }
        // The run is over: its proof carries no write after it.
        EXPECT_THROW(database::Envio::noAlcance(t.prova(), chamada), AppError);
    }
    EXPECT_EQ(valor(linha100), "1");
    {
        alcance::Transacao t(database::Base::Dados);
        // His own store's: the call names the key the run held.
        const QString chamada200 = "SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 200, '01/01/2024', '31/12/2024'";
        t.conferencia().porValor("cnc_dados_antecipacao", {{"02", 200}});
        database::onData(database::Envio::noAlcance(t.prova(), chamada200));
        t.commit();
        EXPECT_THROW(database::Envio::noAlcance(t.prova(), chamada200), AppError);
    }
    {
        alcance::Transacao t(database::Base::Dados);
        t.rollback();
        EXPECT_THROW(database::Envio::noAlcance(t.prova(), chamada), AppError);
    }
    EXPECT_EQ(valor(linha100), "1");
}

// "Replicação de Dados Contábeis por Loja": the origin's grid lists his administrator's rows
// alone, and exactly those are copied: his administrator's periods at the destination replaced by
// the origin's, every other administrator's rows of both stores as they were. An origin without
// rows of his is refused before the question that announces the deletion, nothing written; a row
// of another administrator that reaches the destination's copied periods during the copy undoes it.
TEST_F(AlcanceDoUsuario, ReplicacaoPorLojaSoDoUsuario) {
    // A period of his at the destination that the origin lacks: replaced with the others.
    db->exec("INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCont_F_Data_Rec) VALUES ('CC', '02', 203, '2020-01-01', '2020-12-31', 'D')");
    const QString periodos = "SELECT coalesce(string_agg(k, ' ' ORDER BY k), '') FROM (SELECT Prod_Codigo || Adm_Codigo_Admin || "
                             "DCont_Data_Inicial || DCont_Data_Final AS k FROM cnc_dados_contabeis WHERE Loj_Numero_Loja = %1 %2) p";
    const QString outras = "AND Adm_Codigo_Admin <> '02'", dele = "AND Adm_Codigo_Admin = '02'";
    auto f = abrir<frm_Cad_DCon_Loja_1>();
    escolher(*f, "dcLojID", "200");
    ASSERT_TRUE(f->sairDaOrigem());
    odbc::Recordset grade = f->grade()->recordset();
    QStringList naGrade;
    for (int i = 0; i < grade.recordCount(); ++i)
        naGrade << grade.valueAt(i, grade.indexOf("Prod_Codigo")).toString().trimmed() +
                       grade.valueAt(i, grade.indexOf("Adm_Codigo_Admin")).toString().trimmed() +
                       grade.valueAt(i, grade.indexOf("DCont_Data_Inicial")).toDate().toString(Qt::ISODate) +
                       grade.valueAt(i, grade.indexOf("DCont_Data_Final")).toDate().toString(Qt::ISODate);
    naGrade.sort();
    ASSERT_EQ(naGrade.size(), 2);
    EXPECT_EQ(naGrade.join(' '), valor(periodos.arg(200).arg(dele)));
    // Both stores hold other administrators' rows.
    ASSERT_NE(valor(periodos.arg(200).arg(outras)), "");
    ASSERT_NE(valor(periodos.arg(203).arg(outras)), "");

    const QString alheias = alheiasContabeis(), outrasDoDestino = valor(periodos.arg(203).arg(outras));
    const QString usuarios = "SELECT string_agg(DISTINCT Usuario_Altr, ',') FROM cnc_dados_contabeis WHERE Loj_Numero_Loja = %1 "
                             "AND Adm_Codigo_Admin = '02'";
    const QString usuariosDaOrigem = valor(usuarios.arg(200));
    ASSERT_NE(usuariosDaOrigem, "RESTRITO");
    escolher(*f, "dcLojDestino", "203");
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(*f, "cmdExecutar");
    ASSERT_EQ(s->messages().size(), 2) << s->texts().join("|").toStdString();
    // The question names what goes: his administrator's rows at the destination, the others' staying.
    EXPECT_EQ(s->messages().first().text, frm_Cad_DCon_Loja_1::perguntaDaExclusao("203", {"02"}));
    EXPECT_EQ(s->last().text, "O Processo de Replicação foi realizado com sucesso!");
    EXPECT_EQ(valor(periodos.arg(203).arg(dele)), naGrade.join(' '));
    // The copy is his.
    EXPECT_EQ(valor(usuarios.arg(203)), "RESTRITO");
    EXPECT_EQ(valor(usuarios.arg(200)), usuariosDaOrigem);
    EXPECT_EQ(valor(periodos.arg(203).arg(outras)), outrasDoDestino);
    EXPECT_EQ(alheiasContabeis(), alheias);

    // An origin without rows of his: refused before the question, nothing written.
    db->exec("DELETE FROM cnc_dados_contabeis_parc WHERE Loj_Numero_Loja = 201 AND Adm_Codigo_Admin = '02'");
    db->exec("DELETE FROM cnc_dados_contabeis WHERE Loj_Numero_Loja = 201 AND Adm_Codigo_Admin = '02'");
    ASSERT_NE(valor(periodos.arg(201).arg(outras)), "");
    const QString copiado = daLoja("cnc_dados_contabeis", 203);
    f->LimpaCampos();
    escolher(*f, "dcLojID", "201");
    escolher(*f, "dcLojDestino", "203");
    s->clear();
    click(*f, "cmdExecutar");
    EXPECT_EQ(s->texts(), QStringList{"Não existem Dados Contábeis para a Loja de Origem selecionada."});
    EXPECT_EQ(daLoja("cnc_dados_contabeis", 203), copiado);

    // A row of another administrator comes to the destination while the copy runs (a trigger
    // stands for the other session): the copy is undone whole.
    db->exec("CREATE FUNCTION zel_teste_alheia() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "INSERT INTO cnc_dados_contabeis (Prod_Codigo, Adm_Codigo_Admin, Loj_Numero_Loja, DCont_Data_Inicial, "
             "DCont_Data_Final, DCont_F_Data_Rec) VALUES ('CC', '01', 203, '1999-01-01', '1999-12-31', 'D') "
             "ON CONFLICT DO NOTHING; RETURN NULL; END $$");
    db->exec("CREATE TRIGGER zel_teste_alheia AFTER INSERT ON cnc_dados_contabeis FOR EACH ROW "
             "WHEN (NEW.Loj_Numero_Loja = 203 AND NEW.Adm_Codigo_Admin = '02') EXECUTE FUNCTION zel_teste_alheia()");
    f->LimpaCampos();
    escolher(*f, "dcLojID", "200");
    escolher(*f, "dcLojDestino", "203");
    s->clear();
    click(*f, "cmdExecutar");
    EXPECT_EQ(s->last().text, "Esta operação alcança dados de uma Administradora que não é sua. Nada foi replicado.");
    EXPECT_EQ(daLoja("cnc_dados_contabeis", 203), copiado);
    db->exec("DROP TRIGGER zel_teste_alheia ON cnc_dados_contabeis; DROP FUNCTION zel_teste_alheia()");
}

// The question before the copy: "Admin" is told the destination's rows go; anyone else which
// administrators' rows go there, the others staying.
TEST(TextosReplicacao, PerguntaNomeiaOQueSeraExcluido) {
    const QString fim = "\r\rDeseja Prosseguir com a Replicação das informações dos Dados Contábeis para a Loja selecionada?";
    struct Caso { QStringList administradoras; QString pergunta; } casos[] = {
        {{}, "Já existem registros de Dados Contábeis para a Loja Destino (203).\r\r(Caso confirme, os Dados Contábeis "
             "dessa Loja serão excluídos, seguindo com a Replicação)" + fim},
        {{"02"}, "Já existem registros de Dados Contábeis da sua Administradora 02 para a Loja Destino (203).\r\r(Caso "
                 "confirme, os Dados Contábeis da sua Administradora 02 nessa Loja serão excluídos, seguindo com a "
                 "Replicação; os das demais Administradoras ficam como estão)" + fim},
        {{"02", "05"}, "Já existem registros de Dados Contábeis das suas Administradoras 02, 05 para a Loja Destino (203)."
                       "\r\r(Caso confirme, os Dados Contábeis das suas Administradoras 02, 05 nessa Loja serão excluídos, "
                       "seguindo com a Replicação; os das demais Administradoras ficam como estão)" + fim},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(frm_Cad_DCon_Loja_1::perguntaDaExclusao("203", c.administradoras), c.pergunta)
            << c.administradoras.join(',').toStdString();
}

// A key typed as it stands reaches no row beyond his: LOJA MATRIZ (100), which the store list
// does not offer him, typed into the editable box with his administrator's product and period,
// names no store of the list, and nothing of its record is read.
TEST_F(AlcanceDoUsuario, ChaveDigitadaDeOutraLojaNaoEAchada) {
    auto f = abrir<frm_Cad_DCon_1>();
    escolher(*f, "dcProdID", "CC");
    escolher(*f, "dcAdmID", "02");
    auto* loja = control<QComboBox>(*f, "dcLojID");
    ASSERT_LT(loja->findData("100", Qt::UserRole), 0);
    loja->setFocus();
    loja->setCurrentIndex(-1);
    QTest::keyClicks(loja, "100");
    datas(*f, k2024a, k2024b);
    s->clear();
    click(*f, "cmdLocalizar");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(s->texts(), QStringList{"Você deve selecionar todos os campos chave!"});
}

// "Dados Contábeis": a record saved with the store box emptied goes to every store of his (his
// active stores, as the procedure's own "every store" takes the active ones), never to the
// network: the question says so, the other stores' rows stay as they were.
TEST_F(AlcanceDoUsuario, DadosContabeisTodasAsSuasLojas) {
    const QString chave = "Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '02' AND DCont_Data_Inicial = '2024-01-01'";
    // The demo rows of the stores below carry no cut days; rule "D" asks for none.
    db->exec("UPDATE cnc_dados_contabeis SET DCont_F_Data_Rec = 'D', DCont_Desconto = 2.2 WHERE " + chave +
             " AND Loj_Numero_Loja = 201");
    const QString outras = alheiasContabeis();
    auto f = abrir<frm_Cad_DCon_1>();
    ASSERT_NO_FATAL_FAILURE(localizarEEsvaziarALoja(*f));
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), (QStringList{"A loja (201 - LOJA RECIFE) contém uma outra Loja acima dela (200 - MATRIZ NORTE) na "
                                       "Hierarquia de Lojas.\r\nDeseja realmente atualizar os Dados Contábeis de todas as suas "
                                       "lojas do Produto e Administradora selecionada com os dados informados?",
                                       "O Registro foi alterado com sucesso!"}));
    EXPECT_EQ(alheiasContabeis(), outras);
    EXPECT_EQ(valor("SELECT string_agg(Loj_Numero_Loja::text, ',' ORDER BY Loj_Numero_Loja) FROM cnc_dados_contabeis WHERE " +
                    chave + " AND DCont_Desconto = 2.2"),
              "105,200,201,202,203");
}

// "Dados de Antecipações": the same with a new rate; the procedure's "every store" is every
// store that holds the product and administrator's data, so his inactive store is written too.
TEST_F(AlcanceDoUsuario, DadosDeAntecipacaoTodasAsSuasLojas) {
    const QString outras = alheias("cnc_dados_antecipacao");
    auto f = abrir<frm_Cad_DAnt_1>();
    ASSERT_NO_FATAL_FAILURE(localizarEEsvaziarALoja(*f));
    // A new rate is saved on the validity typed again.
    type(*f, "txtTaxaAntecipacao", "2,222");
    datas(*f, k2024a, k2024b);
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), (QStringList{"Deseja realmente atualizar os Dados de Antecipação de todas as suas lojas do Produto e "
                                       "Administradora selecionada com os dados informados?",
                                       "O Registro foi alterado com sucesso!"}));
    EXPECT_EQ(alheias("cnc_dados_antecipacao"), outras);
    EXPECT_EQ(valor("SELECT string_agg(Loj_Numero_Loja::text, ',' ORDER BY Loj_Numero_Loja) FROM cnc_dados_antecipacao WHERE "
                    "Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '02' AND DAnt_Data_Inicial = '2024-01-01' AND "
                    "DAnt_Taxa_Antecipacao = 2.222"),
              "105,200,201,202,203,204");
}

// An inclusion holds the owners of the row it makes, in the key or not: another administrator's
// code put past the combo (the value the base would receive) is refused naming him and nothing is
// written, for the registry as it is and for one whose key does not name the administrator (the
// administrators' own registry, whose inclusion makes one that is nobody's yet, goes: its own
// test, Administradoras.SoAsDoUsuario).
TEST_F(AlcanceDoUsuario, InclusaoSoComOsDonosDele) {
    using registries::RegistryDefinition;
    const auto motivos = [] { return RegistryDefinition(registries::defMotivosAjustes()); };
    struct Caso {
        const char* nome;
        std::function<RegistryDefinition()> def;
    } casos[] = {
        {"a chave com a administradora", motivos},
        {"a chave sem a administradora",
         [&] {
             RegistryDefinition d = motivos();
             d.colunasChave = {"Mot_Codigo"};
             return d;
         }},
    };
    const QString contar = "SELECT count(*) FROM cnc_motivos_ajuste WHERE Mot_Codigo = 'ZZ9'";
    for (const Caso& c : casos) {
        const RegistryDefinition d = c.def();
        RegistryMaintenance f(d);
        f.show();
        click(f, "cmdAdiciona");
        auto* adm = control<QComboBox>(f, "dcAdmin");
        ASSERT_LT(adm->findData("01", Qt::UserRole), 0) << c.nome;
        adm->addItem("ALFA CARD", "01");
        adm->setCurrentIndex(adm->count() - 1);
        ASSERT_EQ(f.valorCampo("dcAdmin"), "01") << c.nome;
        type(f, "txtCodigoAjuste", "ZZ9");
        type(f, "txtDescricao", "Alheio");
        s->clear();
        s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
        click(f, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"Esta operação alcança dados de uma Administradora que não é sua. Nada foi gravado."})
            << c.nome;
        EXPECT_EQ(valor(contar), "0") << c.nome;
    }

}

namespace {
// The values of one column of the rows a locked read of the reach selects, sorted as texts.
QString travadas(const QString& tabela, const QString& coluna, const alcance::Onde& onde) {
    alcance::Conferencia c;
    const odbc::Recordset rs = c.travarLinhas({coluna}, tabela, onde);
    QStringList r;
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) r << rs.valueAt(i, 0).toString().trimmed();
    std::sort(r.begin(), r.end());
    return r.join(',');
}
}  // namespace

// Each condition of the reach's locked reads selects on the server exactly the rows its
// hand-written twin does: a value with quotes is a value, an empty list is no row, a name is
// compared as the base compares names, a moment and a day as the base writes them, the rule's
// rows and the others through the declaration, a row of another table by the columns that link
// them.
TEST_F(AlcanceDoUsuario, CondicaoTravadaSelecionaAsLinhas) {
    using alcance::Onde;
    const QString nome = valor("SELECT min(ArqS_Nome_Exportacao) FROM cnc_arquivos_saida");
    const QDateTime momento = QDateTime::fromString(
        valor("SELECT to_char(min(Conc_Data_Transacao), 'YYYY-MM-DD\"T\"HH24:MI:SS') FROM cnc_concil_transacao "
              "WHERE Conc_Data_Transacao::time <> '00:00'"),
        Qt::ISODate);
    const QDateTime dia(QDate::fromString(valor("SELECT max(DCont_Data_Inicial) FROM cnc_dados_contabeis"), Qt::ISODate), QTime(0, 0));
    ASSERT_TRUE(momento.isValid());
    ASSERT_TRUE(dia.isValid());
    const visibilidade::Regra dele = visibilidade::Regra::atual();
    const struct Caso {
        const char* nome;
        const char* tabela;
        const char* coluna;
        Onde onde;
        QString gemea;
        bool vazia;
    } casos[] = {
        {"todas", "CNC_Loja", "Loj_Numero_Loja", Onde::todas(), "true", false},
        {"número", "CNC_Loja", "Loj_Numero_Loja", Onde::igual("Loj_Numero_Loja", 105), "loj_numero_loja = 105", false},
        {"números", "CNC_Loja", "Loj_Numero_Loja", Onde::em("Loj_Numero_Loja", QList<qint32>{105, 200, 999999}),
         "loj_numero_loja IN (105, 200)", false},
        {"nenhum número", "CNC_Loja", "Loj_Numero_Loja", Onde::em("Loj_Numero_Loja", QList<qint64>{}), "false", true},
        {"textos", "CNC_Administradora", "Adm_Codigo_Admin", Onde::em("Adm_Codigo_Admin", QStringList{"01", "0'2", "02"}),
         "adm_codigo_admin IN ('01', '02')", false},
        {"texto com aspas", "CNC_Administradora", "Adm_Codigo_Admin", Onde::igual("Adm_Codigo_Admin", "0' OR '1' = '1"), "false",
         true},
        {"nome", "CNC_Arquivos_Saida", "ArqS_Nome_Exportacao", Onde::mesmoNome("ArqS_Nome_Exportacao", nome.toLower() + "  "),
         "upper(rtrim(arqs_nome_exportacao)) = upper('" + nome + "')", false},
        {"momento", "cnc_concil_transacao", "Conc_NSU_Admin", Onde::data("Conc_Data_Transacao", momento, true),
         "conc_data_transacao = '" + momento.toString(Qt::ISODate) + "'", false},
        {"dia", "CNC_Dados_Contabeis", "Loj_Numero_Loja", Onde::data("DCont_Data_Inicial", dia, false),
         "dcont_data_inicial = '" + dia.date().toString(Qt::ISODate) + "'", false},
        {"as dele", "CNC_Dados_Contabeis", "Loj_Numero_Loja", Onde::vistas(dele, "CNC_Dados_Contabeis", "CNC_Dados_Contabeis"),
         "adm_codigo_admin = '02' AND loj_numero_loja IN (105, 200, 201, 202, 203, 204)", false},
        {"as de outros", "CNC_Dados_Contabeis", "Loj_Numero_Loja",
         Onde::naoVistas(dele, "CNC_Dados_Contabeis", "CNC_Dados_Contabeis"),
         "NOT (adm_codigo_admin = '02' AND loj_numero_loja IN (105, 200, 201, 202, 203, 204))", false},
        {"existe", "CNC_Loja", "Loj_Numero_Loja",
         Onde::existe("cnc_usuario_loja", "u", {{"Loj_Numero_Loja", "CNC_Loja.Loj_Numero_Loja"}},
                      Onde::igual("u.Usu_Nome_Usuario", "RESTRITO")),
         "loj_numero_loja IN (105, 200)", false},
        {"e", "CNC_Loja", "Loj_Numero_Loja",
         Onde::em("Loj_Numero_Loja", QList<qint32>{105, 200, 201}).e(Onde::igual("Loj_Numero_Loja_Sup", 200)),
         "loj_numero_loja = 201", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString gemea = valor(QString("SELECT coalesce(string_agg(trim(%2::text), ',' ORDER BY trim(%2::text) COLLATE \"C\"), '') "
                                            "FROM %1 WHERE %3")
                                        .arg(c.tabela, c.coluna, c.gemea));
        EXPECT_EQ(gemea.isEmpty(), c.vazia) << gemea.toStdString();
        EXPECT_EQ(travadas(c.tabela, c.coluna, c.onde), gemea);
    }
    // A table the declaration does not know, or a column that is not a plain name: refused.
    alcance::Conferencia c;
    EXPECT_THROW(c.travarLinhas({"Loj_Numero_Loja"}, "zel_canario", Onde::todas()), AppError);
    EXPECT_THROW(c.travarLinhas({"Loj_Numero_Loja"}, "CNC_Loja l", Onde::todas()), AppError);
    EXPECT_THROW(c.travarLinhas({"Loj_Numero_Loja FROM CNC_Loja --"}, "CNC_Loja", Onde::todas()), AppError);
    EXPECT_THROW(c.travarLinhas({}, "CNC_Loja", Onde::todas()), AppError);
    EXPECT_THROW(c.travar("CNC_Loja", {QString(), "Loj_Numero_Loja, 1"}, Onde::todas()), AppError);
    EXPECT_THROW(c.travarDono("zel_canario", Onde::todas()), AppError);
}

// A row whose key names a row the base does not hold (an origin, a transaction) has no owner he
// holds: the rule's condition does not see it, and the reach counts it as not his either,
// naming it, whatever its own columns say; the same row with its key restored is his.
TEST_F(AlcanceDoUsuario, ChaveSemLinhaNaoEDele) {
    using alcance::Onde;
    // Put in as the superuser with the keys' checks off, as a base without its foreign keys holds them.
    db->exec("SET session_replication_role = replica;"
             "INSERT INTO CNC_FILA_PROCESSAMENTO (Fila_Ordem, Or_Codigo, Fila_Arquivo) VALUES (90, 'ZZ', 'ORFAO.TXT');"
             "INSERT INTO cnc_concil_parcelas SELECT (jsonb_populate_record(NULL::cnc_concil_parcelas, to_jsonb(p) || "
             "  jsonb_build_object('conc_nsu_admin', 987654321))).* FROM cnc_concil_parcelas p "
             "  WHERE p.adm_codigo_admin = '02' AND p.conc_nsu_admin <> 987654321 ORDER BY p.conc_nsu_admin LIMIT 1;"
             "SET session_replication_role = origin;");
    const QString fila = valor("SELECT Fila_Sequencial FROM CNC_FILA_PROCESSAMENTO WHERE Or_Codigo = 'ZZ'");
    ASSERT_NE(valor("SELECT count(*) FROM cnc_concil_parcelas WHERE conc_nsu_admin = 987654321"), "0");
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    const struct Caso {
        const char* tabela;
        Onde onde;
        QString gemea;
    } casos[] = {
        {"CNC_FILA_PROCESSAMENTO", Onde::igual("Fila_Sequencial", fila.toLongLong()), "Fila_Sequencial = " + fila},
        {"cnc_concil_parcelas", Onde::igual("Conc_NSU_Admin", 987654321), "Conc_NSU_Admin = 987654321"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        EXPECT_EQ(valor(QString("SELECT count(*) FROM %1 t WHERE %2 AND %3")
                            .arg(c.tabela, c.gemea, donos::clausula(regra, c.tabela, "t"))),
                  "0");
        bool escreveu = false;
        try {
            alcance::gravar(
                database::Base::Dados, "Nada foi gravado.",
                [&](alcance::Conferencia& conf) -> alcance::Depois {
                    conf.linhas(conf.travarDono(c.tabela, c.onde));
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova&) { return escreveu = true; });
            ADD_FAILURE() << "sem recusa";
        } catch (const alcance::Recusada& r) {
            EXPECT_EQ(r.texto, "Esta operação alcança dados sem administradora nem loja conhecida, pois o registro a que "
                               "pertencem não existe mais. Nada foi gravado.");
        }
        EXPECT_FALSE(escreveu);
    }
    // With a store not his beside it, both are named.
    alcance::Conferencia c;
    c.linhas(c.travarDono("CNC_FILA_PROCESSAMENTO", Onde::igual("Fila_Sequencial", fila.toLongLong())));
    c.loja(100);
    EXPECT_FALSE(c.dele());
    EXPECT_EQ(c.frase("Nada foi gravado."),
              "Esta operação alcança dados de uma Loja que não é sua, e dados sem administradora nem loja conhecida, pois o "
              "registro a que pertencem não existe mais. Nada foi gravado.");
    // The queue row given an origin of the company's (no administrator), and the instalment its
    // sale back: his.
    db->exec("UPDATE CNC_FILA_PROCESSAMENTO SET Or_Codigo = (SELECT min(Or_Codigo) FROM cnc_origem_arquivo WHERE "
             "Adm_Codigo_Admin IS NULL) WHERE Or_Codigo = 'ZZ'");
    alcance::Conferencia sua;
    sua.linhas(sua.travarDono("CNC_FILA_PROCESSAMENTO", Onde::igual("Fila_Sequencial", fila.toLongLong())));
    EXPECT_TRUE(sua.dele()) << sua.frase(QString()).toStdString();
}

// A write of the reach goes only to tables whose rows its run held: a statement that changes an
// owned table the Conferencia never held, and a call over owned rows none of whose tables it
// held, are refused before they reach the base, in a gravar's run and in a Transacao; once held
// (the statement's rows by a locked read of its condition, the call's by the owners the write
// carries), the same texts go. A table of nobody's needs no hold, and "Admin" writes alone.
TEST_F(AlcanceDoUsuario, EscritaSoDoQueSegurou) {
    const QString chamada = "SP_CNC_DADOS_ANTECIPACAO_EXC 'CC', '02', 200, '01/01/2024', '31/12/2024'";
    const QString apagar = "DELETE FROM cnc_dados_antecipacao WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '02' "
                           "AND Loj_Numero_Loja = 200";
    const QString linhas200 = "SELECT count(*) FROM cnc_dados_antecipacao WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '02' "
                              "AND Loj_Numero_Loja = 200";
    const QString antes = valor(linhas200);
    ASSERT_NE(antes, "0");
    struct Caso {
        const char* nome;
        QString texto;
        QString recusa;
    } casos[] = {
        {"instrução", apagar, "Gravação em cnc_dados_antecipacao, cujas linhas a operação não conferiu"},
        {"chamada", chamada, "Chamada de sp_cnc_dados_antecipacao_exc, que grava em cnc_dados_antecipacao, cujas linhas a operação não conferiu"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Held nothing, or another table's rows only.
        try {
            alcance::gravar(
                database::Base::Dados, "Nada foi gravado.",
                [&](alcance::Conferencia& conf) -> alcance::Depois {
                    conf.travarLojas({200});
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& p) {
                    database::onData(database::Envio::noAlcance(p, c.texto));
                    return true;
                });
            ADD_FAILURE() << "sem recusa";
        } catch (const recusa::Interna& e) {
            EXPECT_EQ(e.detalhe, c.recusa);
            EXPECT_EQ(e.description, recusa::frase());
        }
        {
            alcance::Transacao t(database::Base::Dados);
            try {
                database::onData(database::Envio::noAlcance(t.prova(), c.texto));
                ADD_FAILURE() << "sem recusa";
            } catch (const recusa::Interna& e) {
                EXPECT_EQ(e.detalhe, c.recusa);
                EXPECT_EQ(e.description, recusa::frase());
            }
        }
        EXPECT_EQ(valor(linhas200), antes);
    }
    // A table of nobody's (the bank holidays) needs no hold.
    {
        alcance::Transacao t(database::Base::Dados);
        database::onData(database::Envio::noAlcance(t.prova(), "DELETE FROM cnc_feriado_bancario WHERE 1 = 0"));
        t.rollback();
    }
    // The call held by the owners the write carries: it goes.
    {
        alcance::Transacao t(database::Base::Dados);
        t.conferencia().porValor("CNC_Dados_Antecipacao", {{"02", 200}});
        database::onData(database::Envio::noAlcance(t.prova(), chamada));
        t.rollback();
    }
    // The statement's rows held by a locked read of its condition: it goes, and a commit keeps it.
    {
        using alcance::Onde;
        alcance::Transacao t(database::Base::Dados);
        const Onde onde = Onde::igual("Prod_Codigo", "CC").e(Onde::igual("Adm_Codigo_Admin", "02")).e(Onde::igual("Loj_Numero_Loja", 200));
        t.conferencia().travarLinhas({"Loj_Numero_Loja"}, "CNC_Dados_Antecipacao", onde);
        database::onData(database::Envio::noAlcance(t.prova(), "DELETE FROM cnc_dados_antecipacao " + onde.texto(database::connection())));
        t.commit();
    }
    EXPECT_EQ(valor(linhas200), "0");
}

// A writing call goes only for the rows its run held by the key it names: a run that held row A
// sends the call for row B and is refused before anything is written; the same call for the row it
// held goes. A key of several arguments is held whole (an exported file's name and sequence); a
// NULL argument names no row; the row a call creates is held by value for that call alone, and
// once created, any call of the run may name it.
TEST_F(AlcanceDoUsuario, ChamadaSoPelaLinhaQueSegurou) {
    using alcance::Onde;
    struct Caso {
        const char* tabela;
        QStringList colunas;
        Onde segura;   // row A, held by a locked read
        QString outra;   // the call for row B
        QString dela;    // the same call for row A
    } casos[] = {
        {"cnc_recebiveis_proposta", {"NSU_Proposta"}, Onde::igual("NSU_Proposta", 2), "SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL 4",
         "SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL 2"},
        {"cnc_recebiveis_proposta", {"NSU_Proposta"}, Onde::igual("NSU_Proposta", 2), "SP_ATU_PROVISAO_REC NULL, 4, 'RESTRITO'",
         "SP_ATU_PROVISAO_REC NULL, 2, 'RESTRITO'"},
        {"cnc_concil_manual", {"cman_id_conciliacao"}, Onde::igual("cman_id_conciliacao", 23), "SP_CNC_ATU_STATUS_CONC 25",
         "SP_CNC_ATU_STATUS_CONC 23"},
        {"cnc_arquivos_exportados", {"ArqS_Nome_Exportacao"},
         Onde::igual("ArqS_Nome_Exportacao", "ANTECIPACAO").e(Onde::igual("AExp_Sequencial", 1)),
         "SP_CNC_DESFAZ_FLAG_EXP 'ANTECIPACAO', 9901, 'RESTRITO'", "SP_CNC_DESFAZ_FLAG_EXP 'ANTECIPACAO', 1, 'RESTRITO'"},
        {"cnc_exec_proc", {"Or_Seq"}, Onde::igual("Or_Seq", 4), "SP_CNC_EXEC_PROC_STS 3, '4', '1'", "SP_CNC_EXEC_PROC_STS 4, '1', '0'"},
    };
    // Every owned table the call writes held, of his owners: only its key is put to the test.
    const auto correr = [](const Caso& c, const QString& texto) {
        alcance::Transacao t(database::Base::Dados);
        t.conferencia().travarLinhas(c.colunas, c.tabela, c.segura);
        for (const QString& g : donos::chamada(donos::argumentos(texto).nome)->grava)
            t.conferencia().porValor(g, {{"02", 200}});
        database::onData(database::Envio::noAlcance(t.prova(), texto));
        t.rollback();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.outra.toStdString());
        const QString nome = donos::argumentos(c.outra).nome;
        try {
            correr(c, c.outra);
            ADD_FAILURE() << "sem recusa";
        } catch (const recusa::Interna& e) {
            EXPECT_EQ(e.detalhe, QString("Chamada de %1 por uma linha de %2 que a operação não segurou")
                                     .arg(nome, donos::chamada(nome)->linhas.first().tabela));
        }
        EXPECT_NO_THROW(correr(c, c.dela));
    }
    // The owner's own change, committed: the lines of his proposal (02, store 200) go.
    const QString linhas2 = "SELECT count(*) FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = 2";
    const QString linhas4 = "SELECT count(*) FROM cnc_recebiveis_proposta_det WHERE NSU_Proposta = 4";
    const QString antes4 = valor(linhas4);
    ASSERT_NE(valor(linhas2), "0");
    for (const QString& texto : {QString("SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL 4"), QString("SP_CNC_RECEBIVEIS_PROPOSTA_DET_DEL 2")}) {
        try {
            alcance::gravar(
                database::Base::Dados, "Nada foi gravado.",
                [&](alcance::Conferencia& c) -> alcance::Depois {
                    c.linhas(c.travar("cnc_recebiveis_proposta", {"Adm_Cod_Admin", "Loj_Numero_Loja"},
                                      Onde::igual("NSU_Proposta", 2)));
                    // Its lines, which the login may not lock: by the owners they carry.
                    c.porValor("cnc_recebiveis_proposta_det", {{"02", 200}});
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& p) {
                    database::onData(database::Envio::noAlcance(p, texto));
                    return true;
                });
            EXPECT_TRUE(texto.endsWith(" 2"));
        } catch (const recusa::Interna&) {
            EXPECT_TRUE(texto.endsWith(" 4"));
        }
    }
    EXPECT_EQ(valor(linhas4), antes4);
    EXPECT_EQ(valor(linhas2), "0");

    // The row a call creates: held by value for the call that creates it, then the run's.
    const QString nova = valor("SELECT max(cman_id_conciliacao) + 1 FROM cnc_concil_manual");
    const QString inclusao =
        "SP_CNC_CONCIL_MANUAL_INC " + nova + ", 'x', 'MV', NULL, 'CC', 'RESTRITO', NULL, NULL, NULL, NULL";
    {
        alcance::Transacao t(database::Base::Dados);
        t.conferencia().porValor("cnc_concil_manual", {alcance::Linha{}});
        for (const QString& g : donos::chamada("sp_cnc_atu_status_conc")->grava) t.conferencia().porValor(g, {{"02", 200}});
        // Not said to be new: refused; said of an id that exists, no other call takes it.
        EXPECT_THROW(database::Envio::noAlcance(t.prova(), inclusao), recusa::Interna);
        t.prova().nova("cnc_concil_manual", "cman_id_conciliacao", "23");
        EXPECT_THROW(database::Envio::noAlcance(t.prova(), "SP_CNC_ATU_STATUS_CONC 23"), recusa::Interna);
        EXPECT_THROW(database::Envio::noAlcance(t.prova(), "SP_CNC_ATU_STATUS_CONC " + nova), recusa::Interna);
        t.prova().nova("cnc_concil_manual", "cman_id_conciliacao", nova);
        database::onData(database::Envio::noAlcance(t.prova(), inclusao));
        EXPECT_NO_THROW(database::Envio::noAlcance(t.prova(), "SP_CNC_ATU_STATUS_CONC " + nova));
        t.rollback();
    }
    // A new export schedule, by the stores and administrators its program's arguments name.
    {
        alcance::Transacao t(database::Base::Acesso);
        t.conferencia().porValor("cnc_janela_exportacao", {{"02", std::nullopt}, {QString(), 105}});
        const auto agenda = [&](const char* argumentos) {
            return database::Envio::noAlcance(
                t.prova(), QString("SP_CNC_JANELA_EXPORTACAO_INC 'ANTECIPACAO', '%1', 1, 'RESTRITO'").arg(argumentos));
        };
        EXPECT_NO_THROW(agenda("-d 01/01/2024 -l 105 -m 02"));
        for (const char* fora : {"-l 105,101 -m 02", "-l 105 -m 02,01", "-l 105", "-l 105 -m 02 -l 101"}) {
            SCOPED_TRACE(fora);
            EXPECT_THROW(agenda(fora), recusa::Interna);
        }
        t.rollback();
    }
}
