#include "forms_registry/RegistryFields.h"
#include "session/Alcance.h"
#include "session/Envio.h"
#include "forms/Controle.h"
#include "platform/core/Format.h"
#include "platform/core/ValorLido.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "data_access/cConexaoSQL.h"
#include "platform/core/AppError.h"
#include "data_access/globals.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/core/Clock.h"
#include "forms/MoneyBox.h"
#include "forms/DataCombo.h"
#include "forms/ErrorBoxes.h"
#include "forms/Layout.h"
#include "forms/FuncsControles.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace registries {

QString RegistryDefinition::frase(Acao a) const {
    auto it = frases.find(a);
    return it != frases.end() ? it->second : ErrorBoxes::kOperacao;
}

namespace {
// The registry definitions have an Arg of their own: where a value comes from.
using Escrito = database::Arg;

Escrito escrito(const QString& v, Aspas a, const QString& nulo = QStringLiteral("NULL")) {
    switch (a) {
        case Aspas::Texto: return Escrito::text(v);
        // Only an empty value is Null here: a blank typed into a box is sent as typed.
        case Aspas::TextoOuNulo: return v.isEmpty() ? Escrito::null(nulo) : Escrito::text(v);
        case Aspas::Numero: return Escrito::rawOrNull(v.trimmed(), nulo);
    }
    return Escrito::raw(v);
}

// The control of a field: every field's control is made with its window, so a missing one is a
// definition's mistake (ControleAusente), never a value read as empty.
template <class T>
T& caixa(const QWidget& form, const Campo& c) {
    return forms::controle<T>(form, c.controle);
}

QString parte(const QStringList& l, int i) { return i < l.size() ? l[i] : QString(); }

// The buttons of an option field, in their box: an array shares one name, others have their own.
QList<QRadioButton*> opcoes(const QWidget& form, const QString& controle) {
    return forms::controle<QWidget>(form, controle + QStringLiteral("Grupo")).findChildren<QRadioButton*>();
}

// Every button unchosen: an exclusive group keeps one chosen unless it lets go meanwhile.
void nenhuma(const QList<QRadioButton*>& botoes) {
    for (QRadioButton* r : botoes) {
        QButtonGroup* g = r->group();
        const bool exclusivo = g && g->exclusive();
        if (g) g->setExclusive(false);
        r->setChecked(false);
        if (g) g->setExclusive(exclusivo);
    }
}
}  // namespace

QString textoChamada(const Chamada& c, const Contexto& ctx) {
    QList<Escrito> args;
    for (const Arg& a : c.args) {
        switch (a.origem) {
            case Origem::Campo: args << escrito(ctx.campo ? ctx.campo(a.nome) : QString(), a.aspas, a.nulo); break;
            case Origem::Busca: args << escrito(parte(ctx.busca, a.parte), a.aspas, a.nulo); break;
            case Origem::Chave: args << escrito(parte(ctx.chave, a.parte), a.aspas, a.nulo); break;
            case Origem::Carimbo: args << escrito(ctx.carimbo, a.aspas, a.nulo); break;
            case Origem::Usuario: args << escrito(ctx.usuario.value_or(globals::gsUsuario), a.aspas, a.nulo); break;
            case Origem::Nulo: args << Escrito::null(); break;
            case Origem::Literal: args << Escrito::raw(a.nome); break;
        }
    }
    return database::callText(c.procedimento, args, c.separadores);
}

QString criterioDoUsuario(const QString& coluna) {
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    if (!regra.juncao().isEmpty()) return QString();
    return regra.filtro(coluna);
}

// The registry mechanism's own send of a call a registry declares: with the proof of a write of
// the reach (gravacaoDoUsuario, alcance::gravar, and RegistryMaintenance::escrever for a row whose
// key carries an administrator or a store) as one of its writes; otherwise the registry's search,
// its combos, its read by the key chosen (its lists of a user's rows go through
// executarDoUsuario instead) and the writes of a registry whose rows carry neither.
odbc::Recordset executar(const Chamada& c, const Contexto& ctx) {
    if (c.leitura) return c.leitura(ctx);
    const QString texto = textoChamada(c, ctx);
    const database::Envio envio =
        ctx.prova
            ? database::Envio::noAlcance(*ctx.prova, texto)
            : database::Envio::daEmpresa("a registry's own call: its search, combos and read by the key chosen, "
                                         "and the writes of rows that carry no administrator or store",
                                         texto);
    if (c.transacao) return database::emTransacao(c.base, {envio});
    return c.base == database::Base::Acesso ? database::onAccess(envio) : database::onData(envio);
}

odbc::Recordset executarDoUsuario(const Chamada& geral, const Chamada& porUsuario, const Contexto& ctx) {
    // The rule read once decides which call goes and, for the per-user one, for whom.
    const visibilidade::Regra regra = visibilidade::Regra::atual();
    if (porUsuario.vazia() || regra.todos()) return executar(geral, ctx);
    if (porUsuario.leitura || porUsuario.transacao) return executar(porUsuario, ctx);
    const database::Envio envio = database::Envio::porUsuario(regra, textoChamada(geral, ctx), [&](const QString& usuario) {
        Contexto doUsuario = ctx;
        doUsuario.usuario = usuario;
        return textoChamada(porUsuario, doUsuario);
    });
    return porUsuario.base == database::Base::Acesso ? database::onAccess(envio) : database::onData(envio);
}

bool semLinhas(const odbc::Recordset& rs) { return !rs.isOpen() || (rs.isBOF() && rs.isEOF()); }

// Dates as the regional form writes them, whatever type the driver gave them: a stamp or a date
// read here is sent back in a call, and SQL Server and Oracle read it with their own masks.
QString textoColuna(const odbc::Recordset& rs, const QString& coluna) { return fmt::asRead(rs.value(coluna)); }

QString textoConjunto(const odbc::Recordset& rs, const QStringList& colunas) {
    QStringList linhas;
    QList<int> indices;
    for (const QString& c : colunas) indices << (rs.isOpen() ? rs.indexOf(c) : -1);
    for (int i = 0; rs.isOpen() && i < rs.recordCount(); ++i) {
        QStringList campos;
        for (int k : indices) campos << (k < 0 ? QString() : rs.valueAt(i, k).toString().trimmed());
        linhas << campos.join(QChar(0x1F));
    }
    return linhas.join(QChar(0x1E));
}

void conferirConjunto(const QString& lido, const QString& atual, const QString& frase) {
    if (lido != atual) throw AppError(errnum::kDatabaseError, QStringLiteral("cConexaoSQL.ExecutarSpSQL"), frase);
}

bool gravarNoAlcance(database::Base base, const QString& fim, const alcance::Antes& antes,
                     const std::function<bool(const alcance::Prova&)>& escrita) {
    try {
        return alcance::gravar(base, fim, antes, escrita);
    } catch (const alcance::Recusada& r) {
        throw Recusa{{r.texto, 48, QStringLiteral("Atenção!")}};
    }
}

QWidget& achar(const QWidget& form, const QString& controle) { return forms::controle<QWidget>(form, controle); }

namespace {
// Nothing typed in a masked box: its text is the mask's separators alone, as an emptied box of
// the same mask gives it (a masked edit drops the blanks from its text).
bool mascaraVazia(const QLineEdit& t) {
    if (t.inputMask().isEmpty()) return t.text().isEmpty();
    QLineEdit vazia;
    vazia.setInputMask(t.inputMask());
    return t.text() == vazia.text();
}

// A click into an empty masked box puts the cursor at its first position: the box is wider
// than its mask, and a click right of the prompt would leave the cursor past the last position,
// where every key typed is dropped.
class CursorNoInicio : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease)
            if (auto* t = qobject_cast<QLineEdit*>(o); t && !t->hasSelectedText() && mascaraVazia(*t))
                t->setCursorPosition(0);
        return false;
    }
};
}  // namespace

void adicionarControle(const Campo& c, forms::layout::Layout& forma) {
    const auto [rotulo, controle] = itensDoCampo(c);
    forma.add(rotulo).add(controle);
}

std::pair<forms::layout::Item, forms::layout::Item> itensDoCampo(const Campo& c) {
    using namespace forms::layout;
    Item controle = [&]() -> Item {
        switch (c.tipo) {
            case Tipo::Texto:
            case Tipo::Mascara:
                return Edit(c.controle).with([&](QLineEdit& t) {
                    if (c.tamanho > 0) t.setMaxLength(c.tamanho);
                    if (!c.mascara.isEmpty()) {
                        t.setInputMask(c.mascara);
                        t.installEventFilter(new CursorNoInicio(&t));
                    }
                    if (c.soDigitos)
                        t.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), &t));
                });
            case Tipo::Centavos: return Money(c.controle).mode(MoneyBox::Mode::Cents);
            case Tipo::Combo:
                return Combo(c.controle).with([&](QComboBox& cb) {
                    cb.setEditable(true);
                    DataCombo::definirColunas(cb, c.colunaLista, c.colunaVinculada);
                });
            case Tipo::Data: return DateEdit(c.controle);
            case Tipo::Marca: return Check(c.controle, c.legenda);
            case Tipo::Opcao: {
                // A control array: every button carries the array's name and its Index.
                Control<QWidget> caixa(c.controle + QStringLiteral("Grupo"));
                auto* grupo = new QButtonGroup(caixa.widget());
                Row botoes {};
                for (int i = 0; i < c.opcoes.size(); ++i) {
                    Radio r(i < c.nomesOpcoes.size() ? c.nomesOpcoes[i] : c.controle, c.opcoes[i].first);
                    r->setProperty("Index", i);
                    r->setChecked(i == c.padrao);
                    grupo->addButton(r.widget(), i);
                    botoes.add(r);
                }
                botoes.add(st).margins(0);
                return caixa.holding(botoes);
            }
        }
        return Item(QString());
    }();
    if (!c.botao.isEmpty()) controle = Item(Row { Grow(controle), Button(c.botao, c.legendaBotao) }.margins(0));
    if (!c.unidade.isEmpty()) controle = Item(Row { controle, Label(c.nomeUnidade, c.unidade), st }.margins(0));
    return {c.rotulo.isEmpty() ? Item(QString()) : Item(Label(c.nomeRotulo, c.rotulo)), controle};
}

namespace {
QString valorDoControle(const QWidget& form, const Campo& c);
// A masked box filled by a read keeps the value read and the text it showed then.
constexpr const char* kLido = "zelValorLido";
constexpr const char* kMostrado = "zelTextoMostrado";
}

namespace {
// A date as a column or a marker gives it, a time after it ignored.
QDate lerData(const QString& texto) { return fmt::readDateAnyForm(texto); }
}  // namespace

QDate dataSemValor(const Campo& c) { return c.semValor.isEmpty() ? QDate() : lerData(c.semValor); }

QString valor(const QWidget& form, const Campo& c) {
    QString v = valorDoControle(form, c);
    // A value that stands for none (the text a box shows when it is empty) is none.
    if (!c.semValor.isEmpty() && v == c.semValor) v.clear();
    return c.converte ? c.converte(v) : v;
}

namespace {
QString valorDoControle(const QWidget& form, const Campo& c) {
    switch (c.tipo) {
        case Tipo::Texto:
            return caixa<QLineEdit>(form, c).text();
        case Tipo::Mascara:
            // As a masked edit gives it: the mask's characters and the prompt where nothing is typed;
            // a value read and left as it was shown goes back as it was read. A box where nothing
            // was typed holds no value: its blanks and separators are no telephone or CNPJ.
            {
                auto* t = &caixa<QLineEdit>(form, c);
                const QVariant lido = t->property(kLido);
                if (lido.isValid() && t->displayText() == t->property(kMostrado).toString()) return lido.toString();
                if (mascaraVazia(*t)) return QString();
                return t->displayText();
            }
            break;
        case Tipo::Combo:
            return DataCombo::valor(caixa<QComboBox>(form, c));
        case Tipo::Centavos:
            return caixa<MoneyBox>(form, c).value().value_or(Amount()).format(AmountStyle::Invariant, 2);
        case Tipo::Data:
            {
                const QDate d = caixa<QDateEdit>(form, c).date();
                return fmt::date(d);
            }
        case Tipo::Marca:
            return caixa<QCheckBox>(form, c).isChecked() ? c.marcado : c.desmarcado;
        case Tipo::Opcao:
            for (QRadioButton* r : opcoes(form, c.controle)) {
                const int i = r->property("Index").toInt();
                if (r->isChecked() && i < c.opcoes.size()) return c.opcoes[i].second;
            }
            break;
    }
    return QString();
}
}  // namespace

void definirValor(QWidget& form, const Campo& c, const QString& texto) {
    switch (c.tipo) {
        case Tipo::Texto:
            // The limit is what a user may type; a stored value longer than that is shown whole,
            // so that saving the record does not cut it.
            {
                auto* t = &caixa<QLineEdit>(form, c);
                if (c.tamanho > 0) t->setMaxLength(std::max<int>(c.tamanho, int(texto.size())));
                t->setText(texto);
            }
            break;
        case Tipo::Mascara:
            {
                auto* t = &caixa<QLineEdit>(form, c);
                if (t->inputMask() != c.mascara) t->setInputMask(c.mascara);
                t->setText(texto);
                // A stored value the mask cannot show as it is (a number kept in another form) is
                // shown without the mask, as it was stored; emptying the box brings the mask back.
                if (!texto.isEmpty() && t->displayText() != texto && !c.mascara.isEmpty()) {
                    t->setInputMask(QString());
                    t->setMaxLength(std::max<int>(c.tamanho > 0 ? c.tamanho : 32767, int(texto.size())));
                    t->setText(texto);
                }
                t->setProperty(kLido, texto);
                t->setProperty(kMostrado, t->displayText());
            }
            break;
        case Tipo::Centavos:
            // A value read ("1234.56"), or a text as the box reads any it receives.
            {
                auto* t = &caixa<MoneyBox>(form, c);
                if (const auto v = Amount::parseDecimal(texto.trimmed())) t->setValue(*v);
                else t->setText(texto);
            }
            break;
        case Tipo::Combo:
            {
                auto* cb = &caixa<QComboBox>(form, c);
                const int i = cb->findData(texto.trimmed(), Qt::UserRole);
                if (i < 0) DataCombo::limpar(*cb);
                else cb->setCurrentIndex(i);
            }
            break;
        case Tipo::Data:
            {
                auto* d = &caixa<QDateEdit>(form, c);
                const QDate data = lerData(texto);
                if (data.isValid()) d->setDate(data);
            }
            break;
        case Tipo::Marca:
            caixa<QCheckBox>(form, c).setChecked(texto.trimmed() == c.marcado);
            break;
        case Tipo::Opcao: {
            int escolhido = c.nenhumaSemValor ? -1 : c.padrao;
            for (int i = 0; i < c.opcoes.size(); ++i)
                if (c.opcoes[i].second == texto.trimmed()) { escolhido = i; break; }
            if (escolhido < 0) {
                nenhuma(opcoes(form, c.controle));
                break;
            }
            for (QRadioButton* r : opcoes(form, c.controle))
                r->setChecked(r->property("Index").toInt() == escolhido);
            break;
        }
    }
}

void limpar(QWidget& form, const Campo& c) {
    // A masked box's empty text is its prompt: emptied, it reads as the value that stands for none
    // with the cursor at its start.
    if (!c.semValor.isEmpty() && c.tipo != Tipo::Mascara) {
        definirValor(form, c, c.semValor);
        return;
    }
    switch (c.tipo) {
        case Tipo::Texto:
            {
                auto* t = &caixa<QLineEdit>(form, c);
                if (c.tamanho > 0) t->setMaxLength(c.tamanho);
                t->clear();
            }
            break;
        case Tipo::Mascara:
            {
                auto* t = &caixa<QLineEdit>(form, c);
                t->setProperty(kLido, QVariant());
                t->setProperty(kMostrado, QVariant());
                if (t->inputMask() != c.mascara) {
                    t->setInputMask(c.mascara);
                    if (c.mascara.isEmpty() && c.tamanho > 0) t->setMaxLength(c.tamanho);
                }
                funcs::FC_Limpa_Mascara(*t);
            }
            break;
        case Tipo::Combo:
            DataCombo::limpar(caixa<QComboBox>(form, c));
            break;
        case Tipo::Data:
            caixa<QDateEdit>(form, c).setDate(Clock::now().date());
            break;
        case Tipo::Marca:
            definirValor(form, c, c.desmarcado);
            break;
        case Tipo::Centavos:
            caixa<MoneyBox>(form, c).setValue(Amount());
            break;
        case Tipo::Opcao:
            for (QRadioButton* r : opcoes(form, c.controle)) r->setChecked(r->property("Index").toInt() == c.padrao);
            break;
    }
}

void focar(QWidget& form, const QString& controle, bool selecionar) {
    QWidget* w = &achar(form, controle);
    if (auto* t = qobject_cast<QLineEdit*>(w); t && selecionar) {
        funcs::FC_Seleciona_Texto(*t);
        return;
    }
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && selecionar && cb->lineEdit()) {
        cb->setFocus();
        cb->lineEdit()->selectAll();
        return;
    }
    w->setFocus();
}

bool preencherCombo(QWidget& form, const Campo& c, const Contexto& ctx) {
    if (c.tipo != Tipo::Combo) return true;
    auto* cb = &caixa<QComboBox>(form, c);
    if (c.preenche) return c.preenche(*cb);
    if (!c.origem.vazia()) DataCombo::definirOrigem(*cb, executar(c.origem, ctx));
    return true;
}

std::optional<Restricao> restricaoRecusada(const AppError& e, bool exclusao) {
    const Restricao referencia = exclusao ? Restricao::Dependentes : Restricao::Referencia;
    const QString& estado = e.sqlState;
    if (estado == QLatin1String("23505")) return Restricao::Unica;
    if (estado == QLatin1String("23503")) return referencia;
    if (estado == QLatin1String("23514")) return Restricao::Checagem;
    if (estado != QLatin1String("23000")) return std::nullopt;
    const QString d = e.description.trimmed();
    if (d.startsWith(QLatin1String("2627;")) || d.startsWith(QLatin1String("2601;")) || d.contains(QLatin1String("ORA-00001")))
        return Restricao::Unica;
    if (d.contains(QLatin1String("ORA-02290"))) return Restricao::Checagem;
    if (d.contains(QLatin1String("ORA-02291")) || d.contains(QLatin1String("ORA-02292"))) return referencia;
    if (d.startsWith(QLatin1String("547;"))) {
        if (d.contains(QLatin1String("CHECK constraint"), Qt::CaseInsensitive)) return Restricao::Checagem;
        return referencia;
    }
    return std::nullopt;
}

std::optional<QString> recusaDoProcedimento(const AppError& e) {
    if (e.number != errnum::kDatabaseError || e.description.trimmed().isEmpty()) return std::nullopt;
    if (e.sqlState == QLatin1String("P0001")) return e.description.trimmed();
    // SQL Server's user error reaches here as its text alone; any other error keeps its number.
    static const QRegularExpression numerado(QStringLiteral("^-?\\d+;"));
    if (e.sqlState == QLatin1String("42000") && !numerado.match(e.description).hasMatch())
        return e.description.trimmed();
    return std::nullopt;
}

const Mensagem& paraOUsuario(const Mensagem& geral, const Mensagem& doUsuario) {
    return doUsuario.texto.isEmpty() || visibilidade::Regra::atual().todos() ? geral : doUsuario;
}

Mensagem mensagemDeRecusa(const RegistryDefinition& d, Restricao r) {
    if (const auto propria = d.recusas.find(r); propria != d.recusas.end()) return propria->second;
    const QString titulo = QStringLiteral("Atenção!");
    switch (r) {
        case Restricao::Unica:
            return {QStringLiteral("Já existe um registro com esses dados. Operação cancelada."), 48, titulo};
        case Restricao::Referencia:
            return {QStringLiteral("Um dos valores informados não existe no cadastro a que se refere. Operação cancelada."),
                    48, titulo};
        case Restricao::Dependentes:
            return {QStringLiteral("Este registro não pode ser excluído: há outros registros ligados a ele. Operação "
                                   "cancelada."),
                    48, titulo};
        case Restricao::Checagem:
            return {QStringLiteral("Um dos valores informados está fora do permitido. Operação cancelada."), 48, titulo};
    }
    return {};
}

}  // namespace registries
