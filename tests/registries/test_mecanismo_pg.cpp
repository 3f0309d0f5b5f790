// The parts of the mechanism the five registries do not use, through a definition written
// here over the acquirer rows: the filtered list, a key of three parts, the export, a load
// that fails with the window left open.
#include "ExportarCadastro.h"
#include "Registros.h"
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace registries;

namespace {

RegistryDefinition base() {
    RegistryDefinition d = defAcquirer();
    d.lista.fabrica = nullptr;
    return d;
}

QString arquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString("<sem arquivo>");
}

}  // namespace

// A hook that names a control its window lacks fails the window's making with both names,
// whether it asks through the window or the mechanism reads a field the layout did not make.
TEST_F(Registros, ControleAusenteNaConstrucao) {
    struct Caso {
        const char* nome;
        std::function<void(RegistryDefinition&)> errar;
        QString controle;
    } casos[] = {
        {"hook", [](RegistryDefinition& d) { d.montar = [](RegistryMaintenance& f) { f.controle<QLineEdit>("txtVANN"); }; },
         "txtVANN"},
        {"campo", [](RegistryDefinition& d) { d.montar = [](RegistryMaintenance& f) { f.definirCampo("txtVANN", "x"); }; },
         "txtVANN"},
    };
    for (const Caso& c : casos) {
        RegistryDefinition d = base();
        c.errar(d);
        try {
            RegistryMaintenance f(d);
            ADD_FAILURE() << c.nome << ": the window was made";
        } catch (const forms::ControleAusente& e) {
            EXPECT_EQ(e.janela(), d.nome) << c.nome;
            EXPECT_EQ(e.controle(), c.controle) << c.nome;
        }
    }
}

// Filters on the held rows: a filter that leaves nothing says so and disables Selecionar and
// the grid; Limpar shows every row again; a remaining row can be chosen.
TEST_F(Registros, ListaFiltrada) {
    RegistryDefinition d = base();
    d.lista.filtros = {{{.controle = "txtFiltroNome", .nomeRotulo = "lblFiltroNome", .rotulo = "Nome VAN:"},
                        "Acq_Nome_Van LIKE '%1*'"}};
    d.lista.vazio = Vazio::Verifica;
    RegistryMaintenance f(d);
    f.show();
    int total = 0, filtradas = -1;
    bool selecionarVazio = true, gradeVazia = true, selecionarDepois = false;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        total = l.recordset().recordCount();
        type(w, "txtFiltroNome", "NADA");
        click(w, "cmdLocalizar");
        selecionarVazio = habilitado(w, "cmdSelecionar");
        gradeVazia = l.grade()->grid()->isEnabled();
        click(w, "cmdLimpar");
        EXPECT_EQ(l.recordset().recordCount(), total);
        EXPECT_EQ(texto(w, "txtFiltroNome"), "");
        type(w, "txtFiltroNome", "VAN S");
        click(w, "cmdLocalizar");
        filtradas = l.recordset().recordCount();
        selecionarDepois = habilitado(w, "cmdSelecionar");
        click(w, "cmdSelecionar");
    });
    click(f, "cmdLocalizar");
    EXPECT_EQ(s->texts(), QStringList{"Nenhum registro foi encontrado!"});
    EXPECT_EQ(s->messages().value(0).title, "");
    EXPECT_GT(total, 1);
    EXPECT_FALSE(selecionarVazio);
    EXPECT_FALSE(gradeVazia);
    EXPECT_EQ(filtradas, 1);
    EXPECT_TRUE(selecionarDepois);
    EXPECT_EQ(f.iModo(), 2);
    EXPECT_EQ(texto(f, "txtVAN"), "VAN SEGUNDA");
}

// A filter that queries again with the filter's value (NULL when empty).
TEST_F(Registros, ListaFiltradaConsultandoDeNovo) {
    RegistryDefinition d = base();
    d.lista.filtros = {{{.controle = "txtFiltroCodigo"}, {}}};
    d.lista.consultaDeNovo = true;
    d.lista.consulta = {"CNC_CONS_ACQ", {campo("txtFiltroCodigo", Aspas::TextoOuNulo), nulo()}};
    d.lista.vazio = Vazio::Verifica;
    RegistryMaintenance f(d);
    f.show();
    QList<int> contagens;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        contagens << l.recordset().recordCount();
        type(w, "txtFiltroCodigo", "03");
        click(w, "cmdLocalizar");
        contagens << l.recordset().recordCount();
        click(w, "cmdLimpar");
        contagens << l.recordset().recordCount();
        click(w, "cmdSair");
    });
    click(f, "cmdLocalizar");
    EXPECT_EQ(contagens, (QList<int>{4, 1, 4}));
    EXPECT_TRUE(s->messages().isEmpty());
}

// A key of three or five parts: Localizar shows the list while any part is missing, the list
// hands back every declared column in strKeys, and the read receives them.
TEST_F(Registros, ChaveDeVariasPartes) {
    for (const int n : {3, 5}) {
        RegistryDefinition d = base();
        d.chaves = {{.controle = "txtK1", .coluna = "Acq_Codigo_Acquirer"},
                    {.controle = "txtK2", .coluna = "Acq_Nome_Van"},
                    {.controle = "txtK3"}};
        d.leitura = {"CNC_CONS_ACQ", {busca(0), busca(1)}};
        d.lista.retorno = {"Acq_Codigo_Acquirer", "Acq_Nome_Van", "Acq_Codigo_Acquirer"};
        QStringList esperada {"03", "VAN BENEFICIOS", "03"};
        if (n == 5) {
            d.chaves << registries::Campo{.controle = "txtK4"} << registries::Campo{.controle = "txtK5"};
            d.lista.retorno << "Acq_Nome_Van" << "Acq_Codigo_Acquirer";
            esperada << "VAN BENEFICIOS" << "03";
        }
        QStringList lida;
        d.depois[Passo::Localizar] = [&](RegistryMaintenance& m) { lida = m.busca(); };
        RegistryMaintenance f(d);
        f.show();
        type(f, "txtK1", "01");
        type(f, "txtK2", "VAN PRIMEIRA");
        escolherNaLista("Acq_Codigo_Acquirer", "03");
        click(f, "cmdLocalizar");
        EXPECT_EQ(lida, esperada) << n;
        EXPECT_EQ(f.iModo(), 2);
        EXPECT_EQ(texto(f, "txtK2"), "VAN BENEFICIOS");
        EXPECT_TRUE(f.strKeys.isEmpty());
        for (const char* k : {"txtK1", "txtK2", "txtK3"}) EXPECT_FALSE(habilitado(f, k)) << k;
    }
}

// The export through the shared dialog and writer: the file and its log row; an empty result
// gives the header line alone.
TEST_F(Registros, Exportacao) {
    RegistryDefinition d = base();
    d.exportacao.consulta = {"CNC_CONS_ACQ", {nulo(), nulo()}};
    d.exportacao.colunas = {{"Codigo", "Acq_Codigo_Acquirer"}, {"Nome", "Acq_Nome_Van"}};
    d.exportacao.codigoLog = 601001;
    d.exportacao.texto = "Exportação de Acquirers";
    globals::gbLogAtivo = true;
    const QString caminho = pasta.filePath("acq.txt");
    auto exportar = [&](RegistryMaintenance& f) {
        exportarCadastro(*s, f, "Cadastro de Acquirer", caminho);
    };
    {
        RegistryMaintenance f(d);
        f.show();
        EXPECT_TRUE(habilitado(f, "cmdExporta"));
        // A captioned button among the actions, not a picture among the search buttons.
        EXPECT_EQ(control<QPushButton>(f, "cmdExporta")->text(), "E&xportar");
        EXPECT_TRUE(control<QWidget>(f, "framAcoesCad")->isAncestorOf(control<QWidget>(f, "cmdExporta")));
        exportar(f);
        EXPECT_EQ(s->last().text, "Exportação concluída!");
        const QString conteudo = arquivo(caminho);
        EXPECT_TRUE(conteudo.startsWith("\"Codigo\";\"Nome\"\r\n\"01\";\"VAN PRIMEIRA\"\r\n")) << conteudo.toStdString();
        EXPECT_EQ(logTextos(601001), QStringList{"Exportação de Acquirers p/ " + caminho});
        click(f, "cmdAdiciona");
        EXPECT_FALSE(habilitado(f, "cmdExporta"));
    }
    d.exportacao.consulta = {"CNC_CONS_ACQ", {literal("'QQ'"), nulo()}};
    RegistryMaintenance f(d);
    f.show();
    exportar(f);
    EXPECT_EQ(arquivo(caminho), "\"Codigo\";\"Nome\"\r\n");
    // The row is written before the query: a query that fails still leaves the request logged.
    d.exportacao.consulta = {"CNC_NAO_EXISTE", {nulo()}};
    RegistryMaintenance g(d);
    g.show();
    s->clear();
    const QString outro = pasta.filePath("falha.txt");
    exportarCadastro(*s, g, "Cadastro de Acquirer", outro);
    EXPECT_EQ(s->messages().size(), 1);
    EXPECT_NE(s->last().text, "Exportação concluída!");
    EXPECT_FALSE(QFile::exists(outro));
    EXPECT_EQ(logTextos(601001), (QStringList{"Exportação de Acquirers p/ " + caminho, "Exportação de Acquirers p/ " + caminho,
                                              "Exportação de Acquirers p/ " + outro}));
}

// A load the base fails (a declared call with one argument too many) with the window left open:
// the general sentence, the window counted, and closing it gives the count back.
TEST_F(Registros, CargaQueFalhaFicaContada) {
    RegistryDefinition d = base();
    d.campos << Campo{.controle = "dcFalha", .tipo = Tipo::Combo, .origem = {"CNC_CONS_ACQ", {nulo(), nulo(), nulo()}},
                      .colunaLista = "x", .colunaVinculada = "y"};
    auto* f = new RegistryMaintenance(d);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(globals::giFormsAbertos, 1);
    ASSERT_EQ(s->messages().size(), 1);
    EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao realizar operação. Operação cancelada.\r\r"
                                          "Erro (-2147171504)"));
    f->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(globals::giFormsAbertos, 0);
}

// Real keys in the search list: Enter in a filter box searches, Enter in the list selects
// the current row; Enter in the window's key box searches.
TEST_F(Registros, ListaTeclas) {
    RegistryDefinition d = base();
    d.lista.filtros = {{{.controle = "txtFiltroNome", .nomeRotulo = "lblFiltroNome", .rotulo = "Nome VAN:"},
                        "Acq_Nome_Van LIKE '%1*'"}};
    RegistryMaintenance f(d);
    f.show();
    int filtradas = -1;
    s->onModal([&](QWidget& w) {
        auto& l = static_cast<RegistrySearch&>(w);
        w.show();
        QApplication::setActiveWindow(&w);
        auto* filtro = control<QLineEdit>(w, "txtFiltroNome");
        filtro->setFocus();
        QTest::keyClicks(filtro, "VAN S");
        QTest::keyClick(filtro, Qt::Key_Return);
        filtradas = l.recordset().recordCount();
        QWidget* lista = l.grade()->grid();
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Return);
    });
    QApplication::setActiveWindow(&f);
    QWidget* chave = f.findChild<QLineEdit*>();
    ASSERT_TRUE(chave);
    chave->setFocus();
    QTest::keyClick(chave, Qt::Key_Return);
    EXPECT_EQ(filtradas, 1);
    EXPECT_EQ(f.iModo(), 2);
    EXPECT_EQ(texto(f, "txtVAN"), "VAN SEGUNDA");
}
