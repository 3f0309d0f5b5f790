/*
 * Turns the configuration file into a flat text of alternating names and connection strings and
 * answers lookups on it. carregarConfiguracao must run before a lookup can find anything;
 * fnStrConexao then splits the text, searches it through procurar and remembers the last answer.
 * That cache is valid for one content, so loading and resetting replace both together. The rest
 * are small helpers for quoting, error files and call codes.
 */
#include "data_access/modDralo.h"
#include "platform/core/Format.h"
#include "data_access/globals.h"
#include "data_access/SenhasOcultas.h"
#include "data_access/xdaSQL.h"
#include "platform/core/Clock.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace modDralo {

QString gsBufferConfig;
tCacheConexao gtCacheConexao;

namespace {

const QString kArquivo = QStringLiteral("dbconfig.cfg");

// The connection string of the first name equal to 'nome' without regard to case; a name
// that is the very last piece has none and answers empty.
QString procurar(const QStringList& pecas, const QString& nome, bool* achou = nullptr) {
    // Names sit at even positions and connection strings at odd ones, so a step of two keeps a
    // string from being taken for a name; the first match wins.
    for (qsizetype i = 0; i < pecas.size(); i += 2) {
        if (pecas[i].compare(nome, Qt::CaseInsensitive) != 0) continue;
        if (achou) *achou = true;
        return i + 1 < pecas.size() ? pecas[i + 1] : QString();
    }
    if (achou) *achou = false;
    return QString();
}

}  // namespace

QString fnLerArquivoConfiguracao(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QString conteudo;
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    for (QString linha : linhas) {
        linha.remove(u'\r');
        if (linha.trimmed().isEmpty()) continue;
        conteudo += linha;
        // Closes the entry so that the next line's name starts a new piece; a second # after an
        // existing one would add an empty piece and shift the pairs that follow.
        if (!linha.endsWith(u'#')) conteudo += u'#';
    }
    return conteudo;
}

void carregarConfiguracao() {
    gsBufferConfig = fnLerArquivoConfiguracao(QDir(xdaSQL::programFolder()).filePath(kArquivo));
    gtCacheConexao = tCacheConexao();   // the cache describes the content it was read from
}

QStringList fnNomesConfigurados() {
    const QStringList pecas = gsBufferConfig.split(u'#');
    QStringList nomes;
    // A#x#B#y# splits into five pieces, the last one empty; requiring i + 1 < size drops it and
    // gives A and B.
    for (qsizetype i = 0; i + 1 < pecas.size(); i += 2) nomes << pecas[i];
    return nomes;
}

QStringList fnListaSistemas() {
    QStringList lista{QStringLiteral("Zel"), QStringLiteral("ZelHml")};
    for (const QString& nome : fnNomesConfigurados()) {
        const QString m = nome.toUpper();
        if (m != u"ZEL" && m != u"ZELHML") lista << nome;
    }
    return lista;
}

QString fnStrConexao(const QString& sistema, bool acesso) {
    const QStringList pecas = gsBufferConfig.split(u'#');
    QString nome = sistema;
    if (acesso) {
        if (!gtCacheConexao.bAcessoProcurado) {
            procurar(pecas, kAcesso, &gtCacheConexao.bAcessoAchado);
            gtCacheConexao.bAcessoProcurado = true;
        }
        // Without an access entry the name stays that of the system, so the caller gets the
        // system's own string.
        if (gtCacheConexao.bAcessoAchado) nome = kAcesso;
    }
    // Only the last lookup is kept; the name is compared case included.
    if (nome != gtCacheConexao.sNomeCache) {
        gtCacheConexao.sConexaoCache = procurar(pecas, nome);
        gtCacheConexao.sNomeCache = nome;
    }
    return gtCacheConexao.sConexaoCache;
}

QString fnStrConexaoAcesso() { return fnStrConexao(globals::gsSistema, true); }

QString fnAspas(const QString& texto) {
    return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\'';
}

void sbGravarErro(const QString& arquivo, const QString& texto, const AppError& erro, bool append) {
    const QDateTime agora = Clock::now();
    xdaSQL::gravarLinhas(xdaSQL::nomeComExtensaoErr(arquivo),
                         {fmt::date(agora.date()),
                          agora.toString(QStringLiteral("HH:mm:ss")), fnSemSenhas(texto),
                          fnSemSenhas(xdaSQL::textoDoErro(erro))},
                         append, QStringLiteral("modDralo"));
}

QString fnCodigoChamada() {
    const int aleatorio = QRandomGenerator::global()->bounded(10000);
    const QDate hoje = Clock::today();
    // For 42 on 15 March: 42 + 15 * 31 + 3 = 510, whose remainder is 10, so the code is 004210.
    const int final = (aleatorio + hoje.day() * 31 + hoje.month()) % 100;
    return QStringLiteral("%1%2").arg(aleatorio, 4, 10, QChar(u'0')).arg(final, 2, 10, QChar(u'0'));
}

void reiniciarEstado() {
    gsBufferConfig.clear();
    gtCacheConexao = tCacheConexao();
}

}  // namespace modDralo
