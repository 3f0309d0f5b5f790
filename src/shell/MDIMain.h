#pragma once
// The one main window: the menu built from MenuTable, enabled by access checks, the status
// bar sbMDI with its six panels, the working windows as its children (each once), the change
// of system from the system panel, and the log-off.
#include <QMainWindow>
#include <QHash>
#include <QIcon>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;

class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget* parent = nullptr);
    ~MDIMain() override;

    // The program's icon, for every window of the run.
    static QIcon iconePrograma();

    // The menu enabling: panel 4, every access check, the output files, entries 13 and 14,
    // option 4401. A failing statement is reported once; the menu is never left half done.
    void sbHabilitaMenus();

    QAction* item(const QString& controle) const;   // a menu control (a sub-menu's own action)
    QMenu* menu(const QString& controle) const;
    QMdiArea* mdiArea() const { return mdi_; }
    QStatusBar* sbMDI() const;
    void setPainel(int n, const QString& texto);   // panels numbered from 1
    QString painel(int n) const;
    void painelDuploClique(int n);                 // double-click on a panel of sbMDI

    // The click of a menu item.
    void abrir(const QString& controle);
    // The change of system is refused while a working window is open.
    bool podeMudarSistema() const;

    // Ends the program at once, without unloading any window (Sair, the login's Cancelar).
    static void sbEncerrar();
    static void setEncerramento(std::function<void()> fim);   // tests

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montarMenu();
    void montarBarra();
    QHash<QString, QAction*> acoes_;
    QHash<QString, QMenu*> menus_;
    QMdiArea* mdi_ = nullptr;
    QList<QLabel*> paineis_;
};
