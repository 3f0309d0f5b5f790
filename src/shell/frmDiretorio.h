#pragma once
// The folder dialog: a drive list and a folder list in which the user opens the folder he
// wants, then "OK". The export dialogs' "Procurar" and the registry windows' folder fields use
// it. Its two members live for the whole run, whatever becomes of the dialog.
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QString>

class FormHelper;

// The folder list: the folders from the root down to the open one, then the folders inside it.
// A double-click (or Enter) opens a folder; a highlight alone changes nothing.
class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString path() const { return path_; }   // the open folder, with "/" separators
    void setPath(const QString& folder);      // raises AppError 76 for a folder that is not there
    QString itemPath(int row) const;
signals:
    void pathChanged(const QString& folder);
protected:
    void keyPressEvent(QKeyEvent* e) override;
private:
    void abrir(int row);
    QString path_;
};

class frmDiretorio : public QDialog {
    Q_OBJECT
public:
    explicit frmDiretorio(QWidget* parent = nullptr);

    static inline QString sDirPadrao;   // in: the folder to show first
    static inline QString sDir;         // out: the folder confirmed with "OK"; a cancel leaves it

    // The folder of a list as the user writes it: native separators, a trailing one only
    // for a drive's root.
    static QString nomeNativo(const QString& folder);

    // Shows the dialog modally on 'padrao'; true and the folder in sDir when it was confirmed.
    static bool escolher(const QString& padrao, QWidget* parent = nullptr);

private:
    void carregar();
    void mudarUnidade(int index);
    void confirmar();

    QComboBox* unidade;
    DirListBox* diretorio;
    FormHelper* base_;
    bool confirmado_ = false;
    int unidadeAtual_ = -1;
};
