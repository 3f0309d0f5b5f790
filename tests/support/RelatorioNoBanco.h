#pragma once
// For the reports printed from the inquiry windows on the stand-in: every engine the window
// makes records its operations and passes them on to the real engine, which logs on through
// the program's logon and hands the laid-out document here instead of a preview window.
#include "data_access/RelatorioLogon.h"
#include "forms/DataCombo.h"
#include "platform/report/Ligacoes.h"
#include "platform/report/ReportEngine.h"
#include "session/FormulasRelatorio.h"
#include "support/Checkout.h"
#include "support/Ligacoes.h"
#include "support/SemSobreposicao.h"
#include "shell/SessaoShell.h"
#include <QListWidget>
#include <QTreeWidget>
#include <cstdio>

class RelatorioNoBanco : public SessaoShell {
protected:
    std::shared_ptr<QList<report::Operation>> ops = std::make_shared<QList<report::Operation>>();
    QList<std::shared_ptr<const report::Document>> documentos;

    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = true;
        report::setEngineFactory([this] {
            return std::make_unique<report::RecordingEngine>(ops, std::make_unique<report::ReportEngine>());
        });
        // Every report printed here is checked as a reader would look at it.
        report::setPreviewHandler([this](std::shared_ptr<const report::Document> d, bool) {
            for (const QString& m : sobreposicoes(*d)) ADD_FAILURE() << d->title.toStdString() << ": " << m.toStdString();
            // To look at them: their names and pages listed, their PDFs written to a folder.
            if (qEnvironmentVariableIsSet("ZEL_LISTA_RELATORIOS"))
                std::printf("[impresso] %s: %d página(s)\n", qPrintable(d->title), d->pageCount());
            if (const QString pdfs = qEnvironmentVariable("ZEL_PDF_RELATORIOS"); !pdfs.isEmpty() && !d->text)
                d->writePdf(QDir(pdfs).filePath(QString(d->title).replace('/', '-') + QString("-%1.pdf").arg(documentos.size() + 1)));
            documentos << d;
        });
        trocarLigacao(&report::Ligacoes::logon, &RelatorioLogon::fnConexaoDoConnect);
        // The templates beside the program, as the forms look for them.
        ASSERT_TRUE(QFile::link(pastaDoCheckout() + "/Relatorios", QDir(pasta.path()).filePath("Relatorios")));
    }
    void TearDown() override {
        report::setEngineFactory(nullptr);
        report::setPreviewHandler(nullptr);
        trocarLigacao(&report::Ligacoes::logon, nullptr);
        SessaoShell::TearDown();
    }
    // Answers the next choice dialog with this line (-1: cancels it).
    void escolher(int linha) {
        s->onModal([linha](QWidget& d) {
            if (linha < 0) return click(d, "cmdCancelar");
            auto* l = control<QListWidget>(d, "lstRelat");
            ASSERT_LT(linha, l->count());
            l->setCurrentRow(linha);
            click(d, "cmdOK");
        });
    }
    // The whole text of the last document.
    QString texto() const {
        if (documentos.isEmpty()) return "<nenhum documento>";
        QString t;
        for (int i = 0; i < documentos.last()->pageCount(); ++i) t += documentos.last()->pageText(i) + "\n";
        return t;
    }
    QString operacao(const QString& nome, int posicao = -1) const {
        QString r = "<nenhuma>";
        for (const auto& o : *ops)
            if (o.name == nome && o.position == posicao) r = o.text;
        return r;
    }
    // The operations' names, in order.
    QStringList linhas() const {
        QStringList r;
        for (const auto& o : *ops) r << o.name;
        return r;
    }
    // A sum as the report prints money: "1.234,56".
    QString dinheiro(const QString& sql) {
        return valor("SELECT to_char(coalesce((" + sql + "), 0), 'FM999G999G990D00')")
            .replace(',', ';').replace('.', ',').replace(';', '.');
    }
};
