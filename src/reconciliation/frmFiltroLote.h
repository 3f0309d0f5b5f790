#pragma once
// "Filtro dos Lotes para Conciliação Manual": the transactions of the batch given read again over a period of batch dates and, optionally, one capture type, for the mass list
// of that batch.
#include "platform/core/Amount.h"
#include "platform/odbc/Recordset.h"
#include "reconciliation/ListaMassa.h"

#include <QDate>
#include <QWidget>

class FormHelper;
class PeriodWidget;
class QComboBox;
class QPushButton;

class frmFiltroLote : public QWidget {
    Q_OBJECT
public:
    // Shows the filter modally. True when a search found rows: they replace 'resultado' and
    // their sum of Valor_Valido replaces 'total', both together. False (Sair, or nothing
    // found): both stay as they were.
    static bool filtrar(const conciliacao::ChaveLote& lote, odbc::Recordset& resultado, Amount& total,
                        QWidget* parent);

    // The transaction query of the batch 'lote' (its administrator, store and product), for
    // batch dates from 'de' to 'ate' and the capture type 'captura' (empty: every one). Raises
    // 13 for a store of the key that is not a number.
    static QString consulta(const conciliacao::ChaveLote& lote, const QString& conn, const QDate& de, const QDate& ate,
                            const QString& captura);

    explicit frmFiltroLote(const conciliacao::ChaveLote& lote, QWidget* parent = nullptr);
    FormHelper& base() const { return *base_; }
    bool encontrou() const { return encontrou_; }
    const odbc::Recordset& novo() const { return novo_; }
    const Amount& novoTotal() const { return novoTotal_; }

private:
    void carregar();
    void limpar();
    void localizar();

    conciliacao::ChaveLote lote_;
    FormHelper* base_;
    PeriodWidget* periodo_;
    QComboBox* dcCaptura;
    QPushButton* cmdLocalizar;
    odbc::Recordset novo_;
    Amount novoTotal_;
    bool encontrou_ = false;
};
