#include "management/frmConsLogComandos.h"
#include "session/Envio.h"
#include "platform/core/Format.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/SenhasOcultas.h"
#include "data_access/globals.h"
#include "forms/BotaoPadrao.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "forms/DuploClique.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/AppError.h"
#include "platform/core/Clock.h"
#include "platform/report/Engine.h"
#include "platform/ui/MsgBox.h"
#include "reports/ParametrosRelatorio.h"
#include "session/FormulasRelatorio.h"
#include "session/LogDoUsuario.h"
#include "session/Visibilidade.h"
#include "session/funcs.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace management {

namespace {

using odbc::ModelColumn;

// A column of the entry; a Null one stops the detail (the caller's error box tells it).
QString texto(const odbc::Recordset& rs, const char* campo) {
    if (rs.isNull(QString::fromLatin1(campo)))
        throw AppError(errnum::kInvalidUseOfNull, QStringLiteral("frmConsLogComandos"), QStringLiteral("Invalid use of Null"));
    return rs.text(QString::fromLatin1(campo));
}

// The conditions after the period: the user quoted, whatever the case of his rows, the option
// code as a number.
QString condicoes(const QString& prefixo, const QString& usuario, const QString& tela) {
    QString t;
    if (!usuario.isEmpty())
        t += QStringLiteral("   AND ") + FuncSQL::fnSQLMesmoUsuario(prefixo + QStringLiteral("Codigo_Usuario"), usuario) + u' ';
    if (!tela.isEmpty()) t += QStringLiteral("   AND ") + prefixo + QStringLiteral("Cod_Opcao_Menu = ") + QString::number(tela.toLongLong());
    return t;
}

// The bound value of the item chosen, or of the item the typed text names.
QString valorDe(const QComboBox& c) {
    return c.currentIndex() >= 0 && c.itemText(c.currentIndex()) == c.currentText() ? DataCombo::valor(c)
                                                                                      : DataCombo::valorDoTexto(c);
}

// Neither window logs its own statements.
void semLog(FormHelper& base) {
    base.setVerificaForm(false);
    base.setAtivacao([] { globals::glOpcaoMenuAtual = 0; });
}

}  // namespace

EntradaLog EntradaLog::daLinha(const odbc::Recordset& rs) {
    EntradaLog e;
    e.usuario = texto(rs, "Codigo_Usuario");
    e.tela = texto(rs, "Descr_Acesso");
    texto(rs, "Data_Hora_Ativ");
    e.dataHora = rs.value(QStringLiteral("Data_Hora_Ativ")).toDateTime();
    // The list's rows are masked already (buscar); a row written before the log hid a program's
    // password shows none either.
    e.comando = fnComoNoLog(texto(rs, "Auditoria_Ativ"));
    e.valores = fnComoNoLog(texto(rs, "Valor_Campos"));
    e.descricao = texto(rs, "descricao");
    return e;
}

QString sqlLogComandos(const QString& conn, const QDate& de, const QDate& ate, const QString& usuario, const QString& tela) {
    // The lock hint is SQL Server's alone; here it runs into the WHERE's own blank.
    QString bloqueio = FuncSQL::fnSQLNoLock(conn);
    if (bloqueio.endsWith(u' ')) bloqueio.chop(1);
    return QStringLiteral("         SELECT LOG.*") + QStringLiteral("  FROM VW_LOG_COMANDOS LOG") + bloqueio +
           QStringLiteral(" WHERE ") + FuncSQL::fnSQLPeriodo(conn, QStringLiteral(" LOG.Data_Hora_Ativ "), de, ate, true) +
           condicoes(QStringLiteral("LOG."), usuario, tela) + QStringLiteral(" ORDER BY LOG.Data_Hora_Ativ");
}

QString selecaoLogComandos(const QString& conn, const QDate& de, const QDate& ate, const QString& usuario,
                           const QString& tela) {
    return QStringLiteral("         SELECT *") + QStringLiteral("  FROM VW_LOG_COMANDOS ") + QStringLiteral(" WHERE ") +
           FuncSQL::fnSQLPeriodo(conn, QStringLiteral(" Data_Hora_Ativ "), de, ate, true) + condicoes(QString(), usuario, tela);
}

frmConsLogComandos::frmConsLogComandos(QWidget* parent)
    : InquiryForm(QStringLiteral("frmConsLogComandos"), QStringLiteral("Consulta Log de Comandos"), parent) {
    using namespace forms::layout;
    lista_ = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("StatusBar"));
    lista_->setPanelCount(2);
    lista_->grid()->setMinimumSize(720, 260);
    Column {
        Row {
            GroupBox("Frame1", "Filtros").holding(Form {
                Label("Label1", "Usuário:"), Combo("dcUsuarios").editable().minChars(20).bind(dcUsuarios),
                Label("Label3", "Tela/Funcionalidade:"), Combo("dcTelas").editable().minChars(36).bind(dcTelas) }),
            GroupBox("Frame2", "Intervalo do Log").holding(Form {
                Label("lblDe", "de:"), DateEdit("dtpInicial").bind(dtpInicial),
                Label("lblAte", "até:"), DateEdit("dtpFinal").bind(dtpFinal) }),
            st,
            Column { Row { IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault(),
                           PrintButton()
                           .onClicked([this] { FormHelper::operacao([this] { if (validar()) imprimir(); }); }) }.margins(0), st }.margins(0),
        },
        Grow(Tabs(QStringLiteral("tabLista"), {Tab{"Log Registrado", Column { lista_ }.margins(0)}})),
        Row { st, Frame("Frame4").holding(Row {
                  Button("cmdSelecionar", "&Selecionar").enabled(false),
                  Button("cmdLimpar", "&Limpar").onClicked([this] { FormHelper::operacao([this] { limpar(); }); }),
                  Button("cmdSair", "Sai&r").isCancel(), Button("cmdAjuda", "&Ajuda").enabled(false) }) },
    }.attachTo(this);
    DataCombo::definirColunas(*dcUsuarios, QStringLiteral("Usu_Nome_Usuario"), QStringLiteral("Usu_Nome_Usuario"));
    DataCombo::definirColunas(*dcTelas, QStringLiteral("Descr_Acesso"), QStringLiteral("Cod_Opcao_Menu"));
    semLog(base());

    inquiry::DefinicaoJanela d;
    d.colunas = {ModelColumn("Codigo_Usuario", "Usuário"), ModelColumn("Descr_Acesso", "Tela/Funcionalidade"),
                 ModelColumn("Data_Hora_Ativ", "Data", odbc::ColumnFormat::DateTime), ModelColumn("Auditoria_Ativ", "Comando"),
                 ModelColumn("Descricao", "Descrição")};
    d.botoes = {QStringLiteral("cmdSelecionar")};
    d.fraseLocalizar = ErrorBoxes::kOperacao;
    ligar(*lista_, std::move(d), {.limpar = {}, .exportar = {}, .imprimir = {}});
    // A double-click where no row stands selects too: on an empty result it says there is none.
    forms::aoDuploCliqueNoVazio(*lista_, [this] { emit lista_->selectRequested(); });
}

bool frmConsLogComandos::filtros(inquiry::InquiryStatement&, const QString&) {
    // The search composes its own text (buscar).
    return false;
}

void frmConsLogComandos::carregar() {
    const QDateTime agora = Clock::now();
    dtpInicial->setDateTime(agora);
    dtpFinal->setDateTime(agora);
    // Anyone but Admin reads his own rows alone: the box holds his name, closed.
    const bool admin = funcs::fnUsuarioAdmin(globals::gsUsuario);
    DataCombo::definirOrigem(*dcUsuarios, database::onData(database::Envio::semLoja(
                                              admin ? QStringLiteral("CNC_CONS_USU NULL")
                                                    : database::callText(QStringLiteral("CNC_CONS_USU"),
                                                                         {database::Arg::text(globals::gsUsuario)}))));
    if (!admin) {
        dcUsuarios->setCurrentIndex(dcUsuarios->count() > 0 ? 0 : -1);
        dcUsuarios->setEnabled(false);
    }
    DataCombo::definirOrigem(*dcTelas, database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_OPCAO_MENU"))));
}

// A typed text must name an item of its list: the filters go by the item's bound value.
bool frmConsLogComandos::validar() {
    return DataCombo::aceitarTexto(*dcUsuarios, QStringLiteral("Informe um usuário contido na lista!")) &&
           DataCombo::aceitarTexto(*dcTelas, QStringLiteral("Informe uma tela/funcionalidade contida na lista!"));
}

std::optional<odbc::Recordset> frmConsLogComandos::buscar(const QString& conn) {
    lista_->setPanelText(1, QStringLiteral("Processando a consulta, aguarde ..."));
    lista_->setPanelText(2, QString());
    // The log's rows carry a user and a screen, never an administrator or a store.
    odbc::Recordset rs = database::onData(database::Envio::semLoja(
        sqlLogComandos(conn, dtpInicial->date(), dtpFinal->date(), usuarioDoFiltro(), valorDe(*dcTelas))));
    // A row written before the log hid a program's password and its arguments, or kept what the
    // user's rule hides, reads as one written now.
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    for (const QString& coluna : {QStringLiteral("Auditoria_Ativ"), QStringLiteral("Valor_Campos")})
        if (const int c = rs.isOpen() ? rs.indexOf(coluna) : -1; c >= 0)
            for (int i = 0; i < rs.recordCount(); ++i)
                if (const QVariant v = rs.valueAt(i, c); v.isValid() && !v.isNull()) {
                    QString t = fnComoNoLog(v.toString());
                    if (coluna == QLatin1String("Valor_Campos"))
                        t = logusuario::texto(logusuario::visiveis(logusuario::doTexto(t), regra));
                    rs.setValueAt(i, c, t);
                }
    return rs;
}

void frmConsLogComandos::depoisDaBusca() {
    const odbc::Recordset rs = resultado();
    if (!rs.isOpen() || rs.recordCount() == 0) {
        lista_->setPanelText(1, QStringLiteral("Nenhum registro encontrado!"));
        lista_->setPanelText(2, QString());
        return;
    }
    lista_->setPanelText(1, QStringLiteral("Total de Registros: ") + QString::number(rs.recordCount()));
}

QString frmConsLogComandos::usuarioDoFiltro() const {
    return funcs::fnUsuarioAdmin(globals::gsUsuario) ? valorDe(*dcUsuarios) : globals::gsUsuario;
}

void frmConsLogComandos::limparFiltros() {
    // His own name stays: it is no filter of his choosing.
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) DataCombo::limpar(*dcUsuarios);
    DataCombo::limpar(*dcTelas);
}

void frmConsLogComandos::limpar() {
    limparFiltros();
    consulta().limpar();
    lista_->setPanelText(1, QString());
    lista_->setPanelText(2, QString());
    // What the list no longer shows cannot be opened.
    forms::botaoPadrao(*this, QStringLiteral("cmdSelecionar")).setEnabled(false);
}

void frmConsLogComandos::abrir(const odbc::Recordset& rs) {
    if (!consulta().ligada()) return;
    frmConsLogComandos_Det::mostrar(EntradaLog::daLinha(rs), this);
}

void frmConsLogComandos::imprimir() {
    const QString conn = conexao();
    const QString usuario = usuarioDoFiltro();
    const QString tela = valorDe(*dcTelas);
    const std::unique_ptr<report::Engine> engine = report::createEngine();
    engine->reset();
    engine->setReportFileName(relatorio::modelo(QStringLiteral("REL_CR_LOG_ATIV"), conn));
    engine->setFormula(0, relatorio::formula(QStringLiteral("frmlPeriodo"), QStringLiteral("De ") + relatorio::data(dtpInicial->date()) +
                                                                               QStringLiteral(" a ") + relatorio::data(dtpFinal->date())));
    engine->setFormula(1, relatorio::formulaFiltro(QStringLiteral("frmlUsuario"), !usuario.isEmpty(), usuario));
    engine->setFormula(2, relatorio::formulaFiltro(QStringLiteral("frmlTelas"), !tela.isEmpty(), dcTelas->currentText()));
    // The log's rows carry no administrator nor store: a user other than Admin reads his own
    // (usuarioDoFiltro), as the grid does.
    engine->setSqlQuery(database::ConsultaDeRelatorio(
        database::Envio::semLoja(selecaoLogComandos(conn, dtpInicial->date(), dtpFinal->date(), usuario, tela))));
    engine->setWindowState(report::WindowState::Maximized);
    engine->setConnect(funcs::FC_Conexao_Relatorio());
    engine->run();
}

namespace {

using inquiry::CaixaDetalhe;
// The one-line boxes; the window writes them from its entry.
const CaixaDetalhe kUsuario{"Usuário:", "txtUsuario", nullptr, inquiry::FormatoCaixa::Texto, 20};
const CaixaDetalhe kData{"Data da Ocorrência:", "txtData", nullptr, inquiry::FormatoCaixa::Texto, 19};
const CaixaDetalhe kTela{"Tela/Funcionalidade:", "txtTela", nullptr, inquiry::FormatoCaixa::Texto, 50};
const CaixaDetalhe kDescricao{"Descrição:", "txtDescricao", nullptr, inquiry::FormatoCaixa::Texto, 50};

}  // namespace

void frmConsLogComandos_Det::mostrar(const EntradaLog& entrada, QWidget* parent) {
    frmConsLogComandos_Det detalhe(entrada, parent);
    inquiry::abrirDetalhe(detalhe, false);
}

frmConsLogComandos_Det::frmConsLogComandos_Det(EntradaLog entrada, QWidget* parent)
    : DetailForm(QStringLiteral("frmConsLogComandos_Det"), QStringLiteral("Visualização do Comando Registrado"), parent),
      entrada_(std::move(entrada)) {
    using namespace forms::layout;
    // The command and its values may run over several lines: read-only boxes that scroll.
    auto linhas = [](const char* nome, QPlainTextEdit*& c, int altura) {
        return Control<QPlainTextEdit>(QString::fromLatin1(nome)).bind(c).with([altura](QPlainTextEdit& t) {
            t.setReadOnly(true);
            t.setMinimumHeight(t.fontMetrics().lineSpacing() * altura + 10);
        });
    };
    Column {
        Grow(Tabs(QStringLiteral("SSTab1"), {Tab{"Log de Comandos", Grid {
            Label("lblUsuario", kUsuario.rotulo), caixa(kUsuario), Label("lblData", kData.rotulo), caixa(kData), br,
            Label("lblTela", kTela.rotulo), Span(3, caixa(kTela)), br,
            Label("lblDescricao", kDescricao.rotulo), Span(3, caixa(kDescricao)), br,
            Label("lblComando", "Comando:"), Span(3, linhas("txtComando", txtComando, 5)), br,
            Label("lblValores", "Valor Atual:"), Span(3, linhas("txtValores", txtValores, 4)),
        }}})),
        Row { st, Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    setMinimumWidth(620);
    semLog(base());
}

void frmConsLogComandos_Det::carregar() {
    forms::posicionar(*this, 200);
    escrever(kUsuario.nome, entrada_.usuario);
    escrever(kTela.nome, entrada_.tela);
    escrever(kData.nome,
             entrada_.dataHora.isValid() ? fmt::dateTime(entrada_.dataHora) : QString());
    txtComando->setPlainText(entrada_.comando);
    txtValores->setPlainText(entrada_.valores);
    escrever(kDescricao.nome, entrada_.descricao);
}

}  // namespace management
