#include "registries/files/ExportacaoConfig.h"
#include "data_access/modDralo.h"

namespace exportacao {

QString listaAspas(const QString& valor) {
    // The entry is a stored text anyone with the configuration window may have written: each
    // code is its own literal, so an apostrophe inside one can never close it.
    QStringList codigos;
    for (const QString& codigo : valor.split(QLatin1Char(',')))
        if (!codigo.trimmed().isEmpty()) codigos << modDralo::fnAspas(codigo.trimmed());
    return codigos.isEmpty() ? QStringLiteral("''") : codigos.join(QLatin1Char(','));
}

QString valorDaLista(const QStringList& codigos) { return codigos.join(QLatin1Char(',')); }

QString textoAlteracao(const QString& tipo, const QString& nome, const QString& valor, const QString& usuario,
                       const QString& carimbo) {
    const QString seis = QStringLiteral("      ,");
    return QStringLiteral("SP_CNC_CONFIG_ALT ") + modDralo::fnAspas(tipo) + seis + modDralo::fnAspas(nome) + seis + QLatin1Char(' ') + modDralo::fnAspas(valor) + seis +
           QLatin1Char(' ') + modDralo::fnAspas(usuario) + seis + QLatin1Char(' ') + modDralo::fnAspas(carimbo);
}

QStringList mesclar(const QString& lido, const QStringList& escolhidos, const visibilidade::Administradoras& dele) {
    QStringList r;
    for (const QString& c : lido.split(u',', Qt::SkipEmptyParts))
        if (!dele.contem(c.trimmed()) && !r.contains(c.trimmed())) r << c.trimmed();
    for (const QString& c : escolhidos)
        if (dele.contem(c.trimmed()) && !r.contains(c.trimmed())) r << c.trimmed();
    return r;
}

}  // namespace exportacao
