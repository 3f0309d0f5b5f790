#pragma once
// Includes or updates one bank holiday per line of a file, each call standing by itself: a
// date without a holiday is included, a date with one gets its description replaced.
#include "forms_registry/JanelaCarga.h"

class frm_Cad_Feriado_Carga : public JanelaCarga {
    Q_OBJECT
public:
    explicit frm_Cad_Feriado_Carga(QWidget* parent = nullptr);

protected:
    void carregarArquivo(const QString& caminho) override;
};
