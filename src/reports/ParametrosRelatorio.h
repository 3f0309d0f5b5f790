#pragma once
// What every report run shares: the run context of the current system, the report parameter
// texts with their value rules, and the two period refusals. Used by the report window, the
// management views and the forecast reports alike.
#include "platform/report/Engine.h"
#include <QDate>
#include <QString>

class QComboBox;

namespace ParametrosRelatorio {

// Computed at every press, before anything else, from the current system's data connection.
struct ContextoRelatorio {
    QString sConexao;     // data connection string of gsSistema
    QString sConnect;     // FC_Conexao_Relatorio_DBQ: the logon of the parameter reports
    QString sPrefixo;     // "@" on SQL Server, "" on Oracle and PostgreSQL
    QString sSufixo;      // "_SQL", "_ORA" or "_PG"
    int iTipoBanco = 0;   // FuncSQL kinds
    bool oracle() const;
};
ContextoRelatorio fnContextoRelatorio();

// "<program folder>\Relatorios\REL_CR_" + name + suffix + ".rpt"
QString fnModeloRelatorio(const QString& sNome, const ContextoRelatorio& ctx);

// How a parameter's name is written.
enum class Nome {
    Procedimento,   // the report parameter prefix, then the name
    Rotulo,         // a literal "@", then the name (a name already holding it is kept)
};
// "name;value;true", or "name;value ;true" with 'brancoNoFim'.
QString fnTextoParametro(const QString& sNome, const QString& sValor, bool brancoNoFim = false);

// Hands a report's parameters to the engine at their positions and, on Oracle, the cursor
// parameter at the position after the last one.
class Parametros {
public:
    Parametros(report::Engine& engine, const ContextoRelatorio& ctx) : engine_(engine), ctx_(ctx) {}
    void definir(int iPosicao, const QString& sNome, const QString& sValor, Nome tipo = Nome::Procedimento,
                 bool brancoNoFim = false);
    void rotulo(int iPosicao, const QString& sNome, const QString& sValor, bool brancoNoFim = false) {
        definir(iPosicao, sNome, sValor, Nome::Rotulo, brancoNoFim);
    }
    // "CR_CURSOR;NULL;true" (with the prefix) on Oracle; nothing on the other kinds.
    void cursorOracle();
    int proximaPosicao() const { return ultima_ + 1; }

private:
    report::Engine& engine_;
    const ContextoRelatorio& ctx_;
    int ultima_ = -1;
};

// ---- value rules of the filters
QString fnCodigoLista(const QComboBox& dc);    // bound code, "-1" when nothing is chosen
QString fnCodigoStatus(const QComboBox& dc);   // trimmed bound code ("  " goes empty), "-1" when none
QString fnTextoLista(const QComboBox& dc);     // the text shown, empty when nothing is chosen
// The picker's date as "DD/MM/YYYY" when the period box is ticked, else the report's default.
QString fnDataPeriodo(bool bMarcado, const QDate& data, const QString& sPadrao);
QString fnTipoPlano(const QComboBox& cbo);          // "-1", or "0" and the item data ("03", "012")
QString fnRotuloTipoPlano(const QComboBox& cbo);    // the text shown, in capitals
QString fnDataTexto(const QDate& data);             // "DD/MM/YYYY"

// The period refusals, warning icon and title "Período inválido"; false after showing one.
// Nothing is checked when the period box is unticked.
bool fnPeriodoValido(bool bMarcado, const QDate& inicio, const QDate& fim, bool bUnicoAno = false);

}  // namespace ParametrosRelatorio
