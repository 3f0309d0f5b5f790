// The load files' reader: each refusal with the line's number in the file, and the values handed
// on as they were checked.
#include "forms_registry/ArquivoCarga.h"
#include <QBuffer>
#include <gtest/gtest.h>

namespace {
// One row of a refusal table, shared by the CDI and holiday tests. The rows run in one loop, so
// nome is what tells a failed row from the others.
struct Caso {
    const char* nome;
    // Kept as bytes because some rows hold a NUL. A QByteArray made from a plain literal ends at
    // the first NUL, so those rows append '\0' as a separate piece.
    QByteArray arquivo;
    QString recusa;   // empty: accepted
};

const QString kF = QStringLiteral("Arquivo em formato inválido - ");
}  // namespace

// Compares the whole refusal text row by row, then reads one accepted file again to check the
// values handed on.
TEST(ArquivoCarga, CdiRecusas) {
    const Caso casos[] = {
        {"cabeçalho", "Prazo;Corridos;Uteis\r\n30;13,65;13,70\r\n", kF + "linha 1: o prazo \"Prazo\" não é um número de dias."},
        {"milhar", "1;13,65;13,70\r\n30;1.234,5;13,70\r\n", kF + "linha 2: a taxa \"1.234,5\" não é um número."},
        {"taxa útil", "1;13,65;x\r\n", kF + "linha 1: a taxa \"x\" não é um número."},
        {"primeira com 2", "1;13,65\r\n30;1;1\r\n", kF + "deve possuir 3 colunas."},
        {"primeira com 4", "1;13,65;1;9\r\n", kF + "deve possuir 3 colunas."},
        {"primeira em branco", "   \r\n30;1;1\r\n", kF + "deve possuir 3 colunas."},
        {"vazio", "", kF + "deve possuir 3 colunas."},
        {"linha curta", "1;1;1\r\n\r\n2;1;1\r\n4;1\r\n", kF + "linha 4 deve possuir 3 colunas."},
        {"prazo zero", "0;1;1\r\n", kF + "linha 1: o prazo \"0\" não é um número de dias."},
        {"prazo grande", "100000;1;1\r\n", kF + "linha 1: o prazo \"100000\" não é um número de dias."},
        {"prazo com branco", " 30;1;1\r\n", kF + "linha 1: o prazo \" 30\" não é um número de dias."},
        {"negativo", "30;-1;1\r\n", kF + "linha 1: a taxa \"-1\" não é um número."},
        {"injeção", "1;1;1\r\n30;1;1); DROP TABLE x; --\r\n", kF + "linha 2: a taxa \"1)\" não é um número."},
        {"NUL na linha 2", QByteArray("1;1;1\r\n30;1") + '\0' + ";1\r\n", kF + "linha 2: o caractere de controle de código 0 não seria gravado como está no arquivo."},
        {"LF solto na linha 3", "1;1;1\r\n\r\n30;1;1\n31;1;1\r\n", kF + "linha 3: o caractere de controle de código 10 não seria gravado como está no arquivo."},
        {"ESC num valor a mais", "1;1;1\r\n30;1;1;\x1b\r\n", kF + "linha 2: o caractere de controle de código 27 não seria gravado como está no arquivo."},
        // What numeric(9,4) holds: five digits before the separator and four after it, leading and
        // trailing zeros aside; a rate beyond them is named before anything is sent.
        {"taxa grande", "3;123456;11\r\n", kF + "linha 1: a taxa \"123456\" não cabe no cadastro, que guarda até 5 "
                                                 "dígitos antes da vírgula e 4 depois."},
        {"decimais demais", "3;1;1\r\n4;11;1,12345\r\n", kF + "linha 2: a taxa \"1,12345\" não cabe no cadastro, que "
                                                          "guarda até 5 dígitos antes da vírgula e 4 depois."},
        {"no limite", "3;000099999,999900;0,0001\r\n", QString()},
        {"sã", "30;13,65%;13,70%\r\n\r\n31;1;2;extra\r\n  \r\n32;0.5;,5", QString()},
    };
    for (const Caso& c : casos) {
        const carga::LeituraCdi r = carga::lerCdi(c.arquivo);
        EXPECT_EQ(r.recusa.toStdString(), c.recusa.toStdString()) << c.nome;
        if (!c.recusa.isEmpty()) { EXPECT_TRUE(r.taxas.isEmpty()) << c.nome; }
    }
    // Five lines, of which the second and fourth are blank, give three rates. The accepted row
    // above checks only that there is no refusal; this one checks how the values are normalised.
    const carga::LeituraCdi r = carga::lerCdi("030;13,65%;13,70%\r\n\r\n31;1;2;extra\r\n  \r\n32;0.5;,5");
    // Stops the test here on a wrong count, since the indexing below would run past the end of the
    // list.
    ASSERT_EQ(r.taxas.size(), 3);
    // The leading zero of "030" is dropped.
    EXPECT_EQ(r.taxas[0].prazo, "30");
    // The percent sign goes and the decimal comma becomes a point, while the trailing zero of
    // 13,70 stays.
    EXPECT_EQ(r.taxas[0].corridos, "13.65");
    EXPECT_EQ(r.taxas[0].uteis, "13.70");
    EXPECT_EQ(r.taxas[1].numero, 3);
    EXPECT_EQ(r.taxas[2].numero, 5);
    EXPECT_EQ(r.taxas[2].corridos, "0.5");
    // ",5" has no digit before the comma and gains a zero.
    EXPECT_EQ(r.taxas[2].uteis, "0.5");
}

TEST(ArquivoCarga, FeriadosRecusas) {
    // Exactly the longest description accepted; the rows that append "y" reach 31 and are refused.
    const QString trinta(30, u'x');
    // A description that is too long gets a different text on the first line, without a number,
    // than on later ones. Day and month may have one digit, but a two-digit year is refused. Year
    // 0000 is no valid date, whereas 0001 is valid and falls outside the range kept, so their
    // messages differ. A tab inside a description is accepted, unlike the other control characters
    // tried here.
    const Caso casos[] = {
        {"quinta sem ;", "01/01/2025;A\r\n02/01/2025;B\r\n03/01/2025;C\r\n04/01/2025;D\r\n05/01/2025 E\r\n",
         kF + "linha 5 deve possuir 2 colunas."},
        {"data", "25/12/2025;Natal\r\n31/02/2025;Natal\r\n", kF + "linha 2: a data \"31/02/2025\" não é uma data válida."},
        {"ano curto", "25/12/25;Natal\r\n", kF + "linha 1: a data \"25/12/25\" não é uma data válida."},
        {"31 na linha 3", "01/01/2025;A\r\n\r\n02/01/2025;" + trinta.toLatin1() + "y\r\n",
         kF + "linha 3: a descrição do Feriado \"" + trinta + "y\" tem 31 caracteres; deve possuir no máximo 30 "
                 "caracteres."},
        // What the date column holds on every base: from 01/01/1753 (SQL Server's first day) on.
        {"antes de 1753", "01/01/2025;A\r\n31/12/1752;B\r\n",
         kF + "linha 2: a data \"31/12/1752\" não cabe no cadastro, que guarda datas de 01/01/1753 a 31/12/9999."},
        {"ano 0001", "1/1/0001;A\r\n", kF + "linha 1: a data \"1/1/0001\" não cabe no cadastro, que guarda datas de "
                                           "01/01/1753 a 31/12/9999."},
        {"ano 0000", "1/1/0000;A\r\n", kF + "linha 1: a data \"1/1/0000\" não é uma data válida."},
        {"nos limites", "01/01/1753;A\r\n31/12/9999;B\r\n", QString()},
        {"31 na primeira", "01/01/2025;" + trinta.toLatin1() + "y\r\n",
         kF + "A descrição do Feriado deve possuir no máximo 30 caracteres."},
        {"sem descrição", "01/01/2025;A\r\n02/01/2025;\r\n", kF + "linha 2: a descrição do Feriado não foi informada."},
        {"primeira com 3", "01/01/2025;A;B\r\n", kF + "deve possuir 2 colunas."},
        {"primeira em branco", "\r\n01/01/2025;A\r\n", kF + "deve possuir 2 colunas."},
        {"NUL na linha 2", QByteArray("01/01/2025;A\r\n02/01/2025;B") + '\0' + "C\r\n",
         kF + "linha 2: o caractere de controle de código 0 não seria gravado como está no arquivo."},
        {"CR solto na primeira", "01/01/2025;A\rB\r\n", kF + "linha 1: o caractere de controle de código 13 não seria gravado como está no arquivo."},
        {"BEL depois de linha em branco", "01/01/2025;A\r\n\r\n\r\n04/01/2025;\aB\r\n",
         kF + "linha 4: o caractere de controle de código 7 não seria gravado como está no arquivo."},
        {"são", "01/01/2025;" + trinta.toLatin1() + "\r\n\r\n2/1/2025;B;extra\r\n3/1/2025;com\ttab", QString()},
    };
    for (const Caso& c : casos) {
        const carga::LeituraFeriados r = carga::lerFeriados(c.arquivo);
        EXPECT_EQ(r.recusa.toStdString(), c.recusa.toStdString()) << c.nome;
        if (!c.recusa.isEmpty()) { EXPECT_TRUE(r.feriados.isEmpty()) << c.nome; }
    }
    // "Coração" and "São João" written in Windows-1252, the last line without CR LF.
    const carga::LeituraFeriados r = carga::lerFeriados("01/01/2025;Cora\xe7\xe3o\r\n24/06/2025;S\xe3o Jo\xe3o \x96 festa");
    ASSERT_EQ(r.feriados.size(), 2);
    EXPECT_EQ(r.feriados[0].descricao, QString::fromUtf8("Coração"));
    EXPECT_EQ(r.feriados[1].data, QDate(2025, 6, 24));
    // Byte 0x96 is an en dash in Windows-1252 but a control character in Latin-1, so this line
    // tells the two decodings apart.
    EXPECT_EQ(r.feriados[1].descricao, QString::fromUtf8("São João – festa"));
}

// A check told to stop leaves nothing to load; one that goes on is told where it is, from the
// first line to the last, whatever the size of the file.
TEST(ArquivoCarga, AcompanhamentoEInterrupcao) {
    // 5000 lines are enough for the progress callback to be called more than once, and the terms 1
    // to 5000 stay within the range accepted.
    QByteArray feriados, cdi;
    for (int i = 0; i < 5000; ++i) {
        feriados += QDate(2030, 1, 1).addDays(i).toString("dd/MM/yyyy").toLatin1() + ";F\r\n";
        cdi += QByteArray::number(i + 1) + ";1;1\r\n";
    }
    QList<int> vistas;
    // The callback receives the current line and the last line's number, and returns true to go
    // on. The total is already 5000 at the first call, and the final CR LF does not count as
    // another line.
    const carga::LeituraFeriados todos = carga::lerFeriados(feriados, [&](int linha, int ultima) {
        EXPECT_EQ(ultima, 5000);
        vistas << linha;
        return true;
    });
    EXPECT_EQ(todos.feriados.size(), 5000);
    ASSERT_FALSE(vistas.isEmpty());
    EXPECT_EQ(vistas.first(), 1);
    // Asks for more than one call without fixing how many lines lie between calls.
    EXPECT_GT(vistas.size(), 1);

    const carga::LeituraFeriados parado = carga::lerFeriados(feriados, [](int linha, int) { return linha < 2000; });
    EXPECT_EQ(parado.recusa, carga::kCancelada);
    EXPECT_TRUE(parado.feriados.isEmpty());
    // Refuses to go on at the very first call.
    const carga::LeituraCdi paradoCdi = carga::lerCdi(cdi, [](int, int) { return false; });
    EXPECT_EQ(paradoCdi.recusa, carga::kCancelada);
    EXPECT_TRUE(paradoCdi.taxas.isEmpty());
}

// A file that is not, when read again, what its check read: no line of it that the check did not
// read is handed on, and the walk says how the file differs.
TEST(ArquivoCarga, SoPassaOQueFoiVerificado) {
    QByteArray original;
    const int n = 20000;
    for (int i = 0; i < n; ++i) original += QDate(2030, 1, 1).addDays(i).toString("dd/MM/yyyy").toLatin1() + ";F\r\n";
    QByteArray rescrito = original;
    rescrito[rescrito.size() / 2] = 'G';   // a description, the size unchanged
    struct Mudanca {
        const char* nome;
        QByteArray depois;
        QString como;
    };
    // Each line takes 14 bytes, 280000 in all. A third is 93333 bytes, which is 6666 whole lines
    // and 9 bytes of the next, so the cut falls inside a date. Removing just the last CR LF leaves
    // the same 20000 holidays to read, yet still counts as a shorter file.
    const Mudanca casos[] = {
        {"o mesmo", original, QString()},
        {"mais longo", original + "01/01/2200;X\r\n", carga::kMaisLongo},
        {"mais curto", original.left(original.size() / 3), carga::kMaisCurto},
        {"reescrito", rescrito, carga::kAlterado},
        {"sem o fim da última linha", original.chopped(2), carga::kMaisCurto},
    };
    for (const Mudanca& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray bytes = original;
        // The buffer reads through a pointer to bytes, so assigning to bytes later changes what
        // the open device returns, like a file rewritten on disk.
        QBuffer arquivo(&bytes);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // The result of the check is passed to the walk below, which compares the file with it.
        const carga::Verificacao v = carga::verificarFeriados(arquivo);
        ASSERT_EQ(v.entradas, n);
        // The change comes between the check and the walk, with the device still open and not
        // rewound by the test.
        bytes = c.depois;
        QList<carga::Feriado> passados;
        const QString mudou = carga::percorrerFeriados(arquivo, v, [&](const carga::Feriado& f) {
            passados << f;
            return true;
        });
        EXPECT_EQ(mudou, c.como);
        // All n holidays come through exactly when nothing changed; in every altered case, even
        // with lines merely added at the end, the count must differ from n.
        EXPECT_EQ(passados.size() == n, c.como.isEmpty()) << passados.size();
        // What was passed must be the beginning of the original, in order and without gaps: item i
        // is day i. This also rules out the added line dated 2200.
        for (int i = 0; i < passados.size(); ++i) {
            // ASSERT ends the test at the first mismatch instead of reporting up to 20000 of them.
            ASSERT_EQ(passados[i].data, QDate(2030, 1, 1).addDays(i));
            ASSERT_EQ(passados[i].descricao, "F");
        }
    }
}
