// The parameter-text builder and the value rules every report shares, for the three kinds of
// database, and the period refusals.
#include "reports/ParametrosRelatorio.h"
#include "support/UiScript.h"
#include <QComboBox>
#include <gtest/gtest.h>

using namespace ParametrosRelatorio;

namespace {

ContextoRelatorio contexto(int tipo) {
    ContextoRelatorio c;
    c.iTipoBanco = tipo;
    c.sPrefixo = tipo == 0 ? "@" : "";
    c.sSufixo = tipo == 0 ? "_SQL" : tipo == 1 ? "_ORA" : "_PG";
    return c;
}

QStringList parametros(const QList<report::Operation>& log) {
    QStringList r;
    for (const auto& o : log) r << QString::number(o.position) + ":" + o.text;
    return r;
}

}  // namespace

// Prefix or literal "@", the blank before ";true", empty values and the cursor after the last
// position on Oracle only: one table per database kind.
TEST(ParametrosRelatorio, TextsPerDatabaseKind) {
    struct Caso { int tipo; QStringList esperado; };
    const Caso casos[] = {
        {0, {"0:@LOJA;-1;true", "2:@DATA_FINAL;12/12/2080 ;true", "1:@NOME_ADMIN;D'Ávila;true", "3:@CONCIL_VENDAS;;true"}},
        {1, {"0:LOJA;-1;true", "2:DATA_FINAL;12/12/2080 ;true", "1:@NOME_ADMIN;D'Ávila;true", "3:CONCIL_VENDAS;;true",
             "4:CR_CURSOR;NULL;true"}},
        {2, {"0:LOJA;-1;true", "2:DATA_FINAL;12/12/2080 ;true", "1:@NOME_ADMIN;D'Ávila;true", "3:CONCIL_VENDAS;;true"}},
    };
    for (const Caso& c : casos) {
        report::RecordingEngine e;
        const ContextoRelatorio ctx = contexto(c.tipo);
        Parametros p(e, ctx);
        p.definir(0, "LOJA", "-1");
        p.definir(2, "DATA_FINAL", "12/12/2080", Nome::Procedimento, true);
        p.rotulo(1, "NOME_ADMIN", "D'Ávila");
        p.definir(3, "CONCIL_VENDAS", "");
        p.cursorOracle();
        EXPECT_EQ(parametros(*e.log), c.esperado) << c.tipo;
    }
}

// The value rules of the lists: "-1" for nothing chosen, a pending status of two blanks sent
// empty, plan types "0" + item data ("03", "012"), a typed text that is no item counts as none.
TEST(ParametrosRelatorio, ValueRulesOfTheLists) {
    QComboBox status, plano;
    status.addItem("Não Conciliado", "  ");
    status.addItem("Conciliado Manual", "CM");
    plano.setEditable(true);
    plano.addItem("PAR.LOJA", 3);
    plano.addItem("OUTRO", 12);
    status.setCurrentIndex(-1);
    plano.setCurrentIndex(-1);
    EXPECT_EQ(fnCodigoStatus(status), "-1");
    EXPECT_EQ(fnCodigoLista(status), "-1");
    EXPECT_EQ(fnTextoLista(status), "");
    EXPECT_EQ(fnTipoPlano(plano), "-1");
    status.setCurrentIndex(0);
    EXPECT_EQ(fnCodigoStatus(status), "");
    EXPECT_EQ(fnCodigoLista(status), "  ");
    EXPECT_EQ(fnTextoLista(status), "Não Conciliado");
    plano.setCurrentIndex(0);
    EXPECT_EQ(fnTipoPlano(plano), "03");
    plano.setCurrentIndex(1);
    EXPECT_EQ(fnTipoPlano(plano), "012");
    plano.setEditText("digitado");
    EXPECT_EQ(fnTipoPlano(plano), "-1");
    plano.setCurrentIndex(0);
    EXPECT_EQ(fnRotuloTipoPlano(plano), "PAR.LOJA");
    EXPECT_EQ(fnDataPeriodo(false, QDate(2024, 5, 2), "12/12/2080"), "12/12/2080");
    EXPECT_EQ(fnDataPeriodo(true, QDate(2024, 5, 2), "12/12/2080"), "02/05/2024");
}

// The two period refusals, warning icon and their title; an unticked period is never refused.
TEST(ParametrosRelatorio, PeriodRefusals) {
    struct Caso { bool marcado; QDate ini, fim; bool ano; QString mensagem; };
    const Caso casos[] = {
        {true, {2024, 5, 2}, {2024, 5, 1}, false, "A data final deve ser maior ou igual que a data inicial!"},
        {true, {2023, 12, 31}, {2024, 1, 1}, true, "O período selecionada deve compreender um único ano!"},
        {true, {2023, 12, 31}, {2024, 1, 1}, false, ""},
        {false, {2024, 5, 2}, {2023, 5, 1}, true, ""},
        {true, {2024, 5, 2}, {2024, 5, 2}, true, ""},
    };
    for (const Caso& c : casos) {
        UiScript s;
        EXPECT_EQ(fnPeriodoValido(c.marcado, c.ini, c.fim, c.ano), c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(s.messages().isEmpty());
        } else {
            ASSERT_EQ(s.messages().size(), 1);
            EXPECT_EQ(s.last().text, c.mensagem);
            EXPECT_EQ(s.last().icon, ui::vbExclamation);
            EXPECT_EQ(s.last().title, "Período inválido");
        }
    }
}
