#include "data_access/Interrupcao.h"

namespace interrupcao {

const QString kPerdaDeConexao = QStringLiteral(
    "A conexão com o banco de dados foi perdida e a operação não foi concluída: nada foi gravado. Tente de novo.");
const QString kServidorInalcancavel = servidorInalcancavel();
const QString kFonte = QStringLiteral("interrupcao");

QString comODriver(const QString& frase, const QString& doDriver) {
    // On one line: the drivers break theirs over several.
    const QString d = doDriver.simplified();
    return d.isEmpty() ? frase : frase + QStringLiteral(" (") + d + u')';
}

QString doDriver(const AppError& e) {
    if (!e.conexaoPerdida()) return {};
    for (const QString* frase : {&kPerdaDeConexao, &kServidorInalcancavel}) {
        const qsizetype i = e.description.indexOf(*frase);
        if (i < 0) continue;
        QString resto = e.description.mid(i + frase->size()).trimmed();
        if (resto.startsWith(u'(') && resto.endsWith(u')')) resto = resto.mid(1, resto.size() - 2);
        return resto;
    }
    // The driver's own text comes after the provider's number ("<number>;<text>"); a text without
    // one is the program's own sentence.
    const QString d = e.description.trimmed();
    const qsizetype ponto = d.indexOf(u';');
    bool numero = false;
    if (ponto > 0) d.left(ponto).trimmed().toLongLong(&numero);
    return numero ? d.mid(ponto + 1).trimmed() : QString();
}

bool semSessao(const AppError& e) {
    return e.conexaoPerdida() && (e.sqlState == QLatin1String("08001") || e.description.startsWith(kServidorInalcancavel));
}

bool falaPorSi(const AppError& e) {
    return e.conexaoPerdida() &&
           (e.description.startsWith(kPerdaDeConexao) || e.description.startsWith(kServidorInalcancavel));
}

namespace {
// The sentence that opens the answer of a lost session, or of one that could not be had.
QString inicio(const AppError& e) {
    return semSessao(e) ? kServidorInalcancavel.chopped(1) : QStringLiteral("A conexão com o banco de dados foi perdida");
}
}  // namespace

QString causa(const AppError& e) {
    if (e.conexaoPerdida()) return comODriver(inicio(e) + u'.', doDriver(e));
    return QStringLiteral("Erro (") + QString::number(e.number) + QStringLiteral("): ") + e.description;
}

AppError apos(const AppError& c, const QString& relato) {
    QString texto;
    if (c.conexaoPerdida())
        texto = comODriver(inicio(c) + QStringLiteral(": ") + relato + u'.', doDriver(c));
    else
        texto = relato.left(1).toUpper() + relato.mid(1) + QStringLiteral(".\r\r") + causa(c);
    AppError e(c.number, kFonte, texto);
    e.sqlState = c.sqlState;
    return e;
}

}  // namespace interrupcao
