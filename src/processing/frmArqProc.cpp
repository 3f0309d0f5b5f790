#include "processing/frmArqProc.h"
#include "data_access/Database.h"

#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "processing/ChaveArqProc.h"
#include "shell/funcs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

// Item text, item data and the explanation the label shows, in the list's order.
struct ItemStatus {
    const char* texto;
    int codigo;
    const char* explicacao;
};
constexpr int kDescarteFinanceiro = 998;
const ItemStatus kStatus[] = {
    {"Ok", 0, "Arquivo Processado com Sucesso"},
    {"Ok com Descartes", 1,
     "Descarte gerado por possível reprocessamento de arquivo, duplicidade de transações, etc. "
     "As informações provavelmente já estão contidas no ZEL. Selecione o arquivo e clique em <Log> para mais detalhes"},
    {"Ok com Descarte Financeiro", kDescarteFinanceiro,
     "Atenção: Possível Descarte Total ou Parcial de Vendas, Pagamentos, Previsões ou Ajustes. "
     "Essa situação pode gerar Divergência nos recebimentos. Selecione o arquivo e clique em <Log> para mais detalhes"},
    {"Arquivo Inválido", 3, "Arquivo Inválido"},
    {"Processando", 999, "Processando Arquivo"},
};

const QString kTabela = QStringLiteral(" * FROM VW_Arquivos_Proc_GRID ");

inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    d.colunas = {ModelColumn("Or_Nome", "Origem", ColumnFormat::Text),
                 ModelColumn("Loj_Nome_Loja", "Loja", ColumnFormat::Text),
                 ModelColumn("AProc_Data_Movimento", "Data Mov."),
                 ModelColumn("AProc_Data_Entrada", "Data do Proces."),
                 ModelColumn("AProc_Nome_Arquivo", "Nome do Arquivo", ColumnFormat::Text),
                 ModelColumn("SArq_Descricao", "Status", ColumnFormat::Text),
                 ModelColumn("Loj_Ind_Ativa", "Ativa", ColumnFormat::Text)};
    d.fraseLocalizar = ErrorBoxes::kOperacao;
    d.textoContagem = QStringLiteral("Total de Arquivos Processados: ");
    d.legendaExportacao = QStringLiteral("Exportação - Arquivos Processados");
    d.colunasExportacao = inquiry::colunasExportacao({{"ORIGEM", "OR_NOME"},
                                                      {"LOJA", "LOJ_NOME_LOJA"},
                                                      {"DATA_MOV", "AProc_Data_Movimento"},
                                                      {"DATA_PROC", "AProc_Data_Entrada"},
                                                      {"STATUS", "SArq_Descricao"},
                                                      {"ATIVA", "Loj_Ind_Ativa"}});
    d.codigoLog = 601006;
    d.textoLog = QStringLiteral("Exportação de Arq. Processados");
    return d;
}

// The frame of the search: with "latest only" the one row of the latest processing, on each
// database kind (SQL Server's limit follows SELECT, Oracle's wraps the ordered query).
inquiry::Moldura moldura(const QString& conn, bool ultimo) {
    inquiry::Moldura m;
    m.conectivo = inquiry::Conectivo::Nenhum;
    const int tipo = FuncSQL::fnTipoBanco(conn);
    const QString top = ultimo && tipo == FuncSQL::kSqlServer ? FuncSQL::fnSQLTop(conn, 1) : QString();
    m.cabeca = QStringLiteral("SELECT") + top + kTabela;
    m.cabecaComFiltro = QStringLiteral("SELECT ") + top + kTabela + QStringLiteral("WHERE ");
    if (!ultimo) return m;
    m.ordem = QStringLiteral(" ORDER BY AProc_Data_Entrada DESC");
    if (tipo == FuncSQL::kOracle) {
        m.cabeca.prepend(QStringLiteral("SELECT * FROM ("));
        m.cabecaComFiltro.prepend(QStringLiteral("SELECT * FROM ("));
        m.ordem += QStringLiteral(") WHERE") + FuncSQL::fnSQLTop(conn, 1);
    } else if (tipo == FuncSQL::kPostgreSQL) {
        m.ordem += FuncSQL::fnSQLTop(conn, 1);
    }
    return m;
}

}  // namespace

QString frmArqProc::explicacaoStatus(int posicao) {
    if (posicao < 0 || posicao >= int(std::size(kStatus))) return QString();
    return QString::fromUtf8(kStatus[posicao].explicacao);
}

frmArqProc::frmArqProc(QWidget* parent)
    : InquiryForm(QStringLiteral("frmArqProc"), QStringLiteral("Arquivos Processados"), parent) {
    using namespace forms::layout;
    intervalo_ = new PeriodWidget(this, {QStringLiteral("chkIntervalo"), QStringLiteral("dtpInicial"),
                                         QStringLiteral("dtpFinal"), QStringLiteral("lblDe"), QStringLiteral("lblAte")});
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgDatas = new QTableView;
    dgDatas->setObjectName(QStringLiteral("dgDatas"));
    auto* datas = new QStandardItemModel(0, 3, dgDatas);
    datas->setHorizontalHeaderLabels({QStringLiteral("Origem"), QStringLiteral("Loja"), QStringLiteral("Data de Processamento")});
    dgDatas->setModel(datas);
    dgDatas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgDatas->horizontalHeader()->setStretchLastSection(true);
    Column {
        Row { Group("Filtros", Column {
                  Check("chkExibirUltimoProc", "Exibir apenas o último processamento do arquivo").bind(chkExibirUltimoProc),
                  Form { "Status:", Column { Combo("dcStatus").bind(dcStatus), Label("lDescStatus", QString()).bind(lDescStatus) },
                         "Situação:", Combo("dcSituacao").bind(dcSituacao),
                         "Origem:", Combo("dcOrigem").editable().bind(dcOrigem),
                         "Loja:", Combo("dcLojas").editable().bind(dcLojas) } }),
              Column { Group("Intervalo de Movimento", Column { intervalo_ }),
                       Row { Button("cmdLocalizar", "Localizar").isDefault(), Button("cmdImprime", "Imprimir").enabled(false) },
                       st } },
        Grow(Tabs(QStringLiteral("tabLista"),
                  {Tab{"Arquivos Processados", Column { lista_ }.margins(0)},
                   Tab{"Arquivos Previstos", Column { dgDatas }.margins(0)}},
                  &tabLista)),
        Row { Button("cmdExporta", "&Exportar"), Button("cmdLog", "&Log").enabled(false), Button("cmdAjuda", "&Ajuda"),
              st, Button("cmdSelecionar", "&Selecionar").enabled(false), Button("cmdLimpar", "&Limpar"), Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    // One status bar under both lists: panel 1 the processed files, panel 2 the expected dates.
    layout()->addWidget(lista_->statusBar());
    lista_->setPanelCount(2);
    lDescStatus->setWordWrap(true);
    for (const ItemStatus& s : kStatus) dcStatus->addItem(QString::fromUtf8(s.texto), s.codigo);
    dcStatus->setCurrentIndex(-1);
    dcSituacao->addItem(QStringLiteral("Ativa"), 1);
    dcSituacao->addItem(QStringLiteral("Inativa"), 0);
    dcSituacao->setCurrentIndex(-1);
    connect(dcStatus, &QComboBox::currentIndexChanged, this,
            [this](int i) { lDescStatus->setText(explicacaoStatus(i)); });
    DataCombo::definirColunas(*dcOrigem, QStringLiteral("Or_Nome"), QStringLiteral("Or_Codigo"));
    ligar(*lista_, definicao());
    connect(findChild<QPushButton*>(QStringLiteral("cmdExporta")), &QPushButton::clicked, this,
            [this] { FormHelper::operacao([this] { exportar(); }); });
    connect(findChild<QPushButton*>(QStringLiteral("cmdLog")), &QPushButton::clicked, this,
            [this] { FormHelper::operacao([this] { log(); }); });
}

frmArqProc::~frmArqProc() = default;

void frmArqProc::carregar() {
    FormHelper::operacao([this] {
        intervalo_->start()->setDate(Clock::today());
        intervalo_->end()->setDate(Clock::today());
        DataCombo::definirOrigem(*dcOrigem, database::onData(QStringLiteral("CNC_CONS_OR NULL, NULL")));
        funcs::FC_Preenche_Lojas(*dcLojas);
        intervalo_->tick();
    });
}

bool frmArqProc::validar() {
    if (!funcs::FC_Valida_Loja(*dcLojas)) return false;
    lista_->setPanelText(1, QStringLiteral("Processando a consulta, aguarde ..."));
    lista_->setPanelText(2, QString());
    if (auto* m = qobject_cast<QStandardItemModel*>(dgDatas->model())) m->setRowCount(0);
    return true;
}

bool frmArqProc::filtros(inquiry::InquiryStatement& q, const QString& conn) {
    q = inquiry::InquiryStatement(moldura(conn, chkExibirUltimoProc->isChecked()));
    // Each condition carries its blanks; every one after the first follows "AND".
    const auto e = [&q] { return q.clausulas().isEmpty() ? QString() : QStringLiteral("AND"); };
    const QString origem = DataCombo::valor(*dcOrigem);
    if (!origem.isEmpty()) q.igualTexto(QStringLiteral("origem"), QStringLiteral(" Or_Codigo"), origem, e(), QStringLiteral(" "));
    const QString loja = DataCombo::valor(*dcLojas);
    QString lojas;
    bool semLojas = false;
    if (!loja.isEmpty()) {
        lojas = funcs::FC_Hierarquia_Loja(loja.toInt(), true);
    } else if (!funcs::fnUsuarioAdmin(globals::gsUsuario)) {
        funcs::FC_Lista_Loja(lojas);
        // A user without stores sees nothing: the search answers empty, as any empty search.
        semLojas = lojas.trimmed().isEmpty();
        if (semLojas) lojas = QStringLiteral("NULL");
    }
    if (!lojas.isEmpty()) {
        inquiry::Clausula c;
        c.chave = QStringLiteral("loja");
        c.antes = e();
        c.coluna = QStringLiteral(" Loj_Numero_Loja");
        c.condicao = QStringLiteral(" in (") + lojas + QStringLiteral(") ");
        c.valor = loja;
        c.vazia = semLojas;
        q.clausula(c);
    }
    if (dcSituacao->currentIndex() >= 0)
        q.igualTexto(QStringLiteral("situacao"), QStringLiteral(" Loj_Ind_Ativa"),
                     dcSituacao->currentData().toInt() == 1 ? QStringLiteral("S") : QStringLiteral("N"), e(),
                     QStringLiteral(" "));
    if (intervalo_->active()) {
        inquiry::Clausula c;
        c.tipo = inquiry::Clausula::Tipo::Periodo;
        c.chave = QStringLiteral("periodo");
        c.antes = e();
        c.coluna = QStringLiteral(" AProc_Data_Movimento ");
        c.valor = intervalo_->start()->date();
        c.ate = intervalo_->end()->date();
        c.comHora = true;
        q.clausula(c);
    }
    if (dcStatus->currentIndex() >= 0) {
        const int codigo = dcStatus->currentData().toInt();
        inquiry::Clausula c;
        c.chave = QStringLiteral("status");
        c.antes = q.clausulas().isEmpty() ? QString() : QStringLiteral(" AND");
        c.coluna = QStringLiteral(" Aproc_Ind_Status");
        c.condicao = QStringLiteral(" = ") + QString::number(codigo == kDescarteFinanceiro ? 1 : codigo);
        if (codigo == kDescarteFinanceiro)
            c.condicao += (origem.isEmpty() ? QStringLiteral(" AND ") : QStringLiteral("AND")) +
                          QStringLiteral(" (Tot_Desc_Aj > 0 or Tot_Desc_PRec > 0)");
        c.valor = codigo;
        q.clausula(c);
    }
    return true;
}

void frmArqProc::depoisDaBusca() {
    const odbc::Recordset rs = resultado();
    if (!rs.isOpen() || rs.recordCount() > 0) return;
    const int datas = dgDatas->model()->rowCount();
    if (datas == 0) {
        lista_->setPanelText(1, QStringLiteral("Nenhum registro encontrado!"));
        lista_->setPanelText(2, QString());
    } else {
        tabLista->setCurrentIndex(1);
    }
}

void frmArqProc::limparFiltros() {
    DataCombo::limpar(*dcOrigem);
    DataCombo::limpar(*dcLojas);
    dcSituacao->setCurrentIndex(-1);
    intervalo_->tick();
    if (auto* m = qobject_cast<QStandardItemModel*>(dgDatas->model())) m->setRowCount(0);
    tabLista->setCurrentIndex(0);
}

void frmArqProc::abrir(const odbc::Recordset& rs) { inquiry::ChaveArqProc::daLinha(rs).publicar(); }

void frmArqProc::exportar() {
    const odbc::Recordset rs = resultado();
    if (!rs.isOpen() || rs.recordCount() == 0) {
        ui::MsgBox(QStringLiteral("Não há registros para exportação!"), ui::vbOKOnly | ui::vbInformation);
        return;
    }
    consulta().exportar();
}

void frmArqProc::log() {
    // The discard log's filter starts from no processing.
    inquiry::ChaveArqProc().publicar();
}
