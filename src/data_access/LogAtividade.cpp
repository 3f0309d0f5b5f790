#include "data_access/LogAtividade.h"
#include "data_access/LogMascara.h"
#include "data_access/SenhasOcultas.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"


QString fnTextoCamposLog(const odbc::Recordset* registro) {
    QString campos;
    if (!registro || !registro->isOpen()) return campos;
    for (int i = 0; i < registro->fieldCount(); ++i) {
        // A password, typed or stored, never goes into the log.
        if (registro->field(i).name.contains(QLatin1String("senha"), Qt::CaseInsensitive)) continue;
        try {
            QVariant v = registro->value(i);
            campos += registro->field(i).name + "=" + (v.isValid() ? v.toString().trimmed() : QString()) + "; ";
        } catch (...) {
            // a field that cannot be read (no current row) adds nothing
        }
    }
    return campos;
}

namespace {
CamposDoLog gCamposDoLog = nullptr;

QList<QPair<QString, QString>>& ocultos() {
    static QList<QPair<QString, QString>> lista;
    return lista;
}
}  // namespace

OcultaNoLog::OcultaNoLog(const QList<QPair<QString, QString>>& valores) : antes_(ocultos().size()) {
    for (const auto& [valor, mascara] : valores)
        if (valor != mascara) ocultos().append({modDralo::fnAspas(valor), modDralo::fnAspas(mascara)});
}
OcultaNoLog::~OcultaNoLog() { ocultos().resize(antes_); }

QString fnTextoDoLog(const QString& comando) {
    QString t = comando;
    // As the statement quotes it: a value is never matched inside another.
    for (const auto& [valor, mascara] : ocultos()) t.replace(valor, mascara);
    return fnSemArgumentosDePrograma(t);
}

void definirCamposDoLog(CamposDoLog f) { gCamposDoLog = f; }

void sbGravaLogAtividade(const QString& usuario, qint32 codOpcao, const QString& texto,
                         const odbc::Recordset* registro, const QString& alias, const QString& versao) {
    // The reads the mask itself makes (the user's rule) are not the user's action.
    static bool gravando = false;
    if (gravando || !globals::gbLogAtivo || codOpcao == 0 || !globals::goConexaoSQL) return;
    gravando = true;
    struct Fim {
        ~Fim() { gravando = false; }
    } fim;
    try {
        const QString campos = registro && registro->isOpen() && gCamposDoLog ? gCamposDoLog(texto, *registro)
                                                                              : fnTextoCamposLog(registro);
        globals::goConexaoSQL->Executar_Insert_LogAtiv(
            usuario, QString::number(codOpcao), fnSemSenhas(fnTextoDoLog(texto.trimmed())),
            fnComoNoLog(campos),
            modDralo::fnStrConexao(globals::gsSistema, false), alias, versao, database::Chave());
    } catch (...) {
        // The log never stops the work it records; the insert reports its own failures.
    }
}
