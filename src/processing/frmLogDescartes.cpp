/*
 * Shows a discard log in five tabs, one per kind of record, and lets the user open the detail of a
 * row or export a whole tab. The order of kAbas ties everything together: the grids in abas_, the
 * tab positions and the letters of "GCPAR" all follow it. The constructor builds the grids and the
 * layout, then carregar fills the tabs the log shows, sums their amounts and picks the one in
 * front. From there codigo_ holds the letter of the active tab; changing tabs updates it through
 * abaNaFrente, and selecionar and exportar turn it back into a kind to find their grid. While
 * codigo_ is null, before a load has chosen a tab, those actions do nothing.
 */
#include "processing/frmLogDescartes.h"

#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/AppError.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "processing/frmDescarte_Det.h"
#include "shell/frm_Exportacao.h"

#include <QApplication>
#include <algorithm>
#include <QItemSelectionModel>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

using processing::TipoDescarte;

namespace {

// The tabs in their positions.
constexpr TipoDescarte kAbas[5] = {TipoDescarte::ErroGenerico, TipoDescarte::Transacao, TipoDescarte::Previsao,
                                   TipoDescarte::Ajuste, TipoDescarte::Recebimento};

// The inverse of kAbas: Ajuste, for example, gives 3. A kind not in the table falls back to 0, the
// errors' tab, so the result is always a valid index into abas_.
int posicaoDe(TipoDescarte tipo) {
    for (int i = 0; i < 5; ++i)
        if (kAbas[i] == tipo) return i;
    return 0;
}

// The amount each tab sums (none on "Erros").
const char* campoValor(TipoDescarte tipo) {
    // The name must be a field of the recordset for that kind, or carregar stops with an error. A
    // null return means that the tab has no total, and carregar then skips the whole summing step.
    switch (tipo) {
    case TipoDescarte::Transacao: return "Valor_Valido";
    case TipoDescarte::Previsao: return "Valor";
    case TipoDescarte::Ajuste: return "Aj_Valor_Ajuste";
    case TipoDescarte::Recebimento: return "Rec_Valor_Credito";
    case TipoDescarte::ErroGenerico: break;
    }
    return nullptr;
}

// Twips as the designed widths give them, in pixels.
int px(int twips) { return twips / 15; }

// One grid column as designed: the field, its heading, how the value is formatted and the width in
// twips. Data2 differs from Data in asking for a two-digit year.
struct ColunaGrade {
    const char* campo;
    const char* legenda;
    enum { Texto, Data, Data2, Valor, Nsu } tipo;
    int largura;
};

// Turns the list into model columns and appends each width to larguras in the same pass, so that
// entry c of one list belongs to column c of the other. Widths are converted on the way: 885 twips
// become 59 pixels and 9735 become 649. The list is appended to and not cleared, so it must come
// in empty.
QList<odbc::ModelColumn> colunas(std::initializer_list<ColunaGrade> lista, QList<int>* larguras) {
    QList<odbc::ModelColumn> r;
    for (const ColunaGrade& c : lista) {
        odbc::ModelColumn m;
        switch (c.tipo) {
        case ColunaGrade::Texto: m = inquiry::coluna(c.campo, c.legenda); break;
        case ColunaGrade::Data: m = inquiry::colunaData(c.campo, c.legenda); break;
        case ColunaGrade::Data2: m = inquiry::colunaData(c.campo, c.legenda, "dd/MM/yy"); break;
        case ColunaGrade::Valor: m = inquiry::coluna(c.campo, c.legenda, odbc::ColumnFormat::Money); break;
        case ColunaGrade::Nsu: m = inquiry::coluna(c.campo, c.legenda, odbc::ColumnFormat::Integer); break;
        }
        // Amounts are aligned to the right here, on top of the money format; the other kinds keep
        // the alignment their helper gives them.
        if (c.tipo == ColunaGrade::Valor) m.alignment = Qt::AlignRight | Qt::AlignVCenter;
        r.append(m);
        larguras->append(px(c.largura));
    }
    return r;
}

// Builds the grid of one kind and fills larguras with its column widths, which carregar applies
// later, once there are rows to measure. The field names must match those of the recordset the log
// delivers for the same kind.
ResultGrid* gradeDe(TipoDescarte tipo, QList<int>& larguras) {
    ResultGrid* g = nullptr;
    switch (tipo) {
    case TipoDescarte::ErroGenerico:
        g = inquiry::lista("dgErros", colunas({{"EGen_Data_Ocorrencia", "Data", ColunaGrade::Data2, 885},
                                               {"EGen_Ocorrencia", "Ocorrência", ColunaGrade::Texto, 9735}}, &larguras));
        break;
    case TipoDescarte::Transacao:
        g = inquiry::lista("dgTransacoes", colunas({{"DConc_Data_Ocorrencia", "Data", ColunaGrade::Data2, 885},
                                                    {"NOME_ADMINISTRADORA", "Administradora", ColunaGrade::Texto, 1500},
                                                    {"LOJ_NOME_LOJA_CONCIL", "Loja", ColunaGrade::Texto, 1500},
                                                    {"Conc_Data_Transacao", "Data Trans.", ColunaGrade::Data, 1095},
                                                    {"Conc_NSU_Admin", "NSU", ColunaGrade::Nsu, 1155},
                                                    {"Valor_Valido", "Valor", ColunaGrade::Valor, 1140},
                                                    {"DConc_Ocorrencia", "Ocorrência", ColunaGrade::Texto, 3345}}, &larguras));
        break;
    case TipoDescarte::Previsao:
        g = inquiry::lista("dgPrevisoes", colunas({{"DPrec_Data_Ocorrencia", "Data", ColunaGrade::Data2, 885},
                                                   {"NOME_ADMINISTRADORA", "Administradora", ColunaGrade::Texto, 1500},
                                                   {"LOJ_NOME_LOJA_PREC", "Loja", ColunaGrade::Texto, 1500},
                                                   {"PRec_Data_RO", "Data RV", ColunaGrade::Data, 1095},
                                                   {"PRec_Data_Pag", "Data Pag.", ColunaGrade::Data, 1095},
                                                   {"Valor", "Valor", ColunaGrade::Valor, 1245},
                                                   {"DPrec_Ocorrencia", "Ocorrência", ColunaGrade::Texto, 3315}}, &larguras));
        break;
    case TipoDescarte::Ajuste:
        g = inquiry::lista("dgAjustes", colunas({{"DAj_Data_Ocorrencia", "Data", ColunaGrade::Data2, 885},
                                                 {"NOME_ADMINISTRADORA", "Administradora", ColunaGrade::Texto, 1500},
                                                 {"LOJ_NOME_LOJA_AJ", "Loja", ColunaGrade::Texto, 1500},
                                                 {"Aj_Data_Ajuste", "Data Ajuste", ColunaGrade::Data, 1095},
                                                 {"PRec_Data_Pag", "Data Pag.", ColunaGrade::Data, 1095},
                                                 {"Aj_Valor_Ajuste", "Valor", ColunaGrade::Valor, 1245},
                                                 {"DAj_Ocorrencia", "Ocorrência", ColunaGrade::Texto, 3300}}, &larguras));
        break;
    case TipoDescarte::Recebimento:
        g = inquiry::lista("dgRecebimentos", colunas({{"DRec_Data_Ocorrencia", "Data", ColunaGrade::Data, 885},
                                                      {"NOME_ADMINISTRADORA", "Administradora", ColunaGrade::Texto, 1500},
                                                      {"LOJ_NOME_LOJA_REC", "Loja", ColunaGrade::Texto, 1500},
                                                      {"Rec_Data_Pag", "Data Pag.", ColunaGrade::Data, 1140},
                                                      {"Rec_Valor_Credito", "Valor Rec.", ColunaGrade::Valor, 1245},
                                                      {"DRec_Ocorrencia", "Ocorrência", ColunaGrade::Texto, 4335}}, &larguras));
        break;
    }
    return g;
}

using ListExport::ValueFormat;
using Colunas = QList<ListExport::Column>;

// The columns that identify the processed file, each a heading in the exported file followed by
// the field it is read from. opcoesExportacao puts them before the columns of every kind, so a
// change here alters all five exports.
Colunas colunasArquivo() {
    return {{"COD_ORIGEM", "Or_Codigo"},          {"NOME_ORIGEM", "OR_NOME"},
            {"NUM_LOJA", "Loj_Numero_Loja"},      {"NOME_LOJA", "LOJ_NOME_LOJA"},
            {"DATA_MOV", "AProc_Data_Movimento"}, {"NUM_SEQ_ARQ", "AProc_Num_Seq_Arquivo"},
            {"NUM_SEQ_PROC", "AProc_Num_Seq_Proc"}};
}

}  // namespace

frmLogDescartes::frmLogDescartes(const processing::LogDescartes& log, QWidget* parent)
    : QDialog(parent), log_(log) {
    setObjectName(QStringLiteral("frmLogDescartes"));
    setWindowTitle(QStringLiteral("Listagem - Log de descartes e ocorrências em processamento"));
    // The grids must exist before the layout is described, because pagina takes them from abas_ by
    // position.
    for (int i = 0; i < 5; ++i) {
        abas_[i].tipo = kAbas[i];
        abas_[i].grade = gradeDe(kAbas[i], abas_[i].larguras);
    }
    using namespace forms::layout;
    auto pagina = [this](int i) { Layout l = forms::layout::Column{Grow(Item(abas_[i].grade))};
        l.margins(4);
        return l; };
    auto* stBar = new QStatusBar;
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    painelContagem = new QLabel;
    painelContagem->setObjectName(QStringLiteral("stBarPainel1"));
    painelTotal = new QLabel;
    painelTotal->setObjectName(QStringLiteral("stBarPainel2"));
    stBar->addWidget(painelContagem, 1);
    stBar->addWidget(painelTotal, 1);
    forms::layout::Column {
        Grow(Tabs(QStringLiteral("sstOcorrencias"),
                  {Tab{"Erros", pagina(0)}, Tab{"Transações", pagina(1)}, Tab{"Previsões", pagina(2)},
                   Tab{"Ajustes", pagina(3)}, Tab{"Recebimentos", pagina(4)}},
                  &sstOcorrencias)),
        Row { Button("cmdSelecionar", "Se&lecionar").onClicked([this] { FormHelper::operacao([this] { selecionar(); }); }),
              Button("cmdExportar", "&Exportar").onClicked([this] { FormHelper::operacao([this] { exportar(); }); }),
              st, Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { reject(); }) },
        Item(stBar),
    }.attachTo(this);
    resize(860, 480);

    // While the first load hides tabs, Qt may move the current one and emit this signal. With
    // codigo_ still null those changes are ignored, so the panels do not show counts of tabs not
    // yet loaded; carregar calls abaNaFrente itself at the end.
    connect(sstOcorrencias, &QTabWidget::currentChanged, this, [this](int i) {
        if (!codigo_.isNull()) abaNaFrente(i);
    });
    for (int i = 0; i < 5; ++i) {
        ResultGrid* g = abas_[i].grade;
        // A double-click (or Enter) on a row: that grid's tab, then Selecionar.
        connect(g, &ResultGrid::selectRequested, this, [this, i] {
            // The letter is set from the grid that sent the request, so selecionar reads that grid
            // whatever tab was last recorded.
            codigo_ = codigo(kAbas[i]);
            FormHelper::operacao([this] { selecionar(); });
        });
        // A grid taking the focus brings its tab forward when it is shown.
        connect(qApp, &QApplication::focusChanged, g, [this, i, g](QWidget*, QWidget* now) {
            // The grid is the context of the connection, so it ends with the grid although qApp
            // lives on. Bringing the tab forward emits currentChanged, which in turn updates
            // codigo_ and the panels.
            if (now == g->grid() && sstOcorrencias->isTabVisible(i)) sstOcorrencias->setCurrentIndex(i);
        });
    }

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

// The dialog lives on the stack, so the modal call must not return before it is closed; the window
// and its grids are destroyed on leaving.
void frmLogDescartes::mostrar(const processing::LogDescartes& log, QWidget* parent) {
    frmLogDescartes lista(log, parent);
    FormHelper::mostrarModal(lista);
}

// Positions outside the tabs are clamped: -1 gives the errors' tab and 7 gives the receipts' one.
// An indexOf that finds nothing therefore still yields a kind.
TipoDescarte frmLogDescartes::tipoDaAba(int posicao) { return kAbas[qBound(0, posicao, 4)]; }

QChar frmLogDescartes::codigo(TipoDescarte tipo) {
    // One letter per entry of kAbas, in the same order, so Previsao at position 2 gives P. The
    // same string is searched in selecionar and exportar; a change to the tabs has to reach all
    // three places.
    static const char kCodigos[] = "GCPAR";
    return QChar::fromLatin1(kCodigos[posicaoDe(tipo)]);
}

frmLogDescartes::Aba& frmLogDescartes::aba(TipoDescarte tipo) { return abas_[posicaoDe(tipo)]; }
const frmLogDescartes::Aba& frmLogDescartes::aba(TipoDescarte tipo) const { return abas_[posicaoDe(tipo)]; }
int frmLogDescartes::contagem(TipoDescarte tipo) const { return aba(tipo).contagem; }
Amount frmLogDescartes::total(TipoDescarte tipo) const { return aba(tipo).total; }

void frmLogDescartes::carregar() {
    forms::posicionar(*this, 200);
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        // From the last tab to the first, so that the first one shown ends in front.
        int frente = -1;
        for (int i = 4; i >= 0; --i) {
            Aba& a = abas_[i];
            // Count and total are reset before the visibility test, so a hidden tab reports zero
            // and a repeated load does not add to the former total.
            a.contagem = 0;
            a.total = Amount();
            if (!log_.mostra(a.tipo)) {
                sstOcorrencias->setTabVisible(i, false);
                continue;
            }
            odbc::Recordset rs = log_.conjunto(a.tipo);
            // Throwing leaves the loop before a front tab is chosen. On a first load codigo_ is
            // then still null, and the two buttons have no effect.
            if (!rs.isOpen()) throw AppError(errnum::kObjectClosed, QStringLiteral("frmLogDescartes"),
                                             QStringLiteral("Operação não permitida quando o objeto está fechado."));
            a.grade->setRecordset(rs);
            // The widths as the window is designed, widened where the values would not be read whole.
            QTableView* v = a.grade->grid();
            // Each column takes the largest of three widths: the designed one, the one its
            // contents ask for and the one its heading needs. A designed width of 59 pixels with
            // contents of 70 and a heading of 40 ends at 70. The cast is needed because
            // sizeHintForColumn is public in QAbstractItemView but protected in QTableView.
            for (int c = 0; c < a.larguras.size(); ++c)
                v->setColumnWidth(c, std::max({a.larguras[c], static_cast<QAbstractItemView*>(v)->sizeHintForColumn(c),
                                           v->horizontalHeader()->sectionSizeHint(c)}));
            a.contagem = rs.recordCount();
            if (const char* campo = campoValor(a.tipo)) {
                // A row without an amount still counts; it adds nothing to the total.
                const int coluna = rs.indexOf(QString::fromLatin1(campo));
                // The field is looked up once for all rows. A missing one raises an error, since
                // skipping it would show a total of zero as if it were real.
                if (coluna < 0) throw AppError(errnum::kItemNotFound, QStringLiteral("frmLogDescartes"),
                                               QStringLiteral("Item não encontrado: ") + QString::fromLatin1(campo));
                for (int r = 0; r < rs.recordCount(); ++r)
                    if (auto v = Amount::fromVariant(rs.valueAt(r, coluna))) a.total += *v;
                // The summing walk leaves no row current, in the grid as well: a click on any
                // row then makes it the current one.
                a.grade->setCurrentRow(-1);
                {
                    // The current index is cleared with the selection model's signals held, so its
                    // listeners do not take the change for a choice by the user.
                    QSignalBlocker bloqueio(a.grade->grid()->selectionModel());
                    a.grade->grid()->selectionModel()->clearCurrentIndex();
                }
                // Moving past the last record leaves the set at its end, the state selecionar
                // reports as no record selected. An empty set has no last record to start from,
                // hence the test.
                if (!rs.isEmpty()) {
                    rs.moveLast();
                    rs.moveNext();
                }
            }
            sstOcorrencias->setTabVisible(i, true);
            // The loop runs downwards, so the last assignment is the lowest visible position: with
            // tabs 1 and 3 shown, frente is first 3 and ends as 1. It stays at -1 when the log
            // shows none.
            frente = i;
        }
        if (frente >= 0) {
            codigo_ = codigo(kAbas[frente]);
            sstOcorrencias->setCurrentIndex(frente);
            // Setting the index emits currentChanged only if the tab really changes, so the panels
            // are filled by a direct call. When the signal does come, the second call just writes
            // the same texts again.
            abaNaFrente(frente);
        }
    });
}

void frmLogDescartes::abaNaFrente(int posicao) {
    const Aba& a = abas_[posicao];
    codigo_ = codigo(a.tipo);
    // The count is scaled into an Amount only to borrow its regional number format: a count of
    // 1234 becomes the amount 1234, written without decimals. The cast comes before the product so
    // that it is computed in 64 bits and does not overflow an int.
    painelContagem->setText(QStringLiteral("Total de ocorrências: ") +
                            Amount::fromUnits(qint64(a.contagem) * Amount::kScale).format(AmountStyle::Regional, 0));
    // The errors carry no amount, so their panel is emptied; otherwise the total of the tab shown
    // before would remain.
    painelTotal->setText(a.tipo == TipoDescarte::ErroGenerico
                             ? QString()
                             : QStringLiteral("Total em R$: ") + a.total.format(AmountStyle::Regional, 2));
}

void frmLogDescartes::selecionar() {
    if (codigo_.isNull()) return;
    // From letter to position to kind: A is found at 3, which is Ajuste.
    const TipoDescarte tipo = tipoDaAba(QStringLiteral("GCPAR").indexOf(codigo_));
    odbc::Recordset rs = aba(tipo).grade->recordset();
    // A set at either end has no current row to read the key from. This is also where a tab with a
    // total stands after loading, until a row is chosen.
    if (!rs.isOpen() || rs.isBOF() || rs.isEOF()) {
        ui::MsgBox(tipo == TipoDescarte::Recebimento ? QStringLiteral("Não há registros para consulta!")
                                                     : QStringLiteral("Não há nenhum registro selecionado!"),
                   ui::vbOKOnly | ui::vbInformation);
        return;
    }
    // The detail is found by the key of the processed file plus a sequence number within it. The
    // field that holds the number differs by kind, so its name comes from processing::fonte.
    const inquiry::ChaveArqProc chave = inquiry::ChaveArqProc::daLinha(rs);
    const qint32 sequencial = rs.value(QString::fromLatin1(processing::fonte(tipo).sequencial)).toInt();
    try {
        frmDescarte_Det::mostrar(tipo, chave, sequencial, this);
    } catch (const AppError& e) {
        // A record no longer there closes its detail unseen.
        if (e.number != errnum::kObjectUnloaded) throw;
    }
}

QString frmLogDescartes::legendaExportacao(TipoDescarte tipo) {
    switch (tipo) {
    case TipoDescarte::Transacao: return QStringLiteral("Exportação - Descartes de Transações");
    case TipoDescarte::Previsao: return QStringLiteral("Exportação - Descartes de Previsões de Recebimentos");
    case TipoDescarte::Ajuste: return QStringLiteral("Exportação - Descartes de Ajustes");
    case TipoDescarte::Recebimento: return QStringLiteral("Exportação - Descartes de Recebimentos");
    case TipoDescarte::ErroGenerico: break;
    }
    // The errors have no caption of their own and fall through to this general one.
    return QStringLiteral("Exportação - Arquivos Processados");
}

// Depends on the kind alone, not on the window or its rows. The file columns come first, then
// those of the kind, each with its heading and source field; the log code and text set in the same
// case describe the export.
ListExport::Options frmLogDescartes::opcoesExportacao(TipoDescarte tipo) {
    ListExport::Options o;
    o.trimValues = false;
    o.columns = colunasArquivo();
    switch (tipo) {
    case TipoDescarte::Transacao:
        // The three amounts go out separately; Valor_Valido, which the grid shows and the tab
        // sums, is not exported. The store of the transaction also has its own columns, distinct
        // from NUM_LOJA and NOME_LOJA of the common block. The Card format marks the field with
        // the card information.
        o.columns += Colunas{
            {"DATA_HORA_OCORRENCIA", "DConc_Data_Ocorrencia"}, {"OCORRENCIA", "DConc_Ocorrencia"},
            {"NSU_ADMIN", "conc_nsu_admin"}, {"COD_ADMIN", "Adm_Codigo_Admin"},
            {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"DATA_TRANS", "Conc_Data_Transacao"},
            {"NUM_LOJA_TRANS", "Loj_Numero_Loja_Concil"}, {"NOME_LOJA_TRANS", "LOJ_NOME_LOJA_CONCIL"},
            {"INFO_TRANS", "CSint_Info_Transacao", ValueFormat::Card}, {"VALOR_TEF", "CSint_Valor_Tef"},
            {"VALOR_ADMIN", "CSint_Valor_Admin"}, {"VALOR_LOJA", "CSint_Valor_Loja"},
            {"QTD_PARCELAS", "CSint_Numero_Parcelas"}, {"DATA_CONTABIL", "CSint_Data_Contabil"},
            {"TIPO_CAPTURA", "CSint_Tipo_Captura"}, {"COD_PRODUTO", "prod_codigo"}, {"PRODUTO", "prod_nome_produto"},
            {"STATUS_TEF", "CSint_Status_Tef"}, {"STATUS_ADM", "CSint_Status_Adm"}, {"TIPO_PLANO", "CSint_Tipo_Plano"},
            {"TIPO_PLANO_DESC", "TP_DESCRICAO"}, {"COD_ESTABELECIMENTO", "CDet_Cod_Estabelecimento"},
            {"MAQUINETA", "CDet_Maquineta"}, {"NUMERO_RV", "CDet_Numero_RV"}, {"DATA_RV", "CDet_Data_RV"},
            {"DATA_PAG_RV", "CDet_Data_Pag_RV"}, {"VALIDADE_CARTAO", "CDet_Validade_Cartao"}};
        o.logCode = 601011;
        o.what = QStringLiteral("Exportação de Descartes Trans.");
        break;
    case TipoDescarte::Previsao:
        // The amounts are written one by one, from gross to charges, while the field Valor behind
        // the tab's total is left out.
        o.columns += Colunas{
            {"DATA_HORA_OCORRENCIA", "DPrec_Data_Ocorrencia"}, {"OCORRENCIA", "DPrec_Ocorrencia"},
            {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
            {"NUM_LOJA_PREC", "Loj_Numero_Loja_PRec"}, {"NOME_LOJA_PREC", "LOJ_NOME_LOJA_PREC"},
            {"NUMERO_RO", "PRec_Numero_RO"}, {"DATA_RO", "PRec_Data_RO"}, {"DATA_PAGTO", "PRec_Data_Pag"},
            {"DATA_PAGTO_REAL", "PRec_Data_Pag_Real"}, {"NUMERO_PARCELA", "PRec_Numero_Parcela"},
            {"QTD_PARCELAS", "PRec_Numero_Parcelas"}, {"VALOR_BRUTO", "PRec_Valor_Bruto"},
            {"VALOR_COMISSAO", "PRec_Valor_Comissao"}, {"VALOR_PREVISTO", "PRec_Valor_Previsto"},
            {"VALOR_CREDITO", "PRec_Valor_Credito"}, {"VALOR_ENCARGOS", "PRec_Valor_Encargos"}};
        o.logCode = 601012;
        o.what = QStringLiteral("Exportação de Desc.Prev.Receb.");
        break;
    case TipoDescarte::Ajuste:
        // NUMERO_RO and DATA_RO share their headings with the forecasts, but here they are filled
        // from Aj_Numero_RV and Aj_Data_Ajuste. The card number goes out in the Card format.
        o.columns += Colunas{
            {"DATA_HORA_OCORRENCIA", "DAj_Data_Ocorrencia"}, {"OCORRENCIA", "DAj_Ocorrencia"},
            {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
            {"NUM_LOJA_AJ", "Loj_Numero_Loja_Aj"}, {"NOME_LOJA_AJ", "LOJ_NOME_LOJA_AJ"}, {"NUMERO_RO", "Aj_Numero_RV"},
            {"DATA_RO", "Aj_Data_Ajuste"}, {"DATA_PAGTO", "PRec_Data_Pag"}, {"IDENTIFICADOR", "Aj_Identificador"},
            {"NSU_ADMIN", "conc_nsu_admin"}, {"DATA_TRANS", "Conc_Data_Transacao"}, {"RV_ORIGINAL", "Aj_RV_Original"},
            {"VALOR_AJUSTE", "Aj_Valor_Ajuste"}, {"DATA_CARTA", "Aj_Data_Carta"},
            {"MES_REFERENCIA", "Aj_Mes_Referencia"}, {"NUM_REFERENCIA", "Aj_Num_Referencia"},
            {"NUM_CARTAO", "Aj_Num_Cartao", ValueFormat::Card}, {"COD_MOTIVO", "Mot_Codigo"},
            {"MOTIVO", "MOT_DESCRICAO"}, {"COD_PRODUTO", "prod_codigo"}, {"PRODUTO", "prod_nome_produto"}};
        o.logCode = 601013;
        o.what = QStringLiteral("Exportação de Desc.de Ajustes");
        break;
    case TipoDescarte::Recebimento:
        // VALOR_CREDITO comes from the same field the tab sums, so the exported rows can be
        // checked against the total in the status bar.
        o.columns += Colunas{
            {"DATA_HORA_OCORRENCIA", "DRec_Data_Ocorrencia"}, {"OCORRENCIA", "DRec_Ocorrencia"},
            {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
            {"NUM_LOJA_REC", "Loj_Numero_Loja_Rec"}, {"NOME_LOJA_REC", "LOJ_NOME_LOJA_REC"},
            {"DATA_PAGTO", "Rec_Data_Pag"}, {"BANCO", "Rec_Banco"}, {"AGENCIA", "Rec_Agencia"},
            {"CONTA_CORRENTE", "Rec_Conta_Corrente"}, {"VALOR_CREDITO", "Rec_Valor_Credito"},
            {"INFO_RECEBIMENTO", "Rec_Info_Recebimento"}};
        o.logCode = 601014;
        o.what = QStringLiteral("Exportação de Desc.de Receb.");
        break;
    case TipoDescarte::ErroGenerico:
        // The sequence number is exported although the grid does not show it.
        o.columns += Colunas{{"SEQ_OCORRENCIA", "EGen_Sequencial"},
                                   {"DATA_OCORRENCIA", "EGen_Data_Ocorrencia"},
                                   {"OCORRENCIA", "EGen_Ocorrencia"}};
        // The errors' export has no code of its own: it logs under the receipts' one.
        o.logCode = 601014;
        o.what = QStringLiteral("Exportação de Erros");
        break;
    }
    return o;
}

void frmLogDescartes::exportar() {
    if (codigo_.isNull()) return;
    const TipoDescarte tipo = tipoDaAba(QStringLiteral("GCPAR").indexOf(codigo_));
    odbc::Recordset rs = aba(tipo).grade->recordset();
    // Only the number of rows matters here, not the current one: the whole tab is exported, so the
    // action works right after loading, when no row is selected yet.
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há nenhum registro selecionado!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    const QString caminho = frm_Exportacao::mostrar(legendaExportacao(tipo), this);
    // A path that is empty or all blanks ends the export without a message, before anything is
    // written.
    if (caminho.trimmed().isEmpty()) return;
    // The path goes on as it was typed, blanks included.
    if (ListExport::exportList(caminho, rs, opcoesExportacao(tipo))) {
        // After a successful export the first row becomes current, in the grid and in the set
        // alike; when exportList returns false both are left as they are.
        aba(tipo).grade->setCurrentRow(0);
        rs.moveFirst();
    }
}
