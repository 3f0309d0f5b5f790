#include "session/LogDoUsuario.h"

#include "data_access/LogAtividade.h"
#include "data_access/LogMascara.h"
#include "data_access/globals.h"
#include "session/Donos.h"
#include "session/DonosColunas.h"
#include "session/funcs.h"

#include <QRegularExpression>
#include <QSet>

namespace logusuario {

namespace {

struct Colunas {
    QSet<QString> administradoras, lojas, listas, argumentos, chaves;
};
// The owners' columns of every declaration, by name (lower case).
const Colunas& colunas() {
    static const Colunas c = [] {
        Colunas r;
        for (const donos::Declaracao& d : donos::todas()) {
            for (const QString& x : d.administradoras) r.administradoras.insert(x.toLower());
            for (const QString& x : d.lojas) r.lojas.insert(x.toLower());
            if (!d.lista.isEmpty()) r.listas.insert(d.lista.toLower());
            if (!d.argumentos.isEmpty()) r.argumentos.insert(d.argumentos.toLower());
            for (const donos::Pela& p : d.pela)
                for (const QString& x : p.nossas) r.chaves.insert(x.toLower());
        }
        // Those a key already names as an owner's column are the owner's, not a key's.
        r.chaves -= r.administradoras;
        r.chaves -= r.lojas;
        return r;
    }();
    return c;
}

}  // namespace

Campos visiveis(const Campos& campos, const visibilidade::Regra& regra) {
    if (regra.todos()) return campos;
    const Colunas& c = colunas();
    bool temDono = false, temChave = false;
    qint64 tipoConfig = -1;
    for (const auto& [nome, valor] : campos) {
        const QString n = nome.trimmed().toLower();
        const QString v = valor.trimmed();
        if (c.administradoras.contains(n)) {
            temDono = true;
            if (!v.isEmpty() && !regra.administradoras().contem(v)) return {};
        } else if (c.lojas.contains(n)) {
            temDono = true;
            bool ok = false;
            const qint32 loja = v.toInt(&ok);
            if (!v.isEmpty() && (!ok || !regra.lojas().contem(loja))) return {};
        } else if (c.chaves.contains(n) && !v.isEmpty()) {
            temChave = true;
        } else if (n == QLatin1String("tipo_config")) {
            tipoConfig = v.toLongLong();
        }
    }
    // Owned through a key whose owner the row does not carry: the statement alone.
    if (temChave && !temDono) return {};
    Campos r;
    for (const auto& [nome, valor] : campos) {
        const QString n = nome.trimmed().toLower();
        if (c.argumentos.contains(n)) continue;
        if (c.listas.contains(n) && donos::entradaDeLista(tipoConfig)) {
            QStringList dele;
            for (const QString& codigo : valor.split(u',', Qt::SkipEmptyParts))
                if (regra.administradoras().contem(codigo.trimmed())) dele << codigo.trimmed();
            r << qMakePair(nome, dele.join(u','));
            continue;
        }
        // A list column of no list entry (or of an unknown one) is no one's to read here.
        if (c.listas.contains(n) && tipoConfig < 0) continue;
        r << qMakePair(nome, valor);
    }
    return r;
}

Campos doTexto(const QString& valorCampos) {
    Campos r;
    for (const QString& parte : valorCampos.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const qsizetype igual = parte.indexOf(u'=');
        if (igual < 0) {
            // A value that held "; " itself: it goes on the field before.
            if (!r.isEmpty()) r.last().second += QStringLiteral("; ") + parte;
            continue;
        }
        r << qMakePair(parte.left(igual), parte.mid(igual + 1));
    }
    if (!r.isEmpty() && r.last().second.endsWith(u';')) r.last().second.chop(1);
    return r;
}

QString texto(const Campos& campos) {
    QString t;
    for (const auto& [nome, valor] : campos) t += nome + u'=' + valor + QStringLiteral("; ");
    return t;
}

bool leituraBloqueada(const QString& comando) {
    static const QRegularExpression trava(QStringLiteral("\\bFOR\\s+UPDATE\\b|\\bUPDLOCK\\b|\\bHOLDLOCK\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return trava.match(comando).hasMatch();
}

QString doRegistro(const QString& comando, const odbc::Recordset& registro) {
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) return fnTextoCamposLog(&registro);
    // A write's check reads rows that may be others' before it knows: the statement alone.
    if (leituraBloqueada(comando)) return QString();
    return texto(visiveis(doTexto(fnTextoCamposLog(&registro)), visibilidade::Regra::atual().lidaUmaVez()));
}

void instalar() { definirCamposDoLog(&doRegistro); }

}  // namespace logusuario
