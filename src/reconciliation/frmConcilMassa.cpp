#include "reconciliation/frmConcilMassa.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/BarraProgresso.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/TickListForm.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/Envio.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/frmFiltroLote.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace conciliacao {

namespace {
QVariant campo(const odbc::Recordset& rs, int linha, const char* nome) {
    const int f = rs.indexOf(QString::fromLatin1(nome));
    return f < 0 ? QVariant() : rs.valueAt(linha, f);
}
bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }
// The number a text begins with as a 16-bit whole number: "" and "x" give 0, and so does one
// beyond 16 bits (never a wrapped count).
qint32 digitosIniciais(const QString& texto) { return fmt::leadingWhole<qint16>(texto).value_or(0); }
}  // namespace

LinhaMassa LinhaMassa::daLinha(const odbc::Recordset& rs, int linha) {
    LinhaMassa l;
    const QVariant nsu = campo(rs, linha, "conc_nsu_admin");
    if (!nulo(nsu)) {
        // As a number, so that leading zeros of a text key fall away (000123 gives 123).
        bool ok = false;
        const qint64 n = nsu.toString().trimmed().toLongLong(&ok);
        l.nsu = ok ? QString::number(n) : QString::number(qint64(nsu.toDouble()));
    }
    l.codAdmin = campo(rs, linha, "Adm_Codigo_Admin").toString();
    l.data = campo(rs, linha, "Conc_Data_Transacao").toDateTime();
    l.tipoPlano = campo(rs, linha, "CSint_Tipo_Plano").toString();
    // "#P": "n/N" in a list by instalment (instalment n of N), otherwise the count alone.
    const QString parcelas = campo(rs, linha, "Numero_Parcelas").toString();
    const qsizetype barra = parcelas.indexOf(u'/');
    l.parcela = barra < 0 ? 0 : digitosIniciais(parcelas.left(barra));
    l.parcelas = digitosIniciais(barra < 0 ? parcelas : parcelas.mid(barra + 1));
    return l;
}

}  // namespace conciliacao

namespace {

using database::Arg;
using F = TickGrid::Format;

}  // namespace

TickGrid::Definition frmConcilMassa::definicaoGrade() {
    const Qt::Alignment c = Qt::AlignHCenter;
    TickGrid::Definition d;
    d.columns = {
        {"NSU Admin.", 1320, Qt::AlignLeft, "NSU_Admin", F::Text, "NSU_Admin"},
        {"Administradora", 1450, Qt::AlignLeft, "Adm_Nome_Administradora", F::Text, "Adm_Nome_Administradora"},
        {"Loja", 1280, Qt::AlignLeft, "LOJ_NOME_LOJA", F::Text, "Loj_Nome_Loja"},
        {"Data", 1050, Qt::AlignLeft, "Conc_Data_Transacao", F::Date, "Conc_Data_Transacao"},
        {"Valor (R$)", 1100, Qt::AlignRight, "Valor_Valido", F::Value, "Valor_Valido"},
        {"#P", 400, c, "numero_Parcelas", F::Text, "Numero_Parcelas"},
        {"Lj", 400, c, "CSint_Status_Tef", F::Text, "CSint_Status_Tef"},
        {"Ad", 400, c, "CSint_Status_Adm", F::Text, "CSint_Status_Adm"},
        {"MV", 350, c, "Conc_Admin_Mov_Vendas", F::Text, "Conc_Admin_Mov_Vendas"},
        {"MF", 350, c, "Conc_Admin_Mov_Financ", F::Text, "Conc_Admin_Mov_Financ"},
        {"MB", 350, c, "Conc_Admin_Mov_Banco", F::Text, "Conc_Admin_Mov_Banco"},
        {"LT", 350, c, "CSint_Conc_Loja_Tef", F::Text, "CSint_Conc_Loja_Tef"},
        {"Va", 330, c, "Csint_Status_DV_Valor"},
        {"Tx", 330, c, "CSint_Status_DV_Taxa"},
        {"Ve", 330, c, "Csint_Status_DV_Pag"},
        {"Adm", 430, c, "ORIGEM_ADMIN", F::Text, "Origem_Admin"},
        {"Loja", 430, c, "ORIGEM_LOJA", F::Text, "Origem_Loja"},
        {"TEF", 430, c, "ORIGEM_TEF", F::Text, "Origem_Tef"},
        // The key columns stay hidden: the run reads the row's own fields.
        {"", 0, Qt::AlignLeft, "conc_nsu_admin"},
        {"", 0, Qt::AlignLeft, "Adm_Codigo_Admin"},
        {"", 0, Qt::AlignLeft, "Conc_Data_Transacao", F::DateTime},
        {"", 0, Qt::AlignLeft, "CSint_Tipo_Plano"},
        {"EF", 350, c, "Conc_Admin_Evt_Fut", F::Text, "Conc_Admin_Evt_Fut"},
    };
    d.valueField = QStringLiteral("Valor_Valido");
    return d;
}

void frmConcilMassa::mostrar(const odbc::Recordset& resultado, const Amount& total,
                             const conciliacao::PedidoMassa& pedido, QWidget* parent) {
    frmConcilMassa f(resultado, total, pedido, parent);
    // Told also when the list ends in an error after writing.
    const auto contar = qScopeGuard([&] {
        if (pedido.gravou) *pedido.gravou = f.gravou();
    });
    FormHelper::mostrarModal(f);
}

frmConcilMassa::frmConcilMassa(const odbc::Recordset& resultado, const Amount& total,
                               const conciliacao::PedidoMassa& pedido, QWidget* parent)
    : TickListForm(QStringLiteral("frmConcilMassa"),
                   pedido.lote ? QString::fromUtf8(kLegendaLote) : QStringLiteral("Listagem - Conciliação em Massa de Transações"),
                   definicaoGrade(), parent),
      rs_(resultado), total_(total), pedido_(pedido) {
    using namespace forms::layout;
    montar(Column {
        Grow(fgCons),
        barra(),
        Row { botaoConciliar(), botaoSelecionar("Se&lecionar"),
              Button("cmdFiltros", "&Filtros").bind(cmdFiltros).onClicked([this] { FormHelper::operacao([this] { filtros(); }); }),
              st, botaoAjuda(), botaoSair() },
    });
}

frmConcilMassa::~frmConcilMassa() = default;

void frmConcilMassa::carregar() {
    pgbProgresso->setVisible(false);
    fgCons->invalidate();
    escreverPaineis();
}

void frmConcilMassa::escreverPaineis() {
    const int linhas = rs_.isOpen() ? rs_.recordCount() : 0;
    fgCons->setPanelText(1, QStringLiteral("  Total de transações: ") + QString::number(linhas) + QStringLiteral("  "));
    fgCons->setPanelText(2, QStringLiteral("  Valor total: ") + total_.format(AmountStyle::Currency));
    fgCons->resetSelection();
}

void frmConcilMassa::ativar() {
    // Only one batch's list offers the batch filter, so that it never replaces an inquiry's
    // result with the transactions of a stale batch key.
    cmdFiltros->setEnabled(funcs::FC_Valor_Config(13) == QLatin1String("S") && pedido_.lote.has_value());
    TickListForm::ativar();
}

void frmConcilMassa::ativacaoFalhou() {
    ui::restorePointer();
    fgCons->view()->setUpdatesEnabled(true);
    pgbProgresso->setVisible(false);
}

void frmConcilMassa::selecionar() {
    const int linha = fgCons->currentRow();
    if (linha < 0) return;   // the header row
    const auto l = conciliacao::LinhaMassa::daLinha(rs_, linha);
    conciliacao::ChaveTransacao k;
    // The detail gets the key as the row holds it.
    const int f = rs_.indexOf(QStringLiteral("conc_nsu_admin"));
    k.nsu = f < 0 ? QString() : inquiry::textoChave(rs_.valueAt(linha, f));
    k.codAdmin = l.codAdmin;
    k.data = l.data;
    k.numParcelas = QString::number(l.parcelas);
    // A reconciliation there shows on the row, as the base now holds it, and takes its tick off.
    if (!frmConcil_Det::mostrar(k, this)) return;
    marcarGravado();
    QHash<QString, QVariant> campos;
    const auto status = conciliacao::statusNaBase(l.nsu, l.codAdmin, l.data, pedido_.parcela ? l.parcela : 0);
    for (auto s = status.cbegin(); s != status.cend(); ++s) campos.insert(conciliacao::campoStatusLista(s.key()), s.value());
    atualizarLinha(linha, campos);
}

void frmConcilMassa::filtros() {
    if (!pedido_.lote) return;
    frmFiltroLote::filtrar(*pedido_.lote, rs_, total_, this);
    // Whatever the filter did, the list starts again from the result it holds: every tick is lost.
    pgbProgresso->setVisible(false);
    fgCons->invalidate();
    escreverPaineis();
    fgCons->fill(rs_);
}

void frmConcilMassa::conciliar() {
    conciliacao::PedidoManual pedido;
    pedido.modo = QStringLiteral("S");
    pedido.parcela = pedido_.parcela;
    pedido.lote = pedido_.lote.has_value();
    conciliarMarcadas<conciliacao::RespostaMassa>(
        frmConcilManual::escolher(pedido, this),
        [this](const conciliacao::RespostaMassa& r, const std::vector<int>& marcadas) {
            if (marcadas.empty()) {
                ui::MsgBox(QStringLiteral("Nenhuma transação foi selecionada!\r\rFaça a seleção das transações desejadas e "
                                          "solicite novamente a Conciliação Manual."),
                           ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
                return;
            }
            const int linhas = fgCons->list()->rowCount();
            BarraProgresso progresso(*pgbProgresso, 1, qMax(1, linhas + 1), 100);
            const QStringList dims = r.dimensoes();
            conciliacao::ExecucaoConciliacao execucao(dims);
            execucao.definirStatusPorParcela([this](const QString&) { return pedido_.parcela; });   // a list by instalment
            funcs::ArgumentosConciliacao comum = r.argumentos();
            comum.sStatus = r.status;
            // What the run found on each row, written on the rows once it ends (an error midway
            // included) and before its outcome is told: the next run on this list starts from there.
            std::vector<std::pair<int, QHash<QString, QVariant>>> lidos;
            std::vector<char> desmarcar;
            const auto mostrarNasLinhas = [&] {
                for (size_t i = 0; i < lidos.size(); ++i) atualizarLinha(lidos[i].first, lidos[i].second, desmarcar[i]);
                if (execucao.conciliado()) marcarGravado();
            };
            auto depoisDeUmErro = qScopeGuard(mostrarNasLinhas);
            execucao.executar([&] {
                for (int linha : marcadas) {
                    progresso.avancar(linha + 1);
                    const auto l = conciliacao::LinhaMassa::daLinha(rs_, linha);
                    funcs::ArgumentosConciliacao a = comum;
                    a.sNSU = l.nsu;
                    a.sCodAdm = l.codAdmin;
                    a.dtDataTransacao = l.data;
                    a.sNumParcelas = QString::number(l.parcelas);
                    a.sTipoPlano = l.tipoPlano;
                    a.lNumParcela = l.parcela;
                    a.statusLidos = conciliacao::statusDaLinha(rs_, linha);
                    lidos.emplace_back(linha, QHash<QString, QVariant>());
                    desmarcar.push_back(0);
                    for (int i = 0; i < dims.size(); ++i) {
                        const bool gravou = execucao.conciliar(a, i);
                        const funcs::SituacaoItem& situacao = execucao.situacao();
                        // The status of the row the item was written on (a sale whose MF and MB do
                        // not live on its instalments has them on the transaction), as the next
                        // run's check holds it.
                        if (situacao.lido)
                            lidos.back().second.insert(conciliacao::campoStatusLista(dims[i]), situacao.status);
                        // Done, or no longer what the list showed: the tick comes off either way.
                        if (gravou || situacao.alterado || (situacao.lido && situacao.status.trimmed() == r.status.trimmed()))
                            desmarcar.back() = 1;
                        // The order data only for a row whose sales movement was reconciled.
                        if (gravou && dims[i] == QLatin1String("MV") && !r.tipoPedido.isEmpty())
                            conciliacao::gravarNaVenda(
                                l.nsu.toLongLong(), l.codAdmin, l.data,
                                database::callText(QStringLiteral("SP_ATU_PEDIDO_TRANS"),
                                                   {Arg::number(l.nsu.toLongLong()), Arg::text(l.codAdmin),
                                                    Arg::dateTime(l.data), Arg::number(r.numPedido.toLongLong()),
                                                    Arg::raw(r.tipoPedido)}));
                    }
                }
            });
            depoisDeUmErro.dismiss();
            mostrarNasLinhas();
            progresso.terminar();
            conciliacao::avisarResultado(execucao.resultado());
        });
}
