#include "forms_registry/RegistryMaintenance.h"
#include "data_access/modDralo.h"

#include <functional>
#include <map>
#include <vector>
#include "session/FormulasRelatorio.h"
#include "data_access/LogAtividade.h"
#include "data_access/globals.h"
#include "platform/core/AppError.h"
#include "platform/core/LeadingNumber.h"
#include "platform/ui/MsgBox.h"
#include "forms_registry/RegistrySearch.h"
#include "forms/BotaoPadrao.h"
#include "forms/Controle.h"
#include "forms/FormHelper.h"
#include "forms/JanelaMdi.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "forms/TabFocus.h"
#include "shell/frm_Exportacao.h"
#include "session/Alcance.h"
#include "session/Donos.h"
#include "session/DonosColunas.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "session/Nomes.h"
#include "session/funcs.h"
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <functional>
#include <map>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

using namespace registries;

namespace {
// Windows open 50 twips from the left and the top of the main window's client area.

void mostrar(const Mensagem& m, int botoes = ui::vbOKOnly) { ui::MsgBox(m.texto, botoes | m.icone, m.titulo); }
}  // namespace

RegistryMaintenance::RegistryMaintenance(const RegistryDefinition& def, QWidget* parent)
    : QWidget(parent), def_(def), chave_{def.chaveInicial} {
    // What "Admin" alone sets is the classification's (session/Donos.h), not each registry's.
    if (const donos::ColunasDaEmpresa* cl = donos::colunasDoRegistro(def_.nome))
        for (Campo& c : def_.campos)
            if (!c.coluna.isEmpty() && cl->doAdmin.contains(c.coluna.trimmed().toLower())) c.soAdmin = true;
    setObjectName(def_.nome);
    setWindowTitle(def_.legenda);
    base_ = new FormHelper(*this, FormHelper::Conta);
    base_->setCarga([this] { carregar(); });
    if (def_.reposicionaNaAtivacao) base_->setAtivacao([this] { ativar(); });
    montar();
    aplicarEstado(false);
}

RegistryMaintenance::~RegistryMaintenance() = default;

void RegistryMaintenance::montar() {
    using namespace forms::layout;
    // Each action button runs its routine under the registry's hooks and error box.
    const auto ligado = [this](Button b, QPushButton*& ponteiro, Acao a, void (RegistryMaintenance::*rotina)()) {
        return b.bind(ponteiro).onClicked([this, a, rotina] { acao(a, [&] { (this->*rotina)(); }); });
    };
    Form chaves {};
    for (const Campo& c : def_.chaves) adicionarControle(c, chaves);
    Row localiza { chaves, st,
                   ligado(IconButton("cmdLocalizar", "Localizar", QStyle::SP_FileDialogContentsView).isDefault(),
                          cmdLocalizar_, Acao::Localizar, &RegistryMaintenance::Localizar),
                   ligado(IconButton("cmdAdiciona", "Adicionar", QStyle::SP_FileDialogNewFolder),
                          cmdAdiciona_, Acao::Adiciona, &RegistryMaintenance::Adiciona) };
    if (!def_.impressao.vazia())
        localiza.add(ligado(PrintButton(), cmdImprime_,
                            Acao::Imprime, &RegistryMaintenance::Imprime));

    // One page per frame of the definition, its fields in the order defined.
    // A page the registry lays out itself gets its fields by name.
    QList<Form> formas;
    std::vector<std::map<QString, Item>> pecas(def_.paginas.size());
    for (qsizetype i = 0; i < def_.paginas.size(); ++i) formas.append(Form {});
    for (const Campo& c : def_.campos) {
        if (c.pagina >= formas.size()) continue;
        if (!def_.formaDaPagina.count(c.pagina)) {
            adicionarControle(c, formas[c.pagina]);
            continue;
        }
        const auto [rotulo, controle] = itensDoCampo(c);
        if (!c.nomeRotulo.isEmpty()) pecas[c.pagina].insert_or_assign(c.nomeRotulo, rotulo);
        pecas[c.pagina].insert_or_assign(c.controle, controle);
    }
    QList<Tab> abas;
    for (qsizetype i = 0; i < def_.paginas.size(); ++i) {
        Frame frame(def_.paginas[i].first);
        paginas_ << frame.widget();
        const auto propria = def_.formaDaPagina.find(int(i));
        const Layout conteudo = propria == def_.formaDaPagina.end()
                                    ? Layout(formas[i])
                                    : propria->second(*this, [this, &pecas, i](const QString& nome) {
                                          const auto p = pecas[i].find(nome);
                                          if (p == pecas[i].end()) throw forms::ControleAusente(objectName(), nome);
                                          return p->second;
                                      });
        abas.append(Tab{def_.paginas[i].second, Column { frame.holding(conteudo), st }});
    }

    // The action buttons, left to right in the registry's own order (a registry without a delete
    // has no Excluir).
    Row acoes { st };
    // The export is a captioned button, the first of the action buttons.
    if (!def_.exportacao.vazia())
        acoes.add(ligado(Button("cmdExporta", "E&xportar"), cmdExporta_, Acao::Exportar, &RegistryMaintenance::Exportar));
    const std::map<QString, std::function<void()>> botoes = {
        {QStringLiteral("cmdSalvar"),
         [&] { acoes.add(ligado(Button("cmdSalvar", "&Salvar"), cmdSalvar_, Acao::Salvar, &RegistryMaintenance::Salvar)); }},
        {QStringLiteral("cmdCancelar"),
         [&] { acoes.add(ligado(Button("cmdCancelar", "&Cancelar"), cmdCancelar_, Acao::Cancelar, &RegistryMaintenance::Cancelar)); }},
        {QStringLiteral("cmdExcluir"),
         [&] {
             if (!def_.exclusao.vazia())
                 acoes.add(ligado(Button("cmdExcluir", "&Excluir"), cmdExcluir_, Acao::Excluir, &RegistryMaintenance::Excluir));
         }},
        {QStringLiteral("cmdAjuda"), [&] { acoes.add(Button("cmdAjuda", "&Ajuda").enabled(false)); }},
        {QStringLiteral("cmdSair"), [&] { acoes.add(Button("cmdSair", "Sai&r").isCancel().onClicked([this] { Sair(); })); }},
    };
    for (const QString& nome : def_.ordemDosBotoes) botoes.at(nome)();

    Column raiz { GroupBox("framLocaliza", def_.legendaLocaliza).holding(localiza) };
    if (!abas.isEmpty()) raiz.add(Grow(Tabs(QStringLiteral("SSTab1"), abas, &tab_)));
    else raiz.add(st);
    raiz.add(Frame("framAcoesCad").holding(acoes)).attachTo(this);

    // Fields whose page follows the focus, and the registry's checks of a box that is left.
    for (const Campo& c : todos()) {
        QWidget* w = &widgetDe(c);
        if (c.segueFoco && tab_) forms::paginaAoFocar(*w, *tab_, c.pagina);
        if (auto* t = qobject_cast<QLineEdit*>(w); t && c.aoSair)
            connect(t, &QLineEdit::editingFinished, this, [this, f = c.aoSair] { f(*this); });
        if (c.aoClicar)
            forms::ligarBotao(*this, c.botao, [this, f = c.aoClicar] { FormHelper::operacao([&] { f(*this); }); });
    }

    if (def_.montar) def_.montar(*this);
    montarFraseDoAdmin();
}

QString RegistryMaintenance::fraseDoAdmin(const RegistryDefinition& def) {
    const donos::ColunasDaEmpresa* cl = donos::colunasDoRegistro(def.nome);
    QStringList nomes;
    for (const Campo& c : def.campos)
        if (c.soAdmin || (cl && !c.coluna.isEmpty() && cl->doAdmin.contains(c.coluna.trimmed().toLower()))) {
            QString n = (c.rotulo.isEmpty() ? c.legenda : c.rotulo).trimmed();
            if (n.endsWith(u':')) n.chop(1);
            if (!n.isEmpty()) nomes << n.trimmed();
        }
    if (nomes.isEmpty()) return {};
    const QString lista = nomes.size() == 1 ? nomes.first()
                                            : nomes.mid(0, nomes.size() - 1).join(QStringLiteral(", ")) +
                                                  QStringLiteral(" e ") + nomes.last();
    return lista + (nomes.size() == 1 ? QStringLiteral(" é definido") : QStringLiteral(" são definidos")) +
           QStringLiteral(" só pelo Admin: o Salvar de outro usuário os mantém como estão gravados, e a inclusão os "
                          "deixa em branco.");
}

void RegistryMaintenance::montarFraseDoAdmin() {
    const QString frase = fraseDoAdmin(def_);
    if (frase.isEmpty()) return;
    // Anyone but Admin is told why those boxes are closed to him, below the first page's fields
    // unless the registry placed the sentence itself (fraseDoAdminEm).
    QLabel* l = fraseDoAdmin_.data();
    if (!l && !paginas_.isEmpty()) {
        l = new QLabel(paginas_.first());
        l->setObjectName(QStringLiteral("lblSoAdmin"));
        l->setWordWrap(true);
        QLayout* layout = paginas_.first()->layout();
        if (auto* form = qobject_cast<QFormLayout*>(layout)) form->addRow(l);
        else if (auto* grade = qobject_cast<QGridLayout*>(layout)) grade->addWidget(l, grade->rowCount(), 0, 1, -1);
        else if (auto* caixa = qobject_cast<QBoxLayout*>(layout)) caixa->addWidget(l);
    }
    if (!l) return;
    fraseDoAdmin_ = l;
    l->setText(frase);
    l->setVisible(!funcs::fnUsuarioAdmin(globals::gsUsuario));
}

bool RegistryMaintenance::focusNextPrevChild(bool next) {
    QWidget* atual = focusWidget();
    // A control no longer shown hands its focus on because its page is going to the back (a
    // click on another tab): the page clicked is the one to show, so no page turns here.
    if (!tab_ || !atual || virandoPagina_ || !atual->isVisible()) return QWidget::focusNextPrevChild(next);
    // The page of a widget inside the tabs, or -1.
    auto paginaDe = [this](QWidget* w) {
        for (int i = 0; i < tab_->count(); ++i)
            if (tab_->widget(i)->isAncestorOf(w)) return i;
        return -1;
    };
    for (QWidget* w = next ? atual->nextInFocusChain() : atual->previousInFocusChain(); w && w != atual;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // The tab bar is passed over: the pages turn with the focus.
        if (!isAncestorOf(w) || w == tab_->tabBar() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled())
            continue;
        // An editable combo holds the box that has the focus, and hands its own focus to it:
        // the combo is where the focus already is, not the next control.
        if (w->isAncestorOf(atual) || w->focusProxy() == atual) continue;
        const int p = paginaDe(w);
        if (p < 0 ? !w->isVisible() : !w->isVisibleTo(tab_->widget(p))) continue;
        if (p >= 0 && p != tab_->currentIndex()) {
            // The page that goes to the back hands its focus on by the plain rule meanwhile.
            virandoPagina_ = true;
            tab_->setCurrentIndex(p);
            virandoPagina_ = false;
        }
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

QWidget* RegistryMaintenance::pagina(int i) const { return i < paginas_.size() ? paginas_[i] : nullptr; }

QList<Campo> RegistryMaintenance::todos() const { return def_.chaves + def_.campos; }

const Campo* RegistryMaintenance::campoDe(const QString& controle) const {
    for (const Campo& c : def_.chaves)
        if (c.controle == controle) return &c;
    for (const Campo& c : def_.campos)
        if (c.controle == controle) return &c;
    return nullptr;
}

QWidget& RegistryMaintenance::widgetDe(const Campo& c) const {
    return achar(*this, c.tipo == Tipo::Opcao ? c.controle + QStringLiteral("Grupo") : c.controle);
}

QString RegistryMaintenance::valorCampo(const QString& controle) const {
    if (const Campo* c = campoDe(controle)) return valor(*this, *c);
    return this->controle<QLineEdit>(controle).text();
}

void RegistryMaintenance::definirCampo(const QString& controle, const QString& texto) {
    if (const Campo* c = campoDe(controle)) definirValor(*this, *c, texto);
    else this->controle<QLineEdit>(controle).setText(texto);
}

Contexto RegistryMaintenance::contexto() const {
    Contexto ctx;
    ctx.campo = [this](const QString& n) { return valorCampo(n); };
    ctx.busca = busca_;
    ctx.chave = chave_;
    ctx.carimbo = carimbo_;
    return ctx;
}

bool RegistryMaintenance::antes(Passo p) {
    auto it = def_.antes.find(p);
    return it == def_.antes.end() || it->second(*this);
}

void RegistryMaintenance::depois(Passo p) {
    if (auto it = def_.depois.find(p); it != def_.depois.end()) it->second(*this);
}

void RegistryMaintenance::acao(Acao a, const std::function<void()>& f) { FormHelper::trap(def_.frase(a), f); }

void RegistryMaintenance::posicionar() { forms::posicionar(*this, 50); }

// ---- load and activation ------------------------------------------------------------------

void RegistryMaintenance::carregar() {
    // The registry windows' loads report with the general sentence, and stay open.
    FormHelper::trap(def_.frase(Acao::Carga), [&] {
        if (!antes(Passo::Carga)) return;
        if (def_.posicionaNaCarga) posicionar();
        iModo_ = 0;
        const Contexto ctx = contexto();
        for (const Campo& c : todos())
            if (!preencherCombo(*this, c, ctx)) return;   // its routine has told the user
        if (def_.cancelaNaCarga) Cancelar();
        depois(Passo::Carga);
    });
}

void RegistryMaintenance::ativar() {
    // Runs after the form check: the window goes back to its place and the key gets the focus.
    if (!antes(Passo::Ativacao)) return;
    posicionar();
    if (!def_.chaves.isEmpty())
        if (QWidget& w = widgetDe(def_.chaves.first()); w.isEnabled()) w.setFocus();
    depois(Passo::Ativacao);
}

// ---- EnabCad ------------------------------------------------------------------------------

void RegistryMaintenance::EnabCad(bool Enab) {
    if (!antes(Passo::EnabCad)) return;
    aplicarEstado(Enab);
    depois(Passo::EnabCad);
}

void RegistryMaintenance::aplicarEstado(bool enab) {
    for (QPushButton* b : {cmdLocalizar_, cmdAdiciona_, cmdImprime_, cmdExporta_})
        if (b) b->setEnabled(!enab);
    for (QPushButton* b : {cmdSalvar_, cmdCancelar_}) b->setEnabled(enab);
    for (QWidget* f : paginas_) f->setEnabled(enab);
    // What "Admin" alone sets stays closed to anyone else, its button too.
    const bool admin = funcs::fnUsuarioAdmin(globals::gsUsuario);
    for (const Campo& c : def_.campos)
        if (c.soAdmin) {
            widgetDe(c).setEnabled(admin);
            if (!c.botao.isEmpty()) achar(*this, c.botao).setEnabled(admin);
        }
    const bool incluindo = iModo_ == 1;
    if (cmdExcluir_) cmdExcluir_->setEnabled(incluindo ? !enab : enab);
    for (const Campo& c : def_.chaves)
        widgetDe(c).setEnabled(incluindo ? enab : !enab);
}

// ---- the key the list hands back ----------------------------------------------------------

QStringList RegistryMaintenance::chaveDaLista() const {
    const qsizetype n = def_.lista.retorno.size();
    if (n <= 1) return {strKey};
    QStringList partes = strKeys.mid(0, n);
    while (partes.size() < n) partes << QString();
    return partes;
}

void RegistryMaintenance::definirChaveDaLista(const QStringList& partes) {
    if (def_.lista.retorno.size() <= 1) {
        strKey = partes.value(0);
        return;
    }
    strKeys = partes.mid(0, def_.lista.retorno.size());
}

void RegistryMaintenance::mostrarLista() {
    // A list of its own that gives the chosen parts as its answer.
    if (def_.lista.escolher) {
        definirChaveDaLista(def_.lista.escolher(*this));
        return;
    }
    std::unique_ptr<RegistrySearch> lista(def_.lista.fabrica ? def_.lista.fabrica(*this) : new RegistrySearch(*this));
    // The query runs before the show: a failure reaches Localizar's error box and nothing opens.
    lista->carregar();
    FormHelper::mostrarModal(*lista);
}

// ---- actions ------------------------------------------------------------------------------

void RegistryMaintenance::Localizar() {
    if (!antes(Passo::Localizar)) return;
    bool faltaParte = false, algumaParte = false;
    QStringList procurada;
    for (const Campo& c : def_.chaves) {
        const QString v = valor(*this, c);
        const bool necessaria = def_.partesParaLer <= 0 || procurada.size() < def_.partesParaLer;
        faltaParte = faltaParte || (necessaria && v.isEmpty());
        algumaParte = algumaParte || !v.isEmpty();
        procurada << v;
    }
    if (def_.pesquisaParcial) faltaParte = !algumaParte;
    if (!faltaParte && !def_.pesquisa.vazia()) {
        busca_ = procurada;
        const odbc::Recordset achados = executar(def_.pesquisa);
        if (achados.isOpen() && achados.recordCount() == 1) {
            procurada.clear();
            for (const QString& coluna : def_.lista.retorno) procurada << textoColuna(achados, coluna);
        } else {
            faltaParte = true;
        }
    }
    const bool daLista = faltaParte;
    if (faltaParte) {
        const qint32 opcao = globals::glOpcaoMenuAtual;
        mostrarLista();
        if (def_.restauraOpcaoMenu) globals::glOpcaoMenuAtual = opcao;
        procurada = chaveDaLista();
        // A required part left empty: the list was left without a choice.
        if (procurada.isEmpty() || procurada.mid(0, def_.lista.partesObrigatorias).contains(QString())) return;
        definirChaveDaLista({});
        if (def_.lista.aparaRetorno)
            for (QString& p : procurada) p = p.trimmed();
    }
    busca_ = procurada;
    const Chamada& leitura = daLista && !def_.leituraDaLista.vazia() ? def_.leituraDaLista : def_.leitura;
    odbc::Recordset rs = registries::executarDoUsuario(leitura, def_.leituraPorUsuario, contexto());
    if (semLinhas(rs) || (!visibilidade::Regra::atual().todos() && !linhaDoUsuario(rs))) {
        mostrar(paraOUsuario(def_.naoEncontrado, def_.naoEncontradoDoUsuario));
        if (def_.selecionaChaveNaoEncontrada && !def_.chaves.isEmpty()) focar(*this, def_.chaves.first().controle, true);
        return;
    }
    iModo_ = 2;
    EnabCad(true);
    chave_.clear();
    for (const QString& col : def_.colunasChave) chave_ << textoColuna(rs, col);
    carimbo_ = def_.colunaCarimbo.isEmpty() ? QString() : textoColuna(rs, def_.colunaCarimbo);
    // Held until the next Localizar, for the hooks of the fill and of the end of Localizar.
    lido_ = rs;
    if (antes(Passo::Preenche)) {
        for (const Campo& c : todos())
            if (!c.coluna.isEmpty()) definirValor(*this, c, textoColuna(rs, c.coluna));
        depois(Passo::Preenche);
    }
    depois(Passo::Localizar);
}

void RegistryMaintenance::Adiciona() {
    if (!antes(Passo::Adiciona)) return;
    iModo_ = 1;
    EnabCad(true);
    for (const Campo& c : def_.chaves) limpar(*this, c);
    if (!def_.chaves.isEmpty()) focar(*this, def_.chaves.first().controle, false);
    depois(Passo::Adiciona);
}

void RegistryMaintenance::Cancelar() {
    if (!antes(Passo::Cancelar)) return;
    iModo_ = 0;
    chave_ = QStringList{def_.chaveInicial};
    carimbo_.clear();
    for (const Campo& c : def_.campos) limpar(*this, c);
    for (const Campo& c : def_.chaves) limpar(*this, c);
    EnabCad(false);
    // At load the window is not shown yet: no focus to give.
    if (!def_.chaves.isEmpty())
        if (QWidget& w = widgetDe(def_.chaves.first()); w.isVisible()) w.setFocus();
    depois(Passo::Cancelar);
}

bool RegistryMaintenance::linhaDoUsuario(const odbc::Recordset& rs) const {
    if (def_.doUsuario) return def_.doUsuario(rs);
    // A key typed as it stands (a store a combo does not offer) reads the row it names: the row's
    // own administrator and store, where its key carries them, must be his.
    const alcance::Linha l = linhaDaChave([&](int, const QString& coluna) { return textoColuna(rs, coluna.trimmed()); });
    const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
    return (l.administradora.isEmpty() || regra.administradoras().contem(l.administradora)) &&
           (!l.loja || regra.lojas().contem(*l.loja));
}

alcance::Linha RegistryMaintenance::linhaDaChave(const std::function<QString(int, const QString&)>& valor) const {
    const auto e = [](const QString& coluna, const char* nome) {
        return coluna.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
    };
    alcance::Linha alvo;
    for (int i = 0; i < def_.colunasChave.size(); ++i) {
        const QString& coluna = def_.colunasChave[i];
        const bool administradora = e(coluna, "Adm_Codigo_Admin");
        if (!administradora && !e(coluna, "Loj_Numero_Loja")) continue;
        const QString v = valor(i, coluna).trimmed();
        if (v.isEmpty()) continue;
        if (administradora) alvo.administradora = v;
        // A store that is not a number is none he holds.
        else alvo.loja = fmt::plainWhole<qint32>(v).value_or(-1);
    }
    return alvo;
}

alcance::Onde RegistryMaintenance::ondeDaChave(bool inclusao) const {
    // A definition without key columns names no row.
    if (def_.colunasChave.isEmpty()) return alcance::Onde::nenhuma();
    alcance::Onde onde = alcance::Onde::todas();
    for (int i = 0; i < def_.colunasChave.size(); ++i) {
        const QString coluna = def_.colunasChave[i].trimmed();
        onde = onde.e(alcance::Onde::igual(coluna, (inclusao ? valorDaColuna(coluna) : chave_.value(i)).trimmed()));
    }
    return onde;
}

Contexto RegistryMaintenance::contextoDaEscrita() const {
    Contexto ctx = contexto();
    if (funcs::fnUsuarioAdmin(globals::gsUsuario)) return ctx;
    ctx.campo = [this](const QString& controle) {
        const Campo* c = campoDe(controle);
        if (!c || !c->soAdmin) return valorCampo(controle);
        // As the base holds it (an inclusion: empty), in the form the call takes.
        const QString v = doAdmin_.value(controle);
        return c->converte ? c->converte(v) : v;
    };
    return ctx;
}

void RegistryMaintenance::lerDoAdmin(alcance::Conferencia& conf) {
    QStringList colunas;
    for (const Campo& c : def_.campos)
        if (c.soAdmin) colunas << c.coluna;
    if (colunas.isEmpty()) return;
    const odbc::Recordset rs = conf.travarLinhas(colunas, tabelaEscrita(), ondeDaChave());
    // A row gone meanwhile: the change's own call says so.
    if (semLinhas(rs)) return;
    for (const Campo& c : def_.campos)
        if (c.soAdmin) doAdmin_.insert(c.controle, textoColuna(rs, c.coluna));
}

void RegistryMaintenance::carimbarUsuario(const alcance::Prova& p, Base base, bool inclusao) const {
    // The row of the key, as the write held it.
    const QString conexao = database::connection(base);
    const QString texto = QStringLiteral("UPDATE %1 SET %2 = %3 %4")
                              .arg(tabelaEscrita(), def_.colunaDoUsuario, modDralo::fnAspas(globals::gsUsuario),
                                   ondeDaChave(inclusao).texto(conexao));
    database::naConexao(conexao, database::Envio::noAlcance(p, texto));
}

QString RegistryMaintenance::tabelaEscrita() const {
    if (!def_.tabela.isEmpty()) return def_.tabela;
    const donos::ColunasDaEmpresa* cl = donos::colunasDoRegistro(def_.nome);
    return cl ? cl->tabela : QString();
}

alcance::Linha RegistryMaintenance::alcanceDaEscrita(bool inclusao) const {
    return linhaDaChave([&](int i, const QString& coluna) { return inclusao ? valorDaColuna(coluna) : chave_.value(i); });
}

QString RegistryMaintenance::valorDaColuna(const QString& coluna) const {
    QString valor;
    for (const QList<Campo>* lista : {&def_.chaves, &def_.campos})
        for (const Campo& c : *lista)
            if (c.coluna.trimmed().compare(coluna.trimmed(), Qt::CaseInsensitive) == 0) valor = valorCampo(c.controle);
    return valor;
}

QList<alcance::Linha> RegistryMaintenance::donosDoQueSeGrava(alcance::Conferencia& conf) const {
    // The administrators' and the stores' own registries: an inclusion there makes one that is
    // nobody's yet, and their own routines hold what else it reaches.
    if (def_.criaDono) return {};
    QStringList administradoras = {QStringLiteral("Adm_Codigo_Admin")}, lojas = {QStringLiteral("Loj_Numero_Loja")};
    const donos::Declaracao* d = def_.tabela.isEmpty() ? nullptr : donos::de(def_.tabela);
    if (d) {
        administradoras += d->administradoras;
        lojas += d->lojas;
    }
    QList<alcance::Linha> linhas;
    for (const QString& c : administradoras)
        if (const QString v = valorDaColuna(c).trimmed(); !v.isEmpty()) linhas << alcance::Linha{v, std::nullopt};
    for (const QString& c : lojas)
        // A store that is not a number is none he holds.
        if (const QString v = valorDaColuna(c).trimmed(); !v.isEmpty())
            linhas << alcance::Linha{QString(), fmt::plainWhole<qint32>(v).value_or(-1)};
    conf.linhas(linhas);
    // The rows its keys name (a file type's origin): held, with their own owners.
    if (d)
        for (const donos::Pela& p : d->pela) {
            if (p.nossas.size() != 1) continue;
            const QString v = valorDaColuna(p.nossas.first()).trimmed();
            if (v.isEmpty()) continue;
            const QList<alcance::Linha> deles = conf.travarDono(p.tabela, alcance::Onde::igual(p.deles.first(), v));
            conf.linhas(deles);
            linhas += deles;
        }
    return linhas;
}

bool RegistryMaintenance::escrever(const Chamada& c, bool exclusao) {
    try {
        if (c.rotina) {
            c.rotina(*this);
        } else {
            // The mechanism's own write of a row that carries an administrator or a store: his at
            // the moment it is written, whatever the window showed when it was read, and the
            // owners the row will carry (an inclusion's, a change's), key or not, his as well.
            const bool inclusao = &c == &def_.inclusao;
            const alcance::Linha alvo = inclusao ? alcance::Linha{} : alcanceDaEscrita(false);
            doAdmin_.clear();
            registries::gravarNoAlcance(
                c.base, exclusao ? QStringLiteral("Nada foi excluído.") : QStringLiteral("Nada foi gravado."),
                [this, &c, alvo, inclusao, exclusao](alcance::Conferencia& conf) -> alcance::Depois {
                    // Owned through a column that is not the key: the row as it stands, held, is his.
                    const bool lida = !def_.tabela.isEmpty() && !inclusao;
                    if (lida) conf.linhas(conf.travarDono(def_.tabela, ondeDaChave()));
                    conf.linhas({alvo});
                    if (!inclusao) lerDoAdmin(conf);
                    const QList<alcance::Linha> donos = exclusao ? QList<alcance::Linha>{} : donosDoQueSeGrava(conf);
                    // An inclusion in its table: the one new row, held by the owners it will
                    // carry (none: a row of the company's).
                    if (inclusao && !def_.tabela.isEmpty())
                        conf.porValor(def_.tabela, donos.isEmpty() ? QList<alcance::Linha>{alcance::Linha{}} : donos);
                    // The row an inclusion's call creates, by the key it takes (it refuses one
                    // that exists): the call may name it.
                    if (inclusao)
                        if (const donos::Chamada* d = donos::chamada(c.procedimento))
                            for (const donos::Chamada::Linha& k : d->linhas)
                                if (k.nova && k.colunas.size() == 1)
                                    conf.nova(k.tabela, k.colunas.first(), valorDaColuna(k.colunas.first()));
                    QStringList chave;
                    for (const QString& k : def_.colunasChave) chave << k.trimmed();
                    // The row stamped with its user after the call: by its key, held.
                    if (!exclusao && !def_.colunaDoUsuario.isEmpty() && !lida && !chave.isEmpty())
                        conf.travarLinhas(chave, tabelaEscrita(), ondeDaChave(inclusao));
                    // Without its table, the call writes the row of its key, whose administrator
                    // and store own it (held above: the key held, or the new row's values). An
                    // inclusion that makes an administrator or a store writes one that is
                    // nobody's yet, held by its key: its procedure refuses a key a row already holds.
                    if (def_.tabela.isEmpty())
                        if (const donos::Chamada* d = donos::chamada(c.procedimento)) {
                            const bool novo = inclusao && def_.criaDono;
                            const alcance::Linha dono = inclusao ? alcanceDaEscrita(true) : alvo;
                            for (const QString& t : d->grava) {
                                if (novo && !chave.isEmpty()) conf.travarLinhas(chave, t, ondeDaChave(true));
                                else if (!dono.administradora.isEmpty() || dono.loja) conf.porValor(t, {dono});
                            }
                        }
                    // The mechanism's calls write the row of the key alone.
                    return alcance::Depois::soOQueSegurou();
                },
                [&](const alcance::Prova& p) {
                    registries::Contexto ctx = contextoDaEscrita();
                    ctx.prova = &p;
                    if (def_.colunaDoUsuario.isEmpty() || exclusao) {
                        registries::executar(c, ctx);
                        return true;
                    }
                    // The row and who wrote it, together.
                    UnitOfWork tx(database::shared(), database::connection(c.base));
                    registries::executar(c, ctx);
                    carimbarUsuario(p, c.base, inclusao);
                    tx.commit();
                    return true;
                });
        }
        return true;
    } catch (const Recusa& r) {
        mostrar(r.mensagem);
        return false;
    } catch (const AppError& e) {
        // The write was rolled back; the user is told what in his data the base would not take,
        // and the window stays as it was.
        if (const std::optional<Restricao> r = restricaoRecusada(e, exclusao)) {
            mostrar(mensagemDeRecusa(def_, *r));
            return false;
        }
        // A procedure's refusal the registry knows is a sentence for the user, not a fault.
        if (const std::optional<QString> frase = recusaDoProcedimento(e);
            frase && def_.recusasDoProcedimento.contains(*frase)) {
            mostrar({*frase, 48, QStringLiteral("Atenção!")});
            return false;
        }
        throw;
    }
}

bool RegistryMaintenance::registroLido(const odbc::Recordset& linha) const {
    if (iModo_ != 2) return false;
    for (int i = 0; i < def_.colunasChave.size(); ++i)
        if (textoColuna(linha, def_.colunasChave[i]).trimmed().compare(chave_.value(i).trimmed(), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool RegistryMaintenance::outroRegistro(const odbc::Recordset& lido) const {
    odbc::Recordset rs = lido;
    if (semLinhas(rs)) return false;
    for (rs.moveFirst(); !rs.isEOF(); rs.moveNext())
        if (!registroLido(rs)) return true;
    return false;
}

bool RegistryMaintenance::duplicado() {
    for (const Duplicidade& d : def_.duplicidades) {
        if (iModo_ == 2) {
            const Campo* c = d.campoAlterado.isEmpty() ? nullptr : campoDe(d.campoAlterado);
            if (!c) continue;
            const QString lido = semLinhas(lido_) ? QString() : textoColuna(lido_, c->coluna);
            if (valorCampo(c->controle).trimmed() == lido.trimmed()) continue;
        }
        const odbc::Recordset linhas = executar(d.leitura);
        const bool repetido =
            d.colunaNome.isEmpty()
                ? outroRegistro(linhas)
                : !nomes::nomeParecido(linhas, d.colunaNome, valorCampo(d.foco),
                                       [this](const odbc::Recordset& r) { return registroLido(r); })
                       .isEmpty();
        if (repetido) {
            mostrar(d.mensagem);
            const QString foco = iModo_ == 2 ? d.campoAlterado : d.foco;
            if (!foco.isEmpty()) focar(*this, foco, true);
            return true;
        }
    }
    return false;
}

void RegistryMaintenance::Salvar() {
    if (!antes(Passo::Salvar)) return;
    for (const Obrigatorio& o : def_.obrigatorios) {
        QString v = valorCampo(o.controle);
        if (o.apara) v = v.trimmed();
        if (v.isEmpty()) {
            mostrar(o.mensagem);
            if (o.moveFoco) focar(*this, o.foco.isEmpty() ? o.controle : o.foco, false);
            return;
        }
    }
    if (iModo_ == 1 && !def_.inclusao.vazia()) {
        if (duplicado()) return;
        if (!escrever(def_.inclusao)) return;
        mostrar(paraOUsuario(def_.incluido, def_.incluidoDoUsuario));
    } else if (iModo_ == 2 && !def_.alteracao.vazia()) {
        if (duplicado()) return;
        if (!escrever(def_.alteracao)) return;
        mostrar(def_.alterado);
    }
    Cancelar();
    depois(Passo::Salvar);
}

void RegistryMaintenance::Excluir() {
    if (def_.exclusao.vazia() || !antes(Passo::Excluir)) return;
    if (ui::MsgBox(QStringLiteral("Deseja realmente excluir este registro?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Atenção!")) != ui::vbYes) {
        depois(Passo::NaoExclui);
        return;
    }
    if (!escrever(def_.exclusao, true)) return;
    Cancelar();
    depois(Passo::Excluir);
}

void RegistryMaintenance::Imprime() {
    const Impressao& p = def_.impressao;
    if (p.vazia() || !antes(Passo::Imprime)) return;
    if (!relatorio_) relatorio_ = report::createEngine();
    report::Engine& e = *relatorio_;
    e.reset();
    e.setWindowTitle(p.titulo);
    e.setReportFileName(relatorio::modelo(p.modelo, database::connection()));
    e.setFormula(0, relatorio::formula(QStringLiteral("sistema"), relatorio::sistema()));
    if (p.montaSql) {
        const visibilidade::Regra regra = visibilidade::Regra::atual().lidaUmaVez();
        e.setSqlQuery(database::ConsultaDeRelatorio(
            database::Envio::daRegra(regra, p.colunas, [&](const QString&) { return p.montaSql(regra); })));
    }
    e.setWindowState(report::WindowState::Maximized);
    e.setConnect(funcs::FC_Conexao_Relatorio());
    e.run();
    // The code is given, so the print is logged whatever option the window runs under.
    sbGravaLogAtividade(globals::gsUsuario, p.codigoLog, QString(), nullptr, QString(), QString());
    depois(Passo::Imprime);
}

void RegistryMaintenance::Exportar() {
    const Exportacao& x = def_.exportacao;
    if (x.vazia() || !antes(Passo::Exportar)) return;
    const QString caminho = frm_Exportacao::mostrar(x.legenda.isEmpty() ? windowTitle() : x.legenda, this);
    if (caminho.trimmed().isEmpty()) return;
    struct Travados {
        QList<QPushButton*> botoes;
        ~Travados() {
            for (QPushButton* b : botoes) b->setEnabled(true);
        }
    } travados;
    if (x.travaBotoes) {
        travados.botoes = {cmdExporta_, &forms::botaoPadrao(*this, QStringLiteral("cmdSair"))};
        for (QPushButton* b : travados.botoes) b->setEnabled(false);
    }
    // The row records the user's request, so it is written before the query: a query that
    // fails still leaves its trace.
    sbGravaLogAtividade(globals::gsUsuario, x.codigoLog, x.texto + QStringLiteral(" p/ ") + caminho);
    const odbc::Recordset rs = registries::executarDoUsuario(x.consulta, x.consultaPorUsuario, contexto());
    ListExport::Options o;
    o.columns = x.colunas;
    ListExport::exportList(caminho, rs, o);
    depois(Passo::Exportar);
}

void RegistryMaintenance::Sair() { close(); }
