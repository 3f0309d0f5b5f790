/*
 * Holds the result of a window's last search and keeps the list, the status panels and the buttons
 * in step with it. mostrar() stores the result, sums its totals and binds the list; selecionar()
 * and exportar() then work on the stored result and its current row; limpar() unbinds the list and
 * keeps the result. VerificaRecordset() decides in both cases whether the buttons are enabled. The
 * free functions below turn values into money, key and export texts for the windows.
 */
#include "forms/InquiryResult.h"
#include "data_access/Database.h"

#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/ResultGrid.h"
#include "forms/Ligacoes.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace inquiry {

InquiryResult::InquiryResult(QWidget& form, ResultGrid& grid, DefinicaoJanela definicao)
    : QObject(&form), form_(form), grid_(grid), def_(std::move(definicao)) {
    grid_.model()->setColumns(def_.colunas);
    // Before the first search the list shows its empty columns over a never-opened result.
    grid_.setRecordset(resultado_);
    // One zero for each total, so that somas_ and def_.totais can be read with the same index
    // before a search as well.
    somas_.fill(Amount(), def_.totais.size());
    escreverPaineisVazios();
    botoes(false);
}

void InquiryResult::botoes(bool habilitados) {
    for (const QString& nome : def_.botoes)
        if (QWidget* b = form_.findChild<QWidget*>(nome)) b->setEnabled(habilitados);
}

void InquiryResult::escreverPaineisVazios() {
    if (def_.textoContagem.isEmpty()) return;
    grid_.setPanelText(1, def_.textoContagem + u'0');
    // Panel 1 holds the count, so total 0 goes to panel 2 and total 1 to panel 3.
    for (int i = 0; i < def_.totais.size(); ++i) grid_.setPanelText(i + 2, def_.totais[i].texto + Amount().format(AmountStyle::Currency));
}

void InquiryResult::mostrar(const odbc::Recordset& rs) {
    resultado_ = rs;
    somas_.fill(Amount(), def_.totais.size());
    const int linhas = resultado_.isOpen() ? resultado_.recordCount() : 0;
    // An empty result is not summed: executar() can give one with no fields at all, and somar()
    // raises an error for a field that is missing.
    if (linhas > 0 && !def_.totais.isEmpty()) {
        // The list stays hidden while the whole result is walked.
        // The list is hidden while the whole result is walked, and shown again on any way out.
        struct Oculta {
            QWidget& w;
            bool visivel;
            explicit Oculta(QWidget& g) : w(g), visivel(g.isVisible()) { w.setVisible(false); }
            ~Oculta() { w.setVisible(visivel); }
        } oculta(grid_);
        for (int t = 0; t < def_.totais.size(); ++t) somas_[t] = somar(resultado_, def_.totais[t].campo);
    }
    // Puts the current row on the first one, which selecionar() will hand over until the row
    // changes.
    if (linhas > 0) resultado_.moveFirst();
    if (def_.aoLigar) {
        grid_.setRecordset(resultado_);
        // Set before the callback, so that it still holds true if aoLigar throws with the list
        // already bound.
        ligada_ = true;
        def_.aoLigar();
    }
    // The answer is not used: an empty result still gets its zero panels and its list, after the
    // message has been shown.
    VerificaRecordset(false);
    if (!def_.textoContagem.isEmpty()) {
        grid_.setPanelText(1, def_.textoContagem + (linhas > 0 ? fmt::number(linhas, 0, true) : QStringLiteral("0")));
        for (int i = 0; i < def_.totais.size(); ++i) grid_.setPanelText(i + 2, def_.totais[i].texto + somas_[i].format(AmountStyle::Currency));
    }
    if (!def_.aoLigar) grid_.setRecordset(resultado_);
    ligada_ = true;
}

bool InquiryResult::VerificaRecordset(bool isClear) {
    // A result never opened answers false and leaves the buttons as they are.
    if (!resultado_.isOpen()) return false;
    if (resultado_.recordCount() == 0 && (!def_.linhasAoLado || def_.linhasAoLado() == 0)) {
        if (!isClear) ui::MsgBox(def_.mensagemVazia, ui::vbOKOnly | ui::vbInformation);
        botoes(false);
        return false;
    }
    botoes(true);
    return true;
}

void InquiryResult::limpar() {
    grid_.setRecordset(odbc::Recordset());
    ligada_ = false;
    if (def_.limparPaineisEmBranco)
        for (int i = 1; i <= grid_.panelCount(); ++i) grid_.setPanelText(i, QString());
    else
        escreverPaineisVazios();
    // The held result is still there, so its buttons are enabled again when it has rows; true
    // keeps the empty message from showing.
    VerificaRecordset(true);
}

void InquiryResult::selecionar(const std::function<void(const odbc::Recordset&)>& abrir) {
    if (!resultado_.isOpen()) return;
    if (resultado_.isBOF() || resultado_.isEOF()) {
        ResultGrid::avisarSemRegistro();
        return;
    }
    abrir(resultado_);
}

void InquiryResult::exportar() {
    if (!resultado_.isOpen() || resultado_.isBOF() || resultado_.isEOF()) {
        if (def_.mensagemExportacaoSemLinha.isEmpty()) ResultGrid::avisarSemRegistro();
        else ui::MsgBox(def_.mensagemExportacaoSemLinha, ui::vbOKOnly | ui::vbInformation);
        return;
    }
    const QString caminho = forms::ligacoes().arquivoExportacao(def_.legendaExportacao, &form_);
    // No path means no export, and the current row stays where it was.
    if (caminho.trimmed().isEmpty()) return;
    ListExport::Options o;
    o.columns = def_.colunasExportacaoNaHora ? def_.colunasExportacaoNaHora(resultado_) : def_.colunasExportacao;
    o.trimValues = def_.aparar;
    o.logCode = def_.codigoLog;
    o.what = def_.textoLog;
    ListExport::exportList(caminho, resultado_, o);
    if (resultado_.recordCount() > 0) {
        resultado_.moveFirst();
        // A cleared list shows another, empty recordset, so its row is moved only while it is
        // bound to this one.
        if (ligada_) grid_.setCurrentRow(0);
    }
}

Amount somar(const odbc::Recordset& rs, const QString& campo) {
    Amount s;
    if (!rs.isOpen()) return s;
    const int f = rs.indexOf(campo);
    rs.field(f);   // a field the result lacks raises the recordset's own error
    for (int r = 0, n = rs.recordCount(); r < n; ++r)
        if (const auto v = Amount::fromVariant(rs.valueAt(r, f))) s += *v;
    return s;
}

QList<ListExport::Column> colunasExportacao(std::initializer_list<std::pair<const char*, const char*>> pares) {
    QList<ListExport::Column> r;
    for (const auto& [cabecalho, campo] : pares)
        r.append(ListExport::Column(QString::fromLatin1(cabecalho), QString::fromLatin1(campo)));
    return r;
}

void abrirDetalhe(QWidget& detalhe, bool relatar) {
    try {
        FormHelper::mostrarModal(detalhe);
    } catch (const AppError& e) {
        // With relatar false only the error of a detail unloaded during its show is swallowed; any
        // other still reaches the caller.
        if (relatar || e.number != errnum::kObjectUnloaded) throw;
    }
}

QString conexao() { return database::connection(); }

void colunasMoeda(QList<odbc::ModelColumn>& colunas) {
    for (odbc::ModelColumn& c : colunas)
        if (c.format == odbc::ColumnFormat::Custom) c.formatter = textoMoeda;
}

QString textoMoeda(const QVariant& v) {
    try {
        const auto a = Amount::fromVariant(v);
        return a ? a->format(AmountStyle::Currency) : QString();
    } catch (const AppError&) {
        // Beyond an amount's range (never a money column): shown as the number it is.
        return QStringLiteral("R$ ") + fmt::money(v.toDouble());
    }
}

QString textoChave(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QString();
    switch (v.typeId()) {
        case QMetaType::QDate: return fmt::date(v.toDate());
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // A time of exactly midnight counts as no time: 00:00 gives the date alone, 14:30
            // gives date and time.
            return dt.time() == QTime(0, 0) ? fmt::date(dt.date()) : fmt::dateTime(dt);
        }
        default: return v.toString();
    }
}

QStringList textosDaLinha(const odbc::Recordset& rs, const QStringList& campos) {
    QStringList r;
    r.reserve(campos.size());
    for (const QString& c : campos) r.append(textoChave(rs.value(c)));
    return r;
}

}  // namespace inquiry
