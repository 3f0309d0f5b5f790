/*
 * Pairs card-administrator transactions with store transactions by criteria the user picks, and
 * reconciles the ticked pairs on both sides. A search turns the record it was opened with into
 * pares_, derives the column layout grade_ from the fields that came back, and puts a new grid on
 * screen; the detail view and the run then read keys and statuses through those two, so pares_,
 * grade_ and the grid have to be replaced together. The run makes two passes over the ticked
 * pairs, the administrator's side to "CM" and then the store's to "EM", and the second touches
 * only what the first left at its status. What each pass read or wrote is collected per pair,
 * shown on the rows at the end, on an error too, and summed up in one message.
 */
#include "reconciliation/frmConcilMassa2.h"
#include "data_access/Interrupcao.h"

#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/BarraProgresso.h"
#include "forms/ErrorBoxes.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "platform/core/Amount.h"
#include "platform/core/Format.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "reconciliation/BuscaCorrespondencias.h"
#include "reconciliation/ChaveTransacao.h"
#include "reconciliation/ConciliacaoManual.h"
#include "session/Envio.h"
#include "reconciliation/DialogoManual.h"
#include "reconciliation/frmConcilConsGrid.h"
#include "reconciliation/frmConcilManual.h"
#include "reconciliation/frmConcil_Det.h"
#include "reconciliation/frmCriteriosCorrespondencia.h"
#include "session/globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QProxyStyle>
#include <QScrollBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace conciliacao {

namespace {

using F = TickGrid::Format;

// Cyan marks the administrator's side and yellow the store's. The legend labels in the form's
// constructor repeat the same RGB values, so a change here has to be made there too.
const QColor kCiano(0, 255, 255);
const QColor kAmarelo(255, 255, 0);


// A field that is absent, or an empty name, reads as an invalid QVariant instead of an error. The
// empty name is what position 0 of GradeCorrespondencias::campos holds, so a column the search did
// not return reads as no value.
QVariant campo(const odbc::Recordset& rs, int linha, const QString& nome) {
    const int f = nome.isEmpty() ? -1 : rs.indexOf(nome);
    return f < 0 ? QVariant() : rs.valueAt(linha, f);
}

// Names the plan codes "01" to "04" for display and shows another code as it stands, so "03" reads
// PAR.LOJA and "07" stays "07". Only the cell text changes; the record keeps the code, which is
// what the run sends.
QString textoPlano(const odbc::Recordset& rs, int linha, const QString& nome) {
    const QString p = campo(rs, linha, nome).toString();
    if (p == QLatin1String("01")) return QStringLiteral("ROTATIVO");
    if (p == QLatin1String("02")) return QStringLiteral("PRO.RATA");
    if (p == QLatin1String("03")) return QStringLiteral("PAR.LOJA");
    if (p == QLatin1String("04")) return QStringLiteral("PAR.ADMI");
    return p;
}

// A value that cannot be read as an amount leaves the cell empty, so it is not mistaken for a real
// zero.
QString textoValor(const odbc::Recordset& rs, int linha, const QString& nome) {
    const auto a = Amount::fromVariant(campo(rs, linha, nome));
    return a ? fmt::money(*a) : QString();
}

// One column of the layout table, by the field's name without its side.
struct Modelo {
    // Matched against the field name without its four-character prefix, so one entry serves both
    // Adm_Valor and Loj_Valor.
    const char* sufixo;
    const char* legenda;
    // A width of 0 hides the column but keeps it in the grid's definition and in the position
    // count.
    int twips;
    Qt::Alignment alinhamento;
};
// "Status" has no entry because its caption depends on the side; GradeCorrespondencias::de() sets
// it apart. A field found in neither place keeps the grid's default column settings.
const Modelo kModelos[] = {
    {"NomeAdm", "Administradora", 1450, Qt::AlignLeft}, {"CodAdm", "", 0, Qt::AlignLeft},
    {"NSU", "NSU Admin.", 1320, Qt::AlignLeft},         {"NomeLoj", "Loja", 1280, Qt::AlignLeft},
    {"NumLoj", "", 0, Qt::AlignLeft},                   {"QtdParc", "#P", 400, Qt::AlignHCenter},
    {"Valor", "Valor (R$)", 1100, Qt::AlignRight},      {"TpPlano", "TP.PLANO", 1100, Qt::AlignLeft},
    {"DataTrans", "Data", 1050, Qt::AlignLeft},         {"CodAutrz", "Autoriz.", 900, Qt::AlignLeft},
    {"InfoTrans", "Info Transação", 1450, Qt::AlignLeft}, {"NSUTEF", "NSU TEF", 900, Qt::AlignLeft},
    {"TID", "TID", 1280, Qt::AlignLeft},                {"MV", "MV", 400, Qt::AlignHCenter},
    {"MF", "MF", 400, Qt::AlignHCenter},                {"NSUAdmin", "", 0, Qt::AlignLeft},
    {"NumeroPedido", "N.PEDIDO", 1100, Qt::AlignLeft},  {"TipoTransacao", "Tipo Trans.", 0, Qt::AlignLeft},
};

}  // namespace

// Builds the grid's layout from the fields the search returned, so a changed set of criteria needs
// no change here. Along the way it notes at which position each side's key fields ended up, for
// ladoDaLinha() to read them back.
GradeCorrespondencias GradeCorrespondencias::de(const odbc::Recordset& pares) {
    GradeCorrespondencias g;
    // The first colour and the empty first name stand for the tick column. That makes the first
    // field position 1, and leaves 0 free to mean that a side has no such column.
    g.cores << QApplication::palette().color(QPalette::Button);
    g.campos << QString();
    for (const odbc::Field& f : pares.fields()) {
        const QString nome = f.name;
        const bool adm = nome.startsWith(QLatin1String("Adm"));
        // Drops the side's prefix, "Adm_" or "Loj_": Adm_QtdParc gives QtdParc. A name that does
        // not start with "Adm" counts as the store's.
        const QString sufixo = nome.mid(4);
        TickGrid::Column c;
        c.field = nome;
        if (sufixo == QLatin1String("Status")) {
            c.caption = adm ? QStringLiteral("Ad") : QStringLiteral("Lj");
            c.twips = 400;
            c.alignment = Qt::AlignHCenter;
        }
        for (const Modelo& m : kModelos)
            if (sufixo == QLatin1String(m.sufixo)) {
                c.caption = QString::fromUtf8(m.legenda);
                c.twips = m.twips;
                c.alignment = m.alinhamento;
            }
        if (sufixo == QLatin1String("TpPlano"))
            c.text = [nome](const odbc::Recordset& rs, int linha) { return textoPlano(rs, linha, nome); };
        else if (sufixo == QLatin1String("Valor"))
            c.text = [nome](const odbc::Recordset& rs, int linha) { return textoValor(rs, linha, nome); };
        else if (sufixo == QLatin1String("DataTrans"))
            c.format = F::Date;
        g.definicao.columns << c;
        g.campos << nome;
        const int coluna = int(g.campos.size()) - 1;
        // Only columns with a width get a colour, while campos also counts the hidden ones. The
        // two lists therefore differ in length, and a position in one is not a position in the
        // other.
        if (c.twips > 0) g.cores << (adm ? kCiano : kAmarelo);
        Lado& lado = adm ? g.adm : g.loj;
        if (sufixo == QLatin1String("CodAdm")) lado.codAdm = coluna;
        else if (sufixo == QLatin1String("NSUAdmin")) lado.nsuAdmin = coluna;
        else if (sufixo == QLatin1String("TpPlano")) lado.plano = coluna;
        else if (sufixo == QLatin1String("QtdParc")) lado.parcelas = coluna;
        else if (nome == QLatin1String("Loj_NumeroPedido")) g.pedido = coluna;
        else if (nome == QLatin1String("Loj_TipoTransacao")) g.tipoTransacao = coluna;
        else if (sufixo == QLatin1String("DataTrans")) {
            // The day shows; the hidden column beside it holds the time to the second.
            g.definicao.columns << TickGrid::Column{QString(), 0, Qt::AlignLeft, nome, F::DateTime};
            g.campos << nome;
            // Points at the hidden date and time column just added: if the day column is at 9, the
            // hidden one is at 10 and 10 is kept. Both positions carry the same field name.
            lado.data = coluna + 1;
        }
    }
    // No count or total of the ticks: the panels show the search's totals. No re-sort either.
    g.definicao.panelCount = 3;
    g.definicao.count.number = 0;
    g.definicao.total.number = 0;
    g.definicao.sortQuestion.clear();
    return g;
}

}  // namespace conciliacao

using conciliacao::GradeCorrespondencias;

namespace {

// Paints each header cell in its side's colour.
class CoresCabecalho : public QProxyStyle {
public:
    // Needs one colour per header section, in order; a section beyond the list is drawn by the
    // base style.
    explicit CoresCabecalho(QList<QColor> cores) : cores_(std::move(cores)) {}
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override {
        if (e == CE_HeaderSection) {
            if (const auto* h = qstyleoption_cast<const QStyleOptionHeader*>(o);
                h && h->orientation == Qt::Horizontal && h->section >= 0 && h->section < cores_.size()) {
                // Paints the background and then the right and bottom edges by hand, because
                // returning here skips the base style that would have drawn them. The caption is a
                // separate control element and still goes through the base style.
                p->fillRect(o->rect, cores_[h->section]);
                p->setPen(o->palette.color(QPalette::Mid));
                p->drawLine(o->rect.topRight(), o->rect.bottomRight());
                p->drawLine(o->rect.bottomLeft(), o->rect.bottomRight());
                return;
            }
        }
        QProxyStyle::drawControl(e, o, p, w);
    }

private:
    QList<QColor> cores_;
};

const QString kPainelQtd = QStringLiteral("  Total de correspondências: ");
const QString kPainelAdm = QStringLiteral("  Total Admin: R$ ");
const QString kPainelLoj = QStringLiteral("  Total Loja/TEF: R$ ");

// One side of a ticked row as the engine and the detail need it. A store-side position of 0
// (its criterion chosen: both sides agree) reads the administrator's column.
struct LadoLinha {
    QString nsu, codAdm, plano, parcelas;
    QDateTime data;
};

// The statuses a side of the pairs shows (MV and MF), by the side's fields.
QString campoDoLado(bool loja, const QString& dimensao) {
    return (loja ? QStringLiteral("Loj_") : QStringLiteral("Adm_")) + dimensao;
}
// A dimension whose column is not in the record is left out of the result instead of being
// reported as blank, so a comparison can tell "not shown" from "empty".
QHash<QString, QString> statusDoLado(const odbc::Recordset& pares, int linha, bool loja) {
    QHash<QString, QString> status;
    for (const char* d : {"MV", "MF"}) {
        const int f = pares.indexOf(campoDoLado(loja, QString::fromLatin1(d)));
        if (f >= 0) status.insert(QString::fromLatin1(d), pares.valueAt(linha, f).toString());
    }
    return status;
}

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Reads one side of a pair through the positions in GradeCorrespondencias, falling back to the
// administrator's column field by field. If the search returned no Loj_NSUAdmin but did return
// Loj_DataTrans, the store's key is made of the administrator's NSU and the store's own date.
LadoLinha ladoDaLinha(const odbc::Recordset& pares, const GradeCorrespondencias& g, int linha, bool loja) {
    auto pos = [&](int GradeCorrespondencias::Lado::*p) {
        const int c = loja && g.loj.*p ? g.loj.*p : g.adm.*p;
        return c > 0 ? g.campos[c] : QString();
    };
    auto valor = [&](int GradeCorrespondencias::Lado::*p) {
        const QString c = pos(p);
        const int f = c.isEmpty() ? -1 : pares.indexOf(c);
        return f < 0 ? QVariant() : pares.valueAt(linha, f);
    };
    LadoLinha l;
    const QVariant nsu = valor(&GradeCorrespondencias::Lado::nsuAdmin);
    if (!nulo(nsu)) {
        bool ok = false;
        const qint64 n = nsu.toString().trimmed().toLongLong(&ok);
        // A key that is not a whole number stops the operation, since going on could address
        // another transaction. A Null key does not throw: it leaves nsu empty. Leading zeros fall
        // away in the conversion, so "000123" becomes "123".
        if (!ok) throw AppError(errnum::kTypeMismatch, QStringLiteral("frmConcilMassa2"), QStringLiteral("Type mismatch"));
        l.nsu = QString::number(n);
    }
    l.codAdm = valor(&GradeCorrespondencias::Lado::codAdm).toString();
    l.data = valor(&GradeCorrespondencias::Lado::data).toDateTime();
    // The plan's code ("01" to "04"), not the name the grid shows.
    l.plano = valor(&GradeCorrespondencias::Lado::plano).toString();
    const QVariant p = valor(&GradeCorrespondencias::Lado::parcelas);
    // A Null count becomes "0", so the key has a number there in either case.
    l.parcelas = QString::number(nulo(p) ? 0 : p.toLongLong());
    return l;
}

}  // namespace

void frmConcilMassa2::mostrar(const odbc::Recordset& resultado, QWidget* parent) {
    frmConcilMassa2 f(resultado, parent);
    FormHelper::mostrarModal(f);
}

// The base form starts with a default, not yet derived layout, because the columns are known only
// after a search. novaGrade() replaces that first grid here, and preencher() does so again on each
// search.
frmConcilMassa2::frmConcilMassa2(const odbc::Recordset& resultado, QWidget* parent)
    : TickListForm(QStringLiteral("frmConcilMassa2"), QStringLiteral("Listagem - Conciliação em Massa de Transações"),
                   GradeCorrespondencias().definicao, parent),
      rs_(resultado) {
    using namespace forms::layout;
    auto legenda = [](const char* nome, const char* texto, const QColor& cor) {
        return Label(QString::fromLatin1(nome), QString::fromUtf8(texto)).with([cor](QLabel& l) {
            // A label does not paint its palette's window colour unless it fills its own
            // background. The text is forced to black so that it stays readable on cyan and yellow
            // under a dark theme.
            l.setAutoFillBackground(true);
            QPalette p = l.palette();
            p.setColor(QPalette::Window, cor);
            p.setColor(QPalette::WindowText, Qt::black);
            l.setPalette(p);
            l.setMargin(3);
        });
    };
    montar(Column {
        Row { Label("lblTitCriterios", "Critérios:"), Grow(Label("lblCriterios", "Administradora, NSU Admin").bind(lblCriterios)) },
        // The columns follow the criteria: each search puts a grid of its own here.
        Grow(Control<QWidget>("areaGrade").bind(areaGrade).with([this](QWidget& w) {
            auto* v = new QVBoxLayout(&w);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(fgCons);
        })),
        barra(),
        Row { Label("Label1", "Legenda de Cores:"), legenda("Label2", "Informação da Administradora/Critério", QColor(0, 255, 255)),
              legenda("Label3", "Informação da Loja/TEF", QColor(255, 255, 0)), st },
        Row { Button("cmdCriterios", "C&ritérios").bind(cmdCriterios).onClicked([this] { FormHelper::operacao([this] { criterios(); }); }),
              botaoSelecionar("Se&lecionar"), botaoConciliar(), st, botaoAjuda(), botaoSair() },
    });
    lblCriterios->setWordWrap(true);
    novaGrade();
    resize(1000, 600);
}

frmConcilMassa2::~frmConcilMassa2() = default;

// Replaces the grid with one built from grade_, which must already describe the record about to be
// shown. The header belongs to the grid, so its colours have to be installed again for each new
// one.
void frmConcilMassa2::novaGrade() {
    trocarGrade(new TickGrid(grade_.definicao, areaGrade));
    QHeaderView* cabecalho = fgCons->view()->horizontalHeader();
    auto* estilo = new CoresCabecalho(grade_.cores);
    // QWidget::setStyle() does not take ownership; the parent makes the style go away with its
    // header.
    estilo->setParent(cabecalho);
    cabecalho->setStyle(estilo);
}

void frmConcilMassa2::selecaoFalhou() {
    areaGrade->setVisible(true);
    ui::restorePointer();
}

void frmConcilMassa2::carregar() {
    pgbProgresso->setVisible(false);
    // Set before the criteria dialog opens, which receives it as its starting point. The search
    // itself waits for ativar(), and until then the panels show their captions without figures.
    strParametrosOrder = conciliacao::ordemPadrao();
    // Sair there leaves the default, with its description written back.
    frmCriteriosCorrespondencia::mostrar(strParametrosOrder, strParametrosDescOrder, this);
    fgCons->setPanelText(1, QStringLiteral("  Total de correspondências: "));
    fgCons->setPanelText(2, QStringLiteral("  Total Admin: "));
    fgCons->setPanelText(3, QStringLiteral("  Total Loja/TEF: "));
}

void frmConcilMassa2::ativar() {
    // The search runs once here, then only after "C&ritérios" or a Yes to the question:
    // coming back from a detail or from the dialog keeps the ticks.
    if (buscou_) return;
    // Set before the search because buscar() can open message boxes and the criteria dialog. The
    // activation that follows when one of them closes would otherwise start a second search inside
    // the first.
    buscou_ = true;
    buscar();
}

// Repeats search, question and criteria dialog until pairs are found, an error occurs or the user
// gives up. An error is kept apart from an empty result: it ends the loop with the grid area
// visible and does not ask for new criteria.
void frmConcilMassa2::buscar() {
    for (;;) {
        bool achou = false;
        const bool ok = FormHelper::operacao([&] {
            // Lives only as long as the lambda, so the hourglass is gone before the question below
            // is shown.
            ui::Hourglass ampulheta;
            // Hides the container and not the grid, because preencher() replaces the grid while
            // the area is hidden. Each way out that keeps the window open has to show the area
            // again.
            areaGrade->setVisible(false);
            achou = preencher();
        });
        if (!ok) {
            areaGrade->setVisible(true);
            pgbProgresso->setVisible(false);
            return;
        }
        if (achou) {
            lblCriterios->setText(strParametrosDescOrder);
            areaGrade->setVisible(true);
            // Filled while hidden, the grid may have scrolled past the tick column.
            fgCons->view()->horizontalScrollBar()->setValue(0);
            return;
        }
        const int r = ui::MsgBox(
            QStringLiteral("Não foram encontradas correspondências para os critérios selecionados!\r\r"
                           "Deseja selcionar nova lista de critérios?\r\rClique em:\r"
                           " - 'SIM' para selecionar novamente os critérios;\r"
                           " - 'NÃO' para cancelar a operação e refazer a pesquisa."),
            ui::vbYesNo | ui::vbExclamation);
        if (r != ui::vbYes) {
            // The activation may come while the window is still being shown: it closes once
            // the show is over.
            QTimer::singleShot(0, this, [this] { close(); });
            return;
        }
        // The loop searches again after the dialog whether or not the criteria changed there.
        frmCriteriosCorrespondencia::mostrar(strParametrosOrder, strParametrosDescOrder, this);
    }
}

// Runs the search, then rebuilds layout and grid before filling, in that order, since each step
// reads the one before. An error in the search leaves this method for buscar() to handle; one in
// the totals or the filling is told here, and the result still depends only on the number of
// pairs.
bool frmConcilMassa2::preencher() {
    pares_ = conciliacao::buscarCorrespondencias(rs_, conciliacao::camposOrdem(strParametrosOrder));
    grade_ = GradeCorrespondencias::de(pares_);
    novaGrade();
    const int n = pares_.recordCount();
    Amount totalAdm, totalLoj;
    try {
        // The totals in one pass over the record, exact; a Null value adds nothing.
        for (const auto& [campo, total] : {std::pair{QStringLiteral("Adm_Valor"), &totalAdm},
                                           std::pair{QStringLiteral("Loj_Valor"), &totalLoj}}) {
            const int f = pares_.indexOf(campo);
            // Without the field the loop does not run and that total stays zero.
            for (int r = 0; f >= 0 && r < n; ++r)
                if (const auto a = Amount::fromVariant(pares_.valueAt(r, f))) *total += *a;
        }
        if (n > 0) fgCons->fill(pares_);
    } catch (const AppError& e) {
        conciliacao::avisarErroCorrespondencia(e);
    } catch (const std::exception& e) {
        conciliacao::avisarErroCorrespondencia(ErrorBoxes::comoAppError(e));
    }
    fgCons->setPanelText(1, kPainelQtd + fmt::number(n, 0, true));
    fgCons->setPanelText(2, kPainelAdm + fmt::money(totalAdm));
    // A store total of zero shows the administrator's instead. With no Loj_Valor column nothing is
    // summed for the store, so an administrator's total of 150,00 appears in both panels.
    fgCons->setPanelText(3, kPainelLoj + fmt::money(totalLoj.isZero() ? totalAdm : totalLoj));
    pgbProgresso->setVisible(false);
    return n > 0;
}

// The search runs again even if the dialog changed nothing, and the new grid starts without the
// earlier ticks.
void frmConcilMassa2::criterios() {
    frmCriteriosCorrespondencia::mostrar(strParametrosOrder, strParametrosDescOrder, this);
    buscar();
}

void frmConcilMassa2::selecionar() {
    const int linha = fgCons->currentRow();
    if (linha < 0) return;   // the header row
    const int r = ui::MsgBox(QStringLiteral("Deseja visualizar o detalhamento do lado Loja/TEF da transação?\r\rClique em:\r"
                                            " - 'SIM' para visualizar a transação de Administradora;\r"
                                            " - 'NÃO' para Visualizar a transação de Loja/TEF;\r"
                                            " - 'CANCELA' para retornar ao grid de transações."),
                             ui::vbYesNoCancel | ui::vbQuestion | ui::vbDefaultButton3,
                             QStringLiteral("Conciliação Manual em Massa"));
    if (r != ui::vbYes && r != ui::vbNo) return;
    // Yes opens the administrator's transaction and No the store's; any other answer has already
    // returned.
    const bool loja = r == ui::vbNo;
    const LadoLinha l = ladoDaLinha(pares_, grade_, linha, loja);
    conciliacao::ChaveTransacao k;
    k.nsu = l.nsu;
    k.codAdmin = l.codAdm;
    k.data = l.data;
    k.numParcelas = l.parcelas;
    // A reconciliation there shows on the pair's side, as the base now holds it, and takes the
    // pair's tick off.
    if (!frmConcil_Det::mostrar(k, this)) return;
    marcarGravado();
    const auto status = conciliacao::statusNaBase(l.nsu, l.codAdm, l.data);
    QHash<QString, QVariant> campos;
    // Only MV and MF have columns in the pairs. One the base did not return is left out, so its
    // cell keeps what it shows.
    for (const char* d : {"MV", "MF"})
        if (status.contains(QString::fromLatin1(d)))
            campos.insert(campoDoLado(loja, QString::fromLatin1(d)), status.value(QString::fromLatin1(d)));
    atualizarLinha(linha, campos);
}

// Collects the user's choices once and hands them with the ticked rows to conciliarPares(). The
// dialog's status is not used there: each pass sets its own.
void frmConcilMassa2::conciliar() {
    conciliacao::PedidoManual pedido;
    pedido.modo = QStringLiteral("T");
    pedido.parcela = false;   // the pairs are whole transactions
    conciliarMarcadas<conciliacao::RespostaMassa>(
        frmConcilManual::escolher(pedido, this),
        [this](const conciliacao::RespostaMassa& resposta, const std::vector<int>& linhas) {
            if (linhas.empty()) {
                ui::MsgBox(QStringLiteral("Nenhuma correspondência foi selecionada!\r\rFaça a seleção da correspondência "
                                          "desejada e solicite novamente a Conciliação Manual."),
                           ui::vbOKOnly | ui::vbExclamation, QStringLiteral("Atenção"));
                return;
            }
            conciliarPares(resposta, linhas);
        });
}

// Tells whether the store's side differs in the base from what the search showed, looking only at
// the chosen dimensions known to both. If so, it puts the base's statuses in lidos for the row and
// adds the refusal text to alterados, once even if several pairs give the same text.
bool frmConcilMassa2::ladoDaLojaAlterado(int linha, const QStringList& dims, QHash<QString, QVariant>& lidos,
                                         QStringList& alterados) const {
    const LadoLinha l = ladoDaLinha(pares_, grade_, linha, true);
    const QHash<QString, QString> naBase = conciliacao::statusNaBase(l.nsu, l.codAdm, l.data);
    const QHash<QString, QString> naLinha = statusDoLado(pares_, linha, true);
    bool alterado = false;
    for (const QString& d : dims) {
        if (!naBase.contains(d) || !naLinha.contains(d)) continue;
        const QString atual = naBase.value(d).trimmed();
        // "EM" is what the second pass would write, so finding it there does not count as a
        // change. A row that showed a blank passes if the base now holds "EM", but not if it holds
        // "CM".
        if (atual != naLinha.value(d).trimmed() && atual != QLatin1String("EM")) alterado = true;
    }
    if (!alterado) return false;
    for (auto s = naBase.cbegin(); s != naBase.cend(); ++s) lidos.insert(campoDoLado(true, s.key()), s.value());
    const QString recusa = conciliacao::itemAlterado(conciliacao::nomeDaTransacao(l.nsu, l.codAdm, l.data));
    if (!alterados.contains(recusa)) alterados << recusa;
    return true;
}

void frmConcilMassa2::conciliarPares(const conciliacao::RespostaMassa& resposta, const std::vector<int>& linhas) {
    using Desfecho = conciliacao::ExecucaoConciliacao::Desfecho;
    const QStringList dims = resposta.dimensoes();
    const funcs::ArgumentosConciliacao comum = resposta.argumentos();
    const size_t n = linhas.size();
    const size_t nd = size_t(dims.size());

    // Each side of each ticked pair, by dimension: at its pass's status once the pass ended,
    // written then or found so. Pass 2 handles the store's side of exactly the pairs whose
    // administrator's side is at "CM", never one whose counterpart stayed as it was; a pair is
    // done when both of its sides are.
    std::vector<std::vector<char>> noStatus[2] = {std::vector<std::vector<char>>(n, std::vector<char>(nd, 0)),
                                                  std::vector<std::vector<char>>(n, std::vector<char>(nd, 0))};
    // A pair counts as done only with both sides at their status in each chosen dimension. With MV
    // and MF chosen, a pair whose administrator side got MV but was refused MF holds {1, 0} in the
    // first table: pass 2 then handles MV alone and the pair stays undone.
    const auto feito = [&](size_t i) {
        for (size_t d = 0; d < nd; ++d)
            if (!noStatus[0][i][d] || !noStatus[1][i][d]) return false;
        return true;
    };
    std::vector<char> alterado(n, 0);
    conciliacao::ResultadoExecucao resultado;
    QStringList motivos;   // the rules' refusals, each naming its side
    // What each pass found on each side, written on the rows once the run ends (an error midway
    // included), for a list that stays open.
    std::vector<QHash<QString, QVariant>> lidos(n);
    // Done pairs and changed ones lose their tick. A half-done pair keeps it, so it can be run
    // again.
    const auto mostrarNasLinhas = [&] {
        if (resultado.conciliado) marcarGravado();
        for (size_t i = 0; i < n; ++i) atualizarLinha(linhas[i], lidos[i], feito(i) || alterado[i]);
    };
    auto depoisDeUmErro = qScopeGuard(mostrarNasLinhas);
    // The progress bar follows the grid row and not the count of ticked pairs: in a grid of 100
    // rows the maximum is 101, and ticks on rows 4 and 90 move it to 5 and 91.
    const int maximo = fgCons->list()->rowCount() + 1;
    qsizetype gravadas = 0;   // the sides the passes wrote
    // A pair whose administrator side the first pass left at "CM" and whose store side the second
    // could not finish is told with what each side holds.
    const auto metades = [&] {
        QStringList frases;
        for (size_t i = 0; i < n; ++i) {
            bool adm = false;
            for (size_t d = 0; d < nd; ++d) adm = adm || noStatus[0][i][d];
            if (adm && !feito(i)) frases << metadeGravada(linhas[i], dims, lidos[i]);
        }
        return frases;
    };
    try {
        for (int passo = 1; passo <= 2; ++passo) {
            const bool loja = passo == 2;
            // If the first pass left no administrator side at "CM", there is no counterpart to
            // write and the second pass is skipped.
            if (loja && std::none_of(noStatus[0].cbegin(), noStatus[0].cend(), [](const std::vector<char>& v) {
                    return std::find(v.cbegin(), v.cend(), 1) != v.cend();
                }))
                break;
            BarraProgresso progresso(*pgbProgresso, 1, qMax(1, maximo), 100);
            conciliacao::ExecucaoConciliacao execucao(dims);
            // The pairs come from a list of whole transactions, never one by instalment.
            execucao.definirStatusPorParcela([](const QString&) { return false; });
            // Hands over the number of sides already written: 0 for the first pass, the first
            // pass's count for the second.
            execucao.contarGravadasAntes(gravadas);
            execucao.executar([&] {
                for (size_t i = 0; i < n; ++i) {
                    const int linha = linhas[i];
                    progresso.avancar(linha + 1);
                    {
                        // The engine is told which transaction is in progress before the checks
                        // below, because those checks query the base themselves.
                        const LadoLinha emCurso = ladoDaLinha(pares_, grade_, linha, loja);
                        execucao.itemEmCurso(emCurso.nsu, emCurso.codAdm, emCurso.data);
                    }
                    // A pair whose store side another user changed since the search is left whole.
                    if (!loja && ladoDaLojaAlterado(linha, dims, lidos[i], resultado.alterados)) {
                        // Leaving here keeps the pair's entries of the first table at 0, which is
                        // also what makes the second pass skip its store side.
                        alterado[i] = 1;
                        continue;
                    }
                    const LadoLinha l = ladoDaLinha(pares_, grade_, linha, loja);
                    // Both sides are the user's before the first is written: a store side out of his
                    // reach stops the run at this pair, neither side written.
                    if (!loja) {
                        const LadoLinha outro = ladoDaLinha(pares_, grade_, linha, true);
                        const QString fora = conciliacao::foraDoAlcanceDaTransacao(outro.nsu, outro.codAdm, outro.data);
                        if (!fora.isEmpty())
                            execucao.pararForaDoAlcance(fora, conciliacao::nomeDaTransacao(l.nsu, l.codAdm, l.data));
                    }
                    // The store's order data, whatever the dialog set.
                    const QString numPedido = conciliacao::campo(pares_, linha, grade_.campos.value(grade_.pedido)).toString();
                    const QString tipoPedido =
                        conciliacao::campo(pares_, linha, grade_.campos.value(grade_.tipoTransacao)).toString().trimmed();
                    // A fresh copy for each pair, so nothing set for one transaction carries over
                    // to the next.
                    funcs::ArgumentosConciliacao a = comum;
                    a.sStatus = loja ? QStringLiteral("EM") : QStringLiteral("CM");
                    a.sNSU = l.nsu;
                    a.sCodAdm = l.codAdm;
                    a.dtDataTransacao = l.data;
                    a.sNumParcelas = l.parcelas;
                    a.sTipoPlano = l.plano;
                    a.lNumParcela = 0;
                    // What the list showed for this side goes along with the request, so that a
                    // status changed since the search can be told from one still as displayed.
                    a.statusLidos = statusDoLado(pares_, linha, loja);
                    for (size_t d = 0; d < nd; ++d) {
                        if (loja && !noStatus[0][i][d]) continue;
                        const bool gravou = execucao.conciliar(a, int(d));
                        const funcs::SituacaoItem& situacao = execucao.situacao();
                        // A side found already at the target counts like one written now. A pair
                        // whose administrator side was at "CM" before this run therefore still
                        // gets its store side handled. The status from the base is trimmed before
                        // it is compared.
                        noStatus[passo - 1][i][d] = gravou || (situacao.lido && situacao.status.trimmed() == a.sStatus);
                        // Noted at once and not when the pass ends, because the guard that updates
                        // the rows after an error reads it. This is also why it is missing from
                        // the merge of the pass's result below.
                        if (gravou) resultado.conciliado = true;
                        if (situacao.lido) lidos[i].insert(campoDoLado(loja, dims[int(d)]), situacao.status);
                        if (execucao.desfecho() == Desfecho::Alterado) alterado[i] = 1;
                        if (execucao.desfecho() == Desfecho::Recusado) {
                            // The item's key goes in front so that the same rule refusing several
                            // items gives distinct texts; an identical text is kept once.
                            const QString motivo = conciliacao::chaveDoItem(a) + QStringLiteral(": ") +
                                                   execucao.dimensoes()[int(d)].sMensagem;
                            if (!motivos.contains(motivo)) motivos << motivo;
                        }
                        // The order data only where the sales movement was reconciled.
                        if (gravou && dims[int(d)] == QLatin1String("MV") && !tipoPedido.isEmpty())
                            conciliacao::gravarNaVenda(
                                l.nsu.toLongLong(), l.codAdm, l.data,
                                database::callText(QStringLiteral("SP_ATU_PEDIDO_TRANS"),
                                                   {database::Arg::number(l.nsu.toLongLong()), database::Arg::text(l.codAdm),
                                                    database::Arg::dateTime(l.data), database::Arg::number(numPedido.toLongLong()),
                                                    database::Arg::raw(tipoPedido)}));
                    }
                }
            });
            gravadas += execucao.gravadas();
            const conciliacao::ResultadoExecucao r = execucao.resultado();
            // Flags are merged with "or" because avisarPares() gives one answer for the run: a
            // refusal in the first pass must survive a second pass without any.
            resultado.interrompida = resultado.interrompida || r.interrompida;
            resultado.jaNoStatus = resultado.jaNoStatus || r.jaNoStatus;
            resultado.recusado = resultado.recusado || r.recusado;
            resultado.falhou = resultado.falhou || r.falhou;
            for (const QString& a : r.alterados)
                if (!resultado.alterados.contains(a)) resultado.alterados << a;
        }
    } catch (AppError& e) {
        // Stopped after some sides were written (the answer says how many): the pairs left at
        // "CM" on one side are named with it, each with what its two sides hold.
        if (e.source == interrupcao::kFonte)
            if (const QStringList frases = metades(); !frases.isEmpty())
                e.description += QStringLiteral("\r\r") + frases.join(QStringLiteral("\r\r"));
        // Rethrows the same object, caught by reference, so the text added above travels with it.
        // Errors from another source pass on unchanged. The guard then updates the rows as the
        // method unwinds.
        throw;
    }
    // Dismissed before the direct call, so the rows are updated once.
    depoisDeUmErro.dismiss();
    mostrarNasLinhas();
    pgbProgresso->setVisible(false);
    int feitos = 0;
    for (size_t i = 0; i < n; ++i) feitos += feito(i) ? 1 : 0;
    avisarPares(resultado, motivos + metades(), feitos, int(n));
}

// Describes a half-done pair by both sides' keys and their status in each chosen dimension.
QString frmConcilMassa2::metadeGravada(int linha, const QStringList& dims, const QHash<QString, QVariant>& lidos) const {
    const auto lado = [&](bool loja) {
        const LadoLinha l = ladoDaLinha(pares_, grade_, linha, loja);
        const QHash<QString, QString> naLinha = statusDoLado(pares_, linha, loja);
        QStringList status;
        for (const QString& d : dims) {
            const QString campo = campoDoLado(loja, d);
            // What the run read or wrote takes precedence, with the status from the search as
            // fallback. If the run found "CM" for MV and nothing for MF, and the search showed MF
            // empty, the side reads "MV CM, MF em branco".
            const QString s = (lidos.contains(campo) ? lidos.value(campo).toString() : naLinha.value(d)).trimmed();
            status << d + u' ' + (s.isEmpty() ? QStringLiteral("em branco") : s);
        }
        return (loja ? QStringLiteral("lado Loja/TEF ") : QStringLiteral("lado Administradora ")) +
               conciliacao::nomeDaTransacao(l.nsu, l.codAdm, l.data) + QStringLiteral(" com ") +
               status.join(QStringLiteral(", "));
    };
    return QStringLiteral("Correspondência conciliada só de um lado: ") + lado(false) + QStringLiteral("; ") + lado(true) +
           u'.';
}

// Gives the outcome of a run, choosing by pairs done on both sides and by whether anything was
// written. Changed transactions are told first, in a message of their own, so when those are the
// only cause no further message follows.
void frmConcilMassa2::avisarPares(const conciliacao::ResultadoExecucao& r, const QStringList& motivos, int feitos,
                                  int marcados) {
    conciliacao::avisarAlterados(r.alterados);
    // Done includes pairs found already reconciled: with three ticked, two already complete and
    // one written now, all three count and the window closes. A complete run that wrote nothing
    // falls to a later branch and leaves the window open.
    if (feitos == marcados && r.conciliado) {
        ui::MsgBox(QStringLiteral("Atualização realizada!\r\rPara atualizar as informações do grid a tela será "
                                  "fechada para uma nova consulta. "),
                   ui::vbInformation, QStringLiteral("Atenção"));
        close();
    } else if (r.conciliado) {
        // Some side was written, but not every pair is whole: the screen stays, with what each side now holds.
        QString texto = QStringLiteral("Atualização realizada em parte.\r\rCorrespondências conciliadas nos dois lados "
                                       "(Administradora e Loja/TEF): %1 de %2.")
                            .arg(feitos)
                            .arg(marcados);
        if (!motivos.isEmpty()) texto += QStringLiteral("\r\r") + motivos.join(QStringLiteral("\r\r"));
        ui::MsgBox(texto, ui::vbInformation, QStringLiteral("Atenção"));
    } else if (feitos == marcados) {
        ui::MsgBox(QStringLiteral("Conciliação não realizada: as correspondências selecionadas já se encontram conciliadas."),
                   ui::vbInformation, QStringLiteral("Atenção!"));
    } else if (r.recusado || (feitos == 0 && r.alterados.isEmpty() && !r.falhou)) {
        conciliacao::avisarCausas();
    } else if (feitos > 0) {
        ui::MsgBox(QStringLiteral("Conciliação não realizada: as demais correspondências selecionadas já se encontram "
                                  "conciliadas."),
                   ui::vbInformation, QStringLiteral("Atenção!"));
    }
}
