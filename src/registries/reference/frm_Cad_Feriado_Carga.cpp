#include "registries/reference/frm_Cad_Feriado_Carga.h"
#include "platform/core/Format.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "forms_registry/ArquivoCarga.h"
#include "registries/reference/Feriados.h"
#include "forms_registry/RegistryFields.h"

frm_Cad_Feriado_Carga::frm_Cad_Feriado_Carga(QWidget* parent)
    : JanelaCarga(QStringLiteral("frm_Cad_Feriado_Carga"), QStringLiteral("Cadastro de Feriados Bancários"),
                  QStringLiteral("Carga de Feriados"), QStringLiteral("Carga do Arquivo de Feriados"),
                  forms::layout::Column {}, parent) {}

void frm_Cad_Feriado_Carga::carregarArquivo(const QString& caminho) {
    const carga::LeituraFeriados arquivo = carga::lerFeriados(carga::conteudo(caminho), verificacao());
    if (!leituraAceita(arquivo.recusa)) return;
    // No transaction: a refusal midway keeps the earlier lines, which a reload includes or updates anyway.
    int gravados = 0;
    for (const carga::Feriado& f : arquivo.feriados) {
        // Cancelled: the line under way was finished, nothing after it is sent.
        if (!progresso(gravados, int(arquivo.feriados.size()))) {
            cancelada(QStringLiteral("Carga cancelada: %1 de %2 feriados do arquivo foram gravados.")
                          .arg(gravados)
                          .arg(arquivo.feriados.size()));
            return;
        }
        const QString data = fmt::date(f.data);
        const odbc::Recordset lido = database::onData(database::Envio::semLoja(feriados::leitura(data)));
        if (registries::semLinhas(lido))
            database::onData(database::Envio::semLoja(feriados::inclusao(data, f.descricao, globals::gsUsuario)));
        else
            database::onData(database::Envio::semLoja(
                feriados::alteracao(data, f.descricao, globals::gsUsuario,
                                    registries::textoColuna(lido, QStringLiteral("Data_Hora_Altr")))));
        ++gravados;
    }
    sucesso();
}
