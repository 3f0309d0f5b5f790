#pragma once
// Loads a CDI rate table (one row per term) for the reference date chosen in the window, in
// one transaction: a table a proposal uses is refused, a table loaded before is replaced term
// by term after a question, and terms absent from the file keep their rows.
#include "forms_registry/JanelaCarga.h"

class QDateEdit;

namespace cdi {
QString consultaTabela(const QString& data);
QString consultaPrazo(const QString& data, const QString& prazo);
QString exclusao(const QString& nsu);
QString inclusao(const QString& data, const QString& prazo, const QString& corridos, const QString& uteis,
                 const QString& usuario);
}  // namespace cdi

class frm_Cad_CDI_Carga : public JanelaCarga {
    Q_OBJECT
public:
    explicit frm_Cad_CDI_Carga(QWidget* parent = nullptr);
    QDateEdit* dtpRefCDI;

protected:
    void carregar() override;
    void carregarArquivo(const QString& caminho) override;
};
