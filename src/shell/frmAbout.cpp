#include "shell/frmAbout.h"
#include "data_access/cConexaoSQL.h"
#include "data_access/globals.h"
#include "data_access/modDralo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/TrialHints.h"
#include "shell/FormBase.h"
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>

namespace {
QFrame* linha(QWidget* pai, const char* nome) {
    auto* l = new QFrame(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
QLabel* rotulo(QWidget* pai, const char* nome) {
    auto* l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setWordWrap(true);
    return l;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    lblTitle = rotulo(this, "lblTitle");
    lblTitle->setWordWrap(false);
    QFont f = lblTitle->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = rotulo(this, "lblVersion");
    auto* lblDescription = rotulo(this, "lblDescription");
    auto* lblDisclaimer = rotulo(this, "lblDisclaimer");
    lblCompany = rotulo(this, "lblCompany");
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // It starts the workstation's system-information program, outside this one.
    ui::leaveAloneInTrial(*cmdSysInfo);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });

    auto* g = new QGridLayout(this);
    g->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(lblTitle, 0, 1);
    g->addWidget(lblVersion, 1, 1);
    g->addWidget(lblDescription, 2, 1);
    g->addWidget(linha(this, "Line1_0"), 3, 0, 1, 2);
    g->addWidget(lblCompany, 4, 0, 1, 2);
    g->addWidget(lblDisclaimer, 5, 0, 1, 2);
    g->addWidget(linha(this, "Line1_1"), 6, 0, 1, 2);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdOK);
    b->addWidget(cmdSysInfo);
    g->addLayout(b, 7, 0, 1, 2);
    setMinimumWidth(420);

    base_ = new FormBase(*this);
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
    lblVersion->setText(versao);
    // Read each time the box opens, from the current system's base.
    const Recordset rs = globals::goConexaoSQL->ExecutarSpSQL(QStringLiteral("CNC_CONS_CONFIG 99999, NULL"),
                                                              modDralo::fnStrConexao(globals::gsSistema, false));
    if (rs.isOpen() && rs.recordCount() > 0)
        versao += QStringLiteral("\rVersão ZEL ") + rs.text(QStringLiteral("Valor_Config"));
    lblVersion->setText(QString(versao).replace(u'\r', u'\n'));
    lblVersion->setProperty("texto", versao);
}

void frmAbout::StartSysInfo() {
    // The Windows keys of the system-information program; elsewhere the platform's own.
#ifdef Q_OS_WIN
    QString caminho = QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                QSettings::NativeFormat).value(QStringLiteral("PATH")).toString();
    if (caminho.isEmpty()) {
        const QString pasta = QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
                                        QSettings::NativeFormat).value(QStringLiteral("MSINFO")).toString();
        if (!pasta.isEmpty() && QFileInfo::exists(pasta + QStringLiteral("\\MSINFO32.EXE")))
            caminho = pasta + QStringLiteral("\\MSINFO32.EXE");
    }
#else
    const QString caminho = QStandardPaths::findExecutable(QStringLiteral("hardinfo"));
#endif
    if (caminho.isEmpty() || !QProcess::startDetached(caminho, {}))
        ui::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), ui::vbOKOnly);
}
