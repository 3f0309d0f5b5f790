// The call texts each registry sends, as a SQL Server or Oracle server would receive them,
// through the recording driver: quoting, doubled apostrophes, untrimmed values, bare numbers,
// NULL; and the print template's suffix per kind of base.
#include "TextosSqlServer.h"
#include "JanelaMostrada.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "registries/Cadastros.h"
#include "session/funcs.h"
#include "session/globals.h"
#include "session/mainmod.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include "support/UiScript.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the registry windows through their own controls and compares the texts the driver
// recorded with literal expected calls. The answer given to rec decides which rows the reads get,
// so a test steers a window down the change or the include path by giving or withholding a row.
// The usual order is to open the window, clear the recorder, act, and then read enviados();
// without the clear, the calls made while opening would stand in the list. Expected texts go
// through withoutBlanks first, so they can be written with readable spacing. SufixoDoModelo checks
// the print engine's operations instead of the calls.
class Textos : public TextosSqlServer {
protected:
    bool comLinha = true;   // reads find the record

    void SetUp() override {
        TextosSqlServer::SetUp();
        // Captures this, not a copy of the flag, so a change to comLinha made in the middle of a
        // case governs the very next read.
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            // One wide row serves all five registries of the table below, as each window reads its
            // own columns from it. The template query is kept out and gets an empty result, as
            // does every read while comLinha is false. The values are chosen to show in the calls:
            // " T " comes back as 'T', the number 1 as '1' in quotes, and -7 and 12 bare.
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
    // Blanks outside quotes carry no meaning; values, quotes, separators and order do.
    QStringList enviados() const { return rec->sent(); }
};

// One run of a window: how to open it, what to do in it, and the calls expected, in order. The
// list is compared whole, so an extra, missing or reordered call fails the case.
struct Caso {
    const char* nome;
    // A factory rather than a window, so that each window is created inside the loop, just before
    // the recorder is cleared, and destroyed before the next case.
    std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
    // Acts on the window: 'lendo' says whether the reads that follow find a row.
    std::function<void(QWidget&, bool& lendo)> acoes;
    QStringList textos;
};

// Localizar with a typed key, a change with the given edits, Salvar, then Excluir (Yes).
std::function<void(QWidget&, bool&)> alterarEExcluir(QString chave, QString valorChave,
                                                     std::function<void(QWidget&)> editar) {
    // Captures by value because the returned function runs long after the parameters of
    // alterarEExcluir are gone. The window is left as a parameter, so the same steps fit any
    // registry.
    return [=](QWidget& w, bool& lendo) {
        // Set here and not left to the caller, since the flag is shared by the cases and an
        // include that ran before leaves it false.
        lendo = true;
        type(w, chave, valorChave);
        click(w, "cmdLocalizar");
        editar(w);
        click(w, "cmdSalvar");
        // The delete gets a fresh read of its own after the save, which is why the key's query
        // stands twice in each expected list, once before the change and once before the delete.
        type(w, chave, valorChave);
        click(w, "cmdLocalizar");
        click(w, "cmdExcluir");
    };
}

// Adiciona with the given values and Salvar, the duplicate checks finding nothing.
std::function<void(QWidget&, bool&)> incluir(std::function<void(QWidget&)> preencher) {
    return [=](QWidget& w, bool& lendo) {
        // Must come before Salvar: with the flag true the duplicate checks would be answered with
        // the fixture's row, whatever key was typed, and the new record would look like one
        // already stored.
        lendo = false;
        click(w, "cmdAdiciona");
        preencher(w);
        click(w, "cmdSalvar");
    };
}

}  // namespace

// Every call each registry composes, as the servers receive them.
TEST_F(Textos, ChamadasDeCadaCadastro) {
    // Has to equal the Data_Hora_Altr of the row in SetUp. The writes that carry a stamp send back
    // the one that was read; those of the adjustment type and the product's delete carry none.
    const QString st = "03/02/2024 08:09:10";
    // The typed key and the key written differ on purpose. In the first case "'a" is typed and
    // read as '''a' (opening quote, doubled apostrophe, closing quote), yet the change and the
    // delete carry '01', the code in the row found. The includes show which duplicate checks come
    // first: the acquirer asks by name only, the product by name and then by code, the other three
    // by the typed key. Boxes left untouched go as '' and typed blanks stay, as in ' 1' and 'X '.
    const Caso casos[] = {
        {"acquirer alterar e excluir", janela<frm_Cad_Acquirer_1>(),
         alterarEExcluir("txtCodInt", "'a", [](QWidget& w) { type(w, "txtVAN", "D'Ávila "); }),
         {"CNC_CONS_ACQ '''a', NULL", "CNC_CONS_ACQ NULL, 'D''Ávila '", "SP_CNC_ACQUIRER_ALT '01', 'D''Ávila ', 'Ana', '" + st + "'",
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
        // Cleared after opening, so that only the calls caused by the actions are compared.
        rec->clear();
        // comLinha goes in by reference as lendo, and it is the same flag the fixture's answer
        // reads; passed as a copy, the actions could not switch the rows on and off.
        c.acoes(*f, comLinha);
        QStringList esperado;
        for (const QString& t : c.textos) esperado << withoutBlanks(t);
        EXPECT_EQ(enviados(), esperado);
    }
}

// The lists' queries, and the key handed back by the adjustment-type list read without blanks.
TEST_F(Textos, ConsultasDasListas) {
    struct Lista { const char* nome; std::function<std::unique_ptr<RegistryMaintenance>()> abrir; QString texto; };
    // With no key typed, cmdLocalizar opens the search list and its query has NULL for each
    // argument. The adjustment type uses two procedures: CNC_CONS_TAJUST for the list and
    // CNC_CONS_TIPO_AJUSTE for the read by code.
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
        // Registered before the click because the list is modal and the click returns only once it
        // is closed. Leaving by cmdSair chooses nothing, so no read by key follows and the list's
        // query stands alone.
        s->onModal([](QWidget& w) { click(w, "cmdSair"); });
        click(*f, "cmdLocalizar");
        EXPECT_EQ(enviados(), QStringList{withoutBlanks(l.texto)});
    }
    auto t = janela<frm_Cad_Tipo_Ajuste_1>()();
    rec->clear();
    s->onModal([](QWidget& w) {
        // Puts blanks around the code in the list's current row before it is chosen. The read that
        // follows must carry 'CB', whereas a code typed in the window keeps its blanks, as 'X '
        // does in the include above. The cast is unchecked and relies on the modal window being
        // the search list.
        static_cast<RegistrySearch&>(w).recordset().setValue("TA_Codigo", " CB ");
        click(w, "cmdSelecionar");
    });
    click(*t, "cmdLocalizar");
    EXPECT_EQ(enviados(), (QStringList{withoutBlanks("CNC_CONS_TAJUST NULL"), withoutBlanks("CNC_CONS_TIPO_AJUSTE 'CB'")}));
}

// The print template's suffix follows the kind of the data base: "_SQL" and "_ORA".
TEST_F(Textos, SufixoDoModelo) {
    // Shared between the test and every engine the factory makes, so the operations can still be
    // read after the window has finished with its engine.
    auto ops = std::make_shared<QList<report::Operation>>();
    report::setEngineFactory([ops] { return std::make_unique<report::RecordingEngine>(ops); });
    for (const auto& [cs, sufixo] : {std::pair{kSql, QString("_SQL")}, std::pair{kOra, QString("_ORA")}}) {
        // The state is reset before the new configuration is stored, so the second pass does not
        // go on with the kind of base worked out in the first.
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = "Zel#" + cs + "#";
        // The positions read below count from this pass's first operation. Without the clear, the
        // Oracle pass would look at the operations of the SQL Server one.
        ops->clear();
        auto f = janela<frm_Cad_Acquirer_1>()();
        click(*f, "cmdImprime");
        ASSERT_GE(ops->size(), 3);
        EXPECT_EQ((*ops)[2].text, pasta.path() + "\\Relatorios\\REL_CR_ACQUIRER" + sufixo + ".rpt");
        EXPECT_EQ((*ops)[5].text, funcs::FC_Conexao_Relatorio());
    }
    // The factory is set through a free function and not held by the fixture, so the test takes
    // its own out again.
    report::setEngineFactory(nullptr);
}

// The administrator's include (21 arguments) and change (23): masks with their prompts, the
// cut-off as its digits or 0, an absent acquirer and product as NULL, the bare Null, the name
// quoted with its apostrophe doubled.
TEST_F(Textos, AdministradoraIncluirEAlterar) {
    // Takes the place of comLinha here, as the answer below replaces the fixture's. It governs the
    // administrator reads only.
    bool lendo = false;
    // States, acquirers and products are answered whatever lendo says, because the include also
    // needs entries to choose in its combos. Any administrator read made while lendo is true gets
    // the same ALFA row, whatever name or code it asks for.
    rec->answer = [&lendo](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.startsWith("CNC_CONS_ESTADO"))
            r.recordset = makeRecordset({"est_sigla", "EST_ESTADO"}, {{"SP", "São Paulo"}});
        else if (t.startsWith("CNC_CONS_ACQ"))
            r.recordset = makeRecordset({"Acq_Codigo_Acquirer", "Acq_Nome_Van"}, {{"01", "VAN"}});
        else if (t.startsWith("CNC_CONS_PROD"))
            r.recordset = makeRecordset({"Prod_Codigo", "Prod_Nome_Produto"}, {{"CC", "CREDITO"}});
        else if (t.startsWith("CNC_CONS_ADMIN") && lendo)
            r.recordset = makeRecordset(
                {"Adm_Codigo_Admin", "Adm_Nome_Administradora", "adm_Contato", "Adm_Telefone_Call_Center",
                 "Adm_Elapsed_Time", "Acq_Codigo_Acquirer", "Acq_Nome_Van", "prod_codigo", "Adm_Hora_Corte",
                 "Adm_Resto_Parcelamento", "Adm_Horario_Verao", "Adm_Nsu_Tef", "Adm_Rua", "Adm_Complemento",
                 "Adm_Bairro", "Adm_Cidade", "EST_Sigla", "adm_Telefone", "adm_Fax", "Adm_Cep", "Adm_Cnpj",
                 "Data_Hora_Altr"},
                {{"01", "ALFA", QVariant(), QVariant(), QVariant(), "01", "VAN", "CC", 930, "U", "N", "S", QVariant(),
                  QVariant(), QVariant(), QVariant(), "SP", QVariant(), QVariant(), QVariant(), QVariant(),
                  "03/02/2024 08:09:10"}});
        return r;
    };
    struct Caso {
        const char* nome;
        std::function<void(QWidget&)> preencher;
        QString texto;
    };
    // Masked boxes left empty go as NULL, never as their masks' blanks.
    const QString vazios = ", '', '', '', '', 'SP', NULL, NULL, NULL, NULL";
    // The eighth argument is the cut-off. Left blank it is a single 0, while a typed 0000 or 0930
    // goes out bare with all four digits, so midnight and no cut-off differ in the text. The
    // seventh and tenth are the acquirer and the product, NULL until one is chosen in its combo.
    const Caso inclusoes[] = {
        {"corte em branco, sem acquirer nem produto",
         [](QWidget& w) {
             type(w, "txtNomeAdm", "D'Ávila ");
             type(w, "txtCodInt", "Z1");
         },
         "SP_CNC_ADMINISTRADORA_INC 'Z1', 'D''Ávila ', '', NULL, 0, Null, NULL, 0, 'Ana', NULL, 'P', 'N'" +
             vazios},
        {"corte 00:00, telefone, elapsed e marcas",
         [](QWidget& w) {
             type(w, "txtNomeAdm", "BETA");
             type(w, "txtCodInt", "Z2");
             type(w, "mskHoraCorte", "0000");
             // Nine digits for a mask of ten: the last place keeps its prompt, and the call
             // carries '(11) 3333-444_'. A box partly filled is thus sent as it shows, prompt
             // included.
             type(w, "mskTel", "113333444");
             // The elapsed time is sent as a number, so "07" becomes a bare 7, unlike the cut-off,
             // which keeps its leading zeros.
             type(w, "txtElapTime", "07");
             control<QCheckBox>(w, "chkHorarioVerao")->setChecked(true);
             auto* acq = control<QComboBox>(w, "dcAcquirer");
             // findData gives -1 for a code that is not in the list, and setting that index clears
             // the choice. A wrong code here would therefore show up as NULL in the call and not
             // as an error on this line.
             acq->setCurrentIndex(acq->findData("01"));
         },
         "SP_CNC_ADMINISTRADORA_INC 'Z2', 'BETA', '', '(11) 3333-444_', 7, Null, '01', 0000, 'Ana', NULL, 'P', 'S'" +
             vazios},
        {"corte 09:30",
         [](QWidget& w) {
             type(w, "txtNomeAdm", "GAMA");
             type(w, "txtCodInt", "Z3");
             type(w, "mskHoraCorte", "0930");
             auto* prod = control<QComboBox>(w, "dcProduto");
             prod->setCurrentIndex(prod->findData("CC"));
         },
         "SP_CNC_ADMINISTRADORA_INC 'Z3', 'GAMA', '', NULL, 0, Null, NULL, 0930, 'Ana', 'CC', 'P', 'N'" +
             vazios},
    };
    for (const Caso& c : inclusoes) {
        SCOPED_TRACE(c.nome);
        auto f = janela<frm_Cad_Adm_1>()();
        lendo = false;
        click(*f, "cmdAdiciona");
        c.preencher(*f);
        auto* resto = control<QComboBox>(*f, "dcRestoParcela");
        // The first remainder rule is the 'P' in each expected text. It and the state are the same
        // for the three cases, so they are set here and not in preencher.
        resto->setCurrentIndex(0);
        auto* estado = control<QComboBox>(*f, "dcEstados");
        estado->setCurrentIndex(estado->findData("SP"));
        // Cleared only after the form is filled, so that position 0 is the first call of the save;
        // the checks by position below depend on it.
        rec->clear();
        click(*f, "cmdSalvar");
        const QStringList t = enviados();
        ASSERT_GE(t.size(), 5) << t.join("\n").toStdString();
        // The name held against every administrator's as it reads, after the read of the same one.
        EXPECT_EQ(t[1], withoutBlanks("CNC_CONS_ADMIN NULL, NULL"));
        // A user other than "Admin" makes one that is nobody's yet: its code held first.
        EXPECT_EQ(t[3], withoutBlanks("SELECT Adm_Codigo_Admin FROM cnc_administradora WITH (UPDLOCK, ROWLOCK) WHERE "
                                      "Adm_Codigo_Admin = '" + QString(c.texto).section('\'', 1, 1) + "'"));
        EXPECT_EQ(t[4], withoutBlanks(c.texto));
    }

    // The change: the new name checked against the others; the held code and stamp, the
    // remainder rule read, the TEF NSU flag last; the masked boxes read empty and left untouched
    // go back as NULL, not as their empty masks.
    // As "Admin": the change of a user other than "Admin" first reads his links and the row held.
    globals::gsUsuario = "Admin";
    auto f = janela<frm_Cad_Adm_1>()();
    // Switched on before cmdLocalizar, so that ALFA is found and the window holds code 01 and its
    // stamp for the change.
    lendo = true;
    type(*f, "txtNomeAdm", "ALFA");
    click(*f, "cmdLocalizar");
    // The check of this new name is also answered with the row of code 01, the one being changed,
    // and the change still goes out.
    type(*f, "txtNomeAdm", "O'NEIL");
    rec->clear();
    click(*f, "cmdSalvar");
    const QStringList t = enviados();
    ASSERT_GE(t.size(), 3) << s->texts().join("|").toStdString();
    EXPECT_EQ(t[0], withoutBlanks("CNC_CONS_ADMIN NULL, 'O''NEIL'"));
    EXPECT_EQ(t[1], withoutBlanks("CNC_CONS_ADMIN NULL, NULL"));
    // The cut-off read as the number 930 goes back padded to four digits, 0930. 'U' and 'N' come
    // from the row and not from the combo's first entry, and the closing 'S' is Adm_Nsu_Tef, which
    // the include does not send.
    EXPECT_EQ(t[2], withoutBlanks("SP_CNC_ADMINISTRADORA_ALT '01', 'O''NEIL', '', NULL, 0, Null, '01', 0930, "
                               "'Admin', '03/02/2024 08:09:10', 'CC', 'U', 'N', '', '', '', '', 'SP', NULL, NULL, NULL, NULL, "
                               "'S'"));
}

// The reads and writes of the other three registries for an ordinary user: the per-user
// procedures with his name, the list of his own administrators.
TEST_F(Textos, RegistrosPorAdministradoraDoUsuario) {
    comLinha = false;
    // The combos' lists; every other read finds no row.
    rec->answer = [](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        // The order of the branches matters, since the last one matches any name beginning with
        // CNC_CONS_ and would take the lists' queries too. It returns columns without rows, so
        // fields can still be looked up by name. The product list is matched with its blanks
        // removed and its NULL attached, which keeps CNC_CONS_PROD_ADMIN out of that branch.
        if (t.startsWith("CNC_CONS_ADMIN_POR_USUARIO"))
            r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora"}, {{"01", "ALFA"}});
        else if (withoutBlanks(t).startsWith("CNC_CONS_PRODNULL"))
            r.recordset = makeRecordset({"Prod_Codigo", "Prod_Nome_Produto"}, {{"CC", "CREDITO"}});
        else if (t.startsWith("CNC_CONS_TAJUST"))
            r.recordset = makeRecordset({"TA_Codigo", "TA_Descricao"}, {{"CB", "CHARGEBACK"}});
        else if (t.startsWith("CNC_CONS_"))
            r.recordset = makeRecordset({"Adm_Codigo_Admin", "Adm_Nome_Administradora", "Mot_Codigo", "Mot_Descricao",
                                         "TA_Descricao", "prod_codigo", "Prod_Nome_Produto", "Prod_Admin_Inf",
                                         "AExt_Adm_Codigo_Externo"},
                                        {});
        return r;
    };
    auto escolher = [](QWidget& w, const QString& combo, const QString& codigo) {
        auto* cb = control<QComboBox>(w, combo);
        cb->setCurrentIndex(cb->findData(codigo));
    };
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<RegistryMaintenance>()> abrir;
        std::function<void(QWidget&)> acoes;
        QStringList textos;
    };
    // The user's name appears in two forms: 'Ana' in the searches and lists, and 'ANA' in the
    // administrators' query that comes just before an include is written. The comparison is exact,
    // so the two can't be interchanged.
    const Caso casos[] = {
        {"motivos: leitura e inclusão", janela<frm_Cad_Motivos_Ajustes_1>(),
         [&](QWidget& w) {
             escolher(w, "dcAdmin", "01");
             type(w, "txtCodigoAjuste", "A'1");
             // Nothing is found, and for the reasons no list follows: the next call is already the
             // duplicate check of the include. In the two cases after these, the same click on a
             // key not found goes on to the list's query.
             click(w, "cmdLocalizar");
             click(w, "cmdAdiciona");
             escolher(w, "dcAdmin", "01");
             type(w, "txtCodigoAjuste", "A'1");
             click(w, "cmdSalvar");
         },
         {"CNC_CONS_MOTIVO_POR_USUARIO '01', 'A''1', 'Ana'", "CNC_CONS_MOTIVO '01', 'A''1'",
          "CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, 'ANA'",
          "SP_CNC_MOTIVOS_AJUSTE_INC '01', 'A''1', '', '', 'Ana'"}},
        {"motivos: lista", janela<frm_Cad_Motivos_Ajustes_1>(),
         [&](QWidget& w) { click(w, "cmdLocalizar"); },
         {"CNC_CONS_MOTIVO_POR_USUARIO NULL, NULL, 'Ana'", "CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, 'Ana'"}},
        {"produto x administradora: pesquisa, lista, inclusão", janela<frm_Cad_Prod_Admin_1>(),
         [&](QWidget& w) {
             escolher(w, "dcAdmin", "01");
             escolher(w, "dcProduto", "CC");
             click(w, "cmdLocalizar");
             click(w, "cmdAdiciona");
             escolher(w, "dcAdmin", "01");
             escolher(w, "dcProduto", "CC");
             click(w, "cmdSalvar");
         },
         {"CNC_CONS_PROD_ADMIN '01', 'CC', NULL", "CNC_CONS_PROD_ADMIN_POR_USUARIO NULL, NULL, NULL, 'Ana'",
          "CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, 'Ana'", "CNC_CONS_PROD_ADMIN '01', 'CC', ''",
          "CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, 'ANA'",
          "SP_CNC_PROD_ADMIN_INC '01', 'CC', ''"}},
        {"códigos externos: pesquisa, lista, inclusão", janela<frm_Cad_Admin_Externa_1>(),
         [&](QWidget& w) {
             type(w, "txtCodigoExterno", "X'1");
             click(w, "cmdLocalizar");
             click(w, "cmdAdiciona");
             type(w, "txtCodigoExterno", "X'1");
             escolher(w, "dcAdmin", "01");
             click(w, "cmdSalvar");
         },
         {"CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO 'X''1', NULL, 'Ana'",
          "CNC_CONS_CAD_ADMIN_EXTERNA_POR_USUARIO NULL, NULL, 'Ana'", "CNC_CONS_CAD_ADMIN_EXTERNA 'X''1', NULL",
          "CNC_CONS_ADMIN_POR_USUARIO NULL, NULL, 'ANA'",
          "SP_CNC_ADMIN_EXTERNA_INC 'X''1', '01'"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = c.abrir();
        rec->clear();
        // Set before the actions because one click can open a list in the middle of a case, and
        // the steps after it, such as cmdAdiciona, run only once that list is closed. Nothing is
        // chosen, so no read by key is added.
        s->onEveryModal([](QWidget& w) { click(w, "cmdSair"); });
        c.acoes(*f);
        QStringList esperado;
        for (const QString& t : c.textos) esperado << withoutBlanks(t);
        EXPECT_EQ(enviados(), esperado);
    }
}

// A stamp and a date the driver hands over typed (SQL Server's and Oracle's datetime) go back in
// the calls as the regional form writes them, never as the value's own text ("2024-03-05T14:30:15"):
// the change and delete of the held row, and the holiday the search list hands its window.
TEST_F(Textos, DatasTipadasVoltamNaFormaRegional) {
    // Day and month differ and the hour is past noon, so swapped fields or a twelve-hour clock
    // would show in the text: the form expected is 05/03/2024 14:30:15.
    const QDateTime carimbo(QDate(2024, 3, 5), QTime(14, 30, 15));
    rec->answer = [&](const QString& t, const QList<QVariant>&) {
        odbc::ExecResult r;
        if (t.contains("CRM_TEMPLATES")) return r;
        // The procedure's name is looked for anywhere in the text, so one answer serves both the
        // SQL Server and the Oracle pass.
        if (t.contains("CNC_CONS_ACQ"))
            r.recordset = makeRecordset({"Acq_Codigo_Acquirer", "Acq_Nome_Van", "Data_Hora_Altr"}, {{"01", "VAN", carimbo}});
        else if (t.contains("CNC_CONS_FERIADO"))
            r.recordset = makeRecordset({"Fer_Data_Feriado", "Fer_Descricao", "Data_Hora_Altr"},
                                        {{QDateTime(QDate(2024, 12, 25), QTime(0, 0)), "Natal", carimbo}});
        return r;
    };
    for (const QString& cs : {kSql, kOra}) {
        SCOPED_TRACE(cs.toStdString());
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = "Zel#" + cs + "#";
        auto acq = janela<frm_Cad_Acquirer_1>()();
        rec->clear();
        type(*acq, "txtCodInt", "01");
        click(*acq, "cmdLocalizar");
        // Saved with nothing edited: the change is still sent, and it carries the stamp just read.
        click(*acq, "cmdSalvar");
        type(*acq, "txtCodInt", "01");
        click(*acq, "cmdLocalizar");
        // Queued before the click, as the delete asks for confirmation while the click is still
        // running.
        s->answer(ui::vbYes);
        click(*acq, "cmdExcluir");
        QStringList escritas = enviados().filter("SP_CNC_ACQUIRER_");
        // One change and one delete. The reads drop out of the filter because their names begin
        // with CNC_CONS_, and the count keeps the loop below from passing on an empty list.
        ASSERT_EQ(escritas.size(), 2) << enviados().join("\n").toStdString();
        for (const QString& e : escritas) {
            EXPECT_TRUE(e.contains("'05/03/2024 14:30:15'")) << e.toStdString();
            EXPECT_FALSE(e.contains("2024-03-05")) << e.toStdString();
        }

        auto fer = janela<frm_Cad_Feriado_1>()();
        rec->clear();
        // Choosing the row makes the window read again by the date it was handed, so two holiday
        // queries are expected: the list's and then the one by key.
        s->onModal([](QWidget& w) { click(w, "cmdSelecionar"); });
        click(*fer, "cmdLocalizar");
        const QStringList leituras = enviados().filter("CNC_CONS_FERIADO");
        ASSERT_EQ(leituras.size(), 2) << enviados().join("\n").toStdString();
        // The holiday is read as a date and time at midnight, and goes back as the date alone,
        // '25/12/2024', with the closing quote right after the year.
        EXPECT_TRUE(leituras[1].contains("'25/12/2024'")) << leituras[1].toStdString();
        s->clear();
    }
}
