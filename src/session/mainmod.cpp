#include "session/mainmod.h"
#include "data_access/Database.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"

namespace mainmod {

QVector<tOpcaoMenu> gtOpcoesMenu;

void sbCarregaOpcoesMenu() {
    odbc::Recordset grsOpcoesMenu = database::onData(QStringLiteral("CNC_CONS_OPCAO_MENU"));
    if (!grsOpcoesMenu.isOpen() || grsOpcoesMenu.recordCount() == 0) return;
    QVector<tOpcaoMenu> tabela;
    for (grsOpcoesMenu.moveFirst(); !grsOpcoesMenu.isEOF(); grsOpcoesMenu.moveNext())
        tabela.append({grsOpcoesMenu.text(QStringLiteral("Nome_Form")),
                       grsOpcoesMenu.value(QStringLiteral("Cod_Opcao_Menu")).toInt(),
                       grsOpcoesMenu.text(QStringLiteral("Ind_Tipo_Cad")).toUpper() == QStringLiteral("L")});
    grsOpcoesMenu.close();
    gtOpcoesMenu = tabela;
}

void sbVerificaForm(const QString& sNomeForm) {
    globals::glOpcaoMenuAtual = 0;
    for (const tOpcaoMenu& o : gtOpcoesMenu) {
        if (o.NomeForm.compare(sNomeForm, Qt::CaseInsensitive) == 0) {
            if (o.GeraLog) globals::glOpcaoMenuAtual = o.CodOpcaoMenu;
            return;
        }
    }
    ui::MsgBox(QStringLiteral("Favor Incluir na tabela OPCAO_MENU o Form: ") + sNomeForm, ui::vbOKOnly);
}

}  // namespace mainmod
