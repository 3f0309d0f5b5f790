/*
 * Builds and fills the read-only window of one discarded record, with five kinds of record served
 * by one class driven by tables. A Janela row gives a kind its caption, frame and fields, and a
 * Campo ties one box to one column and to the way the value is shown. The constructor turns those
 * rows into a grid of boxes. The load then reads the file's header and the record, passes each
 * value through textoCampo and writes it to the box of that name. Fill order matters, because a
 * value that throws ends the load and leaves the later boxes empty.
 */
#include "processing/frmDescarte_Det.h"
#include "platform/core/Format.h"

#include "data_access/Database.h"
#include "session/Envio.h"
#include "forms/FormHelper.h"
#include "forms/InquiryResult.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/TabFocus.h"
#include "platform/core/Amount.h"
#include "session/funcs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <span>

namespace {

using processing::TipoDescarte;

// How a column shows in its box.
enum class Como {
    // Texto and DataTexto share one branch in textoCampo: both throw on Null and leave the
    // formatting to inquiry::textoChave.
    Texto,          // a Null stops the load
    TextoOuVazio,
    DataTexto,      // the short date, with the time when it is not midnight; a Null stops the load
    Data,           // dd/mm/yyyy
    DataHora,       // dd/mm/yyyy hh:mm:ss
    DataNaoZero,    // dd/mm/yyyy; the zero date shows nothing
    Moeda,          // #,##0.00
    NomeOuCodigo,   // the first column, else the second
    Cartao,         // masked
    Validade,
    Parcela,        // the first column "00", "/", the second "00"
};

// A Direita field shares the row of the Esquerda field listed just before it; gradeCampos pairs
// them by their order in the table.
enum Lado { Esquerda, Direita, Ambos };

// One box: its label, the column it reads and its place in the grid. The label is read as UTF-8,
// while the names and columns are read as Latin-1, so only labels may carry accents in this
// source. segunda must be set for NomeOuCodigo, which reads it when the first column is Null, and
// for Parcela, which reads it each time. nome is the key by which the load finds the box, so it
// must be unique within a window.
struct Campo {
    const char* nome;
    const char* rotulo;
    const char* coluna;
    Como como;
    Lado lado = Esquerda;
    const char* segunda = nullptr;
    int caracteres = 16;
};

// One kind of window. The spans point at the static tables below and own nothing, so a table given
// here must live as long as the program. A null quadro means that no record frame is built, and
// dados is then empty.
struct Janela {
    TipoDescarte tipo;
    const char* nome;
    const char* legenda;
    const char* quadro;            // the record's frame; none for the generic error
    Como nomeArquivo;              // how the header shows the file name
    Campo ocorrencia;
    Campo dataOcorrencia;
    std::span<const Campo> dados;  // row by row: a left field, then the right one beside it
    std::span<const char* const> depoisDaOcorrencia;   // filled after the occurrence
    bool paginaPropria = false;    // the record's frame on a page of its own
};

// All fields are Esquerda, so each one takes a row to itself.
const Campo kRecebimento[] = {
    {"txtAdmin", "Administradora:", "Adm_Nome_Administradora", Como::NomeOuCodigo, Esquerda, "Adm_Codigo_Admin", 30},
    {"txtLoja", "Loja:", "LOJ_NOME_LOJA_REC", Como::NomeOuCodigo, Esquerda, "Loj_Numero_Loja_Rec", 30},
    {"txtDataCredito", "Data de Pagamento:", "Rec_Data_Pag", Como::Data},
    {"txtValorCredito", "Valor Crédito:", "Rec_Valor_Credito", Como::Moeda},
    {"txtInfoRecebimento", "Info. Recebimento:", "Rec_Info_Recebimento", Como::TextoOuVazio, Esquerda, nullptr, 40},
};

// Left and right fields alternate, which gives eight rows of two. Moving one entry changes which
// fields sit side by side and also the order in which they are filled.
const Campo kAjuste[] = {
    {"txtAdmin", "Administradora:", "Adm_Nome_Administradora", Como::NomeOuCodigo, Esquerda, "Adm_Codigo_Admin", 24},
    {"txtIdentificador", "Identificador:", "Aj_Identificador", Como::TextoOuVazio, Direita},
    {"txtLoja", "Loja:", "LOJ_NOME_LOJA_AJ", Como::NomeOuCodigo, Esquerda, "Loj_Numero_Loja_Aj", 24},
    {"txtValAjuste", "Valor do Ajuste:", "Aj_Valor_Ajuste", Como::Moeda, Direita},
    {"txtRV", "Número do RV:", "Aj_Numero_RV", Como::TextoOuVazio},
    {"txtMotivo", "Motivo:", "MOT_DESCRICAO", Como::NomeOuCodigo, Direita, "Mot_Codigo", 24},
    {"txtDataAjuste", "Data do Ajuste:", "Aj_Data_Ajuste", Como::Data},
    {"txtProduto", "Produto:", "prod_nome_produto", Como::NomeOuCodigo, Direita, "prod_codigo"},
    {"txtDataPag", "Data do Pagamento:", "PRec_Data_Pag", Como::Data},
    {"txtRVOriginal", "RV Original:", "Aj_RV_Original", Como::TextoOuVazio, Direita},
    {"txtNSUAdmin", "NSU Admin:", "conc_nsu_admin", Como::TextoOuVazio},
    {"txtDataCarta", "Data da Carta:", "Aj_Data_Carta", Como::Data, Direita},
    {"txtDataTrans", "Data da Transação:", "Conc_Data_Transacao", Como::Data},
    {"txtMesRef", "Mês de Referência:", "Aj_Mes_Referencia", Como::TextoOuVazio, Direita},
    {"txtNumCartao", "Número do Cartão:", "Aj_Num_Cartao", Como::Cartao, Esquerda, nullptr, 20},
    {"txtNumRef", "Número de Referência:", "Aj_Num_Referencia", Como::TextoOuVazio, Direita},
};
// Boxes written only after the occurrence and its date. The names must match those in kAjuste
// exactly: one that matches nothing has no effect, and its field is filled with the first group.
// The order here does not count, since the second pass follows kAjuste and so writes txtValAjuste
// first.
const char* const kAjusteDepois[] = {"txtProduto", "txtRV", "txtRVOriginal", "txtValAjuste"};

// The first entry, txtNSUAdm, and the last, txtDataPagRV, are the edges of the second page and are
// named in the constructor and in eventFilter. Whoever reorders this table must change them there
// too. txtInfoTrans goes through the card mask like a card number, and takes a whole row because
// it is Ambos.
const Campo kTransacao[] = {
    {"txtNSUAdm", "NSU Administradora:", "conc_nsu_admin", Como::TextoOuVazio},
    {"txtDataTrans", "Data Transação:", "Conc_Data_Transacao", Como::DataHora, Direita, nullptr, 19},
    {"txtNomeAdm", "Administradora:", "Adm_Nome_Administradora", Como::NomeOuCodigo, Esquerda, "Adm_Codigo_Admin", 24},
    {"txtDataContabil", "Data Contabil:", "CSint_Data_Contabil", Como::Data, Direita},
    {"txtProduto", "Produto:", "prod_nome_produto", Como::NomeOuCodigo, Esquerda, "prod_codigo"},
    {"txtStatusTef", "Status Loja:", "CSint_Status_Tef", Como::TextoOuVazio, Direita},
    {"txtLoja", "Loja:", "LOJ_NOME_LOJA_CONCIL", Como::NomeOuCodigo, Esquerda, "Loj_Numero_Loja_Concil", 24},
    {"txtStatusAdm", "Status Adm.:", "CSint_Status_Adm", Como::TextoOuVazio, Direita},
    {"txtInfoTrans", "Informações da Transação:", "CSint_Info_Transacao", Como::Cartao, Ambos, nullptr, 40},
    {"txtValidadeCartao", "Validade do Cartão:", "CDet_Validade_Cartao", Como::Validade},
    {"txtTipoTransacao", "Tipo Plano:", "TP_DESCRICAO", Como::NomeOuCodigo, Direita, "CSint_Tipo_Plano"},
    {"txtValorTef", "Valor (Tef):", "CSint_Valor_Tef", Como::Moeda},
    {"txtTipoCaptura", "Tipo de Captura:", "CSint_Tipo_Captura", Como::TextoOuVazio, Direita},
    {"txtValorAdm", "Valor (Adm):", "CSint_Valor_Admin", Como::Moeda},
    {"txtNumeroRV", "Número RV:", "CDet_Numero_RV", Como::TextoOuVazio, Direita},
    {"txtValorLoja", "Valor (Loja):", "CSint_Valor_Loja", Como::Moeda},
    {"txtDataRV", "Data do RV:", "CDet_Data_RV", Como::Data, Direita},
    {"txtNumeroParc", "Número de Parcelas:", "CSint_Numero_Parcelas", Como::TextoOuVazio},
    {"txtDataPagRV", "Data do pag. do RV:", "CDet_Data_Pag_RV", Como::Data, Direita},
};

// txtNUmeroParcela joins two columns, and txtDataPagReal stays blank for the zero date as well as
// for Null. The last two fields are both Esquerda, so each ends up alone on its row.
const Campo kPrevisao[] = {
    {"txtAdmin", "Administradora:", "Adm_Nome_Administradora", Como::NomeOuCodigo, Esquerda, "Adm_Codigo_Admin", 24},
    {"txtLoja", "Loja:", "LOJ_NOME_LOJA_PREC", Como::NomeOuCodigo, Direita, "Loj_Numero_Loja_PRec", 24},
    {"txtNumeroRO", "Numero RV:", "PRec_Numero_RO", Como::TextoOuVazio},
    {"txtDataRO", "Data Movimento:", "PRec_Data_RO", Como::Data, Direita},
    {"txtDataPag", "Data do Pagto. Previsto:", "PRec_Data_Pag", Como::Data},
    {"txtNUmeroParcela", "Numero da Parcela:", "PRec_Numero_Parcela", Como::Parcela, Direita, "PRec_Numero_Parcelas"},
    {"txtDataPagReal", "Data do Pagto. Efetivo:", "PRec_Data_Pag_Real", Como::DataNaoZero},
    {"txtValorEncargos", "Valor Encargos:", "PRec_Valor_Encargos", Como::Moeda, Direita},
    {"txtValorBruto", "Valor Bruto:", "PRec_Valor_Bruto", Como::Moeda},
    {"txtValorCredito", "Valor Crédito:", "PRec_Valor_Credito", Como::Moeda, Direita},
    {"txtValorPrevisto", "Valor Previsto:", "PRec_Valor_Previsto", Como::Moeda},
    {"txtValorComissao", "Valor Comissão:", "PRec_Valor_Comissao", Como::Moeda},
};

// Rows are found by tipo, not by position, but the first one is also the answer for a kind not
// listed. Only the adjustment has a Null occurrence stop the load; the other kinds show an empty
// box. Only the transaction puts its frame on a second page.
const Janela kJanelas[] = {
    {TipoDescarte::ErroGenerico, "frmErroGeneric_Det", "Visualizar - Erro de processamento", nullptr, Como::TextoOuVazio,
     {"txtOcorrencia", "Ocorrência:", "EGen_Ocorrencia", Como::TextoOuVazio, Ambos, nullptr, 50},
     {"txtDataOcorrencia", "Data / Hora:", "EGen_Data_Ocorrencia", Como::Data, Esquerda, nullptr, 19}, {}, {}},
    {TipoDescarte::Recebimento, "frmDescRec_Det", "Visualizar - Descarte de recebimento", "Dados do Recebimento", Como::Texto,
     {"txtOcorrencia", "Ocorrência:", "DRec_Ocorrencia", Como::TextoOuVazio, Ambos, nullptr, 50},
     {"txtDataOcorrencia", "Data / Hora:", "DRec_Data_Ocorrencia", Como::Data, Esquerda, nullptr, 19}, kRecebimento, {}},
    {TipoDescarte::Ajuste, "frmDescAj_Det", "Visualizar - Descarte de ajuste", "Dados do Ajuste", Como::Texto,
     {"txtOcorrencia", "Ocorrência:", "DAj_Ocorrencia", Como::Texto, Ambos, nullptr, 50},
     {"txtDataOcorrencia", "Data / Hora:", "DAj_Data_Ocorrencia", Como::DataHora, Esquerda, nullptr, 19}, kAjuste,
     kAjusteDepois},
    {TipoDescarte::Transacao, "frmDescConcil_Det", "Visualizar - Descarte de transação", "Dados da Transação", Como::Texto,
     {"txtOcorrencia", "Ocorrência:", "DConc_Ocorrencia", Como::TextoOuVazio, Ambos, nullptr, 50},
     {"txtDataOcorrencia", "Data / Hora:", "DConc_Data_Ocorrencia", Como::DataHora, Esquerda, nullptr, 19}, kTransacao, {},
     true},
    {TipoDescarte::Previsao, "frmDescPRec_Det", "Visualizar - Descarte de RV", "Dados de RV", Como::TextoOuVazio,
     {"txtOcorrencia", "Ocorrência:", "DPrec_Ocorrencia", Como::TextoOuVazio, Ambos, nullptr, 50},
     {"txtDataOcorrencia", "Data / Hora:", "DPrec_Data_Ocorrencia", Como::DataHora, Esquerda, nullptr, 19}, kPrevisao, {}},
};

// Returns a reference into the static table, so callers may keep it. An unknown kind gets the
// generic error window instead of a failure.
const Janela& janela(TipoDescarte tipo) {
    for (const Janela& j : kJanelas)
        if (j.tipo == tipo) return j;
    return kJanelas[0];
}

bool nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Turns one column of the current row into the text of its box. Null gives an empty box in most
// styles, but throws for Texto and DataTexto, which ends the whole load.
QString textoCampo(const odbc::Recordset& rs, const Campo& c) {
    const QVariant v = rs.value(QString::fromLatin1(c.coluna));
    switch (c.como) {
    case Como::Texto:
    case Como::DataTexto:
        if (nulo(v)) throw AppError(errnum::kInvalidUseOfNull, QString::fromLatin1(c.coluna), QStringLiteral("Uso inválido de Nulo"));
        return inquiry::textoChave(v);
    case Como::TextoOuVazio: return nulo(v) ? QString() : v.toString();
    case Como::Data: return nulo(v) ? QString() : fmt::date(v.toDate());
    case Como::DataHora: return nulo(v) ? QString() : fmt::dateTime(v.toDateTime());
    case Como::DataNaoZero:
        // 30/12/1899 is day zero of the OLE Automation calendar, the value an unset date takes
        // there, so it is shown as no date.
        return nulo(v) || v.toDate() == QDate(1899, 12, 30) ? QString() : fmt::date(v.toDate());
    case Como::Moeda: {
        // The box stays empty both for Null and for a value that Amount cannot read.
        const auto a = nulo(v) ? std::nullopt : Amount::fromVariant(v);
        return a ? a->format(AmountStyle::Regional) : QString();
    }
    case Como::NomeOuCodigo: {
        // Only Null falls back to the code. A name that is present but empty is shown as it is, as
        // an empty box.
        if (!nulo(v)) return v.toString();
        const QVariant codigo = rs.value(QString::fromLatin1(c.segunda));
        return nulo(codigo) ? QString() : codigo.toString();
    }
    // Null is passed to the mask as an empty string, so whatever shows for a missing card is
    // decided by the mask function.
    case Como::Cartao: return funcs::FC_Mascara_Cartao(nulo(v) ? QString() : v.toString(), 6, 4);
    case Como::Validade: return frmDescarte_Det::validade(v);
    case Como::Parcela: return frmDescarte_Det::parcela(v, rs.value(QString::fromLatin1(c.segunda)));
    }
    return QString();
}

// The lambda keeps the Campo by reference, so the Campo must outlive the building of the layout.
// The constructor's local arrays do, since they last until after attachTo.
forms::layout::Item caixaCampo(const Campo& c) {
    return forms::layout::Edit(QString::fromLatin1(c.nome)).readOnly().chars(c.caracteres).with([&c](QLineEdit& t) {
        if (c.como == Como::Moeda) t.setAlignment(Qt::AlignRight);
    });
}

QString rotulo(const Campo& c) { return QString::fromUtf8(c.rotulo); }

// Row by row: each left field with the right one that follows it; a field of both sides
// takes the whole row.
forms::layout::Grid gradeCampos(std::span<const Campo> campos) {
    using namespace forms::layout;
    // The grid has four columns: left label, left box, right label, right box. In kAjuste,
    // txtAdmin at index 0 is Esquerda and txtIdentificador at index 1 is Direita, so both go on
    // the first row and the loop goes on at index 2.
    Grid g {};
    bool primeira = true;
    for (size_t i = 0; i < campos.size(); ++i) {
        const Campo& c = campos[i];
        // The break goes before each row except the first, so the grid neither starts nor ends
        // with an empty row.
        if (!primeira) g.add(br);
        primeira = false;
        if (c.lado == Ambos) {
            // The label takes the first column and the box spans the other three.
            g.add(rotulo(c)).add(Span(3, Row { caixaCampo(c), st }));
            continue;
        }
        // A Direita field with no left partner still needs its left cells filled, with an empty
        // label and a stretch; otherwise it would slide into the left columns.
        g.add(c.lado == Esquerda ? rotulo(c) : QString()).add(c.lado == Esquerda ? caixaCampo(c) : Item(st));
        if (c.lado == Esquerda && i + 1 < campos.size() && campos[i + 1].lado == Direita) {
            // The partner is consumed here, so the loop does not give it a row of its own.
            ++i;
            g.add(rotulo(campos[i])).add(caixaCampo(campos[i]));
        } else if (c.lado == Direita) {
            g.add(rotulo(c)).add(caixaCampo(c));
        }
    }
    return g;
}

// The style given here is only a default: the load replaces it with the window's nomeArquivo, so a
// Null file name stops some kinds and is blank in others.
const Campo kNomeArq{"txtNomeArq", "Nome do Arquivo:", "AProc_Nome_Arquivo", Como::Texto, Ambos, nullptr, 50};
const Campo kDataEntrada{"txtDataEntrada", "Data de Entrada:", "AProc_Data_Entrada", Como::DataTexto, Esquerda, nullptr, 19};
const Campo kDataMov{"txtDataMov", "Data do Movimento:", "AProc_Data_Movimento", Como::DataTexto, Direita, nullptr, 19};
const Campo kNomeOrigem{"txtNomeOrigem", "Origem:", "OR_NOME", Como::Texto, Esquerda, nullptr, 40};
const Campo kNomeLoja{"txtNomeLoja", "Nome da Loja:", "LOJ_NOME_LOJA", Como::Texto, Esquerda, nullptr, 40};

}  // namespace

// Static, because the constructor needs the name for its base class before the object exists.
QString frmDescarte_Det::nomeForm(TipoDescarte tipo) { return QString::fromLatin1(janela(tipo).nome); }

// The first two characters move behind the slash and the next two go in front. Null or blank text
// gives an empty box, without a lone slash.
QString frmDescarte_Det::validade(const QVariant& v) {
    const QString t = nulo(v) ? QString() : v.toString().trimmed();
    if (t.isEmpty()) return QString();
    return t.mid(2, 2) + u'/' + t.left(2);
}

// Each half is padded to two digits on its own, and a Null half is left empty: Null and 10 give
// "/10". Numbers of three digits or more are not cut.
QString frmDescarte_Det::parcela(const QVariant& numero, const QVariant& de) {
    const auto dois = [](const QVariant& v) { return nulo(v) ? QString() : QStringLiteral("%1").arg(v.toLongLong(), 2, 10, QLatin1Char('0')); };
    return dois(numero) + u'/' + dois(de);
}

frmDescarte_Det::frmDescarte_Det(TipoDescarte tipo, const inquiry::ChaveArqProc& chave, qint32 sequencial, QWidget* parent)
    : DetailForm(nomeForm(tipo), QString::fromUtf8(janela(tipo).legenda), parent), tipo_(tipo), chave_(chave),
      sequencial_(sequencial) {
    using namespace forms::layout;
    const Janela& j = janela(tipo);
    Campo nomeArq = kNomeArq;
    nomeArq.como = j.nomeArquivo;
    const Campo arquivo[] = {nomeArq, kDataEntrada, kDataMov};
    const Campo origem[] = {kNomeOrigem, kNomeLoja};
    const Campo ocorrencia[] = {j.ocorrencia, j.dataOcorrencia};
    // Each Group wraps its grid in a row with a stretch, so the boxes keep their width at the
    // left.
    Column descarte {
        Group("Arquivo", Row { gradeCampos(arquivo), st }),
        Group("Origem", Row { gradeCampos(origem), st }),
        Group("Ocorrência", Row { gradeCampos(ocorrencia), st }),
    };
    QList<Tab> abas{Tab{"Descarte", descarte}};
    if (j.quadro) {
        Item dados = Group(QString::fromUtf8(j.quadro), Row { gradeCampos(j.dados), st });
        // The record goes either to a second tab or under the three groups of the first. The page
        // numbers used below and in eventFilter rest on this order: 0 is Descarte and 1 is
        // Transação.
        if (j.paginaPropria)
            abas.append(Tab{"Transação", Column { dados, st }});
        else
            descarte.add(dados);
    }
    descarte.add(st);
    // The first tab is set again because descarte has grown since the list was made; this way the
    // tab gets the finished column.
    abas[0] = Tab{"Descarte", descarte};
    QPushButton* cmdSair;
    Column {
        Grow(Tabs(QStringLiteral("SSTab1"), abas, &abas_)),
        Row { st, Button("cmdAjuda", "&Ajuda").enabled(false),
              Button("cmdSair", "Sai&r").isCancel().bind(cmdSair).onClicked([this] { reject(); }) },
    }.attachTo(this);
    forms::posicionar(*this, 200);
    // Moving the focus across the pages' edges turns the page.
    if (j.paginaPropria)
        for (const auto& [nome, pagina] : std::initializer_list<std::pair<const char*, int>>{
                 {"txtNomeArq", 0}, {"txtDataOcorrencia", 0}, {"txtNSUAdm", 1}, {"txtDataPagRV", 1}})
            if (QLineEdit* c = caixa(nome)) {
                forms::paginaAoFocar(*c, *abas_, pagina);
                c->installEventFilter(this);
            }
}

// Carries the focus over the page edges for the boxes registered in the constructor, which exist
// only when the record has its own page. Tab on the last box of page 0 goes to the first box of
// page 1, Shift+Tab there goes back, and Shift+Tab on the very first box wraps to the last box of
// page 1.
bool frmDescarte_Det::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const QString n = o->objectName();
        const char* destino = nullptr;
        // Qt reports Shift+Tab as Key_Backtab, so the two directions are told apart by the key
        // alone.
        if (k->key() == Qt::Key_Tab && n == u"txtDataOcorrencia") destino = "txtNSUAdm";
        if (k->key() == Qt::Key_Backtab && n == u"txtNSUAdm") destino = "txtDataOcorrencia";
        if (k->key() == Qt::Key_Backtab && n == u"txtNomeArq") destino = "txtDataPagRV";
        if (destino) {
            // The page is turned before the focus is set, because a box on a hidden page cannot
            // take it at once. Returning true swallows the key, so Qt does not move the focus a
            // second time.
            abas_->setCurrentIndex(QByteArray(destino) == "txtDataOcorrencia" ? 0 : 1);
            caixa(destino)->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return DetailForm::eventFilter(o, e);
}

// The window lives on the stack, so it is destroyed as soon as abrirDetalhe returns.
void frmDescarte_Det::mostrar(TipoDescarte tipo, const inquiry::ChaveArqProc& chave, qint32 sequencial, QWidget* parent) {
    frmDescarte_Det detalhe(tipo, chave, sequencial, parent);
    inquiry::abrirDetalhe(detalhe, true);
}

// Reads twice: first the file's header, then the record itself. A missing header only leaves its
// boxes empty, while a missing record closes the window.
void frmDescarte_Det::carregar() {
    const Janela& j = janela(tipo_);
    if (j.paginaPropria) abas_->setCurrentIndex(0);
    // A failure shows the general box; the window opens with what was filled before it.
    FormHelper::operacao([&] {
        // The file and its discards, under the file's store.
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        const odbc::Recordset cab = database::onData(
            database::Envio::daLoja(regra, chave_.loja, processing::chamadaProcessamento(QStringLiteral("CNC_CONS_APROC_GRID"), 9, chave_)));
        if (cab.isOpen() && !cab.isEOF()) {
            Campo nomeArq = kNomeArq;
            nomeArq.como = j.nomeArquivo;
            // The dates, the origin and the store name are required. A Null in one of them ends
            // the load here, before the record is even read; a Null entry date, for instance,
            // leaves every box empty.
            for (const Campo& c : {kDataEntrada, kDataMov, kNomeOrigem, nomeArq, kNomeLoja}) escrever(c.nome, textoCampo(cab, c));
        }
        const odbc::Recordset rs =
            database::onData(database::Envio::daLoja(regra, chave_.loja, processing::chamadaDescarte(tipo_, chave_, sequencial_)));
        if (!rs.isOpen() || rs.isEOF()) {
            base().fechar();
            return;
        }
        const auto depois = [&j](const Campo& c) {
            for (const char* n : j.depoisDaOcorrencia)
                if (QByteArray(n) == c.nome) return true;
            return false;
        };
        // Two passes around the occurrence. In an adjustment whose DAj_Ocorrencia is Null, the
        // first pass has already shown twelve boxes, the occurrence throws, and its date and the
        // four boxes of kAjusteDepois stay empty.
        for (const Campo& c : j.dados)
            if (!depois(c)) escrever(c.nome, textoCampo(rs, c));
        escrever(j.ocorrencia.nome, textoCampo(rs, j.ocorrencia));
        escrever(j.dataOcorrencia.nome, textoCampo(rs, j.dataOcorrencia));
        for (const Campo& c : j.dados)
            if (depois(c)) escrever(c.nome, textoCampo(rs, c));
    });
}
