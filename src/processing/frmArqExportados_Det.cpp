/*
 * Shows one exported file in a modal window with three tabs: its record with the sent and accepted
 * totals, its transactions and its adjustments. The static tables at the top name each box and the
 * field behind it, so the same entries serve the layout and the filling. mostrar runs the window,
 * carregar fills the first tab from a single read, and the two lists stay empty until their own
 * button runs consultar. exportar writes what the current list already holds. desfazer passes
 * several checks, runs the undo under a held scope and reads the record again.
 */
#include "processing/frmArqExportados_Det.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Alcance.h"
#include "data_access/modDralo.h"

#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Amount.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "processing/ChaveArqExportado.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "shell/frm_Exportacao.h"
#include "session/funcs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;
using odbc::ColumnFormat;
using odbc::ModelColumn;
using inquiry::colunaData;
using inquiry::lista;

// The file's identity on the first row, then its dates and users two by two.
const CaixaDetalhe kIdentificacao[] = {
    {"Interface:", "txtInterface", "ArqS_Nome_Exportacao", FormatoCaixa::Texto, 20},
    {"Sequencial:", "txtSequencial", "AExp_Sequencial", FormatoCaixa::Texto, 8},
    {"Status:", "txtStatus", "AExp_Flag_Resposta", FormatoCaixa::Texto, 4},
};
// txtUsuDesfezExp is more than display: desfazer reads its text to tell whether the export was
// undone before, so renaming or dropping the box breaks that check.
const CaixaDetalhe kDados[] = {
    {"Nome do Arquivo:", "txtNomeArquivo", "AExp_Nome_Arquivo", FormatoCaixa::Texto, 30},
    {"Data de Entrada:", "txtDataEntrada", "AExp_Data_Exportacao", FormatoCaixa::Texto, 19},
    {"Usuário:", "txtUsuario", "Usu_Nome_Usuario", FormatoCaixa::Texto, 20},
    {"Data de Lançamento:", "txtDataLancamento", "AExp_Data_Lancamento", FormatoCaixa::Texto, 19},
    {"Usuário Anulador:", "txtUsuDesfezExp", "AExp_Usu_Desfaz_Flag", FormatoCaixa::Texto, 20},
    {"Data Anulação Exp.:", "txtDataDesfezExp", "AExp_Data_Desfaz_Flag", FormatoCaixa::Texto, 19},
};
const CaixaDetalhe kPeriodo[] = {
    {"Data Inicial:", "txtDataInic", "AExp_Data_Mov_Inicial", FormatoCaixa::Texto, 10},
    {"Data Final:", "txtDataFim", "AExp_Data_Mov_Final", FormatoCaixa::Texto, 10},
};
// Rows of "Resultados": sent, accepted, difference.
struct Resultado {
    // The label is UTF-8 and is decoded with fromUtf8 when the grid is built, while the field
    // names are plain ASCII and go through fromLatin1.
    const char* rotulo;
    // diferenca has no field of its own: carregar computes it from the other two, and its formato
    // chooses between an exact amount and a whole-number subtraction.
    CaixaDetalhe enviado, aceito, diferenca;
};
// The boxes carry no label here because the row's label sits in the first column of the grid.
const Resultado kResultados[] = {
    {"Número de Registros:", {nullptr, "txtRegistrosProc", "AExp_Numero_Registros", FormatoCaixa::Texto, 10},
     {nullptr, "txtRegistrosAc", "AExp_Numero_Registros_Ac", FormatoCaixa::Texto, 10},
     {nullptr, "txtNumRegistrosDif", nullptr, FormatoCaixa::Texto, 10}},
    {"Total de Documentos:", {nullptr, "txtTotalDocProc", "AExp_Total_Documentos", FormatoCaixa::Texto, 10},
     {nullptr, "txtTotalDocAc", "AExp_Total_Documentos_Ac", FormatoCaixa::Texto, 10},
     {nullptr, "txtTotalDocumentosDif", nullptr, FormatoCaixa::Texto, 10}},
    {"Valor Total:", {nullptr, "txtValorTotalProc", "AExp_Total_Valor", FormatoCaixa::Moeda},
     {nullptr, "txtValorTotalAc", "AExp_Total_Valor_Ac", FormatoCaixa::Moeda},
     {nullptr, "txtValorTotalDif", nullptr, FormatoCaixa::Moeda}},
};


// The value column of both exports: a plain regional number, Null as an empty field.
ListExport::Column valor(const char* campo) {
    // The name becomes a QString that the lambda holds by value, because the lambda is called for
    // each exported row after this function has returned.
    const QString f = QString::fromLatin1(campo);
    return ListExport::Column(QStringLiteral("VALOR_AJ"), [f](const ListExport::Row& r) {
        const auto v = Amount::fromVariant(r.value(f));
        return v ? v->toVariant() : QVariant();
    });
}

QList<ListExport::Column> colunasTransacoes() {
    QList<ListExport::Column> c = inquiry::colunasExportacao({{"NSU_ADMIN", "conc_nsu_admin"}, {"COD_ADMIN", "Adm_Codigo_Admin"},
                                           {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
                                           {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"DT_TRANS", "Conc_Data_Transacao"},
                                           {"DT_PAG", "csint_data_pag_real"}, {"COD_PROD", "prod_codigo"},
                                           {"NUM_PARCELA", "Numero_Parcela"}});
    // The value is appended apart because colunasExportacao takes plain pairs of heading and
    // field, while this column needs a conversion of its own.
    c.append(valor("valortotaltef"));
    c.append(ListExport::Column(QStringLiteral("TID"), QStringLiteral("Conc_NSU_Admin_Alt")));
    return c;
}

QList<ListExport::Column> colunasAjustes() {
    QList<ListExport::Column> c = inquiry::colunasExportacao({{"NUMERO_RV", "Aj_Numero_RV"}, {"COD_ADMIN", "Adm_Codigo_Admin"},
                                           {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
                                           {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"DT_AJUSTE", "Aj_Data_Ajuste"},
                                           {"DT_TRANS", "Conc_Data_Transacao"}, {"DT_PAG", "PRec_Data_Pag"},
                                           {"NSU_ADMIN", "conc_nsu_admin"}, {"IDENTIFICADOR", "Aj_Identificador"},
                                           {"COD_MOTIVO", "Mot_Codigo"}});
    c.append(valor("Aj_Valor_Ajuste"));
    return c;
}

// The value column of both lists. With simbolo the text comes from textoMoeda, as the transactions
// show it; without it the cell is a regional number, as the adjustments show it, and empty when
// the value holds no amount.
ModelColumn valorGrade(const char* campo, bool simbolo) {
    ModelColumn c(QString::fromLatin1(campo), QStringLiteral("Valor"), ColumnFormat::Custom);
    c.formatter = [simbolo](const QVariant& v) {
        if (simbolo) return inquiry::textoMoeda(v);
        const auto a = Amount::fromVariant(v);
        return a ? a->format(AmountStyle::Regional) : QString();
    };
    return c;
}

}  // namespace

// Builds and wires the window but reads no data: the key is only kept for carregar. The boxes get
// the names given in the tables, and carregar, consultar and desfazer later find them by those
// names.
frmArqExportados_Det::frmArqExportados_Det(const inquiry::ChaveArqExportado& chave, QWidget* parent)
    : DetailForm(QStringLiteral("frmArqExportados_Det"), QStringLiteral("Visualizar - Arquivos Exportados"), parent),
      chave_(chave) {
    using namespace forms::layout;
    dgCons = lista("dgCons", {ModelColumn("Conc_NSU_Admin", "NSU Admin.", ColumnFormat::Text),
                              ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
                              ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
                              colunaData("Conc_Data_Transacao", "Data Trans."), ModelColumn("Numero_Parcela", "Parc."),
                              valorGrade("ValorTotalTEF", true),
                              ModelColumn("Int_Numero_Lote_Ext", "ID Lote Externo", ColumnFormat::Text)});
    dgConsAj = lista("dgConsAj", {ModelColumn("Aj_Numero_RV", "Número RV", ColumnFormat::Text),
                                  ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
                                  ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
                                  colunaData("Aj_Data_Ajuste", "Data Ajuste"),
                                  ModelColumn("Aj_Identificador", "Identificador", ColumnFormat::Text),
                                  valorGrade("Aj_Valor_Ajuste", false)});
    // Four columns: an empty heading over the labels, then sent, accepted and difference. Each
    // entry of kResultados opens a row with br, so a new total needs only a new entry there.
    Grid resultados { QString(), "Enviado", "Aceito", "Diferença" };
    for (const Resultado& x : kResultados)
        resultados.add(br).add(QString::fromUtf8(x.rotulo)).add(caixa(x.enviado)).add(caixa(x.aceito)).add(caixa(x.diferenca));
    // These four are needed only until their signals are connected below. cmdExporta is a member
    // instead, because aba switches it on every change of tab.
    QPushButton* cmdConsTransParc;
    QPushButton* cmdConsAjustes;
    QPushButton* cmdDesfaz;
    QPushButton* cmdSair;
    Column {
        Grow(Tabs(QStringLiteral("SSTab1"), {
            Tab{"Arquivo Exportado", Column {
                GroupBox("Frame1", "Dados do Arquivo").holding(Column {
                    Row { grade(kIdentificacao, 3), st },
                    Row { grade(kDados, 2), st },
                    Row { Group("Período do Movimento", grade(kPeriodo, 2)), st },
                }),
                GroupBox("Frame2", "Resultados").holding(Row { resultados, st }),
                st,
            }},
            Tab{"Transações Exportadas", Column { Grow(dgCons), Row { st, Button("cmdConsTransParc", "Consultar").bind(cmdConsTransParc) } }},
            Tab{"Ajustes Exportados", Column { Row { st, Button("cmdConsAjustes", "Consultar").bind(cmdConsAjustes) }, Grow(dgConsAj) }},
        }, &SSTab1)),
        Row { Button("cmdExporta", "&Exportar").bind(cmdExporta), Button("cmdDesfazFlagExportacao", "Desfazer").bind(cmdDesfaz), st,
              Button("cmdSair", "Sai&r").isCancel().bind(cmdSair), Button("cmdAjuda", "&Ajuda").enabled(false) },
    }.attachTo(this);
    forms::posicionar(*this, 200);

    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) { aba(i); });
    // The blank at the end of both procedure names is trimmed in consultar before the call is
    // built.
    connect(cmdConsTransParc, &QPushButton::clicked, this, [this] { consultar(dgCons, "CNC_CONS_ARQUIVOS_EXP_TRANS "); });
    connect(cmdConsAjustes, &QPushButton::clicked, this, [this] { consultar(dgConsAj, "CNC_CONS_AJUSTES_EXP "); });
    // exportar and desfazer get their error handling here, at the click; consultar wraps itself in
    // operacao, so its two connections above do not.
    connect(cmdExporta, &QPushButton::clicked, this, [this] { FormHelper::operacao([this] { exportar(); }); });
    connect(cmdDesfaz, &QPushButton::clicked, this, [this] { FormHelper::operacao([this] { desfazer(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
}

void frmArqExportados_Det::mostrar(const inquiry::ChaveArqExportado& chave, QWidget* parent) {
    // Declared outside the try, so that it is still alive in the catch, which reads erroCarga_
    // from it.
    frmArqExportados_Det detalhe(chave, parent);
    try {
        FormHelper::mostrarModal(detalhe);
    } catch (const AppError& e) {
        // A load that fails closes the window, and what arrives here is then the error of an
        // unloaded object, not the cause. When erroCarga_ is set, the cause is thrown in its
        // place; when it is not, the key had no row and the unloaded error itself goes on.
        if (e.number == errnum::kObjectUnloaded && detalhe.erroCarga_) std::rethrow_exception(detalhe.erroCarga_);
        throw;
    }
}

namespace {
// An exported file's own record, shown whole as the list of exported files shows it (its rows
// flagged are each read through the user's rule).
database::Envio lerArquivo(const QString& nome, qint32 sequencial) {
    // Serves the first load and the reread after an undo, so both show the record through the same
    // procedure and the same key.
    return database::Envio::doDono(visibilidade::Regra::daEmpresa("an exported file is shown whole"),
                                   QStringLiteral("CNC_Arquivos_Exportados"),
                                   database::callText(QStringLiteral("CNC_CONS_AEXP"),
                                                      {database::Arg::text(nome), database::Arg::number(sequencial)}));
}
}  // namespace

// Fills the first tab. A key without a row and an exception both close the window, but only the
// exception leaves erroCarga_ set, and mostrar tells the two apart by that.
void frmArqExportados_Det::carregar() {
    const inquiry::ChaveArqExportado& chave = chave_;
    // The load has no box of its own: its failure closes the window and reaches the opener.
    try {
        const odbc::Recordset rs = database::onData(lerArquivo(chave.nome, chave.sequencial));
        if (!rs.isOpen() || rs.recordCount() == 0) {
            base().fechar();
            return;
        }
        preencher(kIdentificacao, rs);
        preencher(kDados, rs);
        preencher(kPeriodo, rs);
        for (const Resultado& x : kResultados) {
            const QVariant enviado = rs.value(QString::fromLatin1(x.enviado.campo));
            const QVariant aceito = rs.value(QString::fromLatin1(x.aceito.campo));
            escrever(x.enviado.nome, texto(enviado, x.enviado.formato));
            escrever(x.aceito.nome, texto(aceito, x.aceito.formato));
            // The difference is sent minus accepted in both branches: 120 sent and 118 accepted
            // show 2, and more accepted than sent shows a negative number.
            if (x.diferenca.formato == FormatoCaixa::Moeda) {
                // Exact amounts, and zero when either side is missing.
                const auto e = Amount::fromVariant(enviado);
                const auto a = Amount::fromVariant(aceito);
                escrever(x.diferenca.nome, (e && a ? *e - *a : Amount()).format(AmountStyle::Currency));
            } else {
                // A Null count converts to 0, so 50 sent with no accepted count show 50. The
                // amounts above differ: one missing side makes their difference zero.
                escrever(x.diferenca.nome, QString::number(enviado.toLongLong() - aceito.toLongLong()));
            }
        }
        SSTab1->setCurrentIndex(0);
        // Qt emits currentChanged only when the index really changes, and a new window is already
        // on tab 0. The direct call makes sure the export button starts disabled.
        aba(0);
    } catch (...) {
        // Every type is caught, and the exception_ptr keeps the original object, so mostrar can
        // throw it again with its type and contents intact.
        erroCarga_ = std::current_exception();
        base().fechar();
    }
}

// The first tab has no list to export; exportar repeats the same test before it does anything.
void frmArqExportados_Det::aba(int indice) { cmdExporta->setEnabled(indice != 0); }

// Fills one list from the key shown in the boxes, not from chave_, so carregar must have filled
// txtInterface and txtSequencial before. The lambda captures the parameters by reference and
// therefore has to run before this method returns.
void frmArqExportados_Det::consultar(ResultGrid* g, const char* procedimento) {
    FormHelper::operacao([&] {
        const QString interface = caixa("txtInterface")->text();
        const QString seq = caixa("txtSequencial")->text();
        // A file holds the rows of many stores: only those the user sees.
        g->setRecordset(database::onData(database::Envio::visiveis(
            visibilidade::Regra::atual(), database::callText(QString::fromLatin1(procedimento).trimmed(),
                                                             {database::Arg::text(interface), database::Arg::number(seq.toLongLong())}))));
    });
}

// Exports the rows the current tab's grid holds, without reading them again, so Consultar must
// have run first. Tab 1 is the transactions and tab 2 the adjustments; the index picks the grid,
// title, columns and log text separately, so a change in the order of the tabs must be followed in
// each of those tests.
void frmArqExportados_Det::exportar() {
    const int indice = SSTab1->currentIndex();
    if (indice == 0) return;
    ResultGrid* g = indice == 1 ? dgCons : dgConsAj;
    const odbc::Recordset rs = g->recordset();
    // A current row is required as well, although the export below receives the whole recordset
    // and not that row.
    if (!rs.isOpen() || rs.recordCount() == 0 || g->currentRow() < 0) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const QString caminho = frm_Exportacao::mostrar(indice == 1 ? QStringLiteral("Exportação - Transações Exportadas")
                                        : QStringLiteral("Exportação - Ajustes Exportados"),
                            this);
    // A blank path ends the export here without a message.
    if (caminho.trimmed().isEmpty()) return;
    ListExport::Options o;
    o.columns = indice == 1 ? colunasTransacoes() : colunasAjustes();
    o.logCode = 601005;
    o.what = indice == 1 ? QStringLiteral("Exportação de Transações/Parcelas Exportadas")
                         : QStringLiteral("Exportação de Ajustes Exportados");
    ListExport::exportList(caminho, rs, o);
}

// Undoes the export only after the user's right, the absence of an earlier undo, the user's Yes
// and the scope check have all held, in that order. The first three come before anything is locked
// or written.
void frmArqExportados_Det::desfazer() {
    if (!funcs::FC_Verifica_Acesso(globals::gsUsuario, 4110)) {
        ui::MsgBox(QStringLiteral("Seu perfil não está autorizado à desfazer o status de exportação dos registros!"),
                   ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        return;
    }
    // The window remembers its own undo, and the base's is in the boxes.
    if (desfeito_ || !caixa("txtUsuDesfezExp")->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Não é possível desfazer mais de uma vez uma exportação!"),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção"));
        return;
    }
    const QString pergunta =
        QStringLiteral("Desfazer a exportação fará com que todos os ajustes, transações e parcelas desta exportação "
                       "estejam aptas a serem exportadas novamente!\r\n\r\nDeseja realmente desfazer a exportação?");
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) != ui::vbYes) return;
    // The undo flags again every row the file carried: it is his only when every one of them is,
    // held and checked as the undo runs; a file with a row not his is refused naming it.
    const alcance::Onde onde = alcance::Onde::igual(QStringLiteral("ArqS_Nome_Exportacao"), chave_.nome)
                                   .e(alcance::Onde::igual(QStringLiteral("AExp_Sequencial"), chave_.sequencial));
    // The first lambda locks and checks, the second runs the undo with the proof it receives. A
    // false result leaves desfeito_ unset and the boxes untouched, so the user may try again.
    if (!alcance::gravarOuRecusar(
            database::Base::Dados, QStringLiteral("A exportação não foi desfeita."),
            [&](alcance::Conferencia& c) -> alcance::Depois {
                c.linhas(c.travarDono(QStringLiteral("CNC_ARQUIVOS_EXPORTADOS"), onde));
                // The rows the undo flags again are those the file's keys name, held with it.
                return alcance::Depois::soOQueSegurou();
            },
            [&](const alcance::Prova& p) {
                // The call takes its name and sequence from chave_, as onde does, so the record
                // held and the record undone are the same one.
                database::onData(database::Envio::noAlcance(p, 
                                     database::callText(QStringLiteral("SP_CNC_DESFAZ_FLAG_EXP"),
                                                        {database::Arg::text(chave_.nome), database::Arg::number(chave_.sequencial),
                                                         database::Arg::text(globals::gsUsuario)}))
                                     .preparada());
                return true;
            }))
        return;
    // Set before the reread, so that a reread that fails still leaves a second undo refused.
    desfeito_ = true;
    // The file as the undo left it: who undid it and when, as the base now holds them.
    const odbc::Recordset rs = database::onData(lerArquivo(chave_.nome, chave_.sequencial));
    // Only the tables that hold the status, the users and the dates are refilled; the period and
    // the totals keep what the load wrote. Without a row the boxes stay as they were.
    if (rs.isOpen() && rs.recordCount() > 0) {
        preencher(kIdentificacao, rs);
        preencher(kDados, rs);
    }
}
