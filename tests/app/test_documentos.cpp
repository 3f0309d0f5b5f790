// The project's pages name the code in backticks; a name the code no longer holds is a page that
// outlived it. Every backticked name of the reference pages must be found in src/, tests/,
// db/, scripts/, Relatorios/ or the build's own files (CMakeLists.txt, cmake/), the pages
// themselves aside. This file counts too (it holds the test's own name): the names its cases
// must not find are put together at run time, so that they are never written whole here.
//
// Which backticked texts are names:
// - a text with a blank is prose or a command, and is not read; so is a pattern, a text holding
//   "…", the placeholder NNNN or a capital X after a small letter (`frmX`, `defX()`), or a
//   path holding "<"; a path from "/" is a machine's folder, not the checkout's, and is not read;
// - a text with a "/" or ending in a file's extension is a path: it must exist in the checkout
//   (as written, under src/ or tests/, as the end of a file's path there, or as a pair of sources
//   without their extension), or be what the build and the scripts make (under build/ or var/)
//   or a file the program uses (a name alone, `dbconfig.cfg`), whose name the code must write;
//   an extension alone (`.cpp`) is not read;
// - otherwise, once a call's arguments "(...)" and a template's "<...>" are taken off, a text made
//   of identifiers joined by "::" or "." (`ns::name`, `table.column`, `.preparada`) is a code
//   name: its identifiers must be words of one file of the code (of an SQL file without regard
//   to case), so that `Classe::membro` is not made of two names that never meet;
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

const QStringList kPaginas = {"docs/architecture.md", "docs/behaviour.md", "docs/stand-in.md", "docs/test-time.md", "README.md",
                               "src/forms/README.md"};
const QStringList kPastasDoCodigo = {"src", "tests", "db", "scripts", "Relatorios", "cmake"};

QString ler(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The words and the paths of the code, read once for the whole program.
struct Codigo {
    QSet<QString> palavras;
    QSet<QString> palavrasSql;     // lower case, of db/ and of every .sql file
    QList<QSet<QString>> porArquivo;   // each file's words (an SQL file's in lower case)
    QStringList caminhos;          // relative to the checkout
    QString texto;                 // everything, for a file name the code writes

    Codigo() {
        const QString raiz = pastaDoCheckout();
        lerArquivo(raiz, raiz + "/CMakeLists.txt");
        for (const QString& pasta : kPastasDoCodigo) {
            QDirIterator it(raiz + "/" + pasta, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) lerArquivo(raiz, it.next());
        }
    }

    void lerArquivo(const QString& raiz, const QString& caminho) {
        static const QRegularExpression palavra("[A-Za-z_][A-Za-z0-9_]*");
        const QString relativo = caminho.mid(raiz.size() + 1);
        caminhos << relativo;
        if (relativo.endsWith(".md")) return;
        const QString conteudo = ler(caminho);
        const bool sql = relativo.startsWith("db/") || relativo.endsWith(".sql");
        QSet<QString> doArquivo;
        for (auto m = palavra.globalMatch(conteudo); m.hasNext();) {
            const QString p = m.next().captured();
            palavras << p;
            if (sql) palavrasSql << p.toLower();
            doArquivo << (sql ? p.toLower() : p);
        }
        porArquivo << doArquivo;
        texto += conteudo;
        texto += '\n';
    }

    bool temPalavra(const QString& p) const {
        return palavras.contains(p) || palavrasSql.contains(p.toLower());
    }

    bool juntasNumArquivo(const QStringList& partes) const {
        for (const QSet<QString>& ws : porArquivo) {
            bool todas = true;
            for (const QString& p : partes) todas = todas && (ws.contains(p) || ws.contains(p.toLower()));
            if (todas) return true;
        }
        return false;
    }

    bool temCaminho(QString p) const {
        const QString raiz = pastaDoCheckout();
        while (p.endsWith('/')) p.chop(1);
        if (p.startsWith("build") || p.startsWith("var/")) return texto.contains(p.section('/', -1));
        for (const QString& base : {QString(), QString("src/"), QString("tests/")})
            for (const QString& ext : {QString(), QString(".h"), QString(".cpp")})
                if (QFileInfo::exists(raiz + "/" + base + p + ext)) return true;
        const QString fim = "/" + p;
        for (const QString& c : caminhos)
            if (c.endsWith(fim) || c.contains(fim + "/")) return true;
        return !p.contains('/') && texto.contains(p);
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
    static const QRegularExpression branco("\\s"), molde("\u2026|NNNN|[a-z_]X(?![a-z])");
    if (nome.isEmpty() || nome.contains(branco) || nome.contains(molde)) return {};
    static const QRegularExpression extensao("\\.(h|cpp|in|sql|md|txt|cfg|conf|py|rights|rpt|cmake)$");
    if (nome.contains('/') || extensao.match(nome).hasMatch()) {
        if (nome.startsWith('.') && !nome.contains('/')) return {};   // an extension alone
        if (nome.contains('<') || nome.startsWith('/')) return {};       // a pattern; a machine's folder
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
    static const QRegularExpression separador("::|\\.|~");
    const QStringList partes = n.split(separador, Qt::SkipEmptyParts);
    QStringList ausentes;
    for (const QString& p : partes)
        if (!codigo().temPalavra(p)) ausentes << p;
    if (!ausentes.isEmpty()) return "no word " + ausentes.join(", ");
    if (partes.size() > 1 && !codigo().juntasNumArquivo(partes)) return "its parts in no one file";
    return {};
}

}  // namespace

TEST(Documentos, NomesEntreCrasesEstaoNoCodigo) {
    for (const QString& pagina : kPaginas) {
        const QString texto = ler(pastaDoCheckout() + "/" + pagina);
        ASSERT_FALSE(texto.isEmpty()) << pagina.toStdString();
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
        QString texto;
        bool achado;
    };
    const QString naoHa = QStringLiteral("Que") + "NaoHa";
    const Caso casos[] = {
        {"visibilidade::Regra::daEmpresa(\"motivo\")", true},
        {"Ligacao<T>::ligar", true},
        {"session/Visibilidade.h", true},
        {"src/session/Alcance.cpp", true},
        {"FuncsControles.h", true},
        {"cnc_usuario.Usu_Senha", true},
        {"CNC_CONS_LOJA NULL, NULL", true},          // a blank: not read
        {"-l", true},                                  // an option: not read
        {"relatorios::registrarNNNN()", true},         // a pattern: not read
        {"dbconfig.cfg", true},                        // a file the program uses
        {"adjustments/RelatorioAjustes", true},        // a pair of sources
        {"CONCIL_KEEP_DB=1", true},                    // a setting: not read
        {"visibilidade::Nome" + naoHa, false},
        {QStringLiteral("MoneyBox::fnUsuario") + "Admin", false},   // two names that never meet
        {"session/NaoHa.h", false},
        {"semNome" + naoHa, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(falta(c.texto).isEmpty(), c.achado) << c.texto.toStdString();
    const QList<Nome> nomes = nomesEntreCrases("a `x`\n```\n`dentro`\n```\nb `y\nz` `w`\n");
    ASSERT_EQ(nomes.size(), 3);
    EXPECT_EQ(nomes[0].texto, "x");
    EXPECT_EQ(nomes[1].linha, 5);
    EXPECT_EQ(nomes[2].texto, "w");
}
