// What a user other than Admin finds in the inquiries on the stand-in: a user with one top store
// (105, none below it) and administrator 02 gets exactly the rows of 02 at 105 of each view, a
// user with an administrator and no store gets none and no error; on a separate access-control
// base and on one base (his administrators through their links). The transactions and
// instalments, the adjustments and the complete export of their list, the receipts, and the lists
// of manual reconciliation.
#include "support/ChaveDosTestes.h"
#include "adjustments/ExportacaoAjustes.h"
#include "adjustments/PesquisaAjustes.h"
#include "forms/InquiryResult.h"
#include "reconciliation/BuscaConciliacao.h"
#include "reconciliation/ConcilManual.h"
#include "shell/SessaoShell.h"
#include "support/UsuariosRestritos.h"

#include <QComboBox>
#include <functional>

namespace {

class VisibilidadeConsultas : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        db->exec(usuarios_restritos::kSql);
        globals::gsSistema = "Zel";
    }
    // The access-control tables on the data base itself.
    void umaBase() {
        gravarConfiguracao("Zel#" + db->connectionString("zel_dados") + "\n");
        modDralo::carregarConfiguracao();
        conexao = std::make_unique<cConexaoSQL>();
        globals::goConexaoSQL = conexao.get();
    }
    // The rows a statement found: how many, and those of another administrator or store (the
    // store as the row shows it: 'dele' is store 105 so).
    struct Achadas {
        int linhas = 0;
        QStringList alheias;
    };
    static Achadas achadas(odbc::Recordset rs, const QString& colunaAdmin, const QString& colunaLoja, const QString& dele) {
        Achadas a;
        if (!rs.isOpen()) return a;
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
            ++a.linhas;
            const QString admin = rs.text(colunaAdmin).trimmed(), loja = rs.text(colunaLoja).trimmed();
            if (admin != "02" || loja != dele) a.alheias << admin + "/" + loja;
        }
        return a;
    }
};

struct Consulta {
    const char* nome;
    std::function<odbc::Recordset(const QString& conn)> executar;
    QString visao, colunaAdmin, colunaLoja;
    QString lojaNaLinha;   // the column that shows the store in a row; empty: colunaLoja
};

}  // namespace

TEST_F(VisibilidadeConsultas, SoOQueOUsuarioVe) {
    QComboBox semAdmin, semLoja;
    const auto busca = [](conciliacao::Visao v) {
        return [v](const QString& conn) {
            conciliacao::FiltrosConcil f;
            f.visao = v;
            inquiry::InquiryStatement q = conciliacao::statementBusca(f);
            EXPECT_EQ(conciliacao::filtrosBusca(f, conn, q), conciliacao::Recusa::Nenhuma);
            return q.executar(conn);
        };
    };
    const auto manual = [&](qint32 tipo) {
        return [&, tipo](const QString& conn) {
            conciliacao::FiltrosManual f;
            f.tipo = tipo;
            inquiry::InquiryStatement q(conciliacao::molduraManual(tipo), visibilidade::Regra::atual());
            EXPECT_TRUE(conciliacao::montarBuscaManual(f, semAdmin, semLoja, q, conn));
            return q.executar(conn);
        };
    };
    const Consulta consultas[] = {
        {"transações", busca(conciliacao::Visao::Transacao), "VW_Concil_Sintetica_GRID", "Adm_Codigo_Admin", "Loj_Numero_Loja"},
        {"parcelas", busca(conciliacao::Visao::Parcela), "VW_Concil_GRID", "Adm_Codigo_Admin", "Loj_Numero_Loja"},
        {"ajustes",
         [](const QString& conn) { return adjustments::analitica(adjustments::FiltrosAjustes{}, conn).executar(conn); },
         "VW_AJUSTES_GRID", "Adm_Codigo_Admin", "Loj_Numero_Loja"},
        {"exportação completa dos ajustes",
         [](const QString& conn) {
             const inquiry::InquiryStatement q = adjustments::analitica(adjustments::FiltrosAjustes{}, conn);
             return globals::goConexaoSQL->ExecutarQuerySQL(adjustments::instrucaoCompleta(q, conn), conn, database::ChaveDosTestes::chave());
         },
         "VW_REL_CHARGEBACK", "Adm_Codigo_Admin", "Loj_Numero_Loja_Ajuste"},
        {"recebimentos",
         [&](const QString& conn) {
             inquiry::InquiryStatement q(inquiry::molduraDaGrade("               SELECT *     FROM VW_Recebimento_GRID grid"),
                                         visibilidade::Regra::atual());
             EXPECT_TRUE(q.filtroAdministradora(semAdmin, "grid.Adm_Codigo_Admin"));
             EXPECT_TRUE(q.filtroLoja(semLoja, "Loj_Numero_Loja"));
             return q.executar(conn);
         },
         "VW_Recebimento_GRID", "Adm_Codigo_Admin", "Loj_Numero_Loja"},
        {"conciliação manual: transações", manual(0), "VW_CONS_CONCIL_MANUAL_TRANS", "adm_codigo_admin", "loj_numero_loja",
         "loj_nome_loja"},
        {"conciliação manual: parcelas", manual(1), "VW_CONS_CONCIL_MANUAL_PARC", "adm_codigo_admin", "loj_numero_loja",
         "loj_nome_loja"},
        {"conciliação manual: ajustes", manual(2), "VW_CONS_CONCIL_MANUAL_AJ", "adm_codigo_admin", "loj_numero_loja",
         "loj_nome_loja"},
    };
    const QString nome105 = valor("SELECT loj_nome_loja FROM cnc_loja WHERE loj_numero_loja = 105");
    for (bool base : {false, true}) {
        if (base) umaBase();
        for (const Consulta& c : consultas) {
            const QString dele = valor(QString("SELECT count(*) FROM %1 WHERE %2 = '02' AND %3 = 105")
                                           .arg(c.visao, c.colunaAdmin, c.colunaLoja));
            for (const QString usuario : {"Admin", "RESTRITO", "SEMLOJA"}) {
                SCOPED_TRACE(QString("%1 / %2 / %3").arg(c.nome, usuario, base ? "uma base" : "duas bases").toStdString());
                globals::gsUsuario = usuario;
                s->clear();
                const bool porNome = !c.lojaNaLinha.isEmpty();
                const Achadas a = achadas(c.executar(inquiry::conexao()), c.colunaAdmin, porNome ? c.lojaNaLinha : c.colunaLoja,
                                          porNome ? nome105 : "105");
                EXPECT_TRUE(s->messages().isEmpty()) << s->texts().join("|").toStdString();
                if (usuario == "Admin") {
                    EXPECT_EQ(a.linhas, valor("SELECT count(*) FROM " + c.visao).toInt());
                    EXPECT_FALSE(a.alheias.isEmpty());
                } else if (usuario == "RESTRITO") {
                    EXPECT_EQ(a.linhas, dele.toInt());
                    EXPECT_TRUE(a.alheias.isEmpty()) << a.alheias.join(", ").toStdString();
                } else {
                    EXPECT_EQ(a.linhas, 0);
                }
            }
        }
    }
}
