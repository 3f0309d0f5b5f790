#pragma once
// The origin codes: per administrator and store, an ordered list of short codes of letters and
// digits. The maintenance window edits a pair's list in a key-driven grid and writes the whole
// list; the list window is its search list and, from the menu, an inquiry; the replication
// copies one administrator's codes to another.
#include "forms_registry/RegistryMaintenance.h"
#include "session/Visibilidade.h"
#include <QDialog>

class FormHelper;
class KeyGrid;
class QComboBox;
class QLineEdit;
class QPushButton;
class ResultGrid;

namespace codorigem {
// The grid's rules, on a grid with a fixed header row and the row numbers in column 0.
void montar(KeyGrid& g);
void adicionaLinha(KeyGrid& g);
void removeUltimaLinha(KeyGrid& g);
// The first empty cell (blanks alone count as empty) disappears and the cells below close up;
// then the last row goes, unless it is the only one.
void compacta(KeyGrid& g);
void digitar(KeyGrid& g, int linha, int coluna, QChar tecla);
void soltar(KeyGrid& g, int linha, int coluna, int tecla, Qt::KeyboardModifiers mods);
// Back to one empty row numbered 1.
void limpar(KeyGrid& g);
// The codes of the cells that are not blank, in order; every cell's text.
QStringList codigos(const KeyGrid& g);
QStringList celulas(const KeyGrid& g);
constexpr int kTamanho = 15;   // characters of a code

// The print query: every pair for "Admin", the user's administrators and stores otherwise.
QString sqlImpressao(const visibilidade::Regra& regra);
}  // namespace codorigem

class frm_Cad_CodOrigem_1 : public RegistryMaintenance {
    Q_OBJECT
public:
    explicit frm_Cad_CodOrigem_1(QWidget* parent = nullptr);
    KeyGrid* flgOrigem = nullptr;
};

// The list of the origin codes the user may see, filtered in the client by administrator,
// store and code. In the search-list role Selecionar hands the row's administrator and store
// back; with bConsultaExternaCodOrigem set before the show it is the inquiry, where nothing
// can be chosen.
class frm_Cad_CodOrigem_2 : public QDialog {
    Q_OBJECT
public:
    explicit frm_Cad_CodOrigem_2(QWidget* parent = nullptr);
    // Shown modally as the search list: the administrator code and store number chosen, or none.
    static QStringList escolher(QWidget* parent);

    void VerficaRecordset();
    void Localizar();
    void Limpar();
    void Selecionar();
    bool consultaExterna() const;

    ResultGrid* dgCodigoOrigem = nullptr;
    QComboBox* dcAdmin = nullptr;
    QComboBox* dcLojID = nullptr;
    QLineEdit* txtCodOrigem = nullptr;
    QPushButton* cmdSelecionar = nullptr;
    QStringList escolhido;

private:
    bool FC_Query(bool preencher);
    void ativar();
    FormHelper* base_;
};

// Copies the origin codes of one administrator to another, after its checks; closes on success.
class frm_Cad_CodOrigem_Adm_1 : public QDialog {
    Q_OBJECT
public:
    explicit frm_Cad_CodOrigem_Adm_1(QWidget* parent = nullptr);

    void VerficaRecordset();
    void Executar();
    void verificarOrigem();

    ResultGrid* dgCodigoOrigem = nullptr;
    QComboBox* dcAdmin = nullptr;
    QComboBox* dcAdminDest = nullptr;

private:
    bool FC_Query(bool preencher);
    odbc::Recordset previa_;
    FormHelper* base_;
};
