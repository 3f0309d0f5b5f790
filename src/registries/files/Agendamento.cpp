/*
 * Turns an export request into the option text of a schedule row and into the statement that
 * stores it. The functions share no changing state and do not call one another, so the caller sets
 * the order: recusa first, then argumentos, then textoInclusao with its result. Skipping the first
 * step matters, because argumentos joins the values without quoting or checking them.
 */
#include "registries/files/Agendamento.h"
#include "platform/core/Format.h"
#include "data_access/modDralo.h"
#include "session/Donos.h"
#include <QRegularExpression>

namespace agendamento {

// The entry does not identify a type: 7 and 8 share 607, and 13 and 14 share 610. Look a type up
// by its code, not by its entry.
const QList<Tipo>& tipos() {
    static const QList<Tipo> t = {
        {1, QStringLiteral("Pagamento de Conta"), 601, false},
        {2, QStringLiteral("Pagamento de Extrato Hipercard"), 602, false},
        {3, QStringLiteral("Cartão de Débito"), 603, true},
        {4, QStringLiteral("Super Premiação"), 604, false},
        {5, QStringLiteral("Crédito Digital"), 605, false},
        {6, QStringLiteral("Cupom Eletrônico"), 606, true},
        {7, QStringLiteral("Cartão de Crédito (A Vista)"), 607, true},
        {8, QStringLiteral("Cartão de Crédito (Parcelado)"), 607, true},
        {9, QStringLiteral("Farmácia Popular"), 608, false},
        {10, QStringLiteral("Cartão Pré-Pago"), 609, false},
        {11, QStringLiteral("Cessão de Recebíveis"), 612, true},
        {12, QStringLiteral("Valegás"), 611, false},
        {13, QStringLiteral("Carga Cartão Presente"), 610, false},
        {14, QStringLiteral("Cartão Presente"), 610, false},
        {15, QStringLiteral("Convênio Farmácia"), 613, false},
        {16, QStringLiteral("Super Bônus"), 614, false},
        {17, QStringLiteral("Compra com Cartão Associado"), 615, false},
    };
    return t;
}

// Type 3 with stores "1,2" and administrators 5 and 7 gives " -o 3 -l 1,2 -m 5,7" in the middle of
// the text.
QString argumentos(const Pedido& p) {
    QString t = QStringLiteral(" -a 1 -g 1 -u ") + p.usuario + QStringLiteral(" -p ") + p.senha + QStringLiteral(" -s ") +
                p.sistema + QStringLiteral(" -o ") + QString::number(p.tipo) + QStringLiteral(" -l ") + p.lojas +
                QStringLiteral(" -m ") + p.administradoras.join(u',') + QStringLiteral(" -d ") + fmt::date(p.inicio) +
                QStringLiteral(" -e ") + fmt::date(p.fim);
    t += p.movimento ? QStringLiteral(" -f 1 -h ") + fmt::date(p.movimento->first) + QStringLiteral(" -i ") + fmt::date(p.movimento->second)
                     : QStringLiteral(" -f 0");
    t += p.lancamento ? QStringLiteral(" -j 1 -k ") + fmt::date(*p.lancamento) : QStringLiteral(" -j 0");
    return t;
}

namespace {
// One argument as it stands; an item of a list is also no comma.
bool umArgumento(const QString& v, bool item) {
    // An empty value would leave its option bare, and the next option could be taken for its
    // value: an empty password gives " -p  -s ".
    if (v.isEmpty() || v.startsWith(u'-')) return false;
    // isSpace also covers blanks outside ASCII, such as the no-break space, and Other_Format
    // covers invisible signs such as the zero-width joiner.
    for (const QChar c : v)
        if (c.isSpace() || c == u'"' || (item && c == u',') || c.category() == QChar::Other_Control ||
            c.category() == QChar::Other_Format)
            return false;
    return true;
}
// A store or an administrator code as a code is written: ASCII letters and digits alone. Any
// other sign (a full-width quote, a Unicode minus or dash that a program may read as "-", a
// blank of another kind) stored in a code is refused, whatever it looks like.
bool codigo(const QString& v) {
    // Needed apart from the loop, which would accept an empty text because it finds no bad sign in
    // it.
    if (v.isEmpty()) return false;
    for (const QChar c : v)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z')) return false;
    return true;
}
}  // namespace

// Checks the values in a fixed order and stops at the first refusal. The sentence names the kind
// of value and never shows its content, so a refused password does not appear on the screen.
QString recusa(const Pedido& p) {
    struct Valor {
        QStringList itens;   // a single value, or the items of a list
        bool lista;
        const char* nome;    // with its article, and the pronoun that agrees with it
        const char* pronome;
    };
    // The split keeps empty items, so "1,,2" yields an empty store, which codigo refuses.
    const Valor valores[] = {
        {{p.usuario}, false, "o nome do usuário", "o"},
        {{p.senha}, false, "a senha do usuário", "a"},
        {{p.sistema}, false, "o nome do sistema", "o"},
        {p.lojas.split(u','), true, "uma das lojas", "a"},
        {p.administradoras, true, "o código de uma administradora", "o"}};
    for (const Valor& v : valores)
        for (const QString& i : v.itens) {
            if (v.lista && !codigo(i))
                return QStringLiteral("Agendamento cancelado: %1 tem sinais que não são letras nem algarismos, e o "
                                      "programa de exportação poderia %2 ler como mais de um valor.")
                    .arg(QString::fromUtf8(v.nome), QString::fromUtf8(v.pronome));
            // A single value may hold a comma, since it is not split as a list: the password "a,b"
            // passes and "a b" does not.
            if (!umArgumento(i, v.lista))
                return QStringLiteral("Agendamento cancelado: %1 contém espaço%2 aspas, ou começa com \"-\", e o "
                                      "programa de exportação %3 leria como mais de um valor.")
                    .arg(QString::fromUtf8(v.nome), v.lista ? QStringLiteral(", vírgula ou") : QStringLiteral(" ou"),
                         QString::fromUtf8(v.pronome));
        }
    return QString();
}

// The option text has blanks and commas of its own, so it must go through fnAspas to stay one
// parameter. Its length is not checked here; the caller compares it with kTamanhoArgumentos.
QString textoInclusao(const QString& nome, const QString& argumentos, const QString& usuario) {
    using modDralo::fnAspas;
    return QStringLiteral("SP_CNC_JANELA_EXPORTACAO_INC ") + fnAspas(nome) + QStringLiteral(", ") + fnAspas(argumentos) +
           QStringLiteral(", 1, ") + fnAspas(usuario);
}

}  // namespace agendamento
