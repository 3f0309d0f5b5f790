#pragma once
// "Consulta Log de Comandos": the activity log read back by user, screen and period of days,
// sorted by any column, one entry opened in its detail, and printed. Neither window logs its
// own statements: activating them sets the option code to 0 without the form check.
#include "forms/InquiryForm.h"

#include <QDateTime>

class DateBox;
class QComboBox;
class ResultGrid;

namespace management {

// One entry of the log, as the detail shows it; a Null column gives an empty text.
struct EntradaLog {
    QString usuario, tela;
    QDateTime dataHora;
    QString comando, valores, descricao;
    static EntradaLog daLinha(const odbc::Recordset& rs);
};

// The search's text and the report's selection for the filters: the user and the option code
// (empty: none).
QString sqlLogComandos(const QString& conn, const QDate& de, const QDate& ate, const QString& usuario, const QString& tela);
QString selecaoLogComandos(const QString& conn, const QDate& de, const QDate& ate, const QString& usuario,
                           const QString& tela);

class frmConsLogComandos : public inquiry::InquiryForm {
    Q_OBJECT
public:
    explicit frmConsLogComandos(QWidget* parent = nullptr);
    bool filtros(inquiry::InquiryStatement& q, const QString& conn) override;

private:
    void carregar() override;
    std::optional<odbc::Recordset> buscar(const QString& conn) override;
    void depoisDaBusca() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;
    void imprimir() override;
    void limpar();

    QComboBox* dcUsuarios = nullptr;
    QComboBox* dcTelas = nullptr;
    DateBox* dtpInicial = nullptr;
    DateBox* dtpFinal = nullptr;
    ResultGrid* lista_ = nullptr;
};

class frmConsLogComandos_Det : public QWidget {
    Q_OBJECT
public:
    frmConsLogComandos_Det(EntradaLog entrada, QWidget* parent = nullptr);

private:
    EntradaLog entrada_;
};

}  // namespace management
