/*
 * Turns the comma-joined administrator lists of the configuration entries into SQL text, into the
 * part one user may read, and back into the value a save writes. The reading side filters or masks
 * by the user's administrators. The writing side works inside an open alcance::Conferencia: it
 * locks the entry's row first, checks codes against the user's rule, and only then merges or lets
 * the write go on.
 */
#include "registries/files/ExportacaoConfig.h"
#include "data_access/modDralo.h"

namespace exportacao {

QString listaAspas(const QString& valor) {
    // The entry is a stored text anyone with the configuration window may have written: each
    // code is its own literal, so an apostrophe inside one can never close it.
    QStringList codigos;
    for (const QString& codigo : valor.split(QLatin1Char(',')))
        if (!codigo.trimmed().isEmpty()) codigos << modDralo::fnAspas(codigo.trimmed());
    // With no code left, the empty literal keeps an IN group valid SQL, since IN () is a syntax
    // error.
    return codigos.isEmpty() ? QStringLiteral("''") : codigos.join(QLatin1Char(','));
}

QString valorDaLista(const QStringList& codigos) { return codigos.join(QLatin1Char(',')); }

QString textoAlteracao(const QString& tipo, const QString& nome, const QString& valor, const QString& usuario,
                       const QString& carimbo) {
    const QString seis = QStringLiteral("      ,");
    return QStringLiteral("SP_CNC_CONFIG_ALT ") + modDralo::fnAspas(tipo) + seis + modDralo::fnAspas(nome) + seis + QLatin1Char(' ') + modDralo::fnAspas(valor) + seis +
           QLatin1Char(' ') + modDralo::fnAspas(usuario) + seis + QLatin1Char(' ') + modDralo::fnAspas(carimbo);
}

bool listaDeAdministradoras(qint64 tipo) { return tipo >= 601 && tipo <= 615; }

QStringList codigosDaLista(const QString& valor) {
    QStringList r;
    for (const QString& c : valor.split(u','))
        if (!c.trimmed().isEmpty()) r << c.trimmed();
    return r;
}

QString valorDoUsuario(const QString& valor, const visibilidade::Administradoras& dele) {
    if (dele.todos()) return valor;
    QStringList r;
    for (const QString& c : codigosDaLista(valor))
        if (dele.contem(c)) r << c;
    return valorDaLista(r);
}

QString valorNoLog(const QString& valor, const visibilidade::Administradoras& dele) {
    if (dele.todos()) return valor;
    QStringList r;
    // Empty pieces are kept, so the log shows the text's own shape: with only 01 his, "01,02,,03"
    // becomes "01,***,,***".
    for (const QString& c : valor.split(u','))
        r << (c.trimmed().isEmpty() || dele.contem(c.trimmed()) ? c : QStringLiteral("***"));
    return r.join(u',');
}

namespace {
// The entry's stored list, its row held until the write's transaction ends.
QString listaTravada(alcance::Conferencia& c, qint64 tipo) {
    const odbc::Recordset rs = c.travarLinhas({QStringLiteral("Valor_Config")}, QStringLiteral("CNC_Configuracao"),
                                              alcance::Onde::igual(QStringLiteral("Tipo_Config"), tipo));
    // A missing row and an empty list both come back as an empty string, so callers cannot tell
    // them apart.
    return rs.isOpen() && rs.recordCount() > 0 ? rs.valueAt(0, 0).toString() : QString();
}
}  // namespace

QStringList listaNoAlcance(alcance::Conferencia& c, qint64 tipo, const QStringList& escolhidos) {
    // The lock comes before the merge: the stored codes merged below cannot change under another
    // save before this one writes.
    const QString lido = listaTravada(c, tipo);
    for (const QString& codigo : escolhidos) c.administradora(codigo);
    return mesclar(lido, escolhidos, c.regra().administradoras());
}

void conferirExclusao(alcance::Conferencia& c, qint64 tipo) {
    // An empty list has no code to check, so only the row lock remains.
    for (const QString& codigo : codigosDaLista(listaTravada(c, tipo))) c.administradora(codigo);
}

void travarEntrada(alcance::Conferencia& c, qint64 tipo) { listaTravada(c, tipo); }

void conferirInclusao(alcance::Conferencia& c, qint64 tipo, const QString& valor) {
    // The entry's key, held: the one row the inclusion writes, which its call creates.
    travarEntrada(c, tipo);
    c.nova(QStringLiteral("cnc_configuracao"), QStringLiteral("tipo_config"), QString::number(tipo));
    // A list's new row, by the administrators it names.
    QList<alcance::Linha> donos;
    // An entry outside 601 to 615, or a list with no codes, passes on no owners.
    if (listaDeAdministradoras(tipo))
        for (const QString& codigo : codigosDaLista(valor)) donos << alcance::Linha{codigo, std::nullopt};
    c.porValor(QStringLiteral("cnc_configuracao"), donos);
}

QStringList mesclar(const QString& lido, const QStringList& escolhidos, const visibilidade::Administradoras& dele) {
    QStringList r;
    // His stored codes are dropped here and return only if chosen, which is how a removal takes
    // effect. With 01 and 03 his, stored "01,02,03" and chosen 03 give 02,03.
    for (const QString& c : lido.split(u',', Qt::SkipEmptyParts))
        if (!dele.contem(c.trimmed()) && !r.contains(c.trimmed())) r << c.trimmed();
    for (const QString& c : escolhidos)
        if (dele.contem(c.trimmed()) && !r.contains(c.trimmed())) r << c.trimmed();
    return r;
}

}  // namespace exportacao
