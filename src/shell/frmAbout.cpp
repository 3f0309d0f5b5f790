/*
 * Builds the about box, fills in its product and version texts, and starts the system-information
 * program on request. The constructor lays out the controls and hands carregar to the FormHelper
 * as the load step, so the texts are not set while the box is being built. The version text joins
 * the client's own number with one read from the database.
 */
#include "shell/frmAbout.h"
#include "data_access/Database.h"
#include "session/Envio.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "forms/FormHelper.h"
#include "forms/Layout.h"
#include "platform/ui/TrialHints.h"
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    using namespace forms::layout;
    auto texto = [](const char* nome) { return Label(nome).with([](QLabel& l) { l.setWordWrap(true); }); };
    // Set by bind while the layout below is built, so it may be used only after that block; the
    // same holds for lblTitle.
    QPushButton* cmdSysInfo;
    Column {
        Row { Label("picIcon").with([this](QLabel& l) { l.setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48)); })
                  .align(Qt::AlignTop),
              Column { Label("lblTitle").bind(lblTitle), texto("lblVersion").bind(lblVersion), texto("lblDescription"), st }, st },
        HLine("Line1_0"),
        texto("lblCompany").bind(lblCompany),
        texto("lblDisclaimer"),
        HLine("Line1_1"),
        Row { st, Button("cmdOK", "OK").isDefault().isCancel().onClicked([this] { accept(); }),
              Button("cmdSysInfo", "&System Info...").bind(cmdSysInfo).onClicked([this] { StartSysInfo(); }) },
    }.attachTo(this);
    QFont f = lblTitle->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblTitle->setFont(f);
    setMinimumWidth(420);
    // It starts the workstation's system-information program, outside this one.
    ui::leaveAloneInTrial(*cmdSysInfo);

    base_ = new FormHelper(*this);
    base_->setCarga([this] { carregar(); });
}

void frmAbout::carregar() {
    const QString produto = QApplication::applicationName();
    setWindowTitle(QStringLiteral("Sobre o ") + produto);
    lblCompany->setText(QApplication::organizationName());
    lblTitle->setText(ui::appTitle());
    const QStringList partes = QApplication::applicationVersion().split(u'.');
    auto numero = [&](int i) { return QString::number(partes.value(i).toInt()); };
    QString versao = QStringLiteral("Versão Cliente/ZEL ") + numero(0) + u'.' + numero(1) + u'.' + numero(2);
    // Puts the client version on the label before the database is asked; it stands alone if no row
    // comes back.
    lblVersion->setText(versao);
    // Read each time the box opens, from the current system's base.
    const odbc::Recordset rs = database::onData(database::Envio::semLoja(QStringLiteral("CNC_CONS_CONFIG 99999, NULL")));
    if (rs.isOpen() && rs.recordCount() > 0)
        versao += QStringLiteral("\rVersão ZEL ") + rs.text(QStringLiteral("Valor_Config"));
    // The two versions are joined by a carriage return, which the label needs as a newline. The
    // "texto" property keeps the carriage return.
    lblVersion->setText(QString(versao).replace(u'\r', u'\n'));
    lblVersion->setProperty("texto", versao);
}

void frmAbout::StartSysInfo() {
    // The Windows keys of the system-information program; elsewhere the platform's own.
#ifdef Q_OS_WIN
    QString caminho = QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                QSettings::NativeFormat).value(QStringLiteral("PATH")).toString();
    // The second key gives only a folder, so the program's file name is added and its existence
    // checked first.
    if (caminho.isEmpty()) {
        const QString pasta = QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
                                        QSettings::NativeFormat).value(QStringLiteral("MSINFO")).toString();
        if (!pasta.isEmpty() && QFileInfo::exists(pasta + QStringLiteral("\\MSINFO32.EXE")))
            caminho = pasta + QStringLiteral("\\MSINFO32.EXE");
    }
#else
    const QString caminho = QStandardPaths::findExecutable(QStringLiteral("hardinfo"));
#endif
    // An empty path skips the start, so nothing found and a failed start end in the same message.
    if (caminho.isEmpty() || !QProcess::startDetached(caminho, {}))
        ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), ui::vbOKOnly);
}
