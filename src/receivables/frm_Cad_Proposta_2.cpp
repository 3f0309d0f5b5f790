#include "receivables/frm_Cad_Proposta_2.h"
#include "receivables/EstadosProposta.h"
#include "receivables/ExportacaoBanco.h"
#include "receivables/RelatorioPropostas.h"
#include "receivables/frm_Cad_Proposta_1.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/DuploClique.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "forms/PeriodWidget.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"
#include "platform/core/Clock.h"
#include "platform/ui/MsgBox.h"
#include "session/Envio.h"
#include "forms/FuncsControles.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

using database::Arg;

namespace {

QList<odbc::ModelColumn> colunas() {
    using inquiry::coluna;
    using odbc::ColumnFormat;
    auto decimal = [](const char* campo, const char* legenda, int casas = 2) {
        odbc::ModelColumn c = coluna(campo, legenda, ColumnFormat::Decimal);
        c.decimals = casas;
        return c;
    };
    // One form down each column: every proposal with its time (one made at midnight too), every
    // amount with two decimals and every rate with the four it is typed and kept with.
    return {coluna("NSU_Proposta", "Nº da Proposta", ColumnFormat::Auto),
            coluna("Data_Proposta", "Data Prop.", ColumnFormat::DateTime),
            decimal("Taxa_Mensal", "Tx Mens. Inf.", 4),
            decimal("Taxa_CDI", "Tx CDI Calc.", 4),
            decimal("Valor_Bruto", "Valor Bruto"),
            decimal("Custo_Total", "Custo Total"),
            decimal("Prazo_Medio_Dias", "Prazo Médio"),
            decimal("Taxa_Media", "Taxa Média", 4),
            coluna("Status_Proposta", "Status"),
            inquiry::colunaData("Data_Status", "Data Status"),
            coluna("Adm_Nome_Administradora", "Administradora"),
            coluna("Loj_Nome_Loja", "Loja Superior")};
}

// The list file: eleven names, the values untrimmed and as the workstation writes them.
ListExport::Options arquivoDaLista() {
    ListExport::Options o;
    o.columns = {{QStringLiteral("NSU_Proposta"), QStringLiteral("Nsu_Proposta")},
                 {QStringLiteral("Data_Proposta"), QStringLiteral("Data_Proposta")},
                 {QStringLiteral("Taxa_Mensal"), QStringLiteral("Taxa_Mensal")},
                 {QStringLiteral("Taxa_CDI"), QStringLiteral("Taxa_CDI")},
                 {QStringLiteral("Valor_Bruto"), QStringLiteral("Valor_Bruto")},
                 {QStringLiteral("Custo_Total"), QStringLiteral("Custo_Total")},
                 {QStringLiteral("Prazo_Medio_Dias"), QStringLiteral("Prazo_Medio_Dias")},
                 {QStringLiteral("Taxa_Media"), QStringLiteral("Taxa_Media")},
                 {QStringLiteral("Nome_Admin"), QStringLiteral("Adm_Nome_Administradora")},
                 {QStringLiteral("Nome_Loja"), QStringLiteral("LOJ_NOME_LOJA")},
                 {QStringLiteral("Banco"), QStringLiteral("IF_Codigo")}};
    o.trimValues = false;
    o.logCode = 0;
    return o;
}

}  // namespace

frm_Cad_Proposta_2::frm_Cad_Proposta_2(QWidget* parent)
    : QWidget(parent), base_(FormHelper::deConsulta(*this, QStringLiteral("frm_Cad_Proposta_2"),
                                                     QStringLiteral("Consulta de Propostas"), [this] { carregar(); })) {
    using namespace forms::layout;
    // No check against the menu-option table when the window becomes the active one.
    base_->setVerificaForm(false);
    periodo_ = new PeriodWidget(this, {QStringLiteral("chkPeriodo"), QStringLiteral("dtpInicio"), QStringLiteral("dtpFinal"),
                                       QStringLiteral("lblDe"), QStringLiteral("lblAte")},
                                QStringLiteral("Data da Proposta"));
    dgCons = new ResultGrid(QStringLiteral("dgCons"), QStringLiteral("stBar"));
    dgCons->model()->setColumns(colunas());
    // A header click sorts nothing here. A double-click opens the row's detail and then reads the
    // list again with the filters as they stand (a state may have changed); without a row the
    // detail fails into the error box and the search still runs. Selecionar reads it again by
    // the search that made it.
    forms::aoDuploClique(*dgCons, [this] {
        FormHelper::operacao([this] { abrirDetalhe(); });
        FormHelper::operacao([this] { localizar(); });
    });
    Column {
        Group(QStringLiteral("Filtros"), Grid {
            "Número da Proposta:", Edit("txtNsu_Proposta").bind(txtNsu_Proposta).maxLength(9).chars(12), periodo_,
            IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                .onClicked([this] { FormHelper::operacao([this] { localizar(); }); }), br,
            "Status", Combo("CBStatus").bind(CBStatus).minChars(16).onActivated([this](int i) { estadoEscolhido(i); }),
            QString(), PrintButton()
                .onClicked([this] { FormHelper::trap(ErrorBoxes::kRelatorio, [this] { imprimir(); }); }), br,
            "Administradora:", Combo("dcAdmin").editable().bind(dcAdmin).minChars(24), br,
            "Loja:", Combo("dcLoja").editable().bind(dcLoja).minChars(24),
        }),
        Group(QStringLiteral("Listagem dos Registros"), Column { Grow(dgCons) }),
        Row { Button("cmdExportar", "&Exportar").bind(cmdExportar)
                  .onClicked([this] { FormHelper::operacao([this] { exportar(); }); }),
              Button("cmdExportarParaBanco", "Exp. p/ Banco").bind(cmdExportarParaBanco)
                  .onClicked([this] { FormHelper::operacao([this] { exportarParaBanco(); }); }),
              Button("cmdLimpar", "&Limpar").bind(cmdLimpar).onClicked([this] { FormHelper::operacao([this] { limpar(); }); }),
              Button("cmdSelecionar", "&Selecionar").bind(cmdSelecionar)
                  .onClicked([this] { FormHelper::operacao([this] { selecionar(); }); }),
              st, Button("cmdAjuda", "&Ajuda").enabled(false), Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    // The number goes bare into the call: only digits are taken.
    txtNsu_Proposta->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtNsu_Proposta));
    DataCombo::definirColunas(*dcLoja, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    dgCons->statusBar()->hide();   // no counts, no totals
    dgCons->setMinimumSize(940, 320);
}

void frm_Cad_Proposta_2::carregar() {
    for (const propostas::Estado& e : propostas::kEstados) CBStatus->addItem(QString::fromUtf8(e.texto));
    if (!funcs::FC_Preenche_Administradoras(*dcAdmin)) return;
    // The top stores: every one for "Admin"; for any other user the stores he is linked to, the
    // heads of his trees. A proposal names the head of a tree, and funcs::lojasVisiveis gives
    // every store of the trees instead, so this list stays the window's own.
    const odbc::Recordset lojas = database::onData(database::Envio::porUsuario(
        visibilidade::Regra::atual(), QStringLiteral("Select * from CNC_Loja where loj_numero_loja_sup is null"),
        [](const QString& usuario) { return database::callText(QStringLiteral("CNC_CONS_LOJA_SUPERIOR"), {Arg::text(usuario)}); }));
    DataCombo::definirOrigem(*dcLoja, lojas);
    limpar();
}

void frm_Cad_Proposta_2::limpar() {
    CBStatus->setCurrentIndex(-1);
    periodo_->tick();
    periodo_->setDates(Clock::today());
    DataCombo::limpar(*dcAdmin);
    DataCombo::limpar(*dcLoja);
    txtNsu_Proposta->clear();
    periodo_->setDates(Clock::today());
    dgCons->setRecordset(odbc::Recordset());
    ultimaBusca_.reset();
    for (QPushButton* b : {cmdExportar, cmdExportarParaBanco, cmdLimpar, cmdSelecionar}) b->setEnabled(false);
}

void frm_Cad_Proposta_2::estadoEscolhido(int posicao) {
    if (CBStatus->currentText().trimmed().isEmpty()) return;
    const QString letra = propostas::letraDaPosicao(posicao);
    if (!letra.isEmpty()) sSt_Proposta_ = letra;
}

frm_Cad_Proposta_2::Filtros frm_Cad_Proposta_2::filtros() const {
    Filtros f;
    f.numero = txtNsu_Proposta->text();
    f.periodo = periodo_->active();
    f.de = periodo_->start()->date();
    f.ate = periodo_->end()->date();
    f.estado = CBStatus->currentText();
    f.loja = DataCombo::valorDoTexto(*dcLoja);
    f.admin = DataCombo::valorDoTexto(*dcAdmin);
    return f;
}

QString frm_Cad_Proposta_2::chamada(const Filtros& f, const QString& usuario) {
    const Arg nulo = Arg::null(QStringLiteral("Null"));
    return database::callText(
        QStringLiteral("SP_CNC_RECEBIVEIS_PROPOSTA_CON"),
        {f.numero.trimmed().isEmpty() ? nulo : Arg::raw(f.numero), f.periodo ? Arg::date(f.de) : nulo,
         f.periodo ? Arg::date(f.ate) : nulo, f.estado.trimmed().isEmpty() ? nulo : Arg::text(f.estado),
         // The store box may hold a typed text its check let through: a number goes bare, any
         // other text as a literal.
         f.loja.isEmpty() ? nulo : Arg::numberText(f.loja), f.admin.isEmpty() ? nulo : Arg::text(f.admin), Arg::text(usuario)});
}

odbc::Recordset frm_Cad_Proposta_2::buscar(const Filtros& f) {
    // The procedure keeps to the user it names.
    return database::onData(database::Envio::porUsuario(visibilidade::Regra::atual(), chamada(f, globals::gsUsuario),
                                                        [&f](const QString& usuario) { return chamada(f, usuario); }));
}

void frm_Cad_Proposta_2::localizar() {
    // The list buttons come on first, also when a check below stops the search.
    for (QPushButton* b : {cmdExportar, cmdExportarParaBanco, cmdLimpar, cmdSelecionar}) b->setEnabled(true);
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    ultimaBusca_ = filtros();
    rsCons_ = buscar(*ultimaBusca_);
    if (!rsCons_.isOpen() || rsCons_.isEmpty())
        ui::MsgBox(QStringLiteral("Consulta Não Trouxe Registros."), ui::vbInformation);
    dgCons->setRecordset(rsCons_);
}

void frm_Cad_Proposta_2::abrirDetalhe() {
    // Without a current row the read of the number fails into the operation's error box.
    const qint64 nsu = rsCons_.value(QStringLiteral("Nsu_Proposta")).toLongLong();
    frm_Cad_Proposta_1::mostrar(nsu, this);
}

void frm_Cad_Proposta_2::selecionar() {
    abrirDetalhe();
    // An approval or a cancellation in the detail changed the proposal: the list is read again
    // by the search that made it, so that its rows show the statuses the base holds now.
    if (!ultimaBusca_) return;
    const Filtros f = *ultimaBusca_;
    dgCons->requery(
        rsCons_, [&f] { return buscar(f); },
        [](const odbc::Recordset& rs, int linha) {
            return QVariantList{rs.valueAt(linha, rs.indexOf(QStringLiteral("Nsu_Proposta")))};
        },
        true);
}

void frm_Cad_Proposta_2::exportar() {
    if (!rsCons_.isOpen() || rsCons_.isEOF() || rsCons_.isBOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const QString caminho = forms::ligacoes().arquivoExportacao(QStringLiteral("Exportação - Propostas"), this);
    if (caminho.trimmed().isEmpty()) return;
    ListExport::exportList(caminho, rsCons_, arquivoDaLista());
    // The list comes back to its first row.
    dgCons->setCurrentRow(rsCons_.isEmpty() ? -1 : 0);
}

void frm_Cad_Proposta_2::exportarParaBanco() {
    // The result is looked at only for its current row: the items follow the filters as they stand.
    if (!rsCons_.isOpen() || rsCons_.isEOF() || rsCons_.isBOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    const auto resposta = frm_ExportacaoBanco::escolher(QStringLiteral("Exportação P/ Banco - Propostas"), this);
    if (!resposta || resposta->caminho.trimmed().isEmpty()) return;
    if (!CBStatus->currentText().trimmed().isEmpty()) estadoEscolhido(CBStatus->currentIndex());
    const QString conn = database::connection();
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    const Filtros f = filtros();
    if (propostas::exportaParaBanco(resposta->caminho, resposta->dados,
                                    database::Envio::daSelecao(propostas::selecaoBanco(
                                        f, sSt_Proposta_, propostas::restricaoBanco(f, regra), conn))))
        dgCons->setCurrentRow(rsCons_.isEmpty() ? -1 : 0);
}

void frm_Cad_Proposta_2::imprimir() {
    if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
    const Filtros f = filtros();
    if (f.periodo && f.de > f.ate) {
        ui::MsgBox(QStringLiteral("Data inicial não pode ser maior do que a data final"), ui::vbOKOnly);
        return;
    }
    propostas::PedidoRelatorio p;
    p.textoAdmin = dcAdmin->currentText();
    p.textoLoja = dcLoja->currentText();
    p.letra = sSt_Proposta_;
    p.regra = visibilidade::Regra::atual();
    auto engine = report::createEngine();
    propostas::relatorioPropostas(*engine, f, p);
    sbGravaLogAtividade(globals::gsUsuario, 602044, QString());
}
