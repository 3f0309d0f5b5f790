#pragma once
// "Consulta Log de Comandos": the activity log read back by user, screen and period of days,
// sorted by any column, one entry opened in its detail, and printed. Neither window logs its
// own statements: activating them sets the option code to 0 without the form check.
#include "forms/DetailForm.h"
#include "forms/InquiryForm.h"

#include <QDateTime>

class DateBox;
class QComboBox;
class QPlainTextEdit;
class ResultGrid;

namespace management {

// One entry of the log, the detail's key: user, screen, moment, command, field values and
// description, taken from the chosen row; a Null column gives an empty text (no moment).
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
    bool validar() override;
    std::optional<odbc::Recordset> buscar(const QString& conn) override;
    void depoisDaBusca() override;
    void limparFiltros() override;
    void abrir(const odbc::Recordset& rs) override;
    void imprimir() override;
    void limpar();
    // The user whose rows are read: the one chosen for Admin, himself for anyone else.
    QString usuarioDoFiltro() const;

    QComboBox* dcUsuarios = nullptr;
    QComboBox* dcTelas = nullptr;
    DateBox* dtpInicial = nullptr;
    DateBox* dtpFinal = nullptr;
    ResultGrid* lista_ = nullptr;
};

// "Visualização do Comando Registrado": the entry it is given, in six read-only boxes; it
// reads nothing from the base.
class frmConsLogComandos_Det : public inquiry::DetailForm {
    Q_OBJECT
public:
    explicit frmConsLogComandos_Det(EntradaLog entrada, QWidget* parent = nullptr);
    static void mostrar(const EntradaLog& entrada, QWidget* parent);
    const EntradaLog& entrada() const { return entrada_; }

private:
    void carregar() override;

    EntradaLog entrada_;
    QPlainTextEdit* txtComando = nullptr;
    QPlainTextEdit* txtValores = nullptr;
};

}  // namespace management
