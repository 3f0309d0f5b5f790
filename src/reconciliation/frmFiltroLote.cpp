/*
 * Searches one batch's transactions again over a period and a capture type, and hands the result
 * over only when rows were found. The static filtrar runs the dialog modally; inside it, localizar
 * gets its statement from consulta, has the rows read and totalled, stores both and closes. The
 * flag encontrou_ is what tells filtrar that novo_ and novoTotal_ may be copied to the caller.
 */
#include "reconciliation/frmFiltroLote.h"
#include "platform/core/Format.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/FuncSQL.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "platform/core/AppError.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/BuscaLote.h"
#include "reconciliation/frmConcilConsGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

QDate dataDoLote(const QString& data) { return fmt::readDateAnyForm(data); }

}  // namespace

QString frmFiltroLote::consulta(const conciliacao::ChaveLote& lote, const QString& conn, const QDate& de,
                                const QDate& ate, const QString& captura) {
    bool numero = false;
    // The whole trimmed text must be a number: " 12 " gives 12, while "12A" or an empty store
    // leaves the flag false and raises the error before any statement is built.
    const qint64 loja = lote.loja.trimmed().toLongLong(&numero);
    if (!numero) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmFiltroLote"), QStringLiteral("Type mismatch"));
    // An empty capture type is passed as nullopt, not as an empty text, so that it means no choice
    // instead of a type with an empty code.
    return conciliacao::statementTransacoesDoLote(
        conn, FuncSQL::fnSQLPeriodo(conn, QStringLiteral("vw.conc_data_lote"), de, ate, false), loja, lote.codAdmin,
        captura.isEmpty() ? std::nullopt : std::optional<QString>(captura), lote.produto);
}

bool frmFiltroLote::filtrar(const conciliacao::ChaveLote& lote, odbc::Recordset& resultado, Amount& total,
                            QWidget* parent) {
    frmFiltroLote f(lote, parent);
    FormHelper::mostrarModal(f);
    // Closing with Sair never sets the flag, so the caller's recordset and total are left
    // untouched on this path.
    if (!f.encontrou()) return false;
    resultado = f.novo();
    total = f.novoTotal();
    return true;
}

frmFiltroLote::frmFiltroLote(const conciliacao::ChaveLote& lote, QWidget* parent)
    : QWidget(parent, Qt::Dialog), lote_(lote) {
    setObjectName(QStringLiteral("frmFiltroLote"));
    setWindowTitle(QStringLiteral("Filtro dos Lotes para Conciliação Manual"));
    setWindowModality(Qt::ApplicationModal);
    using namespace forms::layout;
    periodo_ = new PeriodWidget(this, {QString(), QStringLiteral("dtpInicialMovTrs"), QStringLiteral("dtpFinalMovTrs"),
                                       QStringLiteral("lblInicial"), QStringLiteral("lblFinal")});
    auto* stBar = new QStatusBar(this);
    stBar->setObjectName(QStringLiteral("stBar"));
    stBar->setSizeGripEnabled(false);
    Column {
        GroupBox("fraLotes", "Fontes de Lotes").holding(Column {
            Label("lblMovimento", "Filtrar Registros por Movimento"),
            Row { periodo_, st },
            Row { Label("lblCaptura", "Tipo de Captura:"), Grow(Combo("dcCaptura").bind(dcCaptura)),
                  IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault().bind(cmdLocalizar)
                      .onClicked([this] { FormHelper::operacao([this] { localizar(); }); }) },
        }),
        Row { st, Button("cmdLimpar", "&Limpar").onClicked([this] { limpar(); }), Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel().onClicked([this] { close(); }) },
        stBar,
    }.attachTo(this);
    // The user sees the description, while the code is the value that limpar looks up and
    // localizar puts in the query.
    DataCombo::definirColunas(*dcCaptura, QStringLiteral("tc_descricao"), QStringLiteral("tc_codigo"));
    dcCaptura->setMinimumContentsLength(24);

    base_ = new FormHelper(*this);
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
    base_->setAtivacao([] {});   // the form check only
}

void frmFiltroLote::carregar() {
    ui::Hourglass ampulheta;
    forms::posicionar(*this, 200);
    DataCombo::definirOrigem(*dcCaptura, database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_TC"))));
    // The empty choice: every capture type.
    dcCaptura->insertItem(0, QString(), QString());
    // Must stay last: findData can only find the batch's capture type among items already in the
    // combo.
    limpar();
}

void frmFiltroLote::limpar() {
    // Back to the batch's own values, not to empty fields.
    periodo_->setDates(dataDoLote(lote_.data));
    // findData gives -1 for a type that is not in the list, and qMax turns that into 0, the empty
    // choice. A type found at index 3 stays at 3.
    dcCaptura->setCurrentIndex(qMax(0, dcCaptura->findData(lote_.tipoCaptura)));
}

void frmFiltroLote::localizar() {
    // The rows and total are read into locals, so a search that finds nothing or throws leaves the
    // members alone and the dialog open.
    odbc::Recordset rs;
    Amount total;
    // The controls are read when ler runs this function, not when it is defined. It captures this,
    // so it must not be kept beyond the dialog's life.
    const auto executar = [this] {
        // One batch's rows, kept to those of his administrators and stores.
        return database::onData(database::Envio::visiveis(
            visibilidade::Regra::atual(),
            consulta(lote_, inquiry::conexao(), periodo_->start()->date(), periodo_->end()->date(),
                     DataCombo::valor(*dcCaptura))));
    };
    // None found: the previous result stays; the user may change the period or the capture type.
    if (!frmConcilConsGrid::ler(executar, rs, total)) return;
    // The result and its total replace the list's together, and only once both are known.
    novo_ = rs;
    novoTotal_ = total;
    // Set after both values are stored, since filtrar takes it as proof that they belong together.
    encontrou_ = true;
    // Closing ends the modal run, and control goes back to filtrar.
    close();
}
