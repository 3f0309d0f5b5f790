// The output files: the batches' exact texts, and the window on the stand-in driven through
// its named controls and real keys in the document-type grid: add with both duplicate
// refusals, locate, a blank event kept in its place, a stale change that leaves every line as
// it was, a list longer than the arrows' range, delete.
#include "Registros.h"
#include "support/Checkout.h"
#include "forms/KeyGrid.h"
#include "registries/files/ArquivosSaida.h"
#include "registries/files/CadastrosExportacao.h"
#include "platform/core/AppError.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmDiretorio.h"
#include "support/UsuariosRestritos.h"
#include "data_access/globals.h"
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <functional>

namespace {

TEST(TextosArqSaida, LotesDeInclusaoAlteracaoEExclusao) {
    arqsaida::Registro r{.nome = "EXP'1", .executavel = "KZ.EXE", .arquivo = "x.txt", .pasta = "C:\\Saida",
                         .sequencial = "12", .usuario = "Ana", .carimbo = "2024-06-03 09:00:00", .local = false,
                         .programa = "C:\\Bin\\kz.exe", .descricao = "Desc", .numero = "0"};
    const QList<arqsaida::LinhaTipos> linhas = {{"01", {"A", "", "C", ""}}, {"02", {" ", ""}}, {"03", {"VD"}}};
    EXPECT_EQ(arqsaida::insercao(r, linhas),
              QStringList({"sp_CNC_Arquivos_Saida_inc 'EXP''1'           , 'KZ.EXE'           , ''           , "
                           "'C:\\Saida'           , 0           , 'Ana'           , 0           , Null           , "
                           "'Desc'           , NULL",
                           "SP_ASSOC_TIPO_DOCUMENTO_INC '01'                 , 'EXP''1'                 , 'A;;C'",
                           "SP_ASSOC_TIPO_DOCUMENTO_INC '03'                 , 'EXP''1'                 , 'VD'"}));
    r.local = true;
    r.numero = "007";
    EXPECT_EQ(arqsaida::alteracao(r, " EXP'1 ", linhas),
              QStringList({"sp_CNC_Arquivos_Saida_alt 'EXP''1'           , 'KZ.EXE'           , 'x.txt'           , "
                           "'C:\\Saida'           , 12           , 'Ana'           , '2024-06-03 09:00:00'           , "
                           "1           , 'C:\\Bin\\kz.exe'           , 'Desc'           , 007",
                           "CNC_EX_ATDOC_POR_EXPORTACAO 'EXP''1'",
                           "SP_ASSOC_TIPO_DOCUMENTO_INC '01'             , ' EXP''1 '             , 'A;;C'",
                           "SP_ASSOC_TIPO_DOCUMENTO_INC '03'             , ' EXP''1 '             , 'VD'"}));
    EXPECT_EQ(arqsaida::exclusao(" EXP ", "EXP", "st"),
              QStringList({"CNC_EX_ATDOC_POR_EXPORTACAO 'EXP'", "SP_CNC_ARQUIVOS_SAIDA_EXC 'EXP', 'st'"}));
}

// A blank event keeps its place; trailing blanks are dropped; an empty text gives no item.
TEST(TextosArqSaida, ListaDeTiposGuardaOLugarDoEventoEmBranco) {
    struct Caso { QStringList celulas; QString lista; };
    const Caso casos[] = {{{"A", "", "C"}, "A;;C"}, {{"A", "  ", "C", " "}, "A;;C"}, {{"", "B"}, ";B"},
                          {{" ", ""}, ""}, {{}, ""}};
    for (const Caso& c : casos) EXPECT_EQ(arqsaida::listaDeTipos(c.celulas), c.lista) << c.celulas.join('|').toStdString();
    EXPECT_EQ(arqsaida::itensDeTipos(" A;;C "), QStringList({"A", "", "C"}));
    EXPECT_TRUE(arqsaida::itensDeTipos("  ").isEmpty());
}

class ArqSaida : public Registros {
protected:
    static KeyGrid& grade(QWidget& w) { return *control<KeyGrid>(w, "flgTpDocumento"); }
    static int linhaDe(QWidget& w, const QString& codigo) {
        KeyGrid& g = grade(w);
        for (int r = 1; r < g.rowCount(); ++r)
            if (g.texto(r, 1) == codigo) return r;
        return -1;
    }
    // Types into a cell with real keys.
    static void digitar(QWidget& w, int linha, int coluna, const QString& teclas) {
        KeyGrid& g = grade(w);
        g.setFocus();
        g.setCurrentCell(linha, coluna);
        QTest::keyClicks(&g, teclas);
    }
    QString tipos(const QString& exp, const QString& adm) {
        return valor("SELECT coalesce((SELECT assoc_Tipo_documento FROM cnc_assoc_tipo_documento WHERE "
                     "ArqS_Nome_Exportacao = '" + exp + "' AND Adm_Codigo_Admin = '" + adm + "'), '<nenhum>')");
    }
};

TEST_F(ArqSaida, IncluiLocalizaAlteraEExclui) {
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    EXPECT_EQ(grade(w).rowCount() - 1, valor("SELECT count(*) FROM cnc_administradora").toInt());
    EXPECT_TRUE(grade(w).isColumnHidden(1));
    EXPECT_FALSE(habilitado(w, "txtExec"));

    // The checks of Salvar in their order, then both duplicates.
    click(w, "cmdAdiciona");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário digitar o nome da Exportação!");
    type(w, "txtNomeExport", "CONTABIL");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário digitar a descrição da Exportação!");
    type(w, "txtDesc", "Nova exportação");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "É necessário digitar um valor numérico no número da Exportação!");
    type(w, "txtNumExec", "0");
    control<QCheckBox>(w, "blnLocal")->setChecked(true);
    EXPECT_TRUE(habilitado(w, "txtExec"));
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Você deve selecionar o Executável!");
    control<QCheckBox>(w, "blnLocal")->setChecked(false);
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um Registro com esse Nome de Exportação!");
    EXPECT_EQ(s->last().title, "Atenção!");
    type(w, "txtNomeExport", "NOVA");
    type(w, "txtNomeExec", "KZ_ZEL08.EXE");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "Já existe um Registro com esse Nome de Executável!");
    EXPECT_EQ(f->iModo(), 1);

    // Three events; administrator 01 gets A, nothing, C. The keys: letters, "." empties, a
    // blank does nothing, Backspace takes the last character, Enter moves down.
    type(w, "txtNomeExec", "KZ_NOVA.EXE");
    control<QSpinBox>(w, "updEvento")->setValue(3);
    EXPECT_EQ(texto(w, "txtQtdEventos"), "3");
    EXPECT_EQ(grade(w).texto(0, 4), "Evento 3");
    const int r01 = linhaDe(w, "01"), r02 = linhaDe(w, "02");
    ASSERT_GT(r01, 0);
    digitar(w, r01, 2, "Xy.A");
    digitar(w, r01, 4, "C D");
    QTest::keyClick(&grade(w), Qt::Key_Backspace);
    QTest::keyClick(&grade(w), Qt::Key_Return);
    EXPECT_EQ(grade(w).currentRow(), r01 + 1);
    EXPECT_EQ(grade(w).texto(r01, 2), "A");
    EXPECT_EQ(grade(w).texto(r01, 4), "C");
    // Left from the first event skips the hidden code: the keys never change it.
    digitar(w, r02, 2, "");
    QTest::keyClick(&grade(w), Qt::Key_Left);
    QTest::keyClicks(&grade(w), "Z");
    EXPECT_EQ(grade(w).texto(r02, 1), "02");
    EXPECT_NE(grade(w).currentColumn(), 1);
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(s->last().title, "Aviso!");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(grade(w).columnCount(), 2);
    EXPECT_EQ(tipos("NOVA", "01"), "A;;C");
    EXPECT_EQ(tipos("NOVA", "02"), "<nenhum>");
    EXPECT_EQ(valor("SELECT coalesce(ArqS_Num_Exportador::text, 'nulo') || '|' || ArqS_Ultimo_Sequencial || '|' || "
                    "coalesce(ArqS_Path_Executavel, 'nulo') FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'NOVA'"),
              "nulo|0|nulo");

    // Located, "A;;C" shows event 2 empty; an unchanged save keeps it.
    type(w, "txtNomeExport", "NOVA");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtQtdEventos"), "3");
    EXPECT_EQ(grade(w).texto(r01, 2), "A");
    EXPECT_EQ(grade(w).texto(r01, 3), "");
    EXPECT_EQ(grade(w).texto(r01, 4), "C");
    EXPECT_EQ(texto(w, "txtDesc"), "Nova exportação");
    // The number 0 went as NULL and reads back empty, which the save refuses.
    EXPECT_EQ(texto(w, "txtNumExec"), "");
    type(w, "txtNumExec", "9");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(tipos("NOVA", "01"), "A;;C");

    // A stale stamp: the batch is refused whole, neither the record nor any line changes.
    type(w, "txtNomeExport", "NOVA");
    click(w, "cmdLocalizar");
    db->exec("UPDATE cnc_arquivos_saida SET Data_Hora_Altr = Data_Hora_Altr - interval '1 minute' "
             "WHERE ArqS_Nome_Exportacao = 'NOVA'");
    type(w, "txtDesc", "Mudada");
    digitar(w, r02, 2, "B");
    s->clear();
    click(w, "cmdSalvar");
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(f->iModo(), 2);
    EXPECT_EQ(tipos("NOVA", "01"), "A;;C");
    EXPECT_EQ(tipos("NOVA", "02"), "<nenhum>");
    EXPECT_EQ(valor("SELECT ArqS_Descricao FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'NOVA'"),
              "Nova exportação");
    click(w, "cmdCancelar");

    // Through the list; then Excluir removes the record and its lines.
    escolherNaLista("ArqS_Nome_Exportacao", "NOVA");
    type(w, "txtNomeExport", "");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtNomeExec"), "KZ_NOVA.EXE");
    s->answer(ui::vbYes);
    click(w, "cmdExcluir");
    EXPECT_EQ(f->iModo(), 0);
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'NOVA'"), "0");
    EXPECT_EQ(tipos("NOVA", "01"), "<nenhum>");
}

// Located and saved without a change, an output file keeps every column and document-type text
// as stored, nulls and blanks included: an exporter numbered 0, the program path of one not run
// locally, a null name or folder, a list with blanks, an empty item at its end, an empty or null list.
// What the user does change still follows the window's rules: a typed 0 is no number, an unticked
// local exporter has no program path.
TEST_F(ArqSaida, SalvarSemMudarGuardaCadaColunaComoEstava) {
    db->exec("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Nome_Arquivo, "
             "ArqS_Path_Saida, ArqS_Ultimo_Sequencial, ArqS_F_Proc_Local, ArqS_Path_Executavel, ArqS_Descricao, "
             "ArqS_Num_Exportador) VALUES ('NULOS', NULL, NULL, NULL, 7, 0, NULL, 'Só nulos', 9), "
             "('BRANCOS', '', '', '', 0, 0, '', ' com brancos ', 10);"
             "INSERT INTO cnc_assoc_tipo_documento VALUES ('NULOS', '01', ' A; ;B;'), ('NULOS', '02', ''), "
             "('NULOS', '03', NULL), ('BRANCOS', '01', 'VD;;')");
    // Every column but the change's user and stamp, a null told apart from an empty text.
    const auto linha = [this](const QString& nome) {
        return valor("SELECT row(ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Nome_Arquivo, ArqS_Path_Saida, "
                     "ArqS_Ultimo_Sequencial, ArqS_F_Proc_Local, ArqS_Path_Executavel, ArqS_Descricao, "
                     "ArqS_Num_Exportador)::text || ' ' || coalesce((SELECT string_agg(row(t.Adm_Codigo_Admin, "
                     "t.assoc_Tipo_documento)::text, ' ' ORDER BY t.Adm_Codigo_Admin) FROM cnc_assoc_tipo_documento t "
                     "WHERE t.ArqS_Nome_Exportacao = a.ArqS_Nome_Exportacao), '') FROM cnc_arquivos_saida a "
                     "WHERE ArqS_Nome_Exportacao = '" + nome + "'");
    };
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    const auto salvar = [&](const QString& nome, const std::function<void()>& mudar) {
        type(w, "txtNomeExport", nome);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2) << nome.toStdString();
        mudar();
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!") << nome.toStdString();
    };
    // The demo rows the check needs: an exporter numbered 0, another not run locally with a path.
    const QString programa = pastaDoCheckout() + "/scripts/exportador-demo";
    EXPECT_EQ(valor("SELECT string_agg(ArqS_Num_Exportador || '/' || ArqS_F_Proc_Local || '/' || ArqS_Path_Executavel, ' ' "
                    "ORDER BY 1) FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao IN ('ANTECIPACAO', 'CONTABIL')"),
              "0/1/" + programa + " 2/0/" + programa);
    for (const char* nome : {"CONTABIL", "ANTECIPACAO", "NULOS", "BRANCOS"}) {
        const QString antes = linha(nome);
        salvar(nome, [] {});
        EXPECT_EQ(linha(nome), antes) << nome;
    }

    // Changes the user makes: the number typed as 0, the local flag taken off.
    salvar("ANTECIPACAO", [&] { type(w, "txtNumExec", "0"); });
    salvar("CONTABIL", [&] { control<QCheckBox>(w, "blnLocal")->setChecked(false); });
    EXPECT_EQ(valor("SELECT string_agg(ArqS_Nome_Exportacao || '=' || coalesce(ArqS_Num_Exportador::text, 'nulo') || '/' "
                    "|| coalesce(ArqS_Path_Executavel, 'nulo'), ' ' ORDER BY 1) FROM cnc_arquivos_saida WHERE "
                    "ArqS_Nome_Exportacao IN ('ANTECIPACAO', 'CONTABIL')"),
              "ANTECIPACAO=nulo/" + programa + " CONTABIL=0/nulo");
}

// A stored list longer than ten events: the count shows its real number and the arrows go on
// from there; the demo's export shows its four events for three administrators.
TEST_F(ArqSaida, ListaComMaisDeDezEventos) {
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    type(w, "txtNomeExport", "CONTABIL");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtQtdEventos"), "4");
    EXPECT_EQ(grade(w).texto(linhaDe(w, "02"), 3), "");
    EXPECT_EQ(grade(w).texto(linhaDe(w, "02"), 4), "CN");
    click(w, "cmdCancelar");

    db->exec("UPDATE cnc_assoc_tipo_documento SET assoc_Tipo_documento = 'A;B;C;D;E;F;G;H;I;J;K;L' "
             "WHERE ArqS_Nome_Exportacao = 'CONTABIL' AND Adm_Codigo_Admin = '01'");
    type(w, "txtNomeExport", "CONTABIL");
    click(w, "cmdLocalizar");
    auto* upd = control<QSpinBox>(w, "updEvento");
    // The count shows once, in its locked box: the up-down is its arrows alone.
    for (QLineEdit* t : upd->findChildren<QLineEdit*>()) EXPECT_TRUE(t->isHidden());
    EXPECT_EQ(texto(w, "txtQtdEventos"), "12");
    EXPECT_EQ(upd->value(), 12);
    EXPECT_EQ(grade(w).texto(linhaDe(w, "01"), 13), "L");
    upd->stepDown();
    EXPECT_EQ(texto(w, "txtQtdEventos"), "11");
    EXPECT_EQ(grade(w).columnCount(), 13);
    upd->stepUp();
    EXPECT_EQ(upd->value(), 12);
    EXPECT_EQ(grade(w).texto(linhaDe(w, "01"), 13), "");
    click(w, "cmdCancelar");
    EXPECT_EQ(upd->maximum(), 10);
}

}  // namespace

// The exporter number is checked before anything is sent: not a whole number of the flags'
// range ("1,5" would go bare as two arguments), or another exporter's, is refused with the
// window's sentence, nothing written and the window still including or altering; the
// exporter's own number is no duplicate of itself.
TEST_F(ArqSaida, NumeroDoExportadorConferidoAntesDeGravar) {
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    const QString kFaixa = "O número da Exportação deve ser um número inteiro de 0 a 30!";
    const QString kUsado = "Já existe um Registro com esse Número do Executável!";
    click(w, "cmdAdiciona");
    type(w, "txtNomeExport", "NOVA");
    type(w, "txtDesc", "Nova exportação");
    type(w, "txtNomeExec", "KZ_NOVA.EXE");
    const struct { const char* numero; QString recusa; } casos[] = {
        {"1,5", kFaixa}, {"31", kFaixa}, {"-1", kFaixa}, {"1.000", kFaixa}, {"3", kUsado}, {" 2 ", kUsado}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        s->clear();
        type(w, "txtNumExec", c.numero);
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{c.recusa});
        EXPECT_EQ(f->iModo(), 1);
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'NOVA'"), "0");
    }
    EXPECT_EQ(s->last().title, "Atenção!");
    type(w, "txtNumExec", "30");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi adicionado com sucesso!");
    EXPECT_EQ(valor("SELECT ArqS_Num_Exportador FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'NOVA'"), "30");

    // Altering ANTECIPACAO (number 2): CONTABIL_NE's 1 is refused, its own 2 and a free 4 are saved.
    type(w, "txtNomeExport", "ANTECIPACAO");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    type(w, "txtNumExec", "1");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, kUsado);
    EXPECT_EQ(f->iModo(), 2);
    type(w, "txtNumExec", "2");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    type(w, "txtNomeExport", "ANTECIPACAO");
    click(w, "cmdLocalizar");
    type(w, "txtNumExec", "4");
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(valor("SELECT ArqS_Num_Exportador FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'ANTECIPACAO'"),
              "4");
}

// A delete the base refuses for a rule of its data is answered in the registry's box, in the
// window's sentence (SAP has exported files) or in the procedure's own words (an export with
// exports scheduled), never in the general error box; nothing is deleted and the window stays on
// the record.
TEST_F(ArqSaida, ExclusaoRecusadaPelaBaseNaCaixaDoCadastro) {
    db->exec("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Ultimo_Sequencial, "
             "ArqS_F_Proc_Local, ArqS_Num_Exportador) VALUES ('AGENDADA', 'agendada.exe', 0, 0, 11);"
             "INSERT INTO cnc_assoc_tipo_documento VALUES ('AGENDADA', '01', 'VD');"
             "INSERT INTO cnc_janela_exportacao (ARQS_NOME_EXPORTACAO, JEXP_ORDEM, EVE_ID_EVENTO) "
             "VALUES ('AGENDADA', 1, 1)");
    const struct {
        const char* nome;
        const char* frase;
    } casos[] = {
        {"SAP", "O Arquivo de Saída tem arquivos exportados e não pode ser excluído."},
        {"AGENDADA", "O Arquivo de Saída tem exportações agendadas e não pode ser excluído."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString onde = QStringLiteral(" WHERE ArqS_Nome_Exportacao = '%1'").arg(c.nome);
        const QStringList contagens = {"cnc_arquivos_saida", "cnc_assoc_tipo_documento", "cnc_janela_exportacao"};
        QStringList antes;
        for (const QString& t : contagens) antes << valor("SELECT count(*) FROM " + t + onde);
        auto f = abrir<frm_Cad_ArqSaida_1>();
        QWidget& w = *f;
        type(w, "txtNomeExport", c.nome);
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
        s->clear();
        s->answer(ui::vbYes);
        click(w, "cmdExcluir");
        EXPECT_EQ(s->texts(), QStringList({"Deseja realmente excluir este registro?", QString::fromUtf8(c.frase)}));
        EXPECT_EQ(s->last().title, "Atenção!");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_EQ(f->iModo(), 2);
        for (int i = 0; i < contagens.size(); ++i)
            EXPECT_EQ(valor("SELECT count(*) FROM " + contagens[i] + onde), antes[i]) << contagens[i].toStdString();
        EXPECT_EQ(antes.first(), "1");
    }
}

// Procurar cancelled leaves the output folder as it was, whatever folder the dialog last gave
// another window; confirmed, the box takes the folder chosen.
TEST_F(ArqSaida, ProcurarPastaCanceladoNaoMudaOCaminho) {
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    type(w, "txtNomeExport", "SAP");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    frmDiretorio::sDir = QDir::tempPath();
    s->onModal([](QWidget& d) { click(d, "cmdCancelar"); });
    click(w, "cmdProcDir");
    EXPECT_EQ(s->modals().last(), "frmDiretorio");
    EXPECT_EQ(texto(w, "txtPathSaida"), "C:\\Concil\\Saida\\SAP");
    s->onModal([](QWidget& d) { click(d, "cmdOK"); });
    click(w, "cmdProcDir");
    EXPECT_EQ(texto(w, "txtPathSaida"), frmDiretorio::sDir);
    EXPECT_NE(texto(w, "txtPathSaida"), "C:\\Concil\\Saida\\SAP");
}

// A user other than "Admin" (RESTRITO: administrator 02) sees and types only his
// administrator's list. His save writes the others back as they were; one another session
// changed meanwhile refuses it; and the export, whose lists are not all his, is not deleted.
TEST_F(ArqSaida, UsuarioRestritoSoAlcancaSuasListas) {
    db->exec(usuarios_restritos::kSql);
    db->exec("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Nome_Executavel, ArqS_Ultimo_Sequencial, "
             "ArqS_F_Proc_Local, ArqS_Descricao, ArqS_Num_Exportador) VALUES ('PARTILHADA', 'KZ_P.EXE', 0, 0, 'P', 11);"
             "INSERT INTO cnc_assoc_tipo_documento VALUES ('PARTILHADA', '01', 'A;;B'), ('PARTILHADA', '02', 'X'), "
             "('PARTILHADA', '03', NULL)");
    const auto alheias = [this] {
        return valor("SELECT string_agg(row(Adm_Codigo_Admin, assoc_Tipo_documento)::text, ' ' ORDER BY 1) FROM "
                     "cnc_assoc_tipo_documento WHERE ArqS_Nome_Exportacao = 'PARTILHADA' AND Adm_Codigo_Admin <> '02'");
    };
    const QString antes = alheias();
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    EXPECT_EQ(grade(w).rowCount(), 2);
    EXPECT_EQ(grade(w).texto(1, 1), "02");
    type(w, "txtNomeExport", "PARTILHADA");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    EXPECT_EQ(texto(w, "txtQtdEventos"), "3");
    digitar(w, 1, 2, ".Y");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->last().text, "O Registro foi alterado com sucesso!");
    EXPECT_EQ(tipos("PARTILHADA", "02"), "Y");
    EXPECT_EQ(alheias(), antes);

    // Another session changes administrator 01's list after Localizar: nothing is written.
    type(w, "txtNomeExport", "PARTILHADA");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    db->exec("UPDATE cnc_assoc_tipo_documento SET assoc_Tipo_documento = 'Z' "
             "WHERE ArqS_Nome_Exportacao = 'PARTILHADA' AND Adm_Codigo_Admin = '01'");
    digitar(w, 1, 2, ".W");
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_TRUE(s->last().text.contains("alterado por outro usuário")) << s->last().text.toStdString();
    EXPECT_EQ(tipos("PARTILHADA", "02"), "Y");
    EXPECT_EQ(tipos("PARTILHADA", "01"), "Z");
    click(w, "cmdCancelar");

    // Deleting the export would remove the lists of 01 and 03.
    type(w, "txtNomeExport", "PARTILHADA");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2);
    s->clear();
    s->answerAlways([](const ui::Message&) { return int(ui::vbYes); });
    click(w, "cmdExcluir");
    EXPECT_TRUE(s->last().text.startsWith("Esta operação alcança dados de ")) << s->last().text.toStdString();
    EXPECT_TRUE(s->last().text.contains(" Administradoras que não são suas")) << s->last().text.toStdString();
    EXPECT_TRUE(s->last().text.endsWith("Nada foi excluído.")) << s->last().text.toStdString();
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_arquivos_saida WHERE ArqS_Nome_Exportacao = 'PARTILHADA'"), "1");
    EXPECT_EQ(tipos("PARTILHADA", "01"), "Z");
}

// What decides the program a client starts with the user's password, what every administrator's
// exported rows mean and where they go is Admin's: RESTRITO finds "Executável", the local flag,
// "Número do Executável", "Nome do Executável" (a schedule finds the export by it), "Path de Saida"
// and "Ultimo Sequencial" closed, with their Procurar, and the sentence that says so; whatever those
// boxes hold at his save, the row keeps them as the base holds them at that moment (Admin's change
// made after his Localizar included), while what is his to change is written. His inclusion makes
// an export that runs no program, sets no flag and takes no executable name. Admin finds them open.
TEST_F(ArqSaida, ExecutavelENumeroSoDoAdmin) {
    db->exec(usuarios_restritos::kSql);
    const auto linha = [this](const QString& nome) {
        return valor("SELECT concat_ws('/', ArqS_F_Proc_Local, coalesce(ArqS_Path_Executavel, 'nulo'), "
                     "coalesce(ArqS_Num_Exportador::text, 'nulo'), ArqS_Descricao, Usuario_Altr, "
                     "coalesce(ArqS_Nome_Executavel, 'nulo'), coalesce(ArqS_Path_Saida, 'nulo'), ArqS_Ultimo_Sequencial) "
                     "FROM cnc_arquivos_saida "
                     "WHERE ArqS_Nome_Exportacao = '" + nome + "'");
    };
    globals::gsUsuario = "RESTRITO";
    auto f = abrir<frm_Cad_ArqSaida_1>();
    QWidget& w = *f;
    ASSERT_TRUE(control<QLabel>(w, "lblSoAdmin")->isVisibleTo(&w));
    EXPECT_EQ(control<QLabel>(w, "lblSoAdmin")->text(), frm_Cad_ArqSaida_1::kSoAdmin);
    type(w, "txtNomeExport", "CONTABIL_NE");
    click(w, "cmdLocalizar");
    ASSERT_EQ(f->iModo(), 2) << s->last().text.toStdString();
    const char* const fechados[] = {"txtExec", "cmdProcExec", "blnLocal", "txtNumExec", "txtNomeExec", "txtPathSaida",
                                    "cmdProcDir", "txtSequencial"};
    for (const char* fechado : fechados) EXPECT_FALSE(habilitado(w, fechado)) << fechado;
    EXPECT_TRUE(control<QLineEdit>(w, "txtNumExec")->isReadOnly());
    EXPECT_TRUE(habilitado(w, "txtDesc"));

    // Admin, in another session, points the program elsewhere after the read.
    db->exec("UPDATE cnc_arquivos_saida SET ArqS_Path_Executavel = '/opt/zel/exporta_ne', ArqS_Num_Exportador = 5, "
             "ArqS_Nome_Executavel = 'KZ_NE.EXE', ArqS_Path_Saida = '/dados/ne', ArqS_Ultimo_Sequencial = 41 "
             "WHERE ArqS_Nome_Exportacao = 'CONTABIL_NE'");
    struct Tela { const char* programa; const char* numero; bool local; } telas[] = {
        {"/home/restrito/meu.sh", "8", true}, {"", "0", false}, {"C:\\Concil\\Bin", "1", true}};
    for (const Tela& t : telas) {
        SCOPED_TRACE(t.programa);
        control<QLineEdit>(w, "txtExec")->setText(t.programa);
        control<QLineEdit>(w, "txtNumExec")->setText(t.numero);
        control<QCheckBox>(w, "blnLocal")->setChecked(t.local);
        control<QLineEdit>(w, "txtNomeExec")->setText("KZ_OLD.EXE");
        control<QLineEdit>(w, "txtPathSaida")->setText("/home/restrito");
        control<QLineEdit>(w, "txtSequencial")->setText("999");
        type(w, "txtDesc", QString("Contabilidade %1").arg(t.numero));
        s->clear();
        click(w, "cmdSalvar");
        EXPECT_EQ(s->texts(), QStringList{"O Registro foi alterado com sucesso!"});
        EXPECT_EQ(linha("CONTABIL_NE"),
                  QString("1//opt/zel/exporta_ne/5/Contabilidade %1/RESTRITO/KZ_NE.EXE//dados/ne/41").arg(t.numero));
        type(w, "txtNomeExport", "CONTABIL_NE");
        click(w, "cmdLocalizar");
        ASSERT_EQ(f->iModo(), 2);
    }
    click(w, "cmdCancelar");

    click(w, "cmdAdiciona");
    type(w, "txtNomeExport", "DO_RESTRITO");
    type(w, "txtDesc", "Dele");
    control<QLineEdit>(w, "txtNomeExec")->setText("KZ_R.EXE");
    control<QLineEdit>(w, "txtPathSaida")->setText("/home/restrito");
    control<QLineEdit>(w, "txtExec")->setText("/home/restrito/meu.sh");
    control<QLineEdit>(w, "txtNumExec")->setText("9");
    control<QCheckBox>(w, "blnLocal")->setChecked(true);
    s->clear();
    click(w, "cmdSalvar");
    EXPECT_EQ(s->texts(), QStringList{"O Registro foi adicionado com sucesso!"});
    EXPECT_EQ(linha("DO_RESTRITO"), "0/nulo/nulo/Dele/RESTRITO/nulo/nulo/0");
    f.reset();

    globals::gsUsuario = "Admin";
    auto g = abrir<frm_Cad_ArqSaida_1>();
    EXPECT_FALSE(control<QLabel>(*g, "lblSoAdmin")->isVisibleTo(g.get()));
    type(*g, "txtNomeExport", "CONTABIL_NE");
    click(*g, "cmdLocalizar");
    ASSERT_EQ(g->iModo(), 2);
    for (const char* aberto : {"txtExec", "cmdProcExec", "blnLocal", "txtNomeExec", "txtPathSaida", "cmdProcDir", "txtSequencial"})
        EXPECT_TRUE(habilitado(*g, aberto)) << aberto;
    EXPECT_FALSE(control<QLineEdit>(*g, "txtNumExec")->isReadOnly());
}

// The rule a refused write broke, as each base tells it; anything else is no such refusal.
TEST(TextosRecusaDaBase, RestricaoPorEstadoOuNumero) {
    using registries::Restricao;
    struct Caso { const char* estado; const char* descricao; bool exclusao; std::optional<Restricao> r; };
    const Caso casos[] = {
        {"23505", "duplicate key value violates unique constraint", false, Restricao::Unica},
        {"23503", "violates foreign key constraint", false, Restricao::Referencia},
        {"23503", "violates foreign key constraint", true, Restricao::Dependentes},
        {"23514", "violates check constraint", false, Restricao::Checagem},
        {"23000", "2627; Violation of UNIQUE KEY constraint", false, Restricao::Unica},
        {"23000", "2601; Cannot insert duplicate key row", false, Restricao::Unica},
        {"23000", "547; The DELETE statement conflicted with the REFERENCE constraint", true, Restricao::Dependentes},
        {"23000", "547; The INSERT statement conflicted with the CHECK constraint", false, Restricao::Checagem},
        {"23000", "ORA-00001: unique constraint violated", false, Restricao::Unica},
        {"23000", "ORA-02292: integrity constraint violated - child record found", true, Restricao::Dependentes},
        {"23000", "ORA-02291: integrity constraint violated - parent key not found", false, Restricao::Referencia},
        {"23000", "ORA-02290: check constraint violated", false, Restricao::Checagem},
        {"P0001", "O Arquivo de Saída tem exportações agendadas e não pode ser excluído.", true, std::nullopt},
        {"08006", "server closed the connection", false, std::nullopt},
        {"23000", "515; Cannot insert the value NULL", false, std::nullopt},
    };
    for (const Caso& c : casos) {
        AppError e(1, "teste", c.descricao);
        e.sqlState = c.estado;
        EXPECT_EQ(registries::restricaoRecusada(e, c.exclusao), c.r) << c.estado << " " << c.descricao;
    }
}

// A procedure's own refusal, as each base tells it, is its sentence; any other error is none.
TEST(TextosRecusaDaBase, RecusaDoProcedimento) {
    struct Caso { const char* estado; const char* descricao; std::optional<QString> frase; };
    const QString agendadas = "O Arquivo de Saída tem exportações agendadas e não pode ser excluído.";
    const Caso casos[] = {
        {"P0001", "O Arquivo de Saída tem exportações agendadas e não pode ser excluído.", agendadas},
        {"42000", "O Arquivo de Saída tem exportações agendadas e não pode ser excluído.", agendadas},
        {"42000", "207;Invalid column name 'x'.", std::nullopt},
        {"23503", "violates foreign key constraint", std::nullopt},
        {"08006", "1;server closed the connection", std::nullopt},
        {"P0001", "", std::nullopt},
    };
    for (const Caso& c : casos) {
        AppError e(errnum::kDatabaseError, "teste", c.descricao);
        e.sqlState = c.estado;
        EXPECT_EQ(registries::recusaDoProcedimento(e), c.frase) << c.estado << " " << c.descricao;
    }
}
