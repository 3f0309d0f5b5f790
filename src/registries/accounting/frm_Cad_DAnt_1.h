#pragma once
#include "session/Visibilidade.h"
// "Cadastro de Dados de Antecipações": the anticipation rate of one product, administrator, store
// and validity period, over the registry mechanism, saved under the validity rules the accounting
// data share (registries/Vigencia).
#include "forms_registry/RegistryMaintenance.h"
#include <QDate>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace registries {
const RegistryDefinition& defDadosAntecipacao();
}

class frm_Cad_DAnt_1 : public RegistryMaintenance {
    Q_OBJECT
public:
    explicit frm_Cad_DAnt_1(QWidget* parent = nullptr);

    // The key of the record located, or typed for locating.
    struct Chave {
        QString produto, administradora, loja;
        QDate inicial, final;
    };
    const Chave& chave() const { return chave_; }

    void LimpaCampos();
    void sbRecarregaListas();
    void sbMarcaAlteracao();
    // The rate box's rule after a key: more than two places after the comma (or more than two
    // digits without one) show the value with three decimals.
    static QString taxaFormatada(const QString& texto);
    // The print query of a user; "Admin" sees every record.
    static QString sqlRelatorio(const visibilidade::Regra& regra);

    // ---- the definition's hooks
    bool antesDeLocalizar();
    void depoisDeLocalizar();
    bool antesDeExcluir();
    void excluir();
    void salvar();
    void carregarListas();
    QStringList escolherNaLista();

private:
    QComboBox* combo(const char* nome) const;
    QDateEdit* data(const char* nome) const;
    QLineEdit* taxa() const;
    Chave chave_;
    bool bCarregado_ = false;
    bool bTaxaAlterada_ = false;
};
