// The bank holidays: one holiday per date, the date itself the key. The date picker cannot be
// blank, so 01/01/1900 stands for a date not given: Localizar with it opens the list, Salvar
// refuses it. The include and the change write their texts with fifteen blanks before each
// comma, the same texts the holiday load file writes.
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "platform/core/Clock.h"
#include "registries/Cadastros.h"
#include "registries/reference/Feriados.h"
#include <QDateEdit>

namespace registries {

namespace {
const QString kData = QStringLiteral("dtpFeriado");
const QString kDescricao = QStringLiteral("txtDescricao");
}  // namespace

const RegistryDefinition& defFeriado() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Feriado_1";
        d.legenda = "Cadastro de Feriados Bancários";
        d.menu = "MnuCadFeriados";
        d.opcao = 2801;
        d.chaves = {{.controle = kData, .tipo = Tipo::Data, .coluna = "Fer_Data_Feriado", .nomeRotulo = "Label1",
                     .rotulo = "Data do feriado:", .semValor = "01/01/1900"}};
        d.colunasChave = {"Fer_Data_Feriado"};
        d.campos = {{.controle = kDescricao, .coluna = "Fer_Descricao", .nomeRotulo = "Label2", .rotulo = "Feriado:",
                     .tamanho = 20}};
        d.leitura = {"CNC_CONS_FERIADO", {busca()}};
        d.inclusao.rotina = [](RegistryMaintenance& m) {
            database::onData(database::Envio::semLoja(
                feriados::inclusao(m.valorCampo(kData), m.valorCampo(kDescricao), globals::gsUsuario)));
        };
        d.alteracao.rotina = [](RegistryMaintenance& m) {
            database::onData(database::Envio::semLoja(
                feriados::alteracao(m.valorCampo(kData), m.valorCampo(kDescricao), globals::gsUsuario, m.carimbo())));
        };
        d.exclusao = {"SP_CNC_FERIADO_BANCARIO_EXC", {campo(kData), carimbo()}};
        d.obrigatorios = {{kData, false, {"É necessário digitar a data do feriado."}},
                          {kDescricao, false, {"É necessário digitar a descrição do feriado."}}};
        d.duplicidades = {{{"CNC_CONS_FERIADO", {campo(kData)}},
                           {"Já existe um feriado cadastrado para esta data!", 48, "Atenção!"},
                           kData}};
        d.frases[Acao::Excluir] = "Ocorreu o seguinte erro ao realizar exclusão do produto. Exclusão cancelada.";
        d.lista.nome = "frm_Cad_Feriado_2";
        d.lista.legenda = "Localizar Cadastros de Feriado Bancário";
        d.lista.grade = "dgFeriados";
        d.lista.controleDados = "adoFeriados";
        d.lista.colunas = {{"Data", "Fer_Data_Feriado", odbc::ColumnFormat::Date}, {"Descrição", "Fer_Descricao"}};
        d.lista.consulta = {"CNC_CONS_FERIADO", {nulo()}};
        d.lista.vazio = Vazio::FechaLista;
        d.lista.mensagemVazia = {"Não foram encontrados registros!"};
        d.lista.retorno = {"Fer_Data_Feriado"};
        d.lista.fabrica = fabricaLista<frm_Cad_Feriado_2>();
        d.posicionaNaCarga = false;
        d.reposicionaNaAtivacao = true;
        d.cancelaNaCarga = true;
        // Adicionar offers today's date.
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& m) {
            m.controle<QDateEdit>(kData).setDate(Clock::today());
        };
        // The marker goes back in at each activation while idle; including or altering, the date
        // stays, so Salvar and Excluir keep addressing the holiday on screen.
        d.depois[Passo::Ativacao] = [](RegistryMaintenance& m) {
            if (m.iModo() == 0) m.definirCampo(kData, m.definicao().chaves.first().semValor);
        };
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Feriado_1::frm_Cad_Feriado_1(QWidget* parent) : RegistryMaintenance(registries::defFeriado(), parent) {}
