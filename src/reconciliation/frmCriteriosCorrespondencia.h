#pragma once
// "Seleção de Critérios": which matching criteria the correspondence search uses and in which
// order. The screen hands over its order text ("0,1,2,3,4,5"); the dialog writes back a clean
// order text and the criteria's names joined by " + " when it loads (so even Sair leaves the
// two in agreement) and again on Selecionar. An empty selection is accepted.
//
//   frmCriteriosCorrespondencia::mostrar(ordem, descricao, this);
#include <QList>
#include <QString>
#include <QWidget>

class FormHelper;
class QListWidget;
class QPushButton;

class frmCriteriosCorrespondencia : public QWidget {
    Q_OBJECT
public:
    frmCriteriosCorrespondencia(QString& ordem, QString& descricao, QWidget* parent = nullptr);
    ~frmCriteriosCorrespondencia() override;

    // Shows the dialog modally over 'parent'.
    static void mostrar(QString& ordem, QString& descricao, QWidget* parent);

    // The selection as the order text and as the description.
    static QString textoOrdem(const QList<int>& selecao);
    static QString textoDescricao(const QList<int>& selecao);
    // An order text as a selection: each piece's leading number, rounded, once.
    static QList<int> lerOrdem(const QString& ordem);

    const QList<int>& selecao() const { return selecao_; }
    FormHelper& base() const { return *base_; }

private:
    void carregar();
    void mover(int botao);
    void incluir(int numero);
    void preencherDestino();
    void escrever();

    QString& ordem_;
    QString& descricao_;
    QList<int> selecao_;
    FormHelper* base_;
    QListWidget* lstOrigem;
    QListWidget* lstDestino;
    QPushButton* cmdSelec[4];
    QPushButton* cmdSelecionar;
};
