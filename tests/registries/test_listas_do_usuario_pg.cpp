// The registries whose record carries lists of rows (an export's document types per
// administrator, a pair's origin codes, an accounting period's rates), as a user other than
// "Admin" on his own administrators and stores: each includes with its list filled, changes it
// and deletes it, and no write of his own is refused; every row of the tables it writes that is
// not the record's stays as it was, not even written again (a digest of the rows and of the
// transaction that last wrote each). The refusal of another's administrator's list entry holds.
#include "Registros.h"
#include "forms/DataCombo.h"
#include "forms/KeyGrid.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "registries/administrators/CodOrigem.h"
#include "registries/files/CadastrosExportacao.h"
#include "support/UsuariosRestritos.h"
#include <QDateEdit>
#include <QSpinBox>
#include <QTest>
#include <functional>

namespace {

class ListasDoUsuario : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        db->exec(usuarios_restritos::kSql);
        // Another administrator's lists in each table, beside his.
        db->exec("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Ultimo_Sequencial, "
                 "ArqS_F_Proc_Local, ArqS_Descricao, ArqS_Num_Exportador) VALUES ('PARTILHADA', 'KZ_P.EXE', 0, 0, 'P', 11);"
                 "INSERT INTO cnc_assoc_tipo_documento VALUES ('PARTILHADA', '01', 'A;;B '), ('PARTILHADA', '02', 'X'), "
                 "('PARTILHADA', '03', NULL);"
                 // His pair without codes, to include them.
                 "DELETE FROM cnc_codigo_origem WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105");
        globals::gsUsuario = "RESTRITO";
    }
    // Every row of 'tabela' but those 'dele' selects: how many, and a digest of what each holds
    // and of the transaction that last wrote it.
    QString outras(const QString& tabela, const QString& dele) {
        return valor("SELECT count(*) || '/' || coalesce(md5(string_agg(t.xmin::text || ':' || t::text, '|' ORDER BY "
                     "t::text)), '') FROM " + tabela + " t WHERE NOT (" + dele + ")");
    }
    static void naGrade(QTableWidget& g, int linha, int coluna, const QString& teclas) {
        g.setFocus();
        g.setCurrentCell(linha, coluna);
        QTest::keyClicks(&g, teclas);
    }
};

// The period the accounting data case keeps, typed in both pickers.
void vigencia2030(QWidget& f) {
    control<QDateEdit>(f, "dtpInicial")->setDate(QDate(2030, 1, 1));
    control<QDateEdit>(f, "dtpFinal")->setDate(QDate(2030, 12, 31));
}

// One registry and its list: what each step types, the rows of its record, and what they hold.
struct Caso {
    const char* nome;
    std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
    std::function<void(RegistryMaintenance&)> incluir, localizar, alterar;
    const char* tabelas;   // the tables it writes, comma-separated
    const char* dele;      // the record's rows, in each of them
    const char* lista;     // a query of its list as it stands
    const char* incluida;  // the list after the include, after the change
    const char* alterada;
};

}  // namespace

TEST_F(ListasDoUsuario, IncluiAlteraEExcluiComCadaLista) {
    const Caso casos[] = {
        {"Arquivos de Saída › Tipos de Documentos",
         [] { return std::unique_ptr<RegistryMaintenance>(std::make_unique<frm_Cad_ArqSaida_1>()); },
         [](RegistryMaintenance& f) {
             type(f, "txtNomeExport", "RESTREXP");
             type(f, "txtDesc", "Dele");
             control<QSpinBox>(f, "updEvento")->setValue(1);
             naGrade(*control<KeyGrid>(f, "flgTpDocumento"), 1, 2, "VD");
         },
         [](RegistryMaintenance& f) {
             type(f, "txtNomeExport", "RESTREXP");
             click(f, "cmdLocalizar");
         },
         [](RegistryMaintenance& f) {
             control<QSpinBox>(f, "updEvento")->setValue(2);
             naGrade(*control<KeyGrid>(f, "flgTpDocumento"), 1, 3, "CC");
         },
         "cnc_arquivos_saida,cnc_assoc_tipo_documento", "t.ArqS_Nome_Exportacao = 'RESTREXP'",
         "SELECT string_agg(Adm_Codigo_Admin || '=' || assoc_Tipo_documento, ' ') FROM cnc_assoc_tipo_documento "
         "WHERE ArqS_Nome_Exportacao = 'RESTREXP'",
         "02=VD", "02=VD;CC"},
        {"Códigos de Origem › códigos",
         [] { return std::unique_ptr<RegistryMaintenance>(std::make_unique<frm_Cad_CodOrigem_1>()); },
         [](RegistryMaintenance& f) {
             escolher(f, "dcAdmin", "02");
             escolher(f, "dcLoja", "105");
             naGrade(*static_cast<frm_Cad_CodOrigem_1&>(f).flgOrigem, 1, 1, "R1");
         },
         [](RegistryMaintenance& f) {
             escolher(f, "dcAdmin", "02");
             escolher(f, "dcLoja", "105");
             click(f, "cmdLocalizar");
         },
         [](RegistryMaintenance& f) {
             KeyGrid& g = *static_cast<frm_Cad_CodOrigem_1&>(f).flgOrigem;
             QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier);
             naGrade(g, 2, 1, "R2");
         },
         "cnc_codigo_origem", "t.Adm_Codigo_Admin = '02' AND t.Loj_Numero_Loja = 105",
         "SELECT string_agg(AdmLj_Codigo_Origem, ' ' ORDER BY AdmLj_Sequencial) FROM cnc_codigo_origem "
         "WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105",
         "R1", "R1 R2"},
        // A change of a rate empties the validity, which the user types again before saving.
        {"Dados Contábeis › parcelas",
         [] { return std::unique_ptr<RegistryMaintenance>(std::make_unique<frm_Cad_DCon_1>()); },
         [](RegistryMaintenance& f) {
             escolher(f, "dcProdID", "CC");
             escolher(f, "dcAdmID", "02");
             escolher(f, "dcLojID", "105");
             vigencia2030(f);
             for (const char* n : {"txtDataRec", "txtDataRecCJuros", "txtDataRecSJuros"}) type(f, n, "30");
             naGrade(*control<KeyGrid>(f, "flgTarifa"), 1, 2, "125");
         },
         [](RegistryMaintenance& f) {
             escolher(f, "dcProdID", "CC");
             escolher(f, "dcAdmID", "02");
             escolher(f, "dcLojID", "105");
             vigencia2030(f);
             click(f, "cmdLocalizar");
         },
         [](RegistryMaintenance& f) {
             KeyGrid& g = *control<KeyGrid>(f, "flgTarifa");
             naGrade(g, 1, 2, "");
             QTest::keyClick(&g, Qt::Key_Delete);
             QTest::keyClicks(&g, "315");
             vigencia2030(f);
         },
         "cnc_dados_contabeis,cnc_dados_contabeis_parc",
         "t.Prod_Codigo = 'CC' AND t.Adm_Codigo_Admin = '02' AND t.Loj_Numero_Loja = 105 AND "
         "t.DCont_Data_Inicial = '2030-01-01'",
         "SELECT string_agg(DCont_Desconto::float::text, ' ') FROM cnc_dados_contabeis WHERE Prod_Codigo = 'CC' AND "
         "Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105 AND DCont_Data_Inicial = '2030-01-01'",
         "1.25", "3.15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList tabelas = QString(c.tabelas).split(',');
        const auto resto = [&] {
            QStringList r;
            for (const QString& t : tabelas) r << outras(t, c.dele);
            return r;
        };
        const QStringList antes = resto();
        auto f = c.abrir();
        f->show();
        s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });

        click(*f, "cmdAdiciona");
        c.incluir(*f);
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts().filter("com sucesso").size(), 1) << s->texts().join(" | ").toStdString();
        EXPECT_EQ(valor(c.lista), c.incluida);

        c.localizar(*f);
        ASSERT_EQ(f->iModo(), 2) << s->texts().join(" | ").toStdString();
        c.alterar(*f);
        s->clear();
        click(*f, "cmdSalvar");
        EXPECT_EQ(s->texts().filter("alterado com sucesso").size(), 1) << s->texts().join(" | ").toStdString();
        EXPECT_EQ(valor(c.lista), c.alterada);

        c.localizar(*f);
        ASSERT_EQ(f->iModo(), 2) << s->texts().join(" | ").toStdString();
        s->clear();
        click(*f, "cmdExcluir");
        for (const QString& t : s->texts()) EXPECT_FALSE(t.contains("Esta operação alcança") || t.contains("Erro")) << t.toStdString();
        for (const QString& t : tabelas)
            EXPECT_EQ(valor("SELECT count(*) FROM " + t + " t WHERE " + c.dele), "0") << t.toStdString();
        EXPECT_EQ(resto(), antes);
    }
}

// His save of an export whose other lists are another administrator's: only his list is removed
// and written again; the others' rows stay byte for byte, not even written again. An include that
// names another's administrator (a grid row put past the window) is refused, nothing written.
TEST_F(ListasDoUsuario, ArquivoDeSaidaSoReescreveAsListasDele) {
    const QString dele = "t.ArqS_Nome_Exportacao = 'PARTILHADA' AND t.Adm_Codigo_Admin = '02'";
    const QString antes = outras("cnc_assoc_tipo_documento", dele);
    const QString todas = outras("cnc_assoc_tipo_documento", "false");
    auto f = abrir<frm_Cad_ArqSaida_1>();
    KeyGrid& g = *control<KeyGrid>(*f, "flgTpDocumento");
    ASSERT_EQ(g.rowCount(), 2);
    type(*f, "txtNomeExport", "PARTILHADA");
    click(*f, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    // Only the description changed: no list is written.
    type(*f, "txtDesc", "Outra");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(outras("cnc_assoc_tipo_documento", "false"), todas);

    type(*f, "txtNomeExport", "PARTILHADA");
    click(*f, "cmdLocalizar");
    naGrade(g, 1, 2, ".Y");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT assoc_Tipo_documento FROM cnc_assoc_tipo_documento WHERE ArqS_Nome_Exportacao = 'PARTILHADA' "
                    "AND Adm_Codigo_Admin = '02'"),
              "Y");
    EXPECT_EQ(outras("cnc_assoc_tipo_documento", dele), antes);

    // His list emptied: his row goes, the others stay.
    type(*f, "txtNomeExport", "PARTILHADA");
    click(*f, "cmdLocalizar");
    naGrade(g, 1, 2, ".");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_assoc_tipo_documento t WHERE " + dele), "0");
    EXPECT_EQ(outras("cnc_assoc_tipo_documento", dele), antes);

    click(*f, "cmdAdiciona");
    type(*f, "txtNomeExport", "ALHEIA");
    type(*f, "txtDesc", "Alheia");
    control<QSpinBox>(*f, "updEvento")->setValue(1);
    g.setRowCount(3);
    g.definirTexto(2, 1, "01");
    g.definirTexto(2, 2, "VD");
    s->clear();
    click(*f, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"Esta operação alcança dados de uma Administradora que não é sua. Nada foi gravado."});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'ALHEIA'"), "0");
    EXPECT_EQ(outras("cnc_assoc_tipo_documento", dele), antes);
}
