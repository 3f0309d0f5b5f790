#pragma once
// "Listagem - Conciliação em Massa de Transações" by correspondence: the pairs that the
// correspondence search finds in a reconciliation inquiry's result (an administrator-only
// transaction and one the administrator did not report, equal on the chosen criteria), in the
// tick-selection grid with the administrator's columns in cyan and the store's/TEF's in yellow.
// The user ticks pairs, opens either side's transaction, and reconciles the ticked pairs in two
// passes: "CM" on the administrator's transaction of each pair, then "EM" on the other, in
// each dimension where the first pass left the administrator's side at "CM" (written then or
// found so); a pair is done only when both of its sides are.
//
//   frmConcilMassa2::mostrar(resultado, this);
#include "forms/TickListForm.h"
#include "reconciliation/ConciliacaoManual.h"
#include "reconciliation/DialogoManual.h"
#include "platform/odbc/Recordset.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;

namespace conciliacao {

// The grid of one set of correspondences: its columns from the record's fields (a hidden
// date-and-time column after each date), the header colours of the shown columns, and the
// remembered positions, numbered as the grid's columns with the hidden ones (0: the tick
// column, also "no such column").
struct GradeCorrespondencias {
    TickGrid::Definition definicao;
    QList<QColor> cores;          // by shown column, the tick column first
    QStringList campos;           // the record's field of each column, "" for the tick column
    struct Lado {
        int codAdm = 0, nsuAdmin = 0, data = 0, plano = 0, parcelas = 0;
    };
    Lado adm, loj;
    int pedido = 0, tipoTransacao = 0;
    static GradeCorrespondencias de(const odbc::Recordset& pares);
};

}  // namespace conciliacao

class frmConcilMassa2 : public TickListForm {
    Q_OBJECT
public:
    // Shows the screen modally over the transaction list's result.
    static void mostrar(const odbc::Recordset& resultado, QWidget* parent);

    explicit frmConcilMassa2(const odbc::Recordset& resultado, QWidget* parent = nullptr);
    ~frmConcilMassa2() override;

    // The criteria as their numbers ("0,1,2,3,4,5") and as their names joined by " + ".
    QString strParametrosOrder;
    QString strParametrosDescOrder;

    odbc::Recordset correspondencias() const { return pares_; }
    const conciliacao::GradeCorrespondencias& layout() const { return grade_; }

private:
    void carregar() override;
    void ativar() override;
    void selecionar() override;
    void selecaoFalhou() override;
    void conciliar() override;
    void conciliarPares(const conciliacao::RespostaMassa& resposta, const std::vector<int>& linhas);
    // Before pass 1 writes a pair: whether another user changed its store side since the search
    // (no longer what the row shows, nor "EM" already); if so the row's fields take what the base
    // holds and the refusal is added to 'alterados'.
    bool ladoDaLojaAlterado(int linha, const QStringList& dims, QHash<QString, QVariant>& lidos,
                            QStringList& alterados) const;
    void avisarPares(const conciliacao::ResultadoExecucao& r, const QStringList& motivos, int feitos, int marcados);
    // "Correspondência conciliada só de um lado: lado Administradora 9900401 com MV CM; lado Loja/TEF
    // 9900402 com MV em branco.": what each side holds, as the passes read it or the row showed it.
    QString metadeGravada(int linha, const QStringList& dims, const QHash<QString, QVariant>& lidos) const;
    void buscar();
    bool preencher();
    void criterios();
    void novaGrade();

    odbc::Recordset rs_;
    odbc::Recordset pares_;
    conciliacao::GradeCorrespondencias grade_;
    bool buscou_ = false;
    QWidget* areaGrade;
    QLabel* lblCriterios;
    QPushButton* cmdCriterios;
};
