/*
 * Sets the financial-movement status of adjustments by hand, for one adjustment, for each row of a
 * result, or as a bare answer to a caller. A static entry point builds the dialog, sets modo_ and
 * the data to work on, and only then loads and shows it. Confirming validates the choices and
 * branches on modo_. The two writing modes hand executarItens a header and two callbacks: one
 * writes the items, the other updates the header's status. Before each write, conferir reads the
 * adjustment's status again, so that a row changed meanwhile can be skipped.
 */
#include "reconciliation/frmConcilManualAjustes.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/FormHelper.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Hourglass.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/ConciliacaoItens.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using database::Arg;

namespace {
// List used when the dialog loads; it differs from kStatusTipo only by lacking 'RD'. Both are
// pieces of SQL text given to carregarStatus, so the quotes and the "in(" belong to the value.
const QString kStatusCarga = QStringLiteral("in('  ','AP','CB','DL','AC','CA','CV','DE','TA','TE')");
const QString kStatusTipo = QStringLiteral("in('  ','AP','CB','DL','AC','CA','CV','DE','TA','TE','RD')");
const QString kTipo = QStringLiteral("MF");
}  // namespace

// The base dialog gets a single dimension, so the only type that can be chosen has index 0, the
// one tipoEscolhido tests for.
frmConcilManualAjustes::frmConcilManualAjustes(QWidget* parent)
    : DialogoConciliacaoItem(QStringLiteral("frmConcilManualAjustes"),
                             QStringLiteral("Conciliação Manual ou Eliminação de Ajustes"),
                             {QStringLiteral("Movimento Financeiro")}, parent) {
    using namespace forms::layout;
    montar(GroupBox("fraTransacao", "Transação").holding(Column {
        Check("chkAlteraDadosTrans", "Informação de Dados da Transação").bind(chkAlteraDadosTrans)
            .onToggled([this](bool) { dadosTransClicado(); }),
        Row { Label("lblNSUTrans", "NSU:"), Edit("txtNSUTrans").maxLength(12).chars(14).bind(txtNSUTrans),
              Label("lblDataTrans", "Data:"), DateEdit("dtpDataTrans").bind(dtpDataTrans),
              Button("cmdConsultarTrans", "&Pesquisar Transação").bind(cmdConsultarTrans)
                  .onClicked([this] { FormHelper::operacao([this] { consultarTransacao(); }); }), st },
    }));
    // The NSU is a number: only digits reach the link.
    txtNSUTrans->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNSUTrans));
    dtpDataTrans->setDate(Clock::today());
    // Called by hand because the check box has not been toggled yet: without it the NSU, date and
    // search button would start enabled beside an unchecked box.
    dadosTransClicado();
}

// The rows are stored before carregar() and the modal display, since modoC reads them on
// confirmation. Only mode "U" sets bReload, so this overload returns false whether or not the user
// confirmed.
bool frmConcilManualAjustes::mostrar(QWidget* parent, const odbc::Recordset& linhas) {
    frmConcilManualAjustes f(parent);
    f.modo_ = QStringLiteral("C");
    f.linhas_ = linhas;
    if (!f.base().carregar()) return false;
    FormHelper::mostrarModal(f);
    return f.bReload;
}

// The adjustment is copied into the dialog, so the caller's own object stays as it was. A failed
// load returns false before anything is shown.
bool frmConcilManualAjustes::mostrar(const conciliacao::Ajuste& ajuste, QWidget* parent) {
    frmConcilManualAjustes f(parent);
    f.modo_ = QStringLiteral("U");
    f.ajuste_ = ajuste;
    if (!f.base().carregar()) return false;
    FormHelper::mostrarModal(f);
    return f.bReload;
}

std::optional<conciliacao::Cabecalho> frmConcilManualAjustes::escolher(QWidget* parent) {
    frmConcilManualAjustes f(parent);
    f.modo_ = QStringLiteral("S");
    return f.perguntar();
}

void frmConcilManualAjustes::aoCarregar() { carregarStatus(kStatusCarga); }

// Choosing the type replaces the list loaded at the start with the one that also offers 'RD'. With
// another index, such as no selection, the current list stays.
void frmConcilManualAjustes::tipoEscolhido() {
    if (tipo() == 0) carregarStatus(kStatusTipo);
}

void frmConcilManualAjustes::dadosTransClicado() {
    const bool on = chkAlteraDadosTrans->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{txtNSUTrans, dtpDataTrans, cmdConsultarTrans}) w->setEnabled(on);
}

// Looks the sale up by NSU, date and the adjustment's own admin code. Text that gives no number is
// sent as 0. Nothing is stored here: the result only decides which message appears and whether the
// fields are locked.
void frmConcilManualAjustes::consultarTransacao() {
    const odbc::Recordset rs = database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), database::callText(
        QStringLiteral("CNC_CONS_CDET"), {Arg::number(conciliacao::numeroNsu(txtNSUTrans->text()).value_or(0)),
                                          Arg::text(ajuste_.admin), Arg::date(dtpDataTrans->date())})));
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Transação Não Foi Localizada."), ui::vbInformation);
        txtNSUTrans->setFocus();
        return;
    }
    // modoU reads the NSU and the date from these widgets later, so locking them keeps the values
    // that were just found. Toggling the check box runs dadosTransClicado and can unlock them
    // again.
    for (QWidget* w : std::initializer_list<QWidget*>{txtNSUTrans, dtpDataTrans, cmdConsultarTrans}) w->setEnabled(false);
    ui::MsgBox(QStringLiteral("Transação Localizada."), ui::vbInformation);
    cmdConfirma->setFocus();
}

// A failed validation returns with the dialog still open and bReload untouched. Past it, each
// known mode runs once and the dialog closes; an exception that leaves a mode's method skips the
// close.
void frmConcilManualAjustes::confirmar() {
    if (!validar({Checagem::Descricao, Checagem::Justificativa, Checagem::Status, Checagem::Tipo},
                 "Você deve escolher uma Justificativa!"))
        return;
    const QString& modo = modo_;
    if (modo == QLatin1String("U")) {
        // The detail reloads whatever the outcome, an error included.
        bReload = true;
        modoU();
    } else if (modo == QLatin1String("C")) {
        modoC();
    } else if (modo == QLatin1String("S")) {
        // Writes nothing to the database: the choices are only kept as the answer that escolher
        // returns to its caller.
        preencherResposta(kTipo, status(), justificativa(), descricao());
    } else {
        modoInvalido();
    }
    close();
}

// The values are matched by position, so their order must follow the members of Cabecalho.
conciliacao::Cabecalho frmConcilManualAjustes::cabecalho() const {
    return {kTipo, status(), justificativa(), descricao(), globals::gsUsuario};
}

void frmConcilManualAjustes::statusDoCabecalho(const alcance::Prova& prova, const QString& id) {
    database::onData(database::Envio::noAlcance(prova, 
        database::callText(QStringLiteral("SP_CNC_ATU_STATUS_CONC_AJ"), {Arg::raw(id)})));
}

// Both dates are part of the adjustment's key, so an invalid one throws before anything is read.
// Otherwise the status now stored is compared with the one the window holds and the one requested,
// and pulados gets the outcome with the identifier. False means leave this adjustment alone, not
// that the run failed.
bool frmConcilManualAjustes::conferir(const alcance::Prova& prova, const conciliacao::Ajuste& a, const QString& pedido, conciliacao::Pulados& pulados) {
    if (!a.dataAjuste.isValid() || !a.dataPagto.isValid())
        throw AppError(errnum::kTypeMismatch, QStringLiteral("FC_Concilia_Manual_Ajuste"), QStringLiteral("Tipo incompatível."));
    const std::optional<QString> agora = conciliacao::lerStatusDoAjuste(
        prova, a.admin, a.numeroRV, a.dataAjuste, a.dataPagto, conciliacao::numeroLoja(a.loja), a.identificador);
    return pulados.segue(conciliacao::comparar(agora, a.status, pedido), a.identificador);
}

void frmConcilManualAjustes::modoU() {
    const conciliacao::Ajuste& k = ajuste_;
    const QString st = status();
    conciliacao::executarItens(
        cabecalho(),
        [&](const alcance::Prova& prova, const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
            // A skipped adjustment returns true, because false is how the writing function reports
            // failure to the run.
            if (!conferir(prova, k, st, pulados)) return true;
            return funcs::FC_Concilia_Manual_Ajuste(id, kTipo, st, k.admin, k.numeroRV, k.dataAjuste, k.dataPagto,
                                                    k.loja, k.identificador, conciliado);
        },
        [&](const alcance::Prova& prova, const QString& id) {
            statusDoCabecalho(prova, id);
            // The link goes with the reconciliation: committed or rolled back together.
            const qint64 nsu = conciliacao::numeroNsu(txtNSUTrans->text()).value_or(0);
            // The link needs both the checked box and a positive NSU. With the box checked but no
            // number in the field, nsu is 0 and the status is still reconciled without a link.
            if (chkAlteraDadosTrans->isChecked() && nsu > 0)
                database::onData(database::Envio::noAlcance(
                    prova, database::callText(QStringLiteral("CNC_ATU_NSU_AJ"),
                                       {Arg::number(nsu), Arg::date(dtpDataTrans->date()), Arg::text(k.admin),
                                        Arg::text(k.numeroRV), Arg::date(k.dataAjuste), Arg::date(k.dataPagto),
                                        Arg::number(conciliacao::numeroLoja(k.loja)), Arg::text(k.identificador)})));
        },
        false);
}

// Applies one header to the whole result. Each row is turned into an Ajuste and passes the same
// check as in mode "U", but no sale is linked here, as one NSU could not serve many rows.
void frmConcilManualAjustes::modoC() {
    // The caller's rows on a copy of their own, so that its list keeps its row.
    odbc::Recordset rs = linhas_.isOpen() ? linhas_.clone() : odbc::Recordset();
    const ui::Hourglass ampulheta;
    const QString st = status();
    conciliacao::executarItens(
        cabecalho(),
        [&](const alcance::Prova& prova, const QString& id, bool& conciliado, conciliacao::Pulados& pulados) {
            // A closed or empty result counts as success with nothing written, and avoids moving
            // through a recordset that has no rows.
            if (!rs.isOpen() || rs.recordCount() == 0) return true;
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) {
                const conciliacao::Ajuste a{rs.text(QStringLiteral("Adm_Codigo_Admin")), rs.text(QStringLiteral("Aj_Numero_RV")),
                                            rs.value(QStringLiteral("Aj_Data_Ajuste")).toDate(),
                                            rs.value(QStringLiteral("PRec_Data_Pag")).toDate(),
                                            rs.text(QStringLiteral("Loj_Numero_Loja")), rs.text(QStringLiteral("Aj_Identificador")),
                                            rs.text(QStringLiteral("Aj_Conc_Admin_Mov_Financ"))};
                // A skipped row and a failed row differ: of three rows, if the second is skipped
                // the third is still handled, but if the second fails the callback returns false
                // and the third is never reached.
                if (!conferir(prova, a, st, pulados)) continue;
                if (!funcs::FC_Concilia_Manual_Ajuste(id, kTipo, st, rs.text(QStringLiteral("Adm_Codigo_Admin")),
                                                      rs.text(QStringLiteral("Aj_Numero_RV")),
                                                      rs.value(QStringLiteral("Aj_Data_Ajuste")).toDate(),
                                                      rs.value(QStringLiteral("PRec_Data_Pag")).toDate(),
                                                      rs.text(QStringLiteral("Loj_Numero_Loja")),
                                                      rs.text(QStringLiteral("Aj_Identificador")), conciliado))
                    return false;
            }
            return true;
        },
        &frmConcilManualAjustes::statusDoCabecalho, true);
}
