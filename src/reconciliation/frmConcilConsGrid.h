#pragma once
// "Listagem - Conciliação": the one list of reconciliation transactions (or instalments) every
// inquiry of transactions shows. The caller gives its rows (or its statement), their total and
// what the list shows besides them; the list opens the transaction detail of a row, the
// reconciliation of the whole result or of chosen rows, the correspondence search and the
// export of the file.
//
//   frmConcilConsGrid::consultar(sql, QStringLiteral("Listagem - ..."), {.transacoesPBM = true}, this);
//   frmConcilConsGrid::mostrar(rs, total, legenda, conciliacao::VisaoLista{}, this);
#include "forms/ListForm.h"
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class ResultGrid;
namespace forms {
class AcoesSobreLinhas;
}

namespace conciliacao {

// What the list shows besides the rows. Each caller states it whole: nothing is left from an
// earlier inquiry.
struct VisaoLista {
    bool transacoesPBM = false;      // the PBM view: its value columns and the total to receive
    bool buscaParcelas = false;      // the rows are instalments (the export's "DATA_PAG_REAL")
    bool cancelamentos = false;      // a processed file's cancellations: the export columns
    bool correspondencias = false;   // one row per transaction: the correspondence search applies
};

}  // namespace conciliacao

class frmConcilConsGrid : public inquiry::ListForm {
    Q_OBJECT
public:
    // 'reler' runs the caller's statement again after a detail changed data; none: the list
    // keeps its rows.
    frmConcilConsGrid(const odbc::Recordset& rs, const Amount& total, const conciliacao::VisaoLista& visao,
                      std::function<odbc::Recordset()> reler = {}, QWidget* parent = nullptr);
    ~frmConcilConsGrid() override;

    // Shows the rows a caller read, with their total, modally.
    static void mostrar(const odbc::Recordset& rs, const Amount& total, const QString& legenda,
                        const conciliacao::VisaoLista& visao, QWidget* parent,
                        std::function<odbc::Recordset()> reler = {});
    // Runs the caller's query under the hourglass: the rows, first current, and the sum of their
    // Valor_Valido; no rows: "Não foram encontrados registros!" and false.
    static bool ler(const std::function<odbc::Recordset()>& executar, odbc::Recordset& rs, Amount& total);
    // Runs the caller's query; no rows: "Não foram encontrados registros!" and false;
    // otherwise the rows with the sum of their Valor_Valido, requeried by the same query.
    static bool consultar(const std::function<odbc::Recordset()>& executar, const QString& legenda,
                          const conciliacao::VisaoLista& visao, QWidget* parent);
    // The same for a SELECT text run on the system's base.
    static bool consultar(const QString& sql, const QString& legenda, const conciliacao::VisaoLista& visao,
                          QWidget* parent);

    // "NÃO" of "&Conciliar" opens the mass list of conciliacao::janelas(); without one it
    // changes nothing. Without its correspondence search "Corres&pondências" stays disabled.

    const Amount& total() const { return total_; }
    const conciliacao::VisaoLista& visao() const { return visao_; }

private:
    void carregar() override;
    void escreverPaineis() override;
    void selecionar() override;
    void exportar() override;
    QVariantList chaveDaLinha(const odbc::Recordset& rs, int linha) const override;
    void depoisDeReler() override;
    void conciliar();
    void correspondencias();

    Amount total_;
    conciliacao::VisaoLista visao_;
    ResultGrid* dgCons;
    QProgressBar* pgbProgresso;
    QPushButton* cmdConciliar;
    QPushButton* cmdCorrespondencias;
    QPushButton* cmdExportar;
    QLabel* lblExportacao;
    // Conciliar, Correspondências and Exportar off, and why on screen, while the rows are older
    // than what was done from the list; on again when the list is read again.
    std::unique_ptr<forms::AcoesSobreLinhas> acoes_;
};
