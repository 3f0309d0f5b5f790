#pragma once
// The export configurations: for the export type chosen, the administrators still available
// and those linked to it, moved between two lists; Salvar writes the linked set into the type's
// configuration entry (601 to 615) under the row's stamp.
#include "platform/odbc/Recordset.h"
#include <QWidget>

class FormHelper;
class QComboBox;
class QPushButton;
class QTreeWidget;

class frm_Cad_Config_Exportacao : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_Config_Exportacao(QWidget* parent = nullptr);

    // The entry of each item of the type box, in its order.
    static const QList<std::pair<QString, int>>& tipos();

private:
    void carregar();
    void escolherTipo(int indice);
    void sbCarregaDisponiveis();
    // Reads the entry and keeps its id, name and stamp; false when it has no row.
    bool fnLeConfiguracao(int id, QString& valor);
    void sbCarregaVinculadas(const QString& listaAspas);
    void sbMoveItem(QTreeWidget& origem, QTreeWidget& destino);
    void sbHabilitaCampos(bool habilitar);
    void salvar();

    QComboBox* cboExportacao = nullptr;
    QTreeWidget* lstAdminDisponivel = nullptr;
    QTreeWidget* lstAdminViculada = nullptr;
    QPushButton* cmdIncluir = nullptr;
    QPushButton* cmdExcluir = nullptr;
    QPushButton* cmdSalvar = nullptr;
    FormHelper* base_ = nullptr;
    int idEscolhido_ = 0;
    QString sTipoConfig, sConfiguracao, sDataHoraAltr;
};
