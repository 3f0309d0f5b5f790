#pragma once
#include "session/Visibilidade.h"
// "Cadastro de Dados Contábeis": the accounting data of one product, administrator, store and
// validity period, over the registry mechanism, with the rate grid, the payment-date rule and
// the two account grids of its own.
#include "registries/accounting/DadosContabeis.h"
#include "forms_registry/RegistryMaintenance.h"
#include <QHash>
#include <QSet>
#include <memory>

class QComboBox;
class QLabel;
class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class KeyGrid;
class QRadioButton;

namespace registries {
const RegistryDefinition& defDadosContabeis();
}
namespace report {
class Engine;
}

class frm_Cad_DCon_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_DCon_1(QWidget* parent = nullptr);

    // The key the search list hands back ("DD/MM/YYYY" dates).
    QString strAdmID, strLojID, strPrdID, strDataInicial, strDataFinal;

    void LimpaCampos();
    // The routines the field handlers and the save share.
    void sbMarcaAlteracao();
    void sbIncluiParcela();
    void sbExcluiParcela();
    void sbMontaParcelas(int n);
    void sbGridContas(const QString& eventos, const QString& contas, const QString& credito, const QString& debito);
    QString fnMontaContas(const QString& tipo) const;
    void sbAtualizaListas();
    QStringList escolherNaLista();
    // The print: the layout chosen in its dialog, previewed; the default layout's query and
    // selection formula.
    void imprimir();
    static QString sqlRelatorio(const visibilidade::Regra& regra);
    static void sbFormulaRelatorio(report::Engine& e, const QString& sistema, const QString& adm, const QString& loja,
                                   const QString& prod);

    // State read by the tests and by the save.
    const dcont::Chave& carregado() const { return carregado_; }
    bool alterouPrazosTaxas() const { return bAlterouPrazosTaxas_; }
    bool dadosCarregados() const { return bDadosCarregados_; }

    // ---- the definition's hooks
    void montarControles();
    bool antesDeLocalizar();
    void preencher();
    void depoisDeLocalizar();
    bool antesDeExcluir();
    void excluir();
    void carregarListas();
    // The check before saving: 0 when the window may be saved; otherwise its message was shown
    // and the focus moved, and the result is -1.
    int fnValidaDadosContabeis();
    // Salvar: a new record, a new validity, a new end date or a change of the loaded period.
    void salvar();
    // The call texts of the header (insert or change) and of the instalment rows, as run.
    QString textoCabecalho(bool alteracao, const QString& loja) const;
    QStringList textosParcelas(bool alteracao, const QString& loja) const;

    // The keys of the grids and the boxes (the handlers call these).
    void digitarJuros(const QString& texto);
    enum class Parametro { Primeiro, Terceiro, DiaDoMes };
    void sairDoParametro(QLineEdit& caixa, Parametro p);
    QChar regraEscolhida() const;

protected:
    // The read-only detail shows a record with the same controls and display, under a
    // definition of its own.
    frm_Cad_DCon_1(const registries::RegistryDefinition& def, QWidget* parent);

private:
    void definirRegra(const QString& codigo);
    void mostrarParametros();
    QComboBox* combo(const char* nome) const;
    QDateEdit* data(const char* nome) const;
    QLineEdit* caixa(const char* nome) const;
    void preencherContas(const QString& credito, const QString& debito);
    QString inteiro(const char* caixa) const;
    QString avisoLojaAcima() const;
    void refazerContas();
    bool parcelaZerada(int linha) const;

    KeyGrid* flgTarifa_ = nullptr;
    KeyGrid* flgContasCredito_ = nullptr;
    KeyGrid* flgContasDebito_ = nullptr;
    QSpinBox* updEvento_ = nullptr;
    QSpinBox* updConta_ = nullptr;
    QLineEdit* txtQtdParcelas_ = nullptr;
    QHash<QChar, QRadioButton*> opcoes_;
    dcont::Chave carregado_;
    bool bAlterouPrazosTaxas_ = false;
    bool bDadosCarregados_ = false;
    // Yes to a new end date: the loaded record is to be replaced by the one with the new end,
    // also by a further Salvar when this one stops before writing.
    bool novoFim_ = false;
    // The instalment counts the loaded record has no row for (the grid shows them at zero).
    QSet<int> lacunas_;
    QLabel* lblReplicacao_ = nullptr;
    std::unique_ptr<report::Engine> relatorio_;
};
