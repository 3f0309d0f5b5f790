#pragma once
// A registry as data: everything that one maintenance window and its search list need beside
// what every registry shares. One controller (RegistryMaintenance) and one list
// (RegistrySearch) run every definition; a registry that needs more adds hooks and controls
// of its own, never a copy of the controller.
#include "session/Visibilidade.h"
#include "data_access/CallText.h"
#include "data_access/Database.h"
#include "forms/Layout.h"
#include "forms/ListExport.h"
#include "platform/odbc/RecordsetModel.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class QComboBox;
class QWidget;
class RegistryMaintenance;
class RegistrySearch;

namespace registries {

// The base a call runs on: the chosen system's data base or the access-control base.
using database::Base;

// Where one argument of a call text comes from.
enum class Origem {
    Campo,      // a control's value (of the window that runs the call)
    Busca,      // the key part being looked for by Localizar (typed or handed back by the list)
    Chave,      // the held key part of the record Localizar read
    Carimbo,    // the held change stamp (Data_Hora_Altr as the read gave it)
    Usuario,    // gsUsuario
    Nulo,       // the bare word NULL
    Literal     // a fixed text, written as it is
};

// How a value is written into the call text.
enum class Aspas {
    Texto,         // between single quotes, inner quotes doubled; '' when empty
    TextoOuNulo,   // as Texto, NULL when empty
    Numero,        // bare; NULL when empty
};

struct Arg {
    Origem origem = Origem::Nulo;
    QString nome;      // control name (Campo), literal text (Literal)
    int parte = 0;     // key part (Busca, Chave)
    Aspas aspas = Aspas::Texto;
    QString nulo = QStringLiteral("NULL");   // the word an absent value is written as
};
// Short forms for the definitions.
inline Arg campo(const QString& controle, Aspas a = Aspas::Texto) { return {Origem::Campo, controle, 0, a}; }
inline Arg busca(int parte = 0, Aspas a = Aspas::Texto) { return {Origem::Busca, {}, parte, a}; }
inline Arg chave(int parte = 0, Aspas a = Aspas::Texto) { return {Origem::Chave, {}, parte, a}; }
inline Arg carimbo() { return {Origem::Carimbo, {}, 0, Aspas::Texto}; }
inline Arg usuario() { return {Origem::Usuario, {}, 0, Aspas::Texto}; }
inline Arg nulo() { return {Origem::Nulo, {}, 0, Aspas::Texto}; }
inline Arg literal(const QString& texto) { return {Origem::Literal, texto, 0, Aspas::Texto}; }
// The same argument with another word for an absent value ("Null").
inline Arg comNulo(Arg a, const QString& palavra) { a.nulo = palavra; return a; }

// One database call: a procedure and its arguments in order ("NAME a, b, c"), or a routine
// of the registry in its place (several statements in one transaction, a business class).
struct Contexto;
struct Chamada {
    QString procedimento;
    QList<Arg> args;
    Base base = Base::Dados;
    std::function<void(RegistryMaintenance&)> rotina;
    // A read of the registry's own in place of the procedure (a business class's query),
    // given the values the arguments would be taken from.
    std::function<odbc::Recordset(const Contexto&)> leitura;
    // The blanks of the call's text where it has its own ("             , " between arguments).
    database::Separators separadores;
    // A write run alone in a transaction of its own (ExecutarTransacaoSQL with one text).
    bool transacao = false;
    bool vazia() const { return procedimento.isEmpty() && !rotina && !leitura; }
};

// A message box as the registry shows it; an empty title shows the program's title.
struct Mensagem {
    QString texto;
    int icone = 64;   // vbInformation
    QString titulo;
};

enum class Tipo {
    Texto,     // text box
    Mascara,   // masked edit (a text box with an input mask)
    Combo,     // data combo: lists one column, bound to another
    Data,      // date picker
    Marca,     // check box
    Opcao,     // option buttons of one control array
    Centavos   // a unit value typed as digits that fill it from the right (a MoneyBox in its Cents mode); sent as "1234.56"
};

// One control that carries a column: a key part or a field.
struct Campo {
    QString controle;           // objectName
    Tipo tipo = Tipo::Texto;
    QString coluna;             // the read's column that fills it; empty: not filled by the read
    QString nomeRotulo;         // the label's objectName
    QString rotulo;             // the label's text
    int tamanho = 0;            // maximum length (text boxes)
    QString mascara;            // input mask (masked edits)
    int pagina = 0;             // the tab page of the edit frame it stands on
    // The value that stands for "not given" in a control that cannot be blank (a date picker's
    // 01/01/1900): read as empty, and what emptying the control puts back.
    QString semValor;
    // Data combos: where the rows come from (run at load), the column shown and the bound one.
    Chamada origem;
    QString colunaLista, colunaVinculada;
    // Or a routine that fills it (FC_Preenche_Administradoras); false ends the load there.
    std::function<bool(QComboBox&)> preenche;
    // Check boxes: the values written and read ("1"/"0").
    QString marcado = QStringLiteral("1"), desmarcado = QStringLiteral("0");
    // Option buttons: one caption and written value per index; the read picks the first
    // index whose value equals the column trimmed, else 'padrao', which Cancelar selects too.
    QList<QPair<QString, QString>> opcoes;
    int padrao = 0;
    // Option buttons that carry names of their own (one per index) instead of the array's.
    QStringList nomesOpcoes;
    // The read of a value no option holds (a Null) chooses none, instead of 'padrao'.
    bool nenhumaSemValor = false;
    QString legenda;            // caption of a check box
    // The value as the calls and checks take it, from the control's own (a number from its
    // digits, a time without its colon); none: the control's value as it is.
    std::function<QString(const QString&)> converte;
    bool segueFoco = false;     // its tab page comes to the front when it takes the focus
    bool soDigitos = false;     // text boxes: only digits can be typed
    // The box was left (lost the focus, or Enter): a check of the registry's own.
    std::function<void(RegistryMaintenance&)> aoSair;
    // A button beside the control ("Procurar"): its objectName, caption and action.
    QString botao, legendaBotao;
    std::function<void(RegistryMaintenance&)> aoClicar;
    // A label after the control (its unit, "dias"): its objectName and text.
    QString nomeUnidade, unidade;
    // Set by "Admin" alone: the company-wide registries' classification (donos::colunasDaEmpresa)
    // marks it as the window is made. Closed to anyone else, whose save writes it as the base
    // holds it, read under lock in the save's transaction from the registry's table, and whose
    // inclusion writes it empty.
    bool soAdmin = false;
};

// A text box that a column fills, with its label named "lbl" and the box's name without its
// three-letter prefix ("txtNome" gives "lblNome").
inline Campo campoTexto(const QString& controle, const QString& coluna, const QString& rotulo, int tamanho,
                        int pagina = 0) {
    return {.controle = controle, .coluna = coluna, .nomeRotulo = "lbl" + controle.mid(3), .rotulo = rotulo,
            .tamanho = tamanho, .pagina = pagina};
}

// A required field of Salvar.
struct Obrigatorio {
    QString controle;
    bool apara = false;   // blanks alone count as empty
    Mensagem mensagem;
    QString foco;         // empty: the control itself
    bool moveFoco = true; // false: the focus stays where it was
};

// A duplicate check of Salvar while including: a read that must find no row. A field that stays
// open while altering and must stay unique is checked on the change too, when the change gives it
// a value other than the one read (a duplicate the base already held is not this change's): the
// read may then find the record itself (its key columns those held), never another.
struct Duplicidade {
    Chamada leitura;
    Mensagem mensagem;
    QString foco;         // the box that gets the focus with its text selected
    QString campoAlterado;   // that field, checked on a change and focused then; empty: not checked
    // A name a person picks the row by: 'leitura' reads every row, and the box 'foco' repeats a
    // row whose column 'colunaNome' reads as it (nomes::seLeComo: case, blanks, accents, invisible
    // characters and look-alike letters aside), not only one the base finds equal. Empty: the
    // read's rows are the repeats.
    QString colunaNome;
};

struct Impressao {
    QString modelo;        // template name without suffix ("REL_CR_ACQUIRER")
    QString titulo;        // preview window title
    qint32 codigoLog = 0;  // activity-log code (6020xx)
    // A query that replaces the template's, composed at each print under the user's rule: its
    // text holds the rule's condition on 'colunas' (a text without it is refused); none: the
    // template's own.
    std::function<QString(const visibilidade::Regra& regra)> montaSql;
    visibilidade::Colunas colunas;
    bool vazia() const { return modelo.isEmpty(); }
};

struct Exportacao {
    Chamada consulta;
    Chamada consultaPorUsuario;   // users other than "Admin"; empty: the same query
    QList<ListExport::Column> colunas;
    qint32 codigoLog = 0;
    QString texto;         // log text, before " p/ " and the path
    QString legenda;       // the export dialog's caption; empty: the window's own
    // Exportar and Sair disabled while the file is written, enabled again however it ended.
    bool travaBotoes = false;
    bool vazia() const { return consulta.vazia(); }
};

// A filter control of the filtered list and the criterion it adds ("%1" = the value, quotes
// doubled), applied to the rows held; or, when the list queries again, only its value.
struct Filtro {
    Campo controle;
    QString criterio;
    // A check of the value held before it applies (FC_Valida_Administradora); false ends Localizar.
    std::function<bool(QWidget&)> valida;
    // The criterion when the control holds no value (an IN list of the user's codes); empty: none.
    std::function<QString()> semValor;
};

// What the list does when it has no row to show.
enum class Vazio {
    Nada,           // nothing: Selecionar then ends in the error box
    FechaLista,     // a message, then the list closes itself
    Verifica,       // VerficaRecordset: a message, Selecionar and the grid disabled
    Habilita        // no message: Selecionar enabled exactly when there are rows
};

// Where a list puts the focus.
enum class Foco {
    Grade,          // the grid, at each activation and when rows are found
    Filtro,         // the first filter box, at each activation and after each search
    GradeAoLimpar   // left alone at activation; the grid after Limpar
};

struct ColunaLista {
    QString legenda;
    QString campo;
    odbc::ColumnFormat formato = odbc::ColumnFormat::Text;   // Date: shown as day/month/year
};

struct Lista {
    QString nome;            // objectName of the list ("frm_Cad_Acquirer_2")
    QString legenda;
    QString grade;           // the grid ("dgAcquirer")
    QString controleDados;   // the data control ("adoAcquirer")
    QList<ColunaLista> colunas;
    Chamada consulta;
    Chamada consultaPorUsuario;   // users other than "Admin"; empty: the same query
    Chamada consultaInicial;      // the load's own text, where it differs; empty: the same query
    QList<Filtro> filtros;        // none: the simple shape
    bool consultaDeNovo = false;  // filters query again (args from the filter controls)
    bool renovaAoFiltrar = false; // the list query runs again before the filters apply to its rows
    bool limparRenova = true;     // false: Limpar only empties the filters; the rows stay until Localizar
    bool limparLeDeNovo = false;  // Limpar reads the rows again (Localizar filters the rows held)
    Vazio vazio = Vazio::Nada;
    Mensagem mensagemVazia;
    QStringList retorno;          // columns handed back: one to strKey, several to strKeys
    int partesObrigatorias = 1;   // the leading parts handed back that must not be empty
    int largura = 560;            // the list's width at opening, in pixels
    bool aparaRetorno = false;    // the key handed back is read with its blanks removed
    QString legendaSelecionar = QStringLiteral("S&elecionar");
    QString quadroFiltros = QStringLiteral("framFiltros");   // the frame that holds the filters
    QString legendaFiltros;       // its caption; empty: none
    bool ordena = true;           // false: a header click does nothing
    Foco foco = Foco::Grade;
    // The list's own class, when the registry names one.
    std::function<RegistrySearch*(RegistryMaintenance&)> fabrica;
    // The rows as the list shows them to the logged-in user, where a column holds values he may
    // not read (the export types' lists of other administrators); none: as read.
    std::function<void(odbc::Recordset&)> mostrar;
    // A list that is not a RegistrySearch: shown modally, it answers the chosen parts in the
    // order of 'retorno' (empty texts when nothing was chosen).
    std::function<QStringList(RegistryMaintenance&)> escolher;
};

// Steps of the pattern a registry can hook before (false stops the step) or after.
// NaoExclui: the delete question answered No (only 'depois').
enum class Passo { Carga, Ativacao, Localizar, Preenche, Adiciona, Cancelar, Salvar, Excluir, Imprime,
                   Exportar, EnabCad, NaoExclui };

// A write the database refused for a rule of its data: a key another row holds, a value another
// registry does not hold, a row that others name (met by a delete), a value outside its column's
// range.
enum class Restricao { Unica, Referencia, Dependentes, Checagem };

// A write the registry's own checks refused in the base, before anything was written: the window
// shows the sentence and stays as it was, as for a refusal of the base.
struct Recusa {
    Mensagem mensagem;
};

// The sentence of an action's error box, where a registry has its own.
enum class Acao { Carga, Ativacao, Localizar, Adiciona, Cancelar, Salvar, Excluir, Imprime, Exportar };

struct RegistryDefinition {
    QString nome;          // objectName of the maintenance window ("frm_Cad_Acquirer_1")
    QString legenda;
    QString menu;          // its menu item and option code
    qint32 opcao = 0;

    // The key: its controls in framLocaliza (a part each), the columns held as the key of the
    // record read (change and delete name it by them) and the value the held key resets to.
    QList<Campo> chaves;
    QString legendaLocaliza;   // the caption of framLocaliza; empty: none
    QStringList colunasChave;
    // The table the registry writes, when its owners are not its key columns (an origin's
    // administrator): its declaration (session/Donos.h) says whose a row is, read under lock as
    // a change or a delete is written. Empty: the key columns named as an administrator's or a
    // store's are the owners.
    QString tabela;
    // The administrators' and the stores' own registries: an inclusion makes an administrator or a
    // store that is nobody's yet, and is not held against the rule; every other registry's
    // inclusion holds the owners the new row carries.
    bool criaDono = false;
    QString chaveInicial;
    QString colunaCarimbo = QStringLiteral("Data_Hora_Altr");   // empty: no stamp
    // The column a save stamps with the user who made it, in the save's transaction, where the
    // registry's calls take no user (an origin's); empty: none.
    QString colunaDoUsuario;

    // The edit frames, one per tab page (objectName and tab caption), and the fields; none: the
    // window has no tabs, its key controls are the whole record.
    QList<QPair<QString, QString>> paginas = {{QStringLiteral("framCad"), QStringLiteral("Informações Gerais")}};
    QList<Campo> campos;
    // A page the registry lays out itself instead of as a form of captions and boxes: from its
    // fields (each by its control's or its caption's name), the page's layout, declared once
    // with the window's so that its controls keep their place in the tab order.
    using CampoDaPagina = std::function<forms::layout::Item(const QString& nome)>;
    std::map<int, std::function<forms::layout::Layout(RegistryMaintenance&, const CampoDaPagina&)>> formaDaPagina;

    Chamada leitura;       // Localizar (Busca args)
    Chamada leituraPorUsuario;   // users other than "Admin"; empty: the same read
    // For a user other than "Admin": whether the row read is within his rights (a store of his
    // hierarchy, one of his administrators). A row that is not is answered as not found, so a
    // typed key reaches no more than the list offers.
    std::function<bool(const odbc::Recordset&)> doUsuario;
    Chamada leituraDaLista;      // the read of a key the list handed back; empty: the same read
    // A search with the key controls before the read (Busca args): exactly one row gives the
    // key parts (the list's columns), none or several show the list.
    Chamada pesquisa;
    bool pesquisaParcial = false;   // the search runs when any key part is given; the list only when none is
    int partesParaLer = 0;          // the leading key parts a typed read needs (the others may be empty); 0: all
    Chamada inclusao, alteracao, exclusao;   // an empty one: the action is absent
    QList<Obrigatorio> obrigatorios;
    QList<Duplicidade> duplicidades;
    Mensagem incluido{QStringLiteral("O Registro foi incluido com sucesso!"), 64, {}};
    Mensagem alterado{QStringLiteral("O Registro foi alterado com sucesso!"), 64, {}};
    Mensagem naoEncontrado{QStringLiteral("Nenhum registro encontrado!\r\nSe você selecionou o registro na janela "
                                          "de busca, o registro pode ter sido excluido"),
                           64, QStringLiteral("Conciliação")};
    // What a user other than "Admin" is told in their place where what he sees differs from
    // what the base holds (an administrator he adds is his only once the security
    // administration links it to him); an empty text: the same as "Admin".
    Mensagem incluidoDoUsuario, naoEncontradoDoUsuario;
    bool selecionaChaveNaoEncontrada = false;   // the key box gets its text selected
    std::map<Acao, QString> frases;             // error sentences of their own
    // What the window tells of a write the database refused for a rule of its data, where the
    // registry says it its own way; the others get the mechanism's sentence.
    std::map<Restricao, Mensagem> recusas;
    // The sentences its procedures refuse a write with that are a rule of the data, not a fault:
    // shown in their own words in the registry's box ("Atenção!"), not in the general error box.
    QStringList recusasDoProcedimento;

    Impressao impressao;
    Exportacao exportacao;
    Lista lista;

    // The action buttons below the tabs, left to right.
    QStringList ordemDosBotoes = {QStringLiteral("cmdSalvar"), QStringLiteral("cmdCancelar"), QStringLiteral("cmdExcluir"),
                                  QStringLiteral("cmdAjuda"), QStringLiteral("cmdSair")};

    bool restauraOpcaoMenu = false;   // glOpcaoMenuAtual kept aside around the list
    bool posicionaNaCarga = true;     // placed at 50, 50 twips by the load
    bool reposicionaNaAtivacao = false;   // placed, checked and the key focused at each activation
    bool cancelaNaCarga = false;      // the load runs Cancelar

    std::map<Passo, std::function<bool(RegistryMaintenance&)>> antes;
    std::map<Passo, std::function<void(RegistryMaintenance&)>> depois;
    // Controls of the registry's own, added after the pattern's.
    std::function<void(RegistryMaintenance&)> montar;

    QString frase(Acao a) const;
};

}  // namespace registries
