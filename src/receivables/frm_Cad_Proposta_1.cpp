/*
 * Shows one proposal with its due dates, transactions and instalments, exports the due dates and
 * changes the proposal's state. carregar has to come first: it reads the proposal and keeps the
 * rule, administrator and store that daProposta puts on the later reads, along with the stamp the
 * change sends and the bank list behind the account boxes. Transactions and instalments are read
 * only when their Consultar is pressed. alterarEstado locks and checks the rows, writes the new
 * state and then closes the window instead of reading again.
 */
#include "receivables/frm_Cad_Proposta_1.h"
#include "platform/core/Format.h"
#include "receivables/ArquivoBanco.h"
#include "receivables/EstadosProposta.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/DuploClique.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/ListExport.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"
#include "platform/core/Amount.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/frmConcil_Det.h"
#include "session/Alcance.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using database::Arg;
using inquiry::CaixaDetalhe;
using odbc::ColumnFormat;

namespace {

// The format is Texto throughout because carregar writes these through propostas::textoDoValor and
// not through preencher; a null column leaves its box untouched.
const CaixaDetalhe kDados[] = {
    {"Num. da Proposta:", "txtNSU_Proposta", "Nsu_Proposta", inquiry::FormatoCaixa::Texto, 12},
    {"Data da Proposta:", "txtData_Proposta", "Data_Proposta", inquiry::FormatoCaixa::Texto, 19},
    {"Taxa am (%):", "txtTaxa_Mensal", "Taxa_Mensal", inquiry::FormatoCaixa::Texto, 12},
    {"Cálculo CDI:", "txtTaxa_CDI", "Taxa_CDI", inquiry::FormatoCaixa::Texto, 12},
    {"Valor Bruto:", "txtValor_Bruto", "Valor_Bruto", inquiry::FormatoCaixa::Texto, 14},
    {"Custo Total:", "txtCusto_Total", "Custo_Total", inquiry::FormatoCaixa::Texto, 14},
    {"Prazo Médio:", "txtPrazo_Medio", "Prazo_Medio_Dias", inquiry::FormatoCaixa::Texto, 12},
    {"Taxa Média:", "txtTaxa_Media", "Taxa_Media", inquiry::FormatoCaixa::Texto, 12},
};
// txtStatus names no column: its text is worked out from the state letter and from whether the
// proposal is paid.
const CaixaDetalhe kStatus[] = {
    {"Status:", "txtStatus", nullptr, inquiry::FormatoCaixa::Texto, 20},
    {"Data Status:", "txtData_Status", "Data_Status", inquiry::FormatoCaixa::Texto, 19},
    {"Usuário Status:", "txtUsuario_Status", "Usuario_Status", inquiry::FormatoCaixa::Texto, 20},
    {"Usuário Aprovação:", "txtUsuario_Aprovacao", "Usuario_Aprovacao", inquiry::FormatoCaixa::Texto, 20},
};
// No columns here, as the values come from the chosen bank's row in rsBancos, through
// PreencheDadosBanco.
const CaixaDetalhe kBanco[] = {
    {"Agência:", "txt_agencia", nullptr, inquiry::FormatoCaixa::Texto, 12},
    {"Conta Contábil Crédito:", "txt_conta_contabil_c", nullptr, inquiry::FormatoCaixa::Texto, 20},
    {"Conta Contábil Débito:", "txt_conta_contabil_d", nullptr, inquiry::FormatoCaixa::Texto, 20},
};

// The items file: 18 names, the values untrimmed and as the workstation writes them.
ListExport::Options arquivoDosItens() {
    // Each pair is the heading in the file, then the result column. The names need not agree:
    // DATA_REFERENCIA carries Data_Proposta. The columns have to exist in rsVencimentos, the
    // result exportar passes.
    const char* const colunas[][2] = {
        {"NUM_PROPOSTA", "Nsu_Proposta"}, {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
        {"DATA_REFERENCIA", "Data_Proposta"}, {"TAXA_MENSAL", "Taxa_Mensal"}, {"VALOR_BRUTO", "Valor_Bruto"},
        {"DATA_VENC", "data_vencimento"}, {"CUSTO_ANT", "Custo_Ant"}, {"VALOR_LIQUIDO", "valor_liquido"}, {"DC", "DC"},
        {"DU", "DU"}, {"CDI_OVER", "CDI_Over"}, {"TAXA_EFETIVA", "Taxa_Efetiva"}, {"VALOR_PRESENTE", "Valor_Presente"},
        {"DESCONTO", "Desconto"}, {"TAXA_DESC_P", "Taxa_Desc_P"}, {"TAXA_DESC_M", "Taxa_Desc_M"}, {"CUSTO", "Custo"},
    };
    ListExport::Options o;
    for (const auto& c : colunas) o.columns << ListExport::Column(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
    o.trimValues = false;
    o.logCode = 601025;
    o.what = QStringLiteral("Exportação de Proposta de Cessão");
    return o;
}

odbc::ModelColumn inteiro(const char* campo, const char* legenda) {
    return inquiry::coluna(campo, legenda, ColumnFormat::Integer);
}
odbc::ModelColumn valor(const char* campo, const char* legenda) { return inquiry::colunaMilhar(campo, legenda); }

}  // namespace

// Only builds the window; the proposal is read in carregar. strKey_ is a number despite its name:
// the proposal number that the reads and the change send.
frm_Cad_Proposta_1::frm_Cad_Proposta_1(qint64 nsuProposta, QWidget* parent)
    : DetailForm(QStringLiteral("frm_Cad_Proposta_1"), QStringLiteral("Detalhes - Proposta"), parent), strKey_(nsuProposta) {
    using namespace forms::layout;
    using inquiry::coluna;
    using inquiry::colunaData;
    base().setVerificaForm(false);
    // The three grids are made before the layout that places them. dgConsVenc gets its rows in
    // carregar, the other two in consultar.
    dgConsVenc = inquiry::lista("dgConsVenc", {colunaData("Data_Vencimento", "Vencimento"), inteiro("DC", " DC"),
                                               inteiro("DU", "DU"), valor("Valor_Bruto", "Valor"),
                                               valor("Valor_Liquido", " Vlr Líquido"), valor("Valor_Presente", "Vlr Presente"),
                                               valor("Custo_Ant", "Custo Ant."), valor("cdi_over", "CDI Over"),
                                               valor("Taxa_Efetiva", "Tx Efetiva"), valor("Desconto", "Desconto"),
                                               valor("Taxa_Desc_P", "Taxa Desc P"), valor("Taxa_Desc_M", "Taxa Desc M"),
                                               valor("Custo", "Custo")});
    dgConsTrs = inquiry::lista("dgConsTrs", {coluna("Conc_NSU_Admin", "NSU Admin.", ColumnFormat::Auto),
                                             colunaData("Conc_Data_Transacao", "Data Trans."),
                                             colunaData("DATA_VENCIMENTO", "Data Venc."),
                                             valor("CSint_Valor_Admin", "Valor Líquido")});
    dgConsParc = inquiry::lista("dgConsParc", {inteiro("Conc_NSU_Admin", "NSU Admin."),
                                               colunaData("Conc_Data_Transacao", "Data Trans."),
                                               inteiro("CPARC_NUMERO_PARCELA", "Num. Parcela"),
                                               colunaData("DATA_VENCIMENTO", "Data Venc."),
                                               valor("CParc_Valor_Parcela", "Valor Líquido")});
    // The lists sort nothing on a header click; a double-click opens the transaction detail.
    forms::aoDuploClique(*dgConsTrs, [this] { FormHelper::operacao([this] { abrirTransacao(*dgConsTrs); }); });
    forms::aoDuploClique(*dgConsParc, [this] { FormHelper::operacao([this] { abrirTransacao(*dgConsParc); }); });
    // A due date opens no detail, so its double-click gets an empty action.
    forms::aoDuploClique(*dgConsVenc, [] {});
    dgConsVenc->setMinimumSize(960, 300);

    // A choice by the user refills the account boxes. Setting the index from code does not raise
    // Qt's activated signal, so carregar calls PreencheDadosBanco itself.
    Form banco { "Banco:", Combo("dcBanco").bind(dcBanco).minChars(28)
                               .onActivated([this](int) { FormHelper::operacao([this] { PreencheDadosBanco(); }); }) };
    for (const CaixaDetalhe& c : kBanco) banco.add(QString::fromUtf8(c.rotulo)).add(caixa(c));
    // Both state buttons start disabled, and the second without a caption, since only carregar
    // learns the state; when no proposal is found they stay that way. The handlers for export and
    // state run inside operacao, while consultar opens its own.
    Column {
        Grow(Tabs(QStringLiteral("tabDet"), {
            Tab{"Proposta de Cessão", Column {
                Row { Group("Dados da Proposta", grade(kDados, 2)), Group("Status da Proposta", formulario(kStatus)) },
                Group("Informações da Proposta", Row { banco, st }),
                st,
            }},
            Tab{"Vencimentos", Column { Grow(dgConsVenc) }},
            Tab{"Transações", Column {
                Row { Button("cmdConsTrs", "Consultar").onClicked([this] { consultar(false); }), st },
                Grow(dgConsTrs) }},
            Tab{"Parcelas", Column {
                Row { Button("cmdConsParc", "Consultar").onClicked([this] { consultar(true); }), st },
                Grow(dgConsParc) }},
        }, &tabDet)),
        Row { Button("cmdExportar", "&Exportar").onClicked([this] { FormHelper::operacao([this] { exportar(); }); }),
              Button("cmdAltStatus(0)", "Aprovar").bind(cmdAltStatus[0]).enabled(false)
                  .onClicked([this] { FormHelper::operacao([this] { alterarEstado(0); }); }),
              Button("cmdAltStatus(1)", QString()).bind(cmdAltStatus[1]).enabled(false)
                  .onClicked([this] { FormHelper::operacao([this] { alterarEstado(1); }); }),
              st, Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);
    // The name is shown and the code is the value, which PreencheDadosBanco looks up in rsBancos
    // and alterarEstado sends. It is set before carregar gives the combo its list.
    DataCombo::definirColunas(*dcBanco, QStringLiteral("IF_Nome"), QStringLiteral("IF_Codigo"));
    resize(820, 520);
}

void frm_Cad_Proposta_1::mostrar(qint64 nsuProposta, QWidget* parent) {
    // The window lives on this stack frame, so it exists only until the modal call ends.
    frm_Cad_Proposta_1 detalhe(nsuProposta, parent);
    try {
        FormHelper::mostrarModal(detalhe);
    } catch (const AppError& e) {
        // Its own message has told the user that the proposal is gone.
        if (e.number != errnum::kObjectUnloaded) throw;
    }
}

QString frm_Cad_Proposta_1::chamadaAlteracao(qint64 nsu, const QString& estado, const QString& usuario, const QString& stamp,
                                             qint64 instituicao) {
    // The order of the arguments is the procedure's. stamp is the Data_Hora_Altr text read with
    // the proposal, and instituicao the bank code as a number.
    return database::callText(QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_ALT_STATUS"),
                              {Arg::number(nsu), Arg::text(estado), Arg::text(usuario), Arg::text(stamp),
                               Arg::number(instituicao)});
}

void frm_Cad_Proposta_1::carregar() {
    forms::posicionar(*this, 200);
    tabDet->setCurrentIndex(0);
    FormHelper::operacao([this] {
        // The procedure keeps to the user it names; the proposal's other reads go under the
        // administrator and store it answered.
        regra_ = visibilidade::Regra::atual().lidaUmaVez();
        // Forgets the store of an earlier load, so that if this read finds nothing, daProposta
        // refuses instead of sending under the old administrator and store.
        loja_.reset();
        // A function of the user, because porUsuario gets both the finished text and the builder,
        // from which the call can be written for another name. The five nulls only hold the places
        // between the proposal number and the user.
        const auto consulta = [this](const QString& usuario) {
            return database::callText(QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_CON"),
                                      {Arg::number(strKey_), Arg::null(), Arg::null(), Arg::null(), Arg::null(), Arg::null(),
                                       Arg::text(usuario)});
        };
        const odbc::Recordset rs = database::onData(database::Envio::porUsuario(regra_, consulta(globals::gsUsuario), consulta));
        if (!rs.isOpen() || rs.isEmpty()) {
            ui::MsgBox(QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o registro "
                                      "pode ter sido excluido"),
                       ui::vbInformation);
            // The window opens all the same, its boxes empty and the state buttons off; Sair closes it.
            return;
        }
        for (auto tabela : {std::span<const CaixaDetalhe>(kDados), std::span<const CaixaDetalhe>(kStatus)})
            for (const CaixaDetalhe& c : tabela)
                if (c.campo && !rs.isNull(QString::fromLatin1(c.campo)))
                    escrever(c.nome, propostas::textoDoValor(rs.value(QString::fromLatin1(c.campo))));
        // Administrator and store have to be set before anything goes through daProposta, and the
        // propostaPaga check below is the first to do so.
        admin_ = rs.text(QStringLiteral("Adm_Cod_Admin")).trimmed();
        loja_ = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
        const QVariant stamp = rs.value(QStringLiteral("Data_Hora_Altr"));
        // A null stamp is kept as an empty text; alterarEstado sends back exactly what is stored
        // here.
        sDataHoraAltr = stamp.isNull() ? QString() : fmt::dateTime(stamp.toDateTime());

        // The state and what its buttons offer.
        const QString letra = rs.text(QStringLiteral("Status_Proposta"));
        // Blanks and case are ignored, so "s " counts as S. Payment is looked up for this state
        // alone; the others skip that check.
        const bool exportada = letra.trimmed().toUpper() == QLatin1String("S");
        const bool pago = exportada && propostas::propostaPaga(strKey_, [this](const QString& t) { return daProposta(t); });
        escrever("txtStatus", propostas::textoDoEstado(letra, pago));
        const propostas::BotoesEstado b = propostas::botoesDoEstado(
            letra, pago, rs.value(QStringLiteral("Data_Proposta")).toDateTime().date(), Clock::today());
        cmdAltStatus[0]->setEnabled(b.aprovar);
        cmdAltStatus[1]->setEnabled(b.segundo);

        // The list has to be in rsBancos before the combo is filled from it and before
        // PreencheDadosBanco searches it.
        rsBancos = database::onData(
            database::Envio::semLoja(database::callText(QStringLiteral("SP_CNC_AUX_INST_FINANCEIRA_CON"), {Arg::null()})));
        DataCombo::definirOrigem(*dcBanco, rsBancos);
        cmdAltStatus[1]->setText(b.legenda);
        // An institution missing from the list leaves the combo without a choice.
        dcBanco->setCurrentIndex(dcBanco->findData(rs.text(QStringLiteral("IF_Codigo")).trimmed()));
        // A null code was looked up above as plain text, which could match an entry with a blank
        // code; this makes sure that no bank means no choice.
        if (rs.isNull(QStringLiteral("IF_Codigo"))) dcBanco->setCurrentIndex(-1);
        PreencheDadosBanco();

        // Kept in a member because exportar writes this same result later.
        rsVencimentos = database::onData(daProposta(database::callText(QStringLiteral("CNC_CONS_PROP_VENC"), {Arg::number(strKey_)})));
        dgConsVenc->setRecordset(rsVencimentos);
    });
}

database::Envio frm_Cad_Proposta_1::daProposta(const QString& texto) const {
    // An absent loja_ means that no proposal was read. Pressing Consultar in a window that found
    // nothing ends here, and no call goes out without its administrator and store.
    if (!loja_) throw AppError(errnum::kNoCurrentRecord, QStringLiteral("frm_Cad_Proposta_1"), QStringLiteral("Proposta não lida."));
    return database::Envio::daChave(regra_, admin_, loja_, texto);
}

void frm_Cad_Proposta_1::PreencheDadosBanco() {
    const QString codigo = DataCombo::valor(*dcBanco).trimmed();
    // Without a choice, or before the list is read, the boxes stay as they are.
    if (codigo.isEmpty() || !rsBancos.isOpen()) return;
    // Walks the list from its first row and so moves the cursor of rsBancos. Both codes are
    // trimmed, so "1 " matches "1".
    for (rsBancos.moveFirst(); !rsBancos.isEOF(); rsBancos.moveNext())
        if (rsBancos.text(QStringLiteral("IF_Codigo")).trimmed() == codigo) break;
    // Running off the end means the code is not in the list. There is no row to read then, so the
    // three boxes are blanked and keep nothing of the bank before.
    const bool achou = !rsBancos.isEOF();
    escrever("txt_agencia", achou ? rsBancos.text(QStringLiteral("Agencia")) : QString());
    escrever("txt_conta_contabil_c", achou ? rsBancos.text(QStringLiteral("Conta_Contabil_Recebiveis_C")) : QString());
    escrever("txt_conta_contabil_d", achou ? rsBancos.text(QStringLiteral("Conta_Contabil_Recebiveis_D")) : QString());
}

void frm_Cad_Proposta_1::consultar(bool parcelas) {
    FormHelper::operacao([&] {
        // The answer goes into a local first: when it is empty the message shows, and the rows of
        // an earlier query stay in the grid and in the member.
        odbc::Recordset rs;
        {
            // The inner block ends the hourglass before a message box can come up.
            ui::Hourglass ampulheta;
            rs = database::onData(daProposta(database::callText(
                parcelas ? QStringLiteral("CNC_CONS_REC_PROP_PARC") : QStringLiteral("CNC_CONS_REC_PROP_TRS"),
                {Arg::number(strKey_)})));
        }
        if (!rs.isOpen() || rs.isEmpty()) {
            ui::MsgBox(parcelas ? QStringLiteral("Não existem parcelas para a proposta selcionada!")
                                : QStringLiteral("Não existem transações para a proposta selcionada!"),
                       ui::vbInformation, QStringLiteral("Aviso"));
            return;
        }
        (parcelas ? rsParcelas : rsTransacoes) = rs;
        (parcelas ? dgConsParc : dgConsTrs)->setRecordset(rs);
    });
}

void frm_Cad_Proposta_1::abrirTransacao(ResultGrid& lista) {
    // Both grids share this method, so it takes the recordset from the grid it was given. The key
    // is made from the current row, and at BOF or EOF there is none.
    const odbc::Recordset rs = lista.recordset();
    if (!rs.isOpen() || rs.isEmpty() || rs.isBOF() || rs.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    frmConcil_Det::mostrar(conciliacao::ChaveTransacao::daLinha(rs, QStringLiteral("CSint_Numero_Parcelas")), this);
}

void frm_Cad_Proposta_1::exportar() {
    // Writes the due dates whichever tab is in front; they were read in carregar, so a load that
    // found nothing ends here with the notice.
    if (!rsVencimentos.isOpen() || rsVencimentos.isEmpty() || rsVencimentos.isBOF() || rsVencimentos.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const QString caminho =
        forms::ligacoes().arquivoExportacao(QStringLiteral("Exportação - Simulação de Proposta de Cessão"), this);
    // A blank path ends the export without a message.
    if (caminho.trimmed().isEmpty()) return;
    ListExport::exportList(caminho, rsVencimentos, arquivoDosItens());
    // The due dates come back to their first row.
    dgConsVenc->setCurrentRow(0);
}

void frm_Cad_Proposta_1::alterarEstado(int botao) {
    QString estado;
    if (botao == 0) {
        // Approval needs a bank. The second button does not ask for one, and without a choice its
        // call carries 0, the number an empty text converts to.
        if (DataCombo::valor(*dcBanco).trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Erro: Falta Preencher o Banco!"), ui::vbCritical);
            return;
        }
        estado = QStringLiteral("A");
    } else {
        // The next state is derived from the text on the screen, so the wording textoDoEstado
        // writes and the wording novoEstadoDoSegundo recognises have to stay in step. An empty
        // answer ends the action without a message.
        estado = propostas::novoEstadoDoSegundo(caixa("txtStatus")->text());
        if (estado.isEmpty()) return;
    }
    // The caption completes the question: the first button asks "Deseja Aprovar a Proposta?".
    if (ui::MsgBox(QStringLiteral("Deseja ") + cmdAltStatus[botao]->text() + QStringLiteral(" a Proposta?"),
                   ui::vbYesNo | ui::vbQuestion) == ui::vbNo)
        return;
    // The proposal and the provisions its cancellation frees are held and checked against the
    // user's rule in the write's own transaction.
    const alcance::Onde onde = alcance::Onde::igual(QStringLiteral("NSU_Proposta"), strKey_);
    const auto antes = [&](alcance::Conferencia& c) -> alcance::Depois {
        c.linhas(c.travar(QStringLiteral("cnc_recebiveis_proposta"), {QStringLiteral("Adm_Cod_Admin"), QStringLiteral("Loj_Numero_Loja")}, onde));
        c.linhas(c.travar(QStringLiteral("cnc_provisao_recebimento"),
                          {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("Loj_Numero_Loja")}, onde));
        return alcance::Depois::soOQueSegurou();
    };
    try {
        // The write needs the prova that gravar hands to it, and noAlcance takes it, which ties
        // the change to the locks and checks made in antes.
        alcance::gravar(database::Base::Dados, QStringLiteral("Nada foi alterado."), antes, [&](const alcance::Prova& prova) {
            database::onData(database::Envio::noAlcance(prova, chamadaAlteracao(
                strKey_, estado, globals::gsUsuario, sDataHoraAltr, DataCombo::valor(*dcBanco).trimmed().toLongLong())));
            return true;
        });
    } catch (const alcance::Recusada& r) {
        // A refusal shows its own text and leaves the window open; other errors go up to the
        // operacao around the click.
        ui::MsgBox(r.texto, ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("O Registro foi alterado com sucesso!"), ui::vbInformation);
    // The boxes, the buttons and sDataHoraAltr still describe the proposal before the change, so
    // the window closes instead of offering another change based on them.
    reject();
}
