/*
 * Registers seven window classes in the menu table, each under a text key equal to its class name.
 */
#include "receivables/MenuWindows.h"

#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecTrans.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmRecebimentos.h"
#include "receivables/frmSaldoEmAberto.h"
#include "receivables/frm_Cad_Proposta_2.h"
#include "receivables/frm_Cad_Proposta_Simulacao2.h"
#include "shell/MenuTable.h"

void receivables::addMenuWindows() {
    // The template argument is the class and the text is the key it is registered under. The
    // compiler checks the class but not the text, so a misspelt key goes unnoticed until the
    // program runs.
    MenuTable::definirJanela<frmSaldoEmAberto>(QStringLiteral("frmSaldoEmAberto"));
    MenuTable::definirJanela<frmPrevRec>(QStringLiteral("frmPrevRec"));
    MenuTable::definirJanela<frmPrevRecTrans>(QStringLiteral("frmPrevRecTrans"));
    MenuTable::definirJanela<frmPrevRecLoja>(QStringLiteral("frmPrevRecLoja"));
    MenuTable::definirJanela<frmRecebimentos>(QStringLiteral("frmRecebimentos"));
    MenuTable::definirJanela<frm_Cad_Proposta_2>(QStringLiteral("frm_Cad_Proposta_2"));
    MenuTable::definirJanela<frm_Cad_Proposta_Simulacao2>(QStringLiteral("frm_Cad_Proposta_Simulacao2"));
}
