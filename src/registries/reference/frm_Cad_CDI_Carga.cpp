#include "registries/reference/frm_Cad_CDI_Carga.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/Espera.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "forms/Controle.h"
#include "forms_registry/ArquivoCarga.h"
#include "forms_registry/RegistryFields.h"
#include <QDateEdit>
#include <QFile>

namespace cdi {
namespace {
using database::Arg;
const QString kCon = QStringLiteral("SP_CNC_RECEBIVEIS_CDI_CON");
}  // namespace

QString consultaTabela(const QString& data) {
    return database::callText(kCon, {Arg::null(QStringLiteral("Null")), Arg::text(data), Arg::null()});
}
QString consultaPrazo(const QString& data, const QString& prazo) {
    return database::callText(kCon, {Arg::null(QStringLiteral("Null")), Arg::text(data), Arg::raw(prazo)});
}
QString exclusao(const QString& nsu) {
    return database::callText(QStringLiteral("SP_CNC_RECEBIVEIS_CDI_EXC"), {Arg::raw(nsu)});
}
QString inclusao(const QString& data, const QString& prazo, const QString& corridos, const QString& uteis,
                 const QString& usuario) {
    return database::callText(QStringLiteral("SP_CNC_RECEBIVEIS_CDI_INC"),
                              {Arg::text(data), Arg::raw(prazo), Arg::raw(corridos), Arg::raw(uteis), Arg::text(usuario)},
                              {QStringLiteral(" "), QStringLiteral("               , ")});
}
}  // namespace cdi

frm_Cad_CDI_Carga::frm_Cad_CDI_Carga(QWidget* parent)
    : JanelaCarga(QStringLiteral("frm_Cad_CDI_Carga"), QStringLiteral("Cadastro de Taxas CDI"),
                  QStringLiteral("Carga da Tabela CDI"), QStringLiteral("Carga do Arquivo de CDI"),
                  forms::layout::Row { forms::layout::Label("Label1", "Data Referência:"),
                                       forms::layout::DateEdit("dtpRefCDI"), forms::layout::st },
                  parent) {
    // Laid out by the base, before this class's members exist.
    dtpRefCDI = &forms::controle<QDateEdit>(*this, "dtpRefCDI");
}

void frm_Cad_CDI_Carga::carregar() {
    // Yesterday when the window opens; a date the user picks then stays until the window closes.
    dtpRefCDI->setDate(Clock::today().addDays(-1));
    dtpRefCDI->setFocus();
}

void frm_Cad_CDI_Carga::carregarArquivo(const QString& caminho) {
    const std::unique_ptr<QFile> arquivo = carga::abrir(caminho);
    const carga::Verificacao verificado = carga::verificarCdi(*arquivo, verificacao());
    if (!leituraAceita(verificado.recusa)) return;
    const QString data = fmt::date(dtpRefCDI->date());
    const odbc::Recordset tabela = database::onData(database::Envio::semLoja(cdi::consultaTabela(data)));
    if (!registries::semLinhas(tabela)) {
        if (tabela.value(QStringLiteral("Qtd_proposta")).toLongLong() > 0) {
            ui::MsgBox(QStringLiteral("Já existe Proposta com essa tabela de CDI!\r\n\r\n"
                                      "Não é possível sobrescrever uma Tabela CDI em uso."),
                       ui::vbOKOnly | ui::vbCritical);
            return;
        }
        if (ui::MsgBox(QStringLiteral("Esta Tabela CDI já foi carregada anteriormente.\r\n\r\n"
                                      "Deseja realmente sobescrever a tabela de CDI?"),
                       ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
    }
    // Every line or none: an error halfway rolls back what the earlier lines wrote.
    cConexaoSQL& conexao = database::shared();
    UnitOfWork tx(conexao, database::connection());
    espera::Assunto assunto(QStringLiteral("a tabela CDI desta data"));
    int feitas = 0;
    bool cancelou = false;
    const QString mudou = carga::percorrerCdi(*arquivo, verificado, [&](const carga::TaxaCdi& t) {
        // Cancelled: the unit of work rolls back what the earlier lines wrote.
        if (!progresso(feitas++, verificado.entradas)) {
            cancelou = true;
            return false;
        }
        // A line that waited for another user's load of the date reads the term again: it may
        // now be there, written by the other.
        cancelou = !espera::passo([&] {
            const odbc::Recordset linha =
                database::onData(database::Envio::semLoja(cdi::consultaPrazo(data, t.prazo)));
            if (!registries::semLinhas(linha))
                database::onData(database::Envio::semLoja(cdi::exclusao(linha.text(QStringLiteral("NSU_CDI")))));
            database::onData(
                database::Envio::semLoja(cdi::inclusao(data, t.prazo, t.corridos, t.uteis, globals::gsUsuario)));
        });
        return !cancelou;
    });
    if (cancelou) {
        tx.rollback();
        cancelada(QStringLiteral("Carga cancelada. Nenhuma taxa do arquivo foi gravada."));
        return;
    }
    // The file changed after its check: nothing of it stays.
    if (!mudou.isEmpty()) {
        tx.rollback();
        recusar(QStringLiteral("O arquivo mudou depois de verificado (%1): nenhuma taxa do arquivo foi gravada.").arg(mudou));
        return;
    }
    tx.commit();
    sucesso();
}
