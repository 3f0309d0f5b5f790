#pragma once
// "Filtro do Log de Descartes": the discard log across processed files. The user ticks the
// sources (transactions, forecasts, adjustments, receipts), may choose an administrator and a
// store and sets each source's period; Localizar runs one SELECT per ticked source over its
// discard view and hands the sets to the discard-log list, releasing them once it closes.
#include "forms/FilterForm.h"
#include "forms/InquiryStatement.h"
#include "processing/LogDescartes.h"
#include <optional>

class PeriodWidget;
class QCheckBox;
class QComboBox;
class QTabWidget;

class frmFiltroLog : public inquiry::FilterForm {
    Q_OBJECT
public:
    explicit frmFiltroLog(QWidget* parent = nullptr);
    ~frmFiltroLog() override;
    // Shows a new filter modally over its caller.
    static void mostrar(QWidget* parent);

    // A source's statement with the window's choices; none when a visibility helper refused
    // (it has told the user).
    std::optional<inquiry::InquiryStatement> consulta(processing::TipoDescarte tipo, const QString& conn) const;

protected:
    void carregar() override;
    void localizar() override;
    void limpar() override;

private:
    struct Fonte {
        processing::TipoDescarte tipo;
        QCheckBox* chk = nullptr;
    };
    void fonteClicada(int pagina);
    void buscar();

    Fonte fontes_[4];
    PeriodWidget* periodos_[6] = {};   // MovTrs, MovPRec, PagPRec, MovAj, PagAj, PagRec
    QComboBox* dcAdmin = nullptr;
    QComboBox* dcLoja = nullptr;
    QTabWidget* sstFiltros = nullptr;
};
