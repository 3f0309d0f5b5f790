#include "receivables/frmSaldoEmAberto.h"
#include "data_access/Database.h"

#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "receivables/frmSaldoEmAberto_Det.h"
#include "shell/DataCombo.h"
#include "shell/FormBase.h"
#include "shell/InquiryKeys.h"
#include "shell/ResultGrid.h"
#include "shell/funcs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {
        ModelColumn("Adm_Nome_Administradora", "Administradora", ColumnFormat::Text),
        ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
        ModelColumn("PRec_Numero_RO", "Número RO", ColumnFormat::Text),
        ModelColumn("PRec_Data_RO", "Data Mov."),
        ModelColumn("Sld_Numero_Parcela", "#P"),
        ModelColumn("PRec_Data_Pag", "Data Pagto."),
        ModelColumn("PRec_Valor_Bruto", "Valor Bruto", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Comissao", "Valor Taxa", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Encargos", "Valor Serv.", ColumnFormat::Custom),
        ModelColumn("PRec_Valor_Liquido", "Valor Líquido", ColumnFormat::Custom),
    };
    for (ModelColumn& c : d.colunas)
        if (c.format == ColumnFormat::Custom)
            c.formatter = [](const QVariant& v) {
                return !v.isValid() || v.isNull() ? QString() : inquiry::InquiryWindow::moeda(std::llround(v.toDouble() * 10000.0));
            };
    d.botoes = {QStringLiteral("cmdSelecionar"), QStringLiteral("cmdExportar")};
    d.textoContagem = QStringLiteral("Total de reg.: ");
    d.totais = {{QStringLiteral("Total bruto: "), QStringLiteral("PRec_Valor_Bruto")},
                {QStringLiteral("Total comissão: "), QStringLiteral("PRec_Valor_Comissao")},
                {QStringLiteral("Total serv.: "), QStringLiteral("PRec_Valor_Encargos")},
                {QStringLiteral("Total líquido: "), QStringLiteral("PRec_Valor_Liquido")}};
    d.legendaExportacao = QStringLiteral("Exportação - Previsão de Recebimentos");
    // Values as the result delivers them: a status of two blanks stays two blanks.
    d.aparar = false;
    d.colunasExportacao = inquiry::colunasExportacao({
        {"COD_ADMIN", "Adm_Codigo_Admin"}, {"NOME_ADMIN", "Adm_Nome_Administradora"},
        {"NUM_LOJA", "Loj_Numero_Loja"}, {"NOME_LOJA", "LOJ_NOME_LOJA"}, {"NUMERO_RO", "PRec_Numero_RO"},
        {"DATA_RO", "PRec_Data_RO"}, {"DATA_PAGTO_REAL", "PRec_Data_Pag_Real"}, {"DATA_PAGTO_PREV", "PRec_Data_Pag"},
        {"MF", "PRec_Conc_Admin_Mov_Financ"}, {"MB", "PRec_Concil_Bancaria"}, {"VALOR_BRUTO", "PRec_Valor_Bruto"},
        {"VALOR_ENCARGOS", "PRec_Valor_Encargos"}, {"VALOR_COMISSAO", "PRec_Valor_Comissao"},
        {"VALOR_REJEITADO", "PRec_Valor_Rejeitado"}, {"VALOR_LIQUIDO", "PRec_Valor_Liquido"},
        {"VALOR_PREVISTO", "PRec_Valor_Previsto"}, {"VALOR_AJUSTADO", "PRec_Valor_Ajustado"},
        {"VALOR_CREDITO", "PRec_Valor_Credito"}, {"NUMERO_PARCELA", "PRec_Numero_Parcela"},
        {"QTD_PARCELAS", "PRec_Numero_Parcelas"}, {"VALOR_RETIDO", "PRec_Valor_Retido"}});
    d.codigoLog = 601020;
    d.textoLog = QStringLiteral("Exportação de Saldo em Aberto");
    return d;
}

inquiry::Moldura moldura() {
    inquiry::Moldura m;
    m.cabeca = QStringLiteral("               SELECT DISTINCT grid.*") + QStringLiteral("     FROM VW_Saldo_Admin_GRID grid");
    m.introFiltro = QStringLiteral("    WHERE ");
    m.juncao = true;
    m.juncaoAntes = QStringLiteral("        , CNC_Usuario_Admin usu");
    m.juncaoUsuario = QStringLiteral("    WHERE UPPER(usu.usu_nome_usuario) = UPPER(");
    m.juncaoDepois = QStringLiteral(")") + QStringLiteral("      and grid.Adm_Codigo_Admin = usu.Adm_Codigo_Admin ");
    return m;
}

QLineEdit* caixaTexto(QWidget& form, const QString& nome, int maximo) {
    auto* t = new QLineEdit(&form);
    t->setObjectName(nome);
    t->setMaxLength(maximo);
    return t;
}

QComboBox* combo(QWidget& form, const QString& nome) {
    auto* c = new QComboBox(&form);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}  // namespace

frmSaldoEmAberto::frmSaldoEmAberto(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSaldoEmAberto"));
    setWindowTitle(QStringLiteral("Saldo em Aberto"));

    dcAdmin = combo(*this, QStringLiteral("dcAdmin"));
    dcLoja = combo(*this, QStringLiteral("dcLoja"));
    txtRO = caixaTexto(*this, QStringLiteral("txtRO"), 12);
    txtOrdemCredito = caixaTexto(*this, QStringLiteral("txtOrdemCredito"), 15);
    mov_ = std::make_unique<inquiry::Periodo>(*this, QStringLiteral("chkIntervaloMov"), QString(),
                                              QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"));
    pag_ = std::make_unique<inquiry::Periodo>(*this, QStringLiteral("chkIntervaloPag"), QString(),
                                              QStringLiteral("dtpInicialPag"), QStringLiteral("dtpFinalPag"));

    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    auto* fFiltros = new QFormLayout(filtros);
    fFiltros->addRow(QStringLiteral("Administradora:"), dcAdmin);
    fFiltros->addRow(QStringLiteral("Loja:"), dcLoja);
    auto* adicionais = new QGroupBox(QStringLiteral("Filtros Adicionais"), this);
    auto* fAdicionais = new QFormLayout(adicionais);
    fAdicionais->addRow(QStringLiteral("Resumo de Operação:"), txtRO);
    fAdicionais->addRow(QStringLiteral("Nº da Ordem de Crédito:"), txtOrdemCredito);
    fAdicionais->addRow(QStringLiteral("Data de Movimento"), mov_->layout);
    fAdicionais->addRow(QStringLiteral("Data de Pagamento"), pag_->layout);

    auto* cmdLocalizar = inquiry::botao(*this, QStringLiteral("cmdLocalizar"), QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    auto* cmdSelecionar = inquiry::botao(*this, QStringLiteral("cmdSelecionar"), QStringLiteral("&Selecionar"));
    auto* cmdExportar = inquiry::botao(*this, QStringLiteral("cmdExportar"), QStringLiteral("&Exportar"));
    auto* cmdLimpar = inquiry::botao(*this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    auto* cmdSair = inquiry::botao(*this, QStringLiteral("cmdSair"), QStringLiteral("Sai&r"));
    cmdSair->setShortcut(Qt::Key_Escape);
    auto* cmdAjuda = inquiry::botao(*this, QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"));
    cmdAjuda->setEnabled(false);

    auto* listagem = new QGroupBox(QStringLiteral("Listagem dos Registros"), this);
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"), listagem);
    (new QVBoxLayout(listagem))->addWidget(lista_);

    auto* topo = new QHBoxLayout;
    topo->addWidget(filtros);
    topo->addWidget(adicionais);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdLocalizar, cmdSelecionar, cmdExportar, cmdLimpar}) botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    botoes->addWidget(cmdAjuda);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(botoes);
    layout->addWidget(listagem, 1);

    consulta_ = new inquiry::InquiryWindow(*this, *lista_, definicao());
    base_ = new FormBase(*this, FormBase::Conta);
    base_->setCarga([this] { carregar(); });

    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { localizar(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { selecionar(); });
    connect(lista_, &ResultGrid::selectRequested, this, [this] { selecionar(); });
    connect(cmdExportar, &QPushButton::clicked, this, [this] { FormBase::operacao([this] { consulta_->exportar(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
}

frmSaldoEmAberto::~frmSaldoEmAberto() = default;

bool frmSaldoEmAberto::VerificaRecordset(bool isClear) { return consulta_->VerificaRecordset(isClear); }

void frmSaldoEmAberto::carregar() {
    move(3, 3);
    funcs::FC_Preenche_Administradoras_Lojas(*dcAdmin, *dcLoja);
}

bool frmSaldoEmAberto::filtros(inquiry::InquiryStatement& q) {
    q = inquiry::InquiryStatement(moldura());
    if (!q.filtroAdministradora(*dcAdmin, QStringLiteral("grid.Adm_Codigo_Admin"))) return false;
    if (!q.filtroLoja(*dcLoja, QStringLiteral("grid.Loj_Numero_Loja"))) return false;
    if (!txtRO->text().isEmpty()) q.comecaCom(QStringLiteral("ro"), QStringLiteral("grid.PRec_Numero_RO"), txtRO->text());
    if (!txtOrdemCredito->text().isEmpty())
        q.comecaCom(QStringLiteral("ordem"), QStringLiteral("grid.Sld_Ordem_Credito"), txtOrdemCredito->text());
    if (mov_->ativo())
        q.periodo(QStringLiteral("mov"), QStringLiteral(" PRec_Data_RO"), mov_->de->date(), mov_->ate->date(), false);
    if (pag_->ativo())
        q.periodo(QStringLiteral("pag"), QStringLiteral(" PRec_Data_Pag"), pag_->de->date(), pag_->ate->date(), false);
    return true;
}

void frmSaldoEmAberto::localizar() {
    FormBase::consulta([this] {
        if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
        inquiry::InquiryStatement q;
        if (!filtros(q)) return;
        consulta_->mostrar(q.executar(database::connection()));
    });
}

void frmSaldoEmAberto::limpar() {
    DataCombo::limpar(*dcAdmin);
    DataCombo::limpar(*dcLoja);
    txtRO->clear();
    txtOrdemCredito->clear();
    mov_->marcar();
    pag_->marcar();
    consulta_->limpar();
}

void frmSaldoEmAberto::selecionar() {
    // A detail that finds no item has said so; this window stays as it was.
    FormBase::operacao([this] {
        consulta_->selecionar([this](const odbc::Recordset& rs) {
            const inquiry::ChaveSaldo chave = inquiry::ChaveSaldo::daLinha(rs);
            chave.publicar();
            frmSaldoEmAberto_Det detalhe(chave, this);
            inquiry::abrirDetalhe(detalhe, false);
        });
    });
}
