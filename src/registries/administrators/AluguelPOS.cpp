// The POS rental contracts: a key of three parts (administrator, store, contract number), read,
// listed and exported on the access-control base and restricted to the user's administrators
// and stores, written on the data base; the unit value is typed as digits that fill it from
// the right. The contract number is a text in every call, quoted with its apostrophes doubled.
#include "registries/Cadastros.h"
#include "session/Envio.h"
#include "session/Restricao.h"
#include "data_access/CallText.h"
#include "data_access/FuncSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "forms/Controle.h"
#include "forms/DataCombo.h"
#include "platform/ui/MsgBox.h"
#include "forms/FuncsControles.h"
#include <QComboBox>

namespace registries {

namespace {

const QString kAdmin = QStringLiteral("dcAdmin");
const QString kLoja = QStringLiteral("dcLoja");
const QString kContrato = QStringLiteral("txtNumeroContratoPOS");
const QString kQtd = QStringLiteral("txtQtdPOSs");
const QString kValor = QStringLiteral("txtValorUnitarioPOS");

bool validaLoja(QWidget& janela) {
    return funcs::FC_Valida_Loja(forms::controle<QComboBox>(janela, kLoja));
}
bool validaChave(RegistryMaintenance& f) { return validaAdministradora(f) && validaLoja(f); }

// The rows of the search list: every contract (of the administrator chosen) for "Admin"; the
// contracts of the user's administrators and stores for anyone else, none without stores.
odbc::Recordset contratosDaLista(const Contexto& ctx) {
    const QString admin = ctx.campo(kAdmin);
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    return database::onAccess(database::Envio::porUsuario(
        regra,
        database::callText(QStringLiteral("CNC_CONS_ALUGUEL_POS"),
                           {database::Arg::textOrNull(admin), database::Arg::null(), database::Arg::null()}),
        [&](const QString& usuario) { return consultaAluguelPOSPorUsuario(admin, {}, {}, false, usuario, regra); }));
}

// The export of a user other than "Admin": the administrator, store and contract number on the
// form act as filters within the user's stores (none: a file of the header alone).
odbc::Recordset contratosDaExportacao(const Contexto& ctx) {
    const QString loja = ctx.campo(kLoja);
    const QString contrato = ctx.campo(kContrato);
    const QString admin = ctx.campo(kAdmin);
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    return database::onAccess(database::Envio::porUsuario(
        regra, QStringLiteral("CNC_CONS_ALUGUEL_POS NULL, NULL, NULL"), [&](const QString& usuario) {
            return consultaAluguelPOSPorUsuario(admin, loja, contrato, !contrato.isEmpty(), usuario, regra);
        }));
}

}  // namespace

QString leituraAluguelPOSPorUsuario(const QString& admin, const QString& loja, const QString& contrato,
                                    const QString& usuario, const visibilidade::Regra& regra) {
    // The key narrowed to what he sees: a store that is no number, or not his, keeps no row.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(regra, {QStringLiteral("GRID.ADM_CODIGO_ADMIN"), QStringLiteral("GRID.LOJ_NUMERO_LOJA")},
                                    {admin, loja}),
        {"CNC_CONS_ALUGUEL_POS_POR_USUARIO"});
    s.e(QStringLiteral("UPPER(USU.USU_NOME_USUARIO) = UPPER(") + modDralo::fnAspas(usuario) + u')')
        .e(QStringLiteral("GRID.APOS_NUMERO_CONTRATO = ") + modDralo::fnAspas(contrato));
    return s.texto();
}

QString consultaAluguelPOSPorUsuario(const QString& admin, const QString& loja, const QString& contrato,
                                     bool comContrato, const QString& usuario, const visibilidade::Regra& regra) {
    // The chosen administrator and store narrow his, never widen them; his administrators are
    // the template's join.
    visibilidade::Selecao s(
        visibilidade::Restricao::da(regra, {admin.isEmpty() ? QString() : QStringLiteral("GRID.ADM_CODIGO_ADMIN"),
                                            QStringLiteral("GRID.LOJ_NUMERO_LOJA")},
                                    {admin, loja}),
        {"CNC_CONS_ALUGUEL_POS_POR_USUARIO"});
    s.e(QStringLiteral("UPPER(USU.USU_NOME_USUARIO) = UPPER(") + modDralo::fnAspas(usuario) + u')');
    if (comContrato) s.e(QStringLiteral("GRID.APOS_NUMERO_CONTRATO = ") + modDralo::fnAspas(contrato));
    return s.texto();
}

QString sqlImpressaoAluguelPOS(const visibilidade::Regra& regra) {
    return visibilidade::Selecao(
               visibilidade::Restricao::da(regra, {QStringLiteral("VW_ALUGUEL_POS_GRID.ADM_CODIGO_ADMIN"),
                                                   QStringLiteral("VW_ALUGUEL_POS_GRID.LOJ_NUMERO_LOJA")}),
               {" SELECT VW_ALUGUEL_POS_GRID.APOS_Numero_Contrato, VW_ALUGUEL_POS_GRID.APOS_Quantidade_POS,"
                " VW_ALUGUEL_POS_GRID.APOS_Valor_Unitario, VW_ALUGUEL_POS_GRID.Adm_Nome_Administradora,"
                " VW_ALUGUEL_POS_GRID.Loj_Nome_Loja, VW_ALUGUEL_POS_GRID.Loj_Descricao_Loja"
                " FROM VW_ALUGUEL_POS_GRID"})
        .texto();
}

const RegistryDefinition& defAluguelPOS() {
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = "frm_Cad_Aluguel_POS_1";
        d.legenda = "Cadastro de Aluguéis de POS";
        d.menu = "mnuCadAluguelPOS";
        d.opcao = 2150;
        Campo admin = comboAdministradora();
        // Both combos are filled together; the load ends when either fill fails.
        admin.preenche = {};
        Campo loja{.controle = kLoja, .tipo = Tipo::Combo, .coluna = "Loj_Numero_Loja", .nomeRotulo = "lblLoja",
                   .rotulo = "Loja:", .colunaLista = "Loj_Nome_Loja", .colunaVinculada = "Loj_Numero_Loja"};
        d.chaves = {admin, loja,
                    {.controle = kContrato, .coluna = "APOS_Numero_Contrato", .nomeRotulo = "lblNumeroContrato",
                     .rotulo = "Número do contrato:", .tamanho = 20}};
        d.colunasChave = {"Adm_Codigo_Admin", "Loj_Numero_Loja", "APOS_Numero_Contrato"};
        d.campos = {
            {.controle = kQtd, .coluna = "APOS_Quantidade_POS", .nomeRotulo = "lblQtdPOSs", .rotulo = "Qtd. de POSs:",
             .tamanho = 2, .converte = [](const QString& v) { return QString::number(v.trimmed().toInt()); },
             .soDigitos = true},
            {.controle = kValor, .tipo = Tipo::Centavos, .coluna = "APOS_Valor_Unitario",
             .nomeRotulo = "lblValorUnitario", .rotulo = "Valor unitário:"},
        };
        // The list opens while the administrator or the store is missing; a blank contract
        // number is read as the contract whose number is empty.
        d.partesParaLer = 2;
        d.leitura = {"CNC_CONS_ALUGUEL_POS", {busca(0), busca(1, Aspas::Numero), busca(2)}, Base::Acesso};
        d.leituraPorUsuario.leitura = [](const Contexto& ctx) {
            const visibilidade::Regra regra = visibilidade::Regra::atual();
            return database::onAccess(database::Envio::porUsuario(
                regra, textoChamada(defAluguelPOS().leitura, ctx), [&](const QString& usuario) {
                    return leituraAluguelPOSPorUsuario(ctx.busca.value(0), ctx.busca.value(1), ctx.busca.value(2),
                                                       usuario, regra);
                }));
        };
        const QList<Arg> chaveDigitada = {campo(kAdmin), campo(kLoja, Aspas::Numero), campo(kContrato)};
        const QList<Arg> valores = {campo(kQtd, Aspas::Numero), campo(kValor, Aspas::Numero), usuario()};
        d.inclusao = {"SP_CNC_ALUGUEL_POS_INC", chaveDigitada + valores};
        d.alteracao = {"SP_CNC_ALUGUEL_POS_ALT",
                       QList<Arg>{chave(0), chave(1, Aspas::Numero), chave(2)} + valores + QList<Arg>{carimbo()}};
        d.exclusao = {"SP_CNC_ALUGUEL_POS_EXC", {chave(0), chave(1, Aspas::Numero), chave(2)}};
        d.duplicidades = {{{"CNC_CONS_ALUGUEL_POS", chaveDigitada},
                           {"Já existe um registro com essa Loja, Administradora e Contrato cadastrados!", 48,
                            "Atenção!"},
                           {}}};
        d.antes[Passo::Carga] = [](RegistryMaintenance& f) {
            return funcs::FC_Preenche_Administradoras_Lojas(f.controle<QComboBox>(kAdmin), f.controle<QComboBox>(kLoja));
        };
        d.antes[Passo::Localizar] = validaChave;
        d.antes[Passo::Salvar] = [](RegistryMaintenance& f) {
            if (f.valorCampo(kAdmin).isEmpty() || f.valorCampo(kLoja).isEmpty()) {
                ui::MsgBox(QStringLiteral("Você deve escolher uma Administradora e uma Loja!"),
                           ui::vbOKOnly | ui::vbInformation);
                return false;
            }
            return validaChave(f);
        };
        d.antes[Passo::Excluir] = validaChave;
        d.antes[Passo::Imprime] = validaChave;
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) { f.definirCampo(kQtd, QStringLiteral("0")); };
        d.cancelaNaCarga = true;

        d.impressao = {"REL_CR_ALUGUEL_DE_POS", "Cadastro de Aluguéis de POS (Visualização)", 602004};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return sqlImpressaoAluguelPOS(r); };
        d.impressao.colunas = {QStringLiteral("VW_ALUGUEL_POS_GRID.ADM_CODIGO_ADMIN"), QStringLiteral("VW_ALUGUEL_POS_GRID.LOJ_NUMERO_LOJA")};
        // "Admin" exports every contract, whatever the form shows.
        d.exportacao.consulta = {"CNC_CONS_ALUGUEL_POS", {nulo(), nulo(), nulo()}, Base::Acesso};
        d.exportacao.consultaPorUsuario.leitura = contratosDaExportacao;
        d.exportacao.colunas = {{"ADMINISTRADORA", "Adm_Nome_Administradora"},
                                {"LOJA", "LOJ_NOME_LOJA"},
                                {"NUM_CONTRATO", "APOS_Numero_Contrato"},
                                {"QTD_POS", "APOS_Quantidade_POS"},
                                {"VALOR_UNITARIO", "APOS_Valor_Unitario"}};
        d.exportacao.codigoLog = 601001;
        d.exportacao.texto = "Exportação de Aluguel de POS";
        d.exportacao.legenda = "Exportação - Aluguel de POS";

        Lista& l = d.lista;
        l.nome = "frm_Cad_Aluguel_POS_2";
        l.legenda = "Localizar Cadastros de Aluguéis de POS's";
        l.grade = "dgAluguelPOS";
        l.controleDados = "adoAluguel_POS";
        l.colunas = {{"Administradora", "Adm_Nome_Administradora"},
                     {"Loja", "Loj_Nome_Loja"},
                     {"No. Contrato", "APOS_Numero_Contrato"},
                     {"No. de POS's", "APOS_Quantidade_POS", odbc::ColumnFormat::Integer},
                     {"Valor Unitário", "APOS_Valor_Unitario", odbc::ColumnFormat::Money}};
        l.consulta.leitura = contratosDaLista;
        Filtro filtro = filtroAdministradora();
        filtro.semValor = {};
        l.filtros = {filtro};
        l.consultaDeNovo = true;
        l.vazio = Vazio::Verifica;
        l.retorno = {"Adm_Codigo_Admin", "Loj_Numero_Loja", "APOS_Numero_Contrato"};
        // A contract whose number is empty is a choice too.
        l.partesObrigatorias = 2;
        l.largura = 720;
        l.fabrica = fabricaLista<frm_Cad_Aluguel_POS_2>();
        return d;
    }();
    return d;
}

}  // namespace registries

frm_Cad_Aluguel_POS_1::frm_Cad_Aluguel_POS_1(QWidget* parent)
    : RegistryMaintenance(registries::defAluguelPOS(), parent) {}
