/*
 * Puts the report window and its reports into the main window's menu table. addMenuWindows() first
 * ties the class frmRelat to the name "frmRelat", then calls one registration function per report.
 * The numbers run from 4610 to 4640 with gaps: 4629 to 4631, 4635 and 4636 have no call here.
 */
#include "reports/MenuWindows.h"

#include "reports/frmRelat.h"
#include "reports/relatorios/Relatorios.h"
#include "shell/MenuTable.h"

void reports::addMenuWindows() {
    MenuTable::definirJanela<frmRelat>(QStringLiteral("frmRelat"));
    relatorios::registrar4610();
    relatorios::registrar4611();
    relatorios::registrar4612();
    relatorios::registrar4613();
    relatorios::registrar4614();
    relatorios::registrar4615();
    relatorios::registrar4616();
    relatorios::registrar4617();
    relatorios::registrar4618();
    relatorios::registrar4619();
    relatorios::registrar4620();
    relatorios::registrar4621();
    relatorios::registrar4622();
    relatorios::registrar4623();
    relatorios::registrar4624();
    relatorios::registrar4625();
    relatorios::registrar4626();
    relatorios::registrar4627();
    relatorios::registrar4628();
    relatorios::registrar4632();
    relatorios::registrar4633();
    relatorios::registrar4634();
    relatorios::registrar4637();
    relatorios::registrar4638();
    relatorios::registrar4639();
    relatorios::registrar4640();
}
