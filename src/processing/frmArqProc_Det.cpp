/*
 * Fills a detail window from one row of a processed-files call, chosen by a full key or by a
 * numeric identity, both held in the same variant. The variant decides the call text; the load
 * then runs it, checks the row's store, replaces key and variant with what the row says and fills
 * the boxes. The two buttons live on what the load leaves behind: the log is read with chave_, the
 * cancellations with identidade_, which stays 0 until the row has been read through.
 */
#include "processing/frmArqProc_Det.h"
#include "processing/Janelas.h"
#include "processing/Ligacoes.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/FilterForm.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "processing/LogDescartes.h"
#include "session/globals.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;

// The layout splits this table by position: entry 0 goes alone in the first row, entries 1 and 2
// side by side below it. An entry added or moved here needs the two spans in the constructor
// changed as well.
const CaixaDetalhe kGeral[] = {
    {"Nome do Arquivo:", "txtNomeArq", "AProc_Nome_Arquivo", FormatoCaixa::Texto, 40},
    {"Data de Entrada:", "txtDataEntrada", "AProc_Data_Entrada", FormatoCaixa::Texto, 19},
    {"Data do Movimento:", "txtDataMov", "AProc_Data_Movimento", FormatoCaixa::Texto, 19},
};
const CaixaDetalhe kArquivo[] = {
    {"Sequencial do Arquivo:", "txtSeq", "AProc_Num_Seq_Arquivo", FormatoCaixa::Texto, 10},
    {"Registros Processados:", "txtArqsProc", "AProc_Qtd_Registros_Proc", FormatoCaixa::Texto, 10},
    {"Registros Descartados:", "txtArqsDesc", "AProc_Qtd_Registros_Descart", FormatoCaixa::Texto, 10},
    {"Status:", "txtStatus", "SArq_Descricao", FormatoCaixa::Texto, 20},
};
const CaixaDetalhe kOrigem[] = {
    {"Origem:", "txtNomeOrigem", "OR_NOME", FormatoCaixa::Texto, 30},
    {"Nome da Loja:", "txtNomeLoja", "LOJ_NOME_LOJA", FormatoCaixa::Texto, 30},
};

// The boxes in the order the row is read; a Null stops the load where it stands, except in
// the file name (empty) and the status description (the code instead).
struct Leitura {
    const char* caixa;
    const char* campo;
    const char* emVez = nullptr;   // read when the field is Null; none: the box stays empty
    bool nuloVazio = false;
};
// The order decides what is left on screen after a failure. With OR_NOME Null, for example, the
// two record counts and the two dates are already written, while the origin, file name, store,
// sequence and status boxes are not reached.
const Leitura kLeitura[] = {
    {"txtArqsDesc", "AProc_Qtd_Registros_Descart"}, {"txtArqsProc", "AProc_Qtd_Registros_Proc"},
    {"txtDataEntrada", "AProc_Data_Entrada"},       {"txtDataMov", "AProc_Data_Movimento"},
    {"txtNomeOrigem", "OR_NOME"},                   {"txtNomeArq", "AProc_Nome_Arquivo", nullptr, true},
    {"txtNomeLoja", "LOJ_NOME_LOJA"},               {"txtSeq", "AProc_Num_Seq_Arquivo"},
    {"txtStatus", "SArq_Descricao", "Aproc_Ind_Status"},
};

// An invalid QVariant counts as Null too, so callers need only this one test.
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Turns a Null into an AppError that carries the field name, which ends the load at that field;
// otherwise hands the value on.
QVariant exigir(const odbc::Recordset& rs, const char* campo) {
    const QVariant v = rs.value(QString::fromLatin1(campo));
    if (nulo(v)) throw AppError(errnum::kInvalidUseOfNull, QString::fromLatin1(campo), QStringLiteral("Uso inválido de Nulo"));
    return v;
}

}  // namespace

frmArqProc_Det::frmArqProc_Det(Origem origem, QWidget* parent)
    : DetailForm(QStringLiteral("frmArqProc_Det"), QStringLiteral("Visualizar - Arquivos Processados"), parent),
      origem_(std::move(origem)) {
    // Only the key alternative can fill chave_ here. With an identity it stays blank until the
    // load has read the key from the row.
    if (const auto* chave = std::get_if<inquiry::ChaveArqProc>(&origem_)) chave_ = *chave;
    using namespace forms::layout;
    QPushButton* cmdSair;
    Column {
        Grow(Tabs(QStringLiteral("SSTab1"), {Tab{"Arquivo Processado", Column {
            Group("Geral", Column { Row { formulario(std::span(kGeral, 1)), st }, Row { grade(std::span(kGeral + 1, 2), 2), st } }),
            Group("Arquivo", Row { grade(kArquivo, 2), st }),
            Group("Origem", Row { formulario(kOrigem), st }),
            st,
        }}})),
        Row { Button("cmdTransac", "&Transações").bind(cmdTransac).onClicked([this] { transacoes(); }),
              Button("cmdLog", "&Log").bind(cmdLog).onClicked([this] { log(); }), st,
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] { reject(); }) },
    }.attachTo(this);
    forms::posicionar(*this, 200);
    // Disabled until the load has both the origin and the identity; transacoes would otherwise
    // select with identity 0.
    cmdTransac->setEnabled(false);
    // The discard-log list is a window of its own; until it is there the button waits.
    cmdLog->setEnabled(bool(processing::janelas().listaLogDescartes));
}

// The window is a local object, so it lasts exactly as long as the abrirDetalhe call.
void frmArqProc_Det::mostrar(Origem origem, QWidget* parent) {
    frmArqProc_Det detalhe(std::move(origem), parent);
    inquiry::abrirDetalhe(detalhe, true);
}

// The variant alternative picks the procedure: a key goes to CNC_CONS_APROC_GRID through the
// shared call builder, an identity is appended as a plain number, so 15 gives
// "CNC_CONS_APROC_GRID_2 15".
QString frmArqProc_Det::chamada(const Origem& origem) {
    if (const auto* chave = std::get_if<inquiry::ChaveArqProc>(&origem))
        return processing::chamadaProcessamento(QStringLiteral("CNC_CONS_APROC_GRID"), 9, *chave);
    return QStringLiteral("CNC_CONS_APROC_GRID_2 ") + QString::number(std::get<qint32>(origem));
}

// The identity is joined straight into the SQL text; its integer type guarantees that only digits
// and a possible minus sign get there.
QString frmArqProc_Det::selectCancelamentos(qint32 identidade) {
    return QStringLiteral("          SELECT vw.*") + QStringLiteral("  FROM VW_APROC_CANCELAMENTOS vw") +
           QStringLiteral(" WHERE vw.CSint_AProc_Origem_Loja = ") + QString::number(identidade) +
           QStringLiteral(" ORDER BY vw.conc_data_transacao");
}

void frmArqProc_Det::carregar() {
    // A failure shows the general box and the window opens with what was filled before it.
    FormHelper::operacao([this] {
        // A file chosen by its key is read under its store; one found by its identity is the
        // origin of a row the user sees, its store checked once read.
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        // k points into origem_, so it may be used only before origem_ is assigned further down.
        const auto* k = std::get_if<inquiry::ChaveArqProc>(&origem_);
        const odbc::Recordset rs = database::onData(
            k ? database::Envio::daLoja(regra, k->loja, chamada(origem_))
              : database::Envio::daEmpresa("a processed file found by its identity, its store checked once read", chamada(origem_)));
        // No row means nothing to show: the window is told to close and no box is touched.
        if (!rs.isOpen() || rs.isEOF()) {
            base().fechar();
            return;
        }
        inquiry::ChaveArqProc chave;
        chave.origem = exigir(rs, "Or_Codigo").toString();
        chave.loja = exigir(rs, "Loj_Numero_Loja").toInt();
        // Runs for both ways in, and before any box is written, so a refused file leaves nothing
        // of its row on screen.
        if (!regra.lojas().contem(chave.loja))
            throw AppError(errnum::kNoCurrentRecord, QStringLiteral("frmArqProc_Det"),
                           QStringLiteral("Arquivo de uma Loja que o usuário não vê."));
        chave.dataMov = exigir(rs, "AProc_Data_Movimento").toDateTime();
        chave.seqArquivo = exigir(rs, "AProc_Num_Seq_Arquivo").toInt();
        chave.seqProc = exigir(rs, "AProc_Num_Seq_Proc").toInt();
        // Assigned only once all five key fields were read, so a Null in one of them never leaves
        // a half-filled key for log to use. Replacing origem_ as well makes a further load go by
        // key, even if the window was opened by identity.
        chave_ = chave;
        origem_ = chave;
        for (const Leitura& l : kLeitura) {
            QVariant v = rs.value(QString::fromLatin1(l.campo));
            // For the status box a Null SArq_Descricao is replaced by Aproc_Ind_Status. If that is
            // Null too, the next line raises the error under the substitute's name; the file name
            // alone gets through as Null.
            if (nulo(v) && l.emVez) v = rs.value(QString::fromLatin1(l.emVez));
            if (nulo(v) && !l.nuloVazio) exigir(rs, l.emVez ? l.emVez : l.campo);
            escrever(l.caixa, inquiry::textoChave(v));
        }
        // Read after the boxes, so a Null in one of them also keeps the cancellations button from
        // being enabled by this load.
        identidade_ = exigir(rs, "AProc_Identidade").toInt();
        cmdTransac->setEnabled(chave.origem == QLatin1String("L6") && bool(processing::ligacoes().listaCancelamentos));
    });
}

void frmArqProc_Det::log() {
    FormHelper::operacao([this] {
        processing::LogDescartes log;
        {
            // The inner block ends the hourglass before the message box or the list window opens;
            // log is declared outside it to outlive the block.
            ui::Hourglass ampulheta;
            log = processing::lerLogDescartes(chave_);
        }
        if (log.vazio()) {
            ui::MsgBox(QStringLiteral("Não há ocorrências neste processamento!"), ui::vbOKOnly | ui::vbInformation);
            return;
        }
        if (const auto& lista = processing::janelas().listaLogDescartes) lista(log, this);
    });
}

// The first lambda runs the query, ler puts the rows in rs, and the second lambda adds up
// Valor_Valido over the rows it is given. A false result ends the method without opening the list.
void frmArqProc_Det::transacoes() {
    FormHelper::operacao([this] {
        odbc::Recordset rs;
        Amount total;
        if (!inquiry::FilterForm::ler(
                [this] {
                    // A file of his store may bring cancellations of stores and administrators
                    // that are not his: the list keeps those he sees.
                    return database::onData(
                        database::Envio::visiveis(visibilidade::Regra::atual(), selectCancelamentos(identidade_)));
                },
                rs, [&total](const odbc::Recordset& r) { total = inquiry::somar(r, QStringLiteral("Valor_Valido")); }))
            return;
        if (const auto& lista = processing::ligacoes().listaCancelamentos) lista(rs, total, this);
    });
}
