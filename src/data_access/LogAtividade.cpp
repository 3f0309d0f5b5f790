#include "data_access/LogAtividade.h"
#include "data_access/LogMascara.h"
#include "data_access/SenhasOcultas.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"

#include <QRegularExpression>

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
int gSoAChave = 0;

// A call's name and its first argument: the text up to the first comma outside quotes.
QString primeiroArgumento(const QString& t) {
    bool aspas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'\'') aspas = !aspas;
        else if (t[i] == u',' && !aspas) return t.left(i).trimmed();
    }
    return t.trimmed();
}
}  // namespace

SoAChaveNoLog::SoAChaveNoLog() { ++gSoAChave; }
SoAChaveNoLog::~SoAChaveNoLog() { --gSoAChave; }
bool SoAChaveNoLog::ativa() { return gSoAChave > 0; }

QString fnTextoDoLog(const QString& comando) {
    if (!SoAChaveNoLog::ativa()) return comando;
    static const QRegularExpression instrucao(
        QStringLiteral("^\\s*(INSERT\\s+INTO\\s+\\S+|UPDATE\\s+\\S+|DELETE\\s+(?:FROM\\s+)?\\S+|SELECT\\b|WITH\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression onde(QStringLiteral("\\sWHERE\\s.*$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = instrucao.match(comando);
    if (!m.hasMatch()) return primeiroArgumento(comando);
    const QRegularExpressionMatch w = onde.match(comando);
    return m.captured(1) + (w.hasMatch() ? w.captured(0) : QString());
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
        const QString campos = SoAChaveNoLog::ativa()                                  ? QString()
                               : registro && registro->isOpen() && gCamposDoLog ? gCamposDoLog(texto, *registro)
                                                                                : fnTextoCamposLog(registro);
        globals::goConexaoSQL->Executar_Insert_LogAtiv(
            usuario, QString::number(codOpcao), fnSemSenhas(fnTextoDoLog(texto.trimmed())), fnSemSenhas(campos),
            modDralo::fnStrConexao(globals::gsSistema, false), alias, versao, database::Chave());
    } catch (...) {
        // The log never stops the work it records; the insert reports its own failures.
    }
}
