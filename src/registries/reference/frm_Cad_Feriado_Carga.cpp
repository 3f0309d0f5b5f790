#include "registries/reference/frm_Cad_Feriado_Carga.h"
#include "platform/core/Format.h"
#include "data_access/Database.h"
#include "data_access/Espera.h"
#include "session/Envio.h"
#include "data_access/Interrupcao.h"
#include "data_access/globals.h"
#include "forms_registry/ArquivoCarga.h"
#include "registries/reference/Feriados.h"
#include "forms_registry/RegistryFields.h"
#include <QFile>

frm_Cad_Feriado_Carga::frm_Cad_Feriado_Carga(QWidget* parent)
    : JanelaCarga(QStringLiteral("frm_Cad_Feriado_Carga"), QStringLiteral("Cadastro de Feriados Bancários"),
                  QStringLiteral("Carga de Feriados"), QStringLiteral("Carga do Arquivo de Feriados"),
                  forms::layout::Column {}, parent) {}


void frm_Cad_Feriado_Carga::carregarArquivo(const QString& caminho) {
    const std::unique_ptr<QFile> arquivo = carga::abrir(caminho);
    const carga::Verificacao verificado = carga::verificarFeriados(*arquivo, verificacao());
    if (!leituraAceita(verificado.recusa)) return;
    const int total = verificado.entradas;
    // No transaction: a refusal midway keeps the earlier lines, which a reload includes or updates anyway.
    int gravados = 0;
    bool cancelou = false;
    int linha = 0;   // of the file, the last one written
    const QString mudou = carga::percorrerFeriados(*arquivo, verificado, [&](const carga::Feriado& f) {
        // Cancelled: the line under way was finished, nothing after it is sent.
        if (!progresso(gravados, total)) {
            cancelou = true;
            return false;
        }
        const QString data = fmt::date(f.data);
        espera::Assunto assunto(QStringLiteral("o feriado de %1").arg(data));
        try {
            // A line that waited for another user's write of the date reads it again (its stamp
            // is then the other's).
            cancelou = !espera::passo([&] {
                const odbc::Recordset lido = database::onData(database::Envio::semLoja(feriados::leitura(data)));
                if (registries::semLinhas(lido))
                    database::onData(
                        database::Envio::semLoja(feriados::inclusao(data, f.descricao, globals::gsUsuario)));
                else
                    database::onData(database::Envio::semLoja(
                        feriados::alteracao(data, f.descricao, globals::gsUsuario,
                                            registries::textoColuna(lido, QStringLiteral("Data_Hora_Altr")))));
            });
            if (cancelou) return false;
        } catch (const AppError& e) {
            // The lines before this one stay stored: the answer says how many, and from where
            // the file was not.
            throw interrupcao::apos(e, QStringLiteral("%1 de %2 feriados do arquivo foram gravados; a linha %3 e as "
                                                      "seguintes não foram gravadas")
                                           .arg(gravados)
                                           .arg(total)
                                           .arg(f.numero));
        }
        ++gravados;
        linha = f.numero;
        return true;
    });
    if (cancelou) {
        cancelada(QStringLiteral("Carga cancelada: %1 de %2 feriados do arquivo foram gravados.").arg(gravados).arg(total));
        return;
    }
    // The file changed after its check: what was written before the change stays, and is told.
    if (!mudou.isEmpty()) {
        recusar(QStringLiteral("O arquivo mudou depois de verificado (%1): ").arg(mudou) +
                (gravados == 0 ? QStringLiteral("nenhum dos %1 feriados do arquivo foi gravado.").arg(total)
                               : QStringLiteral("%1 de %2 feriados do arquivo foram gravados, até a linha %3; as linhas "
                                                "seguintes não foram gravadas.")
                                     .arg(gravados)
                                     .arg(total)
                                     .arg(linha)));
        return;
    }
    sucesso();
}
