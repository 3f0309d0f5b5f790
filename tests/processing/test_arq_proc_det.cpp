// The processed-files window with its expected dates and prints, the processed-file detail
// and the five discard and error details, offscreen against the stand-in's demo rows.
#include "processing/Janelas.h"
#include "support/ChaveDosTestes.h"
#include "processing/Ligacoes.h"
#include "support/Ligacoes.h"
#include "forms/DataCombo.h"
#include "forms/ResultGrid.h"
#include "platform/report/Engine.h"
#include "processing/LogDescartes.h"
#include "processing/frmArqProc.h"
#include "processing/frmArqProc_Det.h"
#include "processing/frmDescarte_Det.h"
#include "shell/SessaoShell.h"
#include "support/UsuariosRestritos.h"
#include "support/RegraDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

using processing::TipoDescarte;

// The "Ok com Descartes" file of the demo with one record of each kind (see db/demo).
const inquiry::ChaveArqProc kDescartes{"F1", 102, QDateTime(QDate(2024, 6, 18), QTime(0, 0)), 9901, 1};

// Reads, at the run, the report rows through the connection the window handed over.
class MotorQueLe : public report::RecordingEngine {
public:
    explicit MotorQueLe(std::shared_ptr<QList<report::Operation>> log, std::shared_ptr<QStringList> lidas)
        : RecordingEngine(std::move(log)), lidas_(std::move(lidas)) {}
    void useConnection(odbc::LentConnection c) override {
        RecordingEngine::useConnection(c);
        c_ = c.get(database::ChaveDosTestes::conexao());
    }
    void run() override {
        RecordingEngine::run();
        QStringList linhas;
        if (c_) {
            odbc::Recordset rs = c_->execute("SELECT Aux_Origem || '|' || Aux_Loja || '|' || "
                                             "to_char(Aux_Data_Movimento, 'DD/MM/YYYY') FROM cnc_aux_arquivos_nao_proc "
                                             "ORDER BY 1");
            for (; !rs.isEOF(); rs.moveNext()) linhas << rs.value(0).toString();
        }
        *lidas_ << linhas.join(';');
    }

private:
    std::shared_ptr<QStringList> lidas_;
    odbc::ConnectionPtr c_;
};

class ArqProcDet : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
    }
    void TearDown() override {
        report::setEngineFactory(nullptr);
        trocarLigacao(&processing::Janelas::listaLogDescartes, nullptr);
        trocarLigacao(&processing::Ligacoes::listaCancelamentos, nullptr);
        SessaoShell::TearDown();
    }
    QString painel(QWidget& w, int n) { return w.findChild<ResultGrid*>()->panelText(n); }
    static void escolher(QComboBox* c, const QString& texto) {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
    }
    // The expected dates of an origin over a period, as the window lists them.
    QStringList previstos(frmArqProc& w, const QString& origem, const QDate& de, const QDate& ate, const QString& loja = {}) {
        escolher(control<QComboBox>(w, "dcOrigem"), origem);
        if (!loja.isEmpty()) escolher(control<QComboBox>(w, "dcLojas"), loja);
        control<QDateEdit>(w, "dtpInicial")->setDate(de);
        control<QDateEdit>(w, "dtpFinal")->setDate(ate);
        click(w, "cmdLocalizar");
        QStringList r;
        auto* m = control<QTableView>(w, "dgDatas")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 1).data().toString() + '|' + m->index(i, 2).data().toString().left(10);
        return r;
    }
    // What the stand-in says is missing: scheduled days × active stores without a file.
    QStringList faltam(const QString& origem, const QString& de, const QString& ate, const QString& lojas) {
        QStringList r;
        odbc::Recordset rs = consulta(QString(
            "SELECT l.Loj_Nome_Loja || '|' || to_char(d, 'DD/MM/YYYY') FROM generate_series(date '%2', date '%3', '1 day') d "
            "CROSS JOIN cnc_loja l WHERE l.Loj_Ind_Ativa = 'S' AND l.Loj_Numero_Loja IN (%4) "
            "AND NOT EXISTS (SELECT 1 FROM cnc_arquivos_processados a WHERE a.Or_Codigo = '%1' "
            "AND a.Loj_Numero_Loja = l.Loj_Numero_Loja AND a.AProc_Data_Movimento::date = d::date) "
            "ORDER BY d, l.Loj_Nome_Loja").arg(origem, de, ate, lojas));
        for (; !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
        return r;
    }
    QString caixa(QWidget& w, const char* nome) { return control<QLineEdit>(w, nome)->text(); }
};

}  // namespace

// By store for every active store of the chain ("Admin") or of the user's hierarchies, by chain,
// and a sort by header; the counts in panel 2.
TEST_F(ArqProcDet, DatasPrevistasNoServidor) {
    db->exec("DELETE FROM cnc_arquivos_processados WHERE Or_Codigo = 'TE' AND Loj_Numero_Loja = 101 "
             "AND AProc_Data_Movimento BETWEEN '2024-06-03' AND '2024-06-04'");
    {
        frmArqProc w;
        w.show();
        const QStringList todas = faltam("TE", "2024-06-01", "2024-06-07", "SELECT Loj_Numero_Loja FROM cnc_loja");
        ASSERT_GE(todas.size(), 2);
        EXPECT_EQ(previstos(w, "TEF das lojas", QDate(2024, 6, 1), QDate(2024, 6, 7)), todas);
        EXPECT_EQ(painel(w, 2), "Total de Arquivos não processados: " + QString::number(todas.size()));
        // The header sorts by the store's name.
        QTest::mouseClick(control<QTableView>(w, "dgDatas")->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          QPoint(control<QTableView>(w, "dgDatas")->columnViewportPosition(1) + 5, 5));
        auto* m = control<QTableView>(w, "dgDatas")->model();
        for (int i = 1; i < m->rowCount(); ++i)
            EXPECT_LE(m->index(i - 1, 1).data().toString(), m->index(i, 1).data().toString());
        // A chosen store's hierarchy: store by store, its inactive store never listed.
        QStringList hierarquia = previstos(w, "TEF das lojas", QDate(2024, 6, 1), QDate(2024, 6, 7), "MATRIZ NORTE");
        QStringList daHierarquia = faltam("TE", "2024-06-01", "2024-06-07", funcs::FC_Hierarquia_Loja(200, true));
        ASSERT_FALSE(daHierarquia.isEmpty());
        QStringList lojas;   // each store's dates together
        for (const QString& r : hierarquia)
            if (lojas.isEmpty() || lojas.last() != r.section('|', 0, 0)) lojas << r.section('|', 0, 0);
        EXPECT_EQ(lojas.size(), QSet<QString>(lojas.begin(), lojas.end()).size()) << lojas.join(',').toStdString();
        hierarquia.sort();
        daHierarquia.sort();
        EXPECT_EQ(hierarquia, daHierarquia);
        DataCombo::limpar(*control<QComboBox>(w, "dcLojas"));
        // By chain: Monday to Saturday, no store.
        const QStringList rede = previstos(w, "Extrato Banco 001", QDate(2024, 6, 1), QDate(2024, 6, 30));
        const int esperadas = valor("SELECT count(*) FROM generate_series(date '2024-06-01', date '2024-06-30', '1 day') d "
                                    "WHERE extract(dow FROM d) <> 0 AND NOT EXISTS (SELECT 1 FROM cnc_arquivos_processados a "
                                    "WHERE a.Or_Codigo = 'B1' AND a.AProc_Data_Movimento::date = d::date)").toInt();
        ASSERT_GT(esperadas, 0);
        EXPECT_EQ(rede.size(), esperadas);
        for (const QString& r : rede) EXPECT_TRUE(r.startsWith('|')) << r.toStdString();
    }
    // A user other than "Admin" is told of his own stores alone, as the processed files' tab
    // keeps to them; a user without stores of none.
    db->exec(usuarios_restritos::kSql);
    const QStringList todas = faltam("TE", "2024-06-01", "2024-06-07", "SELECT Loj_Numero_Loja FROM cnc_loja");
    for (const char* usuario : {"CONSULTA", "RESTRITO", "SEMLOJA"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        frmArqProc w;
        w.show();
        const QString lista = regra_de_teste::texto(funcs::lojasDoUsuario(usuario));
        const QStringList dele = lista.isEmpty() ? QStringList() : faltam("TE", "2024-06-01", "2024-06-07", lista);
        ASSERT_LT(dele.size(), todas.size());
        EXPECT_EQ(previstos(w, "TEF das lojas", QDate(2024, 6, 1), QDate(2024, 6, 7)), dele);
    }
}

// No processed file but expected dates: the second tab in front, Selecionar enabled and
// answering that no row is chosen; Limpar empties both panels and both lists.
TEST_F(ArqProcDet, SoDatasPrevistasELimpar) {
    db->exec("DELETE FROM cnc_arquivos_processados WHERE Or_Codigo = 'B1' AND AProc_Data_Movimento >= '2024-06-10' "
             "AND AProc_Data_Movimento < '2024-06-11'");
    frmArqProc w;
    w.show();
    EXPECT_EQ(previstos(w, "Extrato Banco 001", QDate(2024, 6, 10), QDate(2024, 6, 10)), QStringList{"|10/06/2024"});
    EXPECT_EQ(s->texts(), QStringList());
    EXPECT_EQ(painel(w, 1), "Total de Arquivos Processados: 0");
    EXPECT_EQ(control<QTabWidget>(w, "tabLista")->currentIndex(), 1);
    ASSERT_TRUE(control<QPushButton>(w, "cmdSelecionar")->isEnabled());
    click(w, "cmdSelecionar");
    EXPECT_EQ(s->texts(), QStringList{"Não há nenhum registro selecionado!"});
    click(w, "cmdLimpar");
    EXPECT_EQ(painel(w, 1), "");
    EXPECT_EQ(painel(w, 2), "");
    EXPECT_EQ(control<QTableView>(w, "dgDatas")->model()->rowCount(), 0);
    EXPECT_EQ(control<QTabWidget>(w, "tabLista")->currentIndex(), 0);
    EXPECT_FALSE(control<QPushButton>(w, "cmdSelecionar")->isEnabled());
}

// The processed-files report: the example's selection and formulas, a user's own stores, the
// log row; then two users printing their expected dates in turn each read only their own.
TEST_F(ArqProcDet, Impressoes) {
    globals::gbLogAtivo = true;
    auto log = std::make_shared<QList<report::Operation>>();
    auto lidas = std::make_shared<QStringList>();
    report::setEngineFactory([log, lidas] { return std::make_unique<MotorQueLe>(log, lidas); });
    const auto formulas = [&] {
        QStringList f;
        for (const auto& o : *log)
            if (o.name == "formula") f << o.text;
            else if (o.name == "selection") f << "sel: " + o.text;
        return f;
    };
    {
        frmArqProc w;
        w.show();
        escolher(control<QComboBox>(w, "dcOrigem"), "Vendas ALFA CARD");
        escolher(control<QComboBox>(w, "dcLojas"), "LOJA CENTRO");
        control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 1, 5));
        control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 1, 31));
        click(w, "cmdImprime");
        EXPECT_EQ(formulas(), (QStringList{"sistema = '" + ui::appTitle().toUpper() + "'",
                                           "administradora = 'Vendas ALFA CARD'", "loja = 101",
                                           "periodo = 'de 05/01/2024 ate 31/01/2024'",
                                           "sel: {VW_Arquivos_Proc_GRID.Or_Codigo} = 'V1' and "
                                           "{VW_Arquivos_Proc_GRID.Loj_Numero_Loja} = 101 and "
                                           "{VW_Arquivos_Proc_GRID.AProc_Data_Movimento} in   DateTime (2024, 1, 5,0,0,0) "
                                           "to   DateTime (2024, 1, 31,23,59,59)"}));
        EXPECT_EQ(log->first().name, "reset");
        EXPECT_EQ(log->last().name, "run");
    }
    globals::gsUsuario = "CONSULTA";
    log->clear();
    {
        frmArqProc w;
        w.show();
        control<QCheckBox>(w, "chkIntervalo")->setChecked(false);
        click(w, "cmdImprime");
        EXPECT_EQ(formulas(), (QStringList{"sistema = '" + ui::appTitle().toUpper() + "'",
                                           "administradora = '(SEM FILTRO)'", "loja = '(SEM FILTRO)'",
                                           "loja = '(PERMITIDAS)'", "periodo = '(SEM FILTRO)'",
                                           "sel: {VW_Arquivos_Proc_GRID.Loj_Numero_Loja} IN [" +
                                               regra_de_teste::texto(funcs::lojasDoUsuario("CONSULTA"), ", ") + "]"}));
    }
    EXPECT_EQ(logTextos(602016).size(), 2);

    // Each user's printing stores his rows and reads them alone; nothing stays behind.
    db->exec("DELETE FROM cnc_arquivos_processados WHERE Or_Codigo IN ('B1', 'B2') "
             "AND AProc_Data_Movimento >= '2024-06-10' AND AProc_Data_Movimento < '2024-06-12'");
    lidas->clear();
    for (const auto& [usuario, origem] : {std::pair{"Admin", "Extrato Banco 001"}, {"CONSULTA", "Extrato Banco 237"}}) {
        globals::gsUsuario = usuario;
        frmArqProc w;
        w.show();
        ASSERT_EQ(previstos(w, origem, QDate(2024, 6, 10), QDate(2024, 6, 11)).size(), 2);
        control<QTabWidget>(w, "tabLista")->setCurrentIndex(1);
        click(w, "cmdImprime");
    }
    EXPECT_EQ(*lidas, (QStringList{"Extrato Banco 001||10/06/2024;Extrato Banco 001||11/06/2024",
                                   "Extrato Banco 237||10/06/2024;Extrato Banco 237||11/06/2024"}));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_aux_arquivos_nao_proc"), "0");
    EXPECT_EQ(s->texts(), QStringList());
}

// The expected dates' print writes the rows he listed only while their stores and their origin's
// administrator are his, under the names the base holds when he prints: a store renamed since the
// list is read by its new name; a store or the origin's administrator taken from him since the
// list refuses the print, with nothing written or read.
TEST_F(ArqProcDet, ImpressaoDosPrevistosNoAlcance) {
    db->exec(usuarios_restritos::kSql);
    db->exec("DELETE FROM cnc_arquivos_processados WHERE ((Or_Codigo = 'TE' AND Loj_Numero_Loja = 105) OR Or_Codigo = 'F2') "
             "AND AProc_Data_Movimento >= '2024-06-03' AND AProc_Data_Movimento < '2024-06-04'");
    auto log = std::make_shared<QList<report::Operation>>();
    auto lidas = std::make_shared<QStringList>();
    report::setEngineFactory([log, lidas] { return std::make_unique<MotorQueLe>(log, lidas); });
    globals::gsUsuario = "RESTRITO";
    const QString tirarLoja = "DELETE FROM cnc_usuario_loja WHERE Usu_Nome_Usuario = 'RESTRITO'";
    const QString tirarAdministradora = "DELETE FROM cnc_usuario_admin WHERE Usu_Nome_Usuario = 'RESTRITO'";
    struct Caso {
        const char* origem;   // TEF das lojas: no administrator, a row a store; Financeiro BETA CARD: 02's, the network's
        QString previsto;
        QString tirar;
        QStringList lidas;
        QStringList mensagens;
    } casos[] = {
        {"TEF das lojas", "LOJA VIRTUAL|03/06/2024", {}, {"TEF das lojas|LOJA NA REDE|03/06/2024"}, {}},
        {"Financeiro BETA CARD", "|03/06/2024", {}, {"Financeiro BETA CARD||03/06/2024"}, {}},
        {"Financeiro BETA CARD", "|03/06/2024", tirarAdministradora, {},
         {"Esta operação alcança dados de uma Administradora que não é sua. Nada foi impresso."}},
        {"TEF das lojas", "LOJA VIRTUAL|03/06/2024", tirarLoja, {},
         {"Esta operação alcança dados de uma Loja que não é sua. Nada foi impresso."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem + (" " + c.tirar).toStdString());
        db->exec("INSERT INTO cnc_usuario_admin (Usu_Nome_Usuario, Adm_Codigo_Admin) VALUES ('RESTRITO', '02') "
                 "ON CONFLICT DO NOTHING");
        db->exec("INSERT INTO cnc_usuario_loja (Usu_Nome_Usuario, Loj_Numero_Loja) VALUES ('RESTRITO', 105) "
                 "ON CONFLICT DO NOTHING");
        frmArqProc w;
        w.show();
        ASSERT_EQ(previstos(w, c.origem, QDate(2024, 6, 3), QDate(2024, 6, 3)), QStringList{c.previsto});
        db->exec("UPDATE cnc_loja SET Loj_Nome_Loja = 'LOJA NA REDE' WHERE Loj_Numero_Loja = 105");
        if (!c.tirar.isEmpty()) db->exec(c.tirar);
        control<QTabWidget>(w, "tabLista")->setCurrentIndex(1);
        s->clear();
        lidas->clear();
        click(w, "cmdImprime");
        EXPECT_EQ(*lidas, c.lidas);
        EXPECT_EQ(s->texts(), c.mensagens);
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_aux_arquivos_nao_proc"), "0");
        db->exec("UPDATE cnc_loja SET Loj_Nome_Loja = 'LOJA VIRTUAL' WHERE Loj_Numero_Loja = 105");
    }
}

// By key from the inquiry's Selecionar and by the monitor's identity, whose key the detail
// reads from the row; "&Transações" only for "L6".
TEST_F(ArqProcDet, DetalhePorChaveEPorIdentidade) {
    trocarLigacao(&processing::Ligacoes::listaCancelamentos, [](const odbc::Recordset&, const Amount&, QWidget*) {});
    bool vista = false;
    s->onModal([&](QWidget& d) {
        vista = true;
        EXPECT_EQ(d.windowTitle(), "Visualizar - Arquivos Processados");
        EXPECT_EQ(caixa(d, "txtNomeArq"), "FIN01_L102_20240618_DESC.TXT");
        EXPECT_EQ(caixa(d, "txtDataEntrada"), "19/06/2024 06:12:45");
        EXPECT_EQ(caixa(d, "txtDataMov"), "18/06/2024");
        EXPECT_EQ(caixa(d, "txtStatus"), "Ok com Descartes");
        EXPECT_EQ(caixa(d, "txtArqsProc"), "40");
        EXPECT_EQ(caixa(d, "txtArqsDesc"), "6");
        EXPECT_EQ(caixa(d, "txtNomeLoja"), "LOJA SHOPPING");
        EXPECT_FALSE(control<QPushButton>(d, "cmdTransac")->isEnabled());
        click(d, "cmdSair");
    });
    frmArqProc w;
    w.show();
    escolher(control<QComboBox>(w, "dcOrigem"), "Financeiro ALFA CARD");
    escolher(control<QComboBox>(w, "dcLojas"), "LOJA SHOPPING");
    control<QDateEdit>(w, "dtpInicial")->setDate(QDate(2024, 6, 18));
    control<QDateEdit>(w, "dtpFinal")->setDate(QDate(2024, 6, 18));
    click(w, "cmdLocalizar");
    ASSERT_GT(w.resultado().recordCount(), 0);
    odbc::Recordset rs = w.resultado();
    for (rs.moveFirst(); !rs.isEOF() && rs.value("AProc_Num_Seq_Arquivo").toInt() != 9901; rs.moveNext()) {}
    ASSERT_FALSE(rs.isEOF());
    w.findChild<ResultGrid*>()->setCurrentRow(rs.absolutePosition() - 1);
    click(w, "cmdSelecionar");
    EXPECT_TRUE(vista);
    EXPECT_EQ(s->texts(), QStringList());

    // The monitor's identity; the detail reads the key from the row.
    vista = false;
    inquiry::ChaveArqProc lida;
    s->onModal([&](QWidget& d) {
        vista = true;
        EXPECT_TRUE(control<QPushButton>(d, "cmdTransac")->isEnabled());
        if (auto* det = qobject_cast<frmArqProc_Det*>(&d)) lida = det->chave();
        click(d, "cmdSair");
    });
    frmArqProc_Det::mostrar(qint32(9900101), nullptr);
    EXPECT_TRUE(vista);
    EXPECT_EQ(lida.origem, "L6");
    EXPECT_EQ(lida.loja, 101);
    EXPECT_EQ(lida.seqArquivo, 9901);
}

// A key that finds nothing: the detail is never shown and the inquiry's error box tells 364.
TEST_F(ArqProcDet, ChaveNaoEncontrada) {
    bool vista = false;
    s->onModal([&](QWidget&) { vista = true; });
    EXPECT_FALSE(FormHelper::operacao([] { frmArqProc_Det::mostrar(inquiry::ChaveArqProc{"NADA", 1, QDateTime(QDate(2024, 6, 1), QTime(0, 0)), 1, 1}, nullptr); }));
    EXPECT_FALSE(vista);
    ASSERT_EQ(s->texts().size(), 1);
    EXPECT_TRUE(s->texts().first().startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));
    EXPECT_TRUE(s->texts().first().contains("364"));
}

// The cancellations of the L6 file in the shared list with its total, also when the list fails;
// the log's five sets.
TEST_F(ArqProcDet, CancelamentosELog) {
    int vezes = 0;
    Amount total;
    trocarLigacao(&processing::Ligacoes::listaCancelamentos, [&](const odbc::Recordset& rs, const Amount& t, QWidget*) {
        ++vezes;
        total = t;
        EXPECT_EQ(rs.recordCount(), 3);
        if (vezes == 2) throw AppError(5, "lista", "falhou");
    });
    processing::LogDescartes lido;
    trocarLigacao(&processing::Janelas::listaLogDescartes, [&](const processing::LogDescartes& l, QWidget*) { lido = l; });
    s->onModal([&](QWidget& d) {
        click(d, "cmdTransac");
        click(d, "cmdTransac");
        click(d, "cmdLog");   // the L6 file has no discards
        click(d, "cmdSair");
    });
    frmArqProc_Det::mostrar(qint32(9900101), nullptr);
    EXPECT_EQ(vezes, 2);
    EXPECT_EQ(total.format(AmountStyle::Invariant), "600.00");
    ASSERT_EQ(s->texts().size(), 2);
    EXPECT_TRUE(s->texts()[0].startsWith("Ocorreu o seguinte erro ao realizar operação."));
    EXPECT_EQ(s->texts()[1], "Não há ocorrências neste processamento!");

    s->clear();
    s->onModal([&](QWidget& d) {
        EXPECT_FALSE(control<QPushButton>(d, "cmdTransac")->isEnabled());
        click(d, "cmdLog");
        click(d, "cmdSair");
    });
    frmArqProc_Det::mostrar(kDescartes, nullptr);
    EXPECT_EQ(s->texts(), QStringList());
    for (const auto& f : processing::kFontesDescarte) EXPECT_TRUE(lido.tem(f.tipo)) << f.procedimento;
    EXPECT_EQ(lido.descConcil.recordCount(), 2);
    EXPECT_EQ(lido.descPRec.recordCount(), 2);
}

// The cancellations a file of his store brought are listed as far as he sees them: one of an
// administrator not his and one of a store not his are left out, for "Admin" all three stay.
TEST_F(ArqProcDet, CancelamentosQueOUsuarioVe) {
    db->exec(usuarios_restritos::kSql);
    db->exec("UPDATE cnc_arquivos_processados SET Loj_Numero_Loja = 105 WHERE AProc_Identidade = 9900101; "
             "UPDATE cnc_concil_transacao SET Adm_Codigo_Admin = '02', Loj_Numero_Loja = 105 "
             " WHERE CSint_AProc_Origem_Loja = 9900101; "
             "UPDATE cnc_concil_transacao SET Adm_Codigo_Admin = '01' WHERE conc_nsu_admin = 9900202; "
             "UPDATE cnc_concil_transacao SET Loj_Numero_Loja = 101 WHERE conc_nsu_admin = 9900203");
    QStringList lidas;
    trocarLigacao(&processing::Ligacoes::listaCancelamentos, [&](const odbc::Recordset& rs, const Amount& t, QWidget*) {
        QStringList nsus;
        odbc::Recordset r = rs;
        for (r.moveFirst(); !r.isEOF(); r.moveNext()) nsus << r.text("conc_nsu_admin");
        lidas << nsus.join(',') + '=' + t.format(AmountStyle::Invariant);
    });
    for (const char* usuario : {"RESTRITO", "Admin"}) {
        globals::gsUsuario = usuario;
        s->onModal([&](QWidget& d) {
            click(d, "cmdTransac");
            click(d, "cmdSair");
        });
        frmArqProc_Det::mostrar(qint32(9900101), nullptr);
    }
    EXPECT_EQ(lidas, (QStringList{"9900201=100.00", "9900201,9900202,9900203=600.00"}));
    EXPECT_EQ(s->texts(), QStringList());
}

// The five windows on the demo's records: names and captions, the display kinds, Nulls as
// empty fields or as the code, the masked card, the validity and the instalment.
TEST_F(ArqProcDet, CincoDetalhes) {
    struct Caso {
        TipoDescarte tipo;
        qint32 seq;
        const char* form;
        const char* legenda;
        QList<std::pair<const char*, QString>> caixas;
    } casos[] = {
        {TipoDescarte::ErroGenerico, 7, "frmErroGeneric_Det", "Visualizar - Erro de processamento",
         {{"txtOcorrencia", "Linha 17 com layout inválido"}, {"txtDataOcorrencia", "19/06/2024"},
          {"txtNomeOrigem", "Financeiro ALFA CARD"}, {"txtDataMov", "18/06/2024"}, {"txtDataEntrada", "19/06/2024 06:12:45"}}},
        {TipoDescarte::Recebimento, 6, "frmDescRec_Det", "Visualizar - Descarte de recebimento",
         {{"txtDataOcorrencia", "19/06/2024"}, {"txtAdmin", "ALFA CARD"}, {"txtLoja", "LOJA SHOPPING"},
          {"txtValorCredito", "98.765,43"}, {"txtInfoRecebimento", ""}, {"txtDataCredito", "18/06/2024"}}},
        {TipoDescarte::Ajuste, 4, "frmDescAj_Det", "Visualizar - Descarte de ajuste",
         {{"txtDataOcorrencia", "19/06/2024 06:12:49"}, {"txtNumCartao", "550000******0004"}, {"txtValAjuste", "-1.234,50"},
          {"txtMotivo", "Contestação do portador"}, {"txtMesRef", "06/2024"}, {"txtDataTrans", "17/06/2024"}}},
        {TipoDescarte::Transacao, 1, "frmDescConcil_Det", "Visualizar - Descarte de transação",
         {{"txtDataOcorrencia", "05/03/2008 14:03:09"}, {"txtInfoTrans", "411111******1111"}, {"txtValidadeCartao", "12/25"},
          {"txtValorTef", "1.234,50"}, {"txtDataTrans", "17/06/2024 15:20:00"}, {"txtTipoTransacao", "Parcelado Loja"}}},
        {TipoDescarte::Transacao, 2, "frmDescConcil_Det", "Visualizar - Descarte de transação",
         {{"txtNSUAdm", ""}, {"txtNomeAdm", ""}, {"txtValidadeCartao", ""}, {"txtValorTef", ""}, {"txtInfoTrans", ""}}},
        {TipoDescarte::Previsao, 3, "frmDescPRec_Det", "Visualizar - Descarte de RV",
         {{"txtNUmeroParcela", "02/10"}, {"txtDataPagReal", ""}, {"txtValorBruto", "1.234,50"}}},
        {TipoDescarte::Previsao, 5, "frmDescPRec_Det", "Visualizar - Descarte de RV",
         {{"txtAdmin", "09"}, {"txtLoja", ""}, {"txtNUmeroParcela", "/"}, {"txtValorBruto", ""}}},
    };
    const QString plano = valor("SELECT TP_Descricao FROM cnc_tipo_plano WHERE TP_Codigo = '03'");
    for (Caso& c : casos) {
        for (auto& [nome, texto] : c.caixas)
            if (texto == "Parcelado Loja") texto = plano;
        bool vista = false;
        s->onModal([&](QWidget& d) {
            vista = true;
            EXPECT_EQ(d.objectName(), c.form);
            EXPECT_EQ(d.windowTitle(), c.legenda);
            for (const auto& [nome, texto] : c.caixas) EXPECT_EQ(caixa(d, nome), texto) << c.form << ' ' << nome;
            EXPECT_TRUE(control<QLineEdit>(d, "txtNomeArq")->isReadOnly());
            EXPECT_LE(d.width(), 1024);
            EXPECT_LE(d.height(), 768);
            click(d, "cmdSair");
        });
        frmDescarte_Det::mostrar(c.tipo, kDescartes, c.seq, nullptr);
        EXPECT_TRUE(vista) << c.form << ' ' << c.seq;
    }
    EXPECT_EQ(s->texts(), QStringList());
    EXPECT_EQ(frmDescarte_Det::validade(QString("912")), "2/91");
    EXPECT_EQ(frmDescarte_Det::validade(QString("   ")), "");
    EXPECT_EQ(frmDescarte_Det::parcela(0, 0), "00/00");
}

// Where a Null stops the load: the adjustment's occurrence leaves four fields empty and the
// rest filled; a Null origin name in the header stops before the record is read; a record
// not found never shows the window and says nothing of its own.
TEST_F(ArqProcDet, NulosQueInterrompem) {
    db->exec("ALTER TABLE cnc_desc_ajustes ALTER DAj_Ocorrencia DROP NOT NULL; "
             "UPDATE cnc_desc_ajustes SET DAj_Ocorrencia = NULL WHERE AProc_Identidade = 9900102");
    s->onModal([&](QWidget& d) {
        for (const char* vazia : {"txtProduto", "txtRV", "txtRVOriginal", "txtValAjuste", "txtOcorrencia"})
            EXPECT_EQ(caixa(d, vazia), "") << vazia;
        for (const char* cheia : {"txtAdmin", "txtNumCartao", "txtMotivo", "txtNumRef", "txtNomeArq"})
            EXPECT_NE(caixa(d, cheia), "") << cheia;
        click(d, "cmdSair");
    });
    frmDescarte_Det::mostrar(TipoDescarte::Ajuste, kDescartes, 4, nullptr);
    ASSERT_EQ(s->texts().size(), 1);
    EXPECT_TRUE(s->texts().first().startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada."));

    s->clear();
    db->exec("ALTER TABLE cnc_origem_arquivo ALTER Or_Nome DROP NOT NULL; UPDATE cnc_origem_arquivo SET Or_Nome = NULL "
             "WHERE Or_Codigo = 'F1'");
    s->onModal([&](QWidget& d) {
        EXPECT_EQ(caixa(d, "txtDataMov"), "18/06/2024");
        EXPECT_EQ(caixa(d, "txtNomeOrigem"), "");
        EXPECT_EQ(caixa(d, "txtOcorrencia"), "");
        click(d, "cmdSair");
    });
    frmDescarte_Det::mostrar(TipoDescarte::Recebimento, kDescartes, 6, nullptr);
    EXPECT_EQ(s->texts().size(), 1);

    s->clear();
    db->exec("UPDATE cnc_origem_arquivo SET Or_Nome = 'Financeiro ALFA CARD' WHERE Or_Codigo = 'F1'");
    bool vista = false;
    s->onModal([&](QWidget&) { vista = true; });
    try {
        frmDescarte_Det::mostrar(TipoDescarte::Recebimento, kDescartes, 999, nullptr);
        ADD_FAILURE() << "no 364";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 364);
    }
    EXPECT_FALSE(vista);
    EXPECT_EQ(s->texts(), QStringList());
}

// Moving the focus forward or back across the transaction window's pages turns the page.
TEST_F(ArqProcDet, FocoViraAPagina) {
    s->onModal([&](QWidget& d) {
        d.show();
        auto* abas = d.findChild<QTabWidget*>();
        ASSERT_EQ(abas->currentIndex(), 0);
        auto* ocorrencia = control<QLineEdit>(d, "txtDataOcorrencia");
        ocorrencia->setFocus();
        QTest::keyClick(ocorrencia, Qt::Key_Tab);
        EXPECT_EQ(abas->currentIndex(), 1);
        EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, "txtNSUAdm"));
        QTest::keyClick(d.focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(abas->currentIndex(), 0);
        EXPECT_EQ(d.focusWidget(), ocorrencia);
        click(d, "cmdSair");
    });
    frmDescarte_Det::mostrar(TipoDescarte::Transacao, kDescartes, 1, nullptr);
}
