/*
 * Keeps the rate of a product, administrator and store over a validity period: locating, saving,
 * deleting and printing it. defDadosAntecipacao describes the window to the registry mechanism and
 * ties its steps to the methods below. Locating puts the key found in chave_, fills the controls
 * and only then sets bCarregado_, so a later change of the rate is noticed and blanks both dates.
 * salvar compares the dates shown with those in chave_, settles whether to include or alter, and
 * hands call texts and callbacks to v::gravarDoUsuario. The callbacks share the locals of salvar
 * by reference.
 */
#include "registries/accounting/frm_Cad_DAnt_1.h"
#include "platform/core/Format.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "session/Restricao.h"
#include "data_access/FuncSQL.h"
#include "platform/core/Amount.h"
#include "data_access/globals.h"
#include "forms/DataCombo.h"
#include "forms/FormHelper.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "registries/Cadastros.h"
#include "forms_registry/Vigencia.h"
#include "registries/accounting/frm_Cad_DAnt_2.h"
#include "forms/FuncsControles.h"
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

using namespace registries;
using Escrito = database::Arg;

namespace {

// The cast is unchecked. It holds because the definition whose callbacks use it is passed to the
// mechanism by the constructor of frm_Cad_DAnt_1.
frm_Cad_DAnt_1& janela(RegistryMaintenance& f) { return static_cast<frm_Cad_DAnt_1&>(f); }
const QString kTaxaInicial = QStringLiteral("0,000");

// The rate box's keys: digits and Backspace; one decimal comma, a "." typed as ","; after each
// key released, the three-decimal form when the decimals (or the digits) run past two.
class TeclasDaTaxa : public QObject {
public:
    // The filter is a child of the box, so the box deletes it and the reference it keeps stays
    // valid for its whole life.
    explicit TeclasDaTaxa(QLineEdit& caixa) : QObject(&caixa), caixa_(caixa) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyRelease) {
            const QString f = frm_Cad_DAnt_1::taxaFormatada(caixa_.text());
            // setText moves the cursor to the end, so the box is written only when the form really
            // differs; otherwise editing in the middle of the text would lose its place at each
            // key.
            if (f != caixa_.text()) caixa_.setText(f);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const QString t = k->text();
        // Arrows, Tab, Delete and control combinations carry no printable text and go on to the
        // box; without this they would fall to the last return and be swallowed.
        if (k->key() == Qt::Key_Backspace || t.isEmpty() || !t.at(0).isPrint()) return false;
        const QChar c = t.at(0);
        // isDigit also accepts the digits of other scripts; the bound of 128 leaves just 0 to 9.
        if (c.isDigit() && c.unicode() < 128) return false;
        // The comma goes in at the cursor, and returning true keeps the key itself from being
        // typed too. With a comma already in the text, "1,2" for instance, a second separator
        // reaches the last return and is dropped.
        if ((c == u'.' || c == u',') && !caixa_.text().contains(u',')) {
            caixa_.insert(QStringLiteral(","));
            return true;
        }
        return true;   // any other character is dropped
    }

private:
    QLineEdit& caixa_;
};

}  // namespace

// The length tested is that of the decimals when there is a comma, and of the whole text
// otherwise. "12" and "1,25" come back as typed, while "125" has three digits and becomes
// "125,000". The three-decimal form gives itself back, so applying the rule again changes nothing.
QString frm_Cad_DAnt_1::taxaFormatada(const QString& texto) {
    const QString t = texto.trimmed();
    const qsizetype virgula = t.indexOf(u',');
    const QString parte = virgula < 0 ? t : t.mid(virgula + 1);
    if (parte.size() <= 2) return texto;
    // Rounded on the decimal digits typed, not on a binary fraction ("1,2345" gives "1,235").
    const std::optional<Amount> v = Amount::parseDecimal(QString(t).replace(u',', u'.'));
    // Text that does not parse, such as pasted letters, takes the default Amount in the same
    // three-decimal form.
    return (v ? *v : Amount()).format(AmountStyle::Plain, 3);
}

// The inner joins leave out a record whose administrator, store or product row does not exist. The
// order stops at the store, so the products of one store come in no fixed order. The two
// restricted columns are the same as those in impressao.colunas of the definition; a change to one
// needs the other.
QString frm_Cad_DAnt_1::sqlRelatorio(const visibilidade::Regra& regra) {
    visibilidade::Selecao s(
        visibilidade::Restricao::da(regra, {QStringLiteral("CNC_Administradora.ADM_CODIGO_ADMIN"),
                                            QStringLiteral("CNC_Loja.LOJ_NUMERO_LOJA")}),
        {" SELECT CNC_Dados_Antecipacao.DAnt_Data_Inicial, CNC_Dados_Antecipacao.DAnt_Data_Final,"
         " CNC_Dados_Antecipacao.DAnt_Taxa_Antecipacao, CNC_Administradora.Adm_Nome_Administradora,"
         " CNC_Loja.Loj_Nome_Loja, CNC_Produto.Prod_Nome_Produto"
         " FROM CNC_Dados_Antecipacao"
         " INNER JOIN CNC_Administradora ON CNC_Dados_Antecipacao.Adm_Codigo_Admin = CNC_Administradora.Adm_Codigo_Admin"
         " INNER JOIN CNC_Loja ON CNC_Dados_Antecipacao.Loj_Numero_Loja = CNC_Loja.Loj_Numero_Loja"
         " INNER JOIN CNC_Produto ON CNC_Dados_Antecipacao.Prod_Codigo = CNC_Produto.Prod_Codigo"});
    return s.ordenar({QStringLiteral("CNC_Administradora.Adm_Nome_Administradora ASC"), QStringLiteral("CNC_Loja.Loj_Nome_Loja ASC")})
        .texto();
}

const RegistryDefinition& registries::defDadosAntecipacao() {
    // Built once, on the first call, and kept for the life of the program, so the reference
    // returned stays valid for each window opened.
    static const RegistryDefinition d = [] {
        RegistryDefinition d;
        d.nome = QStringLiteral("frm_Cad_DAnt_1");
        d.legenda = QStringLiteral("Cadastro de Dados de Antecipações");
        d.menu = QStringLiteral("mnuCadDadosCAnt");
        d.opcao = 2640;
        d.chaves = vigencia::chaves();
        // This order fixes the positions of the key: 0 product, 1 administrator, 2 store, 3 start,
        // 4 end. The busca numbers of the reading, escolherNaLista and depoisDeLocalizar depend on
        // it, so they must change together.
        d.colunasChave = {"Prod_Codigo", "Adm_Codigo_Admin", "Loj_Numero_Loja", "DAnt_Data_Inicial", "DAnt_Data_Final"};
        d.paginas = {{"framCad1", "Informações Gerais"}};
        d.campos = {{.controle = "txtTaxaAntecipacao", .nomeRotulo = "lblTaxa", .rotulo = "Taxa por Antecipação:",
                     .tamanho = 7, .nomeUnidade = "lblPercentual", .unidade = "%"}};
        // S1: administrator, store and product quoted, then the validity.
        d.leitura = {"CNC_CONS_DANT", {busca(1), busca(2), busca(0), busca(3), busca(4)}};
        d.exclusao = {.rotina = [](RegistryMaintenance& f) { janela(f).excluir(); }};
        d.impressao = {.modelo = "REL_CR_DADOS_ANTECIPACAO", .titulo = "Cadastro de Dados de Antecipação (Visualização)",
                       .codigoLog = 602007};
        d.impressao.montaSql = [](const visibilidade::Regra& r) { return frm_Cad_DAnt_1::sqlRelatorio(r); };
        d.impressao.colunas = {QStringLiteral("CNC_Administradora.ADM_CODIGO_ADMIN"), QStringLiteral("CNC_Loja.LOJ_NUMERO_LOJA")};
        // Comes before the steps assigned one by one below, so that those assignments prevail for
        // the steps they name.
        vigencia::passosDaJanela<frm_Cad_DAnt_1>(d, QStringLiteral("DAnt_Data_Inicial"));
        d.antes[Passo::Imprime] = [](RegistryMaintenance& f) {
            return funcs::FC_Valida_Administradora(f.controle<QComboBox>("dcAdmID")) &&
                   funcs::FC_Valida_Loja(f.controle<QComboBox>("dcLojID"));
        };
        d.antes[Passo::Excluir] = [](RegistryMaintenance& f) { return janela(f).antesDeExcluir(); };
        d.depois[Passo::Excluir] = [](RegistryMaintenance& f) { janela(f).sbRecarregaListas(); };
        d.depois[Passo::NaoExclui] = [](RegistryMaintenance& f) { janela(f).sbRecarregaListas(); };
        d.depois[Passo::Cancelar] = [](RegistryMaintenance& f) { janela(f).LimpaCampos(); };
        d.depois[Passo::Adiciona] = [](RegistryMaintenance& f) {
            janela(f).LimpaCampos();
            f.controle<QComboBox>(QStringLiteral("dcProdID")).setFocus();
        };
        d.montar = [](RegistryMaintenance& f) {
            if (f.SSTab1()) f.SSTab1()->setObjectName(QStringLiteral("tabCad"));
            // The date that stands for blank has to lie within the picker's range, since a date
            // edit does not hold a date below its minimum. As the minimum itself, it is the lowest
            // date the picker accepts.
            for (const char* n : {"dtpInicial", "dtpFinal"})
                f.controle<QDateEdit>(QString::fromLatin1(n)).setMinimumDate(vigencia::semData());
        };
        return d;
    }();
    return d;
}

frm_Cad_DAnt_1::frm_Cad_DAnt_1(QWidget* parent) : RegistryMaintenance(defDadosAntecipacao(), parent) {
    QLineEdit* t = taxa();
    // Set before the connection to textChanged, so the starting value is not taken for an edit.
    t->setText(kTaxaInicial);
    t->installEventFilter(new TeclasDaTaxa(*t));
    // Every change of the rate, typed or set, after a record was located.
    connect(t, &QLineEdit::textChanged, this, [this] { FormHelper::operacao([this] { sbMarcaAlteracao(); }); });
}

QComboBox* frm_Cad_DAnt_1::combo(const char* n) const { return &controle<QComboBox>(n); }
QDateEdit* frm_Cad_DAnt_1::data(const char* n) const { return &controle<QDateEdit>(n); }
QLineEdit* frm_Cad_DAnt_1::taxa() const { return &controle<QLineEdit>("txtTaxaAntecipacao"); }

void frm_Cad_DAnt_1::carregarListas() {
    if (!funcs::FC_Preenche_Administradoras_Lojas(*combo("dcAdmID"), *combo("dcLojID"))) return;
    DataCombo::carregarListas({{combo("dcProdID"), QStringLiteral("CNC_CONS_PROD NULL, NULL"),
                                QStringLiteral("Prod_Nome_Produto"), QStringLiteral("Prod_Codigo")}});
}

// The chosen product is read before its list is loaded again and selected once more afterwards.
// When the administrators and stores cannot be filled, the method returns before touching the
// product list, and the choice stays as it was.
void frm_Cad_DAnt_1::sbRecarregaListas() {
    QComboBox* prod = combo("dcProdID");
    const QString escolhido = DataCombo::valor(*prod);
    if (!funcs::FC_Preenche_Administradoras_Lojas(*combo("dcAdmID"), *combo("dcLojID"))) return;
    DataCombo::carregarListas({{prod, QStringLiteral("CNC_CONS_PROD NULL, NULL"), QStringLiteral("Prod_Nome_Produto"),
                                QStringLiteral("Prod_Codigo")}});
    definirCampo(QStringLiteral("dcProdID"), escolhido);
}

void frm_Cad_DAnt_1::LimpaCampos() {
    for (const char* n : {"dcAdmID", "dcProdID", "dcLojID"}) DataCombo::limpar(*combo(n));
    bCarregado_ = false;   // the clearing itself is no change
    data("dtpInicial")->setDate(vigencia::semData());
    data("dtpFinal")->setDate(vigencia::semData());
    taxa()->setText(kTaxaInicial);
    // salvar tells by an empty chave_.loja that no store is held: the store included is then the
    // chosen one, and an inclusion with none chosen is refused.
    chave_ = {};
}

// Runs at each change of the rate text, including the ones made by code, so bCarregado_ has to be
// false while a method fills or clears the box. Blanking the dates makes the user type the
// validity again; chave_ still holds the located one for salvar to compare.
void frm_Cad_DAnt_1::sbMarcaAlteracao() {
    if (!bCarregado_) return;
    bTaxaAlterada_ = true;
    data("dtpInicial")->setDate(vigencia::semData());
    data("dtpFinal")->setDate(vigencia::semData());
}

// The search list answers store, administrator, product, start and end; the mechanism takes
// them in the key's order.
QStringList frm_Cad_DAnt_1::escolherNaLista() {
    const QStringList c = frm_Cad_DAnt_2::escolher(this);
    // An empty QString equals any empty text, so one blank among the five discards the whole
    // answer. This also covers the five empty texts the list gives when nothing was searched.
    if (c.size() < 5 || c.contains(QString())) return {};
    // An answer of store 12, administrator 3, product 7 and two dates leaves here as 7, 3, 12 and
    // the same dates.
    return {c[2], c[1], c[0], c[3], c[4]};
}

// Lets the locating go on with the five key fields all blank or all filled; a partly filled key is
// refused. Both flags are dropped first, so that depoisDeLocalizar can fill the rate without it
// counting as an edit.
bool frm_Cad_DAnt_1::antesDeLocalizar() {
    bTaxaAlterada_ = false;
    bCarregado_ = false;
    if (!funcs::FC_Valida_Administradora(*combo("dcAdmID")) || !funcs::FC_Valida_Loja(*combo("dcLojID"))) return false;
    const QString adm = DataCombo::valor(*combo("dcAdmID")), loja = DataCombo::valor(*combo("dcLojID")),
                  prod = DataCombo::valor(*combo("dcProdID"));
    const bool ini = vigencia::emBranco(data("dtpInicial")->date()), fim = vigencia::emBranco(data("dtpFinal")->date());
    // Every key field blank: the mechanism shows the search list.
    if (adm.isEmpty() && loja.isEmpty() && prod.isEmpty() && ini && fim) return true;
    if (adm.isEmpty() || loja.isEmpty() || prod.isEmpty() || ini || fim) {
        ui::MsgBox(QStringLiteral("Você deve selecionar todos os campos chave!"), ui::vbInformation);
        combo("dcProdID")->setFocus();
        return false;
    }
    return true;
}

void frm_Cad_DAnt_1::depoisDeLocalizar() {
    // value gives an empty text for a position that does not exist, so a short list leaves blank
    // key parts instead of reading past its end.
    const QStringList k = busca();
    chave_ = {k.value(0), k.value(1), k.value(2), fmt::readDate(k.value(3)),
              fmt::readDate(k.value(4))};
    // Goes before the fields are set: it selects again the product shown before the search, which
    // the next line replaces with the one located.
    sbRecarregaListas();
    definirCampo(QStringLiteral("dcProdID"), chave_.produto);
    definirCampo(QStringLiteral("dcAdmID"), chave_.administradora);
    definirCampo(QStringLiteral("dcLojID"), chave_.loja);
    data("dtpInicial")->setDate(chave_.inicial);
    data("dtpFinal")->setDate(chave_.final);
    combo("dcLojID")->setEnabled(true);
    const odbc::Recordset& rs = lido();
    const QString t = rs.text(QStringLiteral("DAnt_Taxa_Antecipacao"));
    taxa()->setText(t.isEmpty() ? kTaxaInicial : QString::number(t.toDouble(), 'f', 3).replace(u'.', u','));
    bTaxaAlterada_ = false;
    // Must stay last. Set earlier, the setText above would reach sbMarcaAlteracao and blank the
    // two dates just filled.
    bCarregado_ = true;
}

bool frm_Cad_DAnt_1::antesDeExcluir() {
    return vigencia::exclusaoPermitida(*combo("dcAdmID"), *combo("dcLojID"), chave_.loja, [this] { sbRecarregaListas(); });
}

// S8 names the validity located, whatever the pickers show after a rate edit.
void frm_Cad_DAnt_1::excluir() {
    // The administrator and store given for the scope are the same ones the call names, so the
    // proof p and the deletion concern one record. The send needs p, hence the callback.
    vigencia::excluirDoUsuario({QStringLiteral("cnc_dados_antecipacao")}, chave_.administradora, chave_.loja, [&](const alcance::Prova& p) {
        database::onData(database::Envio::noAlcance(p, database::callText(
            QStringLiteral("SP_CNC_DADOS_ANTECIPACAO_EXC"),
            {Escrito::text(chave_.produto), Escrito::text(chave_.administradora), Escrito::raw(chave_.loja),
             Escrito::date(chave_.inicial), Escrito::date(chave_.final)})));
    });
}

void frm_Cad_DAnt_1::salvar() {
    namespace v = registries::vigencia;
    if (!funcs::FC_Valida_Administradora(*combo("dcAdmID")) || !funcs::FC_Valida_Loja(*combo("dcLojID"))) return;
    // The box drops other keys, but a paste puts any text in it: the call takes the rate bare,
    // so nothing but a number is ever sent.
    const QString taxaTexto = taxa()->text().trimmed().replace(u',', u'.');
    static const QRegularExpression numero(QStringLiteral("^[0-9]*\\.?[0-9]+$"));
    // With the comma already turned into a point, "1,250" is tested as "1.250" and passes, as do
    // "12" and ".5". An empty box, "1,", "-1" and "1,2,3" are refused.
    if (!numero.match(taxaTexto).hasMatch()) {
        ui::MsgBox(QStringLiteral("Os dados não são numéricos!"), ui::vbCritical);
        taxa()->setFocus();
        return;
    }
    ui::Hourglass ampulheta;
    QDateEdit* ini = data("dtpInicial");
    QDateEdit* fim = data("dtpFinal");
    // The validity comes from chave_ because the pickers may have been blanked by a rate edit or
    // changed by the user; the questions below need both the old dates and the new ones.
    const v::Carregada carregada {chave_.inicial, chave_.final};
    if (!v::vigenciaMantida(bTaxaAlterada_, iModo(), carregada, *ini, *fim,
                            QStringLiteral("Redigite a Vigência do Dado de Antecipação Para Confirmação.")))
        return;
    const QString lojaEscolhida = DataCombo::valor(*combo("dcLojID"));
    // A new record needs its store: without one nothing is sent.
    if (iModo() == 1 && lojaEscolhida.isEmpty() && chave_.loja.isEmpty()) {
        ui::restorePointer();
        ui::MsgBox(QStringLiteral("Você deve selecionar todos os campos chave!"), ui::vbInformation);
        combo("dcLojID")->setFocus();
        return;
    }
    bool removerCarregado = false;
    // NovoFim falls through on purpose: the new period is included and the loaded one is marked
    // for removal. NovoRegistro includes and leaves the loaded record alone, and Parar ends with
    // nothing written.
    switch (v::perguntarVigencia(iModo(), carregada, ini->date(), fim->date())) {
        case v::Caminho::Parar: return;
        case v::Caminho::NovoFim: removerCarregado = true; [[fallthrough]];
        case v::Caminho::NovoRegistro: passarAIncluir(); break;
        case v::Caminho::Alterar: break;
    }
    // Read after the switch, since passarAIncluir may have changed the mode; the rest of the save
    // relies on this copy.
    const int modo = iModo();
    const QString prod = DataCombo::valor(*combo("dcProdID"));
    const QString adm = DataCombo::valor(*combo("dcAdmID"));
    const QDate dIni = ini->date(), dFim = fim->date();
    // S2 and S4 take the held store when there is one; S3 and S9 the chosen one when there is one.
    const QString lojaInclusao = chave_.loja.isEmpty() ? lojaEscolhida : chave_.loja;
    // With store 12 held and 15 chosen, lojaInclusao is 12 and this one is 15. When only one of
    // the two is filled, both take it.
    const QString lojaEscolhidaOuGuardada = lojaEscolhida.isEmpty() ? chave_.loja : lojaEscolhida;
    const auto intervalo = [&](const QString& l) {
        return database::callText(QStringLiteral("CNC_CONS_DANT_INTERVALO"),
                                  {Escrito::text(adm), Escrito::text(l), Escrito::text(prod), Escrito::date(dIni), Escrito::date(dFim)});
    };
    bool todasAsLojas = false;
    if (modo == 1) {
        // When the loaded record is to be removed it still stands at this point and could itself
        // overlap the new period, so the test is left to verificacoes.
        if (!removerCarregado && !v::semSobreposicao(intervalo, adm, lojaEscolhidaOuGuardada)) return;
        if (lojaEscolhida.isEmpty()) {
            const v::Lojas r = v::perguntarTodasAsLojas(QStringLiteral("Dados de Antecipação"), chave_.loja);
            if (r == v::Lojas::Parar) return;
            // Any answer other than Parar and Todas goes on with the held store alone:
            // todasAsLojas stays false, the list of stores below is empty, and replicacao returns
            // no text.
            todasAsLojas = r == v::Lojas::Todas;
        }
    } else if (lojaEscolhida.isEmpty()) {
        if (!v::confirmarTodasAsLojas(QStringLiteral("Dados de Antecipação"))) return;
    }
    // The calls keep the blanks their texts have always had before each comma.
    const QString k16 = QString(16, u' ') + QStringLiteral(", "), k15 = QString(15, u' ') + QStringLiteral(", ");
    const QString k7 = QString(7, u' ') + QStringLiteral(", ");
    QStringList escritas;
    // An inclusion names lojaInclusao. An alteration names the held store, even when another is
    // chosen in the list, and also sends carimbo().
    if (modo == 1)
        escritas << database::callText(QStringLiteral("SP_CNC_DADOS_ANTECIPACAO_INC"),
                                       {Escrito::text(prod), Escrito::text(adm), Escrito::raw(lojaInclusao), Escrito::date(dIni), Escrito::date(dFim),
                                        Escrito::raw(taxaTexto), Escrito::text(globals::gsUsuario)},
                                       {.between = k16});
    else
        escritas << database::callText(QStringLiteral("SP_CNC_DADOS_ANTECIPACAO_ALT"),
                                       {Escrito::text(prod), Escrito::text(adm), Escrito::raw(chave_.loja), Escrito::date(dIni),
                                        Escrito::date(dFim).after(k15), Escrito::raw(taxaTexto).after(k15),
                                        Escrito::text(globals::gsUsuario), Escrito::text(carimbo())},
                                       {.between = k16});
    // The stores below are written again: their records removed, then the replication, in the
    // same transaction as the record itself. Their list is looked up once the record is written
    // ("Admin"), or with the stores the save reaches, before it (anyone else).
    std::optional<QString> abaixoLido;
    // The first call looks the hierarchy up and later ones reuse the answer, so destinos and
    // replicacao work on the same stores. The optional tells a list not yet read from one that was
    // read and is empty.
    const auto lojasAbaixo = [&] {
        if (!abaixoLido)
            // Checked as store numbers before it reaches a call.
            abaixoLido = lojaEscolhida.isEmpty() ? QString()
                                                 : v::lista(v::numeros(funcs::FC_Hierarquia_Loja(lojaEscolhida.toInt(), false)));
        return *abaixoLido;
    };
    // The procedure reads an empty list as every store that holds data of the product and
    // administrator: a user other than "Admin" sends his own among them, read in the save's
    // transaction.
    const bool todas = lojaEscolhida.isEmpty() && (modo == 1 ? todasAsLojas : true);
    // Unset and empty mean different things to replicacao. Unset, a save for all stores sends an
    // empty list, which the procedure takes as every store; set but empty, the user has no other
    // store to reach and nothing is replicated.
    std::optional<QList<qint32>> suas;
    const auto destinos = [&]() -> QList<qint32> {
        if (!todas) return v::numeros(lojasAbaixo());
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        const visibilidade::Lojas dele = regra.lojas();
        QList<qint32> l;
        // Read in the save's transaction, of the rows he sees, for the stores the copy goes to.
        odbc::Recordset rs = database::onData(database::Envio::doDono(
            regra, QStringLiteral("CNC_Dados_Antecipacao"), QStringLiteral("d"), [&](const QString& onde) {
                // The condition arrives written for the alias d. An empty one adds nothing, since
                // a bare AND would break the statement.
                return QStringLiteral("SELECT DISTINCT d.Loj_Numero_Loja FROM CNC_Dados_Antecipacao d WHERE d.Prod_Codigo = ") +
                       Escrito::text(prod).written() + QStringLiteral(" AND d.Adm_Codigo_Admin = ") + Escrito::text(adm).written() +
                       (onde.isEmpty() ? QString() : QStringLiteral(" AND ") + onde) + QStringLiteral(" ORDER BY d.Loj_Numero_Loja");
            }));
        // The held store is the source of the copy and is left out. With 12 held and rows for 12,
        // 15 and 20, the list is 15 and 20, as far as both are among the user's stores.
        if (rs.isOpen() && rs.recordCount() > 0)
            for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
                if (const qint32 n = rs.value(QStringLiteral("Loj_Numero_Loja")).toInt();
                    dele.contem(n) && QString::number(n) != lojaEscolhidaOuGuardada.trimmed())
                    l << n;
        suas = l;
        return l;
    };
    const auto replicacao = [&] {
        const QString abaixo = todas && suas ? v::lista(*suas) : lojasAbaixo();
        QStringList textos;
        // An inclusion replicates when there are stores below or all were asked for; an
        // alteration, when there are stores below or none was chosen.
        const bool replica = modo == 1 ? (!abaixo.isEmpty() || todasAsLojas) : (lojaEscolhida.isEmpty() || !abaixo.isEmpty());
        if (!replica || (todas && suas && suas->isEmpty())) return textos;
        // The removal goes only with a chosen store that has others below it, and must precede the
        // copy, which would otherwise meet the old records of the period.
        if (!abaixo.isEmpty() && !todas)
            textos << database::callText(QStringLiteral("SP_CNC_DADOS_ANTECIPACAO_EXC"),
                                         {Escrito::text(prod), Escrito::text(adm), Escrito::raw(lojaEscolhida).after(QStringLiteral(",  ")),
                                          Escrito::date(dIni), Escrito::date(dFim), Escrito::number(1)});
        textos << database::callText(QStringLiteral("SP_CNC_DANT_REPLICA"),
                                     {Escrito::text(prod), Escrito::text(adm), Escrito::raw(lojaEscolhidaOuGuardada), Escrito::date(dIni),
                                      Escrito::date(dFim), Escrito::text(abaixo)},
                                     {.between = k7});
        return textos;
    };
    // Without a store chosen the removal names none, and the procedure removes the period in
    // every store of the network; a user other than "Admin" removes it in the loaded store, his.
    const bool admin = funcs::fnUsuarioAdmin(globals::gsUsuario);
    // Names the product, administrator and period as located, since the controls may show another
    // key by now. The text is empty when nothing is to be removed.
    const QString remocao = removerCarregado
                                ? v::textoRemocao(QStringLiteral("SP_CNC_DADOS_ANTECIPACAO_EXC"), chave_.produto,
                                                  chave_.administradora, lojaEscolhida.isEmpty() && admin ? QString() : chave_.loja,
                                                  carregada, false)
                                : QString();
    // Handed to v::gravar rather than run here. An alteration has nothing to test; an inclusion
    // makes the overlap test put off above, if a record is being removed, and then asks whether
    // the key is free.
    const auto verificacoes = [&] {
        if (modo != 1) return true;
        if (removerCarregado && !v::semSobreposicao(intervalo, adm, lojaEscolhidaOuGuardada)) return false;
        return v::chaveLivre(database::callText(QStringLiteral("CNC_CONS_DANT"),
                                                {Escrito::text(adm), Escrito::raw(lojaInclusao), Escrito::text(prod),
                                                 Escrito::date(dIni), Escrito::date(dFim)}),
                             adm, lojaInclusao, combo("dcProdID"));
    };
    // Adds the loaded store to those the save is checked for when its record is altered or
    // removed; a plain inclusion leaves it blank.
    const QString lojaCarregada = modo == 2 || removerCarregado ? chave_.loja : QString();
    // On false the window keeps what was typed, and neither the success message nor the clearing
    // below takes place.
    if (!v::gravarDoUsuario({QStringLiteral("cnc_dados_antecipacao")}, {adm, removerCarregado ? chave_.administradora : QString()},
                            {lojaInclusao, lojaEscolhidaOuGuardada, lojaCarregada}, destinos,
                            [&](const alcance::Prova& p) { return v::gravar(p, remocao, verificacoes, escritas, replicacao); }))
        return;
    ui::restorePointer();
    ui::MsgBox(modo == 1 ? QStringLiteral("O Registro foi adicionado com sucesso!")
                         : QStringLiteral("O Registro foi alterado com sucesso!"),
               ui::vbInformation, QStringLiteral("Aviso!"));
    sbRecarregaListas();
    // The definition's step after Cancelar calls LimpaCampos, which drops chave_, so the next save
    // does not start with this record's store held.
    Cancelar();
}
