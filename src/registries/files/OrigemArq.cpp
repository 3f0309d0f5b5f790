// The file origins: located by name, changed and deleted by the internal code the read gave.
// The insert and the change take the same 18 arguments, with no user and no change stamp,
// thirteen blanks before each comma. The name stays open in every state; the code is locked
// while altering.
#include "platform/ui/FileDialogs.h"
#include "forms/BotaoPadrao.h"
#include "platform/ui/MsgBox.h"
#include "registries/Cadastros.h"
#include "session/Visibilidade.h"
#include "data_access/globals.h"
#include "session/funcs.h"
#include "shell/frmDiretorio.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace registries {

namespace {
const QString kNome = QStringLiteral("txtNomeOrigem");
const QString kCodigo = QStringLiteral("txtCodigo");
const QString kExecutavel = QStringLiteral("txtNomeExec");
const QString kPathExecutavel = QStringLiteral("txtPathExec");
const QString kSequencial = QStringLiteral("txtSequencial");
const QString kAtiva = QStringLiteral("chkAtiva");
const QString kPrioridade = QStringLiteral("optPrioridade");
const QString kAgrupamento = QStringLiteral("optAgrupamento");

// The weekday boxes in the order of the call's arguments, Monday first.
const QStringList kDias = {"chkSegunda", "chkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado", "chkDomingo"};

QLineEdit* caixa(RegistryMaintenance& m, const QString& nome) { return &m.controle<QLineEdit>(nome); }

// A folder box's "Procurar": the folder dialog opens on the box's folder; a cancel keeps the box.
Campo pasta(const QString& controle, const QString& coluna, const QString& rotulo, const QString& botao) {
    return {.controle = controle, .coluna = coluna, .nomeRotulo = "lbl" + controle.mid(3), .rotulo = rotulo,
            .tamanho = 100, .botao = botao, .legendaBotao = "Procurar", .aoClicar = [controle](RegistryMaintenance& m) {
                QLineEdit* t = caixa(m, controle);
                if (frmDiretorio::escolher(t->text(), &m)) t->setText(frmDiretorio::sDir);
            }};
}

Campo dia(const QString& controle, const QString& coluna, const QString& legenda) {
    return {.controle = controle, .tipo = Tipo::Marca, .coluna = coluna, .pagina = 1, .legenda = legenda};
}

// Neither option of the field chosen.
void nenhumaOpcao(RegistryMaintenance& m, const QString& controle) {
    for (const Campo& c : m.definicao().campos)
        if (c.controle == controle) {
            Campo nenhuma = c;
            nenhuma.nenhumaSemValor = true;
            definirValor(m, nenhuma, QString());
        }
}
}  // namespace

bool sequencialNumerico(const QString& texto) {
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

bool pathTerminaComExecutavel(const QString& path, const QString& executavel) {
    return path.size() >= executavel.size() && path.right(executavel.size()).compare(executavel, Qt::CaseInsensitive) == 0;
}

// An origin the user finds: one of his administrators ('dele'), or one of none (the company's).
bool origemDoUsuario(const visibilidade::Administradoras& dele, const QString& administradora) {
    const QString a = administradora.trimmed();
    return a.isEmpty() || dele.contem(a);
}

const RegistryDefinition& defOrigemArq() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_OrigemArq_1";
        d.legenda = "Cadastro de Origens de Arquivos";
        d.menu = "mnuOrigemArq";
        d.opcao = 2310;
        d.chaves = {{.controle = kNome, .coluna = "OR_NOME", .nomeRotulo = "lblNomeOrigem", .rotulo = "Nome da Origem:",
                     .tamanho = 20}};
        d.colunasChave = {"Or_Codigo"};
        d.tabela = "CNC_ORIGEM_ARQUIVO";
        // An origin of another administrator is not found by a user other than "Admin"; one of no
        // administrator is the company's.
        d.doUsuario = [](const odbc::Recordset& rs) {
            // One of none is the company's without reading his rule.
            const QString a = textoColuna(rs, QStringLiteral("Adm_Codigo_Admin"));
            return a.trimmed().isEmpty() || origemDoUsuario(visibilidade::Regra::atual().administradoras(), a);
        };
        // Not "it may have been deleted": the origin may stand, another administrator's.
        d.naoEncontradoDoUsuario = {"Nenhum registro encontrado!\r\nVocê encontra somente as origens das "
                                    "administradoras que a Administração de Segurança vinculou ao seu usuário e as "
                                    "que não são de nenhuma administradora.",
                                    64, "Conciliação"};
        d.colunaCarimbo.clear();
        // Who saved the origin last. The base stamps the folders and the program with him when they
        // change, or when he is Admin (Usuario_Colunas_Admin): Interfaces › Entrada queues only an
        // origin whose stamp names Admin, whoever saved it since.
        d.colunaDoUsuario = "Usuario_Altr";
        d.paginas = {{"framCad1", "Configurações"}, {"framCad2", "Agenda de Freqüência"}};
        d.campos = {
            {.controle = kCodigo, .coluna = "Or_Codigo", .nomeRotulo = "lblCodigo", .rotulo = "Código:", .tamanho = 2,
             .segueFoco = true},
            pasta("txtPathEntrada", "Or_Path_Entrada", "Path de Entrada:", "cmdDirEntrada"),
            pasta("txtPathSaida", "Or_Path_Saida", "Path de Saida:", "cmdDirSaida"),
            {.controle = kSequencial, .coluna = "Or_Sequencial", .nomeRotulo = "lblSequencial",
             .rotulo = "Último Sequencial:", .tamanho = 9,
             .converte = [](const QString& v) { return sequencialNumerico(v) ? v.trimmed() : QStringLiteral("0"); },
             .aoSair = [](RegistryMaintenance& m) {
                 QLineEdit* t = caixa(m, kSequencial);
                 if (sequencialNumerico(t->text())) return;
                 ui::MsgBox(QStringLiteral("Você deve digitar um valor númerico!"), ui::vbInformation);
                 t->setText(QStringLiteral("0"));
                 t->setFocus();
             }},
            // The folders, the sequence and the program the server runs are "Admin"'s
            // (donos::colunasDaEmpresa): closed to anyone else.
            {.controle = kExecutavel, .coluna = "Or_Nome_Executavel", .nomeRotulo = "lblNomeExec", .rotulo = "Executável:",
             .tamanho = 40, .converte = [](const QString& v) { return v.trimmed(); }},
            {.controle = kPathExecutavel, .coluna = "Or_Path_Executavel", .nomeRotulo = "lblPathExec",
             .rotulo = "Path do Executável:", .tamanho = 100, .botao = "cmdDigExec", .legendaBotao = "Procurar",
             // A cancelled file dialog leaves the path as it was typed.
             .aoClicar = [](RegistryMaintenance& m) {
                 const QString arquivo = ui::getOpenFileName(&m, QString());
                 if (!arquivo.isEmpty()) caixa(m, kPathExecutavel)->setText(arquivo);
             }},
            {.controle = "mskArquivosDia", .tipo = Tipo::Mascara, .coluna = "Or_Arquivos_dia", .nomeRotulo = "lblArquivosDia",
             .rotulo = "Arquivos por dia:", .mascara = "0;_",
             .converte = [](const QString& v) { return QString(v).remove(u'_').trimmed(); }},
            {.controle = kAtiva, .tipo = Tipo::Marca, .coluna = "Or_Ind_Ativa", .marcado = "S", .desmarcado = "N",
             .legenda = "Origem Ativa"},
            {.controle = kPrioridade, .tipo = Tipo::Opcao, .coluna = "Or_Prioridade", .nomeRotulo = "lblPrioridade",
             .rotulo = "Prioridade:", .opcoes = {{"Alta", "A"}, {"Média", "M"}, {"Baixa", "B"}}},
            // Domingo first: the first weekday box in the tab order brings its page forward.
            {.controle = "chkDomingo", .tipo = Tipo::Marca, .coluna = "Or_Domingo", .pagina = 1, .legenda = "Domingo",
             .segueFoco = true},
            dia("chkSegunda", "Or_Segunda", "Segunda-Feira"),
            dia("chkTerca", "Or_Terca", "Terça-Feira"),
            dia("chkQuarta", "Or_Quarta", "Quarta-Feira"),
            dia("chkQuinta", "Or_Quinta", "Quinta-Feira"),
            dia("chkSexta", "Or_Sexta", "Sexta-Feira"),
            dia("chkSabado", "Or_Sabado", "Sábado"),
            // "Rede" groups by chain (1), "Loja" by store (0); a Null chooses neither.
            {.controle = kAgrupamento, .tipo = Tipo::Opcao, .coluna = "Or_Loja", .nomeRotulo = "lblAgrupamento",
             .rotulo = "Agrupamento:", .pagina = 1, .opcoes = {{"Rede", "1"}, {"Loja", "0"}},
             .nomesOpcoes = {"optRede", "optLoja"}, .nenhumaSemValor = true},
        };
        d.leitura = {"CNC_CONS_OR", {nulo(), busca()}};
        // A row chosen in the list is read by its code: two origins may bear the same name.
        d.leituraDaLista = {"CNC_CONS_OR", {busca(0), nulo()}};
        QList<Arg> args = {campo(kCodigo), campo(kNome), campo("txtPathEntrada"), campo("txtPathSaida"),
                           campo(kSequencial, Aspas::Numero)};
        for (const QString& c : kDias) args << campo(c, Aspas::Numero);
        // No grouping chosen and an empty files-per-day box go as the bare word Null.
        args << comNulo(campo(kAgrupamento, Aspas::Numero), "Null") << campo(kExecutavel) << campo(kPathExecutavel)
             << campo(kPrioridade) << comNulo(campo("mskArquivosDia", Aspas::Numero), "Null") << campo(kAtiva);
        const database::Separators treze{QStringLiteral(" "), QStringLiteral("             , ")};
        d.inclusao = {"SP_CNC_ORIGEM_ARQUIVO_INC", args};
        d.inclusao.separadores = treze;
        d.alteracao = {"SP_CNC_ORIGEM_ARQUIVO_ALT", args};
        d.alteracao.separadores = treze;
        d.exclusao = {"SP_CNC_ORIGEM_ARQUIVO_EXC", {chave()}};
        d.duplicidades = {{{"CNC_CONS_OR", {nulo(), campo(kNome)}},
                           {"Já existe um Registro com esse Nome de Origem!", 48, "Atenção!"},
                           kNome, kNome},
                          {{"CNC_CONS_OR", {campo(kCodigo), nulo()}},
                           {"Já existe um Registro com esse Código Interno!", 48, "Atenção!"},
                           kCodigo}};
        d.incluido = {"O Registro foi adicionado com sucesso!", 64, "Aviso!"};
        d.alterado = {"O Registro foi alterado com sucesso!", 64, "Aviso!"};
        d.lista.nome = "frm_Cad_OrigemArq_2";
        d.lista.legenda = "Localizar Cadastros de Origens de Arquivos";
        d.lista.grade = "dgAdm";
        d.lista.controleDados = "adoAdm";
        d.lista.legendaSelecionar = "&Selecionar";
        d.lista.colunas = {{"Código", "Or_Codigo"}, {"Nome da Origem", "Or_Nome"}, {"Sequencial", "Or_Sequencial"}};
        d.lista.consulta = {"CNC_CONS_OR", {nulo(), nulo()}};
        d.lista.vazio = Vazio::FechaLista;
        d.lista.mensagemVazia = {"Não existem registros!"};
        d.lista.retorno = {"Or_Codigo", "OR_NOME"};
        // The list shows only the origins the window finds for him.
        d.lista.mostrar = [](odbc::Recordset& rs) {
            const int adm = rs.indexOf(QStringLiteral("Adm_Codigo_Admin"));
            const visibilidade::Administradoras dele = visibilidade::Regra::atual().administradoras();
            if (dele.todos()) return;
            // A result that does not say whose an origin is shows him none.
            rs = rs.linhasQue([&](int i) { return adm >= 0 && origemDoUsuario(dele, rs.valueAt(i, adm).toString()); });
        };
        d.lista.fabrica = fabricaLista<frm_Cad_OrigemArq_2>();

        // The load shows neither a priority nor a grouping chosen, and the origin active.
        d.depois[Passo::Carga] = [](RegistryMaintenance& m) {
            nenhumaOpcao(m, kPrioridade);
            nenhumaOpcao(m, kAgrupamento);
            m.definirCampo(kAtiva, QStringLiteral("S"));
        };
        // EnabCad ends on "Alta"; the name box stays open; the code is locked while altering and
        // left as it is while including.
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& m) {
            const bool enab = !forms::botaoPadrao(m, QStringLiteral("cmdSalvar")).testAttribute(Qt::WA_Disabled);
            caixa(m, kNome)->setEnabled(true);
            if (m.iModo() != 1) caixa(m, kCodigo)->setEnabled(!enab);
            m.definirCampo(kPrioridade, QStringLiteral("A"));
        };
        // A Null active flag shows the origin active.
        d.depois[Passo::Preenche] = [](RegistryMaintenance& m) {
            if (m.lido().isNull("Or_Ind_Ativa")) m.definirCampo(kAtiva, QStringLiteral("S"));
        };
        d.depois[Passo::Localizar] = [](RegistryMaintenance& m) { m.SSTab1()->setCurrentIndex(0); };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& m) { m.SSTab1()->setCurrentIndex(0); };
        // Cancelar's reset (the grouping back on "Rede"), with the origin active, on the first page.
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& m) {
            m.definirCampo(kAtiva, QStringLiteral("S"));
            m.SSTab1()->setCurrentIndex(0);
        };
        // The checks of Salvar in their order; the executable's name is trimmed in its box.
        d.antes[Passo::Salvar] = [](RegistryMaintenance& m) {
            auto recusa = [](const QString& texto) { ui::MsgBox(texto, ui::vbInformation); };
            if (m.valorCampo(kNome).isEmpty()) return recusa(QStringLiteral("É necessário digitar o Nome da Origem!")), false;
            if (m.valorCampo(kCodigo).isEmpty()) return recusa(QStringLiteral("É necessário digitar o Código Interno!")), false;
            // The program is written as the base holds it for anyone but Admin: not his to check.
            if (!funcs::fnUsuarioAdmin(globals::gsUsuario)) return true;
            QLineEdit* exe = caixa(m, kExecutavel);
            exe->setText(exe->text().trimmed());
            if (exe->text().isEmpty()) return recusa(QStringLiteral("É necessário digitar o Nome do Executável!")), false;
            if (!pathTerminaComExecutavel(m.valorCampo(kPathExecutavel), exe->text())) {
                recusa(QStringLiteral("O executável não foi devidamente informado no path!"));
                exe->setFocus();
                return false;
            }
            return true;
        };
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_OrigemArq_1::frm_Cad_OrigemArq_1(QWidget* parent) : RegistryMaintenance(registries::defOrigemArq(), parent) {}
