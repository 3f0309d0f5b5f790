// The monitor's four loads as the window composes them and as a SQL Server base receives them
// (the connection object puts the arguments of a call without a template in), through the recording driver,
// for a table of filters: nothing chosen, every filter, a file name with an apostrophe, a file
// name of blanks, each date pair alone; the received files and their events on the
// access-control base, the expected files on the data base.
#include "data_access/StatementTemplates.h"
#include "data_access/modDralo.h"
#include "processing/frmMonitor.h"
#include "session/globals.h"
#include "support/TextosGravados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

class TextosMonitor : public TextosGravados {
protected:
    void SetUp() override {
        TextosGravados::SetUp();
        modDralo::reiniciarEstado();
        // The received files and their events are read on the access-control base.
        base(kSql, kAcessoSql);
    }

    struct Pares {
        bool efetiva = true, previsao = false, movimento = false, criacao = false;
    };
    struct Filtros {
        bool combos = false;
        QString nome;
        Pares pares;
    };
    // The calls of one search (each with the base it was run on: "A" or "D").
    QStringList buscar(const Filtros& f) {
        frmMonitor w;
        auto escolher = [&](const char* nome, const QString& texto, const QString& valor) {
            auto* c = w.findChild<QComboBox*>(nome);
            c->addItem(texto, valor);
            c->setCurrentIndex(f.combos ? 0 : -1);
            c->setEnabled(true);
        };
        escolher("cboLoja", "LOJA 10", "10");
        escolher("cboOrigemArquivo", "TEF das lojas", "TE");
        escolher("cboTipoArquivo", "TEF diário", "3");
        escolher("cboStatusProcessamento", "Processado", "4");
        w.findChild<QLineEdit*>("txtNomeArquivo")->setText(f.nome);
        auto par = [&](const char* chk, const char* de, const char* ate, bool on, int dia) {
            w.findChild<QCheckBox*>(chk)->setChecked(on);
            w.findChild<QDateEdit*>(de)->setDate(QDate(2024, 6, dia));
            w.findChild<QDateEdit*>(ate)->setDate(QDate(2024, 6, dia + 1));
        };
        par("chkDataEfetivaRecebimento", "dtpDeDataEfetivaRecebimento", "dtpAteDataEfetivaRecebimento", f.pares.efetiva, 1);
        par("chkDataPrevisaoRecebimento", "dtpDeDataPrevisaoRecebimento", "dtpAteDataPrevisaoRecebimento", f.pares.previsao, 3);
        par("chkDataMovimento", "dtpDeMovimento", "dtpAteMovimento", f.pares.movimento, 5);
        par("chkDataCriacao", "dtpDeCriacao", "dtpAteCriacao", f.pares.criacao, 7);
        // A session opened before the search may serve it: each session's base comes from its
        // opening, whenever that was.
        const qsizetype desde = rec->calls.size();
        click(w, "cmdFiltrar");
        QStringList r;
        QMap<int, QString> base;
        for (qsizetype i = 0; i < rec->calls.size(); ++i) {
            const RecordedCall& c = rec->calls.at(i);
            if (c.kind == RecordedCall::Open) base[c.session] = c.text.contains("acesso") ? "A" : "D";
            if (i >= desde && c.kind == RecordedCall::Execute && c.text.startsWith("CNC_"))
                r << base.value(c.session) + ": " + c.text;
        }
        return r;
    }
};

}  // namespace

TEST_F(TextosMonitor, CallTextsOfTheFourLoads) {
    const QString nulos11 = "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL";
    struct Caso {
        const char* nome;
        Filtros f;
        QString recebidos;   // the thirteen values
        QString previstos;   // the seven values
    } casos[] = {
        {"nada escolhido", {}, nulos11 + ",'01/06/2024','02/06/2024'",
         "NULL,NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'"},
        {"todos os filtros", {true, "TE", {true, true, true, true}},
         "'10','TE','3','4','%TE%','05/06/2024','06/06/2024','03/06/2024','04/06/2024','07/06/2024','08/06/2024',"
         "'01/06/2024','02/06/2024'",
         "'10','TE','3','05/06/2024','06/06/2024','03/06/2024','04/06/2024'"},
        {"nome com apóstrofo", {false, "D'AVILA", {}},
         "NULL,NULL,NULL,NULL,'%D''AVILA%',NULL,NULL,NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'",
         "NULL,NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'"},
        {"nome de brancos", {false, "   ", {}},
         "NULL,NULL,NULL,NULL,'%   %',NULL,NULL,NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'",
         "NULL,NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'"},
        {"só a previsão", {false, "", {false, true, false, false}},
         "NULL,NULL,NULL,NULL,NULL,NULL,NULL,'03/06/2024','04/06/2024',NULL,NULL,NULL,NULL",
         "NULL,NULL,NULL,NULL,NULL,'03/06/2024','04/06/2024'"},
        {"efetiva e movimento", {false, "", {true, false, true, false}},
         "NULL,NULL,NULL,NULL,NULL,'05/06/2024','06/06/2024',NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'",
         "NULL,NULL,NULL,'05/06/2024','06/06/2024','01/06/2024','02/06/2024'"},
        {"efetiva e criação", {false, "", {true, false, false, true}},
         "NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,'07/06/2024','08/06/2024','01/06/2024','02/06/2024'",
         "NULL,NULL,NULL,NULL,NULL,'01/06/2024','02/06/2024'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto recebido = [](const QString& t) {
            return StatementTemplates::fnMontarComandoCom(t, [](const QString& alias) { return alias; });
        };
        EXPECT_EQ(buscar(c.f),
                  QStringList({"A: " + recebido("CNC_ARQUIVO_RECEBIDO " + c.recebidos),
                               "D: " + recebido("CNC_ARQUIVO_PREVISTO " + c.previstos),
                               "A: " + recebido("CNC_ARQUIVO_RECEBIDO_EVENTO " + c.recebidos),
                               "D: " + recebido("CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO " + c.previstos)}));
    }
}

// The texts as composed: values joined by "," with no blank, the receipt pair of the expected
// files the effective one when the forecast pair is unticked.
TEST(TextosMonitorComposicao, ValuesJoinedWithoutBlanks) {
    monitor::Filtro f;
    f.loja = database::Arg::text("101");
    f.nome = monitor::padraoNome("O'NEIL");
    f.efetiva = {true, QDate(2024, 6, 1), QDate(2024, 6, 30)};
    f.previsao = {false, QDate(2024, 5, 1), QDate(2024, 5, 2)};
    EXPECT_EQ(monitor::chamadaRecebidos(f, false),
              "CNC_ARQUIVO_RECEBIDO '101',NULL,NULL,NULL,'%O''NEIL%',NULL,NULL,NULL,NULL,NULL,NULL,'01/06/2024','30/06/2024'");
    EXPECT_EQ(monitor::chamadaPrevistos(f, true),
              "CNC_ARQUIVO_PREVISTO_NAO_RECEBIDO '101',NULL,NULL,NULL,NULL,'01/06/2024','30/06/2024'");
    f.previsao.marcado = true;
    EXPECT_EQ(monitor::chamadaPrevistos(f, false), "CNC_ARQUIVO_PREVISTO '101',NULL,NULL,NULL,NULL,'01/05/2024','02/05/2024'");
    EXPECT_EQ(monitor::chamadaEventos("9200001"), "CNC_EVENTO_DIARIO '9200001'");
}
