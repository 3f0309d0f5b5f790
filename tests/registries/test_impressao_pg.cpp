// Imprime: the engine operations in their order, the activity-log row with the print code,
// and each template printing its registry's rows on the stand-in.
#include "support/SemSobreposicao.h"
#include "support/ChaveDosTestes.h"
#include "support/Checkout.h"
#include "Registros.h"
#include "security_admin/Seguranca.h"
#include "registries/files/CadastrosExportacao.h"
#include "session/Visibilidade.h"
#include "platform/report/ReportEngine.h"
#include <QDir>
#include <QFileInfo>

namespace {
QString relatorios() {
    return pastaDoCheckout() + "/Relatorios";
}

class Impressao : public RegistrosComRelatorio {
protected:
    void TearDown() override {
        report::setPreviewHandler(nullptr);
        RegistrosComRelatorio::TearDown();
    }
};
}  // namespace

// The print operations in their order, "_PG" on the stand-in, the title in upper case in the
// formula; the log row is written with the print code although the window's option logs nothing.
TEST_F(Impressao, OperacoesNaOrdemELinhaDeLog) {
    struct Caso { const char* nome; std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
                  QString titulo, modelo; int codigo; };
    const Caso casos[] = {
        {"acquirer", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Acquirer_1>()); },
         "Cadastro de Acquirers (Visualização)", "REL_CR_ACQUIRER", 602002},
        {"produto", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Prod_1>()); },
         "Cadastro de Produtos (Visualização)", "REL_CR_PRODUTO", 602011},
        {"tipo de loja", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_TL_1>()); },
         "Cadastro de Tipos de Loja (Visualização)", "REL_CR_TIPO_LOJA", 602012},
        {"tipo de operação", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_TO_1>()); },
         "Cadastro de Tipos de Operação (Visualização)", "REL_CR_TIPO_OPERACAO", 602013},
        {"usuários", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_Users_1>()); },
         "Cadastro de Usuários (Visualização)", "REL_CR_USUARIOS", 602014},
        {"arquivos de saída", [this] { return std::unique_ptr<RegistryMaintenance>(abrir<frm_Cad_ArqSaida_1>()); },
         "Cadastro de Arquivos de Saída (Visualização)", "REL_CR_ARQUIVOS_SAIDA", 602005},
    };
    ui::setAppTitle("Zel Conciliação");
    globals::gbLogAtivo = true;
    // No window logs under its option: only the explicit print code writes.
    for (auto& o : mainmod::gtOpcoesMenu) o.GeraLog = false;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ops->clear();
        auto f = c.abrir();
        ASSERT_EQ(globals::glOpcaoMenuAtual, 0);
        click(*f, "cmdImprime");
        EXPECT_TRUE(s->messages().isEmpty()) << s->last().text.toStdString();
        QList<report::Operation> esperado = {
            {"reset", -1, ""},
            {"windowTitle", -1, c.titulo},
            {"reportFileName", -1, pasta.path() + "\\Relatorios\\" + c.modelo + "_PG.rpt"},
            {"formula", 0, "sistema = 'ZEL CONCILIAÇÃO'"},
            {"windowState", -1, "maximized"},
            {"connect", -1, funcs::FC_Conexao_Relatorio()},
            {"run", -1, ""}};
        // The output files give their statement, restricted to the user's administrators' lists.
        if (c.modelo == "REL_CR_ARQUIVOS_SAIDA")
            esperado.insert(4, {"sqlQuery", -1, registries::sqlImpressaoArquivosSaida(visibilidade::Regra::atual())});
        EXPECT_EQ(*ops, esperado);
        EXPECT_EQ(logTextos(c.codigo).size(), 1);
    }
    // The adjustment types print nothing: the window has no print button.
    auto t = abrir<frm_Cad_Tipo_Ajuste_1>();
    EXPECT_EQ(t->findChild<QWidget*>("cmdImprime"), nullptr);
}

// Each template prints every demo row of its registry, with the title formula in the heading and
// the registry's own title under it, never the preview window's "(Visualização)".
TEST_F(Impressao, ModelosImprimemAsLinhasDoCadastro) {
    struct Caso { const char* modelo; const char* contagem; const char* coluna; QString titulo; };
    const Caso casos[] = {
        {"REL_CR_ACQUIRER", "SELECT count(*) FROM cnc_acquirer", "SELECT Acq_Nome_Van FROM cnc_acquirer",
         "Cadastro de Acquirers"},
        {"REL_CR_PRODUTO", "SELECT count(*) FROM cnc_produto", "SELECT Prod_Nome_Produto FROM cnc_produto",
         "Cadastro de Produtos"},
        {"REL_CR_TIPO_LOJA", "SELECT count(*) FROM cnc_tipo_loja", "SELECT TpLoj_Tipo_Loja FROM cnc_tipo_loja",
         "Cadastro de Tipos de Loja"},
        {"REL_CR_TIPO_OPERACAO", "SELECT count(*) FROM cnc_tipo_operacao",
         "SELECT TpOp_Tipo_Operacao FROM cnc_tipo_operacao", "Cadastro de Tipos de Operação"},
        {"REL_CR_USUARIOS", "SELECT count(*) FROM cnc_usuario", "SELECT Usu_Nome_Usuario FROM cnc_usuario",
         "Cadastro de Usuários"},
        {"REL_CR_ARQUIVOS_SAIDA", "SELECT count(*) FROM cnc_arquivos_saida",
         "SELECT ArqS_Nome_Exportacao FROM cnc_arquivos_saida", "Cadastro de Arquivos de Saída"},
    };
    // A profile named at length prints in its column, never over the next ones.
    db->exec("UPDATE crm_perfil SET descricao = 'Operadores da conciliação de cartões das lojas da região Sul' "
             "WHERE descricao = 'Operadores'");
    auto conexao = std::make_shared<odbc::Connection>(database::ChaveDosTestes::conexao());
    conexao->open(db->connectionString("zel_dados"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        report::ReportEngine e;
        e.reset();
        e.setReportFileName(relatorios() + "/" + c.modelo + "_PG.rpt");
        e.setWindowTitle(c.titulo + " (Visualização)");
        e.setFormula(0, "sistema = 'ZEL CONCILIAÇÃO'");
        e.useConnection(conexao);
        auto doc = e.produce();
        ASSERT_TRUE(doc);
        QString todas;
        for (int i = 0; i < doc->pageCount(); ++i) todas += doc->pageText(i) + "\n";
        EXPECT_TRUE(todas.startsWith("ZEL CONCILIAÇÃO\n" + c.titulo + "\n")) << todas.left(80).toStdString();
        EXPECT_FALSE(todas.contains("(Visualização)"));
        EXPECT_EQ(sobreposicoes(*doc), QStringList{});
        odbc::Recordset nomes = consulta(c.coluna);
        ASSERT_GT(nomes.recordCount(), 0);
        for (nomes.moveFirst(); !nomes.isEOF(); nomes.moveNext())
            EXPECT_TRUE(todas.contains(nomes.value(0).toString().trimmed())) << nomes.value(0).toString().toStdString();
    }
}
