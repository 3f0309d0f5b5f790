#pragma once
// The maintenance window of every registry: finds one record by its key, adds, changes,
// deletes, prints and exports, as its definition says. The state iModo (0 idle, 1 including,
// 2 altering) and EnabCad switch the controls; every action runs under the error box and
// leaves the window in the state the action had reached when it failed.
#include <QLabel>
#include <QPointer>
#include "session/Alcance.h"
#include "platform/odbc/Recordset.h"
#include "forms/Controle.h"
#include "platform/report/Engine.h"
#include "forms_registry/RegistryDefinition.h"
#include "forms_registry/RegistryFields.h"
#include <QHash>
#include <QWidget>
#include <functional>
#include <memory>

class FormHelper;
class QFrame;
class QPushButton;
class QTabWidget;

class RegistryMaintenance : public QWidget {
    Q_OBJECT
public:
    explicit RegistryMaintenance(const registries::RegistryDefinition& def, QWidget* parent = nullptr);
    ~RegistryMaintenance() override;

    // ---- public members the search list hands the chosen key back in: strKey for a key of
    // one part, strKeys for a key of several (as many as the list's 'retorno' declares, in its
    // order)
    QString strKey;
    QStringList strKeys;

    void EnabCad(bool Enab);
    qint16 iModo() const { return iModo_; }
    // A save of its own may turn a change into an insert (iModo 1) without EnabCad: the
    // controls stay as they are and the next Salvar takes the insert's path.
    void passarAIncluir() { iModo_ = 1; }

    // ---- the actions (the buttons run them under the error box)
    void Localizar();
    void Adiciona();
    void Cancelar();
    void Salvar();
    void Excluir();
    void Imprime();
    void Exportar();
    void Sair();

    // ---- for hooks and routines of a registry
    const registries::RegistryDefinition& definicao() const { return def_; }
    FormHelper* base() const { return base_; }
    // A control of the window by its name (a field's or one a registry added); a name the
    // window lacks throws forms::ControleAusente naming both.
    template <class T>
    T& controle(const QString& nome) const {
        return forms::controle<T>(*this, nome);
    }
    template <class T>
    T& controle(const char* nome) const {
        return forms::controle<T>(*this, QString::fromLatin1(nome));
    }
    // The boxes "Admin" alone sets, named in one sentence ("... são definidos só pelo Admin: ..."); "" for none.
    static QString fraseDoAdmin(const registries::RegistryDefinition& def);
    // The label a registry placed itself for that sentence (its page's own place for it); without
    // one, the sentence goes below the first page's fields.
    void fraseDoAdminEm(QLabel& l) { fraseDoAdmin_ = &l; }
    QString valorCampo(const QString& controle) const;       // key parts and fields alike (a box of its own: its text)
    void definirCampo(const QString& controle, const QString& texto);
    QStringList chaveGuardada() const { return chave_; }
    QString carimbo() const { return carimbo_; }
    registries::Contexto contexto() const;
    odbc::Recordset executar(const registries::Chamada& c) const { return registries::executar(c, contexto()); }
    // The same as one of the writes of the run whose proof it carries.
    odbc::Recordset executar(const registries::Chamada& c, const alcance::Prova& p) const {
        registries::Contexto ctx = contexto();
        ctx.prova = &p;
        return registries::executar(c, ctx);
    }
    QWidget* pagina(int i) const;                            // an edit frame
    QTabWidget* SSTab1() const { return tab_; }
    // The key being looked for, while Localizar runs.
    QStringList busca() const { return busca_; }
    // The row the last Localizar read, for the hooks that fill controls of their own.
    const odbc::Recordset& lido() const { return lido_; }

    // The search list's strKey (or strKeys, one text per declared part) as a list; cleared by
    // Localizar.
    QStringList chaveDaLista() const;
    void definirChaveDaLista(const QStringList& partes);

protected:
    // Tab and Backtab go on across the tab pages: a control on a page in the back brings it
    // to the front (its page follows the focus).
    bool focusNextPrevChild(bool next) override;

private:
    void montar();
    void carregar();
    void ativar();
    void aplicarEstado(bool enab);
    bool antes(registries::Passo p);
    void depois(registries::Passo p);
    void mostrarLista();
    // False, after the window's sentence, when the database refused the write for a rule of its data.
    bool escrever(const registries::Chamada& c, bool exclusao = false);
    // The administrator and the store a write of the mechanism's own call reaches, by the key's
    // columns: of the row as it was read (a change, a delete) or of the key typed (an inclusion).
    alcance::Linha alcanceDaEscrita(bool inclusao) const;
    // The value the window's key or fields give the column (any letter case), "" when none does.
    QString valorDaColuna(const QString& coluna) const;
    // The owners the row written will carry, as the window's key and fields give them, held
    // against the rule: the columns its table's declaration names as owners and those named as an
    // administrator's or a store's, key or not, and the rows its keys name (held with theirs).
    QList<alcance::Linha> donosDoQueSeGrava(alcance::Conferencia& conf) const;
    // Whether a row read is within a user's rights: the registry's own test, else the row's
    // administrator and store where its key carries them.
    bool linhaDoUsuario(const odbc::Recordset& rs) const;
    // The administrator and the store of the key's columns named as such, each value as 'valor'
    // gives the key part at its index.
    alcance::Linha linhaDaChave(const std::function<QString(int, const QString&)>& valor) const;
    // The row of the key held (an inclusion's: of the key typed): each key column equal to its
    // value, as a text.
    alcance::Onde ondeDaChave(bool inclusao = false) const;
    // A write's context: for a user other than "Admin", the fields "Admin" alone sets with the
    // values the write read under lock (none read: empty).
    registries::Contexto contextoDaEscrita() const;
    // The table whose row the registry writes: its own, else the company-wide one the
    // classification names for the window; "" for none.
    QString tabelaEscrita() const;
    // The row just written stamped with the user who wrote it (colunaDoUsuario), on the write's proof.
    void carimbarUsuario(const alcance::Prova& p, registries::Base base, bool inclusao) const;
    // The sentence beside the boxes "Admin" alone sets, shown to anyone else.
    void montarFraseDoAdmin();
    // For a user other than "Admin", in a change's transaction: those values of the row held.
    void lerDoAdmin(alcance::Conferencia& conf);
    // The duplicate checks of Salvar: true, after the message, when one found another record.
    bool duplicado();
    // Whether a check's read found a record other than the one being altered (any row while including).
    bool outroRegistro(const odbc::Recordset& lido) const;
    // Whether the current row of a read is the record being altered (its key columns those held).
    bool registroLido(const odbc::Recordset& linha) const;
    void acao(registries::Acao a, const std::function<void()>& f);
    void posicionar();
    QList<registries::Campo> todos() const;
    const registries::Campo* campoDe(const QString& controle) const;
    QWidget& widgetDe(const registries::Campo& c) const;

    registries::RegistryDefinition def_;
    QPointer<QLabel> fraseDoAdmin_;   // the sentence beside the boxes "Admin" alone sets
    FormHelper* base_;
    qint16 iModo_ = 0;
    QStringList chave_;
    QString carimbo_;
    QStringList busca_;
    odbc::Recordset lido_;
    QHash<QString, QString> doAdmin_;   // by control: what lerDoAdmin read for the write
    QTabWidget* tab_ = nullptr;
    bool virandoPagina_ = false;
    QList<QWidget*> paginas_;
    // The action buttons; print, export and delete only where the definition has them.
    QPushButton* cmdLocalizar_ = nullptr;
    QPushButton* cmdAdiciona_ = nullptr;
    QPushButton* cmdImprime_ = nullptr;
    QPushButton* cmdExporta_ = nullptr;
    QPushButton* cmdSalvar_ = nullptr;
    QPushButton* cmdCancelar_ = nullptr;
    QPushButton* cmdExcluir_ = nullptr;
    std::unique_ptr<report::Engine> relatorio_;
};
