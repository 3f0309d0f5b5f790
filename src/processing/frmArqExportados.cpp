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
#include "forms/DataCombo.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "processing/ChaveArqExportado.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "shell/funcs.h"

#include <QComboBox>
#include <QDateEdit>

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
    d.fraseLocalizar = ErrorBoxes::kOperacao;
    return d;
}

// A value inside a quoted text of the report's formula language.
QString formulaTexto(const QString& v) { return QString(v).replace(u'\'', QStringLiteral("''")); }

QString dataHora(const QDate& d, const char* hora) {
    return QStringLiteral("   DateTime (%1, %2, %3,%4)").arg(d.year()).arg(d.month()).arg(d.day()).arg(QLatin1String(hora));
}

}  // namespace

frmArqExportados::frmArqExportados(QWidget* parent)
    : InquiryForm(QStringLiteral("frmArqExportados"), QStringLiteral("Resultados - Arquivos Exportados"), parent) {
    using namespace forms::layout;
    intervalo_ = new PeriodWidget(this,
                                  {QStringLiteral("chkIntervalo"), QStringLiteral("dtpInicial"), QStringLiteral("dtpFinal"),
                                   QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                  QStringLiteral("Filtrar por &Intervalo de Data de Exportação"));
    auto* lista = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    lista->statusBar()->hide();   // no count or total here
    Column {
        Row { "Interface:", Grow(Combo("dcExp").editable().bind(dcExp)), Button("cmdLocalizar", "Localizar").isDefault(),
              Button("cmdImprime", "Imprimir") },
        intervalo_,
        Grow(Tabs(QString(), {Tab{"Lista de Arquivos Exportados", Column { lista }.margins(0)}})),
        Row { Button("cmdSelecionar", "&Selecionar"), Button("cmdLimpar", "&Limpar"), st, Button("cmdAjuda", "&Ajuda"),
              Button("cmdSair", "Sai&r").isCancel() },
    }.attachTo(this);
    DataCombo::definirColunas(*dcExp, QStringLiteral("ArqS_Nome_Exportacao"), QStringLiteral("ArqS_Nome_Exportacao"));
    ligar(*lista, definicao());
}

frmArqExportados::~frmArqExportados() = default;

void frmArqExportados::carregar() {
    // A failed load shows the general box, not the load one.
    FormHelper::operacao([this] {
        DataCombo::definirOrigem(*dcExp, database::onData(QStringLiteral("CNC_CONS_ARQS NULL, NULL, NULL")));
    });
}

bool frmArqExportados::filtros(inquiry::InquiryStatement& q, const QString& conn) {
    const QString tabela = QStringLiteral("SELECT * FROM CNC_Arquivos_Exportados");
    inquiry::Moldura m;
    m.cabeca = tabela + FuncSQL::fnSQLNoLock(conn);
    m.cabecaComFiltro = tabela + u' ' + FuncSQL::fnSQLNoLock(conn) + QStringLiteral(" WHERE");
    m.conectivo = inquiry::Conectivo::E;
    q = inquiry::InquiryStatement(m);
    if (!dcExp->currentText().isEmpty())
        q.igualTexto(QStringLiteral("exportacao"), QStringLiteral("ArqS_Nome_Exportacao"), dcExp->currentText(),
                     QStringLiteral(" "), QStringLiteral(" "));
    if (intervalo_->active())
        q.periodo(QStringLiteral("periodo"), QStringLiteral(" AExp_Data_Exportacao "), intervalo_->start()->date(),
                  intervalo_->end()->date(), true);
    return true;
}

void frmArqExportados::limparFiltros() {
    DataCombo::limpar(*dcExp);
    intervalo_->tick();
}

void frmArqExportados::abrir(const odbc::Recordset& rs) {
    frmArqExportados_Det::mostrar(inquiry::ChaveArqExportado::daLinha(rs), this);
}

void frmArqExportados::imprimir() {
    const QString conn = database::connection();
    inquiry::InquiryStatement q;
    filtros(q, conn);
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
