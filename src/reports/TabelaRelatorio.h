#pragma once
// The parameter reports as data: one table per report, or per family of reports that read one
// panel the same way, and the one routine that turns a table and its panel into the engine's
// texts. A row of the table says where a parameter goes in each member (a member that does not
// send it has -1), how its name is written, which control of the panel gives its value and by
// which rule. A member says what sets it apart: its title, its template (or the two templates a
// control chooses between), the end date an unticked period sends, the controls of its panel.
//
//   const TabelaRelatorio::Familia kFamilia{{
//       {{0}, "LOJA", Nome::Procedimento, Regra::CodigoLista, "dcLoja%1"},
//       {{1}, "DATA_FINAL", Nome::Procedimento, Regra::DataFinal, "dtpDataFim%1", "chkPeriodo%1", true},
//       {{2}, "NOME_LOJA", Nome::Rotulo, Regra::TextoLista, "dcLoja%1"},
//   }};
//   const TabelaRelatorio::Membro kMembro{.titulo = "…", .modelo = "VENDAS", .painel = "1"};
//   CatalogoRelatorios::registrar<framFiltros1>({4611, …}, {},
//                                              TabelaRelatorio::ramo<framFiltros1>(kFamilia, kMembro));
//
// Control names may hold "%1" (the member's panel number) and "%2" (its plan-type index).
#include "reports/ParametrosRelatorio.h"
#include <QList>
#include <QString>
#include <functional>

class QWidget;
class frmRelat;

namespace TabelaRelatorio {

using ParametrosRelatorio::Nome;

// How a row's value is read from its control.
enum class Regra {
    CodigoLista,       // bound code of a data combo, "-1" when nothing is chosen
    CodigoStatus,      // trimmed bound code of a status combo, "-1" when nothing is chosen
    TextoLista,        // the text a data combo shows, empty when nothing is chosen
    TipoPlano,         // "-1", or "0" and the chosen plan type's item data
    RotuloTipoPlano,   // the plan-type list's text in capitals
    Data,              // the picker's date
    DataInicial,       // the picker's date while the row's period box is ticked, else "01/01/1900"
    DataFinal,         // the same, else the row's default or the member's end-date default
    Usuario,           // the login of the current user
    Marcado01,         // "1" while the box or option is chosen, else "0"
    Marcado10,         // "0" while the box or option is chosen, else "1"
    MarcadoAS,         // "A" while the option is chosen, else "S"
    MarcadoTrueFalse,  // "TRUE" while the box is ticked, else "FALSE"
    MarcadoAP,         // "A" while the option is chosen, else "P"
    PosicaoLista,      // the chosen item's position in a fixed list, "0" when none is chosen
    ItemDaPosicao,     // the code of the chosen position in the row's default "A|B|C…", "-1" when none
    DataFinalDezAnos,  // DataFinal, whose default is ten years from the day of printing
    TipoExportacao,    // Marcado10, or "0" for a member that forces it while the export box is off
    Exportador,        // CodigoLista, or "-1" for a member that forces it while the export box is off
    Fixo,              // the row's default text as it is
    Calculado,         // the row's own computation over the panel
};

struct Linha {
    QList<int> posicoes;     // per member, in the family's order; -1 or missing: not sent
    QString nome;            // without prefix or "@"
    Nome tipoNome;           // the report parameter prefix, or a literal "@"
    Regra regra;
    QString controle = {};   // the control the value comes from
    QString caixa = {};      // the period box of a date row
    bool brancoNoFim = false;   // "value ;true"
    QString padrao = {};     // a date row's default, or a fixed value
    std::function<QString(const QWidget& painel)> calculo = {};
};

// A period checked before the engine is touched: the end not before the start and, with
// 'unicoAno', both in one calendar year; only while its box is ticked.
struct PeriodoVerificado {
    QString caixa;
    QString inicio;
    QString fim;
    bool unicoAno = false;
};

struct Familia {
    QList<Linha> linhas;
    // The rows are set in their order, or in order of each member's positions.
    bool ordemPorPosicao = false;
    QList<PeriodoVerificado> periodos = {};
};

struct Membro {
    int coluna = 0;          // the member's column in the rows' positions
    QString titulo;          // the preview window's title
    QString modelo;          // template name after "REL_CR_", used while 'escolhaModelo' is chosen
    QString modeloSenao = {};   // used while 'escolhaModelo' is not chosen
    QString escolhaModelo = {};   // a box or option of the panel; none: always 'modelo'
    QString fimPadrao = QStringLiteral("12/12/2080");   // end date of an unticked period
    QString painel = {};     // "%1" of the control names
    QString plano = {};      // "%2" of the control names
    bool forcaExportacao = false;   // export status "0" and exporter "-1" while the export box is off
    QString caixaExportacao = QStringLiteral("chkFiltroExportacao%1");
    // Done to the panel before anything is read (a box given its default).
    std::function<void(const QWidget& painel)> preparar = {};
    // Set after the template and before the parameters (formulas of a parameter report).
    std::function<void(const QWidget& painel, report::Engine& engine)> depoisDoModelo = {};
};

// The engine sequence of a parameter report: its period checks (a refusal shows the shared
// message and ends it); reset, title, template, the member's
// parameters, the cursor on Oracle, maximised, the parameter reports' connect text and run.
// Returns false when a check refused it. Failures (engine, database) are raised.
bool imprimir(const Familia& familia, const Membro& membro, const QWidget& painel,
              const ParametrosRelatorio::ContextoRelatorio& ctx, report::Engine& engine);

// The template name the member's panel chooses (after "REL_CR_", without suffix).
QString modelo(const Membro& membro, const QWidget& painel);

// The branch of a member, as its registration on its panel class P takes it.
template <class P>
std::function<bool(P&, frmRelat&, const ParametrosRelatorio::ContextoRelatorio&, report::Engine&)> ramo(
    const Familia& familia, Membro membro) {
    return [&familia, membro](P& painel, frmRelat&, const ParametrosRelatorio::ContextoRelatorio& ctx,
                              report::Engine& engine) { return imprimir(familia, membro, painel, ctx, engine); };
}

}  // namespace TabelaRelatorio
