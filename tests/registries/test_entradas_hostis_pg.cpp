// A configuration entry is a stored text that anyone granted the configuration window may write:
// the export configuration and the export schedule read the lists of administrator codes of
// entries 601 to 615 into an IN group, and no value there may ever leave its literal.
#include "Registros.h"
#include "TextosSqlServer.h"
#include "support/Literais.h"
#include "support/UiScript.h"
#include "data_access/modDralo.h"
#include "registries/files/ExportacaoConfig.h"
#include "registries/files/frm_Cad_Config_Exportacao.h"
#include "registries/files/frm_Cad_JanelaExport_1.h"
#include "session/funcs.h"
#include <QFocusEvent>
#include <QTreeWidget>

namespace {

// The value that raised OPERADOR to the administrators' profile, and two that call the canary.
const char* const kPromocao =
    "05'); UPDATE cnc_usuario SET perf_codigo_interno_perfil = 1 WHERE usu_nome_usuario = 'OPERADOR' --";

TEST(ListaAspas, CadaCodigoNumLiteralProprio) {
    struct Caso {
        const char* valor;
        const char* lista;
    };
    const Caso casos[] = {
        {"01,03,07", "'01','03','07'"},
        {"", "''"},
        {" 01 , ,03,", "'01','03'"},
        {kPromocao, "'05''); UPDATE cnc_usuario SET perf_codigo_interno_perfil = 1 WHERE usu_nome_usuario = ''OPERADOR'' --'"},
        {"01,'||zel_canario()||'", "'01','''||zel_canario()||'''"},
    };
    for (const Caso& c : casos) EXPECT_EQ(exportacao::listaAspas(c.valor), c.lista) << c.valor;
}

class EntradasHostis : public Registros {
protected:
    void SetUp() override {
        Registros::SetUp();
        globals::gsUsuario = "OPERADOR";
        globals::gsSenhaUsuario = "oper1234";
    }
    void gravarEntrada(int tipo, const QString& v) {
        db->exec(QString("UPDATE cnc_configuracao SET Valor_Config = %1 WHERE Tipo_Config = %2").arg(modDralo::fnAspas(v)).arg(tipo));
        funcs::sbLimparCacheConfig();
    }
    static QStringList codigos(QWidget& w, const QString& lista) {
        QStringList r;
        auto* l = control<QTreeWidget>(w, lista);
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(1);
        return r;
    }
};

// Entry 603 ("Cartão de Débito") holding each hostile value: the export configuration shows the
// codes it names, the schedule offers them, and OPERADOR stays in his profile with the canary
// silent.
TEST_F(EntradasHostis, ListaDaEntradaNaoViraComando) {
    struct Caso {
        QString valor;
        QStringList vinculadas;
    };
    const Caso casos[] = {
        {kPromocao, {}},
        {"01,');SELECT zel_canario()--", {"01"}},
        {"02,'||zel_canario()||'", {"02"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor.toStdString());
        gravarEntrada(603, c.valor);
        {
            auto f = abrir<frm_Cad_Config_Exportacao>();
            auto* cb = control<QComboBox>(*f, "cboExportacao");
            const int i = cb->findData(603);
            ASSERT_GE(i, 0);
            cb->setCurrentIndex(i);
            emit cb->activated(i);
            EXPECT_EQ(codigos(*f, "lstAdminViculada"), c.vinculadas);
        }
        {
            auto g = abrir<frm_Cad_JanelaExport_1>();
            auto* cb = control<QComboBox>(*g, "cboExportacao");
            cb->setCurrentIndex(cb->findData(3));
            QFocusEvent saida(QEvent::FocusOut);
            QApplication::sendEvent(cb, &saida);
            // OPERADOR sees 01 and 02 only.
            EXPECT_EQ(codigos(*g, "lstAdministradora"), c.vinculadas);
        }
        EXPECT_EQ(valor("SELECT Perf_Codigo_Interno_Perfil FROM cnc_usuario WHERE Usu_Nome_Usuario = 'OPERADOR'"), "2");
        EXPECT_EQ(valor("SELECT count(*) FROM zel_canario"), "0");
    }
}

// The same entries read on SQL Server and on Oracle, whose servers receive the call texts as
// they are: in every text sent, each literal closes where its value ends.
class TextosHostis : public TextosSqlServer, public ::testing::WithParamInterface<const char*> {
protected:
    QString valor;
    void SetUp() override {
        TextosSqlServer::SetUp();
        modDralo::gsBufferConfig = QString("Zel#") + GetParam() + "#";
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CNC_CONS_CONFIG") && !t.contains("CRM_TEMPLATES"))
                r.recordset = makeRecordset({"Tipo_Config", "Configuracao", "Valor_Config", "Data_Hora_Altr"},
                                            {{603, "EXP DEBITO", valor, "2024-06-03 09:00:00"}});
            return r;
        };
    }
};

TEST_P(TextosHostis, CadaLiteralFechaOndeOValorAcaba) {
    const QString valores[] = {kPromocao, "01,');SELECT zel_canario()--", "02,'||zel_canario()||'",
                               "03,' OR zel_canario()>'"};
    for (const QString& usuario : {QString("Admin"), QString("Ana")})
        for (const QString& v : valores) {
            SCOPED_TRACE((usuario + " " + v).toStdString());
            globals::gsUsuario = usuario;
            valor = v;
            funcs::sbLimparCacheConfig();
            rec->clear();
            {
                frm_Cad_Config_Exportacao f;
                f.show();
                auto* cb = control<QComboBox>(f, "cboExportacao");
                const int i = cb->findData(603);
                ASSERT_GE(i, 0);
                cb->setCurrentIndex(i);
                emit cb->activated(i);
            }
            {
                frm_Cad_JanelaExport_1 g;
                g.show();
                auto* cb = control<QComboBox>(g, "cboExportacao");
                cb->setCurrentIndex(cb->findData(3));
                QFocusEvent saida(QEvent::FocusOut);
                QApplication::sendEvent(cb, &saida);
            }
            int listas = 0;
            for (const QString& t : rec->executed()) {
                EXPECT_TRUE(canarioPreso(t)) << t.toStdString();
                if (!t.contains("CRM_TEMPLATES") && (t.contains("CNC_CONS_ADMIN_IN") || t.contains("CNC_CONS_ADMIN_POR_USUARIO_IN")))
                    ++listas;
            }
            // The configuration sent its list; the schedule keeps the user's administrators
            // (funcs::administradorasVisiveis) to the type's codes and sends none.
            EXPECT_EQ(listas, 1);
        }
}

INSTANTIATE_TEST_SUITE_P(Bases, TextosHostis,
                         ::testing::Values("Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;",
                                           "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;"));

}  // namespace
