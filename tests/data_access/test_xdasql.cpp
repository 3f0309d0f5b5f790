#include "PastaDoPrograma.h"

namespace {

class XdaSQL : public PastaDoPrograma {
protected:
    void SetUp() override {
        PastaDoPrograma::SetUp();
        Clock::pin(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    }
    void TearDown() override {
        xdaSQL::setSettingsStoreFile(QString());
        PastaDoPrograma::TearDown();
    }
};

const QByteArray kHifens(75, '-');

}  // namespace

// The connection built without a connection string uses these four values; a wrong or stale
// one reaches another server.
TEST_F(XdaSQL, LerRegistry) {
    const QString ini = caminho("registry.ini");
    gravar("registry.ini", "[HKEY_LOCAL_MACHINE]\nSOFTWARE\\VKT\\ORLE\\NomeServer=srv01\n"
                           "SOFTWARE\\VKT\\ORLE\\Database=concil\n");
    xdaSQL::setSettingsStoreFile(ini);
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("HKEY_LOCAL_MACHINE/SOFTWARE/VKT/ORLE/Parm01", 7);   // a number
        s.setValue("HKEY_LOCAL_MACHINE/SOFTWARE/VKT/ORLE/Parm02", QStringList{"a", "b"});
    }
    xdaSQL::gsParm02 = "antigo";
    xdaSQL::sbLerRegistry();
    EXPECT_EQ(xdaSQL::gsNomeServer.toStdString(), "srv01");
    EXPECT_EQ(xdaSQL::gsDatabase.toStdString(), "concil");
    EXPECT_EQ(xdaSQL::gsParm01.toStdString(), "7");
    EXPECT_EQ(xdaSQL::gsParm02.toStdString(), "");   // a type the setting cannot have
    EXPECT_EQ(xdaSQL::fnLerParametroRegistry("Ausente").toStdString(), "");

    // No key at all: every value empty, nothing raised.
    xdaSQL::setSettingsStoreFile(caminho("nenhum.ini"));
    xdaSQL::sbLerRegistry();
    EXPECT_TRUE(xdaSQL::gsNomeServer.isEmpty() && xdaSQL::gsDatabase.isEmpty() &&
                xdaSQL::gsParm01.isEmpty() && xdaSQL::gsParm02.isEmpty());
}

// The error log is read by support staff: its six lines and the name rule must hold.
TEST_F(XdaSQL, LogDeErro) {
    const AppError erro(-2147171504, "cConexaoSQL.ExecutarCommandSQL", "falhou");
    const QByteArray bloco = "Data: 05/03/2024\r\nHora: 14:07:09\r\nNome Logico: CNC_X\r\n"
                             "Comando: CNC_X 1, 'a'\r\nErro: -2147171504-cConexaoSQL."
                             "ExecutarCommandSQL-falhou\r\n" + kHifens + "\r\n";
    xdaSQL::sbGravarLogErro("duRid.err", "CNC_X", "CNC_X 1, 'a'", erro, true);
    xdaSQL::sbGravarLogErro("duRid", "CNC_X", "CNC_X 1, 'a'", erro, true);
    EXPECT_EQ(ler("duRid.err"), bloco + bloco);

    xdaSQL::sbGravarLogErro("duRid.err", "CNC_X", "CNC_X 1, 'a'", erro, false);
    EXPECT_EQ(ler("duRid.err"), bloco);

    xdaSQL::sbGravarLogErro("ab", "L", "C", erro, false);   // too short to hold an extension
    EXPECT_NE(ler("ab.err"), QByteArray("<ausente>"));
}

// One file a day, entries appended; a command with line breaks is written as it is.
TEST_F(XdaSQL, LogDeComando) {
    xdaSQL::sbGravarLogComando("CNC_A", "CNC_A 1", true);
    xdaSQL::sbGravarLogComando("CNC_B", "SELECT 1\r\nFROM T", true);
    Clock::pin(QDateTime(QDate(2024, 3, 6), QTime(8, 0, 1)));
    xdaSQL::sbGravarLogComando("CNC_C", "CNC_C", true);
    xdaSQL::sbGravarLogComando("CNC_D", "CNC_D", false);

    EXPECT_EQ(ler("05032024.log"),
              "Inicio Hora: 14:07:09; Alias: CNC_A; Comando: CNC_A 1; \r\n" + kHifens + "\r\n" +
                  "Inicio Hora: 14:07:09; Alias: CNC_B; Comando: SELECT 1\r\nFROM T; \r\n" +
                  kHifens + "\r\n");
    EXPECT_EQ(ler("06032024.log"),
              "Inicio Hora: 08:00:01; Alias: CNC_C; Comando: CNC_C; \r\n" + kHifens + "\r\n");
}

// A log that cannot be written fails the statement with the file error rather than passing silently.
TEST_F(XdaSQL, PastaSemAcesso) {
    xdaSQL::setProgramFolder(caminho("nao/existe"));
    try {
        xdaSQL::sbGravarLogComando("CNC_A", "CNC_A", true);
        FAIL() << "no error raised";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, 76);
        EXPECT_EQ(e.source.toStdString(), "xdaSQL");
        EXPECT_EQ(e.description.toStdString(), "Path not found");
    }
}
