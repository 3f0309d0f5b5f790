/*
 * Lets the user walk the folder tree and hands back the folder he leaves open. DirListBox::setPath
 * does the central work: it checks a folder, rebuilds the list around it and records it as the
 * open one. The double-click, Enter, the drive list and the first load all go through it.
 * frmDiretorio keeps the drive list in step, and escolher passes the folders in and out through
 * static members, since the dialog itself is gone on return.
 */
#include "shell/frmDiretorio.h"

#include "data_access/xdaSQL.h"
#include "platform/core/AppError.h"
#include "platform/ui/Modal.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace {

[[noreturn]] void caminhoInexistente(const QString& folder) {
    throw AppError(errnum::kPathNotFound, QStringLiteral("frmDiretorio"), QStringLiteral("Path not found: ") + folder);
}

bool raiz(const QString& folder) { return QDir(folder).isRoot(); }

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The double-click alone: the activation that follows it would come for a row the refill
    // has already taken away.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { abrir(i.row()); });
}

void DirListBox::abrir(int row) {
    const QString folder = itemPath(row);
    // A row outside the list gives an empty path and is ignored, so -1 from currentRow needs no
    // test in the callers.
    if (!folder.isEmpty()) FormHelper::operacao([&] { setPath(folder); });
}

void DirListBox::keyPressEvent(QKeyEvent* e) {
    // Enter opens the highlighted folder and goes no further: the dialog's default button
    // would take it as OK.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        abrir(currentRow());
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

QString DirListBox::itemPath(int row) const {
    const QListWidgetItem* i = item(row);
    return i ? i->data(Qt::UserRole).toString() : QString();
}

// Everything that can refuse the folder comes before clear(), so a failure leaves the list and
// path_ as they were. mudarUnidade relies on this when it puts the drive back.
void DirListBox::setPath(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) caminhoInexistente(folder);
    QDir dir(info.absoluteFilePath());
    const QString novo = dir.absolutePath();
    if (!dir.isReadable()) throw AppError(errnum::kPathFileAccess, QStringLiteral("frmDiretorio"), QStringLiteral("Path/File access error"));
    const QStringList filhas = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);

    // The chain from the root down to the open folder.
    QStringList cadeia;
    // Walks upwards and prepends, which leaves the root first: "C:/A/B" gives "C:/", "C:/A",
    // "C:/A/B". A failed cdUp also ends the walk, so it cannot loop for ever.
    for (QDir d(novo);; ) {
        cadeia.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    clear();
    // Two spaces of indent for each level. For "C:/A/B" the chain is indented by 0, 2 and 4; nivel
    // then stands at 3, and the folders inside B all get 6.
    int nivel = 0;
    for (const QString& f : cadeia) {
        // A root has no file name, so its whole path is shown instead.
        const QString nome = raiz(f) ? QDir::toNativeSeparators(f) : QFileInfo(f).fileName();
        auto* i = new QListWidgetItem(QString(nivel * 2, u' ') + nome, this);
        i->setData(Qt::UserRole, f);
        if (f == novo) {
            QFont fonte = i->font();
            fonte.setBold(true);
            i->setFont(fonte);
        }
        ++nivel;
    }
    for (const QString& nome : filhas) {
        auto* i = new QListWidgetItem(QString(nivel * 2, u' ') + nome, this);
        i->setData(Qt::UserRole, dir.absoluteFilePath(nome));
    }
    // The open folder is the last of the chain: row 2 in a chain of three.
    setCurrentRow(int(cadeia.size()) - 1);
    path_ = novo;
    emit pathChanged(path_);
}

frmDiretorio::frmDiretorio(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    using namespace forms::layout;
    Row {
        Column { Combo("unidade").bind(unidade), Control<DirListBox>("diretorio").minChars(40).bind(diretorio) },
        Column { Button("cmdOK", "OK").isDefault().onClicked([this] { confirmar(); }),
                 Button("cmdCancelar", "Cancelar").isCancel().onClicked([this] { reject(); }), st },
    }.attachTo(this);

    // The data keeps the "/" form, which carregar compares with the start of path(); the native
    // form is for display.
    for (const QFileInfo& d : QDir::drives()) unidade->addItem(QDir::toNativeSeparators(d.absolutePath()), d.absolutePath());

    base_ = new FormHelper(*this);
    base_->setCarga([this] { FormHelper::operacao([this] { carregar(); }); });
    // The activated signal comes from the user's choice and not from setCurrentIndex, so setting
    // the drive in code does not send the list back to that drive's root.
    connect(unidade, &QComboBox::activated, this, [this](int i) { mudarUnidade(i); });
}

QString frmDiretorio::nomeNativo(const QString& folder) {
    QString n = QDir::cleanPath(folder);
    if (raiz(n) && !n.endsWith(u'/')) n += u'/';
    return QDir::toNativeSeparators(n);
}

void frmDiretorio::carregar() {
    const QFileInfo padrao(sDirPadrao);
    const QString inicio = (!sDirPadrao.isEmpty() && padrao.isDir()) ? padrao.absoluteFilePath()
                                                                      : xdaSQL::programFolder();
    diretorio->setPath(inicio);
    // The drive of the folder shown: the longest root that begins its path.
    int melhor = -1;
    for (int i = 0; i < unidade->count(); ++i) {
        const QString r = unidade->itemData(i).toString();
        if (diretorio->path().startsWith(r, Qt::CaseInsensitive) &&
            (melhor < 0 || r.size() > unidade->itemData(melhor).toString().size()))
            melhor = i;
    }
    // With no matching root, as for a network share on Windows, melhor stays -1 and the drive box
    // shows no selection.
    unidade->setCurrentIndex(melhor);
    unidadeAtual_ = melhor;
}

// The box has already moved to the new drive when this runs; unidadeAtual_ remembers the last one
// in step with the list, to go back to.
void frmDiretorio::mudarUnidade(int index) {
    const bool ok = FormHelper::operacao([&] { diretorio->setPath(unidade->itemData(index).toString()); });
    if (ok) unidadeAtual_ = index;
    else unidade->setCurrentIndex(unidadeAtual_);   // the list stays where it was, and so does the drive
}

void frmDiretorio::confirmar() {
    FormHelper::operacao([this] {
        // Takes the open folder, not the highlighted row: a subfolder must be opened before "OK"
        // can choose it.
        sDir = nomeNativo(diretorio->path());
        confirmado_ = true;
        accept();
    });
}

// The starting folder must be in place before the dialog is shown, because carregar reads it from
// the static member.
bool frmDiretorio::escolher(const QString& padrao, QWidget* parent) {
    sDirPadrao = padrao;
    frmDiretorio dlg(parent);
    FormHelper::mostrarModal(dlg);
    return dlg.confirmado_;
}
