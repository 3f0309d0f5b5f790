// The two exports of the adjustment list on the stand-in, through the choice dialog and the
// export dialog: the bytes of the simple file (the lookups per row, empty when they find
// nothing; values trimmed; Null empty) and of the complete file (its 47 headers), the activity
// row written before the file, a complete export that selects nothing, and the exits that
// write nothing.
#include "adjustments/PesquisaAjustes.h"
#include "adjustments/frmAjustes.h"
#include "forms/InquiryResult.h"
#include "shell/SessaoShell.h"

#include <QFile>
#include <QListWidget>

namespace {

class ExportacaoAjustes : public SessaoShell {
protected:
    QTemporaryDir saida;

    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = true;
    }
    QString caminho(const QString& nome) const { return QDir(saida.path()).filePath(nome); }
    static QStringList linhas(const QString& arquivo) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) return {"<sem arquivo>"};
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList r = QString::fromLatin1(b).split("\r\n");
        r.removeLast();
        return r;
    }
    // Exportar with the choice at 'item' and the path typed (null: the dialog cancelled).
    void exportar(QWidget& lista, int item, const QString& arquivo, QStringList* opcoes = nullptr) {
        s->onModal([=, this](QWidget& escolha) {
            auto* l = control<QListWidget>(escolha, "lstRelat");
            if (opcoes)
                for (int i = 0; i < l->count(); ++i) *opcoes << l->item(i)->text();
            l->setCurrentRow(item);
            click(escolha, "cmdOK");
            if (item < 0) return;   // no choice: no export dialog
            s->onModal([arquivo](QWidget& dlg) {
                EXPECT_EQ(dlg.windowTitle(), "Exportação - Ajustes");
                if (arquivo.isNull()) {
                    click(dlg, "cmdCancelar");
                    return;
                }
                type(dlg, "txtPathSaida", arquivo);
                click(dlg, "cmdExecutar");
            });
        });
        click(lista, "cmdExporta");
    }
    // The list of a search of the inquiry, as the inquiry shows it.
    void naLista(const adjustments::FiltrosAjustes& f, std::function<void(QWidget&)> acao) {
        bool mostrada = false;
        s->onModal([&](QWidget& l) {
            mostrada = true;
            acao(l);
        });
        QWidget pai;
        frmAjustes::consultar(adjustments::analitica(f, inquiry::conexao()), pai);
        EXPECT_TRUE(mostrada);
    }
};

const QString kCabecalhoSimples =
    "\"ADMIN\";\"NOME_ADMIN\";\"RV\";\"RV_ORIGINAL\";\"DATA_AJ\";\"DATA_PAGTO\";\"NUM_LOJA\";\"NOME_LOJA\";"
    "\"NUM_LOJA_ORIGINAL\";\"NOME_LOJA_ORIGINAL\";\"IDENTIFICADOR\";\"VALOR_AJ_CRED\";\"VALOR_AJ_DEB\";\"MF\";"
    "\"MOTIVO_DESC\";\"TIPO_AJ\";\"PROD_COD\";\"PROD_NOME\";\"CONC_NSU\";\"NUM_CUPOM\";\"JUSTIFICATIVA\";"
    "\"DESC_CONCILIACAO\";\"DATA_ESTORNO\";\"DATA_TRANS\";\"NSU_ADMIN\";\"TID\";\"NUM_PEDIDO\"";

}  // namespace

// The simple file: the header, a line per row with the two lookups (prod_nome_produto and the
// NSU, the justification and the description), values trimmed and Null empty; a row whose
// adjustment is gone gives its four lookup fields empty. The activity row names the path.
TEST_F(ExportacaoAjustes, Simples) {
    db->exec("UPDATE cnc_ajustes SET Aj_Numero_Cupom = '  C 2004 ' WHERE Aj_Identificador = 'CB9902006'");
    odbc::Recordset rs = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE Aj_Numero_RV = 'CB0620A' "
                                  "AND Aj_Identificador IN ('CB9902005', 'CB9902006') ORDER BY Aj_Identificador");
    frmAjustes lista(rs, Amount());
    lista.show();
    db->exec("DELETE FROM cnc_ajustes WHERE Aj_Identificador = 'CB9902005'");
    const QString arquivo = caminho("simples.txt");
    exportar(lista, 0, arquivo);
    EXPECT_EQ(s->last().text, "Exportação concluída!");
    const QString comum = "\"01\";\"ALFA CARD\";\"CB0620A\";\"RV9902004\";\"20/06/2024\";\"01/07/2024\";\"101\";\"LOJA CENTRO\";"
                          "\"\";\"\";";
    const QString motivo = valor("SELECT Mot_Descricao FROM cnc_motivos_ajuste WHERE Adm_Codigo_Admin = '01' AND "
                                 "Mot_Codigo = 'CB01'");
    EXPECT_EQ(linhas(arquivo),
              QStringList({kCabecalhoSimples,
                           comum + "\"CB9902005\";\"0\";\"15\";\"CB\";\"" + motivo + "\";\"CHARGEBACK\";\"CC\";\"\";\"\";"
                                   "\"C2004\";\"\";\"\";\"\";\"10/06/2024 14:40:00\";\"9902004\";\"TID009902004\";\"\"",
                           comum + "\"CB9902006\";\"0\";\"20\";\"CM\";\"" + motivo + "\";\"CHARGEBACK\";\"CC\";\"CREDITO\";"
                                   "\"9902004\";\"C 2004\";\"Cancelamento posterior à venda\";"
                                   "\"Carta da administradora confirma o débito\";\"\";\"10/06/2024 14:40:00\";\"9902004\";"
                                   "\"TID009902004\";\"\""}));
    EXPECT_EQ(logTextos(601005), QStringList{"Exportação de Ajustes p/ " + arquivo});
}

// The complete file of the inquiry's selection, with its 47 headers; then, the selection gone,
// no file and "Não foram encontrados registros!", an older file at the path as it was.
TEST_F(ExportacaoAjustes, Completa) {
    adjustments::FiltrosAjustes f;
    f.admin = "01";
    f.tipo = "CB";
    const int n = valor("SELECT count(*) FROM VW_REL_CHARGEBACK WHERE Adm_Codigo_Admin = '01' AND TA_Codigo = 'CB'").toInt();
    const QString arquivo = caminho("completa.txt"), vazio = caminho("vazia.txt");
    naLista(f, [&](QWidget& lista) {
        QStringList opcoes;
        exportar(lista, 1, arquivo, &opcoes);
        EXPECT_EQ(opcoes, QStringList({"Exportação Simples", "Exportação Completa"}));
        EXPECT_EQ(s->last().text, "Exportação concluída!");
        const QStringList l = linhas(arquivo);
        ASSERT_EQ(l.size(), n + 1);
        EXPECT_EQ(l[0].count("\";\"") + 1, 47);
        EXPECT_TRUE(l[0].startsWith("\"TID / NSU\";\"Tr. Loja\";\"Tr. Informação\";\"Tr. Valor Original\";"));
        EXPECT_TRUE(l[0].endsWith(";\"Aj. Data Trans.\";\"Pr. Data Pag.\";\"Pr. Data Pag. Real\""));
        EXPECT_TRUE(l.filter("\"CB9902006\";").value(0).startsWith("\"TID009902004\";\"101\";"));
        // Card numbers and the transactions' card data leave masked, as on every screen.
        const QStringList cartoes =
            valor("SELECT string_agg(DISTINCT c, ',') FROM (SELECT trim(Aj_Num_Cartao) c FROM VW_REL_CHARGEBACK UNION "
                  "SELECT trim(CSint_Info_Transacao) FROM VW_REL_CHARGEBACK) x WHERE length(c) > 10")
                .split(',', Qt::SkipEmptyParts);
        ASSERT_FALSE(cartoes.isEmpty());
        for (const QString& c : cartoes) EXPECT_FALSE(l.join('\n').contains(c)) << c.toStdString();
        EXPECT_TRUE(l.join('\n').contains(cartoes[0].left(6) + "******")) << l.value(1).toStdString();

        db->exec("DELETE FROM cnc_ajustes WHERE Adm_Codigo_Admin = '01' AND TA_Codigo = 'CB'");
        QFile antigo(vazio);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo\r\n");
        antigo.close();
        s->clear();
        exportar(lista, 1, vazio);
        EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
        EXPECT_EQ(linhas(vazio), QStringList{"antigo"});
    });
    EXPECT_EQ(logTextos(601005), QStringList({"Exportação de Ajustes p/ " + arquivo, "Exportação de Ajustes p/ " + vazio}));
}

// The exits that write nothing: the choice cancelled, the export dialog cancelled, a path of
// blanks, a list standing after its last row; a list no inquiry filled offers only the simple
// export. A folder that does not exist: the file message, and the activity row written
// before the file was tried.
TEST_F(ExportacaoAjustes, SaidasSemArquivo) {
    odbc::Recordset rs = consulta("SELECT aj.* FROM VW_AJUSTES_GRID aj WHERE Aj_Numero_RV = 'CB0620A'");
    frmAjustes lista(rs, Amount());
    lista.show();
    QStringList opcoes;
    exportar(lista, -1, caminho("x.txt"), &opcoes);
    EXPECT_EQ(opcoes, QStringList{"Exportação Simples"});
    s->clear();
    exportar(lista, 0, QString());
    exportar(lista, 0, "   ");
    EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
    EXPECT_TRUE(QDir(saida.path()).isEmpty());
    EXPECT_TRUE(logTextos(601005).isEmpty());

    const QString semPasta = caminho("nao/existe.txt");
    exportar(lista, 0, semPasta);
    EXPECT_EQ(s->last().text, "Diretório\\arquivo não disponível.\r\rArquivo não foi gerado!");
    EXPECT_EQ(logTextos(601005), QStringList{"Exportação de Ajustes p/ " + semPasta});

    rs.moveLast();
    rs.moveNext();
    s->clear();
    click(lista, "cmdExporta");
    EXPECT_EQ(s->texts(), QStringList{"Não há nenhum registro selecionado!"});
    EXPECT_TRUE(s->modals().isEmpty());
}
