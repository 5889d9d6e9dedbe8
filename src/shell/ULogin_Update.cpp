// The login window's version check and self-update: the upgrade links, the download panel
// and the hand-over to the updater program. The work itself is TModuleUpdater's.
#include "AppWindows.h"
#include "DataModule.h"
#include "ModuleBinding.h"
#include "ModuleUpdate.h"
#include "ShellOpen.h"
#include "ULogin.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Hiding the window stops the timer and the animations; closing it stops a running download.
class UpgradeWindowWatcher final : public QObject
{
public:
    explicit UpgradeWindowWatcher(TLoginForm *form)
        : QObject(form)
        , form(form)
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The base destructor still hides the window after the login part of it is gone.
        if (watched != form || !qobject_cast<TLoginForm *>(watched))
            return false;
        if (watched == form && event->type() == QEvent::Hide)
            form->FormHide();
        if (watched == form && event->type() == QEvent::Close && form->Updater && form->Updater->IsBusy())
            form->Updater->StopDownload();
        return false;
    }

private:
    TLoginForm *form;
};

QLabel *upgradeLink(QWidget *parent, const char *name, const QString &caption)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

QString relayfixPath()
{
#if defined(_WIN32)
    const QString name = QStringLiteral("Relayfix.exe");
#else
    const QString name = QStringLiteral("Relayfix");
#endif
    return QDir(ModuleFolder()).filePath(name);
}

// While a download runs the window keeps drawing; the login and the links stay disabled so
// that nothing logs in or starts a second download meanwhile.
class DisabledWhileUpdating
{
public:
    explicit DisabledWhileUpdating(std::initializer_list<QWidget *> list)
    {
        for (QWidget *widget : list) {
            if (widget && widget->isEnabled()) {
                widget->setEnabled(false);
                widgets.append(widget);
            }
        }
    }
    ~DisabledWhileUpdating()
    {
        for (const QPointer<QWidget> &widget : widgets) {
            if (widget)
                widget->setEnabled(true);
        }
    }
    DisabledWhileUpdating(const DisabledWhileUpdating &) = delete;
    DisabledWhileUpdating &operator=(const DisabledWhileUpdating &) = delete;

private:
    QList<QPointer<QWidget>> widgets;
};

} // namespace

void TLoginForm::SetupUpgradeUi()
{
    lbUpgrade = upgradeLink(LinkBar, "lbUpgrade", QStringLiteral("新版本在线升级"));
    lbUpgradeCab = upgradeLink(LinkBar, "lbUpgradeCab", QStringLiteral("下载升级安装包"));
    if (auto *links = LinkBar->layout()) {
        links->addWidget(lbUpgrade);
        links->addWidget(lbUpgradeCab);
    }

    plUpgrade = new QFrame(rcmain);
    plUpgrade->setObjectName(QStringLiteral("plUpgrade"));
    auto *panel = new QVBoxLayout(plUpgrade);
    lbTitle = new QLabel(QStringLiteral("正在下载"), plUpgrade);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setWordWrap(true);
    ProgressBar1 = new QProgressBar(plUpgrade);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    panel->addWidget(lbTitle);
    panel->addWidget(ProgressBar1);
    if (auto *card = rcmain->layout())
        card->addWidget(plUpgrade);

    CheckVersion_Timer = new ProgramTimer(this);
    CheckVersion_Timer->setObjectName(QStringLiteral("CheckVersion_Timer"));
    CheckVersion_Timer->setInterval(60000);

    Updater = new TModuleUpdater(this);
    installEventFilter(new UpgradeWindowWatcher(this));

    CheckVersion_Timer->OnTimeout(this, &TLoginForm::CheckVersion_TimerTimer);
    connect(lbUpgrade, &QLabel::linkActivated, this, &TLoginForm::lbUpgradeClick);
    connect(lbUpgradeCab, &QLabel::linkActivated, this, &TLoginForm::lbUpgradeCabClick);
    connect(Updater, &TModuleUpdater::PanelShown, this, [this] {
        plUpgrade->show();
        plUpgrade->raise();
    });
    connect(Updater, &TModuleUpdater::PanelHidden, plUpgrade, &QWidget::hide);
    connect(Updater, &TModuleUpdater::TitleChanged, lbTitle, &QLabel::setText);
    connect(Updater, &TModuleUpdater::ProgressRangeChanged, this, [this](qint64 minimum, qint64 maximum) {
        // The bar counts kilobytes so that large files fit its int range.
        ProgressBar1->setRange(int(minimum / 1024), int(std::max<qint64>(maximum / 1024, 1)));
    });
    connect(Updater, &TModuleUpdater::ProgressValueChanged, this,
            [this](qint64 value) { ProgressBar1->setValue(int(value / 1024)); });
    connect(Updater, &TModuleUpdater::MessageRequested, this, [](const QString &text) { DM()->ShowMessage(text); });
    connect(Updater, &TModuleUpdater::UpdateFailed, lbUpgradeCab, &QWidget::show);
    connect(Updater, &TModuleUpdater::ProgramReady, this, [this](const QString &path, const QString &name) {
        // The updater replaces the program; without it the user is told where the new one is.
        const QString relayfix = relayfixPath();
        if (QFileInfo(relayfix).isExecutable() && QProcess::startDetached(relayfix, {name}, ModuleFolder())) {
            Terminate();
            return;
        }
        DM()->ShowMessage(QStringLiteral("新版本主程序已下载到：\r") + QDir::toNativeSeparators(path) +
                          QStringLiteral("\r\r请退出本程序后用它替换现有程序。"));
    });
    connect(Updater, &TModuleUpdater::PackageReady, this, [this](const QString &path) {
        if (!path.isEmpty() && !ShellOpen(path))
            DM()->ShowMessage(QStringLiteral("升级安装包已下载到：\r") + QDir::toNativeSeparators(path));
        close();
    });
}

void TLoginForm::checkVersionsForShow()
{
    CheckAllVersions();
    if (lbUpgrade)
        lbUpgrade->setVisible(UpgradePending);
    if (UpgradePending && CheckVersion_Timer)
        CheckVersion_Timer->start();
}

void TLoginForm::checkVersionsOnceDrawn()
{
    versionCheckQueued = false;
    // The check belongs to this showing: a login that hid the window meanwhile ended it.
    if (!versionCheckDue || !isVisible())
        return;
    // One call at a time on the client, and none in the middle of a module download.
    if (DM()->IsCallWaiting() || (Updater && Updater->IsBusy())) {
        versionCheckQueued = true;
        ProgramTimer::SingleShot(100, this, [this] { checkVersionsOnceDrawn(); });
        return;
    }
    versionCheckDue = false;
    SetWaitingForService(true);
    checkVersionsForShow();
    SetWaitingForService(false);
}

void TLoginForm::CheckAllVersions()
{
    Updater->CheckAllVersions();
    UpgradePending = Updater->UpgradePending;
}

bool TLoginForm::CheckModuleVersion(int moduleNo, QString &version)
{
    return Updater->CheckModuleVersion(moduleNo, version);
}

void TLoginForm::UpdateModule(int moduleNo, const QString &version)
{
    // The login window stands in for the main window while the module downloads.
    TFrmMainForm *main = AppWindows().FrmMainForm;
    if (main)
        main->hide();
    show();
    {
        const DisabledWhileUpdating busy({btnLogin, LinkBar});
        Updater->UpdateModule(moduleNo, version);
    }
    hide();
    if (main)
        main->show();
}

void TLoginForm::RunPendingUpdates()
{
    if (CheckVersion_Timer->isActive())
        CheckVersion_Timer->stop();
    const DisabledWhileUpdating busy({btnLogin, LinkBar});
    Updater->RunPendingUpdates();
}

void TLoginForm::RecordModuleVersion(int moduleNo, const QString &version)
{
    Updater->RecordModuleVersion(moduleNo, version);
}

void TLoginForm::CheckVersion_TimerTimer()
{
    CheckVersion_Timer->stop();
    RunPendingUpdates();
}

void TLoginForm::lbUpgradeClick()
{
    RunPendingUpdates();
}

void TLoginForm::lbUpgradeCabClick()
{
    if (Updater->IsBusy())
        return;
    plUpgrade->show();
    plUpgrade->raise();
    ProgressBar1->show();
    Updater->DownloadPackage();
}

void TLoginForm::FormHide()
{
    versionCheckDue = false;
    CheckVersion_Timer->stop();
    FloatAnimation2->Stop();
    imgant->Stop();
    imgyant->Stop();
}
