#pragma once
// "Listagem - Log de descartes e ocorrências em processamento": the discard log a writer (the
// filter or the processed-file detail) hands over, one kind per tab, with the count and the
// total of the tab in front, the detail of a record and the export of a tab.
#include "forms/ListExport.h"
#include "platform/core/Amount.h"
#include "processing/LogDescartes.h"
#include <QDialog>

class FormHelper;
class QLabel;
class QTabWidget;
class ResultGrid;

class frmLogDescartes : public QDialog {
    Q_OBJECT
public:
    // The log is shared with the writer, which releases it once the list has closed.
    explicit frmLogDescartes(const processing::LogDescartes& log, QWidget* parent = nullptr);
    static void mostrar(const processing::LogDescartes& log, QWidget* parent);

    // The tab of each position ("Erros", "Transações", …) and its one-letter code.
    static processing::TipoDescarte tipoDaAba(int posicao);
    static QChar codigo(processing::TipoDescarte tipo);
    // The count and the total the load found for a kind.
    int contagem(processing::TipoDescarte tipo) const;
    Amount total(processing::TipoDescarte tipo) const;

    // The export of a kind: its columns, caption, log code and text.
    static ListExport::Options opcoesExportacao(processing::TipoDescarte tipo);
    static QString legendaExportacao(processing::TipoDescarte tipo);

private:
    struct Aba {
        processing::TipoDescarte tipo;
        ResultGrid* grade = nullptr;
        int contagem = 0;
        Amount total;
        QList<int> larguras;   // of its columns, in pixels
    };
    void carregar();
    void abaNaFrente(int posicao);
    void selecionar();
    void exportar();
    Aba& aba(processing::TipoDescarte tipo);
    const Aba& aba(processing::TipoDescarte tipo) const;

    processing::LogDescartes log_;
    Aba abas_[5];
    QChar codigo_;
    QTabWidget* sstOcorrencias = nullptr;
    QLabel* painelContagem = nullptr;
    QLabel* painelTotal = nullptr;
    FormHelper* base_;
};
