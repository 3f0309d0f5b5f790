#include "processing/frmArqExportados.h"
#include "data_access/Database.h"

#include "data_access/FuncSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "processing/frmArqExportados_Det.h"
#include "shell/DataCombo.h"
#include "shell/ErrorBoxes.h"
#include "shell/FormBase.h"
#include "shell/InquiryKeys.h"
#include "shell/ResultGrid.h"
#include "shell/funcs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using odbc::ColumnFormat;
using odbc::ModelColumn;

inquiry::DefinicaoJanela definicao() {
    inquiry::DefinicaoJanela d;
    ModelColumn movInicial("AExp_Data_Mov_Inicial", "Mov. Inicial", ColumnFormat::Date);
    movInicial.pattern = QStringLiteral("d/M/yyyy");
    d.colunas = {ModelColumn("ArqS_Nome_Exportacao", "Interface", ColumnFormat::Text), movInicial,
                 ModelColumn("AExp_Data_Mov_Final", "Mov. Final"),
                 ModelColumn("AExp_Data_Exportacao", "Data Exportação"),
                 ModelColumn("AExp_Numero_Registros", "Número Registros"),
                 ModelColumn("AExp_Flag_Resposta", "Status", ColumnFormat::Text)};
    d.botoes = {QStringLiteral("cmdSelecionar")};
    return d;
}

// A value inside a quoted text of the report's formula language.
QString formulaTexto(const QString& v) { return QString(v).replace(u'\'', QStringLiteral("''")); }

QString dataHora(const QDate& d, const char* hora) {
    return QStringLiteral("   DateTime (%1, %2, %3,%4)").arg(d.year()).arg(d.month()).arg(d.day()).arg(QLatin1String(hora));
}

}  // namespace

frmArqExportados::frmArqExportados(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmArqExportados"));
    setWindowTitle(QStringLiteral("Resultados - Arquivos Exportados"));

    dcExp = new QComboBox(this);
    dcExp->setObjectName(QStringLiteral("dcExp"));
    dcExp->setEditable(true);
    dcExp->setInsertPolicy(QComboBox::NoInsert);
    DataCombo::definirColunas(*dcExp, QStringLiteral("ArqS_Nome_Exportacao"), QStringLiteral("ArqS_Nome_Exportacao"));
    intervalo_ = std::make_unique<inquiry::Periodo>(*this, QStringLiteral("chkIntervalo"),
                                                    QStringLiteral("Filtrar por &Intervalo de Data de Exportação"),
                                                    QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"),
                                                    QStringLiteral("lblDe"), QStringLiteral("lblAte"));
    auto* cmdLocalizar = inquiry::botao(*this, QStringLiteral("cmdLocalizar"), QStringLiteral("Localizar"));
    cmdLocalizar->setDefault(true);
    auto* cmdImprime = inquiry::botao(*this, QStringLiteral("cmdImprime"), QStringLiteral("Imprimir"));
    auto* cmdSelecionar = inquiry::botao(*this, QStringLiteral("cmdSelecionar"), QStringLiteral("&Selecionar"));
    auto* cmdLimpar = inquiry::botao(*this, QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    auto* cmdAjuda = inquiry::botao(*this, QStringLiteral("cmdAjuda"), QStringLiteral("&Ajuda"));
    auto* cmdSair = inquiry::botao(*this, QStringLiteral("cmdSair"), QStringLiteral("Sai&r"));

    auto* abas = new QTabWidget(this);
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"), abas);
    lista_->statusBar()->hide();   // no count or total here
    abas->addTab(lista_, QStringLiteral("Lista de Arquivos Exportados"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Interface:"), this));
    linha->addWidget(dcExp, 1);
    linha->addWidget(cmdLocalizar);
    linha->addWidget(cmdImprime);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {cmdSelecionar, cmdLimpar}) botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(cmdAjuda);
    botoes->addWidget(cmdSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addLayout(intervalo_->layout);
    layout->addWidget(abas, 1);
    layout->addLayout(botoes);

    consulta_ = new inquiry::InquiryWindow(*this, *lista_, definicao());
    base_ = new FormBase(*this, FormBase::Conta);
    base_->setCarga([this] { carregar(); });

    connect(cmdLocalizar, &QPushButton::clicked, this, [this] { FormBase::operacao([this] { localizar(); }); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { FormBase::operacao([this] { limpar(); }); });
    connect(cmdSelecionar, &QPushButton::clicked, this, [this] { selecionar(); });
    connect(lista_, &ResultGrid::selectRequested, this, [this] { selecionar(); });
    connect(cmdImprime, &QPushButton::clicked, this, [this] { FormBase::trap(ErrorBoxes::kRelatorio, [this] { imprimir(); }); });
    connect(cmdSair, &QPushButton::clicked, this, &QWidget::close);
}

frmArqExportados::~frmArqExportados() = default;

bool frmArqExportados::VerificaRecordset(bool isClear) { return consulta_->VerificaRecordset(isClear); }

void frmArqExportados::carregar() {
    // A failed load shows the general box, not the load one.
    FormBase::operacao([this] {
        move(3, 3);
        DataCombo::definirOrigem(*dcExp, database::onData(QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL")));
    });
}

inquiry::InquiryStatement frmArqExportados::filtros(const QString& conn) const {
    const QString tabela = QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados");
    inquiry::Moldura m;
    m.cabeca = tabela + FuncSQL::fnSQLNoLock(conn);
    m.cabecaComFiltro = tabela + u' ' + FuncSQL::fnSQLNoLock(conn) + QStringLiteral(" WHERE");
    m.conectivo = inquiry::Conectivo::E;
    inquiry::InquiryStatement q(m);
    if (!dcExp->currentText().isEmpty())
        q.igualTexto(QStringLiteral("exportacao"), QStringLiteral("ArqS_Nome_Exportacao"), dcExp->currentText(),
                     QStringLiteral(" "), QStringLiteral(" "));
    if (intervalo_->ativo())
        q.periodo(QStringLiteral("periodo"), QStringLiteral(" AExp_Data_Exportacao "), intervalo_->de->date(),
                  intervalo_->ate->date(), true);
    return q;
}

void frmArqExportados::localizar() {
    const QString conn = database::connection();
    consulta_->mostrar(filtros(conn).executar(conn));
}

void frmArqExportados::limpar() {
    DataCombo::limpar(*dcExp);
    intervalo_->marcar();
    consulta_->limpar();
}

void frmArqExportados::selecionar() {
    FormBase::operacao([this] {
        consulta_->selecionar([this](const odbc::Recordset& rs) {
            inquiry::ChaveArqExportado::daLinha(rs).publicar();
            frmArqExportados_Det::mostrar(this);
        });
    });
}

void frmArqExportados::imprimir() {
    const QString conn = database::connection();
    const inquiry::InquiryStatement q = filtros(conn);
    const inquiry::Clausula* exportacao = q.clausula(QStringLiteral("exportacao"));
    const inquiry::Clausula* periodo = q.clausula(QStringLiteral("periodo"));

    auto engine = report::createEngine();
    engine->reset();
    engine->setWindowTitle(QStringLiteral("Relatório Analítico de Arquivos Exportados (Visualização)"));
    engine->setReportFileName(xdaSQL::programFolder() + QStringLiteral("\\Relatorios\\REL_CR_ARQUIVOS_EXPORTADOS") +
                              FuncSQL::fnSQLSufixoBanco(conn) + QStringLiteral(".rpt"));
    engine->setWindowState(report::WindowState::Maximized);
    engine->setFormula(0, QStringLiteral("sistema = '") + ui::appTitle().toUpper() + u'\'');
    // The chosen interface's name, rather than an empty description.
    engine->setFormula(1, QStringLiteral("exportacao = '") +
                              (exportacao ? exportacao->valor.toString() : QStringLiteral("(SEM FILTRO)")) + u'\'');
    const QString formato = QStringLiteral("dd/MM/yyyy");
    engine->setFormula(2, periodo ? QStringLiteral("periodo = 'de ") + periodo->valor.toDate().toString(formato) +
                                        QStringLiteral(" ate ") + periodo->ate.toDate().toString(formato) + u'\''
                                  : QStringLiteral("periodo = '(SEM FILTRO)'"));
    QString selecao;
    if (exportacao)
        selecao = QStringLiteral("{CNC_Arquivos_Exportados.ArqS_Nome_Exportacao} = '") +
                  formulaTexto(exportacao->valor.toString()) + u'\'';
    if (periodo) {
        if (!selecao.isEmpty()) selecao += QStringLiteral(" and ");
        selecao += QStringLiteral("{CNC_Arquivos_Exportados.AExp_Data_Exportacao} in") +
                   dataHora(periodo->valor.toDate(), "0,0,0") + QStringLiteral(" to ") +
                   dataHora(periodo->ate.toDate(), "23,59,59");
    }
    engine->setSelectionFormula(selecao);
    engine->setConnect(funcs::FC_Conexao_Relatorio());
    engine->run();
    sbGravaLogAtividade(globals::gsUsuario, 602015, QString());
}
