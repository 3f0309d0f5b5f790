#include "registries/accounting/frm_Cad_DAnt_2.h"
#include "forms/FormHelper.h"

using namespace registries;

// "Admin" reads with CNC_CONS_DANT (the store quoted when no administrator is chosen); anyone
// else with the per-user template, the login in capitals after three NULLs.
const DefinicaoListaVigencias& registries::listaDadosAntecipacao() {
    static const DefinicaoListaVigencias d = [] {
        DefinicaoListaVigencias d;
        d.nome = QStringLiteral("frm_Cad_DAnt_2");
        d.legenda = QStringLiteral("Localizar Cadastros de Dados de Antecipações");
        d.grade = QStringLiteral("dgDAnt");
        using F = odbc::ColumnFormat;
        d.colunas = {{"Produto", "Prod_Nome_Produto"},
                     {"Administradora", "Adm_Nome_Administradora"},
                     {"Loja", "Loj_Nome_Loja"},
                     {"Data Inicial", "DAnt_Data_Inicial", F::Date},
                     {"Data Final", "Data_Final", F::Date},
                     {"Taxa (%)", "DAnt_Taxa_Antecipacao", F::Auto}};   // the number with the decimal comma
        d.leitura = QStringLiteral("CNC_CONS_DANT");
        d.leituraPorUsuario = QStringLiteral("CNC_CONS_DANT_POR_USUARIO");
        d.nulosAntesDoUsuario = 3;
        d.usuarioEmMaiusculas = true;
        d.lojaComAspasSemAdministradora = true;
        d.retorno = {"Loj_Numero_Loja", "Adm_Codigo_Admin", "prod_codigo", "DAnt_Data_Inicial", "DATA_FINAL"};
        // Selecionar before any search: five empty texts, the list closed.
        d.selecionarSemBuscaDevolveVazio = true;
        return d;
    }();
    return d;
}

frm_Cad_DAnt_2::frm_Cad_DAnt_2(QWidget* parent) : ListaVigencias(listaDadosAntecipacao(), false, parent) {}

QStringList frm_Cad_DAnt_2::escolher(QWidget* parent) {
    frm_Cad_DAnt_2 lista(parent);
    FormHelper::mostrarModal(lista);
    return lista.escolhida();
}
