#include "registries/files/frm_Cad_JanelaExport_1.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/SenhasOcultas.h"
#include "data_access/modDralo.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/DateBox.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/Clock.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "registries/files/Agendamento.h"
#include "registries/files/ExportacaoConfig.h"
#include "forms_registry/ListaMarcada.h"
#include "forms_registry/RegistryFields.h"
#include "session/Alcance.h"
#include "shell/frmSelLojas.h"
#include "session/funcs.h"
#include "session/globals.h"
#include "session/Visibilidade.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>

namespace {
const QString kExecutavel = QStringLiteral("KZ_ZEL08.EXE");
const QString kExecutavelNE = QStringLiteral("KZ_NE_ZEL08.EXE");

void aviso(const QString& texto, const QString& titulo = QString()) {
    ui::Beep();
    ui::MsgBox(texto, ui::vbOKOnly | ui::vbInformation, titulo);
}

const QString kLojaDeFora = QStringLiteral("Informe uma loja contida na lista!");
const QString kAdministradoraDeFora = QStringLiteral("Informe uma administradora contida na lista!");

// The schedule a user other than "Admin" sees: the rows whose stores and administrators are all
// his (a consolidated store only when he holds the whole network); a row whose arguments do not
// say plainly which they are is nobody's but Admin's.
odbc::Recordset agendamentosDoUsuario(const odbc::Recordset& rs) {
    if (funcs::fnUsuarioAdmin(globals::gsUsuario) || !rs.isOpen()) return rs;
    alcance::Conferencia c;
    const int argumentos = rs.indexOf(QStringLiteral("JEXP_ARGUMENTOS"));
    if (argumentos < 0) return odbc::Recordset(rs.fields());
    return rs.linhasQue([&](int i) {
        const auto a = agendamento::alcanceDosArgumentos(rs.valueAt(i, argumentos).toString());
        return a && c.ve(a->administradoras, a->lojas);
    });
}

// A move or a delete of a schedule row by a user other than "Admin": the row read and held in
// the write's transaction on the access-control base (the data login cannot read its
// arguments), and its stores and administrators his.
alcance::Antes agendamentoDoUsuario(const QString& seq, const QString& fim) {
    return [seq, fim](alcance::Conferencia& c) -> alcance::Depois {
        const std::optional<qint64> numero = fmt::plainWhole<qint64>(seq);
        if (!numero || !fmt::isDigits(seq))
            throw AppError(errnum::kTypeMismatch, QStringLiteral("frm_Cad_JanelaExport_1"), QStringLiteral("Type mismatch"));
        odbc::Recordset rs = c.travarLinhas({QStringLiteral("JEXP_ARGUMENTOS")}, QStringLiteral("CNC_Janela_Exportacao"),
                                            alcance::Onde::igual(QStringLiteral("SEQ_EXP"), *numero));
        // A row gone meanwhile: the procedure says so.
        if (registries::semLinhas(rs)) return alcance::Depois::soOQueSegurou();
        const auto a = agendamento::alcanceDosArgumentos(rs.text(QStringLiteral("JEXP_ARGUMENTOS")));
        if (!a)
            throw alcance::Recusada{QStringLiteral("O Agendamento Sequencial ") + seq +
                                    QStringLiteral(" não diz de quais lojas e administradoras é. ") + fim};
        for (const QString& adm : a->administradoras) c.administradora(adm);
        for (qint32 loja : a->lojas) c.loja(loja);
        // The row of the schedule alone: a move to the top shifts the others' place in the
        // queue, which is no one's data.
        return alcance::Depois::soOQueSegurou();
    };
}
}  // namespace

frm_Cad_JanelaExport_1::frm_Cad_JanelaExport_1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frm_Cad_JanelaExport_1"));
    setWindowTitle(QStringLiteral("Cadastro de Janela de Exportações"));
    lstAdministradora =
        registries::novaListaMarcada(QStringLiteral("lstAdministradora"), QStringLiteral("Administradoras"), QStringLiteral("Código"));
    lstAdministradora->setColumnWidth(0, 2300 / 15);
    dgJanelaExp = new ResultGrid(QStringLiteral("dgJanelaExp"), QStringLiteral("stbJanelaExp"));
    dgJanelaExp->statusBar()->hide();
    using namespace forms::layout;
    Column {
        GroupBox("framDados", "Selecione Dados da Exportação").holding(Row {
            Grid {
                Label("lblExportar", "Exportar:"), Span(4, Combo("cboExportacao").bind(cboExportacao)), br,
                Label("lblLoja", "Loja:"), Span(3, Combo("dcEmpresa").editable().bind(dcEmpresa)),
                Button("cmdLojas", "...").with([](QPushButton& b) { b.setFixedWidth(32); }).onClicked([this] { FormHelper::operacao([this] { escolherLojas(); }); }), br,
                Label("lblPeriodo", "Período Movimento:").bind(lblPeriodo), Label("lblInicio", "Início"),
                DateEdit("dtpInicial").bind(dtpInicial), Label("lblFim", "Fim"), DateEdit("dtpFinal").bind(dtpFinal), br,
                Check("chkDataMovimento", "Data de Movimento:").bind(chkDataMovimento),
                Label("lblMovInicio", "Início"), DateEdit("dtpMovimentoInicial").bind(dtpMovimentoInicial),
                Label("lblMovFim", "Fim"), DateEdit("dtpMovimentoFinal").bind(dtpMovimentoFinal), br,
                Span(3, Check("chkAltDataLancamento", "Alterar a Data de Lançamento").bind(chkAltDataLancamento)
                            .onToggled([this](bool) { aplicarLancamento(); })),
                Span(2, DateEdit("dtpDataLancamento").bind(dtpDataLancamento)), br,
                Span(5, Row { st,
                              Button("cmdAgendar", "&Agendar").isDefault().onClicked([this] {
                                  FormHelper::operacao([this] { agendar(); });
                              }),
                              Button("cmdCancela", "&Cancela").onClicked([this] {
                                  FormHelper::operacao([this] { LimparAgendamento(); });
                              }) }.margins(0)),
            },
            Grow(lstAdministradora),
        }),
        Grow(dgJanelaExp),
        Row { Button("cmdExcluir", "E&xcluir Agendamento").onClicked([this] { FormHelper::operacao([this] { excluir(); }); }),
              Button("cmdTopo", "Po&sicionar no Topo da Lista").onClicked([this] {
                  FormHelper::operacao([this] { posicionarNoTopo(); });
              }), st,
              Button("cmdAjuda", "Aj&uda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    for (const agendamento::Tipo& t : agendamento::tipos()) cboExportacao->addItem(t.texto, t.codigo);
    cboExportacao->setCurrentIndex(-1);
    DataCombo::definirColunas(*dcEmpresa, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    cboExportacao->installEventFilter(this);
    dcEmpresa->installEventFilter(this);
    connect(dcEmpresa, &QComboBox::editTextChanged, this, [this] { sairDaLoja(); });
    resize(780, 560);

    // Checked on activation, not counted: the change of system stays allowed while it is open.
    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

bool frm_Cad_JanelaExport_1::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusOut) {
        if (o == cboExportacao) FormHelper::operacao([this] { validarTipo(); });
        else if (o == dcEmpresa) sairDaLoja();
    }
    return QWidget::eventFilter(o, e);
}

int frm_Cad_JanelaExport_1::tipoEscolhido() const {
    return cboExportacao->currentIndex() < 0 ? 0 : cboExportacao->currentData().toInt();
}

void frm_Cad_JanelaExport_1::carregar() {
    FormHelper::operacao([this] {
        forms::posicionar(*this, 50);
        const bool lancamento = funcs::FC_Verifica_Acesso(globals::gsUsuario, 5100);
        chkAltDataLancamento->setEnabled(lancamento);
        chkAltDataLancamento->setVisible(lancamento);
        dtpDataLancamento->setVisible(lancamento);
        // A consolidated store stands for stores the base does not name: offered to a user other
        // than "Admin" only when he holds the whole network. The combo offers these three alone,
        // which funcs::lojasVisiveis (the stores of his hierarchies) does not give.
        // Read whole, and kept below to those the rule's reach says are his.
        odbc::Recordset consolidadas = database::onData(database::Envio::daEmpresa(
            "the network's consolidated stores, each kept below only when he holds the whole network",
            QStringLiteral("select loj_Numero_loja, loj_nome_loja from cnc_loja where loj_Numero_loja in (9997, 9998, 9999)")));
        if (!funcs::fnUsuarioAdmin(globals::gsUsuario) && consolidadas.isOpen()) {
            alcance::Conferencia c;
            odbc::Recordset suas(consolidadas.fields());
            for (int i = 0, n = consolidadas.recordCount(); i < n; ++i) {
                if (!c.ve({}, {consolidadas.valueAt(i, 0).toInt()})) continue;
                suas.addRow({consolidadas.valueAt(i, 0), consolidadas.valueAt(i, 1)});
            }
            suas.moveFirst();
            consolidadas = suas;
        }
        DataCombo::definirOrigem(*dcEmpresa, consolidadas);
        listaLojas_.clear();
        qtdListaLojas_ = 0;
        for (const QString& exe : {kExecutavel, kExecutavelNE}) {
            const odbc::Recordset rs = database::onData(
                database::Envio::semLoja(QStringLiteral("CNC_CONS_ARQS NULL, '") + exe + QStringLiteral("', NULL")));
            if (rs.isOpen() && rs.recordCount() > 0) {
                sNomeExportador = rs.text(QStringLiteral("ArqS_Nome_Exportacao"));
                break;
            }
        }
        LimparAgendamento();
    });
}

void frm_Cad_JanelaExport_1::LimparAgendamento() {
    cboExportacao->setCurrentIndex(-1);
    DataCombo::limpar(*dcEmpresa);
    lstAdministradora->clear();
    tipoLido_ = 0;
    const QDate hoje = Clock::today();
    for (DateBox* d : {dtpInicial, dtpFinal, dtpDataLancamento, dtpMovimentoInicial, dtpMovimentoFinal}) d->setDate(hoje);
    aplicarLancamento();
    chkDataMovimento->setChecked(false);
    chkDataMovimento->setEnabled(false);
    dtpMovimentoInicial->setEnabled(false);
    dtpMovimentoFinal->setEnabled(false);
    listaLojas_.clear();
    qtdListaLojas_ = 0;
    const odbc::Recordset rs = agendamentosDoUsuario(database::onAccess(database::Envio::daEmpresa(
        "the schedule names its stores and administrators in its arguments, read by agendamentosDoUsuario",
        QStringLiteral("CNC_CONS_JANELA_EXPORTACAO"))));
    dgJanelaExp->setRecordset(rs);
    dgJanelaExp->setEnabled(rs.isOpen() && rs.recordCount() > 0);
}

// The launch date is typed only while "Alterar a Data de Lançamento" is ticked.
void frm_Cad_JanelaExport_1::aplicarLancamento() { dtpDataLancamento->setEnabled(chkAltDataLancamento->isChecked()); }

void frm_Cad_JanelaExport_1::validarTipo() {
    const int codigo = tipoEscolhido();
    // Leaving the box without changing the type keeps the list and its ticks.
    if (codigo == 0 || codigo == tipoLido_) return;
    const agendamento::Tipo& t = agendamento::tipos()[cboExportacao->currentIndex()];
    const QString lista = exportacao::listaAspas(funcs::FC_Valor_Config(float(t.entrada)));
    chkDataMovimento->setChecked(t.movimento);
    chkDataMovimento->setEnabled(t.movimento);
    dtpMovimentoInicial->setEnabled(t.movimento);
    dtpMovimentoFinal->setEnabled(t.movimento);
    lblPeriodo->setText(t.movimento ? QStringLiteral("Período Pagamento:") : QStringLiteral("Período Movimento:"));
    lstAdministradora->clear();
    tipoLido_ = 0;
    // Those the type names of the administrators the user may choose.
    const visibilidade::Administradoras doTipo = visibilidade::administradorasDoTexto(lista);
    registries::adicionarMarcados(*lstAdministradora, funcs::administradorasVisiveis(doTipo), QStringLiteral("Adm_Nome_Administradora"),
                                  QStringLiteral("Adm_Codigo_Admin"), nullptr);
    tipoLido_ = codigo;
}

// Left with "Sai&r", the dialog changes nothing: the box shows what will be scheduled.
void frm_Cad_JanelaExport_1::escolherLojas() {
    const auto escolha = frmSelLojas::escolher(frmSelLojas::Tipo::Lojas, {listaLojas_, qtdListaLojas_, {}}, this);
    if (!escolha) return;
    listaLojas_ = escolha->lista;
    qtdListaLojas_ = escolha->quantos;
    legendaLojas_ = qtdListaLojas_ == 1 ? escolha->nome : QString::number(qtdListaLojas_) + QStringLiteral(" Lojas Selecionadas");
    dcEmpresa->setEditText(legendaLojas_);
}

// A store box that no longer shows the dialog's caption (typed over, chosen from its list or
// emptied) drops the stores chosen there, list and count together: what it shows is scheduled.
void frm_Cad_JanelaExport_1::sairDaLoja() {
    if (qtdListaLojas_ > 0 && dcEmpresa->currentText() == legendaLojas_) return;
    listaLojas_.clear();
    qtdListaLojas_ = 0;
}

void frm_Cad_JanelaExport_1::agendar() {
    // A type still being chosen is read first, as leaving the box would.
    validarTipo();
    if (sNomeExportador.isEmpty()) {
        ui::MsgBox(QStringLiteral("Não existe Arquivo de Saída cadastrado para os executáveis KZ_ZEL08.EXE ou "
                                  "KZ_NE_ZEL08.EXE. Agendamento cancelado."),
                   ui::vbOKOnly | ui::vbInformation, QStringLiteral("Atenção!"));
        return;
    }
    if (tipoEscolhido() == 0) {
        aviso(QStringLiteral("Necessário informar o Tipo de Exportação."));
        cboExportacao->setFocus();
        return;
    }
    const QString loja = DataCombo::valorDoTexto(*dcEmpresa).trimmed();
    if (listaLojas_.isEmpty() && loja.isEmpty()) {
        aviso(QStringLiteral("Nenhuma Loja Foi Selecionada!"), QStringLiteral("Atenção!"));
        dcEmpresa->setFocus();
        return;
    }
    // The stores go into the export program's arguments: stores the user holds, as the base
    // says now, whatever was typed or chosen.
    const std::optional<QString> lojas = lojasDoUsuario(listaLojas_.isEmpty() ? loja : listaLojas_);
    if (!lojas) {
        aviso(kLojaDeFora, QStringLiteral("Atenção!"));
        dcEmpresa->setFocus();
        return;
    }
    const QStringList administradoras = registries::codigosMarcados(*lstAdministradora);
    if (administradoras.isEmpty()) {
        aviso(QStringLiteral("Nenhuma Administradora Foi Selecionada!"), QStringLiteral("Atenção!"));
        lstAdministradora->setFocus();
        return;
    }
    agendamento::Pedido p;
    p.usuario = globals::gsUsuario;
    p.senha = globals::gsSenhaUsuario;
    p.sistema = globals::gsSistema;
    p.tipo = tipoEscolhido();
    p.lojas = *lojas;
    p.administradoras = administradoras;
    p.inicio = dtpInicial->date();
    p.fim = dtpFinal->date();
    if (chkDataMovimento->isChecked()) p.movimento = std::make_pair(dtpMovimentoInicial->date(), dtpMovimentoFinal->date());
    if (chkAltDataLancamento->isChecked()) p.lancamento = dtpDataLancamento->date();
    // A stored name or value never adds an argument or an option of its own.
    if (const QString r = agendamento::recusa(p); !r.isEmpty()) {
        aviso(r, QStringLiteral("Atenção!"));
        return;
    }
    const QString args = agendamento::argumentos(p);
    if (args.size() > agendamento::kTamanhoArgumentos) {
        aviso(QStringLiteral("O texto do agendamento passa de 1000 caracteres: selecione menos lojas."),
              QStringLiteral("Atenção!"));
        dcEmpresa->setFocus();
        return;
    }
    // The stores and administrators go into the export program's arguments: for a user other
    // than "Admin", his own as the base says in the write's transaction.
    const auto alcanceDoPedido = [&](alcance::Conferencia& c) -> alcance::Depois {
        if (!c.ve({}, visibilidade::lojasDoTexto(p.lojas).itens())) throw alcance::Recusada{kLojaDeFora};
        if (!c.ve(administradoras, {})) throw alcance::Recusada{kAdministradoraDeFora};
        // The new row is held by the stores and administrators its own arguments name, read as
        // a move or a delete reads them: an argument text that does not say them plainly is
        // nobody's but Admin's.
        const auto a = agendamento::alcanceDosArgumentos(args);
        if (!a) throw alcance::Recusada{kLojaDeFora};
        QList<alcance::Linha> linhas;
        for (const QString& adm : a->administradoras) linhas << alcance::Linha{adm, std::nullopt};
        for (qint32 loja : a->lojas) linhas << alcance::Linha{QString(), loja};
        c.porValor(QStringLiteral("cnc_janela_exportacao"), linhas);
        // A new row of the schedule, naming only what was held.
        return alcance::Depois::soOQueSegurou();
    };
    try {
        alcance::gravar(database::Base::Acesso, {}, alcanceDoPedido, [&](const alcance::Prova& prova) {
            // The export program reads the password in the row: written on the access-control
            // base, which the data login cannot read, and kept from every log.
            OcultaSenhas oculta({globals::gsSenhaUsuario});
            semSenhasNoErro([&] {
                database::onAccess(
                    database::Envio::noAlcance(prova, agendamento::textoInclusao(sNomeExportador, args, globals::gsUsuario)));
            });
            return true;
        });
    } catch (const alcance::Recusada& r) {
        aviso(r.texto, QStringLiteral("Atenção!"));
        if (r.texto == kAdministradoraDeFora) lstAdministradora->setFocus();
        else dcEmpresa->setFocus();
        return;
    }
    LimparAgendamento();
}

// Each store of a comma list is one the store list offers him ("Selecionar Lojas": his stores,
// the inactive ones too; every store for "Admin") or one of the store box's own. The list as
// the export program reads store numbers ("0201" typed is 201); none when a store is not his.
std::optional<QString> frm_Cad_JanelaExport_1::lojasDoUsuario(const QString& lojas) const {
    QSet<qint64> permitidas;
    for (int i = 0; i < dcEmpresa->count(); ++i) permitidas << dcEmpresa->itemData(i).toLongLong();
    odbc::Recordset rs = funcs::lojasVisiveis(funcs::QuaisLojas::Todas);
    if (rs.isOpen() && rs.recordCount() > 0)
        for (rs.moveFirst(); !rs.isEOF(); rs.moveNext()) permitidas << rs.value(QStringLiteral("Loj_Numero_Loja")).toLongLong();
    QList<qint32> numeros;
    for (const QString& l : lojas.split(QLatin1Char(','))) {
        bool ok = false;
        const qint32 n = l.trimmed().toInt(&ok);
        if (!fmt::isDigits(l.trimmed()) || !ok || !permitidas.contains(n)) return std::nullopt;
        numeros << n;
    }
    return visibilidade::textoDeLojas(visibilidade::Lojas::estes(numeros));
}

// The sequential number of the list's current row (the first after each reload); with no rows,
// the refusal given, and nothing.
QString frm_Cad_JanelaExport_1::sequenciaEscolhida(const QString& recusa) {
    if (!dgJanelaExp->isEnabled()) {
        aviso(recusa);
        cboExportacao->setFocus();
        return QString();
    }
    // The number goes bare into the calls: only a whole number as the list gave it.
    const QString seq = dgJanelaExp->recordset().valueAt(std::max(0, dgJanelaExp->currentRow()), 3).toString().trimmed();
    return fmt::isDigits(seq) ? seq : QString();
}

void frm_Cad_JanelaExport_1::excluir() {
    const QString seq = sequenciaEscolhida(QStringLiteral("Não há registros na lista para excluir."));
    if (seq.isEmpty()) return;
    if (ui::MsgBox(QStringLiteral("Confirma a Exclusão do Agendamento?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Agendamento de Exportações")) == ui::vbYes) {
        const QString fim = QStringLiteral("Nada foi excluído.");
        try {
            alcance::gravar(database::Base::Acesso, fim, agendamentoDoUsuario(seq, fim), [&](const alcance::Prova& prova) {
                database::onAccess(database::Envio::noAlcance(prova, QStringLiteral("SP_CNC_JANELA_EXPORTACAO_EXC ") + seq));
                return true;
            });
        } catch (const alcance::Recusada& r) {
            aviso(r.texto, QStringLiteral("Atenção!"));
        }
    }
    LimparAgendamento();
}

void frm_Cad_JanelaExport_1::posicionarNoTopo() {
    const QString seq =
        sequenciaEscolhida(QStringLiteral("Não há registros na lista para realizar o reposicionamento para o topo."));
    if (seq.isEmpty()) return;
    try {
        const QString fim = QStringLiteral("Nada foi reposicionado.");
        alcance::gravar(database::Base::Acesso, fim, agendamentoDoUsuario(seq, fim), [&](const alcance::Prova& prova) {
            database::onAccess(database::Envio::noAlcance(prova, QStringLiteral("CNC_ATU_ORDEM_JANELA_EXPORTACAO 0, ") + seq));
            return true;
        });
        ui::MsgBox(QStringLiteral("Prioridade atribuída ao Agendamento Sequencial ") + seq, ui::vbOKOnly | ui::vbInformation,
                   QStringLiteral("ZEL"));
        LimparAgendamento();
    } catch (const alcance::Recusada& r) {
        aviso(r.texto, QStringLiteral("Atenção!"));
        LimparAgendamento();
    } catch (const AppError& e) {
        ui::Beep();
        ui::MsgBox(QStringLiteral("Erro: ") + QString::number(e.number) + QLatin1Char('/') + e.description,
                   ui::vbOKOnly | ui::vbCritical, QStringLiteral("ZEL"));
    }
}
