// The call texts each registry sends, as a SQL Server or Oracle server would receive them,
// through the recording driver: quoting, doubled apostrophes, untrimmed values, bare numbers,
// NULL; and the print template's suffix per kind of base.
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "registries/Cadastros.h"
#include "shell/funcs.h"
#include "shell/globals.h"
#include "shell/mainmod.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

class Textos : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;
    std::unique_ptr<UiScript> s;
    bool comLinha = true;   // reads find the record

    void SetUp() override {
        SessaoDeTeste::SetUp();
        modDralo::gsBufferConfig = "Zel#" + kSql + "#";
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Ana";
        s = std::make_unique<UiScript>();
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (comLinha && t.contains("CNC_CONS_") && !t.contains("CRM_TEMPLATES"))
                r.recordset = makeRecordset(
                    {"Acq_Codigo_Acquirer", "Acq_Nome_Van", "Prod_Codigo", "Prod_Nome_Produto", "Prod_Descricao_Produto",
                     "Prod_Tipo_Receita", "Prod_Int_CPag", "TA_Codigo", "TA_Descricao", "TpLoj_Codigo_Interno_Tp_Loja",
                     "TpLoj_Tipo_Loja", "TpLoj_Descricao_Tipo_Loja", "TpOp_Codigo_Interno_Tp_Oper", "TpOp_Tipo_Operacao",
                     "TpOp_Descricao_Tipo_Operacao", "Data_Hora_Altr"},
                    {{"01", "VAN", "CC", "CREDITO", QVariant(), " T ", 1, "CB", QVariant(), -7, "LOJA", "Loja", 12,
                      "VAREJO", QVariant(), "03/02/2024 08:09:10"}});
            return r;
        };
    }
    void TearDown() override {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s.reset();
        SessaoDeTeste::TearDown();
    }
    // Blanks outside quotes carry no meaning; values, quotes, separators and order do.
    static QString semBrancos(const QString& t) {
        QString r;
        bool aspas = false;
        for (QChar c : t) {
            if (c == u'\'') aspas = !aspas;
            if (c != u' ' || aspas) r += c;
        }
        return r;
    }
    QStringList enviados() const {
        QStringList out;
        for (const QString& t : rec->executed())
            if (!t.contains("CRM_TEMPLATES")) out << semBrancos(t);
        return out;
    }
};

struct Caso {
    const char* nome;
    std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
    // Acts on the window: 'lendo' says whether the reads that follow find a row.
    std::function<void(QWidget&, bool& lendo)> acoes;
    QStringList textos;
};

template <class Form>
std::function<std::unique_ptr<RegistryMaintenance>()> janela() {
    return [] {
        auto f = std::make_unique<Form>();
        f->show();
        return std::unique_ptr<RegistryMaintenance>(std::move(f));
    };
}

// Localizar with a typed key, a change with the given edits, Salvar, then Excluir (Yes).
std::function<void(QWidget&, bool&)> alterarEExcluir(QString chave, QString valorChave,
                                                     std::function<void(QWidget&)> editar) {
    return [=](QWidget& w, bool& lendo) {
        lendo = true;
        type(w, chave, valorChave);
        click(w, "cmdLocalizar");
        editar(w);
        click(w, "cmdSalvar");
        type(w, chave, valorChave);
        click(w, "cmdLocalizar");
        click(w, "cmdExcluir");
    };
}

// Adiciona with the given values and Salvar, the duplicate checks finding nothing.
std::function<void(QWidget&, bool&)> incluir(std::function<void(QWidget&)> preencher) {
    return [=](QWidget& w, bool& lendo) {
        lendo = false;
        click(w, "cmdAdiciona");
        preencher(w);
        click(w, "cmdSalvar");
    };
}

}  // namespace

// Every call each registry composes, as the Parts write them.
TEST_F(Textos, ChamadasDeCadaCadastro) {
    const QString st = "03/02/2024 08:09:10";
    const Caso casos[] = {
        {"acquirer alterar e excluir", janela<frm_Cad_Acquirer_1>(),
         alterarEExcluir("txtCodInt", "'a", [](QWidget& w) { type(w, "txtVAN", "D'Ávila "); }),
         {"CNC_CONS_ACQ '''a', NULL", "SP_CNC_ACQUIRER_ALT '01', 'D''Ávila ', 'Ana', '" + st + "'",
          "CNC_CONS_ACQ '''a', NULL", "SP_CNC_ACQUIRER_EXC '01', '" + st + "'"}},
        {"acquirer incluir", janela<frm_Cad_Acquirer_1>(),
         incluir([](QWidget& w) { type(w, "txtCodInt", " 1"); type(w, "txtVAN", ""); }),
         {"CNC_CONS_ACQ NULL, ''", "SP_CNC_ACQUIRER_INC ' 1', '', 'Ana'"}},
        {"produto alterar e excluir", janela<frm_Cad_Prod_1>(),
         alterarEExcluir("txtIdent", "CC", [](QWidget& w) { type(w, "txtDesc", "O'Neil"); }),
         {"CNC_CONS_PROD 'CC', NULL", "SP_CNC_PRODUTO_ALT 'CC', 'CREDITO', 'O''Neil', 'T', 'Ana', '" + st + "', '1'",
          "CNC_CONS_PROD 'CC', NULL", "SP_CNC_PRODUTO_EXC 'CC'"}},
        {"produto incluir", janela<frm_Cad_Prod_1>(),
         incluir([](QWidget& w) { type(w, "txtIdent", "NV"); type(w, "txtNome", "NOVO "); }),
         {"CNC_CONS_PROD NULL, 'NOVO '", "CNC_CONS_PROD 'NV', NULL",
          "SP_CNC_PRODUTO_INC 'NV', 'NOVO ', '', '', 'Ana', '0'"}},
        {"tipo de ajuste alterar e excluir", janela<frm_Cad_Tipo_Ajuste_1>(),
         alterarEExcluir("txtCodInt", "CB", [](QWidget& w) { type(w, "txtDescricao", "ESTORNO'S"); }),
         {"CNC_CONS_TIPO_AJUSTE 'CB'", "SP_CNC_TIPO_AJUSTE_ALT 'CB', 'ESTORNO''S'", "CNC_CONS_TIPO_AJUSTE 'CB'",
          "SP_CNC_TIPO_AJUSTE_EXC 'CB'"}},
        {"tipo de ajuste incluir", janela<frm_Cad_Tipo_Ajuste_1>(),
         incluir([](QWidget& w) { type(w, "txtCodInt", "X "); type(w, "txtDescricao", " NOVO"); }),
         {"CNC_CONS_TIPO_AJUSTE 'X '", "SP_CNC_TIPO_AJUSTE_INC 'X ', ' NOVO'"}},
        {"tipo de loja alterar e excluir (código negativo, sem aspas)", janela<frm_Cad_TL_1>(),
         alterarEExcluir("txtTipoLoja", "LO'JA", [](QWidget& w) { type(w, "txtDesc", ""); }),
         {"CNC_CONS_TPLOJ NULL, 'LO''JA'", "SP_CNC_TIPO_LOJA_ALT -7, 'LOJA', '', 'Ana', '" + st + "'",
          "CNC_CONS_TPLOJ NULL, 'LO''JA'", "SP_CNC_TIPO_LOJA_EXC -7, '" + st + "'"}},
        {"tipo de loja incluir", janela<frm_Cad_TL_1>(),
         incluir([](QWidget& w) { type(w, "txtTipoLoja", "BAR"); type(w, "txtDesc", "a'b"); }),
         {"CNC_CONS_TPLOJ NULL, 'BAR'", "SP_CNC_TIPO_LOJA_INC 'BAR', 'a''b', 'Ana'"}},
        {"tipo de operação alterar e excluir", janela<frm_Cad_TO_1>(),
         alterarEExcluir("txtTipoOp", "VAREJO", [](QWidget& w) { type(w, "txtDesc", "x"); }),
         {"CNC_CONS_TPOP NULL, 'VAREJO'", "SP_CNC_TIPO_OPERACAO_ALT 12, 'VAREJO', 'x', 'Ana', '" + st + "'",
          "CNC_CONS_TPOP NULL, 'VAREJO'", "SP_CNC_TIPO_OPERACAO_EXC 12, '" + st + "'"}},
        {"tipo de operação incluir", janela<frm_Cad_TO_1>(),
         incluir([](QWidget& w) { type(w, "txtTipoOp", "B2B"); }),
         {"CNC_CONS_TPOP NULL, 'B2B'", "SP_CNC_TIPO_OPERACAO_INC 'B2B', '', 'Ana'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = c.abrir();
        rec->clear();
        c.acoes(*f, comLinha);
        QStringList esperado;
        for (const QString& t : c.textos) esperado << semBrancos(t);
        EXPECT_EQ(enviados(), esperado);
    }
}

// The lists' queries, and the key handed back by the adjustment-type list read without blanks.
TEST_F(Textos, ConsultasDasListas) {
    struct Lista { const char* nome; std::function<std::unique_ptr<RegistryMaintenance>()> abrir; QString texto; };
    const Lista listas[] = {
        {"acquirer", janela<frm_Cad_Acquirer_1>(), "CNC_CONS_ACQ NULL, NULL"},
        {"produto", janela<frm_Cad_Prod_1>(), "CNC_CONS_PROD NULL, NULL"},
        {"tipo de ajuste", janela<frm_Cad_Tipo_Ajuste_1>(), "CNC_CONS_TAJUST NULL"},
        {"tipo de loja", janela<frm_Cad_TL_1>(), "CNC_CONS_TPLOJ NULL, NULL"},
        {"tipo de operação", janela<frm_Cad_TO_1>(), "CNC_CONS_TPOP NULL, NULL"},
    };
    for (const Lista& l : listas) {
        SCOPED_TRACE(l.nome);
        auto f = l.abrir();
        rec->clear();
        s->onModal([](QWidget& w) { click(w, "cmdSair"); });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(enviados(), QStringList{semBrancos(l.texto)});
    }
    auto t = janela<frm_Cad_Tipo_Ajuste_1>()();
    rec->clear();
    s->onModal([](QWidget& w) {
        static_cast<RegistrySearch&>(w).recordset().setValue("TA_Codigo", " CB ");
        click(w, "cmdSelecionar");
    });
    click(*t, "cmdLocalizar");
    EXPECT_EQ(enviados(), (QStringList{semBrancos("CNC_CONS_TAJUST NULL"), semBrancos("CNC_CONS_TIPO_AJUSTE 'CB'")}));
}

// The print template's suffix follows the kind of the data base: "_SQL" and "_ORA".
TEST_F(Textos, SufixoDoModelo) {
    auto ops = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([ops] { return std::make_unique<report::RecordingEngine>(ops); });
    for (const auto& [cs, sufixo] : {std::pair{kSql, QString("_SQL")}, std::pair{kOra, QString("_ORA")}}) {
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = "Zel#" + cs + "#";
        ops->clear();
        auto f = janela<frm_Cad_Acquirer_1>()();
        click(*f, "cmdImprime");
        ASSERT_GE(ops->size(), 3);
        EXPECT_EQ((*ops)[2].text, pasta.path() + "\\Relatorios\\REL_CR_ACQUIRER" + sufixo + ".rpt");
        EXPECT_EQ((*ops)[5].text, funcs::FC_Conexao_Relatorio());
    }
    report::setEngineFactory(nullptr);
}
