#pragma once
// The registries of the export programs: the output files with their document types per
// administrator and event.
#include "registries/files/ArquivosSaida.h"
#include "registries/Cadastros.h"
#include <QHash>
#include <QPair>

class KeyGrid;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace registries {
const RegistryDefinition& defArqSaida();
// The print's statement: every export, with only the lists of the administrators 'regra' sees.
QString sqlImpressaoArquivosSaida(const visibilidade::Regra& regra);
}

class frm_Cad_ArqSaida_1 : public RegistryMaintenance {
public:
    explicit frm_Cad_ArqSaida_1(QWidget* parent = nullptr);

    // ---- what the registry's steps add to the pattern
    void carregarAdministradoras();
    void preencherLocal();
    void lerTipos();
    void LimpaCampos();
    bool conferir();
    bool numeroEmUso(int numero) const;
    void aplicarLocal();
    // The boxes only "Admin" changes, closed to anyone else, with the sentence that says so.
    void aplicarDoAdmin();
    void gravarInclusao();
    void gravarAlteracao();
    void gravarExclusao();

    // The number of events the grid shows.
    int eventos() const;
    // The arrows beside the count: the count and the grid's event columns follow.
    void mudarEventos(int n);
    void procurarPasta();
    void procurarExecutavel();

    // What the window tells a user other than "Admin" of the boxes he cannot change.
    static const QString kSoAdmin;

private:
    static bool doAdmin();
    void definirEventos(int n);
    QList<arqsaida::LinhaTipos> linhas() const;
    QString caixa(const QString& nome) const;

    KeyGrid* flgTpDocumento = nullptr;
    QSpinBox* updEvento = nullptr;
    QLineEdit* txtQtdEventos = nullptr;
    QCheckBox* blnLocal = nullptr;
    QString ultimoExecutavel_;   // the open-file dialog's file name since the window opened

    // What Localizar showed, to tell at the save what the user left untouched.
    struct Mostrado {
        QString numero;                 // the exporter number box (empty: nothing to keep)
        bool local = false;             // the local flag as read
        arqsaida::Valor programa;       // the program path as stored (a null as none)
        QHash<QString, QPair<arqsaida::Valor, QString>> tipos;   // per code: the stored text, the list shown
        // The stored lists of the administrators the grid does not show (not the user's): a save
        // leaves them as they are.
        QList<QPair<QString, arqsaida::Valor>> alheios;
    };
    Mostrado mostrado_;
};
class frm_Cad_ArqSaida_2 : public RegistrySearch {
public:
    explicit frm_Cad_ArqSaida_2(RegistryMaintenance& dono) : RegistrySearch(dono) {}
};
