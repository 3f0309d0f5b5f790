// The holiday and CDI loads on the stand-in, each driven through its chooser: what is stored,
// what is asked, and that nothing of a refused or failed CDI file stays behind.
#include "Registros.h"
#include "registries/reference/frm_Cad_CDI_Carga.h"
#include "registries/reference/frm_Cad_Feriado_Carga.h"
#include "data_access/xdaSQL.h"
#include "support/PelaJanela.h"
#include "support/JanelaPrincipal.h"
#include "support/OutraSessao.h"
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {

class Cargas : public Registros {
protected:
    QTemporaryDir pasta;
    QString arquivo(const QByteArray& conteudo, const QString& nome = "carga.csv") {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return caminho;
    }
    // Carga with this path typed into the chooser and Selecionar.
    void carregar(QWidget& w, const QString& caminho) {
        s->onModal([caminho](QWidget& d) {
            EXPECT_EQ(d.objectName(), "frm_SelecaoArquivo");
            type(d, "txtPathSaida", caminho);
            click(d, "cmdSelecionar");
        });
        click(w, "cmdCarga");
    }
    QString cdi(const QString& data, int prazo) {
        return valor(QString("SELECT coalesce((SELECT Taxa_DI_Dias_Corridos || '/' || Taxa_DI_Dias_Uteis FROM cnc_recebiveis_cdi "
                             "WHERE Data_Referencia = '%1' AND Prazo_Dias = %2), '-')").arg(data).arg(prazo));
    }
    QString termos(const QString& data) {
        return valor("SELECT count(*) FROM cnc_recebiveis_cdi WHERE Data_Referencia = '" + data + "'");
    }
    static void datar(frm_Cad_CDI_Carga& f, const QDate& d) { f.dtpRefCDI->setDate(d); }
    // Runs 'acao' once, inside the load, as soon as the window tells that text (past the line
    // 'depois' of the file).
    static void quandoMostrar(JanelaCarga& w, const QString& inicio, QTimer& t, std::function<void()> acao,
                              int depois = 0) {
        t.setInterval(0);
        QObject::connect(&t, &QTimer::timeout, [&w, &t, inicio, acao, depois] {
            const QString texto = w.lblProgresso->text();
            static const QRegularExpression numero(QStringLiteral("\\d+"));
            if (!texto.startsWith(inicio) || numero.match(texto).captured().toInt() <= depois) return;
            t.stop();
            acao();
        });
        t.start();
    }
};

}  // namespace

TEST(TextosCdi, ConsultasExclusaoEInclusao) {
    EXPECT_EQ(cdi::consultaTabela("28/06/2024"), "SP_CNC_RECEBIVEIS_CDI_CON Null, '28/06/2024', NULL");
    EXPECT_EQ(cdi::consultaPrazo("28/06/2024", "30"), "SP_CNC_RECEBIVEIS_CDI_CON Null, '28/06/2024', 30");
    EXPECT_EQ(cdi::exclusao("131"), "SP_CNC_RECEBIVEIS_CDI_EXC 131");
    EXPECT_EQ(cdi::inclusao("28/06/2024", "30", "13.65", "13.70", "Admin"),
              "SP_CNC_RECEBIVEIS_CDI_INC '28/06/2024'               , 30               , 13.65               , 13.70"
              "               , 'Admin'");
}

TEST_F(Cargas, CdiNovaRecarregadaEmUsoERecusada) {
    auto f = abrir<frm_Cad_CDI_Carga>();
    EXPECT_EQ(f->dtpRefCDI->date(), Clock::today().addDays(-1));

    // A new table: no question, every line stored with its rates as checked.
    datar(*f, QDate(2024, 8, 15));
    carregar(*f, arquivo("30;13,65%;13,70%\r\n\r\n60;13.7;13,8;extra\r\n"));
    EXPECT_EQ(s->texts(), QStringList{"Carga realizada com sucesso."});
    EXPECT_EQ(s->last().title, "Carga");
    EXPECT_EQ(termos("2024-08-15"), "2");
    EXPECT_EQ(cdi("2024-08-15", 30), "13.6500/13.7000");

    // A reload answered Yes replaces the terms in the file, the last line of a repeated term
    // winning, and keeps the others; No changes nothing.
    s->clear();
    s->answer(ui::vbNo);
    carregar(*f, arquivo("30;1;2\r\n"));
    EXPECT_EQ(s->messages().size(), 1);
    EXPECT_EQ(cdi("2024-08-15", 30), "13.6500/13.7000");
    s->clear();
    s->answer(ui::vbYes);
    carregar(*f, arquivo("30;1;2\r\n30;3;4\r\n"));
    ASSERT_EQ(s->messages().size(), 2);
    EXPECT_EQ(s->messages()[0].text, "Esta Tabela CDI já foi carregada anteriormente.\r\n\r\n"
                                     "Deseja realmente sobescrever a tabela de CDI?");
    EXPECT_EQ(s->messages()[0].title, "");
    EXPECT_EQ(cdi("2024-08-15", 30), "3.0000/4.0000");
    EXPECT_EQ(cdi("2024-08-15", 60), "13.7000/13.8000");

    // A table a proposal uses is refused, whatever the file holds.
    s->clear();
    datar(*f, QDate(2024, 6, 28));
    const QString antes = cdi("2024-06-28", 30);
    carregar(*f, arquivo("30;1;2\r\n"));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Já existe Proposta com essa tabela de CDI!\r\n\r\n"
                              "Não é possível sobrescrever uma Tabela CDI em uso.");
    EXPECT_EQ(s->last().icon, ui::vbCritical);
    EXPECT_EQ(cdi("2024-06-28", 30), antes);

    // A header line is refused before the table is looked up: no question, nothing written.
    s->clear();
    datar(*f, QDate(2024, 8, 15));
    carregar(*f, arquivo("Prazo;Corridos;Uteis\r\n30;1;1\r\n"));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Arquivo em formato inválido - linha 1: o prazo \"Prazo\" não é um número de dias.");
    EXPECT_EQ(s->last().title, "Carga");
    EXPECT_EQ(s->last().icon, ui::vbInformation);
    EXPECT_EQ(cdi("2024-08-15", 30), "3.0000/4.0000");

    // The chooser cancelled, by its button or its close box: nothing happens.
    s->clear();
    s->onModal([](QWidget& d) { click(d, "cmdCancelar"); });
    click(*f, "cmdCarga");
    s->onModal([](QWidget& d) { d.close(); });
    click(*f, "cmdCarga");
    EXPECT_TRUE(s->messages().isEmpty());
}

TEST_F(Cargas, CdiRecusadaNoMeioNaoDeixaNada) {
    db->exec("CREATE FUNCTION recusa_prazo_40() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Prazo_Dias = 40 THEN RAISE EXCEPTION 'Prazo 40 recusado.'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER recusa_40 BEFORE INSERT ON cnc_recebiveis_cdi FOR EACH ROW EXECUTE FUNCTION recusa_prazo_40()");
    auto f = abrir<frm_Cad_CDI_Carga>();
    datar(*f, QDate(2024, 7, 31));   // a table of every term, no proposal
    QByteArray linhas;
    for (int p = 1; p <= 60; ++p) linhas += QByteArray::number(p) + ";9,5;9,75\r\n";
    const QString caminho = arquivo(linhas);
    s->answer(ui::vbYes);
    carregar(*f, caminho);
    ASSERT_EQ(s->messages().size(), 2);
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_TRUE(s->last().text.contains("Prazo 40 recusado.")) << s->last().text.toStdString();
    EXPECT_EQ(termos("2024-07-31"), "360");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_recebiveis_cdi WHERE Data_Referencia = '2024-07-31' "
                    "AND Taxa_DI_Dias_Corridos = 9.5"),
              "0");
    EXPECT_TRUE(f->cmdCarga->isEnabled());
    EXPECT_TRUE(f->cmdSair->isEnabled());
    EXPECT_TRUE(QFile::rename(caminho, caminho + ".lido"));
}

TEST_F(Cargas, FeriadosIncluiAtualizaERecusa) {
    auto f = abrir<frm_Cad_Feriado_Carga>();
    const QString total = valor("SELECT count(*) FROM cnc_feriado_bancario");

    // A fifth line without ";": nothing stored at all.
    carregar(*f, arquivo("01/03/2030;A\r\n02/03/2030;B\r\n03/03/2030;C\r\n04/03/2030;D\r\n05/03/2030 E\r\n"));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Arquivo em formato inválido - linha 5 deve possuir 2 colunas.");
    EXPECT_EQ(s->last().title, "Carga");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_feriado_bancario"), total);

    // Windows-1252 letters stored as letters; a known date updated, a new one included; the
    // last line without CR LF.
    s->clear();
    carregar(*f, arquivo("25/12/2024;Natal \xe0 noite\r\n\r\n24/06/2030;S\xe3o Jo\xe3o e a\xe7\xfa" "car"));
    EXPECT_EQ(s->texts(), QStringList{"Carga realizada com sucesso."});
    EXPECT_EQ(valor("SELECT Fer_Descricao FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = '2024-12-25'"),
              QString::fromUtf8("Natal à noite"));
    EXPECT_EQ(valor("SELECT Fer_Descricao FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = '2030-06-24'"),
              QString::fromUtf8("São João e açúcar"));
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_feriado_bancario"), QString::number(total.toInt() + 1));
    EXPECT_TRUE(f->cmdCarga->isEnabled());
}

TEST_F(Cargas, FeriadosRecusaDoBancoNoMeioGuardaAsAnteriores) {
    db->exec("CREATE FUNCTION recusa_feriado() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Fer_Data_Feriado = date '2030-03-02' THEN RAISE EXCEPTION 'Data recusada.'; END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER recusa_fer BEFORE INSERT ON cnc_feriado_bancario FOR EACH ROW EXECUTE FUNCTION recusa_feriado()");
    auto f = abrir<frm_Cad_Feriado_Carga>();
    const QString caminho = arquivo("01/03/2030;A\r\n02/03/2030;B\r\n03/03/2030;C\r\n");
    carregar(*f, caminho);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_TRUE(s->last().text.contains("Data recusada.")) << s->last().text.toStdString();
    // The answer says what stays: the first line stored, the second and the rest not.
    EXPECT_TRUE(s->last().text.startsWith("1 de 3 feriados do arquivo foram gravados; a linha 2 e as seguintes não "
                                          "foram gravadas.\r\rErro (")) << s->last().text.toStdString();
    EXPECT_FALSE(s->last().text.contains("cancelada")) << s->last().text.toStdString();
    EXPECT_EQ(valor("SELECT string_agg(Fer_Descricao, ',' ORDER BY Fer_Data_Feriado) FROM cnc_feriado_bancario "
                    "WHERE Fer_Data_Feriado >= '2030-03-01'"),
              "A");
    EXPECT_TRUE(f->cmdCarga->isEnabled());
    EXPECT_TRUE(f->cmdSair->isEnabled());
    EXPECT_TRUE(QFile::rename(caminho, caminho + ".lido"));
}

// The session lost under a line of the file (the server ends it, and again the session the
// client opened to retry): the answer tells the holidays stored, from which line the file was
// not, the loss in Portuguese and the driver's words once, never "nada foi gravado"; the base
// holds exactly the lines before it, and the window works again.
TEST_F(Cargas, FeriadosConexaoPerdidaDizOQueFoiGravado) {
    db->exec("CREATE FUNCTION cai_no_feriado() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Fer_Data_Feriado = date '2030-03-04' THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
             "RETURN NEW; END $$");
    db->exec("CREATE TRIGGER cai_fer BEFORE INSERT ON cnc_feriado_bancario FOR EACH ROW EXECUTE FUNCTION cai_no_feriado()");
    auto f = abrir<frm_Cad_Feriado_Carga>();
    carregar(*f, arquivo("01/03/2030;A\r\n\r\n02/03/2030;B\r\n03/03/2030;C\r\n04/03/2030;D\r\n05/03/2030;E\r\n"));
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    const QString texto = s->last().text;
    const QString frase = "A conexão com o banco de dados foi perdida: 3 de 5 feriados do arquivo foram gravados; a "
                          "linha 5 e as seguintes não foram gravadas. (";
    EXPECT_TRUE(texto.startsWith(frase)) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(")") && texto.size() > frase.size() + 1) << texto.toStdString();
    EXPECT_EQ(texto.count("A conexão"), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains("nada foi gravado", Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Erro (")) << texto.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    EXPECT_EQ(valor("SELECT string_agg(Fer_Descricao, ',' ORDER BY Fer_Data_Feriado) FROM cnc_feriado_bancario "
                    "WHERE Fer_Data_Feriado >= '2030-03-01'"),
              "A,B,C");
    // The next load, the fault gone, runs on a new session and stores the rest.
    db->exec("DROP TRIGGER cai_fer ON cnc_feriado_bancario");
    s->clear();
    carregar(*f, arquivo("04/03/2030;D\r\n05/03/2030;E\r\n"));
    EXPECT_EQ(s->texts(), QStringList{"Carga realizada com sucesso."});
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2030-03-01'"), "5");
}

TEST_F(Cargas, ProcurarAbreOsArquivosCsvDaPastaDoPrograma) {
    auto f = abrir<frm_Cad_Feriado_Carga>();
    const QString caminho = arquivo("01/03/2030;A\r\n");
    s->answerFile(caminho);
    s->answerFile(QString());   // the second choice cancelled keeps the first
    s->onModal([](QWidget& d) {
        EXPECT_EQ(d.windowTitle(), "Carga do Arquivo de Feriados");
        click(d, "cmdDirEntrada");
        click(d, "cmdDirEntrada");
        click(d, "cmdSelecionar");
    });
    click(*f, "cmdCarga");
    ASSERT_EQ(s->fileRequests().size(), 2);
    EXPECT_EQ(s->fileRequests()[0].caption, "Procurar Arquivos .csv");
    EXPECT_EQ(s->fileRequests()[0].filter, "Arqs. CSV(*.csv);;Todos Arqs. (*.*)");
    EXPECT_EQ(s->fileRequests()[0].dir, xdaSQL::programFolder());
    EXPECT_EQ(s->texts(), QStringList{"Carga realizada com sucesso."});
    EXPECT_EQ(valor("SELECT Fer_Descricao FROM cnc_feriado_bancario WHERE Fer_Data_Feriado = '2030-03-01'"), "A");
}

// A character the database would not keep as it stands is refused with its line before anything
// is written, the lines before it included.
TEST_F(Cargas, CaractereDeControleRecusadoAntesDeGravar) {
    const QString total = valor("SELECT count(*) FROM cnc_feriado_bancario");
    auto f = abrir<frm_Cad_Feriado_Carga>();
    carregar(*f, arquivo(QByteArray("01/03/2030;A\r\n02/03/2030;B") + '\0' + "C\r\n03/03/2030;D\r\n"));
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_EQ(s->last().text, "Arquivo em formato inválido - linha 2: o caractere de controle de código 0 não seria "
                              "gravado como está no arquivo.");
    EXPECT_EQ(s->last().title, "Carga");
    EXPECT_EQ(valor("SELECT count(*) FROM cnc_feriado_bancario"), total);
}

// A long holiday load tells where it is and stops at Cancelar after the line under way: the
// message counts the holidays stored, which are exactly those in the base and those the window
// showed as written when the user cancelled (blank lines of the file counted nowhere); a click
// anywhere else meanwhile is dropped.
TEST_F(Cargas, FeriadosCanceladaGuardaAsLinhasFeitas) {
    auto f = abrir<frm_Cad_Feriado_Carga>();
    QByteArray linhas;
    const int n = 20000;
    for (int i = 0; i < n; ++i) linhas += QDate(2100, 1, 1).addDays(i).toString("dd/MM/yyyy").toLatin1() + ";F\r\n\r\n";
    QWidget outra;
    auto* botao = new QPushButton("outra", &outra);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    outra.show();
    QTimer t;
    bool cancelarHabilitado = false, sairHabilitado = true;
    QString mostrado;
    quandoMostrar(*f, "Carregad", t, [&] {
        mostrado = f->lblProgresso->text();
        cancelarHabilitado = f->cmdCancelar->isEnabled();
        sairHabilitado = f->cmdSair->isEnabled();
        QTest::mouseClick(botao, Qt::LeftButton);
        QTest::mouseClick(f->cmdCancelar, Qt::LeftButton);
    }, 1);
    carregar(*f, arquivo(linhas));
    EXPECT_TRUE(cancelarHabilitado);
    EXPECT_FALSE(sairHabilitado);
    EXPECT_EQ(cliques, 0);
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    const int gravados = valor("SELECT count(*) FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2100-01-01'").toInt();
    EXPECT_GT(gravados, 0);
    EXPECT_LT(gravados, n);
    EXPECT_EQ(s->last().text, QString("Carga cancelada: %1 de %2 feriados do arquivo foram gravados.").arg(gravados).arg(n));
    EXPECT_EQ(mostrado, QString("Carregadas %1 de %2 linhas...").arg(gravados).arg(n));
    EXPECT_EQ(s->last().title, "Carga");
    EXPECT_TRUE(f->cmdCarga->isEnabled());
    EXPECT_TRUE(f->cmdSair->isEnabled());
    EXPECT_FALSE(f->cmdCancelar->isEnabled());
    EXPECT_EQ(f->lblProgresso->text(), "");
}

namespace {

// Where a window inside the main window draws its close box, in its own coordinates.
QPoint caixaDeFechar(QMdiSubWindow& sub) {
    QStyleOptionTitleBar o;
    o.initFrom(&sub);
    o.subControls = QStyle::SC_All;
    o.titleBarFlags = sub.windowFlags();
    o.titleBarState = int(sub.windowState()) | QStyle::State_Active;
    o.text = sub.windowTitle();
    o.rect = QRect(0, 0, sub.width(), sub.style()->pixelMetric(QStyle::PM_TitleBarHeight, &o, &sub));
    return sub.style()->subControlRect(QStyle::CC_TitleBar, &o, QStyle::SC_TitleBarCloseButton, &sub).center();
}

// A window maximised inside the main window has its buttons at the right of the menu bar: the
// close box there, in the coordinates of the widget that draws them.
QPoint caixaDeFecharNaBarra(QWidget& botoes) {
    QStyleOptionComplex o;
    o.initFrom(&botoes);
    o.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    return botoes.style()->subControlRect(QStyle::CC_MdiControls, &o, QStyle::SC_MdiCloseButton, &botoes).center();
}

}  // namespace

// Both loads, opened from the menu in the main window, stopped midway as a user stops them: a
// click on Cancelar, Alt+C, the window's close box (in its frame, or at the right of the menu
// bar when the window is maximised). Each
// arrives at the main window first, as the platform delivers it; a click on another window in
// the meantime is dropped. The holidays keep the lines stored before the stop and say how many;
// the CDI table keeps nothing; the window closed by its box goes once the load has stopped.
TEST_F(Cargas, ParadaPeloUsuarioChegaPelaJanela) {
    MDIMain& m = janela_principal::propria();
    m.resize(1024, 768);
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    QWidget outra;
    auto* botao = new QPushButton("outra", &outra);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] { ++cliques; });
    outra.show();

    const int n = 20000;
    QByteArray feriados, taxas;
    for (int i = 0; i < n; ++i) feriados += QDate(2100, 1, 1).addDays(i).toString("dd/MM/yyyy").toLatin1() + ";F\r\n";
    for (int p = 1; p <= n; ++p) taxas += QByteArray::number(p) + ";9,5;9,75\r\n";
    const QString arqFeriados = arquivo(feriados, "feriados.csv"), arqTaxas = arquivo(taxas, "cdi.csv");

    struct Parada {
        const char* como;
        std::function<void(JanelaCarga&, QMdiSubWindow&)> fazer;
        bool fecha;
        bool maximizada = false;
    };
    const Parada paradas[] = {
        {"clique em Cancelar", [](JanelaCarga& f, QMdiSubWindow&) { pelaJanela::clicar(*f.cmdCancelar); }, false},
        {"Alt+C", [](JanelaCarga& f, QMdiSubWindow&) { pelaJanela::tecla(f, Qt::Key_C, Qt::AltModifier); }, false},
        {"caixa de fechar", [](JanelaCarga&, QMdiSubWindow& sub) { pelaJanela::clicar(sub, caixaDeFechar(sub)); },
         true},
        {"caixa de fechar na barra de menus",
         [&m](JanelaCarga&, QMdiSubWindow&) {
             QWidget* botoes = m.menuBar()->cornerWidget(Qt::TopRightCorner);
             ASSERT_TRUE(botoes && botoes->isVisible());
             pelaJanela::clicar(*botoes, caixaDeFecharNaBarra(*botoes));
         },
         true, true},
    };
    struct Carga {
        const char* item;
        const char* form;
        QString arquivo;
        // After the stop: the message expected and the rows the load left.
        std::function<QString()> mensagem;
        std::function<int()> gravados;
    };
    const auto feriadosGravados = [this] {
        return valor("SELECT count(*) FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2100-01-01'").toInt();
    };
    const Carga cargas[] = {
        {"MnuCargaFeriados", "frm_Cad_Feriado_Carga", arqFeriados,
         [&] { return QString("Carga cancelada: %1 de %2 feriados do arquivo foram gravados.").arg(feriadosGravados()).arg(n); },
         feriadosGravados},
        {"MnuCargaCdi", "frm_Cad_CDI_Carga", arqTaxas, [] { return QString("Carga cancelada. Nenhuma taxa do arquivo foi gravada."); },
         [this] { return termos("2024-08-20").toInt(); }},
    };
    for (const Carga& c : cargas)
        for (const Parada& p : paradas) {
            SCOPED_TRACE(std::string(c.form) + ", " + p.como);
            db->exec("DELETE FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2100-01-01'");
            s->clear();
            cliques = 0;
            m.abrir(c.item);
            auto* f = qobject_cast<JanelaCarga*>(FormHelper::aberta(c.form));
            ASSERT_TRUE(f);
            auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
            ASSERT_TRUE(sub);
            if (auto* cdi = qobject_cast<frm_Cad_CDI_Carga*>(f)) datar(*cdi, QDate(2024, 8, 20));
            if (p.maximizada) sub->showMaximized();
            else sub->showNormal();
            QTimer t;
            quandoMostrar(*f, "Carregadas", t, [&] {
                pelaJanela::clicar(*botao);
                p.fazer(*f, *sub);
            }, 1);
            carregar(*f, c.arquivo);
            EXPECT_EQ(cliques, 0);
            ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
            EXPECT_EQ(s->last().text, c.mensagem());
            EXPECT_EQ(s->last().title, "Carga");
            const int gravados = c.gravados();
            EXPECT_LT(gravados, n);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidget* aberta = FormHelper::aberta(c.form);
            if (p.fecha) {
                EXPECT_FALSE(aberta && aberta->isVisible());
            } else {
                ASSERT_EQ(aberta, f);
                EXPECT_TRUE(f->cmdCarga->isEnabled());
                EXPECT_FALSE(f->cmdCancelar->isEnabled());
                sub->close();
                QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
}

// A CDI load closed by its close box while it writes rolls back whatever it wrote, says so, and
// the window closes once the load has stopped; cancelled while the file is checked, nothing is
// asked or written.
TEST_F(Cargas, CdiCanceladaNaoDeixaNada) {
    QByteArray linhas;
    for (int p = 1; p <= 30000; ++p) linhas += QByteArray::number(p) + ";9,5;9,75\r\n";
    const QString caminho = arquivo(linhas);
    {
        auto f = abrir<frm_Cad_CDI_Carga>();
        datar(*f, QDate(2024, 8, 20));
        QTimer t;
        quandoMostrar(*f, "Carregadas", t, [&] { f->close(); });
        carregar(*f, caminho);
        ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
        EXPECT_EQ(s->last().text, "Carga cancelada. Nenhuma taxa do arquivo foi gravada.");
        EXPECT_EQ(termos("2024-08-20"), "0");
        EXPECT_FALSE(f->isVisible());
    }
    s->clear();
    auto f = abrir<frm_Cad_CDI_Carga>();
    datar(*f, QDate(2024, 8, 20));
    QTimer t;
    quandoMostrar(*f, "Verificando a linha", t, [&] { QTest::mouseClick(f->cmdCancelar, Qt::LeftButton); });
    carregar(*f, caminho);
    EXPECT_EQ(s->texts(), QStringList{"Carga cancelada. Nada foi gravado."});
    EXPECT_EQ(termos("2024-08-20"), "0");
    EXPECT_TRUE(f->isVisible());
}

// When a load ends the label tells every line written, not the one before the last, while the
// box says the load is done.
TEST_F(Cargas, FimDaCargaMostraTodasAsLinhas) {
    const auto noSucesso = [this](JanelaCarga& j) {
        auto visto = std::make_shared<QString>();
        s->answerWith([&j, visto](const ui::Message&) {
            *visto = j.lblProgresso->text();
            return int(ui::vbOK);
        });
        return visto;
    };
    {
        auto f = abrir<frm_Cad_Feriado_Carga>();
        const auto visto = noSucesso(*f);
        carregar(*f, arquivo("01/03/2031;A\r\n02/03/2031;B\r\n03/03/2031;C\r\n"));
        EXPECT_EQ(s->texts(), QStringList{"Carga realizada com sucesso."});
        EXPECT_EQ(*visto, "Carregadas 3 de 3 linhas.");
        EXPECT_EQ(f->lblProgresso->text(), "");
    }
    s->clear();
    {
        auto f = abrir<frm_Cad_CDI_Carga>();
        datar(*f, QDate(2024, 8, 16));
        const auto visto = noSucesso(*f);
        carregar(*f, arquivo("30;13,65%;13,70%\r\n60;13.7;13,8\r\n"));
        EXPECT_EQ(s->texts(), QStringList{"Carga realizada com sucesso."});
        EXPECT_EQ(*visto, "Carregadas 2 de 2 linhas.");
    }
}

// A file changed while it is loaded (lines added, the file cut short, a line rewritten in place)
// stops the load before any line the check did not read: the holidays keep what was stored and
// the answer counts exactly that; the CDI table keeps nothing, even when the file grew while the
// question to overwrite was open.
TEST_F(Cargas, ArquivoMudadoNaCargaNaoGravaOQueNaoFoiVerificado) {
    // Long lines: a few thousand of them span several of the blocks the file is read in.
    const int n = 3000;
    const QByteArray descricao = ";F" + QByteArray(28, ' ') + "\r\n";
    QByteArray linhas;
    for (int i = 0; i < n; ++i) linhas += QDate(2100, 1, 1).addDays(i).toString("dd/MM/yyyy").toLatin1() + descricao;
    struct Caso {
        const char* nome;
        std::function<void(QFile&)> mudar;
        QString como;
    };
    const Caso casos[] = {
        {"três linhas a mais", [](QFile& f) { f.seek(f.size()); f.write("01/01/2200;X\r\n02/01/2200;Y\r\n03/01/2200;Z\r\n"); },
         "ficou mais longo"},
        {"cortado nas 2000 primeiras", [&](QFile& f) { f.resize(linhas.size() / n * 2000); }, "ficou mais curto"},
        {"última linha reescrita", [&](QFile& f) { f.seek(f.size() - descricao.size() + 1); f.write("G"); },
         "teve linhas alteradas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("DELETE FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2100-01-01'");
        s->clear();
        auto f = abrir<frm_Cad_Feriado_Carga>();
        const QString caminho = arquivo(linhas);
        QTimer t;
        quandoMostrar(*f, "Carregadas", t, [&] {
            QFile arq(caminho);
            ASSERT_TRUE(arq.open(QIODevice::ReadWrite));
            c.mudar(arq);
        }, 500);
        carregar(*f, caminho);
        ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
        const int gravados = valor("SELECT count(*) FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2100-01-01'").toInt();
        EXPECT_GT(gravados, 500);
        EXPECT_LT(gravados, n);
        EXPECT_EQ(s->last().text, QString("O arquivo mudou depois de verificado (%1): %2 de %3 feriados do arquivo foram "
                                          "gravados, até a linha %2; as linhas seguintes não foram gravadas.")
                                      .arg(c.como).arg(gravados).arg(n));
        EXPECT_EQ(valor("SELECT count(*) FROM cnc_feriado_bancario WHERE Fer_Data_Feriado >= '2200-01-01' "
                        "OR trim(Fer_Descricao) <> 'F' AND Fer_Data_Feriado >= '2100-01-01'"),
                  "0");
        EXPECT_TRUE(f->cmdCarga->isEnabled());
    }

    QByteArray taxas;
    for (int p = 1; p <= 6000; ++p) taxas += QByteArray::number(p) + ";9,5000;9,7500\r\n";
    const QString acrescentar = "6001;1;1\r\n";
    for (const bool naPergunta : {false, true}) {
        SCOPED_TRACE(naPergunta ? "uma linha a mais com a pergunta aberta" : "cortado no meio");
        s->clear();
        auto f = abrir<frm_Cad_CDI_Carga>();
        // 31/07/2024 holds a table of 360 terms: its reload asks first.
        datar(*f, naPergunta ? QDate(2024, 7, 31) : QDate(2024, 8, 21));
        const QString antes = termos(naPergunta ? "2024-07-31" : "2024-08-21");
        const QString caminho = arquivo(taxas);
        QTimer t;
        if (naPergunta) {
            s->answerWith([&](const ui::Message&) {
                QFile arq(caminho);
                EXPECT_TRUE(arq.open(QIODevice::Append));
                arq.write(acrescentar.toLatin1());
                return int(ui::vbYes);
            });
        } else {
            quandoMostrar(*f, "Carregadas", t, [&] { QFile(caminho).resize(taxas.size() / 6); }, 500);
        }
        carregar(*f, caminho);
        EXPECT_EQ(s->last().text, QString("O arquivo mudou depois de verificado (%1): nenhuma taxa do arquivo foi gravada.")
                                      .arg(naPergunta ? "ficou mais longo" : "ficou mais curto"));
        EXPECT_EQ(termos(naPergunta ? "2024-07-31" : "2024-08-21"), antes);
    }
}

// The CDI load's session lost under a term: nothing of the table stays, and the answer is the
// one sentence of a lost session with the driver's words once, no frame or number around it.
TEST_F(Cargas, CdiConexaoPerdidaNaoDeixaNadaEDizPorque) {
    db->exec("CREATE FUNCTION cai_no_prazo() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
             "IF NEW.Prazo_Dias = 40 THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END $$");
    db->exec("CREATE TRIGGER cai_cdi BEFORE INSERT ON cnc_recebiveis_cdi FOR EACH ROW EXECUTE FUNCTION cai_no_prazo()");
    auto f = abrir<frm_Cad_CDI_Carga>();
    datar(*f, QDate(2024, 8, 22));
    QByteArray linhas;
    for (int p = 1; p <= 60; ++p) linhas += QByteArray::number(p) + ";9,5;9,75\r\n";
    carregar(*f, arquivo(linhas));
    ASSERT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
    const QString texto = s->last().text;
    const QString frase = "A conexão com o banco de dados foi perdida e a operação não foi concluída: nada foi gravado. "
                          "Tente de novo. (";
    EXPECT_TRUE(texto.startsWith(frase) && texto.endsWith(")") && texto.size() > frase.size() + 1) << texto.toStdString();
    EXPECT_EQ(texto.count("A conexão"), 1) << texto.toStdString();
    EXPECT_EQ(s->last().title, "Erro");
    db->exec("DROP TRIGGER cai_cdi ON cnc_recebiveis_cdi");
    EXPECT_EQ(termos("2024-08-22"), "0");
}

// Another user's load of the same CDI date holds its terms in an open transaction: the load says
// so on its progress line, and Cancelar gives up with nothing of the file written; when the other
// load ends instead, this one stops naming the date, nothing of its file written over the other's.
TEST_F(Cargas, CdiEsperandoOutroUsuarioDizECancela) {
    const QString kFrase = "Outro usuário está gravando a tabela CDI desta data; aguardando que termine. "
                           "Cancelar desiste sem gravar nada.";
    const struct {
        const char* nome;
        bool cancelar;
        QStringList mensagens;
        QString prazo30, prazo60, prazo90;
    } casos[] = {
        {"Cancelar", true, {"Carga cancelada. Nenhuma taxa do arquivo foi gravada."}, "-", "-", "-"},
        {"o outro termina", false, {"Outro usuário gravou a tabela CDI de 20/08/2024 durante esta carga: nenhuma taxa do "
                                    "arquivo foi gravada. Carregue o arquivo de novo para decidir se a sobrescreve."},
         "1.0000/1.0000", "-", "9.0000/9.0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        db->exec("DELETE FROM cnc_recebiveis_cdi WHERE Data_Referencia = '2024-08-20'");
        auto f = abrir<frm_Cad_CDI_Carga>();
        datar(*f, QDate(2024, 8, 20));
        OutraSessao outro(db->connectionString("zel_dados"));
        for (const char* linha : {"30, 1, 1", "90, 9, 9"})
            outro.execute(QString("SELECT * FROM SP_CNC_RECEBIVEIS_CDI_INC('20/08/2024', %1, 'Admin')").arg(linha));
        QTimer t;
        QString mostrado;
        quandoMostrar(*f, "Outro usuário", t, [&] {
            mostrado = f->lblProgresso->text();
            if (c.cancelar) QTest::mouseClick(f->cmdCancelar, Qt::LeftButton);
            else outro.confirmarQuandoEsperarem();
        }, -1);
        carregar(*f, arquivo("30;2;2\r\n60;3;3\r\n"));
        outro.aguardar();
        EXPECT_EQ(mostrado, kFrase);
        EXPECT_EQ(s->texts(), c.mensagens);
        EXPECT_EQ(f->lblProgresso->text(), "");
        EXPECT_TRUE(f->cmdCarga->isEnabled());
        if (c.cancelar) {
            // Nothing of this load, and the other's still only its own until it ends.
            EXPECT_EQ(termos("2024-08-20"), "0");
            continue;
        }
        EXPECT_EQ(cdi("2024-08-20", 30), c.prazo30);
        EXPECT_EQ(cdi("2024-08-20", 60), c.prazo60);
        EXPECT_EQ(cdi("2024-08-20", 90), c.prazo90);
    }
}

// The reload's question was answered for the table as it was then: another user's load of the date
// committed after it (at once, or while this load waited for his rows) is not written over. The
// load names the date and writes nothing; the other's table stays as he left it.
// Two loads of a date that had no table, with no term in common: the second waits for the first
// (said so), and once the first commits it writes nothing of its file and says why; the date's
// table is the first file's alone, never the two files mixed.
TEST_F(Cargas, CdiDuasCargasDeUmaDataNovaNaoSeMisturam) {
    db->exec("DELETE FROM cnc_recebiveis_cdi WHERE Data_Referencia = '2024-08-23'");
    OutraSessao outro(db->connectionString("zel_dados"));
    outro.execute("INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis, "
                  "Usuario_Altr) VALUES ('2024-08-23', 120, 8, 8, 'Admin')");
    auto f = abrir<frm_Cad_CDI_Carga>();
    datar(*f, QDate(2024, 8, 23));
    QTimer t;
    QString mostrado;
    quandoMostrar(*f, "Outro usuário", t, [&] {
        mostrado = f->lblProgresso->text();
        outro.confirmarQuandoEsperarem();
    }, -1);
    carregar(*f, arquivo("30;2;2\r\n60;3;3\r\n"));
    outro.aguardar();
    EXPECT_EQ(mostrado, "Outro usuário está gravando a tabela CDI desta data; aguardando que termine. "
                        "Cancelar desiste sem gravar nada.");
    EXPECT_EQ(s->texts(), QStringList{"Outro usuário gravou a tabela CDI de 23/08/2024 durante esta carga: nenhuma taxa "
                                      "do arquivo foi gravada. Carregue o arquivo de novo para decidir se a sobrescreve."});
    EXPECT_EQ(cdi("2024-08-23", 30), "-");
    EXPECT_EQ(cdi("2024-08-23", 60), "-");
    EXPECT_EQ(cdi("2024-08-23", 120), "8.0000/8.0000");
}

TEST_F(Cargas, CdiOutroUsuarioGravouDepoisDaPergunta) {
    const QString kRecusa = "Outro usuário gravou a tabela CDI de 23/08/2024 durante esta carga: nenhuma taxa do "
                            "arquivo foi gravada. Carregue o arquivo de novo para decidir se a sobrescreve.";
    const QString kFrase = "Outro usuário está gravando a tabela CDI desta data; aguardando que termine. "
                           "Cancelar desiste sem gravar nada.";
    const QString kOutro = "DELETE FROM cnc_recebiveis_cdi WHERE Data_Referencia = '2024-08-23' AND Prazo_Dias = 30; "
                           "INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, "
                           "Taxa_DI_Dias_Uteis, Usuario_Altr) VALUES ('2024-08-23', 30, 7, 7, 'Admin'), "
                           "('2024-08-23', 120, 8, 8, 'Admin')";
    const struct {
        const char* nome;
        bool outro;           // another user reloads the date after the question
        bool aberta;          // ... still writing when this load begins, until it waits
        QStringList mensagens;
        QString prazo30, prazo60, prazo120;
    } casos[] = {
        {"ninguém mais", false, false, {"Carga realizada com sucesso."}, "2.0000/2.0000", "3.0000/3.0000", "-"},
        {"o outro grava antes", true, false, {kRecusa}, "7.0000/7.0000", "5.0000/5.0000", "8.0000/8.0000"},
        {"o outro termina na espera", true, true, {kRecusa}, "7.0000/7.0000", "5.0000/5.0000", "8.0000/8.0000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        s->clear();
        db->exec("DELETE FROM cnc_recebiveis_cdi WHERE Data_Referencia = '2024-08-23'");
        db->exec("INSERT INTO cnc_recebiveis_cdi (Data_Referencia, Prazo_Dias, Taxa_DI_Dias_Corridos, Taxa_DI_Dias_Uteis, "
                 "Usuario_Altr) VALUES ('2024-08-23', 30, 4, 4, 'Admin'), ('2024-08-23', 60, 5, 5, 'Admin')");
        auto f = abrir<frm_Cad_CDI_Carga>();
        datar(*f, QDate(2024, 8, 23));
        std::optional<OutraSessao> outro;
        QStringList perguntas;
        s->answerWith([&](const ui::Message& m) {
            if (m.buttons != ui::vbYesNo) return int(ui::vbOK);
            perguntas << m.text;
            if (c.aberta) {
                outro.emplace(db->connectionString("zel_dados"));
                for (const QString& t : kOutro.split("; ")) outro->execute(t);
            } else if (c.outro) {
                for (const QString& t : kOutro.split("; ")) db->exec(t);
            }
            return int(ui::vbYes);
        });
        QTimer t;
        QString mostrado;
        // The other load ends once this one has said it waits for it.
        if (c.aberta)
            quandoMostrar(*f, "Outro usuário", t, [&] {
                mostrado = f->lblProgresso->text();
                outro->confirmarQuandoEsperarem();
            }, -1);
        carregar(*f, arquivo("30;2;2\r\n60;3;3\r\n"));
        if (outro) outro->aguardar();
        EXPECT_EQ(perguntas, QStringList{"Esta Tabela CDI já foi carregada anteriormente.\r\n\r\n"
                                         "Deseja realmente sobescrever a tabela de CDI?"});
        EXPECT_EQ(s->texts().mid(1), c.mensagens);
        EXPECT_EQ(mostrado, c.aberta ? kFrase : QString());
        EXPECT_EQ(cdi("2024-08-23", 30), c.prazo30);
        EXPECT_EQ(cdi("2024-08-23", 60), c.prazo60);
        EXPECT_EQ(cdi("2024-08-23", 120), c.prazo120);
        EXPECT_TRUE(f->cmdCarga->isEnabled());
    }
}
