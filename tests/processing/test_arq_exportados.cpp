// The exported-files inquiry and its detail, offscreen against the stand-in: a key not found,
// the differences, the tab rule, both exports, the undo and its refusals, and the print.
#include "support/ChaveDosTestes.h"
#include "platform/report/Engine.h"
#include "processing/frmArqExportados.h"
#include "processing/frmArqExportados_Det.h"
#include "processing/ChaveArqExportado.h"
#include "shell/SessaoShell.h"
#include "support/UsuariosRestritos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

namespace {

// Fixture for the inquiry and its detail. Each test starts from one seeded file of the interface
// D'AVILA, SUL holding one transaction, and changes it by SQL before opening a window. The
// inherited s collects the messages and runs the actions for modal windows, while valor reads the
// database directly, so that a test can compare the screen with what the base holds.
class ArqExportados : public SessaoShell {
protected:
    // The base SetUp runs first, as db is used right after it. The exporter's number 29 is also
    // the bit set in CSint_Flag_Exportado of the file's one transaction (1 << 29), so the two must
    // change together. Ordering by the three key columns before LIMIT 1 makes the choice of
    // transaction repeatable.
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        // An interface whose name holds a comma and an apostrophe, with one transaction.
        db->exec("INSERT INTO cnc_arquivos_saida (ArqS_Nome_Exportacao, ArqS_Num_Exportador) VALUES ('D''AVILA, SUL', 29);"
                 "INSERT INTO cnc_arquivos_exportados (ArqS_Nome_Exportacao, AExp_Sequencial, AExp_Data_Exportacao, "
                 "AExp_Numero_Registros, AExp_Numero_Registros_Ac, AExp_Total_Valor, AExp_Total_Valor_Ac) "
                 "VALUES ('D''AVILA, SUL', 1, '2024-06-01 10:00', 1, 0, 10.50, 0);"
                 "INSERT INTO cnc_arquivos_exportados_trans SELECT 'D''AVILA, SUL', 1, conc_nsu_admin, Adm_Codigo_Admin, "
                 "Conc_Data_Transacao FROM cnc_concil_transacao ORDER BY 1, 2, 3 LIMIT 1;"
                 "UPDATE cnc_concil_transacao SET CSint_Flag_Exportado = coalesce(CSint_Flag_Exportado, 0) | (1 << 29) "
                 "WHERE (conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao) IN (SELECT conc_nsu_admin, "
                 "Adm_Codigo_Admin, Conc_Data_Transacao FROM cnc_arquivos_exportados_trans WHERE AExp_Sequencial = 1 "
                 "AND ArqS_Nome_Exportacao = 'D''AVILA, SUL')");
    }
    // Opens the detail of a file by its key and runs 'acao' on it while it shows.
    void detalhe(const QString& nome, int seq, std::function<void(QWidget&)> acao) {
        // The action is registered before mostrar, since it has to run while the detail is open.
        // Callers pass lambdas that capture their locals by reference and read the results as soon
        // as detalhe returns.
        s->onModal(std::move(acao));
        frmArqExportados_Det::mostrar(inquiry::ChaveArqExportado{nome, seq}, nullptr);
    }
    QString caixa(QWidget& w, const char* nome) { return control<QLineEdit>(w, nome)->text(); }
};

}  // namespace

// A key not found closes the detail unseen and empties the key; the inquiry's Selecionar
// shows the general error box with 364.
TEST_F(ArqExportados, ChaveNaoEncontrada) {
    frmArqExportados w;
    w.show();
    // With the period unchecked the search isn't held to a date, which gives the many rows
    // asserted below.
    control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
    click(w, "cmdLocalizar");
    ASSERT_GT(w.resultado().recordCount(), 50);
    // The row goes from the base while the inquiry's result still holds it, so Selecionar hands
    // the detail a key that no longer exists.
    db->exec(QString("DELETE FROM cnc_arquivos_exportados WHERE ArqS_Nome_Exportacao = '%1' AND AExp_Sequencial = %2")
                 .arg(w.resultado().text("ArqS_Nome_Exportacao"), w.resultado().text("AExp_Sequencial")));
    // Messages gathered so far are dropped, so that the count of one below covers the click on
    // Selecionar alone.
    s->clear();
    click(w, "cmdSelecionar");
    EXPECT_TRUE(s->modals().isEmpty());
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_TRUE(s->last().text.contains("Erro (364)"));
}

// The search per filter: every file, one interface typed with an apostrophe, a period.
TEST_F(ArqExportados, Filtros) {
    // In each case onde is the SQL condition that the two filters should amount to. The interface
    // is typed with one apostrophe and written with two in the SQL literal. The period cases leave
    // the date pickers as they open, which is why they are compared with zel_hoje().
    struct Caso { QString interface; bool periodo; QString onde; } casos[] = {
        {"", false, ""},
        {"D'AVILA, SUL", false, "WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL'"},
        {"SAP", true, "WHERE ArqS_Nome_Exportacao = 'SAP' AND AExp_Data_Exportacao::date = zel_hoje()"},
        {"", true, "WHERE AExp_Data_Exportacao::date = zel_hoje()"},
    };
    // A new window for each case keeps the filters and result of the one before from carrying
    // over.
    for (const Caso& c : casos) {
        frmArqExportados w;
        w.show();
        control<QComboBox>(w, "dcExp")->setEditText(c.interface);
        control<QCheckBox>(w, "chkIntervalo")->setChecked(c.periodo);
        s->clear();
        click(w, "cmdLocalizar");
        const int n = valor("SELECT count(*) FROM cnc_arquivos_exportados " + c.onde).toInt();
        EXPECT_EQ(w.resultado().recordCount(), n) << c.interface.toStdString();
        // The expectation follows the count: no rows demand exactly this one message, and one row
        // or more demand silence. The cases therefore hold whether or not the demo data has files
        // for today.
        EXPECT_EQ(s->texts(), n ? QStringList() : QStringList{"Nenhum Registro foi encontrado!"});
    }
}

// Differences with an empty or Null side; the tab rule of "&Exportar".
TEST_F(ArqExportados, DiferencasEAbas) {
    // The differences expected from these values are 7 - 5 = 2 records and 1234.5 - 0.25 =
    // 1234.25, shown as "R$ 1.234,25".
    db->exec("UPDATE cnc_arquivos_exportados SET AExp_Numero_Registros = 7, AExp_Numero_Registros_Ac = 5, "
             "AExp_Total_Valor = 1234.5, AExp_Total_Valor_Ac = 0.25 WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL'");
    QStringList r;
    detalhe("D'AVILA, SUL", 1, [&](QWidget& d) {
        r << caixa(d, "txtNumRegistrosDif") << caixa(d, "txtValorTotalDif") << caixa(d, "txtValorTotalProc");
        auto* exporta = control<QPushButton>(d, "cmdExporta");
        auto* abas = control<QTabWidget>(d, "SSTab1");
        // The state is read first on the page the detail opens with, then on page 2 and again on
        // page 0. The expected "0", "1", "0" shows that the button follows the page in both
        // directions, not just the first change.
        r << QString::number(exporta->isEnabled());
        abas->setCurrentIndex(2);
        r << QString::number(exporta->isEnabled());
        abas->setCurrentIndex(0);
        r << QString::number(exporta->isEnabled());
    });
    EXPECT_EQ(r, QStringList({"2", "R$ 1.234,25", "R$ 1.234,50", "0", "1", "0"}));
}

// Both exports write every row, the value as a plain regional number and a Null value empty.
TEST_F(ArqExportados, Exportacoes) {
    db->exec("UPDATE cnc_concil_transacao SET CSint_Valor_Tef = NULL WHERE (conc_nsu_admin, Adm_Codigo_Admin, "
             "Conc_Data_Transacao) IN (SELECT conc_nsu_admin, Adm_Codigo_Admin, Conc_Data_Transacao FROM "
             "cnc_arquivos_exportados_trans WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL')");
    const QString trans = pasta.filePath("trans.txt"), ajustes = pasta.filePath("aj.txt");
    // The adjustments come from another interface, as the seeded file has none. Its lowest
    // sequence with adjustments is looked up, so no number of the demo data is fixed here.
    const QString seqAj = valor("SELECT min(AExp_Sequencial) FROM cnc_arquivos_exportados_ajustes WHERE "
                                "ArqS_Nome_Exportacao = 'CONTABIL'");
    // Runs one export from an open detail. The page is chosen first because cmdExporta depends on
    // it, then the page's query fills the list. The action for the path dialog has to be
    // registered before the click on cmdExporta that opens it.
    auto exportar = [&](QWidget& d, int aba, const char* consultar, const QString& caminho) {
        control<QTabWidget>(d, "SSTab1")->setCurrentIndex(aba);
        click(d, consultar);
        s->onModal([&](QWidget& dlg) {
            type(dlg, "txtPathSaida", caminho);
            click(dlg, "cmdExecutar");
        });
        click(d, "cmdExporta");
    };
    detalhe("D'AVILA, SUL", 1, [&](QWidget& d) { exportar(d, 1, "cmdConsTransParc", trans); });
    detalhe("CONTABIL", seqAj.toInt(), [&](QWidget& d) { exportar(d, 2, "cmdConsAjustes", ajustes); });
    QFile f(trans);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Lines end in "\r\n", and the file is read without text translation, so each piece keeps its
    // "\r". The split gives three pieces: the header, the one transaction and the empty remainder
    // after the last line end.
    const QList<QByteArray> t = f.readAll().split('\n');
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], "\"NSU_ADMIN\";\"COD_ADMIN\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";\"DT_TRANS\";\"DT_PAG\";"
                    "\"COD_PROD\";\"NUM_PARCELA\";\"VALOR_AJ\";\"TID\"\r");
    EXPECT_TRUE(t[1].contains("\"\";\"")) << t[1].toStdString();   // the Null value, then the TID
    QFile g(ajustes);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QList<QByteArray> a = g.readAll().split('\n');
    const int n = valor("SELECT count(*) FROM cnc_arquivos_exportados_ajustes WHERE ArqS_Nome_Exportacao = 'CONTABIL' "
                        "AND AExp_Sequencial = " + seqAj).toInt();
    // One line for each adjustment, plus the header and the empty piece after the last line end.
    ASSERT_EQ(a.size(), n + 2);
    // The order here has to match that of the exported rows, since the value found is compared
    // with the first line after the header.
    const QString v = valor("SELECT j.Aj_Valor_Ajuste FROM cnc_arquivos_exportados_ajustes e JOIN cnc_ajustes j USING "
                            "(Adm_Codigo_Admin, Aj_Numero_RV, Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, "
                            "Aj_Identificador) WHERE e.ArqS_Nome_Exportacao = 'CONTABIL' AND e.AExp_Sequencial = " + seqAj +
                            " ORDER BY j.Aj_Data_Ajuste, j.Aj_Numero_RV, j.Aj_Identificador LIMIT 1");
    // Fifteen significant digits in 'g' format drop trailing zeros and add no thousands separator:
    // 1234.50 becomes "1234.5" and then "1234,5".
    const QString esperado = QString::number(v.toDouble(), 'g', 15).replace('.', ',');
    EXPECT_TRUE(a[1].endsWith("\"" + esperado.toLatin1() + "\"\r")) << a[1].toStdString() << " / " << esperado.toStdString();
}

// "Desfazer": refused without option 4110; refused for a file undone before; No runs nothing;
// Yes makes the items exportable again and records the user, whom the detail then shows; a
// second click is refused.
TEST_F(ArqExportados, Desfazer) {
    const QString nome = "D'AVILA, SUL";
    // The seeded file has a single transaction, so this query yields one value, read before and
    // after each attempt.
    const QString flag = "SELECT coalesce(CSint_Flag_Exportado, 0) FROM cnc_concil_transacao WHERE (conc_nsu_admin, "
                         "Adm_Codigo_Admin, Conc_Data_Transacao) IN (SELECT conc_nsu_admin, Adm_Codigo_Admin, "
                         "Conc_Data_Transacao FROM cnc_arquivos_exportados_trans WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL')";
    const QString antes = valor(flag);
    globals::gsUsuario = "CONSULTA";
    detalhe(nome, 1, [&](QWidget& d) { click(d, "cmdDesfazFlagExportacao"); });
    EXPECT_EQ(s->last().text, "Seu perfil não está autorizado à desfazer o status de exportação dos registros!");
    // The lower-case spelling differs from the "Admin" set in SetUp. The checks for "admin" below
    // thus prove that the name recorded is the current user's, as it stands at the click.
    globals::gsUsuario = "admin";
    s->clear();
    detalhe("CONTABIL", 3, [&](QWidget& d) { click(d, "cmdDesfazFlagExportacao"); });
    EXPECT_EQ(s->texts(), QStringList{"Não é possível desfazer mais de uma vez uma exportação!"});
    s->clear();
    // The answer is set before the detail opens, ready for the confirmation that the click brings
    // up.
    s->answer(ui::vbNo);
    detalhe(nome, 1, [&](QWidget& d) { click(d, "cmdDesfazFlagExportacao"); });
    EXPECT_EQ(valor(flag), antes);
    EXPECT_EQ(s->last().icon, ui::vbQuestion);
    s->clear();
    s->answer(ui::vbYes);
    detalhe(nome, 1, [&](QWidget& d) {
        click(d, "cmdDesfazFlagExportacao");
        // The detail shows who undid it and when, as the base holds them.
        EXPECT_EQ(caixa(d, "txtUsuDesfezExp"), "admin");
        EXPECT_EQ(caixa(d, "txtDataDesfezExp"),
                  valor("SELECT to_char(AExp_Data_Desfaz_Flag, 'DD/MM/YYYY HH24:MI:SS') FROM cnc_arquivos_exportados "
                        "WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL'"));
        click(d, "cmdDesfazFlagExportacao");
    });
    // The two texts are the question of the first click and the refusal of the second, so the
    // repeat is refused without asking again.
    EXPECT_EQ(s->texts().size(), 2);
    EXPECT_EQ(s->last().text, "Não é possível desfazer mais de uma vez uma exportação!");
    // Only bit 29, this interface's own, is tested; the flags of other exporters may stay set in
    // the same number.
    EXPECT_NE(valor(flag).toLongLong() & (1 << 29), 1 << 29);
    EXPECT_EQ(valor("SELECT AExp_Usu_Desfaz_Flag FROM cnc_arquivos_exportados WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL'"),
              "admin");
    // The procedure refuses a repeat by itself too.
    EXPECT_THROW(conexao->ExecutarSQL("SP_CNC_DESFAZ_FLAG_EXP 'D''AVILA, SUL', 1, 'x'", db->connectionString(), database::ChaveDosTestes::chave()), AppError);
}

// The print through the recording engine: title, template of the database kind, the three
// formulas and the selection built from the same filters as the search, log 602015.
TEST_F(ArqExportados, Imprimir) {
    globals::gbLogAtivo = true;
    // The list is shared with the engines that the factory makes, so the recorded operations can
    // still be read once an engine is gone.
    auto log = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([log] { return std::make_unique<report::RecordingEngine>(log); });
    // The selection is compared character by character, runs of spaces included. A period of one
    // day becomes a range from 0:00:00 to 23:59:59.
    struct Caso { QString interface; bool periodo; QStringList formulas; QString selecao; } casos[] = {
        {"", false, {"exportacao = '(SEM FILTRO)'", "periodo = '(SEM FILTRO)'"}, ""},
        {"D'AVILA, SUL", true, {"exportacao = 'D'AVILA, SUL'", "periodo = 'de 30/06/2024 ate 30/06/2024'"},
         "{CNC_Arquivos_Exportados.ArqS_Nome_Exportacao} = 'D''AVILA, SUL' and "
         "{CNC_Arquivos_Exportados.AExp_Data_Exportacao} in   DateTime (2024, 6, 30,0,0,0) to    DateTime (2024, 6, 30,23,59,59)"},
    };
    for (const Caso& c : casos) {
        log->clear();
        frmArqExportados w;
        w.show();
        control<QComboBox>(w, "dcExp")->setEditText(c.interface);
        control<QCheckBox>(w, "chkIntervalo")->setChecked(c.periodo);
        click(w, "cmdImprime");
        QStringList formulas;
        QString selecao, titulo, arquivo;
        for (const auto& o : *log) {
            // The formula at position 0 is left out, so each case lists only the interface and the
            // period.
            if (o.name == "formula" && o.position > 0) formulas << o.text;
            if (o.name == "selection") selecao = o.text;
            if (o.name == "windowTitle") titulo = o.text;
            if (o.name == "reportFileName") arquivo = o.text;
        }
        EXPECT_EQ(formulas, c.formulas);
        EXPECT_EQ(selecao, c.selecao);
        EXPECT_EQ(titulo, "Relatório Analítico de Arquivos Exportados (Visualização)");
        EXPECT_TRUE(arquivo.endsWith("\\Relatorios\\REL_CR_ARQUIVOS_EXPORTADOS_PG.rpt"));
        EXPECT_EQ(log->last().name, "run");
    }
    // The factory is global and must be put back for later tests. The checks above are all EXPECT,
    // which don't leave the test on failure, so this line is still reached.
    report::setEngineFactory(nullptr);
    EXPECT_EQ(logTextos(602015).size(), 2);
}

// Every box of the detail shows its whole text: long file names and dates with their time.
TEST_F(ArqExportados, CaixasMostramOTextoInteiro) {
    db->exec("UPDATE cnc_arquivos_exportados SET AExp_Nome_Arquivo = 'ZEL_EXPORTACAO_DAVILA_SUL_20240601_000001.TXT', "
             "AExp_Data_Exportacao = '2024-01-10 07:30:00', AExp_Data_Lancamento = '2024-01-10 17:45:59', "
             "AExp_Usu_Desfaz_Flag = 'ADMINISTRADOR', AExp_Data_Desfaz_Flag = '2024-12-31 23:59:59' "
             "WHERE ArqS_Nome_Exportacao = 'D''AVILA, SUL'");
    QStringList cortadas;
    int vistas = 0;
    detalhe("D'AVILA, SUL", 1, [&](QWidget& d) {
        // The window is shown before measuring, so that the boxes have the widths of the real
        // layout.
        d.show();
        for (QLineEdit* t : d.findChildren<QLineEdit*>()) {
            if (t->text().isEmpty()) continue;
            ++vistas;
            QStyleOptionFrame o;
            o.initFrom(t);
            const int largura = t->style()->subElementRect(QStyle::SE_LineEditContents, &o, t).width();
            if (t->fontMetrics().horizontalAdvance(t->text()) > largura) cortadas << t->objectName() + ": " + t->text();
        }
        // The size limit keeps the boxes from passing merely because the window grew.
        EXPECT_LE(d.width(), 1024);
        EXPECT_LE(d.height(), 768);
    });
    // Empty boxes are skipped, so this minimum keeps the test from passing with little or nothing
    // measured.
    EXPECT_GE(vistas, 12);
    EXPECT_EQ(cortadas, QStringList());
}

// A file holds rows of many stores: its detail shows a user other than "Admin" only the
// transactions and adjustments of his administrators and stores, "Admin" every one.
TEST_F(ArqExportados, DetalheSoDoUsuario) {
    db->exec(usuarios_restritos::kSql);
    // The file gets up to two transactions and two adjustments of administrator 02 and store 105,
    // and some of other stores. ON CONFLICT covers a row that the file already holds, such as the
    // seeded transaction.
    db->exec("INSERT INTO cnc_arquivos_exportados_trans SELECT 'D''AVILA, SUL', 1, conc_nsu_admin, Adm_Codigo_Admin, "
             "Conc_Data_Transacao FROM (SELECT * FROM cnc_concil_transacao WHERE Adm_Codigo_Admin = '02' AND "
             "Loj_Numero_Loja = 105 ORDER BY 1 LIMIT 2) a UNION ALL SELECT 'D''AVILA, SUL', 1, conc_nsu_admin, "
             "Adm_Codigo_Admin, Conc_Data_Transacao FROM (SELECT * FROM cnc_concil_transacao WHERE Loj_Numero_Loja <> 105 "
             "ORDER BY 1 LIMIT 3) b ON CONFLICT DO NOTHING;"
             "INSERT INTO cnc_arquivos_exportados_ajustes SELECT 'D''AVILA, SUL', 1, Adm_Codigo_Admin, Aj_Numero_RV, "
             "Aj_Data_Ajuste, PRec_Data_Pag, Loj_Numero_Loja, Aj_Identificador FROM ((SELECT * FROM cnc_ajustes WHERE "
             "Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105 LIMIT 2) UNION ALL (SELECT * FROM cnc_ajustes WHERE "
             "Loj_Numero_Loja <> 105 LIMIT 2)) x ON CONFLICT DO NOTHING");
    struct Caso { const char* procedimento; const char* botao; const char* grade; } casos[] = {
        {"CNC_CONS_ARQUIVOS_EXP_TRANS", "cmdConsTransParc", "dgCons"},
        {"CNC_CONS_AJUSTES_EXP", "cmdConsAjustes", "dgConsAj"},
    };
    for (const Caso& c : casos) {
        const QString todas = QString("SELECT count(*) FROM %1('D''AVILA, SUL', 1)").arg(c.procedimento);
        const QString dele = todas + " WHERE Adm_Codigo_Admin = '02' AND Loj_Numero_Loja = 105";
        ASSERT_GT(valor(dele).toInt(), 0) << c.procedimento;
        // Together with the check above, this ensures that the restricted user has some rows but
        // not all. With equal counts, a detail that ignored the user would pass.
        ASSERT_GT(valor(todas).toInt(), valor(dele).toInt()) << c.procedimento;
        for (const auto& [usuario, consulta] : {std::pair{"RESTRITO", dele}, {"Admin", todas}}) {
            globals::gsUsuario = usuario;
            // No count can be -1, so the comparison fails if the action never runs.
            int linhas = -1;
            detalhe("D'AVILA, SUL", 1, [&](QWidget& d) {
                click(d, c.botao);
                linhas = control<QTableView>(d, c.grade)->model()->rowCount();
            });
            EXPECT_EQ(linhas, valor(consulta).toInt()) << c.procedimento << " " << usuario;
        }
    }
}
