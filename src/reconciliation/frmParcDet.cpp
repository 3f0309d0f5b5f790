/*
 * Builds a three-tab window on one instalment and fills it from the row on which the transaction
 * detail's rsParc stands. The constructor lays out the boxes under object names and copies the
 * header from the detail once; carregar then runs sbCarregaDados, which empties the instalment's
 * boxes and fills them from that row and from further queries. conciliar takes the instalment back
 * from the boxes, hands it to the manual dialog, has the detail refresh, puts rsParc on the same
 * instalment again and reloads. Both windows share that one cursor, so its position decides which
 * instalment a load shows.
 */
#include "reconciliation/frmParcDet.h"
#include "platform/core/Format.h"
#include "reconciliation/DetalhesTransacao.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/frmConcil_Det.h"

#include "data_access/Database.h"
#include "data_access/globals.h"
#include "forms/Controle.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "forms/TabFocus.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <tuple>

namespace {

using inquiry::CaixaDetalhe;
using inquiry::FormatoCaixa;
constexpr FormatoCaixa T = FormatoCaixa::Texto;

// The second value is the object name by which the rest of the code finds the box, so a rename
// here must be carried into kDaParcela, the constructor and sbCarregaDados.
const CaixaDetalhe kPrincipais[] = {
    {"NSU Administradora:", "txtNSUAdm", nullptr, T, 14},
    {"Administradora:", "txtNomeAdm", nullptr, T, 20},
    {"Data/Hora da Transação:", "txtDataTrans", nullptr, T, 19},
    {"Produto:", "txtProduto", nullptr, T, 20},
    {"Data RV:", "txtDataRV", nullptr, T, 10},
    {"Loja:", "txtNomeLoja", nullptr, T, 20},
    {"Parcela:", "txtNumeroParcela", nullptr, T, 8},
    {"Valor Parcela:", "txtValorParcela", nullptr, FormatoCaixa::Moeda, 13},
    {"Data Contab.:", "txtDataContabil", nullptr, T, 10},
};

// One line of the reconciliation grid: its caption, then the object names of the status box, the
// origin check box and the file box.
struct Linha {
    const char* rotulo;
    const char* status;
    const char* chk;
    const char* arquivo;
};
// The MV line is filled by the constructor from the detail and kept; the MF and MB lines are
// emptied and refilled by each load.
const Linha kLinhas[] = {
    {"Movimento de Vendas:", "txtConcMV", "chkOrMV", "txtArqMV"},
    {"Movimento Financeiro:", "txtConcMF", "chkOrMF", "txtArqMF"},
    {"Movimento do Banco:", "txtConcMB", "chkOrMB", "txtArqMB"},
    {"Evento Futuro:", "txtConcEF", "chkOrEF", "txtArqEF"},
};

// The instalment's own boxes, emptied before each load; the header comes from the detail.
const char* const kDaParcela[] = {"txtNumeroParcela", "txtValorParcela", "txtDataContabil", "txtDataRV", "txtConcMF",
                                  "txtConcMB", "txtArqMF", "txtArqMB", "txtDataCalculada", "txtJustMF", "txtUsuMF",
                                  "txtDescMF", "txtJustMB", "txtUsuMB", "txtDescMB"};

// The part of "n/N" before the bar, or all of it.
QString antesDaBarra(const QString& s) { return s.contains(QLatin1Char('/')) ? s.section(QLatin1Char('/'), 0, 0) : s; }

}  // namespace

// The detail is passed to the base and also kept as a reference that the load and conciliar both
// use, so it must outlive this window.
frmParcDet::frmParcDet(frmConcil_Det& detalhe)
    : DetailForm(QStringLiteral("frmParcDet"), QStringLiteral("Detalhes da Parcela"), &detalhe), detalhe_(detalhe) {
    using namespace forms::layout;
    using conciliacao::colunasPropostas;
    using namespace inquiry;
    dgSaida = lista("dgSaida", {coluna("ArqS_Nome_Exportacao", "Arq. Exportação"), coluna("AExp_Sequencial", "Seq"),
                                colunaData("AExp_Data_Exportacao", "Data Export."), coluna("Int_Numero_Lote_Ext", "ID Lote Externo"),
                                coluna("AExp_Nome_Arquivo", "Nome Arquivo"), coluna("CParc_Numero_Parcela", "Parcela")});
    dgProposta = lista("dgProposta", colunasPropostas());

    Grid conciliacoes {};
    for (const Linha& l : kLinhas)
        conciliacoes.add(QString::fromUtf8(l.rotulo)).add(caixa(CaixaDetalhe{nullptr, l.status, nullptr, T, 18}))
            .add(Check(QString::fromLatin1(l.chk), QStringLiteral("Do arquivo:")))
            .add(caixa(CaixaDetalhe{nullptr, l.arquivo, nullptr, T, 26})).add(br);
    // The suffix completes the object names: "MF" gives txtJustMF, txtUsuMF and txtDescMF.
    // sbCarregaDados forms the same names from the note's type, so prefixes and suffixes must stay
    // alike in both places.
    auto movimento = [](const char* sufixo) {
        const QByteArray just = QByteArray("txtJust") + sufixo, usu = QByteArray("txtUsu") + sufixo,
                         desc = QByteArray("txtDesc") + sufixo;
        return Grid {"Justificativa:", Edit(QString::fromLatin1(just)).readOnly().chars(30), "Usuário:",
                     Edit(QString::fromLatin1(usu)).readOnly().chars(14), br,
                     "Descrição:", Span(3, Edit(QString::fromLatin1(desc)).readOnly().chars(50))};
    };
    // Both pointers hold nothing until bind sets them while the layout below is built; use them
    // only after it.
    QPushButton* cmdConciliar;
    QPushButton* cmdSair;
    Column {
        Grow(Tabs(QStringLiteral("Parcelas"), {
            Tab{"Resumo", Column {
                Group("Dados Principais", grade(kPrincipais, 2)),
                Group("Exportação", Row { Check("chkExportado", "Registro Exportado"), st }),
                Group("Dados Exportação", Column { Grow(dgSaida) }),
            }},
            Tab{"Conciliação", Column {
                Group("Conciliações da Administradora", Row { conciliacoes, Column {
                    Check("chkDVVe", "Divergência no Vencimento"),
                    Form { "Data calculada:", caixa(CaixaDetalhe{nullptr, "txtDataCalculada", nullptr, T, 10}) }, st } }),
                Group("Movimento Financeiro", movimento("MF")),
                Group("Movimento do Banco", movimento("MB")),
                st,
            }},
            Tab{"Propostas", Column { Group("Propostas", Column { Grow(dgProposta) }) }},
        }, &Parcelas)),
        Row { Button("cmdConciliar", "&Manual").bind(cmdConciliar), Button("cmdAjuda", "&Ajuda").enabled(false), st,
              Button("cmdSair", "Sai&r").isCancel().bind(cmdSair) },
    }.attachTo(this);
    forms::posicionar(*this, 600);
    base().setVerificaForm(false);

    // The header is the transaction detail's, exactly as it shows it.
    for (const char* nome : {"txtNomeAdm", "txtNomeLoja", "txtNSUAdm", "txtProduto", "txtDataTrans", "txtConcMV", "txtArqMV"})
        escreverTexto(nome, forms::controle<QLineEdit>(detalhe_, QString::fromLatin1(nome)).text());
    // Neither this box nor the header boxes copied above are among those sbCarregaDados empties,
    // so what is copied here survives every reload.
    forms::controle<QCheckBox>(*this, "chkOrMV").setChecked(forms::controle<QCheckBox>(detalhe_, "chkOrMV").isChecked());
    // Read once, from the row current at construction; sbCarregaDados does not renew it.
    sCodAdmin = conciliacao::textoCampo(detalhe_.rsParc, "Adm_Codigo_Admin");
    sNSUAdmin = detalhe_.chave().nsu;

    cmdConciliar->setEnabled(conciliacao::temDialogoManual());
    // conciliar throws on a text it cannot read as an instalment, so it runs inside operacao, as
    // the load does.
    connect(cmdConciliar, &QPushButton::clicked, this, [this] { FormHelper::operacao([this] { conciliar(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QDialog::reject);
    // The page numbers are positions in the Tabs list above (0 "Resumo", 1 "Conciliação"); moving
    // or inserting a tab there means changing them here.
    for (const auto& [nome, pagina] : {std::pair{"txtNSUAdm", 0}, std::pair{"txtConcMV", 1}})
        forms::paginaAoFocar(forms::controle<QWidget>(*this, QString::fromLatin1(nome)), *Parcelas, pagina);
}

void frmParcDet::escreverTexto(const char* nome, const QString& t) { conciliacao::escrever(*caixa(nome), t); }

// The first tab is chosen before anything is read, so even a failed load leaves "Resumo" in front.
void frmParcDet::carregar() {
    Parcelas->setCurrentIndex(0);
    // A failure shows its box and the window opens with what was read.
    FormHelper::operacao([this] { sbCarregaDados(); });
}

// Needs rsParc already on the wanted instalment, as it never moves that cursor. Emptying comes
// before the queries, so an error halfway leaves blanks instead of another instalment's values.
void frmParcDet::sbCarregaDados() {
    using conciliacao::diaCampo;
    using conciliacao::textoCampo;
    const odbc::Recordset& rs = detalhe_.rsParc;
    // Kept as a QVariant so that a null number stays distinct from 0; it decides below whether the
    // number is shown and whether notes and proposals are read.
    const QVariant numero = rs.value(QStringLiteral("CParc_Numero_Parcela"));
    // Nothing of an instalment shown before stays.
    for (const char* nome : kDaParcela) escreverTexto(nome, QString());
    for (const char* nome : {"chkExportado", "chkOrMF", "chkOrMB", "chkDVVe"}) forms::controle<QCheckBox>(*this, nome).setChecked(false);
    // The grids are refilled only under a condition (an export flag, an instalment number), so
    // without this reset the former rows would stay when it fails.
    dgSaida->setRecordset(odbc::Recordset());
    dgProposta->setRecordset(odbc::Recordset());

    // Number 3 with "12" in the detail's txtNumeroParc shows "3/12", which conciliar splits again
    // at the bar. A null number leaves the box empty.
    if (!numero.isNull())
        escreverTexto("txtNumeroParcela", numero.toString() + QLatin1Char('/') +
                                              forms::controle<QLineEdit>(detalhe_, QStringLiteral("txtNumeroParc")).text());
    escreverTexto("txtValorParcela", inquiry::textoMoeda(rs.value(QStringLiteral("CParc_Valor_Parcela"))));
    escreverTexto("txtDataContabil", diaCampo(rs, "CParc_Data_Contabil"));
    escreverTexto("txtDataRV", diaCampo(rs, "CParc_Data_RV"));
    // These five are trimmed so that a column of blanks tests as empty further down.
    sFlagExportado = textoCampo(rs, "CParc_Flag_Exportado").trimmed();
    sCParc_AProc_Origem_Banco = textoCampo(rs, "CParc_AProc_Origem_Banco").trimmed();
    sCParc_AProc_Origem_Financ = textoCampo(rs, "CParc_AProc_Origem_Financ").trimmed();
    sCParc_Conc_Admin_Mov_Banco = textoCampo(rs, "CParc_Conc_Admin_Mov_Banco").trimmed();
    sCParc_Conc_Admin_Mov_Financ = textoCampo(rs, "CParc_Conc_Admin_Mov_Financ").trimmed();

    const conciliacao::ChaveTransacao& chave = detalhe_.chave();
    // The exports of every instalment of the transaction, with the instalment in the last column.
    if (!sFlagExportado.isEmpty())
        dgSaida->setRecordset(database::onData(detalhe_.daVenda(chave.chamada(QStringLiteral("CNC_CONS_ARQUIVOS_EXP_PARC"), 17, true))));
    // Any flag that is not blank ticks the box, whatever its letter.
    forms::controle<QCheckBox>(*this, QStringLiteral("chkExportado")).setChecked(!sFlagExportado.isEmpty());

    // The codes as the row holds them (a status of blanks is none once trimmed).
    const QHash<QString, QString> status = conciliacao::tabelaStatus();
    const QString mf = textoCampo(rs, "CParc_Conc_Admin_Mov_Financ"), mb = textoCampo(rs, "CParc_Conc_Admin_Mov_Banco");
    if (!sCParc_Conc_Admin_Mov_Financ.isEmpty()) escreverTexto("txtConcMF", conciliacao::descricaoStatus(status, mf));
    if (!sCParc_Conc_Admin_Mov_Banco.isEmpty()) escreverTexto("txtConcMB", conciliacao::descricaoStatus(status, mb));
    for (const auto& [id, chk, caixaArq] : {std::tuple{sCParc_AProc_Origem_Financ, "chkOrMF", "txtArqMF"},
                                            std::tuple{sCParc_AProc_Origem_Banco, "chkOrMB", "txtArqMB"}}) {
        // No origin: the check box and the file name keep the cleared state given above.
        if (id.isEmpty()) continue;
        forms::controle<QCheckBox>(*this, QString::fromLatin1(chk)).setChecked(true);
        escreverTexto(caixaArq, conciliacao::nomeArquivoProcessado(id.toLongLong()));
    }
    // Only "X" ticks the box; a blank or any other code leaves it clear.
    const QString divergencia = textoCampo(rs, "CParc_Status_DV_Pag").trimmed();
    if (!divergencia.isEmpty()) forms::controle<QCheckBox>(*this, "chkDVVe").setChecked(divergencia == QLatin1String("X"));
    escreverTexto("txtDataCalculada", diaCampo(rs, "CParc_Data_Prev_Pag"));

    // The two reads below take the instalment number as an argument, so without one the notes and
    // the proposals stay empty.
    if (numero.isNull()) return;
    const qint64 parcela = numero.toLongLong();
    // The instalment follows the arguments chamada writes: for instalment 3 the text given to
    // daVenda ends in "       , 3".
    odbc::Recordset notas = database::onData(detalhe_.daVenda(chave.chamada(QStringLiteral("CNC_CONS_CMAN_PARC"), 7, true) +
                                             QStringLiteral("       , ") + QString::number(parcela)));
    // Rows of other types are passed over, since only MF and MB have boxes. If a type comes twice,
    // the later row replaces the earlier.
    for (notas.moveFirst(); !notas.isEOF(); notas.moveNext()) {
        const QString tipo = notas.text(QStringLiteral("TCon_Tipo_Conciliacao"));
        if (tipo != QLatin1String("MF") && tipo != QLatin1String("MB")) continue;
        // The joined name is a temporary that lives until the call ends, so constData() is valid
        // inside escreverTexto.
        const QByteArray s = tipo.toLatin1();
        escreverTexto(QByteArray("txtJust" + s).constData(), textoCampo(notas, "just_desc"));
        escreverTexto(QByteArray("txtUsu" + s).constData(), textoCampo(notas, "Usuario_Incl"));
        escreverTexto(QByteArray("txtDesc" + s).constData(), textoCampo(notas, "CMan_Descricao"));
    }
    dgProposta->setRecordset(database::onData(detalhe_.daTransacao(chave.propostas(DetailForm::conexao(), parcela))));
}

// Access is checked before anything is gathered; without it the method ends with no dialog and no
// reload.
void frmParcDet::conciliar() {
    if (!conciliacao::acessoConciliacaoManual()) return;
    const QString numeroParcela = caixa("txtNumeroParcela")->text();
    conciliacao::PedidoManual pedido;
    pedido.modo = QStringLiteral("U");
    pedido.chave = detalhe_.chave();
    // The total is what follows the bar: in "3/12" the bar is at 1, so mid(2) gives "12". Without
    // a bar the whole text is taken.
    pedido.chave.numParcelas =
        numeroParcela.trimmed().contains(QLatin1Char('/')) ? numeroParcela.mid(numeroParcela.indexOf(QLatin1Char('/')) + 1)
                                                           : numeroParcela;
    pedido.tipoPlano = detalhe_.tipoPlano();
    bool ok = false;
    pedido.parcela = true;
    // The part before the bar, 3 for "3/12". An empty box, as a null number leaves it, fails the
    // conversion and throws before the dialog opens.
    pedido.numParcela = antesDaBarra(numeroParcela).trimmed().toInt(&ok);
    if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmParcDet"), QStringLiteral("Tipo incompatível."));
    const QString contabil = caixa("txtDataContabil")->text();
    // An empty date box is sent as 1 January 1900, not as an invalid QDate.
    pedido.dataContabil = contabil.isEmpty() ? QDate(1900, 1, 1) : fmt::readDate(contabil);
    // The instalment's statuses as shown: the write goes on only while the base still holds them.
    pedido.statusLidos = {{QStringLiteral("MF"), sCParc_Conc_Admin_Mov_Financ},
                          {QStringLiteral("MB"), sCParc_Conc_Admin_Mov_Banco}};
    // A confirmed reconciliation asks the transaction detail to reload, as the dialog does.
    if (conciliacao::mostrarDialogoManual(pedido, this)) detalhe_.bReload = true;
    // Runs whether or not the dialog was confirmed. The row rsParc stands on afterwards is not
    // relied on, hence the search below.
    detalhe_.AtualizaDados();
    odbc::Recordset& parcelas = detalhe_.rsParc;
    // The break leaves the cursor on the matching instalment, which is the row sbCarregaDados
    // reads next.
    for (parcelas.moveFirst(); !parcelas.isEOF(); parcelas.moveNext())
        if (parcelas.value(QStringLiteral("CParc_Numero_Parcela")).toLongLong() == pedido.numParcela) break;
    // Also renews the status members, which the next request sends as the statuses read.
    sbCarregaDados();
}
