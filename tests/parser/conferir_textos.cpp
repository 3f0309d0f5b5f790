// The name reader held against PostgreSQL's parser over every text the suite sent to the stand-in.
// Run by CTest before the suite with --esvaziar (the record starts empty) and after it: each text
// recorded (support/TextosEnviados.h) is read by both, and a disagreement the reader must never
// have fails the run. A text the parser refuses (the stand-in refused it too), a text the reader
// refuses and the names the reader leaves out as the language's own are told, not failed.
#include "session/LeituraDoParser.h"
#include "support/TextosEnviados.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <cstdio>

namespace {

void dizer(const QString& s) { std::fprintf(stdout, "%s\n", s.toUtf8().constData()); }

QString curto(const QString& texto, int ate = 300) {
    QString t = texto.simplified();
    return t.size() > ate ? t.left(ate) + QStringLiteral("…") : t;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString pasta = qEnvironmentVariableIsEmpty("ZEL_TEXTOS_ENVIADOS") ? pastaDosTextosEnviados()
                                                                             : qEnvironmentVariable("ZEL_TEXTOS_ENVIADOS");
    QDir dir(pasta);
    if (app.arguments().contains(QStringLiteral("--esvaziar"))) {
        if (dir.exists() && !dir.removeRecursively()) {
            dizer(QStringLiteral("não consegui esvaziar %1").arg(pasta));
            return 1;
        }
        return QDir().mkpath(pasta) ? 0 : 1;
    }

    // Each text once, with the programs and paths that sent it.
    QMap<QString, QSet<QString>> textos;
    for (const QFileInfo& f : dir.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile arquivo(f.filePath());
        if (!arquivo.open(QIODevice::ReadOnly)) continue;
        const QString programa = f.completeBaseName().section(u'-', 0, -2);
        for (const QByteArray& registro : arquivo.readAll().split('\0')) {
            if (registro.isEmpty()) continue;
            const QString r = QString::fromUtf8(registro);
            const qsizetype tab = r.indexOf(u'\t');
            textos[r.mid(tab + 1)].insert(programa + u' ' + r.left(tab));
        }
    }

    int falhas = 0, recusasDoParser = 0, recusasDoLeitor = 0;
    QMap<QString, int> achados;
    QMap<QString, QString> recusadosPeloParser;   // the parser's word, and one text of it
    QMap<QString, QString> recusadosPeloLeitor;
    for (auto it = textos.cbegin(); it != textos.cend(); ++it) {
        const parser::Confronto c = parser::confrontar(it.key());
        for (const QString& a : c.achados) ++achados[a];
        if (!c.erroDoParser.isEmpty()) {
            ++recusasDoParser;
            recusadosPeloParser.insert(curto(it.key(), 160), c.erroDoParser);
        } else if (c.leitorRecusou) {
            ++recusasDoLeitor;
            recusadosPeloLeitor.insert(curto(it.key(), 160), c.recusaDoLeitor.section(u':', 0, 0));
        }
        if (c.falhas.isEmpty()) continue;
        ++falhas;
        const QStringList de(it.value().cbegin(), it.value().cend());
        dizer(QStringLiteral("FALHA: %1\n  texto: %2\n  de: %3").arg(c.falhas.join(QStringLiteral("; ")), curto(it.key(), 2000),
                                                                   de.join(QStringLiteral(", "))));
    }

    dizer(QStringLiteral("%1 textos lidos pelo parser e pelo leitor de nomes em %2").arg(textos.size()).arg(pasta));
    // The first of each list, by their start.
    const auto listar = [](const QString& titulo, int quantos, const QMap<QString, QString>& textos) {
        if (quantos == 0) return;
        dizer(titulo.arg(quantos));
        int n = 0;
        for (auto r = textos.cbegin(); r != textos.cend() && n < 60; ++r, ++n) dizer(QStringLiteral("  %1  [%2]").arg(r.key(), r.value()));
        if (textos.size() > n) dizer(QStringLiteral("  … e mais %1").arg(textos.size() - n));
    };
    listar(QStringLiteral("%1 recusados pela base (o parser os recusa):"), recusasDoParser, recusadosPeloParser);
    listar(QStringLiteral("%1 recusados pelo leitor de nomes (o parser os lê):"), recusasDoLeitor, recusadosPeloLeitor);
    for (auto a = achados.cbegin(); a != achados.cend(); ++a) dizer(QStringLiteral("%1 (%2 textos)").arg(a.key()).arg(a.value()));
    dizer(QStringLiteral("%1 textos em que o leitor de nomes e o parser discordam").arg(falhas));
    return falhas == 0 ? 0 : 1;
}
