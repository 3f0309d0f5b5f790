// The transaction list's file: the exact bytes of a small fixture with every group off, the
// columns each group adds with the lookups per row on the stand-in, and the export through the
// list with its activity-log row and the file errors that leave the earlier file as it was.
#include "support/ChaveDosTestes.h"
#include "data_access/Database.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "reconciliation/ExportacaoTransacoes.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "shell/SessaoShell.h"

#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QStatusBar>
#include <QLineEdit>
#include <QTableView>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace odbc;
using conciliacao::GruposExportacao;

QByteArray ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

QByteArray cp1252(const QString& s) { return s.toLatin1(); }

// The 45 fields the file reads with every group off, in the file's order.
const char* const kCampos[] = {
    "CSint_NSU_tef", "NSU_Admin", "Conc_NSU_Admin_Alt", "Adm_Codigo_Admin", "Conc_Data_Transacao",
    "Adm_Nome_Administradora", "Loj_Numero_Loja", "LOJ_NOME_LOJA", "CSint_Status_Tef", "CSint_Status_Adm",
    "CSint_Valor_Loja", "CSint_Valor_Admin", "CSint_Valor_Tef", "CSint_Info_Transacao", "Conc_Admin_Mov_Vendas",
    "Conc_Admin_Mov_Financ", "Conc_Admin_Mov_Banco", "Conc_Admin_Evt_Fut", "CSint_Conc_Loja_Tef", "ORIGEM_ADMIN",
    "ORIGEM_TEF", "ORIGEM_LOJA", "CSint_Codigo_Resposta", "CSint_Numero_Parcelas", "CDet_Numero_RV", "prod_codigo",
    "CSint_PDV", "CDet_Operador_PDV", "CDet_Ident_Terminal", "CSint_Data_Contabil", "CDet_Data_Terminal",
    "CSint_Tipo_Captura", "CDet_Modo_Entrada", "CDet_Modalidade_Pagto", "CDet_Cod_Processamento",
    "CDet_Valor_Acrescimo", "CSint_Tipo_Plano", "CSint_Codigo_Autorizacao", "Csint_Status_DV_Valor",
    "CSint_Status_DV_Taxa", "Csint_Status_DV_Pag", "CDet_Numero_Cupom", "Conc_Tipo_Transacao", "conc_numero_pedido",
    "conc_nsu_admin"};

int tipo(const char* campo) {
    const QString c = QString::fromLatin1(campo).toLower();
    if (c.startsWith("csint_valor") || c == "cdet_valor_acrescimo") return adDouble;
    if (c == "nsu_admin" || c == "conc_nsu_admin" || c == "conc_numero_pedido") return adBigInt;
    if (c == "loj_numero_loja" || c == "csint_numero_parcelas") return adInteger;
    if (c == "conc_data_transacao" || c == "cdet_data_terminal") return adDBTimeStamp;
    if (c == "csint_data_contabil") return adDBDate;
    return adVarChar;
}

Recordset fixture() {
    QList<Field> campos;
    for (const char* c : kCampos) campos.append({QString::fromLatin1(c), tipo(c)});
    Recordset rs(campos);
    const QVariant N;
    const QDateTime venda(QDate(2024, 6, 12), QTime(14, 37, 53));
    // A sale with an administrator NSU, a card of 16 digits, Null coupon and order, a store
    // name holding a double quote and a semicolon.
    rs.addRow({" 0202 ", qlonglong(123), "TID1 ", "01", venda, "ALFA CARD", 100, "LOJA \"A\";B", "C", "X", 10.5, 1234.56,
               0.0, "4111111111111111", "00", "CM", "  ", N, "DV", "*", N, "*", "00", 3, "RV1", "CC", "PDV07", "OP1",
               "T01", QDate(2024, 6, 12), QDateTime(QDate(2024, 6, 12), QTime(0, 0)), "1", "020", "05", "003000", N,
               "03", "AB12  ", "X", N, N, N, N, N, qlonglong(123)});
    // An internal id, codes outside the tables, a card cut at "=", blanks kept where stored.
    rs.addRow({N, qlonglong(-7), N, "02", venda.addSecs(60), "BETA", 101, "LOJA B", "Z", N, N, N, N,
               "5555666677778888=2512", N, N, N, N, N, N, "*", N, N, 1, N, N, N, N, N, N, N, N, "099", "  ", N, 2.25,
               N, N, N, "X", "X", "  77 ", "V ", qlonglong(5001), qlonglong(-7)});
    // No NSU at all, a lower-case status, a short card written whole.
    rs.addRow({N, N, N, "03", venda.addDays(1), "GAMA", 102, "LOJA C", "c", "c", N, N, N, "1234567890", N, N, N, N, N,
               N, N, N, N, N, N, N, N, N, N, N, N, N, N, "99", N, N, N, N, N, N, N, N, N, N, N});
    return rs;
}

}  // namespace

// Every group off: the 45 columns, the NSU in "NSU" or "ID_INTERNO" by its sign, the status,
// entry-mode and modality texts, the card mask, Null coupon and order as 0, the values that
// are written with their blanks, and a double quote and a semicolon written unchanged.
TEST(ExportacaoTransacoes, BytesDoArquivoSemGrupos) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("t.txt");
    ListExport::Options o;
    o.columns = conciliacao::colunasExportacao({});
    ASSERT_EQ(o.columns.size(), 45);
    ListExport::writeFile(caminho, fixture(), o);
    const QString esperado = QString::fromUtf8(
        "\"NSU_TEF\";\"NSU\";\"TID\";\"COD_ADMIN\";\"DATA_TRANSACAO\";\"NOME_ADMIN\";\"NUM_LOJA\";\"NOME_LOJA\";"
        "\"STATUS_TEF\";\"STATUS_ADM\";\"VALOR_LOJA\";\"VALOR_ADMIN\";\"VALOR_TEF\";\"INFO_TRANS\";\"MV\";\"MF\";\"MB\";"
        "\"EF\";\"LT\";\"ORIGEM_ADMIN\";\"ORIGEM_TEF\";\"ORIGEM_LOJA\";\"COD_RESPOSTA\";\"NUM_PARCELAS\";\"NUM_RV\";"
        "\"COD_PRODUTO\";\"PDV\";\"OPERADOR_PDV\";\"ID_TERMINAL\";\"DATA_CONTABIL\";\"DATA_TERMINAL\";\"TIPO_CAPTURA\";"
        "\"MODO_ENTRADA\";\"MODALIDADE_PAGTO\";\"COD_PROCESSAMENTO\";\"VALOR_ACRESCIMO\";\"TIPO_PLANO\";"
        "\"COD_AUTORIZACAO\";\"DV_VA\";\"DV_TX\";\"DV_VE\";\"NUM_CUPOM\";\"TIPO_TRANS\";\"NUM_PEDIDO\";\"ID_INTERNO\"\r\n"
        "\" 0202 \";\"123\";\"TID1\";\"01\";\"12/06/2024 14:37:53\";\"ALFA CARD\";\"100\";\"LOJA \"A\";B\";"
        "\"[C] Aprovada\";\"[X] Cancelada\";\"10,5\";\"1234,56\";\"0\";\"411111******1111\";\"00\";\"CM\";\"\";\"\";\"DV\";"
        "\"*\";\"\";\"*\";\"00\";\"3\";\"RV1\";\"CC\";\"PDV07\";\"OP1\";\"T01\";\"12/06/2024\";\"12/06/2024\";\"1\";"
        "\"[020] Magnética\";\"[05] Cartão de Crédito\";\"003000\";\"\";\"03\";\"AB12  \";\"X\";\"\";\"\";\"0\";\"\";\"0\";"
        "\"\"\r\n"
        "\"\";\"\";\"\";\"02\";\"12/06/2024 14:38:53\";\"BETA\";\"101\";\"LOJA B\";\"[Z] Indefinido\";\"[] Indefinido\";"
        "\"\";\"\";\"\";\"555566******8888\";\"\";\"\";\"\";\"\";\"\";\"\";\"*\";\"\";\"\";\"1\";\"\";\"\";\"\";\"\";\"\";"
        "\"\";\"\";\"\";\"[099]\";\"\";\"\";\"2,25\";\"\";\"\";\"\";\"X\";\"X\";\"  77 \";\"V \";\"5001\";\"-7\"\r\n"
        "\"\";\"\";\"\";\"03\";\"13/06/2024 14:37:53\";\"GAMA\";\"102\";\"LOJA C\";\"[c] Indefinido\";\"[c] Indefinido\";"
        "\"\";\"\";\"\";\"1234567890\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
        "\"\";\"\";\"[99]\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"0\";\"\";\"0\";\"\"\r\n");
    EXPECT_EQ(ler(caminho), cp1252(esperado));
}

// The groups add their columns where the file puts them: 76 with all four.
TEST(ExportacaoTransacoes, ColunasDosGrupos) {
    const auto cabecalhos = [](const GruposExportacao& g) {
        QStringList r;
        for (const ListExport::Column& c : conciliacao::colunasExportacao(g)) r << c.header;
        return r;
    };
    const QStringList todos = cabecalhos({true, true, true, true});
    ASSERT_EQ(todos.size(), 76);
    EXPECT_EQ(todos.indexOf("DATA_PAG_REAL"), 5);
    EXPECT_EQ(todos.indexOf("ARQ_LOJA"), 23);
    EXPECT_EQ(todos.indexOf("NOME_ARQ_TEF"), 34);
    EXPECT_EQ(todos.indexOf("CM_MV_DESC"), 48);
    EXPECT_EQ(todos.indexOf("CM_LT_USU"), 62);
    EXPECT_EQ(todos.indexOf("ID_INTERNO"), 72);
    EXPECT_EQ(todos.mid(73), QStringList({"VALOR_PAGO_LOJA", "TAXA_ADMIN", "VALOR_A_RECEBER"}));
    EXPECT_EQ(cabecalhos({true, false, false, false}).size(), 46);
    EXPECT_EQ(cabecalhos({false, false, false, true}).size(), 48);
}

namespace {

class ExportacaoLista : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = true;
    }
    // The list of one query, exported to 'caminho' through the dialog with its two boxes.
    void exportar(const QString& sql, const conciliacao::VisaoLista& visao, const QString& caminho, bool arquivos,
                  bool manuais, std::function<void(QWidget&)> depois = {}, std::function<void(QWidget&)> antes = {}) {
        s->onModal([=, this](QWidget& lista) {
            if (antes) antes(lista);
            s->onModal([=](QWidget& dlg) {
                EXPECT_EQ(dlg.windowTitle(), "Exportação - Conciliação/Movimento de Vendas");
                type(dlg, "txtPathSaida", caminho);
                control<QCheckBox>(dlg, "chkNomesArquivos")->setChecked(arquivos);
                control<QCheckBox>(dlg, "chkDetalhesConciliacoes")->setChecked(manuais);
                click(dlg, "cmdExecutar");
            });
            // What the user sees behind the export's message: the list, not the progress bar.
            s->answerWith([&lista, this](const ui::Message&) {
                listaNaMensagem = control<QTableView>(lista, "dgCons")->isVisibleTo(&lista) &&
                                  control<QStatusBar>(lista, "stBar")->isVisibleTo(&lista);
                return int(ui::vbOK);
            });
            click(lista, "cmdExportar");
            if (depois) depois(lista);
        });
        frmConcilConsGrid::consultar(sql, "Listagem", visao, nullptr);
    }
    bool listaNaMensagem = false;
    static QMap<QString, QString> valores(const QByteArray& arquivo, int linha) {
        const QList<QByteArray> linhas = arquivo.split('\n');
        const auto campos = [](QByteArray l) {
            l = l.trimmed();
            return QString::fromLatin1(l.mid(1, l.size() - 2)).split("\";\"");
        };
        const QStringList cab = campos(linhas[0]), val = campos(linhas[linha]);
        QMap<QString, QString> m;
        for (int i = 0; i < cab.size() && i < val.size(); ++i) m[cab[i]] = val[i];
        EXPECT_EQ(cab.size(), val.size());
        return m;
    }
};

}  // namespace

// Both options on, an instalment list with PBM columns: 76 columns; each processed file's id
// and name, and each dimension's manual reconciliation, read from the base for the row.
TEST_F(ExportacaoLista, GruposComConsultasPorLinha) {
    const QString caminho = pasta.filePath("todos.txt");
    exportar("SELECT g.*, 1.5 AS Valor_Pago_Loja, 2.5 AS Valor_A_Receber FROM VW_Concil_GRID g "
             "WHERE conc_nsu_admin = 9900001 ORDER BY CParc_Numero_Parcela",
             {.transacoesPBM = true, .buscaParcelas = true}, caminho, true, true);
    EXPECT_EQ(s->texts(), QStringList{"Exportação concluída!"});
    EXPECT_TRUE(listaNaMensagem);
    const QByteArray arquivo = ler(caminho);
    ASSERT_EQ(arquivo.count('\n'), 4) << arquivo.constData();
    const auto v = valores(arquivo, 1);
    EXPECT_EQ(v.size(), 76);
    EXPECT_EQ(v["NSU"], "9900001");
    EXPECT_EQ(v["ARQ_VENDAS"], valor("SELECT CSint_AProc_Origem_Vendas FROM cnc_concil_transacao WHERE conc_nsu_admin = 9900001"));
    EXPECT_EQ(v["NOME_ARQ_VENDAS"], "VEN01_20240612_9901.TXT");
    for (const char* o : {"LOJA", "VENDAS", "FINANC", "BANCO", "EF", "TEF"}) {
        const QString id = v[QString("ARQ_") + o];
        EXPECT_EQ(v[QString("NOME_ARQ_") + o],
                  valor("SELECT AProc_Nome_Arquivo FROM cnc_arquivos_processados WHERE AProc_Identidade = " + id))
            << o;
    }
    EXPECT_EQ(v["CM_MV_DESC"], "Venda conferida com o comprovante");
    EXPECT_EQ(v["CM_MV_JUST"], "Venda digitada no PDV");
    EXPECT_EQ(v["CM_MV_USU"], "ANALISTA1");
    EXPECT_EQ(v["CM_MB_JUST"], "");
    EXPECT_EQ(v["CM_LT_USU"], "ADMIN");
    EXPECT_EQ(v["VALOR_PAGO_LOJA"], "1,5");
    EXPECT_EQ(v["VALOR_A_RECEBER"], "2,5");
    EXPECT_FALSE(v["DATA_PAG_REAL"].isNull());
    EXPECT_EQ(logTextos(601007), QStringList{"Exportação de Transações p/ " + caminho});
}

// The forecast's transactions reach the same list: their view carries every column the list
// shows and its file reads, an instalment's own statuses in place of its sale's.
TEST_F(ExportacaoLista, TransacoesDaPrevisao) {
    const QString sql = "SELECT * FROM VW_CONCIL_GRID_PREC WHERE CParc_Numero_Parcela IS NOT NULL "
                        "AND NSU_Admin IS NOT NULL ORDER BY conc_nsu_admin, CParc_Numero_Parcela LIMIT 3";
    const Recordset rs = database::run(sql, database::Base::Dados, database::ChaveDosTestes::chave());
    ASSERT_EQ(rs.recordCount(), 3);
    for (const char* c : kCampos) EXPECT_TRUE(rs.hasField(QString::fromLatin1(c))) << c;
    for (const char* c : {"Valor_Valido", "Numero_Parcelas", "CParc_Numero_Parcela", "Mod_Descricao",
                          "ArqS_Nome_Exportacao", "AExp_Sequencial", "AExp_Data_Exportacao", "AExp_Flag_Resposta",
                          "Int_Numero_Lote_Ext", "csint_data_pag_real"})
        EXPECT_TRUE(rs.hasField(QString::fromLatin1(c))) << c;
    EXPECT_EQ(rs.text("Conc_Admin_Mov_Financ"),
              valor("SELECT CParc_Conc_Admin_Mov_Financ FROM cnc_concil_parcelas WHERE conc_nsu_admin = " +
                    rs.text("conc_nsu_admin") + " AND CParc_Numero_Parcela = " + rs.text("CParc_Numero_Parcela") +
                    " AND Adm_Codigo_Admin = '" + rs.text("Adm_Codigo_Admin") + "'"));

    const QString caminho = pasta.filePath("previsao.txt");
    exportar(sql, {.buscaParcelas = true}, caminho, true, true);
    EXPECT_EQ(s->texts(), QStringList{"Exportação concluída!"});
    const QByteArray arquivo = ler(caminho);
    ASSERT_EQ(arquivo.count('\n'), 4) << arquivo.constData();
    EXPECT_EQ(valores(arquivo, 1)["NSU"], rs.text("NSU_Admin"));
}

// The file errors: their message, the grid and status bar back, the earlier file as it was,
// and the activity-log row of each attempt (it records the request, before the file opens).
TEST_F(ExportacaoLista, FalhasDeArquivo) {
    const QString sql = "SELECT * FROM VW_Concil_Sintetica_GRID WHERE conc_nsu_admin = 9900001";
    const QString antigo = pasta.filePath("antigo.txt");
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const int fd = ::open(QFile::encodeName(antigo).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    struct Caso {
        const char* why;
        QString caminho;
        const char* mensagem;
    } casos[] = {
        {"a file another program holds", antigo, "Arquivo está sendo usado."},
        {"a folder", pasta.path(), "Erro de acesso ao diretório\\arquivo."},
        {"a missing folder", pasta.filePath("nao/existe.txt"), "Diretório\\arquivo não disponível."},
    };
    QStringList caminhos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        s->clear();
        bool visiveis = false;
        exportar(sql, {}, c.caminho, false, false, [&](QWidget& lista) {
            visiveis = control<QTableView>(lista, "dgCons")->isVisibleTo(&lista) &&
                       control<QStatusBar>(lista, "stBar")->isVisibleTo(&lista) &&
                       !control<QProgressBar>(lista, "pgbProgresso")->isVisibleTo(&lista);
        });
        EXPECT_EQ(s->texts(), QStringList{QString::fromUtf8(c.mensagem) + "\r\rArquivo não foi gerado!"});
        EXPECT_EQ(s->last().title, "Atenção");
        EXPECT_EQ(s->last().icon, ui::vbExclamation);
        EXPECT_TRUE(visiveis);
        EXPECT_TRUE(listaNaMensagem);
        listaNaMensagem = false;
        caminhos << "Exportação de Transações p/ " + c.caminho;
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    EXPECT_EQ(ler(antigo), "anterior");
    EXPECT_EQ(QDir(pasta.filePath("nao")).exists(), false);
    EXPECT_EQ(logTextos(601007), caminhos);
}

// Any other failure ends the export at once with the general box: a field the list's result
// set lacks, a per-row query the base refuses. No line of the failing row is written, the
// grid and status bar come back, the activity-log row stays.
TEST_F(ExportacaoLista, FalhaGeralDaExportacao) {
    db->exec("ALTER FUNCTION cnc_cons_conciliacoes(bigint, text, timestamp) RENAME TO cnc_cons_conciliacoes_fora");
    db->exec("ALTER VIEW vw_concil_grid RENAME COLUMN cdet_cod_processamento TO cdet_cod_processamento_fora");
    const struct {
        const char* why;
        QString sql;
        conciliacao::VisaoLista visao;
        bool manuais;
        const char* causa;
    } casos[] = {
        {"a field missing from the result set",
         "SELECT * FROM VW_Concil_GRID WHERE conc_nsu_admin = 9900001 ORDER BY CParc_Numero_Parcela",
         {.buscaParcelas = true}, false, "Item cannot be found in the collection"},
        {"a per-row query that fails", "SELECT * FROM VW_Concil_Sintetica_GRID WHERE conc_nsu_admin = 9900001", {}, true,
         "cnc_cons_conciliacoes"},
    };
    QStringList caminhos;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.why);
        s->clear();
        const QString caminho = pasta.filePath(QString("falha%1.txt").arg(caminhos.size()));
        bool visiveis = false;
        exportar(c.sql, c.visao, caminho, false, c.manuais, [&](QWidget& lista) {
            visiveis = control<QTableView>(lista, "dgCons")->isVisibleTo(&lista) &&
                       control<QStatusBar>(lista, "stBar")->isVisibleTo(&lista);
        });
        ASSERT_EQ(s->messages().size(), 1) << s->texts().join(" | ").toStdString();
        EXPECT_TRUE(s->last().text.startsWith("Ocorreu o seguinte erro ao exportar dados da consulta. Exportação "
                                              "cancelada.\r\rErro ("))
            << s->last().text.toStdString();
        EXPECT_TRUE(s->last().text.contains(c.causa, Qt::CaseInsensitive)) << s->last().text.toStdString();
        EXPECT_EQ(s->last().title, "Erro");
        EXPECT_EQ(s->last().icon, ui::vbCritical);
        EXPECT_TRUE(visiveis);
        EXPECT_TRUE(listaNaMensagem);
        listaNaMensagem = false;
        // The failing row's line is not in the file (the row fails before it is written).
        const QByteArray arquivo = QFile::exists(caminho) ? ler(caminho) : QByteArray();
        EXPECT_LE(arquivo.count('\n'), 1) << arquivo.constData();
        EXPECT_FALSE(arquivo.contains("9900001")) << arquivo.constData();
        caminhos << "Exportação de Transações p/ " + caminho;
    }
    EXPECT_EQ(logTextos(601007), caminhos);
}

// Rows that each wait on their lookups: while the file is written the list shows its progress
// bar, repainted as it moves from the first rows on, not only once the export has ended.
TEST_F(ExportacaoLista, BarraRepintadaEnquantoEscreve) {
    db->exec(R"(
        ALTER FUNCTION CNC_CONS_CONCILIACOES(bigint, text, timestamp) RENAME TO cnc_cons_conciliacoes_lenta;
        CREATE FUNCTION CNC_CONS_CONCILIACOES(p_nsu bigint, p_admin text, p_data timestamp)
        RETURNS TABLE (cman_id_conciliacao integer, TCon_Tipo_Conciliacao char(2), CMan_Descricao varchar,
                       just_codigo integer, just_desc varchar, CMan_Status_Conciliacao char(2), Usuario_Altr varchar,
                       data_hora_incl timestamp(0), CMan_Data_Lote date, CMan_Tipo_Captura varchar)
        LANGUAGE plpgsql AS $$
        BEGIN
            PERFORM pg_sleep(0.04);
            RETURN QUERY SELECT * FROM cnc_cons_conciliacoes_lenta(p_nsu, p_admin, p_data);
        END $$;
        GRANT EXECUTE ON FUNCTION CNC_CONS_CONCILIACOES(bigint, text, timestamp) TO PUBLIC;)");
    struct Pinturas : QObject {
        QList<int> valores;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) valores << static_cast<QProgressBar*>(o)->value();
            return false;
        }
    } pinturas;
    int linhas = 0;
    const QString caminho = pasta.filePath("lenta.txt");
    exportar("SELECT * FROM VW_Concil_Sintetica_GRID ORDER BY conc_nsu_admin LIMIT 40", {}, caminho, false, true, {},
             [&](QWidget& lista) {
                 lista.show();
                 linhas = control<QTableView>(lista, "dgCons")->model()->rowCount();
                 control<QProgressBar>(lista, "pgbProgresso")->installEventFilter(&pinturas);
             });
    EXPECT_EQ(s->texts(), QStringList{"Exportação concluída!"});
    ASSERT_EQ(linhas, 40);
    EXPECT_EQ(ler(caminho).count('\n'), 41);
    // Painted before the first row was done, and at least twice more on its way.
    QList<int> caminhando;
    for (int v : pinturas.valores)
        if (v > 0 && v < linhas && !caminhando.contains(v)) caminhando << v;
    ASSERT_FALSE(pinturas.valores.isEmpty());
    EXPECT_EQ(pinturas.valores.first(), 0);
    EXPECT_GE(caminhando.size(), 2) << pinturas.valores.size();
}

// Cancelling the dialog, or closing it by its close box, writes nothing and logs nothing.
TEST_F(ExportacaoLista, CanceladoNaoEscreve) {
    s->onModal([&](QWidget& lista) {
        s->onModal([&](QWidget& dlg) {
            dlg.findChild<QLineEdit*>("txtPathSaida")->setText(pasta.filePath("de_antes.txt"));
            dlg.close();
        });
        click(lista, "cmdExportar");
    });
    frmConcilConsGrid::consultar("SELECT * FROM VW_Concil_Sintetica_GRID WHERE conc_nsu_admin = 9900001", "Listagem", {},
                                 nullptr);
    EXPECT_TRUE(s->texts().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(pasta.filePath("de_antes.txt")));
    EXPECT_TRUE(logTextos(601007).isEmpty());
}
