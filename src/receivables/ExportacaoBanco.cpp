/*
 * Asks for the bank details and output path, builds the SELECT of the proposal items and writes
 * its rows to the file. The dialog and the export do not call each other: the caller passes the
 * answer of escolher on to exportaParaBanco. In between, restricaoBanco gives the visibility
 * restriction that selecaoBanco needs, and the finished selection arrives at the export as an
 * Envio, which is fetched there.
 */
#include "receivables/ExportacaoBanco.h"
#include "session/Envio.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/FuncSQL.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "data_access/xdaSQL.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmDiretorio.h"

#include <QDir>
#include <QLineEdit>

frm_ExportacaoBanco::frm_ExportacaoBanco(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_ExportacaoBanco"));
    setWindowTitle(QStringLiteral("Exportação com dados de Banco"));
    using namespace forms::layout;
    Column {
        Form { "Banco:", Edit("TextBanco").bind(TextBanco).chars(20), "Agência:", Edit("textAgencia").bind(textAgencia).chars(12),
               "Conta:", Edit("textConta").bind(textConta).chars(20) },
        "Arquivo de Saída:",
        Row { Edit("txtPathSaida").minChars(50).bind(txtPathSaida),
              Button("cmdDirEntrada", "Procurar").onClicked([this] { procurar(); }) },
        Row { st, Button("cmdExecutar", "&Exportar").isDefault().onClicked([this] {
                  // The texts are copied as typed, with no check on empty boxes. Cancelar skips
                  // this assignment, so resposta_ stays as it was constructed.
                  resposta_ = Resposta{{TextBanco->text(), textAgencia->text(), textConta->text()}, txtPathSaida->text()};
                  accept();
              }),
              Button("cmdCancelar", "&Cancelar").isCancel().onClicked([this] { reject(); }) },
    }.attachTo(this);
    base_ = new FormHelper(*this);
    base_->setVerificaForm(false);
}

std::optional<frm_ExportacaoBanco::Resposta> frm_ExportacaoBanco::escolher(const QString& legenda, QWidget* parent) {
    frm_ExportacaoBanco dlg(parent);
    dlg.setWindowTitle(legenda);
    FormHelper::mostrarModal(dlg);
    return dlg.resposta_;
}

// Replaces the whole box with the chosen folder and a separator, so the file name still has to be
// typed after it. If escolher returns false the box keeps its text.
void frm_ExportacaoBanco::procurar() {
    FormHelper::trap(QStringLiteral("Ocorreu o seguinte erro."), [this] {
        if (frmDiretorio::escolher(xdaSQL::programFolder(), this))
            txtPathSaida->setText(frmDiretorio::sDir + QDir::separator());
    });
}

namespace propostas {

// The columns carry the alias rp, so the SELECT that uses this restriction must keep
// CNC_RECEBIVEIS_PROPOSTA joined under that name.
visibilidade::Restricao restricaoBanco(const frm_Cad_Proposta_2::Filtros& f, const visibilidade::Regra& regra) {
    return visibilidade::Restricao::da(regra, {QStringLiteral("rp.Adm_Cod_Admin"), QStringLiteral("rp.Loj_Numero_Loja")},
                                       {f.admin, f.loja.trimmed(), false});
}

visibilidade::Selecao selecaoBanco(const frm_Cad_Proposta_2::Filtros& f, const QString& letra,
                                   const visibilidade::Restricao& restricao, const QString& conn) {
    const auto data = [&conn](const QDate& d) { return FuncSQL::fnSQLDiaTexto(conn, d); };
    visibilidade::Selecao s(
        restricao,
        {QStringLiteral("             SELECT rpd.Nsu_Proposta, lj.Loj_Nome_Loja, rpd.Loj_Numero_Loja, rpd.Adm_Cod_Admin, "
                        "adm.Adm_Nome_Administradora, rpd.Data_Vencimento as DATA_VENCTO, rpd.Valor_Bruto as VALOR_ANT") +
         QStringLiteral("  FROM CNC_RECEBIVEIS_PROPOSTA_DET rpd ") + QStringLiteral(" INNER JOIN CNC_RECEBIVEIS_PROPOSTA rp ") +
         QStringLiteral("    ON rpd.NSU_Proposta = rp.NSU_Proposta") + QStringLiteral(" INNER JOIN CNC_LOJA lj") +
         QStringLiteral("    ON rpd.Loj_Numero_Loja = lj.Loj_Numero_Loja") + QStringLiteral(" INNER JOIN CNC_ADMINISTRADORA adm") +
         QStringLiteral("    ON rpd.Adm_Cod_Admin = adm.Adm_Codigo_admin") + FuncSQL::fnSQLCollate(conn)});
    // The number and the store come from boxes whose checks a typed or pasted text may pass:
    // a number goes bare, anything else as a literal.
    if (!f.numero.trimmed().isEmpty()) s.e(QStringLiteral("rpd.Nsu_Proposta = ") + database::Arg::numberText(f.numero.trimmed()).written());
    if (f.periodo) s.e(QStringLiteral("rp.Data_Proposta BETWEEN ") + data(f.de) + QStringLiteral(" AND ") + data(f.ate));
    // Needs both the state shown in the filter and its letter; if either is missing, proposals in
    // every state pass.
    if (!f.estado.trimmed().isEmpty() && !letra.isEmpty()) s.e(QStringLiteral("rp.Status_Proposta = ") + modDralo::fnAspas(letra));
    // RPD_Sequencial is sorted on without being selected, which SQL would refuse if the SELECT
    // became DISTINCT.
    return s.ordenar({QStringLiteral("rpd.Nsu_Proposta"), QStringLiteral("rpd.RPD_Sequencial")});
}

// Returns true only once the file is written. No rows, an AppError or another standard exception
// each end in a message here and false, so the caller need not show one.
bool exportaParaBanco(const QString& caminho, const DadosBanco& dados, const database::Envio& selecao) {
    const ListExport::OpcaoMenuGuardada opcao;
    ui::Hourglass ampulheta;
    try {
        const odbc::Recordset rs = database::onData(selecao);
        if (!rs.isOpen() || rs.isEmpty()) {
            // The normal pointer comes back before the box opens, since the box waits for the
            // user; the other exits do the same.
            ui::restorePointer();
            ui::MsgBox(QStringLiteral("Não Existe Registro para ser Exportado!"), ui::vbOKOnly);
            return false;
        }
        // Reached only with at least one row, so an empty selection never gets as far as the
        // output file.
        escreverArquivoBanco(caminho, rs, dados);
    } catch (const AppError& e) {
        ui::restorePointer();
        // An empty text means the number has no file message of its own, and the error goes to the
        // general export box instead.
        const QString texto = ListExport::fileErrorText(e.number);
        if (!texto.isEmpty()) ui::MsgBox(texto, ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
        else sbErroExportacao(e);
        return false;
    } catch (const std::exception& e) {
        ui::restorePointer();
        sbErroExportacao(ErrorBoxes::comoAppError(e));
        return false;
    }
    ui::restorePointer();
    ui::MsgBox(QStringLiteral("Exportação concluída!"), ui::vbOKOnly | ui::vbInformation, QStringLiteral("Sucesso"));
    return true;
}

}  // namespace propostas
