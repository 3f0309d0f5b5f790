/*
 * Collects the criteria of a discard search and runs one query for each ticked source. Two tables
 * drive it: kFontes describes the sources and kPeriodos their date ranges, and positions in them
 * serve as indexes for the tabs, the check boxes and the period widgets. buscar validates the
 * combos, has consulta build each statement, stores the results in one LogDescartes and opens the
 * list if some source has rows. A source's tab is enabled only while its box is ticked.
 */
#include "processing/frmFiltroLog.h"

#include "data_access/FuncSQL.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/Layout.h"
#include "forms/PeriodWidget.h"
#include "forms/TabFocus.h"
#include "platform/core/Clock.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "processing/frmLogDescartes.h"
#include "forms/FuncsControles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTabWidget>

using processing::TipoDescarte;

namespace {

// Indexes into kPeriodos and periodos_, so the order must match the table below. The periods of
// one source must stay adjacent, because FonteLog keeps only the first and the last.
enum { MovTrs, MovPRec, PagPRec, MovAj, PagAj, PagRec };

// One date range: sufixo also names the condition in the statement, and comHora is handed on with
// the dates when the condition is added.
struct Periodo {
    const char* sufixo;     // the controls' names: chkPeriodo<sufixo>, dtpInicial<sufixo>, …
    const char* legenda;
    const char* coluna;
    bool comHora;
    bool fixo;              // ticked and disabled: always applies
};
const Periodo kPeriodos[6] = {
    {"MovTrs", "Filtrar Registros por Movimento", "CONC_DATA_TRANSACAO", true, true},
    {"MovPRec", "Filtrar Registros por Movimento", "PRec_Data_RO", false, false},
    {"PagPRec", "Filtrar Registros por Pagamento", "PRec_Data_Pag", false, false},
    {"MovAj", "Filtrar Registros por Movimento", "AJ_DATA_AJUSTE", false, false},
    {"PagAj", "Filtrar Registros por Pagamento", "PREC_DATA_PAG", false, false},
    {"PagRec", "Filtrar Registros por Pagamento", "REC_DATA_PAG", false, true},
};

// One source of the log. Each view has its own store column, so the store filter takes colunaLoja
// from here, while the administrator filter uses the same column for every source.
struct FonteLog {
    TipoDescarte tipo;
    const char* caixa;
    const char* legenda;
    const char* frame;
    const char* colunaLoja;
    // Both ends are included: the forecasts run from 1 to 2, and the transactions from 0 to 0, a
    // single period.
    int primeiro, ultimo;   // its periods
};
// The position here is also the tab page, the index in fontes_ and the number given to
// fonteClicada. Inserting or moving a row means changing the check boxes and tabs in the
// constructor as well.
const FonteLog kFontes[4] = {
    {TipoDescarte::Transacao, "chkSelTransacoes", "Transações", "frmPeriodoTrs", "LOJ_NUMERO_LOJA_CONCIL", MovTrs, MovTrs},
    {TipoDescarte::Previsao, "chkSelPrevisoes", "Previsões", "frmPeriodoPRec", "LOJ_NUMERO_LOJA_PREC", MovPRec, PagPRec},
    {TipoDescarte::Ajuste, "chkSelAjustes", "Ajustes", "frmPeriodoAj", "LOJ_NUMERO_LOJA_AJ", MovAj, PagAj},
    {TipoDescarte::Recebimento, "chkSelRecebimentos", "Recebimentos", "frmPeriodoRec", "LOJ_NUMERO_LOJA_REC", PagRec, PagRec},
};

// Gives the SELECT and the view of one source, with no condition; consulta adds the filters
// afterwards. The view has the alias GRID, which the administrator filter relies on.
QString cabeca(TipoDescarte tipo, const QString& conn) {
    const QString inicio = QStringLiteral("            SELECT GRID.*, ADM_NOME_ADMINISTRADORA AS NOME_ADMINISTRADORA");
    switch (tipo) {
    case TipoDescarte::Transacao:
        // The function's name is qualified through fnSQLEsquema for this connection, which is why
        // the connection has to be known before the text is built.
        return inicio + QStringLiteral(", ") + FuncSQL::fnSQLEsquema(conn, QStringLiteral("FN_VALORVALIDO")) +
               QStringLiteral("(CSINT_VALOR_TEF, CSINT_VALOR_ADMIN, CSINT_VALOR_LOJA) AS VALOR_VALIDO") +
               QStringLiteral("  FROM VW_APROC_DESC_CONCIL GRID");
    case TipoDescarte::Previsao:
        // A forecast of 0 shows the credit instead: 0 and 150 give 150, while 200 and 150 give
        // 200. A Null forecast is not equal to 0, so it stays Null.
        return inicio + QStringLiteral(", CASE WHEN PRec_Valor_Previsto = 0 THEN PRec_Valor_Credito ELSE PRec_Valor_Previsto END AS VALOR") +
               QStringLiteral("  FROM VW_APROC_DESC_PREC GRID");
    case TipoDescarte::Ajuste: return inicio + QStringLiteral("  FROM VW_APROC_DESC_AJUSTES GRID");
    case TipoDescarte::Recebimento:
    // A generic error has no view here and ends at the receipts, the same source fonteLog falls
    // back to, so the view and the store column still agree.
    case TipoDescarte::ErroGenerico: break;
    }
    return inicio + QStringLiteral("  FROM VW_APROC_DESC_REC GRID");
}

const FonteLog& fonteLog(TipoDescarte tipo) {
    for (const FonteLog& f : kFontes)
        if (f.tipo == tipo) return f;
    return kFontes[3];
}

}  // namespace

frmFiltroLog::frmFiltroLog(QWidget* parent)
    : FilterForm(QStringLiteral("frmFiltroLog"), QStringLiteral("Filtro do Log de Descartes"), parent) {
    using namespace forms::layout;
    // The period widgets are made first because the pages built below place them by index.
    for (int i = 0; i < 6; ++i) {
        const QString s = QString::fromLatin1(kPeriodos[i].sufixo);
        periodos_[i] = new PeriodWidget(this, {QStringLiteral("chkPeriodo") + s, QStringLiteral("dtpInicial") + s,
                                               QStringLiteral("dtpFinal") + s, QStringLiteral("lblDe") + s,
                                               QStringLiteral("lblAte") + s},
                                        QString::fromUtf8(kPeriodos[i].legenda));
    }
    // Stacks the periods of one source in a frame; page 1, for example, gets widgets 1 and 2.
    auto pagina = [this](int f) {
        Layout periodos = forms::layout::Column{};
        for (int p = kFontes[f].primeiro; p <= kFontes[f].ultimo; ++p) periodos.add(Item(periodos_[p]));
        Layout l = forms::layout::Column{GroupBox(kFontes[f].frame, "Período").holding(periodos), st};
        return l;
    };
    QCheckBox* chk[4];
    forms::layout::Column {
        Row {
            Group("Fontes de log", forms::layout::Column {
                Check(kFontes[0].caixa, "Transações").bind(chk[0]).onClicked([this] { fonteClicada(0); }),
                Check(kFontes[1].caixa, "Previsões").bind(chk[1]).onClicked([this] { fonteClicada(1); }),
                Check(kFontes[2].caixa, "Ajustes").bind(chk[2]).onClicked([this] { fonteClicada(2); }),
                Check(kFontes[3].caixa, "Recebimentos").bind(chk[3]).onClicked([this] { fonteClicada(3); }) }),
            Form { "Administradora:", Combo("dcAdmin").editable().minChars(30).bind(dcAdmin),
                   "Loja:", Combo("dcLoja").editable().minChars(30).bind(dcLoja) },
        },
        Grow(Tabs(QStringLiteral("sstFiltros"),
                  {Tab{"Transações", pagina(0)}, Tab{"Previsões", pagina(1)}, Tab{"Ajustes", pagina(2)},
                   Tab{"Recebimentos", pagina(3)}},
                  &sstFiltros)),
        Row { st, Button("cmdLimpar", "&Limpar"), Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel(),
              IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault()
                  .onClicked([this] { buscar(); }) },
    }.attachTo(this);
    // The check boxes are copied only now, once the layout has been attached and chk is filled.
    for (int i = 0; i < 4; ++i) {
        fontes_[i] = {kFontes[i].tipo, chk[i]};
    }
    DataCombo::definirColunas(*dcAdmin, QStringLiteral("Adm_Nome_Administradora"), QStringLiteral("Adm_Codigo_Admin"));
    DataCombo::definirColunas(*dcLoja, QStringLiteral("Loj_Nome_Loja"), QStringLiteral("Loj_Numero_Loja"));
    // These two are the only period of their source, so the user must not be able to untick them
    // and search without dates.
    for (int i : {MovTrs, PagRec}) periodos_[i]->box()->setEnabled(false);
    // The two periods of the forecasts and of the adjustments: never both unticked.
    for (auto [a, b] : {std::pair{MovPRec, PagPRec}, std::pair{MovAj, PagAj}}) {
        for (auto [este, outro] : {std::pair{a, b}, std::pair{b, a}}) {
            PeriodWidget* p = periodos_[este];
            PeriodWidget* o = periodos_[outro];
            // With both ticked, unticking the first changes nothing else. Unticking the second
            // then leaves neither active, and the first is ticked again. The clicked signal comes
            // from the user and not from setChecked, so changes made by code do not pass through
            // here.
            connect(p->box(), &QCheckBox::clicked, this, [p, o] {
                if (!p->active() && !o->active()) o->tick();
            });
        }
    }
    // The first and the last control of each page bring it forward when they take the focus.
    forms::paginaAoFocar(*periodos_[MovTrs]->start(), *sstFiltros, 0);
    forms::paginaAoFocar(*periodos_[MovTrs]->end(), *sstFiltros, 0);
    forms::paginaAoFocar(*periodos_[MovPRec]->box(), *sstFiltros, 1);
    forms::paginaAoFocar(*periodos_[PagPRec]->end(), *sstFiltros, 1);
    forms::paginaAoFocar(*periodos_[MovAj]->box(), *sstFiltros, 2);
    forms::paginaAoFocar(*periodos_[PagAj]->end(), *sstFiltros, 2);
    forms::paginaAoFocar(*periodos_[PagRec]->start(), *sstFiltros, 3);
    forms::paginaAoFocar(*periodos_[PagRec]->end(), *sstFiltros, 3);
    // Localizar is the window's own: a failure shows the operation's error box.
    Botoes b;
    b.localizar.clear();
    ligar(b);
    // Modal over the processed files, it does not count as an open window.
    base().setContagem(FormHelper::NaoConta);
}

frmFiltroLog::~frmFiltroLog() = default;

// The filter lives on the stack, so mostrarModal has to hold control until it is closed. The flag
// and the modality are set before it is shown, since they take effect on showing.
void frmFiltroLog::mostrar(QWidget* parent) {
    frmFiltroLog filtro(parent);
    filtro.setWindowFlag(Qt::Dialog);
    filtro.setWindowModality(Qt::ApplicationModal);
    FormHelper::mostrarModal(filtro);
}

void frmFiltroLog::carregar() {
    // A failure of the load is told with the general sentence, like the search's; the filter
    // opens with what was done.
    FormHelper::operacao([this] {
        ui::Hourglass ampulheta;
        for (PeriodWidget* p : periodos_) p->setDates(Clock::today());
        for (int i = 0; i < 4; ++i) {
            // All pages start disabled and are opened by fonteClicada when their source is ticked.
            sstFiltros->setTabEnabled(i, false);
        }
        sstFiltros->setCurrentIndex(0);
        // If the administrators cannot be filled, the stores are not tried; dates and tabs are
        // already set by then.
        if (!funcs::FC_Preenche_Administradoras(*dcAdmin)) return;
        funcs::FC_Preenche_Lojas(*dcLoja);
    });
}

// Follows the check box of a source: its page is enabled or disabled, then made current. limpar
// calls it too, after changing the boxes by code, because setChecked does not emit clicked.
void frmFiltroLog::fonteClicada(int pagina) {
    sstFiltros->setTabEnabled(pagina, fontes_[pagina].chk->isChecked());
    sstFiltros->setCurrentIndex(pagina);
}

void frmFiltroLog::limpar() {
    DataCombo::limpar(*dcAdmin);
    DataCombo::limpar(*dcLoja);
    for (int i = 0; i < 4; ++i) {
        fontes_[i].chk->setChecked(false);
        fonteClicada(i);
    }
    // The loop above ends on the last page, so the first one is brought back here.
    sstFiltros->setCurrentIndex(0);
    // Ticking all six also restores the pairs of forecasts and adjustments to both periods active.
    for (PeriodWidget* p : periodos_) p->tick();
    for (PeriodWidget* p : periodos_) p->setDates(Clock::today());
}

// Builds the statement of one source without running it. An empty result means that the
// administrator or the store filter could not be applied, and the caller must then give up the
// search. The visibility rule goes into the statement when it is created, before the user's
// filters.
std::optional<inquiry::InquiryStatement> frmFiltroLog::consulta(TipoDescarte tipo, const QString& conn) const {
    const FonteLog& f = fonteLog(tipo);
    inquiry::InquiryStatement q(inquiry::molduraDaGrade(cabeca(tipo, conn)), visibilidade::Regra::atual());
    if (!q.filtroAdministradora(*dcAdmin, QStringLiteral("grid.Adm_Codigo_Admin"))) return std::nullopt;
    if (!q.filtroLoja(*dcLoja, QString::fromLatin1(f.colunaLoja))) return std::nullopt;
    for (int p = f.primeiro; p <= f.ultimo; ++p) {
        const PeriodWidget* w = periodos_[p];
        // An unticked period adds no condition. When both periods of a source are ticked, both are
        // added to the same statement.
        if (!w->active()) continue;
        q.periodo(QString::fromLatin1(kPeriodos[p].sufixo), QString::fromLatin1(kPeriodos[p].coluna),
                  w->start()->date(), w->end()->date(), kPeriodos[p].comHora);
    }
    return q;
}

void frmFiltroLog::localizar() { buscar(); }

// Runs the whole search inside operacao: validate, query each ticked source, then show the list or
// say that nothing was found. Each early return drops what was gathered so far, so the list never
// opens on part of the chosen sources.
void frmFiltroLog::buscar() {
    FormHelper::operacao([this] {
        processing::LogDescartes log;   // released when this search ends, however it ends
        log.sentido = processing::LogDescartes::Sentido::FonteEscolhida;
        bool nada = true;
        {
            ui::Hourglass ampulheta;
            if (!funcs::FC_Valida_Administradora(*dcAdmin) || !funcs::FC_Valida_Loja(*dcLoja)) return;
            bool alguma = false;
            for (const Fonte& f : fontes_) alguma = alguma || f.chk->isChecked();
            if (!alguma) {
                // The hourglass is still alive here, so the pointer is restored by hand before the
                // message box waits for the user.
                ui::restorePointer();
                ui::MsgBox(QStringLiteral("Ao menos uma das fontes de log deve ser selecionada!"),
                           ui::vbOKOnly | ui::vbInformation);
                return;
            }
            const QString conn = inquiry::conexao();
            for (const Fonte& f : fontes_) {
                if (!f.chk->isChecked()) continue;
                // The source is marked as chosen even if its query turns out empty, so the list
                // can tell it from one that was not ticked.
                log.escolher(f.tipo, true);
                const std::optional<inquiry::InquiryStatement> q = consulta(f.tipo, conn);
                // One refused filter stops the search for all sources, including those already
                // read.
                if (!q) return;
                log.conjunto(f.tipo) = q->executar(conn);
                // A single source with rows is enough to open the list; other ticked sources may
                // be empty.
                if (log.tem(f.tipo)) nada = false;
            }
        }
        if (nada) {
            ui::MsgBox(QStringLiteral("Não há ocorrências neste processamento!"), ui::vbOKOnly | ui::vbInformation);
            return;
        }
        // log belongs to this lambda and is gone when it ends, so the list may use it only until
        // mostrar returns.
        frmLogDescartes::mostrar(log, this);
    });
}
