#pragma once
// "Replicação de Dados Contábeis por Loja": every accounting data row of one store copied to
// another in one database call, after the checks of the two stores and, when the destination
// has rows of its own, the question whether to replace them. A user other than "Admin" copies
// his administrators' rows alone, over his administrators' rows at the destination, as his.
#include <QStringList>
#include <QWidget>

class FormHelper;
class QComboBox;
class ResultGrid;

class frm_Cad_DCon_Loja_1 : public QWidget {
    Q_OBJECT
public:
    explicit frm_Cad_DCon_Loja_1(QWidget* parent = nullptr);

    void Executar();
    void LimpaCampos();
    // Leaving a store list: false, after its message, when the text names no store; leaving
    // the origin shows its rows.
    bool sairDaOrigem();
    bool sairDoDestino();
    ResultGrid* grade() const { return dgLoja_; }
    // The question before a copy over a destination that holds rows: every row goes ("Admin",
    // no administrators given), or those of the user's administrators named, the others' staying.
    static QString perguntaDaExclusao(const QString& destino, const QStringList& administradoras);

private:
    void carregar();
    void replicarDoUsuario(qint32 origem, qint32 destino);
    FormHelper* base_;
    QComboBox* dcLojID_ = nullptr;
    QComboBox* dcLojDestino_ = nullptr;
    ResultGrid* dgLoja_ = nullptr;
};
