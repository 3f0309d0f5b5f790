// The processing windows, on the access-control base: the key is the pair of times typed into
// two masked boxes, or the sequence of the row chosen in the list; the read's sequence and row version name the
// record in the change and the delete. Every write is one statement in a transaction of its
// own, twenty-three blanks before each comma. The times and the weekdays stay open in every
// state: they are the key while idle and the data while including or altering.
#include "data_access/CallText.h"
#include "session/Envio.h"
#include "platform/ui/MsgBox.h"
#include "registries/Cadastros.h"
#include <QCheckBox>
#include <QLineEdit>

namespace registries {

namespace {
const QString kInicial = QStringLiteral("mskHorarioInicial");
const QString kFinal = QStringLiteral("mskHorarioFinal");
const QString kVazia = QStringLiteral("__:__");
const QStringList kDias = {"chkSegunda", "chkTerca", "chkQuarta", "chkQuinta", "chkSexta", "chkSabado", "chkDomingo"};

Campo hora(const QString& controle, const QString& rotulo) {
    return {.controle = controle, .tipo = Tipo::Mascara, .nomeRotulo = "lbl" + controle.mid(3), .rotulo = rotulo,
            .mascara = "00:00;_", .semValor = kVazia};
}

Campo dia(const QString& controle, const QString& legenda) {
    return {.controle = controle, .tipo = Tipo::Marca, .coluna = "JANELA_" + controle.mid(3).toUpper(), .marcado = "S",
            .desmarcado = "N", .legenda = legenda};
}

void marcarTodos(RegistryMaintenance& m) {
    for (const QString& d : kDias) m.definirCampo(d, QStringLiteral("S"));
}

// The read by the two times, as the list hands them back or as typed: their first five characters.
odbc::Recordset ler(const QString& inicial, const QString& final) {
    using database::Arg;
    return database::onAccess(database::Envio::semLoja(
        database::callText(QStringLiteral("CNC_CONS_JANELA_PROCESSAMENTO"),
                           {Arg::text(inicial.left(5)), Arg::text(final.left(5)), Arg::text("S")})));
}

// The window a row of the list names, by its own sequence: two windows may hold the same
// times (a change may give one the times of another), so a read by the times could open and
// then delete the other one. Every active window is read, as the list reads them, and only
// the row of that sequence is kept; a sequence that is no number finds none.
odbc::Recordset lerDaLista(const QString& sequencia) {
    using database::Arg;
    odbc::Recordset rs = database::onAccess(database::Envio::semLoja(database::callText(
        QStringLiteral("CNC_CONS_JANELA_PROCESSAMENTO"), {Arg::null(), Arg::null(), Arg::text("S")})));
    bool numero = false;
    const qlonglong seq = sequencia.trimmed().toLongLong(&numero);
    rs.setFilter(QStringLiteral("JANELA_SEQUENCIAL = %1").arg(numero ? seq : -1));
    return rs;
}

QList<Arg> dados() {
    QList<Arg> args = {campo(kInicial), campo(kFinal)};
    for (const QString& d : kDias) args << campo(d);
    return args;
}

Chamada escrita(const QString& procedimento, const QList<Arg>& args) {
    Chamada c{procedimento, args, Base::Acesso};
    c.separadores = {QStringLiteral(" "), QStringLiteral("                       , ")};
    c.transacao = true;
    return c;
}
}  // namespace

const RegistryDefinition& defJanelaProcessamento() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_JanelaProcessamento_1";
        d.legenda = "Cadastro de Janela de Processamento";
        d.menu = "mnuJanelaProcessamento";
        d.chaves = {hora(kInicial, "Horário Inicial:"), hora(kFinal, "Horário Final:")};
        d.legendaLocaliza = "Horários";
        d.colunasChave = {"JANELA_SEQUENCIAL"};
        d.colunaCarimbo = "DATA_HORA_ALT";
        d.paginas = {{"framDias", "Dias da Semana"}};
        for (const auto& [controle, legenda] : QList<QPair<QString, QString>>{{"chkSegunda", "Segunda"},
                                                                              {"chkTerca", "Terça"},
                                                                              {"chkQuarta", "Quarta"},
                                                                              {"chkQuinta", "Quinta"},
                                                                              {"chkSexta", "Sexta"},
                                                                              {"chkSabado", "Sábado"},
                                                                              {"chkDomingo", "Domingo"}})
            d.campos << dia(controle, legenda);
        d.leitura.leitura = [](const Contexto& ctx) { return ler(ctx.busca.value(0), ctx.busca.value(1)); };
        d.leituraDaLista.leitura = [](const Contexto& ctx) { return lerDaLista(ctx.busca.value(0)); };
        d.inclusao = escrita("SP_CNC_JANELA_PROCESSAMENTO_INC", dados() << usuario() << literal("'S'"));
        d.alteracao = escrita("SP_CNC_JANELA_PROCESSAMENTO_ALT",
                              QList<Arg>{chave()} + dados() << usuario() << carimbo() << literal("'S'"));
        d.exclusao = escrita("CNC_EX_JANELA_PROCESSAMENTO", {chave()});
        d.naoEncontrado.texto = "Nenhum registro encontrado!\r\nSe você selecionou o registro na janela de busca, o "
                                "registro pode ter sido excluído";
        d.incluido = {"A janela de processamento foi incluída com sucesso!", 64, {}};
        d.alterado = {"A janela de processamento foi alterada com sucesso!", 64, {}};
        d.lista.nome = "frm_Cad_JanelaProcessamento_2";
        d.lista.legenda = "Localizar Cadastro de Janela de Processamento";
        d.lista.grade = "dgJanelas";
        d.lista.controleDados = "adoJanelas";
        d.lista.colunas = {{"Sequencial", "JANELA_SEQUENCIAL"},
                           {"Horário Inicial", "JANELA_HORA_INICIAL"},
                           {"Horário Final", "JANELA_HORA_FINAL"}};
        d.lista.consulta = {"CNC_CONS_JANELA_PROCESSAMENTO", {nulo(), nulo(), literal("'S'")}, Base::Acesso};
        // The row chosen is read by its sequence; its times come back with it.
        d.lista.retorno = {"JANELA_SEQUENCIAL", "JANELA_HORA_INICIAL", "JANELA_HORA_FINAL"};
        d.lista.fabrica = fabricaLista<frm_Cad_JanelaProcessamento_2>();
        d.reposicionaNaAtivacao = true;
        d.cancelaNaCarga = true;

        // Activation gives the start box the focus; the window stays where the user put it.
        d.antes[Passo::Ativacao] = [](RegistryMaintenance& m) {
            m.controle<QLineEdit>(kInicial).setFocus();
            return false;
        };
        // Both times or neither: one alone is refused before anything is read.
        d.antes[Passo::Localizar] = [](RegistryMaintenance& m) {
            if (m.valorCampo(kInicial).isEmpty() == m.valorCampo(kFinal).isEmpty()) return true;
            ui::MsgBox(QStringLiteral("Para executar a consulta é preciso preencher o horário inicial e o horário final ou "
                                      "deixar os dois em branco. Operação cancelada."),
                       ui::vbOKOnly, QStringLiteral("Atenção - Mensagem do Sistema ZEL"));
            m.EnabCad(false);
            focar(m, kInicial, false);
            return false;
        };
        // HabilitaBotoes: the buttons only; the times and the weekdays stay open.
        d.depois[Passo::EnabCad] = [](RegistryMaintenance& m) {
            for (const QString& c : {kInicial, kFinal})
                m.controle<QLineEdit>(c).setEnabled(true);
            if (QWidget* p = m.pagina(0)) p->setEnabled(true);
        };
        // The times as their columns' first five characters.
        d.depois[Passo::Preenche] = [](RegistryMaintenance& m) {
            for (const auto& [controle, coluna] :
                 {std::pair{kInicial, "JANELA_HORA_INICIAL"}, std::pair{kFinal, "JANELA_HORA_FINAL"}})
                if (!m.lido().isNull(coluna)) m.definirCampo(controle, textoColuna(m.lido(), coluna).left(5));
        };
        d.depois[Passo::Adiciona] = marcarTodos;
        d.depois[Passo::Cancelar] = marcarTodos;
        // Salvar's checks in their order; only equal times count as a window already taken.
        d.antes[Passo::Salvar] = [](RegistryMaintenance& m) {
            auto recusa = [&m](const QString& texto, const QString& foco) {
                ui::MsgBox(texto, ui::vbInformation);
                focar(m, foco, false);
                return false;
            };
            if (m.valorCampo(kInicial).isEmpty())
                return recusa(QStringLiteral("É necessário digitar o horário inicial da janela de processamento."), kInicial);
            if (m.valorCampo(kFinal).isEmpty())
                return recusa(QStringLiteral("É necessário digitar o horário final da janela de processamento."), kFinal);
            bool algum = false;
            for (const QString& d : kDias) algum = algum || m.valorCampo(d) == QStringLiteral("S");
            if (!algum)
                return recusa(QStringLiteral("É necessário marcar ao menos um dia para janela de processamento."),
                              QStringLiteral("chkSegunda"));
            if (m.iModo() == 1 && !semLinhas(ler(m.valorCampo(kInicial), m.valorCampo(kFinal)))) {
                ui::MsgBox(QStringLiteral("Já foi cadastrada uma janela de processamento com esses horários!"),
                           ui::vbExclamation, QStringLiteral("Atenção!"));
                for (const Campo& c : m.definicao().chaves) limpar(m, c);
                focar(m, kInicial, false);
                return false;
            }
            return true;
        };
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_JanelaProcessamento_1::frm_Cad_JanelaProcessamento_1(QWidget* parent)
    : RegistryMaintenance(registries::defJanelaProcessamento(), parent) {}
