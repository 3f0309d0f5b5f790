// How a name reads: Admin's name tested one way everywhere, and the names that read as another's.
#include "session/Nomes.h"
#include "session/funcs.h"
#include "support/RecordingDriver.h"
#include <gtest/gtest.h>

// Admin is his five letters in any letter case (blanks after them aside, as the base compares
// names); a name that only reads as his is no Admin, whatever a case mapping makes of it ("admın"
// upper-cased is "ADMIN"), but no one may take it either.
TEST(NomeDeAdmin, UmSoTesteEOsQueSoSeParecem) {
    const struct {
        const char* nome;
        bool admin;
    } casos[] = {
        {"Admin", true},          {"ADMIN", true},          {"admin", true},           {"aDmIn  ", true},
        {"adm\u0131n", false},    {"ADM\u0130N", false},    {"Adm1n", false},          {"ADMlN", false},
        {"Ad min", false},        {" Admin", false},        {"Ad\u00a0min", false},    {"\uff21\uff44\uff4d\uff49\uff4e", false},
        {"\u0410dmin", false},    {"Admi\u0301n", false},   {"Adm\u200bin", false},
    };
    for (const auto& c : casos) {
        const QString nome = QString::fromUtf8(c.nome);
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(funcs::fnUsuarioAdmin(nome), c.admin);
        EXPECT_TRUE(nomes::pareceAdmin(nome));
    }
    for (const char* outro : {"ADMIR", "ADMINISTRADOR", "OPERADOR", ""}) EXPECT_FALSE(nomes::pareceAdmin(outro)) << outro;
}

// Names a reader takes for one another, against the existing ones they would pass for: the
// skeleton is taken of the name as typed and the case folded after, so a small l, a capital I
// and a 1 are one letter; names that only look near are not refused.
TEST(NomesQueSeConfundem, EsqueletoAntesDaCaixa) {
    const struct {
        const char* nome;
        const char* existente;
        bool confunde;
    } casos[] = {
        {"ADMlN", "Admin", true},        {"Adm1n", "Admin", true},          {"admln", "Admin", true},
        {"RELATORlO", "RELATORIO", true}, {"RELATOR1O", "RELATORIO", true}, {"0PERADOR", "OPERADOR", true},
        {"OPERADORA", "OPERADOR", false}, {"ADMIR", "Admin", false},        {"CONSULTA2", "CONSULTA", false},
        {"MARIA", "MARIO", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(nomes::seLeComo(QString::fromUtf8(c.nome), QString::fromUtf8(c.existente)), c.confunde);
        EXPECT_EQ(nomes::seLeComo(QString::fromUtf8(c.existente), QString::fromUtf8(c.nome)), c.confunde);
    }
}

// The rows a name is held against: the first whose name reads as it, the record itself left out,
// and the rows' cursor where it was.
TEST(NomesQueSeConfundem, LinhaQueSeLeComoONome) {
    odbc::Recordset rs = makeRecordset({"Codigo", "Descricao"}, {{1, "Administradores"},
                                                                  {2, "Operadores  "},
                                                                  {3, QString::fromUtf8("Relatórios")}});
    rs.moveLast();
    const auto proprio = [](int codigo) { return [codigo](const odbc::Recordset& r) { return r.value("Codigo").toInt() == codigo; }; };
    const struct {
        const char* nome;
        int codigo;
        const char* parecido;
    } casos[] = {
        {"\u0410dministradores", 0, "Administradores"},   // a Cyrillic А
        {"Operadores\u200b", 0, "Operadores"},            // a zero-width space
        {"Relato\u0301rios", 0, "Relatórios"},            // a combining accent
        {"RELATORIOS", 0, "Relatórios"},
        {"0peradores", 0, "Operadores"},
        {"Operadores", 2, ""},                            // its own name stays its own
        {"Operadores", 1, "Operadores"},
        {"Auditores", 0, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(nomes::nomeParecido(rs, "Descricao", QString::fromUtf8(c.nome), proprio(c.codigo)), QString::fromUtf8(c.parecido));
    }
    EXPECT_EQ(rs.value("Codigo").toInt(), 3);
}
