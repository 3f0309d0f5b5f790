/*
 * Registers the management windows with MenuTable, pairing each window class with a text key spelt
 * like the class.
 */
#include "management/MenuWindows.h"

#include "management/frmConsLogComandos.h"
#include "management/frmPosicaoContasRecData.h"
#include "management/frmVisaoControleFluxo.h"
#include "management/frmVisaoControleFluxoParcelas.h"
#include "management/frmVisaoRecebiveisAOfertar.h"
#include "management/frmVisaoSaldoRecVendas.h"
#include "management/frmVisaoTotalizada.h"
#include "shell/MenuTable.h"

void management::addMenuWindows() {
    // The class and the key are independent: the compiler checks the template argument but not the
    // text, so a misspelt key still builds. A new view needs its include above and a line here.
    MenuTable::definirJanela<frmVisaoTotalizada>(QStringLiteral("frmVisaoTotalizada"));
    MenuTable::definirJanela<frmVisaoSaldoRecVendas>(QStringLiteral("frmVisaoSaldoRecVendas"));
    MenuTable::definirJanela<frmPosicaoContasRecData>(QStringLiteral("frmPosicaoContasRecData"));
    MenuTable::definirJanela<frmVisaoRecebiveisAOfertar>(QStringLiteral("frmVisaoRecebiveisAOfertar"));
    MenuTable::definirJanela<frmVisaoControleFluxo>(QStringLiteral("frmVisaoControleFluxo"));
    MenuTable::definirJanela<frmVisaoControleFluxoParcelas>(QStringLiteral("frmVisaoControleFluxoParcelas"));
    MenuTable::definirJanela<frmConsLogComandos>(QStringLiteral("frmConsLogComandos"));
}
