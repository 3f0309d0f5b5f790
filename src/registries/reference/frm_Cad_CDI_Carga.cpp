#include "registries/reference/frm_Cad_CDI_Carga.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/Espera.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "forms/Controle.h"
#include "forms_registry/ArquivoCarga.h"
#include "forms_registry/RegistryFields.h"
#include <QDateEdit>
#include <QFile>
#include <QHash>
#include <QSet>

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

namespace {
// What a reading of the date's table holds: each term's NSU, and how many proposals use it.
struct TabelaCdi {
    QHash<qint64, QString> nsus;   // NSU_CDI → term
    qint64 propostas = 0;
};

TabelaCdi lerTabela(const QString& data) {
    TabelaCdi t;
    odbc::Recordset rs = database::onData(database::Envio::semLoja(cdi::consultaTabela(data)));
    for (; !registries::semLinhas(rs) && !rs.isEOF(); rs.moveNext()) {
        t.nsus.insert(rs.value(QStringLiteral("NSU_CDI")).toLongLong(), rs.text(QStringLiteral("Prazo_Dias")));
        t.propostas = rs.value(QStringLiteral("Qtd_proposta")).toLongLong();
    }
    return t;
}
}  // namespace

void frm_Cad_CDI_Carga::carregarArquivo(const QString& caminho) {
    const std::unique_ptr<QFile> arquivo = carga::abrir(caminho);
    const carga::Verificacao verificado = carga::verificarCdi(*arquivo, verificacao());
    if (!leituraAceita(verificado.recusa)) return;
    const QString data = fmt::date(dtpRefCDI->date());
    const QString emUso = QStringLiteral("Já existe Proposta com essa tabela de CDI!\r\n\r\n"
                                         "Não é possível sobrescrever uma Tabela CDI em uso.");
    const TabelaCdi vista = lerTabela(data);
    if (!vista.nsus.isEmpty()) {
        if (vista.propostas > 0) {
            ui::MsgBox(emUso, ui::vbOKOnly | ui::vbCritical);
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
    const QString outroUsuario =
        QStringLiteral("Outro usuário gravou a tabela CDI de %1 durante esta carga: nenhuma taxa do arquivo foi gravada. "
                       "Carregue o arquivo de novo para decidir se a sobrescreve.").arg(data);
    // The answer above held for the table as it was read then: with the table held against every
    // other load (a load still writing is waited for, said so and may be given up), it is read
    // again, and a table another user wrote or put to use meanwhile is not written over, whatever
    // terms the two files hold.
    const QString kCancelada = QStringLiteral("Carga cancelada. Nenhuma taxa do arquivo foi gravada.");
    try {
        database::onData(database::Envio::semLoja(
            FuncSQL::fnSQLTravaTabela(database::connection(), QStringLiteral("cnc_recebiveis_cdi"))));
    } catch (const AppError& e) {
        if (!espera::desistiu(e)) throw;
        tx.rollback();
        cancelada(kCancelada);
        return;
    }
    const TabelaCdi antes = lerTabela(data);
    if (antes.propostas > 0 || antes.nsus != vista.nsus) {
        tx.rollback();
        recusar(antes.propostas > 0 ? emUso : outroUsuario);
        return;
    }
    QSet<QString> escritos;   // the terms this load wrote
    int feitas = 0;
    bool cancelou = false;
    const QString mudou = carga::percorrerCdi(*arquivo, verificado, [&](const carga::TaxaCdi& t) {
        // Cancelled: the unit of work rolls back what the earlier lines wrote.
        if (!progresso(feitas++, verificado.entradas)) {
            cancelou = true;
            return false;
        }
        // The table is held: no other load writes a term meanwhile, and the term's row the base
        // holds, if any, is this date's as read above; it is replaced, by its NSU read as a number.
        const odbc::Recordset linha = database::onData(database::Envio::semLoja(cdi::consultaPrazo(data, t.prazo)));
        if (!registries::semLinhas(linha))
            database::onData(database::Envio::semLoja(
                cdi::exclusao(QString::number(linha.value(QStringLiteral("NSU_CDI")).toLongLong()))));
        database::onData(database::Envio::semLoja(cdi::inclusao(data, t.prazo, t.corridos, t.uteis, globals::gsUsuario)));
        escritos.insert(t.prazo);
        return true;
    });
    if (cancelou) {
        tx.rollback();
        cancelada(kCancelada);
        return;
    }
    // What the commit would leave: the terms read above and this file's, nothing of another load.
    const TabelaCdi depois = lerTabela(data);
    for (auto it = depois.nsus.constBegin(); it != depois.nsus.constEnd(); ++it)
        if (!antes.nsus.contains(it.key()) && !escritos.contains(it.value())) {
            tx.rollback();
            recusar(outroUsuario);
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
