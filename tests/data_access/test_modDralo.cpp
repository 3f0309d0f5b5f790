#include "PastaDoPrograma.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/SenhasOcultas.h"
#include <QRegularExpression>

using namespace modDralo;

namespace {

class ModDralo : public PastaDoPrograma {
protected:
    void SetUp() override {
        PastaDoPrograma::SetUp();
        reiniciarEstado();
    }
    void TearDown() override {
        PastaDoPrograma::TearDown();
        reiniciarEstado();
    }
    void conteudo(const QString& c) {
        reiniciarEstado();
        gsBufferConfig = c;
    }
};

QStringList lista(std::initializer_list<const char*> nomes) {
    QStringList l;
    for (const char* n : nomes) l << n;
    return l;
}

}  // namespace

// Every statement names its base here: a wrong answer runs it on another database.
TEST_F(ModDralo, ConexaoDoSistemaEDoAcesso) {
    conteudo("Prod#A#VOZAZIVAV#B#");
    EXPECT_EQ(fnListaSistemas(), lista({"Zel", "ZelHml", "Prod", "VOZAZIVAV"}));
    EXPECT_EQ(fnStrConexao("Prod").toStdString(), "A");
    EXPECT_EQ(fnStrConexao("Prod", true).toStdString(), "B");
    EXPECT_EQ(fnStrConexao("Zel", true).toStdString(), "B");
    EXPECT_EQ(fnStrConexao("Zel").toStdString(), "");
    globals::gsSistema = "Prod";
    EXPECT_EQ(fnStrConexaoAcesso().toStdString(), "B");
    globals::gsSistema.clear();

    conteudo("Prod#A#");   // no access-control entry: the system's own base
    EXPECT_EQ(fnStrConexao("Prod", true).toStdString(), "A");
}

// Names are matched without regard to case, but taken as written (blanks included).
TEST_F(ModDralo, NomesDosSistemas) {
    conteudo("zel#S#");
    EXPECT_EQ(fnListaSistemas(), lista({"Zel", "ZelHml"}));
    EXPECT_EQ(fnStrConexao("Zel").toStdString(), "S");

    conteudo("Prod#A#");
    EXPECT_EQ(fnStrConexao("PROD").toStdString(), "A");
    EXPECT_EQ(fnStrConexao("prod").toStdString(), "A");
    EXPECT_EQ(gtCacheConexao.sNomeCache.toStdString(), "prod");   // searched again

    conteudo("Prod #A#");
    EXPECT_EQ(fnListaSistemas(), lista({"Zel", "ZelHml", "Prod "}));
    EXPECT_EQ(fnStrConexao("Prod").toStdString(), "");
    EXPECT_EQ(fnStrConexao("Prod ").toStdString(), "A");

    conteudo("Prod#A#Ultimo");   // a name with no piece after it: not offered, answers empty
    EXPECT_EQ(fnListaSistemas(), lista({"Zel", "ZelHml", "Prod"}));
    EXPECT_EQ(fnStrConexao("Ultimo").toStdString(), "");
    EXPECT_EQ(fnStrConexao("Ultimo", true).toStdString(), "");
}

// The file may hold one entry per line (as the change-of-system dialog reads it) or the
// one-line form, and may be longer than the original buffer: all read the same.
TEST_F(ModDralo, LerArquivoDeConfiguracao) {
    const QString longa = "Provider=PostgreSQL;Server=h;Comment=" + QString(5000, u'x') + ";";
    const std::pair<QByteArray, QString> casos[] = {
        {"Prod#A#VOZAZIVAV#B#", "Prod#A#VOZAZIVAV#B#"},
        {"Prod#A#\r\nVOZAZIVAV#B#\r\n", "Prod#A#VOZAZIVAV#B#"},
        {"Prod#A\nVOZAZIVAV#B\n\n", "Prod#A#VOZAZIVAV#B#"},
        {"Prod#" + longa.toUtf8() + "\n", "Prod#" + longa + "#"},
    };
    for (const auto& [arquivo, buffer] : casos) {
        gravar("dbconfig.cfg", arquivo);
        carregarConfiguracao();
        EXPECT_EQ(gsBufferConfig, buffer) << arquivo.left(40).toStdString();
    }
    EXPECT_EQ(fnStrConexao("prod"), longa);

    QFile::remove(caminho("dbconfig.cfg"));
    carregarConfiguracao();
    EXPECT_TRUE(gsBufferConfig.isEmpty());
    EXPECT_EQ(fnListaSistemas(), lista({"Zel", "ZelHml"}));
    EXPECT_EQ(fnStrConexao("Zel", true).toStdString(), "");
}

// Text values go into call texts: an unescaped quote would end the value early.
TEST_F(ModDralo, Aspas) {
    EXPECT_EQ(fnAspas("O'Brien").toStdString(), "'O''Brien'");
    EXPECT_EQ(fnAspas("").toStdString(), "''");
    EXPECT_TRUE(QRegularExpression("^\\d{6}$").match(fnCodigoChamada()).hasMatch());
}

// The error file of a data operation: four lines, appended or replaced as the caller asks.
TEST_F(ModDralo, ArquivoDeErro) {
    Clock::pin(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 3)));
    const AppError erro(51100, "cneUsuario.Consultar", "Usuário inválido");
    const QByteArray bloco = QString("05/03/2024\r\n09:05:03\r\nCNC_CONS_USU 'x'\r\n"
                                     "51100-cneUsuario.Consultar-Usuário inválido\r\n")
                                 .toUtf8();
    sbGravarErro("cdaUSUConsCod.txt", "CNC_CONS_USU 'x'", erro, true);
    sbGravarErro("cdaUSUConsCod.txt", "CNC_CONS_USU 'x'", erro, true);
    EXPECT_EQ(ler("cdaUSUConsCod.txt"), bloco + bloco);

    sbGravarErro("cdaMenuInc", "CNC_CONS_USU 'x'", erro, false);
    sbGravarErro("cdaMenuInc", "CNC_CONS_USU 'x'", erro, false);
    EXPECT_EQ(ler("cdaMenuInc.err"), bloco);
}

// The error file goes through the one mask every log takes: a password of a living guard, a
// program's password argument and a connection string's password, braced value whole, are
// written as stars, in the command and in the error's text alike.
TEST_F(ModDralo, ArquivoDeErroSemSenhas) {
    const OcultaSenhas guarda({"s3nh@"});
    const AppError erro(1, "cdaUsuario", "Falha em Provider=PostgreSQL;UID=u;PWD={se;gredo}};x};Server=h");
    sbGravarErro("cdaUsuSenha.txt", "SP_ALT_SENHA 'u', 's3nh@' -p outra1", erro, false);
    const QString t = QString::fromUtf8(ler("cdaUsuSenha.txt"));
    for (const char* segredo : {"s3nh@", "outra1", "se;gredo", "gredo", "x}"}) EXPECT_FALSE(t.contains(segredo)) << segredo;
    EXPECT_TRUE(t.contains("PWD=****;Server=h")) << t.toStdString();
}

// The connection string's mask takes a value whole: braced (a doubled brace inside it), bare, or
// left open at the end.
TEST(MascaraDaConexao, ValorInteiro) {
    const struct {
        const char* texto;
        const char* mascarado;
    } casos[] = {{"UID=u;PWD={se;gredo};DB=z", "UID=u;PWD=****;DB=z"},
                 {"UID=u;Password = {a}}b;c};DB=z", "UID=u;Password = ****;DB=z"},
                 {"UID=u;pwd=simples;DB=z", "UID=u;pwd=****;DB=z"},
                 {"UID=u;PWD={aberto;DB=z", "UID=u;PWD=****"},
                 {"UID=u;DB=z", "UID=u;DB=z"}};
    for (const auto& c : casos) EXPECT_EQ(fnSemSenhas(c.texto), c.mascarado) << c.texto;
}
