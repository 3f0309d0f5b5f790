/*
 * Reads the data access settings from an INI store and writes the error and command logs as text
 * files. sbLerRegistry refreshes the store and copies four settings into globals through
 * fnLerParametroRegistry. The log writers build their lines, passing command and error texts
 * through fnSemSenhas, and hand them to gravarLinhas, which raises a failed write as an AppError,
 * so a logging call can throw. The store and the program folder can both be replaced, and later
 * calls then use the replacements.
 */
#include "data_access/xdaSQL.h"
#include "platform/core/WholeFile.h"
#include "data_access/LogMascara.h"
#include "platform/core/Format.h"
#include "data_access/SenhasOcultas.h"
#include "platform/core/Clock.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

namespace xdaSQL {

QString gsNomeServer;
QString gsDatabase;
QString gsParm01;
QString gsParm02;
bool gbStartLog = false;

namespace {

const QString kFonte = QStringLiteral("xdaSQL");
const QString kChave = QStringLiteral("SOFTWARE\\VKT\\ORLE");
const QString kHive = QStringLiteral("HKEY_LOCAL_MACHINE");

std::unique_ptr<QSettings> gSettingsStore;
QString gProgramFolder;

}  // namespace

QSettings& settingsStore() {
    // Created on first use; the reference handed out is good until setSettingsStoreFile replaces
    // or drops the store, so callers must not keep it beyond that.
    if (!gSettingsStore)
        gSettingsStore = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope,
                                                QStringLiteral("VKT"), QStringLiteral("ORLE"));
    return *gSettingsStore;
}

void setSettingsStoreFile(const QString& iniPath) {
    // Dropping the store makes the next settingsStore() call build the default one again.
    if (iniPath.isEmpty()) gSettingsStore.reset();
    else gSettingsStore = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

QVariant fnObterValorRegistry(const QString& hive, const QString& subkey, const QString& nome) {
    QSettings& s = settingsStore();
    // QSettings separates groups with a slash, so the registry path becomes, for example,
    // HKEY_LOCAL_MACHINE/SOFTWARE/VKT/ORLE/NomeServer.
    const QString chave = hive + u'/' + QString(subkey).replace(u'\\', u'/') + u'/' + nome;
    const QVariant v = s.value(chave);
    switch (v.typeId()) {
        case QMetaType::QString: return v;
        case QMetaType::Int: return v;
        // Keeps the 32 bits and reads them as signed: 4294967295 becomes -1.
        case QMetaType::UInt: return QVariant(static_cast<qint32>(v.toUInt()));
        default: return QVariant();   // absent, or a type the setting cannot have
    }
}

QString fnLerParametroRegistry(const QString& nome) {
    const QVariant v = fnObterValorRegistry(kHive, kChave, nome);
    // An absent setting arrives as an invalid QVariant, whose toString() is empty, so callers
    // can't tell it from an empty value.
    return v.typeId() == QMetaType::Int ? QString::number(v.toInt()) : v.toString();
}

void sbLerRegistry() {
    settingsStore().sync();   // the file may have changed since the last connection object
    gsNomeServer = fnLerParametroRegistry(QStringLiteral("NomeServer"));
    gsDatabase = fnLerParametroRegistry(QStringLiteral("Database"));
    gsParm01 = fnLerParametroRegistry(QStringLiteral("Parm01"));
    gsParm02 = fnLerParametroRegistry(QStringLiteral("Parm02"));
}

QString programFolder() {
    return gProgramFolder.isEmpty() ? QCoreApplication::applicationDirPath() : gProgramFolder;
}

void setProgramFolder(const QString& folder) { gProgramFolder = folder; }

AppError erroDeExecucao(qint32 numero, const QString& fonte) {
    static const QHash<qint32, QString> textos = {
        {errnum::kInvalidCall, QStringLiteral("Invalid procedure call or argument")},
        {errnum::kSubscriptOutOfRange, QStringLiteral("Subscript out of range")},
        {errnum::kFileNotFound, QStringLiteral("File not found")},
        {errnum::kDiskFull, QStringLiteral("Disk full")},
        {errnum::kPermissionDenied, QStringLiteral("Permission denied")},
        {errnum::kPathFileAccess, QStringLiteral("Path/File access error")},
        {errnum::kPathNotFound, QStringLiteral("Path not found")},
        {errnum::kObjectNotSet, QStringLiteral("Object variable or With block variable not set")},
    };
    // A number outside the table still gives an error with that number, under the general text.
    // The error is returned, and the caller throws it.
    return AppError(numero, fonte, textos.value(numero, QStringLiteral("Application-defined or object-defined error")));
}

QString nomeComExtensaoErr(const QString& arquivo) {
    // An extension counts when it has three characters, that is, a dot fourth from the end:
    // falha.txt stays, while falha becomes falha.err and dados.json becomes dados.json.err.
    const bool temExtensao = arquivo.size() >= 4 && arquivo[arquivo.size() - 4] == u'.';
    return temExtensao ? arquivo : arquivo + QStringLiteral(".err");
}

QString textoDoErro(const AppError& erro) {
    return QString::number(erro.number) + u'-' + erro.source + u'-' + erro.description;
}

void gravarLinhas(const QString& arquivo, const QStringList& linhas, bool append,
                  const QString& fonte) {
    // filePath leaves an absolute path as it is; a relative one lands in the program folder.
    const QString caminho = QDir(programFolder()).filePath(arquivo);
    QByteArray dados;
    for (const QString& linha : linhas) dados += linha.toUtf8() + "\r\n";
    // A file started afresh is written aside and put in place whole, a line added goes in whole:
    // a failure keeps the file as it was.
    files::Cause causa = files::Cause::None;
    // A short write makes the lambda answer false, so a partly written file counts as a failure;
    // causa then picks the error number below.
    const bool gravado = append ? files::appendWhole(caminho, dados, nullptr, &causa)
                                : files::writeWhole(caminho, [&](QIODevice& f) { return f.write(dados) == dados.size(); },
                                                    nullptr, &causa);
    if (gravado) return;
    switch (causa) {
        case files::Cause::NoFolder: throw erroDeExecucao(errnum::kPathNotFound, fonte);
        case files::Cause::NoPermission: throw erroDeExecucao(errnum::kPermissionDenied, fonte);
        case files::Cause::InUse: throw erroDeExecucao(errnum::kPermissionDenied, fonte);
        case files::Cause::DiskFull: throw erroDeExecucao(errnum::kDiskFull, fonte);
        default: throw erroDeExecucao(errnum::kPathFileAccess, fonte);
    }
}

void sbGravarLogErro(const QString& arquivo, const QString& nomeLogico, const QString& comando,
                     const AppError& erro, bool append) {
    const QDateTime agora = Clock::now();
    gravarLinhas(nomeComExtensaoErr(arquivo),
                 {"Data: " + fmt::date(agora.date()),
                  "Hora: " + agora.toString(QStringLiteral("HH:mm:ss")),
                  "Nome Logico: " + nomeLogico, "Comando: " + fnSemSenhas(fnTextoDoLog(comando)), "Erro: " + fnSemSenhas(textoDoErro(erro)),
                  QString(75, u'-')},
                 append, kFonte);
}

void sbGravarLogComando(const QString& alias, const QString& comando, bool ligado) {
    if (!ligado) return;
    // One reading of the clock serves both file name and entry, so a command logged around
    // midnight keeps its hour in the matching day's file, such as 05032024.log for 5 March 2024.
    const QDateTime agora = Clock::now();
    gravarLinhas(agora.toString(QStringLiteral("ddMMyyyy")) + ".log",
                 {"Inicio Hora: " + agora.toString(QStringLiteral("HH:mm:ss")) + "; Alias: " +
                      alias + "; Comando: " + fnSemSenhas(fnTextoDoLog(comando)) + "; ",
                  QString(75, u'-')},
                 true, kFonte);
}

}  // namespace xdaSQL
