// What the three forecast inquiries (by administrator, by transaction, by store) show each user
// on the stand-in: "Admin" every administrator and store of the view, RESTRITO (top store 105,
// administrator 02) only that pair and all of its rows, SEMLOJA (no store) nothing and no error;
// a choice of another administrator or store narrows to nothing, never widens.
#include "forms/InquiryResult.h"
#include "receivables/ConsultaPrevRec.h"
#include "receivables/ConsultaPrevRecLoja.h"
#include "receivables/ConsultaPrevRecTrans.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmPrevRecTrans.h"
#include "shell/SessaoShell.h"
#include "support/UsuariosRestritos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <set>

namespace {

// A member left empty is a filter not chosen: {} asks for whatever the user may see, {"01", ""}
// narrows by administrator alone and {"", "101"} by store alone.
struct EscolhaDaPrevisao {
    QString admin, loja;
};

// One inquiry: its view and its statement for the filters chosen, as the logged-in user's.
struct ConsultaDaPrevisao {
    const char* nome;
    const char* visao;
    // The visibility rule is read inside the call, through Regra::atual(), and not when the table
    // is built. Set globals::gsUsuario before calling montar, or the statement is the previous
    // user's.
    std::function<inquiry::InquiryStatement(const EscolhaDaPrevisao&, const QString& conn)> montar;
};

// The window test picks these entries by position: 0 for frmPrevRec, 1 for frmPrevRecTrans, 2 for
// frmPrevRecLoja. Keep the order, or it compares a window with another inquiry's rows.
const ConsultaDaPrevisao kConsultasDaPrevisao[] = {
    {"por administradora", "VW_Previsao_Recebimento_GRID",
     [](const EscolhaDaPrevisao& e, const QString& conn) {
         receivables::FiltrosPrevRec f;
         f.admin = e.admin;
         f.loja = e.loja;
         return receivables::consultaPrevRec(f, visibilidade::Regra::atual(), conn);
     }},
    {"por transação", "VW_Concil_Rec_Trans",
     [](const EscolhaDaPrevisao& e, const QString& conn) {
         receivables::FiltrosRecTrans f;
         f.admin = e.admin;
         f.loja = e.loja;
         return receivables::consultaPrevRecTrans(f, visibilidade::Regra::atual(), conn);
     }},
    {"por loja", "VW_LJ_PREVISAO_RECEBTO_GRID",
     [](const EscolhaDaPrevisao& e, const QString& conn) {
         receivables::FiltrosPrevRecLoja f;
         f.admin = e.admin;
         f.loja = e.loja;
         return receivables::consultaPrevRecLoja(f, visibilidade::Regra::atual(), conn);
     }},
};

class VisibilidadePrevisao : public SessaoShell {
protected:
    // The script with the restricted users runs on the database of the base class, so it has to
    // come after the base set-up.
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        db->exec(usuarios_restritos::kSql);
    }
    // Each row's "administrator/store", and how many rows.
    static std::multiset<QString> pares(odbc::Recordset rs) {
        // A multiset, because repeated pairs must survive: its size is the number of rows read,
        // and count("02/105") the rows of that pair. A recordset that is not open gives the same
        // empty result as one without rows.
        std::multiset<QString> r;
        if (!rs.isOpen()) return r;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
            r.insert(rs.text("Adm_Codigo_Admin").trimmed() + "/" + QString::number(rs.value("Loj_Numero_Loja").toInt()));
        return r;
    }
    // Drops the repetitions, to compare which pairs appear apart from how many rows each has.
    static std::set<QString> distintos(const std::multiset<QString>& m) { return {m.begin(), m.end()}; }
    // Reads the view directly, with no visibility rule, as the independent answer for what exists.
    // The pair is written as pares() writes it, code trimmed and a slash before the store,
    // otherwise the two sets could not be compared.
    std::set<QString> paresDaVisao(const QString& visao) {
        std::set<QString> r;
        odbc::Recordset rs = consulta("SELECT DISTINCT trim(Adm_Codigo_Admin) || '/' || Loj_Numero_Loja FROM " + visao);
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r.insert(rs.value(0).toString());
        return r;
    }
};

}  // namespace

// The statements each inquiry runs for the logged-in user, with nothing chosen and with
// another administrator or store chosen; with separate bases (his administrators as a list) and
// with one (his administrators read inside the statement).
TEST_F(VisibilidadePrevisao, CadaUsuarioSoOQueEleVe) {
    // Separate bases go first because the other pass rewrites the configuration and nothing here
    // puts it back.
    for (const bool umaBase : {false, true}) {
        if (umaBase) {
            gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\n");
            // The state kept from the former configuration is reset before the new text is loaded;
            // the assertion then stops the test if the switch to one base did not take effect,
            // since the second pass would repeat the first.
            modDralo::reiniciarEstado();
            modDralo::carregarConfiguracao();
            ASSERT_TRUE(funcs::FC_Base_Unica());
        }
        // Asked for in each pass, after the configuration may have changed.
        const QString conn = inquiry::conexao();
        globals::gsUsuario = "RESTRITO";
        // The join exists just with one base, where the user's administrators can be read in the
        // same statement; with separate bases it must be empty.
        EXPECT_EQ(visibilidade::Regra::atual().juncao().isEmpty(), !umaBase);
        for (const ConsultaDaPrevisao& c : kConsultasDaPrevisao) {
            SCOPED_TRACE(std::string(c.nome) + (umaBase ? ", uma base" : ", bases separadas"));
            globals::gsUsuario = "Admin";
            // Admin's rows are the yardstick for the restricted user further down, so they are
            // read first for each inquiry.
            const std::multiset<QString> todos = pares(c.montar({}, conn).executar(conn));
            const std::set<QString> daVisao = paresDaVisao(c.visao);
            EXPECT_EQ(distintos(todos), daVisao);
            // Guards against a test that proves nothing: without rows of 02/105 RESTRITO would
            // have nothing to see, and without more than two pairs there would be little to hide
            // from him.
            ASSERT_GT(todos.count("02/105"), 0u);
            ASSERT_GT(daVisao.size(), 2u);

            globals::gsUsuario = "RESTRITO";
            const std::multiset<QString> dele = pares(c.montar({}, conn).executar(conn));
            // The distinct pairs show that no foreign row came in; the size shows that none of his
            // own was lost or doubled. If Admin sees four rows of 02/105, RESTRITO must get four.
            EXPECT_EQ(distintos(dele), std::set<QString>{"02/105"});
            EXPECT_EQ(dele.size(), todos.count("02/105"));
            // Choosing the very pair he is limited to must change nothing.
            EXPECT_EQ(pares(c.montar({"02", "105"}, conn).executar(conn)), dele);
            // Another administrator alone, another store alone, then both: each choice falls
            // outside 02/105, so its intersection with his rule is empty.
            for (const EscolhaDaPrevisao& outra :
                 {EscolhaDaPrevisao{"01", ""}, EscolhaDaPrevisao{"", "101"}, EscolhaDaPrevisao{"01", "105"}})
                EXPECT_TRUE(pares(c.montar(outra, conn).executar(conn)).empty())
                    << outra.admin.toStdString() << " " << outra.loja.toStdString();

            globals::gsUsuario = "SEMLOJA";
            for (const EscolhaDaPrevisao& e : {EscolhaDaPrevisao{}, EscolhaDaPrevisao{"01", ""}, EscolhaDaPrevisao{"01", "101"}}) {
                odbc::Recordset rs;
                // Declared outside the macro so that the rows can still be checked after the call
                // that must not throw.
                ASSERT_NO_THROW(rs = c.montar(e, conn).executar(conn));
                EXPECT_TRUE(pares(rs).empty());
            }
        }
    }
}

// The windows themselves, their periods off: RESTRITO's search lists his rows only, SEMLOJA's
// says nothing was found, without an error.
TEST_F(VisibilidadePrevisao, Janelas) {
    const QString conn = inquiry::conexao();
    for (const char* usuario : {"RESTRITO", "SEMLOJA"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        const bool restrito = QString(usuario) == "RESTRITO";
        {
            frmPrevRec w;
            w.show();
            // With the periods on, the window would filter by date and its row count could not be
            // compared with the statement built from {}, which has no dates.
            for (const char* n : {"chkIntervaloMov", "chkIntervaloPag", "chkIntervaloPrev"})
                control<QCheckBox>(w, n)->setChecked(false);
            // Forgets what was shown while the window opened, so the messages checked below come
            // from the search.
            s->clear();
            click(w, "cmdLocalizar");
            if (restrito) {
                EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
                // The expected count comes from the same inquiry run for the same user, gsUsuario
                // having been set at the top of the loop.
                EXPECT_EQ(control<QTableView>(w, "dgCons")->model()->rowCount(),
                          int(pares(kConsultasDaPrevisao[0].montar({}, conn).executar(conn)).size()));
            } else {
                EXPECT_EQ(s->texts(), QStringList{"Nenhum Registro foi encontrado!"});
            }
        }
        {
            frmPrevRecTrans w;
            w.show();
            for (const char* n : {"chkIntervaloMov", "chkIntervaloPag"}) control<QCheckBox>(w, n)->setChecked(false);
            s->clear();
            // The result opens in a modal list, so the handler that closes it must be in place
            // before the click. SEMLOJA gets no handler, as a message is expected in place of a
            // list.
            if (restrito) s->onModal([](QWidget& lista) { lista.close(); });
            click(w, "cmdLocalizar");
            if (restrito) {
                EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
                // The window still holds its result after the list is closed, so here the pairs
                // themselves are checked as well as their number.
                const std::multiset<QString> vistos = pares(w.resultado());
                EXPECT_EQ(distintos(vistos), std::set<QString>{"02/105"});
                EXPECT_EQ(vistos.size(), pares(kConsultasDaPrevisao[1].montar({}, conn).executar(conn)).size());
            } else {
                EXPECT_EQ(s->texts(), QStringList{"Não foram encontrados registros!"});
            }
        }
        {
            frmPrevRecLoja w;
            w.show();
            for (const char* n : {"chkIntervaloMovto", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
                control<QCheckBox>(w, n)->setChecked(false);
            s->clear();
            // Starts at -1 so that a list that never opened cannot pass for one with zero rows.
            int linhas = -1;
            if (restrito)
                s->onModal([&linhas](QWidget& lista) {
                    // Counted inside the handler, while the list is still open.
                    linhas = control<QTableView>(lista, "dgCons")->model()->rowCount();
                    lista.close();
                });
            click(w, "cmdLocalizar");
            if (restrito) {
                EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
                EXPECT_EQ(linhas, int(pares(kConsultasDaPrevisao[2].montar({}, conn).executar(conn)).size()));
            } else {
                // The wording is left free here: one message, and no "Erro" in it.
                EXPECT_EQ(s->messages().size(), 1) << s->texts().join("|").toStdString();
                EXPECT_FALSE(s->texts().join("|").contains("Erro")) << s->texts().join("|").toStdString();
            }
        }
    }
}
