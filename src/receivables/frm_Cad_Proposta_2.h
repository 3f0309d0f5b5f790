#pragma once
// "Consulta de Propostas": the recorded proposals of assignment of receivables, filtered by
// number, proposal date, state, store and administrator; the detail of one (where its state
// changes) and the export of the list.
#include "platform/odbc/Recordset.h"
#include <QDate>
#include <QString>
#include <QWidget>
#include <optional>

class FormHelper;
class PeriodWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class ResultGrid;

class frm_Cad_Proposta_2 : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_Proposta_2(QWidget* parent = nullptr);

    // The filters as the procedure takes them; empty texts are absent.
    struct Filtros {
        QString numero;          // digits only
        bool periodo = false;
        QDate de, ate;
        QString estado;          // the text shown ("Pendente" ... "Estornada SAP")
        QString loja;            // store number
        QString admin;           // administrator code
    };
    // "SP_CNC_RECEBIVEIS_PROPOSTA_CON" with its seven arguments, "Null" for an absent one.
    static QString chamada(const Filtros& f, const QString& usuario);
    // The list of a search, as the base holds it now.
    static odbc::Recordset buscar(const Filtros& f);
    Filtros filtros() const;

    const odbc::Recordset& rsCons() const { return rsCons_; }
    // The letter of the state last chosen (read by the bank export and the report).
    const QString& sSt_Proposta() const { return sSt_Proposta_; }

private:
    void carregar();
    void limpar();
    void localizar();
    // The current row's detail, then the list read again by its search (a state may have changed).
    void selecionar();
    void abrirDetalhe();
    void exportar();
    void exportarParaBanco();
    void imprimir();
    void estadoEscolhido(int posicao);

    FormHelper* base_;
    QLineEdit* txtNsu_Proposta;
    PeriodWidget* periodo_;
    QComboBox* CBStatus;
    QComboBox* dcAdmin;
    QComboBox* dcLoja;
    ResultGrid* dgCons;
    QPushButton* cmdExportar;
    QPushButton* cmdExportarParaBanco;
    QPushButton* cmdLimpar;
    QPushButton* cmdSelecionar;
    odbc::Recordset rsCons_;
    // The filters of the search the list shows, to read it again as it was made.
    std::optional<Filtros> ultimaBusca_;
    QString sSt_Proposta_;
};
