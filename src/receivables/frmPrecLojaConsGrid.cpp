/*
 * Shows the store's receivables forecast with its totals, and opens from a line either the RV's
 * detail or the transactions behind it. The list behaviour lies in InquiryResult, which definicao
 * sets up with columns, buttons and export layout, and which carregar, selecionar and exportar
 * call. A chosen line goes to abrir, which falls back to transacoes when there is no RV or its
 * detail fails. The base form gets an empty requery function, so this list does not run its search
 * again.
 */
#include "receivables/frmPrecLojaConsGrid.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/ErrorBoxes.h"
#include "forms/FilterForm.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "receivables/ChavePrevisao.h"
#include "receivables/Janelas.h"
#include "receivables/frmPrevRec_Det.h"


namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// "#.##0,00;(#.##0,00)": negative values between parentheses.
QString valor(const QVariant& v) {
    // A value that gives no amount, such as null, leaves the cell empty. A negative one is negated
    // before formatting, so the parentheses replace the minus sign: with Brazilian separators,
    // -1234.5 shows as (1.234,50).
    const auto a = Amount::fromVariant(v);
    if (!a) return QString();
    return a->isNegative() ? u'(' + (-*a).format(AmountStyle::Regional) + u')' : a->format(AmountStyle::Regional);
}

QList<ModelColumn> colunas() {
    // Captions are read as UTF-8 because some carry accents; the field names are plain ASCII.
    const struct {
        const char* campo;
        const char* legenda;
        ColumnFormat formato;
    } tabela[] = {
        {"Adm_Nome_Administradora", "Administradora", ColumnFormat::Text},
        {"Loj_Nome_Loja", "Loja", ColumnFormat::Text},
        {"data_transacao", "Mvto.", ColumnFormat::Date},
        {"data_pagamento", "Venc.(Lj)", ColumnFormat::Date},
        {"Numero_Parcela", "#P", ColumnFormat::Text},
        {"PRec_Data_Pag_Real", "Venc.(Adm)", ColumnFormat::Date},
        {"Prec_Numero_RO", "No. RO", ColumnFormat::Text},
        {"valor_bruto_loja", "Bruto Loja", ColumnFormat::Custom},
        {"valor_bruto_adm", "Bruto ADM", ColumnFormat::Custom},
        {"valor_liquido_loja", "Líq.Loja", ColumnFormat::Custom},
        {"valor_liquido_adm", "Líq.ADM", ColumnFormat::Custom},
        {"difLojaAdm", "Dif.LJXADM", ColumnFormat::Custom},
        {"valor_credito", "Crédito", ColumnFormat::Custom},
        {"MV", "MV", ColumnFormat::Text},
        {"PRec_Conc_MovFinanc", "MF", ColumnFormat::Text},
        {"PRec_Concil_Bancaria", "MB", ColumnFormat::Text},
    };
    QList<ModelColumn> r;
    for (const auto& c : tabela) {
        ModelColumn m(QString::fromLatin1(c.campo), QString::fromUtf8(c.legenda), c.formato);
        // Custom marks the money columns, which get the formatter and right alignment. The
        // caption-length test after this applies to any format: today it catches "#P", "MV", "MF"
        // and "MB", and a new two-character caption would be centred too, even over a money
        // column.
        if (c.formato == ColumnFormat::Custom) {
            m.formatter = valor;
            m.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        // The instalment and the three statuses are a few characters each.
        if (m.caption.size() == 2) m.alignment = Qt::AlignCenter;
        r.append(m);
    }
    return r;
}

inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = colunas();
    d.botoes = {QStringLiteral("cmdSelecionar"), QStringLiteral("cmdExportar")};
    d.legendaExportacao = QStringLiteral("Exportação - Previsão de Recebimentos");
    d.mensagemExportacaoSemLinha = QStringLiteral("Nenhum registro foi selecionado!");
    // Each pair is the exported column's name and the result field that fills it. The result must
    // also carry fields the grid does not show, such as Prod_Codigo and PRec_Data_RO. Three due
    // dates are easy to swap: DATA_VENCIMENTO is data_pagamento, the EFETIVO one is
    // PRec_Data_Pag_Real and the PREV one is PRec_Data_Pag.
    d.colunasExportacao = inquiry::colunasExportacao({
        {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"}, {"NUM_LOJA", "Loj_Numero_Loja"},
        {"NOME_LOJA", "Loj_Nome_Loja"}, {"DATA_MOVIMENTO", "data_transacao"}, {"DATA_VENCIMENTO", "data_pagamento"},
        {"DATA_VENCIMENTO_EFETIVO", "PRec_Data_Pag_Real"}, {"COD_PRODUTO", "Prod_Codigo"},
        {"NOME_PRODUTO", "Prod_Nome_Produto"}, {"NUMERO_RV", "PRec_Numero_RO"}, {"MV", "MV"},
        {"MF", "PRec_Conc_MovFinanc"}, {"MB", "PRec_Concil_Bancaria"}, {"VALOR_BRUTO_LOJA", "valor_bruto_loja"},
        {"VALOR_LIQUIDO_LOJA", "valor_liquido_loja"}, {"VALOR_BRUTO_ADM", "valor_bruto_adm"},
        {"VALOR_LIQUIDO_ADM", "valor_liquido_adm"}, {"VALOR_DIF_LOJA_ADM", "difLojaAdm"},
        {"VALOR_CREDITO", "valor_credito"}, {"NUMERO_PARCELA", "Numero_Parcela"}, {"DATA_RO", "PRec_Data_RO"},
        {"DATA_VENCIMENTO_PREV", "PRec_Data_Pag"}});
    d.aparar = false;
    d.codigoLog = 601016;
    d.textoLog = QStringLiteral("Exportação de Prev.Rec.Loja");
    return d;
}

const QString kPergunta = QStringLiteral("Não possivel exibir as informações do RV. Deseja visualizar as transações?");

}  // namespace

frmPrecLojaConsGrid::frmPrecLojaConsGrid(const odbc::Recordset& rs, const receivables::TotaisPrevRecLoja& totais,
                                         QWidget* parent)
    : ListForm(QStringLiteral("frmPrecLojaConsGrid"), QStringLiteral("Listagem - Previsão de Recebimentos"), rs, {}, parent),
      totais_(totais) {
    using namespace forms::layout;
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    // One panel for the count and five for the totals, as escreverPaineis fills them.
    dgCons->setPanelCount(6);
    Column {
        Grow(Group("Listagem dos Registros", Column { dgCons })),
        Row { Button("cmdSelecionar", "Se&lecionar").isDefault(), Button("cmdExportar", "&Exportar"), st,
              Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    resize(1010, 520);
    // Built after the layout is attached, since definicao refers to its buttons by name; renaming
    // a button there means renaming it here.
    lista_ = new inquiry::InquiryResult(*this, *dgCons, definicao());
    ligar(*dgCons);
}

frmPrecLojaConsGrid::~frmPrecLojaConsGrid() = default;

// The held result binds the rows and enables Selecionar and Exportar only with rows.
void frmPrecLojaConsGrid::carregar() {
    ui::Hourglass ampulheta;
    lista_->mostrar(rs());
    escreverPaineis();
}

void frmPrecLojaConsGrid::escreverPaineis() {
    const struct {
        const char* texto;
        Amount valor;
    } paineis[] = {{"Vlr Bruto Loja: ", totais_.brutoLoja}, {"Vlr Líq. Loja: ", totais_.liquidoLoja},
                   {"Vlr Bruto Adm.: ", totais_.brutoAdm},  {"Vlr Líq. Adm.: ", totais_.liquidoAdm},
                   {"Vlr Crédito: ", totais_.credito}};
    dgCons->setPanelText(1, QStringLiteral("Tot de resumos: ") + fmt::number(linhas(), 0, true));
    // Panels count from 1 and the first holds the line count, so entry 0 goes to panel 2 and entry
    // 4 to panel 6. Another total needs a higher bound here and a larger panel count in the
    // constructor.
    for (int i = 0; i < 5; ++i)
        dgCons->setPanelText(i + 2, QString::fromUtf8(paineis[i].texto) + paineis[i].valor.format(AmountStyle::Regional));
}

// Under the inquiry error box, as the search that opened the list.
void frmPrecLojaConsGrid::selecionar() {
    FormHelper::consulta([this] { lista_->selecionar([this](const odbc::Recordset& linha) { abrir(linha); }); });
}

void frmPrecLojaConsGrid::exportar() { lista_->exportar(); }

// The RV's detail when the line has one. A detail that cannot show its RV (it closed in its
// load) or fails to show, offers the line's transactions instead.
void frmPrecLojaConsGrid::abrir(const odbc::Recordset& linha) {
    // Without a number there is no RV to open, so the transactions come up directly, with no
    // question asked.
    if (linha.isNull(QStringLiteral("PRec_Numero_RO"))) {
        transacoes(linha);
        return;
    }
    receivables::ChavePrevisao chave = receivables::ChavePrevisao::daLinha(linha);
    // Blanks around the two text codes are removed so that column padding does not become part of
    // the key.
    chave.admin = chave.admin.trimmed();
    chave.numeroRO = chave.numeroRO.trimmed();
    QString pergunta;
    // Building the detail is inside the try as well as showing it, since either can fail. After a
    // normal showing the method returns, so everything below the catch is the failure path.
    try {
        frmPrevRec_Det detalhe(chave, this);
        // The pointer goes back to normal before the modal window opens, or the busy one could
        // stay while the user works in it.
        ui::restorePointer();
        FormHelper::mostrarModal(detalhe);
        return;
    } catch (const std::exception& e) {
        // Turns any exception into one with a number, so the two cases can be told apart. A detail
        // that closed itself gives the plain question; any other error adds its text two line
        // breaks below.
        const AppError erro = ErrorBoxes::comoAppError(e);
        pergunta = kPergunta;
        if (erro.number != errnum::kObjectUnloaded) pergunta += QStringLiteral("\r\r") + ErrorBoxes::textoErro(erro);
    }
    // Needed again here, because a failure in the constructor skips the restore inside the try.
    ui::restorePointer();
    if (ui::MsgBox(pergunta, ui::vbYesNo | ui::vbQuestion, QStringLiteral("Atenção")) == ui::vbYes) transacoes(linha);
}

void frmPrecLojaConsGrid::transacoes(const odbc::Recordset& linha) {
    // The list lies in a library below; a program may leave it out.
    const auto& lista = receivables::janelas().transacoes;
    if (!lista) {
        ui::MsgBox(QStringLiteral("A listagem de transações não está disponível nesta versão."), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    odbc::Recordset rs;
    Amount total;
    // The first function runs the line's statement, limited to what the current user may see, and
    // the second sums Valor_Valido over the rows read. When the read returns false, no list opens.
    if (!inquiry::FilterForm::ler([&linha] {
            return database::onData(database::Envio::visiveis(visibilidade::Regra::atual(), receivables::comandoPrevRecLoja(linha)));
        }, rs,
                                  [&total](const odbc::Recordset& r) { total = inquiry::somar(r, QStringLiteral("Valor_Valido")); }))
        return;
    // The shared list shows transactions of no particular inquiry: its view is set whole.
    lista(rs, total, QStringLiteral("Listagem - Previsão de Recebimentos (Visão Loja)"), receivables::VisaoTransacoes{}, this);
}
