// The bank export of the proposals: the file's bytes from rows of a fixture (no database), the
// selection as SQL Server, Oracle and the stand-in receive it for each filter, and the export of
// an ordinary user on the stand-in through the inquiry's controls.
#include "support/ChaveDosTestes.h"
#include "data_access/Database.h"
#include "data_access/globals.h"
#include "platform/core/Amount.h"
#include "receivables/ArquivoBanco.h"
#include "receivables/ExportacaoBanco.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "shell/SessaoShell.h"
#include "support/RegraDeTeste.h"
#include "support/UsuariosRestritos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

odbc::Recordset itens(const QList<QVector<QVariant>>& linhas) {
    odbc::Recordset rs({{QStringLiteral("Nsu_Proposta"), odbc::adInteger, 0},
                        {QStringLiteral("LOJ_NOME_LOJA"), odbc::adVarWChar, 50},
                        {QStringLiteral("Adm_Nome_Administradora"), odbc::adVarWChar, 50},
                        {QStringLiteral("DATA_VENCTO"), odbc::adDBTimeStamp, 0},
                        {QStringLiteral("VALOR_ANT"), odbc::adNumeric, 0}});
    for (const auto& l : linhas) rs.addRow(l);
    rs.moveFirst();
    return rs;
}
QVariant quantia(const char* v) { return QVariant::fromValue(Amount::fromDecimalText(QString::fromLatin1(v))); }
QDateTime dia(int d, int m) { return QDateTime(QDate(2024, m, d), QTime(0, 0)); }

// Two proposals of three and two items, with the bank data left empty and then typed; a name
// with a slash and a letter above 0x7F; a due date with a time of day; a proposal that comes
// back after another opens a group of its own again.
TEST(ArquivoBanco, Bytes) {
    const odbc::Recordset rs = itens({
        {10, "LOJA Ç/1", "ALFA CARD", dia(15, 3), quantia("1234.50")},
        {10, "LOJA Ç/1", "ALFA CARD", QDateTime(QDate(2024, 3, 16), QTime(14, 5, 9)), quantia("800.00")},
        {10, "LOJA Ç/1", "ALFA CARD", dia(17, 3), quantia("0.05")},
        {11, "MATRIZ \"N\"", "BETA CARD", dia(1, 4), quantia("12")},
        {11, "MATRIZ \"N\"", "BETA CARD", dia(2, 4), QVariant()},
        {10, "LOJA Ç/1", "ALFA CARD", dia(18, 3), quantia("7.10")},
    });
    EXPECT_EQ(propostas::arquivoBanco(rs, {}),
              QByteArray("\"///ALFA CARD/LOJA \xC7/1\"\r\n"
                         "\"15/03/2024\";\"1234,5\"\r\n"
                         "\"16/03/2024 14:05:09\";\"800\"\r\n"
                         "\"17/03/2024\";\"0,05\"\r\n"
                         "\"///BETA CARD/MATRIZ \"N\"\"\r\n"
                         "\"01/04/2024\";\"12\"\r\n"
                         "\"02/04/2024\";\"\"\r\n"
                         "\"///ALFA CARD/LOJA \xC7/1\"\r\n"
                         "\"18/03/2024\";\"7,1\"\r\n"));
    EXPECT_EQ(propostas::arquivoBanco(itens({{10, "L", "A", dia(1, 3), quantia("1")}}), {" 341", "0001 ", "12/3"}),
              QByteArray("\" 341/0001 /12/3/A/L\"\r\n\"01/03/2024\";\"1\"\r\n"));
    EXPECT_EQ(propostas::arquivoBanco(itens({}), {}), QByteArray());
}

// A file another program holds, or a folder that is not there: the writer's errors, and the
// earlier file as it was.
TEST(ArquivoBanco, AlvoQueNaoSeEscreve) {
    QTemporaryDir pasta;
    const QString antigo = pasta.filePath("banco.txt");
    {
        QFile f(antigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    const int fd = ::open(QFile::encodeName(antigo).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    const odbc::Recordset rs = itens({{10, "L", "A", dia(1, 3), quantia("1")}});
    const std::pair<QString, qint32> casos[] = {{antigo, 70}, {pasta.filePath("nao/existe.txt"), 76}};
    for (const auto& [caminho, erro] : casos) {
        qint32 numero = 0;
        try {
            propostas::escreverArquivoBanco(caminho, rs, {});
        } catch (const AppError& e) {
            numero = e.number;
        }
        EXPECT_EQ(numero, erro) << caminho.toStdString();
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    QFile f(antigo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "anterior");
}

const QString kSql = "Provider=SQLOLEDB;Data Source=srv;Initial Catalog=zel;User ID=u;Password=p";
const QString kOra = "Provider=OraOLEDB.Oracle;Data Source=zel;User ID=u;Password=p";
const QString kPg = "Provider=PostgreSQL;Data Source=127.0.0.1,5432;Initial Catalog=zel;User ID=u;Password=p";

const QString kSelect = "             SELECT rpd.Nsu_Proposta, lj.Loj_Nome_Loja, rpd.Loj_Numero_Loja, rpd.Adm_Cod_Admin, "
                        "adm.Adm_Nome_Administradora, rpd.Data_Vencimento as DATA_VENCTO, rpd.Valor_Bruto as VALOR_ANT"
                        "  FROM CNC_RECEBIVEIS_PROPOSTA_DET rpd  INNER JOIN CNC_RECEBIVEIS_PROPOSTA rp "
                        "    ON rpd.NSU_Proposta = rp.NSU_Proposta INNER JOIN CNC_LOJA lj"
                        "    ON rpd.Loj_Numero_Loja = lj.Loj_Numero_Loja INNER JOIN CNC_ADMINISTRADORA adm"
                        "    ON rpd.Adm_Cod_Admin = adm.Adm_Codigo_admin";
const QString kOrdem = " ORDER BY rpd.Nsu_Proposta, rpd.RPD_Sequencial";

// The WHERE the builder writes: the rule's restriction first, the window's own conditions after it.
QString onde(const QString& restricao, const QString& proprias) {
    if (restricao.isEmpty()) return proprias.isEmpty() ? QString() : " WHERE " + proprias;
    return " WHERE " + restricao + (proprias.isEmpty() ? QString() : " AND (" + proprias + ")");
}

TEST(SelecaoBanco, PorFiltroEBase) {
    using F = frm_Cad_Proposta_2::Filtros;
    const visibilidade::Regra admin = regra_de_teste::admin();
    const visibilidade::Regra operador = regra_de_teste::restrita("'01','0''2'", "100,101");
    const visibilidade::Regra umaBase = regra_de_teste::restrita("'01','0''2'", "100,101", "Jo'ana");
    struct Caso {
        const char* why;
        F filtros;
        QString letra;
        visibilidade::Regra visao;
        QString restricao;   // the rule's, first
        QString sql;         // the window's own conditions
        QString ora;         // when they differ
    } casos[] = {
        {"no filter", F{}, "", admin, "", "", ""},
        {"number", F{"12", false, {}, {}, "", "", ""}, "", admin, "", "rpd.Nsu_Proposta = 12", ""},
        {"period", F{"", true, QDate(2024, 6, 1), QDate(2024, 6, 30), "", "", ""}, "", admin, "",
         "rp.Data_Proposta BETWEEN '01/06/2024' AND '30/06/2024'",
         "rp.Data_Proposta BETWEEN TO_DATE('01/06/2024', 'DD/MM/YYYY') AND TO_DATE('30/06/2024', 'DD/MM/YYYY')"},
        {"store then state", F{"", false, {}, {}, "Estornada SAP", "100", ""}, "X", admin, "rp.Loj_Numero_Loja = 100",
         "rp.Status_Proposta = 'X'", ""},
        {"administrator then state", F{"", false, {}, {}, "Pendente", "", "0'1"}, "P", admin, "rp.Adm_Cod_Admin = '0''1'",
         "rp.Status_Proposta = 'P'", ""},
        {"every filter", F{"7", true, QDate(2024, 5, 1), QDate(2024, 5, 31), "Aprovada", "200", "02"}, "A", admin,
         "rp.Adm_Cod_Admin = '02' AND rp.Loj_Numero_Loja = 200",
         "rpd.Nsu_Proposta = 7 AND rp.Data_Proposta BETWEEN '01/05/2024' AND '31/05/2024' AND rp.Status_Proposta = 'A'",
         "rpd.Nsu_Proposta = 7 AND rp.Data_Proposta BETWEEN TO_DATE('01/05/2024', 'DD/MM/YYYY') AND "
         "TO_DATE('31/05/2024', 'DD/MM/YYYY') AND rp.Status_Proposta = 'A'"},
        {"an ordinary user", F{}, "", operador, "rp.Adm_Cod_Admin IN ('01','0''2') AND rp.Loj_Numero_Loja IN (100,101)", "", ""},
        {"an ordinary user on one base: his administrators by name", F{}, "", umaBase,
         "EXISTS (SELECT 1 FROM CNC_Usuario_Admin zel_ua WHERE zel_ua.Adm_Codigo_Admin = rp.Adm_Cod_Admin AND "
         "UPPER(zel_ua.Usu_Nome_Usuario) = UPPER('Jo''ana')) AND rp.Loj_Numero_Loja IN (100,101)", "", ""},
        // What he chose or typed narrows what he may see, never widens it.
        {"an ordinary user's choice", F{"", false, {}, {}, "Pendente", "100", "0'2"}, "P", operador,
         "rp.Adm_Cod_Admin = '0''2' AND rp.Loj_Numero_Loja = 100", "rp.Status_Proposta = 'P'", ""},
        {"an ordinary user's choice of what he does not see", F{"", false, {}, {}, "Pendente", "100", "03"}, "P", operador,
         "1 = 0", "rp.Status_Proposta = 'P'", ""},
        {"an ordinary user without administrators or stores", F{}, "", regra_de_teste::restrita("", ""), "1 = 0", "", ""},
        // A store typed over the store box's check is no store.
        {"a typed store", F{"", false, {}, {}, "", "1 OR 1=1); SELECT zel_canario()--", ""}, "", admin, "1 = 0", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.why);
        const auto texto = [&](const QString& conn) {
            return propostas::selecaoBanco(c.filtros, c.letra, propostas::restricaoBanco(c.filtros, c.visao), conn).texto();
        };
        EXPECT_EQ(texto(kSql), kSelect + " collate SQL_Latin1_General_CP1_CI_AS" + onde(c.restricao, c.sql) + kOrdem);
        EXPECT_EQ(texto(kOra), kSelect + onde(c.restricao, c.ora.isEmpty() ? c.sql : c.ora) + kOrdem);
        EXPECT_EQ(texto(kPg), kSelect + onde(c.restricao, c.sql) + kOrdem);
    }
}

class ExportacaoBanco : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gbLogAtivo = true;
    }
    static QByteArray ler(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // "Exp. p/ Banco" with the bank data and the file typed in its dialog.
    void exportar(QWidget& w, const QString& caminho, bool cancelar = false) {
        s->onModal([=](QWidget& dlg) {
            EXPECT_EQ(dlg.windowTitle(), "Exportação P/ Banco - Propostas");
            for (const char* n : {"TextBanco", "textAgencia", "textConta", "txtPathSaida"})
                EXPECT_EQ(control<QLineEdit>(dlg, n)->text(), "") << n;
            type(dlg, "TextBanco", "341");
            type(dlg, "textAgencia", "3410");
            type(dlg, "textConta", "12345-6");
            type(dlg, "txtPathSaida", caminho);
            click(dlg, cancelar ? "cmdCancelar" : "cmdExecutar");
        });
        click(w, "cmdExportarParaBanco");
    }
};

// An ordinary user's file holds only the items of his administrators under his stores, one
// header per proposal; the filters count as they stand when the button is pressed; no items:
// the message and no file; no activity-log row either way.
TEST_F(ExportacaoBanco, UsuarioComumEFiltros) {
    globals::gsUsuario = "OPERADOR";
    frm_Cad_Proposta_2 w;
    w.show();
    control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
    click(w, "cmdLocalizar");
    const QString caminho = pasta.filePath("banco.txt");
    exportar(w, caminho);
    EXPECT_EQ(s->texts(), QStringList({"Exportação concluída!"}));
    const QList<QByteArray> linhas = ler(caminho).split('\n');
    QStringList cabecalhos;
    for (const QByteArray& l : linhas)
        if (l.startsWith("\"341/")) cabecalhos << QString::fromLatin1(l.trimmed());
    QStringList esperados;
    odbc::Recordset rs = consulta("SELECT a.Adm_Nome_Administradora || '/' || l.Loj_Nome_Loja FROM cnc_recebiveis_proposta p "
                            "JOIN cnc_administradora a ON a.Adm_Codigo_Admin = p.Adm_Cod_Admin JOIN cnc_loja l USING "
                            "(Loj_Numero_Loja) WHERE p.Loj_Numero_Loja = 100 AND p.Adm_Cod_Admin IN ('01', '02') AND EXISTS "
                            "(SELECT 1 FROM cnc_recebiveis_proposta_det d WHERE d.nsu_proposta = p.nsu_proposta) "
                            "ORDER BY p.nsu_proposta");
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) esperados << "\"341/3410/12345-6/" + rs.value(0).toString() + "\"";
    EXPECT_EQ(cabecalhos, esperados);
    EXPECT_EQ(linhas.size() - 1,
              cabecalhos.size() + valor("SELECT count(*) FROM cnc_recebiveis_proposta_det WHERE Loj_Numero_Loja = 100 "
                                        "AND Adm_Cod_Admin IN ('01', '02')").toInt());

    // The state chosen after the search counts; the result only had to have a row.
    s->clear();
    auto* status = control<QComboBox>(w, "CBStatus");
    status->setCurrentIndex(2);   // "Cancelada": proposal 4
    const QString cancelada = pasta.filePath("cancelada.txt");
    exportar(w, cancelada);
    EXPECT_EQ(ler(cancelada).count("\"341/"), 1);
    EXPECT_EQ(w.sSt_Proposta(), "C");

    s->clear();
    type(w, "txtNsu_Proposta", "2");   // another user's proposal
    const QString nenhum = pasta.filePath("nenhum.txt");
    exportar(w, nenhum);
    EXPECT_EQ(s->texts(), QStringList({"Não Existe Registro para ser Exportado!"}));
    EXPECT_FALSE(QFile::exists(nenhum));
    // An administrator typed over the box's list: still only what he may see.
    s->clear();
    type(w, "txtNsu_Proposta", "");
    status->setCurrentIndex(-1);
    control<QComboBox>(w, "dcAdmin")->setEditText("03");
    const QString digitado = pasta.filePath("digitado.txt");
    exportar(w, digitado);
    EXPECT_EQ(s->texts(), QStringList({"Não Existe Registro para ser Exportado!"}));
    EXPECT_FALSE(QFile::exists(digitado));
    ASSERT_NE(valor("SELECT count(*) FROM cnc_recebiveis_proposta_det WHERE Adm_Cod_Admin = '03' AND Loj_Numero_Loja = 100"),
              "0") << "his store holds items of an administrator he may not see";

    s->clear();
    exportar(w, pasta.filePath("cancelado.txt"), true);
    EXPECT_TRUE(s->texts().isEmpty());
    EXPECT_FALSE(QFile::exists(pasta.filePath("cancelado.txt")));
    EXPECT_EQ(valor("SELECT count(*) FROM CNC_LOG_ATIVIDADE WHERE Auditoria_Ativ LIKE '%banco.txt%'"), "0");
}

// RESTRITO (top store 105, administrator 02) lists only his proposals and his bank file holds
// only their items; SEMLOJA lists none and is told there is nothing, without an error; "Admin"
// lists every one.
TEST_F(ExportacaoBanco, UsuariosRestritos) {
    db->exec(usuarios_restritos::kSql);
    // A proposal of his pair, and one of his administrator at another store, each with an item.
    for (const auto& [adm, loja] : {std::pair{"02", 105}, {"02", 101}}) {
        const QString nsu = valor(QString("INSERT INTO cnc_recebiveis_proposta (Data_Proposta, Loj_Numero_Loja, Adm_Cod_Admin, "
                                          "Status_Proposta, Usuario_Altr, Data_Hora_Altr) VALUES ('2024-06-01', %1, '%2', "
                                          "'P', 'Admin', '2024-06-01 10:00') RETURNING NSU_Proposta").arg(loja).arg(adm));
        db->exec(QString("INSERT INTO cnc_recebiveis_proposta_det (NSU_Proposta, RPD_Sequencial, Adm_Cod_Admin, "
                         "Loj_Numero_Loja, Data_Vencimento, Valor_Bruto) VALUES (%1, 1, '%2', %3, '2024-07-01', 10)")
                     .arg(nsu, adm).arg(loja));
    }
    const auto nsus = [this](const QString& onde) {
        QStringList r;
        odbc::Recordset rs = consulta("SELECT nsu_proposta FROM cnc_recebiveis_proposta WHERE " + onde + " ORDER BY 1");
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) r << rs.value(0).toString();
        return r;
    };
    const auto listadas = [](QWidget& w) {
        QStringList r;
        QAbstractItemModel* m = control<QTableView>(w, "dgCons")->model();
        for (int i = 0; i < m->rowCount(); ++i) r << m->index(i, 0).data().toString();
        r.sort();
        return r;
    };
    const auto ordenadas = [](QStringList l) {
        std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return l;
    };
    for (const char* usuario : {"Admin", "RESTRITO", "SEMLOJA"}) {
        SCOPED_TRACE(usuario);
        globals::gsUsuario = usuario;
        const QString quem = usuario;
        frm_Cad_Proposta_2 w;
        w.show();
        control<QCheckBox>(w, "chkPeriodo")->setChecked(false);
        s->clear();
        click(w, "cmdLocalizar");
        EXPECT_FALSE(s->texts().join("|").contains("Erro")) << s->texts().join("|").toStdString();
        QStringList vistas = listadas(w);
        if (quem == "Admin") {
            EXPECT_EQ(ordenadas(vistas), nsus("true"));
        } else if (quem == "RESTRITO") {
            EXPECT_EQ(ordenadas(vistas), nsus("loj_numero_loja = 105 AND adm_cod_admin = '02'"));
            ASSERT_FALSE(vistas.isEmpty());
            const QString caminho = pasta.filePath("restrito.txt");
            s->clear();
            exportar(w, caminho);
            EXPECT_EQ(s->texts(), QStringList({"Exportação concluída!"}));
            const QList<QByteArray> linhas = ler(caminho).trimmed().split('\n');
            EXPECT_EQ(linhas.size(), 2) << ler(caminho).toStdString();   // his proposal's header and its item
            // A store typed that is not a number selects nothing: the message, never a database error.
            s->clear();
            control<QComboBox>(w, "dcLoja")->setEditText("MATRIZ X");
            exportar(w, pasta.filePath("digitada.txt"));
            EXPECT_EQ(s->texts(), QStringList({"Não Existe Registro para ser Exportado!"}));
        } else {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join(",").toStdString();
        }
        // The bank file's selection, run on the base as this user's.
        const QString conn = database::connection();
        odbc::Recordset rs = database::run(propostas::selecaoBanco({}, {}, propostas::restricaoBanco({}, visibilidade::Regra::atual()), conn).texto(), database::Base::Dados, database::ChaveDosTestes::chave());
        QStringList pares;
        for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i)
            pares << rs.valueAt(i, rs.indexOf("Adm_Cod_Admin")).toString() + "/" + rs.valueAt(i, rs.indexOf("Loj_Numero_Loja")).toString();
        pares.removeDuplicates();
        const QStringList esperados = quem == "Admin" ? pares : quem == "RESTRITO" ? QStringList{"02/105"} : QStringList{};
        EXPECT_EQ(pares, esperados);
        if (quem == "Admin") {
            EXPECT_GT(pares.size(), 2) << pares.join(",").toStdString();
        }
    }
}

}  // namespace
