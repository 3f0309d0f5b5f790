// The output files: found by the export name (the list hands it back), the record's fields on
// the first tab, the document type of each event per administrator on the second, typed into
// a grid without a cell editor. Each write is one batch in one transaction: the record and
// every document-type list of the export change together or not at all. A user other than
// "Admin" sees and types only his administrators' lists; his save removes and writes again only
// those he changed (the others' rows are held under lock, never written, and the save is undone
// should any of them differ afterwards).
#include "registries/files/CadastrosExportacao.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/FormHelper.h"
#include "forms/KeyGrid.h"
#include "forms/Setas.h"
#include "forms/TabFocus.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MsgBox.h"
#include "session/Alcance.h"
#include "session/funcs.h"
#include "shell/frmDiretorio.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>
#include <optional>

namespace registries {

namespace {
frm_Cad_ArqSaida_1& janela(RegistryMaintenance& m) { return static_cast<frm_Cad_ArqSaida_1&>(m); }

// Column 0 holds the administrator's name, column 1 its code (hidden: the keys never reach
// it), the events follow from column 2.
constexpr int kPrimeiroEvento = 2;
constexpr int kMaximoEventos = 10;

}  // namespace

const RegistryDefinition& defArqSaida() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_ArqSaida_1";
        d.legenda = "Cadastro de Arquivos de Saida";
        d.menu = "mnuArqSaida";
        d.opcao = 2320;
        d.chaves = {campoTexto("txtNomeExport", "ArqS_Nome_Exportacao", "Nome da Exportação:", 25)};
        d.colunasChave = {"ArqS_Nome_Exportacao"};
        d.paginas = {{"framDados", "Informações Gerais"}, {"framTipos", "Tipos de Documentos"}};
        Campo descricao = campoTexto("txtDesc", "ArqS_Descricao", "Descrição:", 50);
        descricao.segueFoco = true;
        Campo sequencial = campoTexto("txtSequencial", "ArqS_Ultimo_Sequencial", "Ultimo Sequencial:", 10);
        sequencial.aoSair = [](RegistryMaintenance& f) {
            if (arqsaida::numerico(f.valorCampo("txtSequencial"))) return;
            ui::MsgBox(QStringLiteral("Você deve digitar um valor númerico!"), ui::vbOKOnly | ui::vbInformation);
            f.definirCampo("txtSequencial", QStringLiteral("0"));
        };
        Campo exec = campoTexto("txtExec", "ArqS_Path_Executavel", "Executável:", 80);
        exec.nomeRotulo = "lblExec";
        d.campos = {
            descricao,
            campoTexto("txtNomeExec", "ArqS_Nome_Executavel", "Nome do Executável:", 20),
            campoTexto("txtNumExec", "ArqS_Num_Exportador", "Número do Executável:", 5),
            sequencial,
            campoTexto("txtPathSaida", "ArqS_Path_Saida", "Path de Saida:", 80),
            {.controle = "blnLocal", .tipo = Tipo::Marca, .coluna = "ArqS_F_Proc_Local",
             .legenda = "Executar o Processador Localmente"},
            exec,
        };
        // The record's boxes in two frames, the general data and the execution data, each folder
        // box with its Procurar; the event count and the grid of document types.
        d.formaDaPagina[0] = [](RegistryMaintenance& m, const RegistryDefinition::CampoDaPagina& campo) {
            using namespace forms::layout;
            const auto procurar = [&m](const char* nome, void (frm_Cad_ArqSaida_1::*rotina)()) {
                return Button(nome, "Procurar").onClicked([&m, rotina] {
                    FormHelper::operacao([&m, rotina] { (janela(m).*rotina)(); });
                });
            };
            return Column {
                GroupBox("framDadosGerais", "Dados Gerais").holding(Grid {
                    campo("lblDesc"), campo("txtDesc"), br,
                    campo("lblNomeExec"), campo("txtNomeExec"), br,
                    campo("lblNumExec"), campo("txtNumExec"), br,
                    campo("lblSequencial"), campo("txtSequencial"), br,
                    campo("lblPathSaida"), campo("txtPathSaida"),
                    procurar("cmdProcDir", &frm_Cad_ArqSaida_1::procurarPasta),
                }),
                GroupBox("framExecucao", "Dados de Execução").holding(Grid {
                    Span(3, campo("blnLocal")), br,
                    campo("lblExec"), campo("txtExec"), procurar("cmdProcExec", &frm_Cad_ArqSaida_1::procurarExecutavel), br,
                    Span(3, Label("lblSoAdmin", frm_Cad_ArqSaida_1::kSoAdmin).with([&m](QLabel& l) {
                        l.setWordWrap(true);
                        m.fraseDoAdminEm(l);
                    })),
                }),
            }.margins(0);
        };
        d.formaDaPagina[1] = [](RegistryMaintenance& m, const RegistryDefinition::CampoDaPagina&) {
            using namespace forms::layout;
            return Column {
                Row { Label("lblQtdEventos", "Qtd. de Eventos:"),
                      Edit("txtQtdEventos").readOnly().maxLength(2).with([](QLineEdit& t) {
                          t.setText(QStringLiteral("0"));
                          t.setFixedWidth(32);
                          t.setFocusPolicy(Qt::NoFocus);
                      }),
                      // The box beside shows the count; the up-down only steps it.
                      Control<forms::Setas>("updEvento").with([&m](QSpinBox& s) {
                          s.setRange(0, kMaximoEventos);
                          QObject::connect(&s, &QSpinBox::valueChanged, &s,
                                           [&m](int n) { FormHelper::operacao([&m, n] { janela(m).mudarEventos(n); }); });
                      }),
                      st },
                Grow(Control<KeyGrid>("flgTpDocumento")),
            }.margins(0);
        };
        d.leitura = {"SP_CNC_ARQUIVOS_SAIDA_CON", {busca()}};
        d.inclusao.rotina = [](RegistryMaintenance& m) { janela(m).gravarInclusao(); };
        d.alteracao.rotina = [](RegistryMaintenance& m) { janela(m).gravarAlteracao(); };
        d.exclusao.rotina = [](RegistryMaintenance& m) { janela(m).gravarExclusao(); };
        d.duplicidades = {{{"CNC_CONS_ARQS", {campo("txtNomeExport"), nulo(), nulo()}},
                           {"Já existe um Registro com esse Nome de Exportação!", 48, "Atenção!"},
                           "txtNomeExport"},
                          {{"CNC_CONS_ARQS", {nulo(), campo("txtNomeExec"), nulo()}},
                           {"Já existe um Registro com esse Nome de Executável!", 48, "Atenção!"},
                           "txtNomeExec", "txtNomeExec"}};
        d.incluido = {"O Registro foi adicionado com sucesso!", 64, "Aviso!"};
        d.alterado = {"O Registro foi alterado com sucesso!", 64, "Aviso!"};
        // What the base refuses that Salvar could not see (another session got there first), or
        // an exporter whose files were exported.
        d.recusas = {
            {Restricao::Unica,
             {"Já existe um Registro com esse Nome de Exportação ou com esse Número do Executável!", 48, "Atenção!"}},
            {Restricao::Checagem, {"O número da Exportação deve ser um número inteiro de 0 a 30!", 48, "Atenção!"}},
            {Restricao::Dependentes, {"O Arquivo de Saída tem arquivos exportados e não pode ser excluído.", 48, "Atenção!"}},
        };
        d.recusasDoProcedimento = {"O Arquivo de Saída tem exportações agendadas e não pode ser excluído."};
        d.impressao = {"REL_CR_ARQUIVOS_SAIDA", "Cadastro de Arquivos de Saída (Visualização)", 602005};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return sqlImpressaoArquivosSaida(r); };
        d.impressao.colunas = {QStringLiteral("t.Adm_Codigo_Admin"), QString()};

        Lista& l = d.lista;
        l.nome = "frm_Cad_ArqSaida_2";
        l.legenda = "Localizar Cadastros de Arquivos de Saida";
        l.grade = "dgAdm";
        l.controleDados = "adoAdm";
        l.legendaSelecionar = "&Selecionar";
        l.colunas = {{"Nome da Exportação", "ArqS_Nome_Exportacao"}, {"Nome do Executável", "ArqS_Nome_Executavel"},
                     {"Descrição", "ArqS_Descricao"}, {"Número", "ArqS_Num_Exportador"},
                     {"Path de Saida", "ArqS_Path_Saida"}};
        l.consulta = {"CNC_CONS_ARQS", {nulo(), nulo(), nulo()}};
        l.vazio = Vazio::Verifica;
        l.mensagemVazia = {"Nenhum registro foi encontrado!"};
        l.retorno = {"ArqS_Nome_Exportacao"};
        l.largura = 640;
        l.fabrica = fabricaLista<frm_Cad_ArqSaida_2>();

        d.antes[Passo::Salvar] = [](RegistryMaintenance& m) { return janela(m).conferir(); };
        d.depois[Passo::Carga] = [](RegistryMaintenance& m) {
            janela(m).carregarAdministradoras();
            janela(m).aplicarDoAdmin();
        };
        d.depois[Passo::Preenche] = [](RegistryMaintenance& m) { janela(m).preencherLocal(); };
        d.depois[Passo::Localizar] = [](RegistryMaintenance& m) { janela(m).lerTipos(); };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& m) { janela(m).LimpaCampos(); };
        return d;
    }();
    return d;
}

}  // namespace registries

using namespace registries;

const QString frm_Cad_ArqSaida_1::kSoAdmin = RegistryMaintenance::fraseDoAdmin(defArqSaida());

namespace {

// A column of one row as text, Null as "".
QString textoDaLinha(const odbc::Recordset& rs, int linha, const QString& coluna) {
    const QVariant v = rs.valueAt(linha, rs.indexOf(coluna));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

void cabecalho(KeyGrid& g, int linha, int coluna, const QString& t) {
    g.definirTexto(linha, coluna, t);
    QTableWidgetItem* i = g.item(linha, coluna);
    i->setBackground(g.palette().button());
}
}  // namespace

frm_Cad_ArqSaida_1::frm_Cad_ArqSaida_1(QWidget* parent) : RegistryMaintenance(defArqSaida(), parent) {
    for (const char* trancado : {"txtPathSaida", "txtExec"})
        controle<QLineEdit>(trancado).setReadOnly(true);
    blnLocal = &controle<QCheckBox>("blnLocal");
    connect(blnLocal, &QCheckBox::toggled, this, [this] { aplicarLocal(); });
    txtQtdEventos = &controle<QLineEdit>("txtQtdEventos");
    updEvento = &controle<QSpinBox>("updEvento");
    flgTpDocumento = &controle<KeyGrid>("flgTpDocumento");
    flgTpDocumento->verticalHeader()->hide();
    flgTpDocumento->horizontalHeader()->hide();
    flgTpDocumento->verticalHeader()->setDefaultSectionSize(20);
    flgTpDocumento->setRowCount(1);
    flgTpDocumento->setColumnCount(kPrimeiroEvento);
    flgTpDocumento->setColumnWidth(0, 2000 / 15);
    flgTpDocumento->setColumnHidden(1, true);
    flgTpDocumento->setMinimumWidth(480);
    cabecalho(*flgTpDocumento, 0, 0, QString());
    flgTpDocumento->aceita = [](int linha, int coluna) { return linha >= 1 && coluna >= kPrimeiroEvento; };
    flgTpDocumento->definirCelulas(KeyGrid::Celulas::Codigos);
    if (SSTab1()) forms::paginaAoFocar(*updEvento, *SSTab1(), 1);
    aplicarLocal();
    resize(640, 470);
}

void frm_Cad_ArqSaida_1::mudarEventos(int n) {
    txtQtdEventos->setText(QString::number(n));
    definirEventos(n);
}

QString frm_Cad_ArqSaida_1::caixa(const QString& nome) const { return valorCampo(nome); }

int frm_Cad_ArqSaida_1::eventos() const { return flgTpDocumento->columnCount() - kPrimeiroEvento; }

void frm_Cad_ArqSaida_1::definirEventos(int n) {
    flgTpDocumento->setColumnCount(n + kPrimeiroEvento);
    for (int j = kPrimeiroEvento; j < n + kPrimeiroEvento; ++j)
        cabecalho(*flgTpDocumento, 0, j, QStringLiteral("Evento ") + QString::number(j - 1));
}

void frm_Cad_ArqSaida_1::carregarAdministradoras() {
    // His administrators, one row each: the others' lists are kept apart (lerTipos).
    const odbc::Recordset rs = funcs::administradorasVisiveis();
    flgTpDocumento->setRowCount(1);
    int r = 1;
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) {
        flgTpDocumento->setRowCount(r + 1);
        cabecalho(*flgTpDocumento, r, 0, rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Nome_Administradora"))).toString().trimmed());
        flgTpDocumento->definirTexto(r, 1, rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Codigo_Admin"))).toString().trimmed());
        ++r;
    }
}

void frm_Cad_ArqSaida_1::preencherLocal() {
    const odbc::Recordset& rs = lido();
    if (!rs.isNull(QStringLiteral("ArqS_F_Proc_Local")))
        blnLocal->setChecked(rs.value(QStringLiteral("ArqS_F_Proc_Local")).toInt() != 0);
    aplicarLocal();
    mostrado_ = {};
    // A number read back bare must be one: the stored number in plain digits.
    const QString numero = valorCampo(QStringLiteral("txtNumExec"));
    if (fmt::isWholeNumber(numero)) mostrado_.numero = numero;
    mostrado_.local = blnLocal->isChecked();
    if (!rs.isNull(QStringLiteral("ArqS_Path_Executavel")))
        mostrado_.programa = textoColuna(rs, QStringLiteral("ArqS_Path_Executavel"));
}

namespace {
QString leituraDosTipos(const QString& nome) {
    return database::callText(QStringLiteral("CNC_CONS_ATDOC"), {database::Arg::text(nome)});
}
const QStringList kColunasDosTipos = {QStringLiteral("Adm_Codigo_Admin"), QStringLiteral("assoc_Tipo_documento")};
// The document types Localizar read, kept on the window until the save.
constexpr const char* kTiposLidos = "zelTiposLidos";
// An export's lists as one text to compare, whatever order the rows were read in.
QString conjuntoDosTipos(const odbc::Recordset& rs) {
    QStringList linhas = textoConjunto(rs, kColunasDosTipos).split(QChar(0x1E), Qt::SkipEmptyParts);
    linhas.sort();
    return linhas.join(QChar(0x1E));
}
}  // namespace

void frm_Cad_ArqSaida_1::lerTipos() {
    const odbc::Recordset rs = database::onData(
        database::Envio::daEmpresa("a save writes an export's every list back: the others' are held, never shown",
                                   leituraDosTipos(busca().value(0))));
    setProperty(kTiposLidos, conjuntoDosTipos(rs));
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) {
        const QString codigo = rs.valueAt(i, rs.indexOf(QStringLiteral("Adm_Codigo_Admin"))).toString().trimmed();
        const QVariant lista = rs.valueAt(i, rs.indexOf(QStringLiteral("assoc_Tipo_documento")));
        const arqsaida::Valor guardada =
            lista.isValid() && !lista.isNull() ? arqsaida::Valor(lista.toString()) : arqsaida::Valor();
        int linha = -1;
        for (int r = 1; r < flgTpDocumento->rowCount() && linha < 0; ++r)
            if (flgTpDocumento->texto(r, 1).trimmed() == codigo) linha = r;
        // The export's events are as many as its longest list, the user's or not.
        const QStringList itens = arqsaida::itensDeTipos(lista.toString());
        if (itens.size() > eventos()) definirEventos(int(itens.size()));
        if (linha < 0) {
            mostrado_.alheios.append({codigo, guardada});
            continue;
        }
        for (int k = 0; k < itens.size(); ++k) flgTpDocumento->definirTexto(linha, kPrimeiroEvento + k, itens[k]);
        mostrado_.tipos.insert(codigo, {guardada, QString()});
    }
    // The list each row shows once every stored one is placed: a row still showing it at the save
    // sends back the stored text.
    for (auto it = mostrado_.tipos.begin(); it != mostrado_.tipos.end(); ++it)
        for (const arqsaida::LinhaTipos& l : linhas())
            if (l.codigo.trimmed() == it.key()) it.value().second = arqsaida::listaDeTipos(l.eventos);
    // A stored list longer than the arrows' range widens it: the count shows the real number.
    const QSignalBlocker bloqueio(updEvento);
    updEvento->setMaximum(std::max(kMaximoEventos, eventos()));
    updEvento->setValue(eventos());
    txtQtdEventos->setText(QString::number(eventos()));
    focar(*this, QStringLiteral("txtDesc"), true);
}

void frm_Cad_ArqSaida_1::LimpaCampos() {
    {
        const QSignalBlocker bloqueio(updEvento);
        updEvento->setValue(0);
        updEvento->setMaximum(kMaximoEventos);
    }
    txtQtdEventos->setText(QStringLiteral("0"));
    definirEventos(0);
    if (SSTab1()) SSTab1()->setCurrentIndex(0);
    blnLocal->setChecked(false);
    aplicarLocal();
    mostrado_ = {};
}

void frm_Cad_ArqSaida_1::aplicarLocal() {
    const bool local = blnLocal->isChecked();
    controle<QWidget>("lblExec").setEnabled(local);
    for (const char* nome : {"txtExec", "cmdProcExec"}) controle<QWidget>(nome).setEnabled(local && doAdmin());
}

bool frm_Cad_ArqSaida_1::doAdmin() { return funcs::fnUsuarioAdmin(globals::gsUsuario); }

// Another user sees what Admin set and is told that his save keeps it.
void frm_Cad_ArqSaida_1::aplicarDoAdmin() {
    const bool admin = doAdmin();
    blnLocal->setEnabled(admin);
    // Closed as the program path is, so that it looks as closed as it is.
    controle<QLineEdit>("txtNumExec").setReadOnly(!admin);
    controle<QLineEdit>("txtNumExec").setEnabled(admin);
    controle<QLabel>("lblSoAdmin").setVisible(!admin);
    controle<QWidget>("cmdProcDir").setEnabled(admin);
    aplicarLocal();
}

bool frm_Cad_ArqSaida_1::conferir() {
    const auto recusa = [](const char* texto) {
        ui::MsgBox(QString::fromUtf8(texto), ui::vbOKOnly | ui::vbInformation);
        return false;
    };
    if (caixa(QStringLiteral("txtNomeExport")).isEmpty()) return recusa("É necessário digitar o nome da Exportação!");
    if (caixa(QStringLiteral("txtDesc")).isEmpty()) return recusa("É necessário digitar a descrição da Exportação!");
    // What Admin alone sets is written as the base holds it whatever the boxes show: not
    // checked for anyone else.
    if (!doAdmin()) return true;
    if (!arqsaida::numerico(caixa(QStringLiteral("txtNumExec"))))
        return recusa("É necessário digitar um valor numérico no número da Exportação!");
    // The number goes bare into the statement and names one bit of the export flags: a whole
    // number of their range, held by no other exporter (0 is none, which any may have).
    const std::optional<int> numero = arqsaida::numeroDoExportador(caixa(QStringLiteral("txtNumExec")));
    if (!numero)
        return recusa("O número da Exportação deve ser um número inteiro de 0 a 30!");
    if (*numero != 0 && numeroEmUso(*numero)) {
        ui::MsgBox(QStringLiteral("Já existe um Registro com esse Número do Executável!"), ui::vbExclamation,
                   QStringLiteral("Atenção!"));
        focar(*this, QStringLiteral("txtNumExec"), true);
        return false;
    }
    if (blnLocal->isChecked() && caixa(QStringLiteral("txtExec")).trimmed().isEmpty())
        return recusa("Você deve selecionar o Executável!");
    return true;
}

// Another exporter holds the number: any one while including, one of another name while altering.
bool frm_Cad_ArqSaida_1::numeroEmUso(int numero) const {
    const odbc::Recordset rs = database::onData(database::Envio::semLoja(database::callText(
        QStringLiteral("CNC_CONS_ARQS"), {database::Arg::null(), database::Arg::null(), database::Arg::null()})));
    const QString proprio = iModo() == 2 ? chaveGuardada().value(0).trimmed() : QString();
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) {
        const std::optional<int> outro = arqsaida::numeroDoExportador(
            textoDaLinha(rs, i, QStringLiteral("ArqS_Num_Exportador")));
        if (outro == numero &&
            (proprio.isEmpty() || textoDaLinha(rs, i, QStringLiteral("ArqS_Nome_Exportacao")).trimmed() != proprio))
            return true;
    }
    return false;
}

QList<arqsaida::LinhaTipos> frm_Cad_ArqSaida_1::linhas() const {
    QList<arqsaida::LinhaTipos> out;
    for (int r = 1; r < flgTpDocumento->rowCount(); ++r) {
        arqsaida::LinhaTipos l{flgTpDocumento->texto(r, 1), {}};
        for (int c = kPrimeiroEvento; c < flgTpDocumento->columnCount(); ++c) l.eventos << flgTpDocumento->texto(r, c);
        const auto lida = mostrado_.tipos.constFind(l.codigo.trimmed());
        if (lida != mostrado_.tipos.constEnd() && arqsaida::listaDeTipos(l.eventos) == lida.value().second) {
            l.comoLida = true;
            l.lida = lida.value().first;
        }
        out << l;
    }
    for (const auto& [codigo, lida] : mostrado_.alheios) {
        arqsaida::LinhaTipos l{codigo, {}};
        l.comoLida = true;
        l.lida = lida;
        out << l;
    }
    return out;
}

namespace {
arqsaida::Registro registro(const frm_Cad_ArqSaida_1& f, bool local) {
    arqsaida::Registro r;
    r.nome = f.valorCampo(QStringLiteral("txtNomeExport"));
    r.executavel = f.valorCampo(QStringLiteral("txtNomeExec"));
    r.pasta = f.valorCampo(QStringLiteral("txtPathSaida"));
    r.sequencial = f.valorCampo(QStringLiteral("txtSequencial"));
    r.usuario = globals::gsUsuario;
    r.local = local;
    r.programa = f.valorCampo(QStringLiteral("txtExec"));
    r.descricao = f.valorCampo(QStringLiteral("txtDesc"));
    r.numero = f.valorCampo(QStringLiteral("txtNumExec"));
    return r;
}

// The write's texts in one transaction, inside its reach.
void emTransacao(const alcance::Prova& prova, const QStringList& textos) {
    QList<database::Envio> envios;
    for (const QString& t : textos) envios << database::Envio::noAlcance(prova, t);
    database::emTransacao(database::Base::Dados, envios);
}

const QString kTabelaDosTipos = QStringLiteral("CNC_Assoc_Tipo_Documento");
// The export's lists as the base compares its names: blanks at the end and case aside.
alcance::Onde ondeDoArquivo(const QString& nome) {
    return alcance::Onde::mesmoNome(QStringLiteral("ArqS_Nome_Exportacao"), nome.trimmed());
}

// A save of the lists: the export's rows held; the lists it changes must be his; afterwards the
// lists of administrators not his must read as before.
// 'travados' gets the lists as the lock read them, which the save compares with those Localizar read.
alcance::Antes alcanceDosTipos(const QString& nome, const QList<arqsaida::LinhaTipos>& linhas,
                               const std::shared_ptr<std::optional<QString>>& travados) {
    return [nome, linhas, travados](alcance::Conferencia& c) -> alcance::Depois {
        const QStringList colunas = kColunasDosTipos;
        const auto alheias = [nome, colunas](alcance::Conferencia& k, std::optional<QString>* lidos = nullptr) {
            const odbc::Recordset rs = k.travarLinhas(colunas, kTabelaDosTipos, ondeDoArquivo(nome));
            if (lidos) *lidos = conjuntoDosTipos(rs);
            QHash<QString, QString> out;
            for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) {
                const QString codigo = rs.valueAt(i, 0).toString().trimmed();
                const QVariant lista = rs.valueAt(i, 1);
                // A null list reads apart from an empty one.
                if (!k.ve({codigo}, {}))
                    out.insert(codigo, lista.isNull() ? QStringLiteral("\u0001") : lista.toString());
            }
            return out;
        };
        const QHash<QString, QString> antes = alheias(c, travados.get());
        for (const arqsaida::LinhaTipos& l : linhas)
            if (!l.comoLida) c.administradora(l.codigo.trimmed());
        return [antes, alheias](alcance::Conferencia& d) {
            const QHash<QString, QString> depois = alheias(d);
            for (auto it = depois.begin(); it != depois.end(); ++it)
                if (antes.value(it.key()) != it.value() || !antes.contains(it.key())) d.administradora(it.key());
            for (auto it = antes.begin(); it != antes.end(); ++it)
                if (!depois.contains(it.key())) d.administradora(it.key());
        };
    };
}
}  // namespace

void frm_Cad_ArqSaida_1::gravarInclusao() {
    const QList<arqsaida::LinhaTipos> ls = linhas();
    arqsaida::Registro r = registro(*this, blnLocal->isChecked());
    gravarNoAlcance(database::Base::Dados, QStringLiteral("Nada foi gravado."),
                    [ls, &r](alcance::Conferencia& c) -> alcance::Depois {
                        // Anyone but Admin makes an export that runs no program and sets no flag.
                        arqsaida::manterDoAdmin(r, {});
                        // A new export: its lists are the rows the include creates, one per
                        // administrator named, each his.
                        QList<alcance::Linha> criadas;
                        for (const arqsaida::LinhaTipos& l : ls)
                            if (!arqsaida::listaDeTipos(l.eventos).isEmpty()) {
                                c.administradora(l.codigo.trimmed());
                                criadas << alcance::Linha{l.codigo.trimmed(), std::nullopt};
                            }
                        c.porValor(kTabelaDosTipos, criadas);
                        return alcance::Depois::soOQueSegurou();
                    },
                    [&](const alcance::Prova& prova) {
                        emTransacao(prova, arqsaida::insercao(r, ls));
                        return true;
                    });
}

void frm_Cad_ArqSaida_1::gravarAlteracao() {
    arqsaida::Registro r = registro(*this, blnLocal->isChecked());
    r.nome = chaveGuardada().value(0);
    r.carimbo = carimbo();
    // A column read as null whose box the user left empty stays null.
    const odbc::Recordset& rs = lido();
    const auto nulo = [&rs](const char* coluna) { return rs.isNull(QLatin1String(coluna)); };
    r.arquivo = nulo("ArqS_Nome_Arquivo") ? arqsaida::Valor() : textoColuna(rs, QStringLiteral("ArqS_Nome_Arquivo"));
    if (nulo("ArqS_Nome_Executavel") && r.executavel->isEmpty()) r.executavel.reset();
    if (nulo("ArqS_Path_Saida") && r.pasta->isEmpty()) r.pasta.reset();
    r.numeroComoLido = !mostrado_.numero.isEmpty() && r.numero == mostrado_.numero;
    // Read as not run locally and left so (the flag unticked and the path as read): the program
    // path stays as stored. Unticking a local one, or choosing another path, sends none.
    if (!r.local && !mostrado_.local && r.programa == mostrado_.programa.value_or(QString())) {
        r.programaComoLido = true;
        r.programa = mostrado_.programa;
    }
    // The document types are deleted and written again as the grid holds them: when another
    // session changed them since Localizar, nothing is written. Anyone but Admin deletes and
    // writes again only the lists of his administrators he changed; the others' are not touched.
    const QList<arqsaida::LinhaTipos> ls = linhas();
    const QString nomeNaCaixa = valorCampo(QStringLiteral("txtNomeExport"));
    const QString lidos = property(kTiposLidos).toString();
    const auto travados = std::make_shared<std::optional<QString>>();
    const alcance::Antes tipos = alcanceDosTipos(r.nome, ls, travados);
    const bool admin = doAdmin();
    QList<arqsaida::LinhaTipos> mudadas;
    QStringList codigosMudados;
    for (const arqsaida::LinhaTipos& l : ls)
        if (!l.comoLida && (mostrado_.tipos.contains(l.codigo.trimmed()) || !arqsaida::listaDeTipos(l.eventos).isEmpty())) {
            mudadas << l;
            codigosMudados << l.codigo.trimmed();
        }
    const alcance::Onde mudadasNaBase =
        ondeDoArquivo(r.nome).e(alcance::Onde::em(QStringLiteral("Adm_Codigo_Admin"), codigosMudados));
    gravarNoAlcance(
        database::Base::Dados, QStringLiteral("Nada foi gravado."),
        [&](alcance::Conferencia& c) {
            // Anyone but Admin writes back what Admin alone sets as the base holds it, the row held.
            const odbc::Recordset guardado = c.travarLinhas(
                {QStringLiteral("ArqS_F_Proc_Local"), QStringLiteral("ArqS_Path_Executavel"), QStringLiteral("ArqS_Num_Exportador"),
                 QStringLiteral("ArqS_Nome_Executavel"), QStringLiteral("ArqS_Path_Saida"),
                 QStringLiteral("ArqS_Ultimo_Sequencial")},
                QStringLiteral("CNC_Arquivos_Saida"), ondeDoArquivo(r.nome));
            // A row gone meanwhile: the change procedure says so.
            if (!semLinhas(guardado)) {
                const auto valor = [&](const char* coluna) {
                    return guardado.isNull(QLatin1String(coluna)) ? arqsaida::Valor()
                                                                  : arqsaida::Valor(guardado.text(QLatin1String(coluna)));
                };
                arqsaida::manterDoAdmin(
                    r, {guardado.value(QStringLiteral("ArqS_F_Proc_Local")).toInt() != 0,
                        valor("ArqS_Path_Executavel"), valor("ArqS_Num_Exportador"), valor("ArqS_Nome_Executavel"),
                        valor("ArqS_Path_Saida"), valor("ArqS_Ultimo_Sequencial").value_or(QStringLiteral("0"))});
            }
            alcance::Depois depois = tipos(c);
            // His changed lists: the stored rows held by the DELETE's own condition, and the rows
            // written again held as rows the save creates.
            if (!admin && !codigosMudados.isEmpty()) {
                c.travarLinhas({QStringLiteral("Adm_Codigo_Admin")}, kTabelaDosTipos, mudadasNaBase);
                QList<alcance::Linha> criadas;
                for (const arqsaida::LinhaTipos& l : mudadas) {
                    c.administradora(l.codigo.trimmed());
                    if (!arqsaida::listaDeTipos(l.eventos).isEmpty()) criadas << alcance::Linha{l.codigo.trimmed(), std::nullopt};
                }
                c.porValor(kTabelaDosTipos, criadas);
            }
            return depois;
        },
        [&](const alcance::Prova& prova) {
            UnitOfWork tx(database::shared(), database::connection());
            // Read once, under lock: by the reach's check for a user other than "Admin", here for "Admin".
            if (!*travados) *travados = conjuntoDosTipos(prova.travarLinhas(kColunasDosTipos, kTabelaDosTipos, ondeDoArquivo(r.nome)));
            conferirConjunto(
                lidos, **travados,
                QStringLiteral(
                    "O Arquivo de Saída foi alterado por outro usuário desde a consulta. Consulte-o novamente."));
            if (admin) {
                emTransacao(prova, arqsaida::alteracao(r, nomeNaCaixa, ls));
            } else {
                // The record, the DELETE of his changed lists (a statement, sent apart in the same
                // transaction), then those lists again.
                const QString remocao = codigosMudados.isEmpty()
                                            ? QString()
                                            : QStringLiteral("DELETE FROM ") + kTabelaDosTipos + u' ' +
                                                  mudadasNaBase.texto(database::connection(database::Base::Dados));
                const QStringList textos = arqsaida::alteracaoDoUsuario(r, nomeNaCaixa, mudadas, remocao);
                emTransacao(prova, textos.mid(0, 1));
                if (!remocao.isEmpty()) database::onData(database::Envio::noAlcance(prova, remocao));
                if (const QStringList listas = textos.mid(remocao.isEmpty() ? 1 : 2); !listas.isEmpty())
                    emTransacao(prova, listas);
            }
            tx.commit();
            return true;
        });
}

void frm_Cad_ArqSaida_1::gravarExclusao() {
    // Deleting the export removes every administrator's list of it: all must be his.
    const QString nome = chaveGuardada().value(0);
    gravarNoAlcance(database::Base::Dados, QStringLiteral("Nada foi excluído."),
                    [nome](alcance::Conferencia& c) -> alcance::Depois {
                        // The export's own row, by whose name the lists go.
                        c.travarLinhas({QStringLiteral("ArqS_Nome_Exportacao")}, QStringLiteral("CNC_Arquivos_Saida"),
                                       ondeDoArquivo(nome));
                        c.linhas(c.travar(kTabelaDosTipos, {QStringLiteral("Adm_Codigo_Admin"), {}}, ondeDoArquivo(nome)));
                        // Every list of the export, held: the rows the delete removes.
                        return alcance::Depois::soOQueSegurou();
                    },
                    [&](const alcance::Prova& prova) {
                        emTransacao(prova, arqsaida::exclusao(valorCampo(QStringLiteral("txtNomeExport")), nome, carimbo()));
                        return true;
                    });
}

void frm_Cad_ArqSaida_1::procurarPasta() {
    // A cancelled choice leaves the path as it was (the dialog's last folder may be another window's).
    if (frmDiretorio::escolher(valorCampo(QStringLiteral("txtPathSaida")), this))
        definirCampo(QStringLiteral("txtPathSaida"), frmDiretorio::sDir);
}

void frm_Cad_ArqSaida_1::procurarExecutavel() {
    const QString escolhido = ui::getOpenFileName(this, QStringLiteral("Procurar Processador de Arquivos de Exportação"),
                                                  ultimoExecutavel_, QStringLiteral("Executáveis (*.exe)"));
    if (!escolhido.isEmpty()) ultimoExecutavel_ = escolhido;
    definirCampo(QStringLiteral("txtExec"), ultimoExecutavel_);
}
