#include "session/mainmod.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/AppError.h"
#include "platform/ui/MsgBox.h"
#include <limits>

namespace mainmod {

QVector<tOpcaoMenu> gtOpcoesMenu;

void sbCarregaOpcoesMenu() {
    odbc::Recordset grsOpcoesMenu = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_OPCAO_MENU")));
    if (!grsOpcoesMenu.isOpen() || grsOpcoesMenu.recordCount() == 0) return;
    QVector<tOpcaoMenu> tabela;
    for (grsOpcoesMenu.moveFirst(); !grsOpcoesMenu.isEOF(); grsOpcoesMenu.moveNext()) {
        // A code that cannot be read would let its window's statements go unlogged under 0: the
        // load fails instead, the table kept as it was.
        bool ok = false;
        const qlonglong codigo = grsOpcoesMenu.value(QStringLiteral("Cod_Opcao_Menu")).toLongLong(&ok);
        if (!ok || codigo < std::numeric_limits<qint32>::min() || codigo > std::numeric_limits<qint32>::max())
            throw AppError(errnum::kTypeMismatch, QStringLiteral("mainmod.sbCarregaOpcoesMenu"),
                           QStringLiteral("Código de opção de menu ilegível: ") + grsOpcoesMenu.text(QStringLiteral("Cod_Opcao_Menu")));
        tabela.append({grsOpcoesMenu.text(QStringLiteral("Nome_Form")), qint32(codigo),
                       grsOpcoesMenu.text(QStringLiteral("Ind_Tipo_Cad")).toUpper() == QStringLiteral("L")});
    }
    grsOpcoesMenu.close();
    gtOpcoesMenu = tabela;
}

void sbVerificaForm(const QString& sNomeForm) {
    globals::glOpcaoMenuAtual = 0;
    // A window has one row; where a base still holds two, a row without the log never silences
    // one with it: the first row that logs decides, whatever its place.
    bool achou = false;
    for (const tOpcaoMenu& o : gtOpcoesMenu) {
        if (o.NomeForm.compare(sNomeForm, Qt::CaseInsensitive) != 0) continue;
        achou = true;
        if (o.GeraLog) {
            globals::glOpcaoMenuAtual = o.CodOpcaoMenu;
            return;
        }
    }
    if (!achou) ui::MsgBox(QStringLiteral("Favor Incluir na tabela OPCAO_MENU o Form: ") + sNomeForm, ui::vbOKOnly);
}

}  // namespace mainmod
