// The anticipation data window on the stand-in: the rate box's keys, the save's decision tree
// with the rows stored afterwards, the stores below written again in the save's transaction,
// Excluir with the validity located, a new record without a store, the print.
#include "Registros.h"
#include "registries/accounting/frm_Cad_DAnt_1.h"
#include <QDateEdit>
#include <QLabel>
#include <QTest>

using namespace registries;

namespace {

class DAnt : public RegistrosComRelatorio {
protected:
    static void datas(QWidget& f, const QDate& ini, const QDate& fim) {
        control<QDateEdit>(f, "dtpInicial")->setDate(ini);
        control<QDateEdit>(f, "dtpFinal")->setDate(fim);
    }
    // Locates the record of the key typed.
    void localizar(frm_Cad_DAnt_1& f, const QString& prod, const QString& adm, const QString& loja, const QDate& ini,
                   const QDate& fim) {
        escolher(f, "dcProdID", prod);
        escolher(f, "dcAdmID", adm);
        escolher(f, "dcLojID", loja);
        datas(f, ini, fim);
        click(f, "cmdLocalizar");
    }
    // The periods and rates of a product, administrator and store.
    // From 'desde' on: the demo's earlier periods stay out of the comparisons.
    QString registros(const QString& prod, const QString& adm, int loja, const QString& desde = "2024-01-01") {
        return valor(QString("SELECT coalesce(string_agg(to_char(DAnt_Data_Inicial, 'DD/MM/YY') || '-' || "
                             "to_char(DAnt_Data_Final, 'DD/MM/YY') || '=' || trim(to_char(DAnt_Taxa_Antecipacao, "
                             "'990.000')), ',' ORDER BY DAnt_Data_Inicial), '') FROM cnc_dados_antecipacao WHERE "
                             "Prod_Codigo = '%1' AND Adm_Codigo_Admin = '%2' AND Loj_Numero_Loja = %3 "
                             "AND DAnt_Data_Inicial >= '%4'")
                         .arg(prod, adm)
                         .arg(loja)
                         .arg(desde));
    }
};

const QDate k2024a(2024, 1, 1), k2024b(2024, 12, 31);

}  // namespace

// The rate box: digits fill it, 150 becomes 150,000, a "." shows as "," and a second comma is
// refused.
TEST_F(DAnt, CaixaDaTaxa) {
    auto f = abrir<frm_Cad_DAnt_1>();
    click(*f, "cmdAdiciona");
    auto* t = control<QLineEdit>(*f, "txtTaxaAntecipacao");
    struct Caso { const char* teclas; const char* texto; } casos[] = {
        {"150", "150,000"}, {"1.5", "1,5"}, {"1,2,5", "1,25"}, {"2a,7x", "2,7"}, {"1,2345", "1,235"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.teclas);
        t->clear();
        t->setFocus();
        QTest::keyClicks(t, c.teclas);
        EXPECT_EQ(t->text(), c.texto);
    }
}

// The rate's "%" stands on the rate's line, just after its box, as the window is shown.
TEST_F(DAnt, PercentualAoLadoDaTaxa) {
    auto f = abrir<frm_Cad_DAnt_1>();
    auto* taxa = control<QLineEdit>(*f, "txtTaxaAntecipacao");
    QLabel* pct = nullptr;
    for (QLabel* l : f->findChildren<QLabel*>())
        if (l->text() == "%") pct = l;
    ASSERT_TRUE(pct);
    ASSERT_TRUE(pct->isVisible());
    const QRect caixa(taxa->mapTo(f.get(), QPoint()), taxa->size()), rotulo(pct->mapTo(f.get(), QPoint()), pct->size());
    EXPECT_GT(rotulo.left(), caixa.right());
    EXPECT_LT(rotulo.left() - caixa.right(), 20);
    EXPECT_TRUE(rotulo.top() < caixa.center().y() && rotulo.bottom() > caixa.center().y());
}

// The decision tree of a save from a located record, each path with the rows stored afterwards.
TEST_F(DAnt, ArvoreDeDecisao) {
    struct Caso {
        const char* why;
        std::function<void(QWidget&)> editar;
        int resposta;   // to the validity question, when one comes
        QStringList mensagens;
        const char* depois;
    } casos[] = {
        {"taxa com a vigência redigitada: alteração",
         [](QWidget& f) { type(f, "txtTaxaAntecipacao", "2,5"); datas(f, k2024a, k2024b); }, ui::vbYes,
         {"O Registro foi alterado com sucesso!"}, "01/01/24-31/12/24=2.500"},
        {"taxa sem redigitar: recusada",
         [](QWidget& f) { type(f, "txtTaxaAntecipacao", "2,5"); }, ui::vbYes,
         {"No caso de alterar Prazos ou Taxas, não é permitida a alteração da vigência!"}, "01/01/24-31/12/24=1.790"},
        {"taxa com outra vigência: recusada",
         [](QWidget& f) { type(f, "txtTaxaAntecipacao", "2,5"); datas(f, k2024a, QDate(2024, 6, 30)); }, ui::vbYes,
         {"No caso de alterar Prazos ou Taxas, não é permitida a alteração da vigência!"}, "01/01/24-31/12/24=1.790"},
        {"as duas datas, Sim: novo registro, o localizado fica",
         [](QWidget& f) { datas(f, QDate(2025, 1, 1), QDate(2025, 6, 30)); }, ui::vbYes,
         {"A Data de Validade foi alterada.\r\rDeseja incluir um novo registro com a nova Validade?",
          "O Registro foi adicionado com sucesso!"},
         "01/01/24-31/12/24=1.790,01/01/25-30/06/25=1.790"},
        {"as duas datas, Não: nada",
         [](QWidget& f) { datas(f, QDate(2025, 1, 1), QDate(2025, 6, 30)); }, ui::vbNo,
         {"A Data de Validade foi alterada.\r\rDeseja incluir um novo registro com a nova Validade?"},
         "01/01/24-31/12/24=1.790"},
        {"só o fim, Sim: o localizado dá lugar ao de novo fim",
         [](QWidget& f) { datas(f, k2024a, QDate(2024, 6, 30)); }, ui::vbYes,
         {"A Data Final da Validade foi alterada.\r\r(Alterando o registro será possível incluir um Dado Contábil no "
          "período em aberto)\r\rDeseja Alterar o registro com a nova Validade?",
          "O Registro foi adicionado com sucesso!"},
         "01/01/24-30/06/24=1.790"},
        {"só o início: alteração",
         [](QWidget& f) { datas(f, QDate(2024, 2, 1), k2024b); }, ui::vbYes,
         {"O Registro foi alterado com sucesso!"}, "01/02/24-31/12/24=1.790"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        db->exec("DELETE FROM cnc_dados_antecipacao WHERE Prod_Codigo = 'CC' AND Adm_Codigo_Admin = '01' AND "
                 "Loj_Numero_Loja = 101 AND DAnt_Data_Inicial >= '2024-01-01'");
        db->exec("INSERT INTO cnc_dados_antecipacao VALUES ('CC', '01', 101, '2024-01-01', '2024-12-31', 1.79, 'ADMIN', "
                 "'2024-01-02 08:00:00')");
        auto f = abrir<frm_Cad_DAnt_1>();
        localizar(*f, "CC", "01", "101", k2024a, k2024b);
        ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
        s->clear();
        c.editar(*f);
        s->answer(c.resposta);
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts(), c.mensagens);
        EXPECT_EQ(registros("CC", "01", 101), c.depois);
    }
}

// A new end that overlaps another record: refused inside the transaction, and the located record
// is still there.
TEST_F(DAnt, NovoFimRecusadoNaoPerdeORegistro) {
    db->exec("INSERT INTO cnc_dados_antecipacao VALUES ('CC', '01', 101, '2025-01-01', '2025-12-31', 1.5, 'ADMIN', "
             "'2024-01-02 08:00:00')");
    auto f = abrir<frm_Cad_DAnt_1>();
    localizar(*f, "CC", "01", "101", k2024a, k2024b);
    ASSERT_EQ(f->iModo(), 2);
    datas(*f, k2024a, QDate(2025, 3, 31));
    s->clear();
    s->answer(ui::vbYes);
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!");
    EXPECT_EQ(registros("CC", "01", 101), "01/01/24-31/12/24=1.790,01/01/25-31/12/25=1.500");
}

// The stores below are looked up only after the overlap check: the overlap is told even while
// the hierarchy cannot be read.
TEST_F(DAnt, SobreposicaoAntesDasLojasAbaixo) {
    auto f = abrir<frm_Cad_DAnt_1>();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcProdID", "CC");
    escolher(*f, "dcAdmID", "01");
    escolher(*f, "dcLojID", "101");
    datas(*f, QDate(2024, 6, 1), QDate(2024, 6, 30));
    type(*f, "txtTaxaAntecipacao", "1,5");
    db->exec("ALTER FUNCTION CNC_CONS_HIERARQUIA(integer, integer) RENAME TO zel_hierarquia_fora");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Intervalo para o Dado Contábil coincide com registros no Banco de Dados. Verifique!"});
    EXPECT_EQ(registros("CC", "01", 101), "01/01/24-31/12/24=1.790");
}

// A store with stores below: the save writes them again (S7, then S9) in its own transaction; a
// refusal of the replication leaves them as they were.
TEST_F(DAnt, LojasAbaixoNaMesmaTransacao) {
    const QString antes = registros("CE", "01", 105, "2023-01-01");
    ASSERT_FALSE(antes.isEmpty());
    db->exec("CREATE FUNCTION zz_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Loj_Numero_Loja = 105 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER zz_recusa BEFORE INSERT ON cnc_dados_antecipacao FOR EACH ROW EXECUTE FUNCTION zz_recusa()");
    auto f = abrir<frm_Cad_DAnt_1>();
    const QDate ini(2023, 7, 1), fim(2023, 9, 30);
    localizar(*f, "CE", "01", "100", ini, fim);
    ASSERT_EQ(f->iModo(), 2);
    type(*f, "txtTaxaAntecipacao", "3,25");
    datas(*f, ini, fim);
    s->clear();
    click(*f, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.contains("recusado")) << s->last().text.toStdString();
    EXPECT_EQ(registros("CE", "01", 105, "2023-01-01"), antes);
    EXPECT_EQ(registros("CE", "01", 100, "2023-01-01"), registros("CE", "01", 101, "2023-01-01"));

    db->exec("DROP TRIGGER zz_recusa ON cnc_dados_antecipacao");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    for (int loja : {100, 101, 105})
        EXPECT_TRUE(registros("CE", "01", loja, "2023-01-01").startsWith("01/07/23-30/09/23=3.250")) << loja;
}

// Excluir after a rate edit deletes the period located, not the blanked pickers; a new record
// without a store sends nothing; the print's title, query per user and log row.
TEST_F(DAnt, ExcluirSemLojaEImpressao) {
    globals::gbLogAtivo = true;
    auto f = abrir<frm_Cad_DAnt_1>();
    localizar(*f, "CC", "01", "101", k2024a, k2024b);
    ASSERT_EQ(f->iModo(), 2);
    type(*f, "txtTaxaAntecipacao", "9");
    EXPECT_EQ(control<QDateEdit>(*f, "dtpInicial")->date(), QDate(1900, 1, 1));
    s->answer(ui::vbYes);
    click(*f, "cmdExcluir");
    EXPECT_EQ(registros("CC", "01", 101), "");
    EXPECT_EQ(f->iModo(), 0);

    const int total = valor("SELECT count(*) FROM cnc_dados_antecipacao").toInt();
    s->clear();
    click(*f, "cmdAdiciona");
    escolher(*f, "dcProdID", "CC");
    escolher(*f, "dcAdmID", "01");
    datas(*f, QDate(2026, 1, 1), QDate(2026, 12, 31));
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Você deve selecionar todos os campos chave!"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_dados_antecipacao").toInt(), total);
    click(*f, "cmdCancelar");

    for (const QString usuario : {"Admin", "OPERADOR"}) {
        globals::gsUsuario = usuario;
        ops->clear();
        auto g = abrir<frm_Cad_DAnt_1>();
        click(*g, "cmdImprime");
        QString sql, titulo;
        for (const report::Operation& o : *ops) {
            if (o.name == "sqlQuery") sql = o.text;
            if (o.name == "windowTitle") titulo = o.text;
        }
        EXPECT_EQ(titulo, "Cadastro de Dados de Antecipação (Visualização)");
        EXPECT_EQ(consulta(sql).recordCount(),
                  usuario == "Admin" ? total
                                     : valor("SELECT count(*) FROM cnc_dados_antecipacao WHERE Adm_Codigo_Admin IN "
                                             "('01', '02') AND Loj_Numero_Loja IN (100,101,102,103,104,105)").toInt());
    }
    EXPECT_EQ(logTextos(602007).size(), 2);
}
