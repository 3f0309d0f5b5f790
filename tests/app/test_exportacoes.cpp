// Every export of the built windows, for a good path and each file error: the activity-log
// row is there whatever happened (it records the request), and a failure leaves the folder as
// it was.
#include "processing/frmArqExportados_Det.h"
#include "receivables/frmPrevRec.h"
#include "receivables/frmPrevRecLoja.h"
#include "receivables/frmSaldoEmAberto.h"
#include "registries/Cadastros.h"
#include "registries/MenuWindows.h"
#include "forms_registry/RegistryDefinition.h"
#include "support/AcquirersExportaveis.h"
#include "forms_registry/RegistryMaintenance.h"
#include "shell/SessaoShell.h"
#include "processing/ChaveArqExportado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A file that can't be opened reads as a marker text, not as empty bytes, so the failure cases
// tell a deleted file from an emptied one; neither equals "antigo".
QByteArray ler(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// One export to try. The code serves twice: it clears the log rows before a run and finds the new
// one after it.
struct Exportacao {
    const char* nome;
    int codigo;
    // The log text up to the path: the row expected is this, then " p/ " and the full path given
    // to the dialog.
    QString texto;
    // Opens the window, brings it to the export and answers the dialog with the path.
    std::function<void(UiScript&, const QString& caminho)> exportar;
};

struct Situacao {
    const char* why;
    QString arquivo;   // relative to the test's folder
    // Also the number whose message the export must show; 70 makes the test lock the file first.
    int erro;          // 0: the file is written
};

class Exportacoes : public SessaoShell {
protected:
    void SetUp() override {
        SessaoShell::SetUp();
        globals::gsSistema = "Zel";
        globals::gsUsuario = "Admin";
        globals::gbLogAtivo = true;
    }
};

// Only registers the answer, so it must be called before the click that opens the dialog. The path
// is captured by copy because the handler runs later.
void responderDialogo(UiScript& s, const QString& caminho) {
    s.onModal([caminho](QWidget& dlg) {
        type(dlg, "txtPathSaida", caminho);
        click(dlg, "cmdExecutar");
    });
}

// Two modal windows, one inside the other: the first handler drives the detail window and, from
// within it, registers the answer for the path dialog. The tab index counts from 0, so 1 is the
// second tab.
void exportarDetalhe(UiScript& s, const inquiry::ChaveArqExportado& chave, int aba, const char* consultar,
                     const QString& caminho) {
    s.onModal([&s, aba, consultar, caminho](QWidget& d) {
        control<QTabWidget>(d, "SSTab1")->setCurrentIndex(aba);
        click(d, consultar);
        responderDialogo(s, caminho);
        click(d, "cmdExporta");
    });
    // Comes last: the handler above has to be in place before the window opens.
    frmArqExportados_Det::mostrar(chave, nullptr);
}

}  // namespace

// Every export, for a good path and each file error: the row with its code and text, and
// after a failure the earlier file as it was and nothing new beside it.
TEST_F(Exportacoes, LinhaDoLogAntesDoArquivo) {
    registries::addMenuWindows();
    // The name is then looked up within this sequence, so that the two form a key that exists; two
    // separate minimums could come from different exports. The table must hold at least one row,
    // since the value is joined into the next query.
    const QString seqTrans = valor("SELECT min(AExp_Sequencial) FROM cnc_arquivos_exportados_trans");
    const QString nomeTrans = valor("SELECT min(ArqS_Nome_Exportacao) FROM cnc_arquivos_exportados_trans WHERE "
                                    "AExp_Sequencial = " + seqTrans);
    const QString seqAj = valor("SELECT min(AExp_Sequencial) FROM cnc_arquivos_exportados_ajustes");
    const QString nomeAj = valor("SELECT min(ArqS_Nome_Exportacao) FROM cnc_arquivos_exportados_ajustes WHERE "
                                 "AExp_Sequencial = " + seqAj);
    const Exportacao exportacoes[] = {
        {"saldo em aberto", 601020, "Exportação de Saldo em Aberto",
         [](UiScript& s, const QString& caminho) {
             frmSaldoEmAberto w;
             w.show();
             control<QCheckBox>(w, "chkIntervaloMov")->setChecked(false);
             control<QCheckBox>(w, "chkIntervaloPag")->setChecked(false);
             click(w, "cmdLocalizar");
             responderDialogo(s, caminho);
             click(w, "cmdExportar");
         }},
        {"previsão por administradora", 601017, "Exportação de Prev.Rec.Admin.",
         [](UiScript& s, const QString& caminho) {
             frmPrevRec w;
             w.show();
             for (const char* n : {"chkIntervaloMov", "chkIntervaloPag", "chkIntervaloPrev"})
                 control<QCheckBox>(w, n)->setChecked(false);
             auto* dc = control<QComboBox>(w, "dcAdmin");
             // findData gives -1 for a code the list lacks, which would leave the combo with no
             // choice; the test data must therefore hold administrator 07.
             dc->setCurrentIndex(dc->findData("07"));
             click(w, "cmdLocalizar");
             responderDialogo(s, caminho);
             click(w, "cmdExportar");
         }},
        {"previsão visão loja", 601016, "Exportação de Prev.Rec.Loja",
         [](UiScript& s, const QString& caminho) {
             frmPrevRecLoja w;
             w.show();
             for (const char* n : {"chkIntervaloMovto", "chkIntervaloPagto", "chkIntervaloPagtoAdm"})
                 control<QCheckBox>(w, n)->setChecked(false);
             auto* dc = control<QComboBox>(w, "dcAdmin");
             dc->setCurrentIndex(dc->findData("07"));
             type(w, "txtRO", "000000001");
             // Here the search itself opens the list as a modal window, so the export is clicked
             // inside the handler, registered before cmdLocalizar.
             s.onModal([&s, caminho](QWidget& lista) {
                 responderDialogo(s, caminho);
                 click(lista, "cmdExportar");
             });
             click(w, "cmdLocalizar");
         }},
        {"transações exportadas", 601005, "Exportação de Transações/Parcelas Exportadas",
         [&](UiScript& s, const QString& caminho) {
             exportarDetalhe(s, {nomeTrans, seqTrans.toInt()}, 1, "cmdConsTransParc", caminho);
         }},
        {"ajustes exportados", 601005, "Exportação de Ajustes Exportados",
         [&](UiScript& s, const QString& caminho) {
             exportarDetalhe(s, {nomeAj, seqAj.toInt()}, 2, "cmdConsAjustes", caminho);
         }},
        {"lista de um cadastro", 601001, "Exportação de Acquirers",
         [](UiScript& s, const QString& caminho) {
             RegistryMaintenance f(acquirersExportaveis());
             f.show();
             responderDialogo(s, caminho);
             click(f, "cmdExporta");
         }},
    };
    const Situacao situacoes[] = {
        {"a good path replaces the earlier file", "lista.txt", 0},
        {"a folder that does not exist", "nao/existe/lista.txt", 76},
        {"a file another program holds", "lista.txt", 70},
        {"a folder where the file should be", "pasta", 75},
    };
    // Checked after every failure, even when the export was aimed at another path.
    const QString anterior = pasta.filePath("lista.txt");
    QDir(pasta.path()).mkpath("pasta");
    for (const Exportacao& e : exportacoes) {
        for (const Situacao& c : situacoes) {
            SCOPED_TRACE(std::string(e.nome) + ": " + c.why);
            // Two exports share code 601005 and each runs four times, so rows left from an earlier
            // run would break the comparison with a single row.
            db->exec(QString("DELETE FROM CNC_LOG_ATIVIDADE WHERE Cod_Opcao_Menu = %1").arg(e.codigo));
            {
                // The block closes the file, and so writes "antigo" out, before the export starts.
                // Truncating drops what a successful run left there.
                QFile f(anterior);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write("antigo");
            }
            // Hidden entries are listed too, so a temporary file left behind by a failed export
            // shows up.
            const QStringList antes = QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            // Opened in every case but locked only for 70. A flock lock belongs to this open
            // descriptor, so it conflicts with a lock asked through another opening of the file,
            // even in the same process; closing the descriptor after the export releases it for
            // the next case.
            const int fd = ::open(QFile::encodeName(anterior).constData(), O_RDONLY);
            ASSERT_GE(fd, 0);
            if (c.erro == 70) {
                ASSERT_EQ(::flock(fd, LOCK_EX), 0);   // another program holds the file
            }
            const QString caminho = pasta.filePath(c.arquivo);
            s->clear();
            e.exportar(*s, caminho);
            ::close(fd);

            // Compared before the outcome is looked at: exactly one row, with the path as typed,
            // is due on success and failure alike.
            EXPECT_EQ(logTextos(e.codigo), QStringList{e.texto + " p/ " + caminho});
            if (c.erro == 0) {
                EXPECT_EQ(s->last().text, "Exportação concluída!");
                EXPECT_NE(ler(anterior), "antigo");
            } else {
                // The text comes from ListExport by number, so this checks which error was
                // reported, not its wording.
                EXPECT_EQ(s->last().text, ListExport::fileErrorText(c.erro));
                EXPECT_EQ(ler(anterior), "antigo");
                // The listing holds names only and doesn't enter subfolders, hence the separate
                // checks of the old content and of the inside of "pasta".
                EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
                EXPECT_TRUE(QDir(pasta.filePath("pasta")).isEmpty());
            }
        }
    }
}
