// Password encoding and policy rules that need no database, the card mask and the CPF check.
#include "session/funcs.h"
#include <gtest/gtest.h>

using namespace funcs;

// The stored encoding must decode passwords written by the original system.
TEST(FuncsSenha, CodificacaoConhecidaEVolta) {
    EXPECT_EQ(FC_Cripto_Senha("abc", 12, true), "qsu3456789:;");
    EXPECT_EQ(FC_Cripto_Senha("qsu3456789:;", 12, false), "abc         ");
    // 'z' at position 12 becomes 0x95, a Windows-1252 bullet
    EXPECT_EQ(FC_Cripto_Senha("aaaaaaaaaaaz", 12, true).at(11), QChar(0x2022));
    for (const QString s : {"Zz9Zz9Zz9Zz9", "abc12345", "0", "ZZZZZZZZZZZZ"})
        EXPECT_EQ(FC_Cripto_Senha(FC_Cripto_Senha(s, 12, true), 12, false).trimmed(), s);
}

// Each refusal names its reason; the first rule that fails wins.
TEST(FuncsSenha, RecusasDaPolitica) {
    const struct {
        const char* senha;
        const char* motivo;
    } casos[] = {
        {"abc-12345", "A senha deve conter apenas letras e números."},
        {"abç1234", "A senha deve conter apenas letras e números."},
        {"abc 1234", "A senha deve conter apenas letras e números."},
        {"abcdefgh", "A senha deve conter letras e números."},
        {"12345678", "A senha deve conter letras e números."},
        {"", "A senha deve conter letras e números."},
        {"abc1234", "A senha deve conter ao menos 8 caracteres."},
        {"abc1234567890", "A senha deve conter no máximo 12 caracteres."},
    };
    for (const auto& c : casos) {
        QString msg = "intacta";
        EXPECT_TRUE(FC_Valida_Senha(QString::fromUtf8(c.senha), "x", msg)) << c.senha;
        EXPECT_EQ(msg, QStringLiteral("Senha Inválida.\r") + QString::fromUtf8(c.motivo)) << c.senha;
    }
}

// Card numbers shown on screens and exports keep only the first 6 and last 4 digits.
TEST(FuncsUtil, MascaraDoCartao) {
    const struct {
        const char* cartao;
        const char* mascarado;
    } casos[] = {
        {"1234567890", "1234567890"},
        {"12345678901", "123456*8901"},
        {"4111111111111111", "411111******1111"},
        {"  4111111111111111  ", "411111******1111"},
        {"4111111111111111=2512101", "411111******1111"},
        {"123=4567890123", "123"},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(FC_Mascara_Cartao(c.cartao, 6, 4), c.mascarado) << c.cartao;
}

// The CPF check decides whether a user registry accepts the number.
TEST(FuncsUtil, ValidaCPF) {
    EXPECT_TRUE(FC_Valida_CPF("52998224725"));
    EXPECT_TRUE(FC_Valida_CPF("00000000000"));
    EXPECT_TRUE(FC_Valida_CPF("11111111111"));
    EXPECT_TRUE(FC_Valida_CPF("abcdefghijk"));   // non-digits count as 0
    EXPECT_FALSE(FC_Valida_CPF("52998224726"));
    EXPECT_FALSE(FC_Valida_CPF("529.982.247-25"));
    EXPECT_FALSE(FC_Valida_CPF("5299822472"));
}

// The report logon texts read keys out of a connection string.
TEST(FuncsUtil, ValorParametro) {
    const QString cs = "Provider=SQLOLEDB;Data Source= srv ;user id=ana;Password=x;Initial Catalog=zel";
    EXPECT_EQ(FC_Valor_Parametro(cs, "User ID"), "ana");
    EXPECT_EQ(FC_Valor_Parametro(cs, "Data Source"), "srv");
    EXPECT_EQ(FC_Valor_Parametro(cs, "Initial Catalog"), "zel");
    EXPECT_THROW(FC_Valor_Parametro(cs, "Server"), AppError);
}
