// The project's pages name the code in backticks; a name the code no longer holds is a page that
// outlived it. Every backticked name of the three reference pages must be found in src/, tests/,
// db/, scripts/ or Relatorios/ (the pages themselves and this file aside).
//
// Which backticked texts are names:
// - a text with a blank is prose or a command, and is not read;
// - a text with a "/" or ending in a file's extension is a path: it must exist in the checkout
//   (as written, under src/ or tests/, or as the end of a file's path there), or, under build/ or
//   var/ (what the build and the scripts make), its last part must be named by the code;
// - otherwise, once a call's arguments "(...)" and a template's "<...>" are taken off, a text made
//   of identifiers joined by "::" or "." (`ns::name`, `table.column`, `.preparada`) is a code
//   name: each identifier must be a word of the code (of the SQL in db/ without regard to case);
// - anything else (an option such as `-l`, a setting such as `X=1`, a number, a quoted text) is
//   not a name and is not read.
#include "support/Checkout.h"
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QStringList kPaginas = {"docs/architecture.md", "README.md", "src/forms/README.md"};
const QStringList kPastasDoCodigo = {"src", "tests", "db", "scripts", "Relatorios"};

QString ler(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The words and the paths of the code, read once for the whole program.
struct Codigo {
    QSet<QString> palavras;
    QSet<QString> palavrasSql;     // lower case, of db/ and of every .sql file
    QStringList caminhos;          // relative to the checkout
    QString texto;                 // everything, for a file name the code writes

    Codigo() {
        const QString raiz = pastaDoCheckout();
        static const QRegularExpression palavra("[A-Za-z_][A-Za-z0-9_]*");
        for (const QString& pasta : kPastasDoCodigo) {
            QDirIterator it(raiz + "/" + pasta, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString caminho = it.next();
                const QString relativo = caminho.mid(raiz.size() + 1);
                caminhos << relativo;
                if (relativo.endsWith(".md") || relativo == "tests/app/test_documentos.cpp") continue;
                const QString conteudo = ler(caminho);
                const bool sql = relativo.startsWith("db/") || relativo.endsWith(".sql");
                for (auto m = palavra.globalMatch(conteudo); m.hasNext();) {
                    const QString p = m.next().captured();
                    palavras << p;
                    if (sql) palavrasSql << p.toLower();
                }
                texto += conteudo;
                texto += '\n';
            }
        }
    }

    bool temPalavra(const QString& p) const {
        return palavras.contains(p) || palavrasSql.contains(p.toLower());
    }

    bool temCaminho(QString p) const {
        const QString raiz = pastaDoCheckout();
        while (p.endsWith('/')) p.chop(1);
        if (p.startsWith("build") || p.startsWith("var/"))
            return texto.contains(p.section('/', -1));
        for (const QString& base : {QString(), QString("src/"), QString("tests/")})
            if (QFileInfo::exists(raiz + "/" + base + p)) return true;
        const QString fim = "/" + p;
        for (const QString& c : caminhos)
            if (c.endsWith(fim) || c.contains(fim + "/")) return true;
        return false;
    }
};

const Codigo& codigo() {
    static const Codigo c;
    return c;
}

struct Nome {
    QString texto;
    int linha;
};

// The backticked texts of a page, outside its fenced blocks, with the line each starts on.
QList<Nome> nomesEntreCrases(const QString& pagina) {
    QList<Nome> r;
    bool cerca = false;
    QString corrido;               // the page's text outside fences, a line's end kept
    QList<int> linhaDe;            // the line of each character of corrido
    const QStringList linhas = pagina.split('\n');
    for (int i = 0; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().startsWith("```")) {
            cerca = !cerca;
            continue;
        }
        if (cerca) continue;
        for (int k = 0; k <= linhas[i].size(); ++k) linhaDe << i + 1;
        corrido += linhas[i] + '\n';
    }
    for (int i = corrido.indexOf('`'); i >= 0;) {
        const int fim = corrido.indexOf('`', i + 1);
        if (fim < 0) break;
        r.append({corrido.mid(i + 1, fim - i - 1), linhaDe[i]});
        i = corrido.indexOf('`', fim + 1);
    }
    return r;
}

// Empty when the text is a name the code holds, or not a name; else why it is not found.
QString falta(const QString& nome) {
    if (nome.isEmpty() || nome.contains(QRegularExpression("\\s"))) return {};
    static const QRegularExpression extensao("\\.(h|cpp|in|sql|md|txt|cfg|py|rights|rpt|cmake)$");
    if (nome.contains('/') || extensao.match(nome).hasMatch()) {
        if (nome.contains('<') || nome.contains(QChar(0x2026))) return {};   // a pattern of paths
        return codigo().temCaminho(nome) ? QString() : QString("no such path");
    }
    QString n = nome;
    static const QRegularExpression argumentos("\\([^()]*\\)");
    static const QRegularExpression modelo("<[^<>]*>");
    for (QString antes; antes != n;) {
        antes = n;
        n.replace(argumentos, QString()).replace(modelo, QString());
    }
    if (n.startsWith('.')) n.remove(0, 1);
    static const QRegularExpression identificadores(
        "^[A-Za-z_][A-Za-z0-9_]*((::|\\.)~?[A-Za-z_][A-Za-z0-9_]*)*$");
    if (!identificadores.match(n).hasMatch()) return {};
    QStringList ausentes;
    for (const QString& p : n.split(QRegularExpression("::|\\.|~"), Qt::SkipEmptyParts))
        if (!codigo().temPalavra(p)) ausentes << p;
    return ausentes.isEmpty() ? QString() : "no word " + ausentes.join(", ");
}

}  // namespace

TEST(Documentos, NomesEntreCrasesEstaoNoCodigo) {
    for (const QString& pagina : kPaginas) {
        const QString texto = ler(pastaDoCheckout() + "/" + pagina);
        ASSERT_FALSE(texto.isEmpty()) << pagina;
        for (const Nome& n : nomesEntreCrases(texto)) {
            const QString porque = falta(n.texto);
            EXPECT_TRUE(porque.isEmpty()) << pagina.toStdString() << ":" << n.linha << ": `"
                                          << n.texto.toStdString() << "`: " << porque.toStdString();
        }
    }
}

// The rule itself: what it reads as a name, what it leaves, and that a name the code lacks fails.
TEST(Documentos, RegraDosNomes) {
    struct Caso {
        const char* texto;
        bool achado;
    };
    const Caso casos[] = {
        {"visibilidade::Regra::daEmpresa(\"motivo\")", true},
        {"Ligacao<T>::ligar", true},
        {"session/Visibilidade.h", true},
        {"src/session/Alcance.cpp", true},
        {"FuncsControles.h", true},
        {"cnc_usuario.Usu_Senha", true},
        {"CNC_CONS_LOJA NULL, NULL", true},          // a blank: not read
        {"-l", true},                                  // an option: not read
        {"CONCIL_KEEP_DB=1", true},                    // a setting: not read
        {"visibilidade::NomeQueNaoHa", false},
        {"session/NaoHa.h", false},
        {"condicoesRelatorioQueNaoHa", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(falta(QString::fromUtf8(c.texto)).isEmpty(), c.achado) << c.texto;
    const QList<Nome> nomes = nomesEntreCrases("a `x`\n```\n`dentro`\n```\nb `y\nz` `w`\n");
    ASSERT_EQ(nomes.size(), 3);
    EXPECT_EQ(nomes[0].texto, "x");
    EXPECT_EQ(nomes[1].linha, 5);
    EXPECT_EQ(nomes[2].texto, "w");
}
