// Every writer of a file onto a disk that is full: the file it would replace stays byte for
// byte, nothing is left beside it, no success is told and the failure names the full disk. On a
// real file system (a 64 KiB tmpfs the test mounts), where the last buffered bytes fail only when
// they are flushed.
#include "data_access/xdaSQL.h"
#include "forms/ListExport.h"
#include "forms_registry/RegistryDefinition.h"
#include "support/AcquirersExportaveis.h"
#include "forms_registry/RegistryMaintenance.h"
#include "platform/core/ErrorNumbers.h"
#include "platform/core/WholeFile.h"
#include "platform/report/Document.h"
#include "platform/report/ReportEngine.h"
#include "registries/Cadastros.h"
#include "shell/SessaoShell.h"
#include "support/DiscoPequeno.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>

namespace {

// A file that cannot be opened reads as the marker, not as empty bytes, so a missing file and one
// truncated to nothing give different results when compared.
QByteArray ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// One landscape A4 page of 40 lines spaced 12 apart, so y runs from 0 to 468.
report::Document paginas() {
    report::Document d;
    d.title = QStringLiteral("Pendências");
    d.pageLayout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20));
    report::Page p;
    for (int i = 0; i < 40; ++i) {
        report::Line l;
        l.y = 12 * i;
        l.cells = {report::Cell{0, 300, QStringLiteral("Linha %1 do relatório").arg(i), Qt::AlignLeft, false}};
        p.lines << l;
    }
    d.pages = {p};
    return d;
}

// Same title bar and layout source as paginas(), but the pages are dropped and the content sits in
// a QTextDocument, the other form of content a Document can carry.
report::Document carta() {
    report::Document d = paginas();
    d.title = QStringLiteral("Carta");
    d.pages.clear();
    d.text = std::make_shared<QTextDocument>();
    d.text->setPlainText(QStringLiteral("Prezados senhores,\n\nConfirmamos os valores abaixo."));
    return d;
}

// The error raised by 'f', or a failure when none was.
AppError erroDe(const std::function<void()>& f) {
    try {
        // Only AppError is caught; an exception of another type leaves the helper and fails the
        // test by itself.
        f();
    } catch (const AppError& e) {
        return e;
    }
    ADD_FAILURE() << "no error was raised";
    // ADD_FAILURE does not stop the function, so a value is still needed; textoDoErro turns this
    // one into "0: ", which matches no expected sentence.
    return AppError(0, QString(), QString());
}

// The message a window showed last, or the error a call raised.
struct Escritor {
    // One way of writing a file. gravar performs it on the given path and returns what was told;
    // an empty esperado stands for the disk-full sentence that names the path, built only when the
    // result is compared.
    const char* nome;
    QString esperado;   // the sentence told
    std::function<QString(UiScript&, const QString& caminho)> gravar;
};

class ArquivosInteiros : public SessaoShell {};

}  // namespace

TEST_F(ArquivosInteiros, DiscoCheioGuardaOAntigoEDizPorque) {
    DiscoPequeno disco;
    if (!disco.pronto()) GTEST_SKIP() << disco.motivo().toStdString();
    globals::gsSistema = "Zel";
    globals::gsUsuario = "Admin";
    const QString discoCheio = ListExport::fileErrorText(errnum::kDiskFull);
    const auto pdfCheio = [](const QString& caminho) { return files::failureSentence(caminho, files::Cause::DiskFull); };
    const auto textoDoErro = [](const AppError& e) { return QString::number(e.number) + ": " + e.description; };
    const Escritor escritores[] = {
        {"the list export of a registry window", discoCheio,
         [](UiScript& s, const QString& caminho) {
             RegistryMaintenance f(acquirersExportaveis());
             f.show();
             // The handler is set before the click on cmdExporta, because that click opens the
             // dialog it has to fill in and run.
             s.onModal([caminho](QWidget& dlg) {
                 type(dlg, "txtPathSaida", caminho);
                 click(dlg, "cmdExecutar");
             });
             click(f, "cmdExporta");
             return s.last().text;
         }},
        {"a file of a format of its own (the bank's)", "61: Disk full",
         [&](UiScript&, const QString& caminho) {
             return textoDoErro(erroDe([&] { ListExport::writeBytes(caminho, QByteArray(8000, 'b')); }));
         }},
        {"an error log started afresh", "61: Disk full",
         [&](UiScript&, const QString& caminho) {
             // gravarLinhas receives only a file name, so the program folder is pointed at the
             // small disk first.
             xdaSQL::setProgramFolder(QFileInfo(caminho).absolutePath());
             return textoDoErro(erroDe([&] {
                 xdaSQL::gravarLinhas(QFileInfo(caminho).fileName(), QStringList(80, QString(100, u'x')), false, "xdaSQL");
             }));
         }},
        {"a line added to an error log", "61: Disk full",
         [&](UiScript&, const QString& caminho) {
             xdaSQL::setProgramFolder(QFileInfo(caminho).absolutePath());
             return textoDoErro(erroDe([&] {
                 // Differs from the case above only in the true, which adds to the log: the lines
                 // already there must also survive the failure.
                 xdaSQL::gravarLinhas(QFileInfo(caminho).fileName(), QStringList(80, QString(100, u'x')), true, "xdaSQL");
             }));
         }},
        {"a report's PDF from the preview", {},
         [](UiScript& s, const QString& caminho) {
             s.answerFile(caminho);
             report::exportFromPreview(paginas());
             return s.last().text;
         }},
        {"a letter's PDF from the preview", {},
         [](UiScript& s, const QString& caminho) {
             s.answerFile(caminho);
             report::exportFromPreview(carta());
             return s.last().text;
         }},
        {"a report printed to a file from the preview", {},
         [](UiScript& s, const QString& caminho) {
             report::showPreview(std::make_shared<const report::Document>(paginas()), false);
             QPrintPreviewDialog* dlg = nullptr;
             // The preview is looked up among the top-level widgets, since showPreview hands back
             // no pointer here.
             for (QWidget* w : QApplication::topLevelWidgets())
                 if (auto* d = qobject_cast<QPrintPreviewDialog*>(w)) dlg = d;
             // Matches no expected sentence, so a missing preview fails the comparison and is not
             // dereferenced.
             if (!dlg) return QStringLiteral("<no preview>");
             // The format is set explicitly because the path ends in .csv, and Qt picks PDF from
             // the name only for a .pdf suffix.
             dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
             dlg->printer()->setOutputFileName(caminho);
             dlg->findChild<QPrintPreviewWidget*>()->print();
             dlg->close();
             // Without an event loop running, deferred deletions wait; sending them here keeps a
             // closed preview from being found by the next round's search.
             QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return s.last().text;
         }},
    };
    // 7994 letters and a 7-byte ending make 8001 bytes; the distinct ending makes a cut tail
    // visible in the comparison.
    const QByteArray antigo = QByteArray(8000 - 6, 'a') + "\r\nfim\r\n";
    for (const Escritor& e : escritores) {
        for (const bool existia : {true, false}) {
            SCOPED_TRACE(std::string(e.nome) + (existia ? ", over an existing file" : ", a new name"));
            // Room is made first, because the previous round left the disk full and the old file
            // has to fit.
            disco.esvaziar();
            const QString caminho = disco.caminho(QStringLiteral("old.csv"));
            QFile::remove(caminho);
            if (existia) {
                // The inner scope closes the file, which flushes it, before encher() takes the
                // remaining space.
                QFile f(caminho);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                ASSERT_EQ(f.write(antigo), antigo.size());
            }
            disco.encher();
            // Earlier messages are dropped so that last() and texts() speak only of this writer.
            s->clear();
            const QString dito = e.gravar(*s, caminho);
            EXPECT_EQ(dito, e.esperado.isEmpty() ? pdfCheio(caminho) : e.esperado);
            EXPECT_EQ(ler(caminho), existia ? antigo : QByteArray("<sem arquivo>"));
            // The listing would also show a temporary or partial file left beside the target.
            EXPECT_EQ(disco.arquivos(), existia ? QStringList{"old.csv"} : QStringList{});
            EXPECT_FALSE(s->texts().contains("Exportação concluída!"));
        }
    }
    // With room, the same path is written: the failures above were the disk's.
    disco.esvaziar();
    QFile::remove(disco.caminho("old.csv"));
    s->clear();
    // Index 0 has to remain the list export, the writer whose success message is expected here.
    EXPECT_EQ(escritores[0].gravar(*s, disco.caminho("old.csv")), "Exportação concluída!");
    EXPECT_NE(ler(disco.caminho("old.csv")), QByteArray("<sem arquivo>"));
}
