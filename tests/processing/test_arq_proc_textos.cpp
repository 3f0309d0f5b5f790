// The processed-files search as each server kind receives it, through the recording driver:
// the full example, the financial-discard status with and without an origin, "latest only"
// on each kind, no condition at all, and a user's own stores.
#include "data_access/FuncSQL.h"
#include "data_access/modDralo.h"
#include "processing/frmArqProc.h"
#include "shell/globals.h"
#include "support/RecordingDriver.h"
#include "support/SessaoDeTeste.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p;";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=orcl;User ID=u;Password=p;";

class TextosArqProc : public SessaoDeTeste {
protected:
    RecordingDriver::Install rec;

    void SetUp() override {
        SessaoDeTeste::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        rec->answer = [this](const QString& t, const QList<QVariant>&) {
            odbc::ExecResult r;
            if (t.contains("CRM_TEMPLATES")) return r;   // no statement templates
            if (t.contains("CNC_CONS_HIERARQUIA")) {
                // A store and the one below it.
                const int n = QRegularExpression("HIERARQUIA\\D*(\\d+)").match(t).captured(1).toInt();
                r.recordset = makeRecordset({"HIERARQUIA"}, {{QString("%1,%2").arg(n).arg(n + 1)}});
            }
            else if (t.contains("CNC_CONS_LOJA_SUPERIOR")) r.recordset = makeRecordset({"Loj_Numero_Loja"}, QList<QVariantList>{{10}, {20}});
            return r;
        };
    }
    void base(const QString& conn) {
        modDralo::reiniciarEstado();
        modDralo::gsBufferConfig = "Zel#" + conn + "#";
    }
    struct Filtros {
        bool origem = false, loja = false, ultimo = false, periodo = false;
        int situacao = -1, status = -1;
    };
    QString texto(const QString& conn, const Filtros& f) {
        base(conn);
        frmArqProc w;
        auto* origem = w.findChild<QComboBox*>("dcOrigem");
        origem->addItem("Vendas", "01");
        origem->setCurrentIndex(f.origem ? 0 : -1);
        auto* loja = w.findChild<QComboBox*>("dcLojas");
        loja->addItem("Loja 10", "10");
        loja->setCurrentIndex(f.loja ? 0 : -1);
        w.findChild<QComboBox*>("dcSituacao")->setCurrentIndex(f.situacao);
        w.findChild<QComboBox*>("dcStatus")->setCurrentIndex(f.status);
        w.findChild<QCheckBox*>("chkExibirUltimoProc")->setChecked(f.ultimo);
        w.findChild<QCheckBox*>("chkIntervalo")->setChecked(f.periodo);
        w.findChild<QDateEdit*>("dtpInicial")->setDate(QDate(2024, 3, 1));
        w.findChild<QDateEdit*>("dtpFinal")->setDate(QDate(2024, 3, 31));
        inquiry::InquiryStatement q;
        EXPECT_TRUE(w.filtros(q, conn));
        return q.montar(conn);
    }
    static QString periodo(const QString& conn) {
        return FuncSQL::fnSQLPeriodo(conn, " AProc_Data_Movimento ", QDate(2024, 3, 1), QDate(2024, 3, 31), true);
    }
};

}  // namespace

TEST_F(TextosArqProc, ExemploSqlServer) {
    Filtros f;
    f.origem = f.loja = f.periodo = true;
    f.situacao = 0;   // "Ativa"
    f.status = 0;     // "Ok"
    EXPECT_EQ(texto(kSql, f), "SELECT  * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = '01' AND Loj_Numero_Loja in "
                              "(10,11) AND Loj_Ind_Ativa = 'S' AND" + periodo(kSql) + " AND Aproc_Ind_Status = 0");
}

TEST_F(TextosArqProc, StatusSemCondicaoEUltimo) {
    const QString cab = "SELECT  * FROM VW_Arquivos_Proc_GRID WHERE ";
    const QString ordem = " ORDER BY AProc_Data_Entrada DESC";
    struct Caso {
        const char* nome;
        QString conn;
        Filtros f;
        QString esperado;
    } casos[] = {
        {"998 com origem", kSql, {true, false, false, false, -1, 2},
         cab + " Or_Codigo = '01'  AND Aproc_Ind_Status = 1AND (Tot_Desc_Aj > 0 or Tot_Desc_PRec > 0)"},
        {"998 sem origem", kSql, {false, false, false, false, -1, 2},
         cab + " Aproc_Ind_Status = 1 AND  (Tot_Desc_Aj > 0 or Tot_Desc_PRec > 0)"},
        {"só o status", kSql, {false, false, false, false, -1, 4}, cab + " Aproc_Ind_Status = 999"},
        {"situação inativa", kSql, {false, false, false, false, 1, -1}, cab + " Loj_Ind_Ativa = 'N' "},
        {"nada", kSql, {}, "SELECT * FROM VW_Arquivos_Proc_GRID "},
        {"nada, último, SQL Server", kSql, {false, false, true, false, -1, -1},
         "SELECT TOP 1 * FROM VW_Arquivos_Proc_GRID " + ordem},
        {"último, SQL Server", kSql, {true, false, true, false, -1, -1},
         "SELECT  TOP 1 * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = '01' " + ordem},
        {"último, Oracle", kOra, {true, false, true, false, -1, -1},
         "SELECT * FROM (SELECT  * FROM VW_Arquivos_Proc_GRID WHERE  Or_Codigo = '01' " + ordem +
             ") WHERE ROWNUM <= 1"},
        {"nada, último, Oracle", kOra, {false, false, true, false, -1, -1},
         "SELECT * FROM (SELECT * FROM VW_Arquivos_Proc_GRID " + ordem + ") WHERE ROWNUM <= 1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(texto(c.conn, c.f), c.esperado) << c.nome;
}

// A user other than "Admin" without a chosen store sees his own stores.
TEST_F(TextosArqProc, UsuarioComLojas) {
    globals::gsUsuario = "Ana";
    EXPECT_EQ(texto(kSql, {}), "SELECT  * FROM VW_Arquivos_Proc_GRID WHERE  Loj_Numero_Loja in (10,11,20,21) ");
}
