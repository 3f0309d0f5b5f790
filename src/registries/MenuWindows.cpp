#include "registries/MenuWindows.h"

#include "registries/Cadastros.h"
#include "registries/frm_Cad_DCon_1.h"
#include "shell/MenuTable.h"

void registries::addMenuWindows() {
    MenuTable::definirJanela<frm_Cad_Acquirer_1>(QStringLiteral("frm_Cad_Acquirer_1"));
    MenuTable::definirJanela<frm_Cad_Prod_1>(QStringLiteral("frm_Cad_Prod_1"));
    MenuTable::definirJanela<frm_Cad_Tipo_Ajuste_1>(QStringLiteral("frm_Cad_Tipo_Ajuste_1"));
    MenuTable::definirJanela<frm_Cad_TL_1>(QStringLiteral("frm_Cad_TL_1"));
    MenuTable::definirJanela<frm_Cad_TO_1>(QStringLiteral("frm_Cad_TO_1"));
    MenuTable::definirJanela<frm_Cad_DCon_1>(QStringLiteral("frm_Cad_DCon_1"));
}
