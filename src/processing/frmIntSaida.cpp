#include "processing/frmIntSaida.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/globals.h"
#include "forms/FormHelper.h"
#include "forms/GridColumns.h"
#include "forms/Layout.h"
#include "forms/ResultGrid.h"
#include "platform/core/AppError.h"
#include "platform/core/ProcessStart.h"
#include "platform/ui/MsgBox.h"
#include "session/funcs.h"
#include "session/globals.h"

#include <QFileInfo>
#include <QHeaderView>

QStringList frmIntSaida::argumentos(const QString& usuario, const QString& senha, const QString& sistema) {
    return {QStringLiteral("-u"), usuario, QStringLiteral("-p"), senha, QStringLiteral("-s"), sistema};
}

frmIntSaida::frmIntSaida(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmIntSaida"));
    setWindowTitle(QStringLiteral("Interfaces de Saída"));
    using namespace forms::layout;
    dgSaida = inquiry::lista("dgSaida", {inquiry::coluna("ArqS_Nome_Exportacao", "Saída"),
                                         inquiry::coluna("ArqS_Descricao", "Descrição"),
                                         inquiry::coluna("ArqS_Path_Executavel", "")});
    dgSaida->model()->setColumnVisible(QStringLiteral("ArqS_Path_Executavel"), false);
    dgSaida->grid()->horizontalHeader()->setStretchLastSection(true);
    connect(dgSaida, &ResultGrid::selectRequested, this, [this] { FormHelper::operacao([this] { executar(); }); });
    Column {
        Grow(Group(QStringLiteral("Interfaces de Saída Disponíveis"), Column { Grow(dgSaida) })),
        Row { st, Button("cmdExecutar", "&Executar").isDefault().onClicked([this] { FormHelper::operacao([this] { executar(); }); }),
              Button("cmdCancelar", "&Cancelar").isCancel().onClicked([this] { close(); }) },
    }.attachTo(this);
    resize(560, 380);

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

void frmIntSaida::carregar() {
    conexao_ = database::connection();
    dgSaida->setRecordset(database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_ARQS NULL, NULL, 1"))));
}

const QString frmIntSaida::kNaoDoAdmin =
    QStringLiteral("O Executável desta Interface de Saída não foi gravado pelo Admin: só o Admin define o programa que "
                   "ela executa. Peça ao Admin que confira e salve o Arquivo de Saída no cadastro de Arquivos de Saída.");
const QString frmIntSaida::kNaoDoAdminParaOAdmin =
    QStringLiteral("O Executável desta Interface de Saída não foi gravado pelo Admin. Confira-o e salve o Arquivo de "
                   "Saída no cadastro de Arquivos de Saída; depois execute-a aqui.");

void frmIntSaida::executar() {
    if (!dgSaida->requireCurrentRow()) return;
    // The program is the one the base holds now, not the one the list read: the program receives
    // the user's password, so it must be a path "Admin" wrote. The base stamps the program's
    // columns with who last wrote them (Usuario_Colunas_Admin); another user's save keeps them and
    // their stamp, and who saved the row last is not asked.
    // On the base the list came from.
    const odbc::Recordset rs = database::naConexao(conexao_, database::Envio::semLoja(database::callText(
        QStringLiteral("CNC_CONS_ARQS"),
        {database::Arg::text(dgSaida->recordset().text(QStringLiteral("ArqS_Nome_Exportacao"))), database::Arg::null(),
         database::Arg::number(1)})));
    const bool lida = rs.isOpen() && rs.recordCount() == 1;
    // A Null path is no program either.
    const QString caminho = lida ? rs.text(QStringLiteral("ArqS_Path_Executavel")).trimmed() : QString();
    if (caminho.isEmpty()) {
        ui::MsgBox(QStringLiteral("Você deve selecionar uma exportação!"), ui::vbInformation);
        return;
    }
    if (!funcs::fnUsuarioAdmin(rs.text(QStringLiteral("Usuario_Colunas_Admin")))) {
        // Admin is told what to do himself.
        ui::MsgBox(funcs::fnUsuarioAdmin(globals::gsUsuario) ? kNaoDoAdminParaOAdmin : kNaoDoAdmin, ui::vbExclamation,
                   QStringLiteral("Atenção!"));
        return;
    }
    if (!QFileInfo(caminho).isFile()) {
        ui::MsgBox(QStringLiteral("O Caminho do Arquivo Executável é inválido!\r\n"
                                  "Verifique sua configuração no cadastro de Arquivos de Saida."),
                   ui::vbInformation);
        return;
    }
    // The program and each value apart, never through a shell: a blank or a quote stays inside
    // its value, and nothing read from the database becomes another argument or a command. A
    // failure names the program and the system's reason, never the arguments (the password).
    const process::Outcome r =
        process::start(caminho, argumentos(globals::gsUsuario, globals::gsSenhaUsuario, globals::gsSistema));
    if (!r.started)
        throw AppError(errnum::kFileNotFound, QStringLiteral("frmIntSaida"),
                       QStringLiteral("Não foi possível iniciar o programa ") + caminho + QStringLiteral(": ") + r.reason);
}
