/*
 * Ties window classes to the names under which the menu table knows them. Its one function makes a
 * definirJanela call for each window, with the class as template argument and the same name as a
 * string. The headers above supply those classes, so a new window needs both its include and its
 * call.
 */
#include "registries/MenuWindows.h"

#include "registries/Cadastros.h"
#include "registries/administrators/CodOrigem.h"
#include "registries/accounting/frm_Cad_DAnt_1.h"
#include "registries/files/CadastrosExportacao.h"
#include "registries/reference/CadastrosReferencia.h"
#include "registries/files/frm_Cad_Config_Exportacao.h"
#include "registries/files/frm_Cad_JanelaExport_1.h"
#include "registries/accounting/frm_Cad_DCon_1.h"
#include "registries/accounting/frm_Cad_DCon_2.h"
#include "registries/accounting/frm_Cad_DCon_Loja_1.h"
#include "registries/reference/frm_Cad_CDI_2.h"
#include "registries/reference/frm_Cad_CDI_Carga.h"
#include "registries/reference/frm_Cad_Feriado_Carga.h"
#include "shell/MenuTable.h"

// The compiler checks the template argument but not the string: a misspelt name still builds, so a
// renamed class needs its text changed by hand. The _2 lists declared in Cadastros.h have no call
// here, because their constructors take the RegistryMaintenance that owns them, whereas the _1
// windows can be built with just a parent.
void registries::addMenuWindows() {
    MenuTable::definirJanela<frm_Cad_Acquirer_1>(QStringLiteral("frm_Cad_Acquirer_1"));
    MenuTable::definirJanela<frm_Cad_Prod_1>(QStringLiteral("frm_Cad_Prod_1"));
    MenuTable::definirJanela<frm_Cad_Tipo_Ajuste_1>(QStringLiteral("frm_Cad_Tipo_Ajuste_1"));
    MenuTable::definirJanela<frm_Cad_TL_1>(QStringLiteral("frm_Cad_TL_1"));
    MenuTable::definirJanela<frm_Cad_TO_1>(QStringLiteral("frm_Cad_TO_1"));
    MenuTable::definirJanela<frm_Cad_Adm_1>(QStringLiteral("frm_Cad_Adm_1"));
    MenuTable::definirJanela<frm_Cad_Prod_Admin_1>(QStringLiteral("frm_Cad_Prod_Admin_1"));
    MenuTable::definirJanela<frm_Cad_Admin_Externa_1>(QStringLiteral("frm_Cad_Admin_Externa_1"));
    MenuTable::definirJanela<frm_Cad_Motivos_Ajustes_1>(QStringLiteral("frm_Cad_Motivos_Ajustes_1"));
    MenuTable::definirJanela<frm_Cad_Feriado_1>(QStringLiteral("frm_Cad_Feriado_1"));
    // A _2 window registered in its own right, with no _1 counterpart in this function.
    MenuTable::definirJanela<frm_Cad_CDI_2>(QStringLiteral("frm_Cad_CDI_2"));
    MenuTable::definirJanela<frm_Cad_CDI_Carga>(QStringLiteral("frm_Cad_CDI_Carga"));
    // Holidays have two entries: the registry window frm_Cad_Feriado_1 above and this one.
    MenuTable::definirJanela<frm_Cad_Feriado_Carga>(QStringLiteral("frm_Cad_Feriado_Carga"));
    MenuTable::definirJanela<frm_Cad_DCon_1>(QStringLiteral("frm_Cad_DCon_1"));
    // Registered besides frm_Cad_DCon_1, so each of the two can be looked up by its own name.
    MenuTable::definirJanela<frm_Cad_DCon_2>(QStringLiteral("frm_Cad_DCon_2"));
    MenuTable::definirJanela<frm_Cad_DCon_Loja_1>(QStringLiteral("frm_Cad_DCon_Loja_1"));
    MenuTable::definirJanela<frm_Cad_OrigemArq_1>(QStringLiteral("frm_Cad_OrigemArq_1"));
    MenuTable::definirJanela<frm_Cad_JanelaProcessamento_1>(QStringLiteral("frm_Cad_JanelaProcessamento_1"));
    MenuTable::definirJanela<frm_Cad_FechamentoCont_1>(QStringLiteral("frm_Cad_FechamentoCont_1"));
    MenuTable::definirJanela<frm_Cad_ArqSaida_1>(QStringLiteral("frm_Cad_ArqSaida_1"));
    MenuTable::definirJanela<frm_Cad_Config_Exportacao>(QStringLiteral("frm_Cad_Config_Exportacao"));
    MenuTable::definirJanela<frm_Cad_JanelaExport_1>(QStringLiteral("frm_Cad_JanelaExport_1"));
    MenuTable::definirJanela<frm_Cad_Config_1>(QStringLiteral("frm_Cad_Config_1"));
    MenuTable::definirJanela<frm_Cad_IF_1>(QStringLiteral("frm_Cad_IF_1"));
    MenuTable::definirJanela<frm_Cad_Just_1>(QStringLiteral("frm_Cad_Just_1"));
    MenuTable::definirJanela<frm_Cad_HorVerao_1>(QStringLiteral("frm_Cad_HorVerao_1"));
    MenuTable::definirJanela<frm_Cad_Lojas_1>(QStringLiteral("frm_Cad_Lojas_1"));
    MenuTable::definirJanela<frm_Cad_Aluguel_POS_1>(QStringLiteral("frm_Cad_Aluguel_POS_1"));
    MenuTable::definirJanela<frm_Cad_CodOrigem_1>(QStringLiteral("frm_Cad_CodOrigem_1"));
    // As with frm_Cad_DCon_2, this _2 window has an entry of its own beside its _1.
    MenuTable::definirJanela<frm_Cad_CodOrigem_2>(QStringLiteral("frm_Cad_CodOrigem_2"));
    MenuTable::definirJanela<frm_Cad_CodOrigem_Adm_1>(QStringLiteral("frm_Cad_CodOrigem_Adm_1"));
    MenuTable::definirJanela<frm_Cad_DAnt_1>(QStringLiteral("frm_Cad_DAnt_1"));
}
