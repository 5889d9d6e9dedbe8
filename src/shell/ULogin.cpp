#include "ULogin.h"

#include "AppWindows.h"
#include "DataModule.h"
#include "DesktopCompositing.h"
#include "TextUtil.h"
#include "WritesAbout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <qdrawutil.h>
#include <vector>

namespace {

// The logo drifts: imgant from 40 to 160 in 10 s, imgyant from 0 to -240 in 30 s, one pixel a step.
constexpr double LogoDriftFrom = 40;
constexpr double LogoDriftTo = 160;
constexpr double BandDrift = 240;

QLabel *logoLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(160, 48);
    label->setScaledContents(true);
    return label;
}

QCheckBox *roleBox(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TLoginForm::TLoginForm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    Terminate = [] { QCoreApplication::quit(); };
    setupUi();
    FormCreate();
    NameWritesOf(this, [this] { return RecordInView(); });
}

QString TLoginForm::RecordInView() const
{
    // The panel in view tells whose record a write changes: the user registered, the user whose
    // password changes, else the user logging in.
    const auto named = [](const QString &user, const QString &what) {
        return user.isEmpty() ? QString() : QStringLiteral("用户%1").arg(user) + what;
    };
    if (Reg_Layout && Reg_Layout->isVisible())
        return named(TrimText(edtUserID->text()), QStringLiteral("的注册"));
    if (plChangePass && plChangePass->isVisible())
        return named(TrimText(edtNewUserID->text()), QStringLiteral("的密码"));
    return named(TrimText(edtuser->currentText()), QString());
}

TLoginForm::~TLoginForm() = default;

void TLoginForm::setupUi()
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("用户登录"));
    const bool translucent = DesktopComposites();
    if (translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    resize(480, 600);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);

    rcmain = new QFrame(this);
    rcmain->setObjectName(QStringLiteral("rcmain"));
    rcmain->setStyleSheet(QStringLiteral("#rcmain { background: white; border-radius: 12px; }"));
    // The shadow is painted by the window (paintEvent); the card tells it when it moves or resizes.
    outer->addWidget(rcmain, 0, Qt::AlignTop);
    outer->addStretch(1);
    rcmain->installEventFilter(this);
    if (!translucent)
        CutWindowToCard();

    auto *card = new QVBoxLayout(rcmain);
    card->setContentsMargins(24, 8, 24, 16);

    auto *bar = new QHBoxLayout;
    logintop = new QLabel(QStringLiteral("澜岳青少年体育信息管理云"), rcmain);
    logintop->setObjectName(QStringLiteral("logintop"));
    logintop->setStyleSheet(QStringLiteral("color: #1a4f8b; font-size: 15pt; font-weight: bold;"));
    imgyun = new QLabel(rcmain);
    imgyun->setObjectName(QStringLiteral("imgyun"));
    btnsetting = new QToolButton(rcmain);
    btnsetting->setObjectName(QStringLiteral("btnsetting"));
    btnsetting->setText(QStringLiteral("⚙"));
    btnmin = new QToolButton(rcmain);
    btnmin->setObjectName(QStringLiteral("btnmin"));
    btnmin->setText(QStringLiteral("–"));
    btnclose = new QToolButton(rcmain);
    btnclose->setObjectName(QStringLiteral("btnclose"));
    btnclose->setText(QStringLiteral("×"));
    for (QToolButton *button : {btnsetting, btnmin, btnclose})
        button->setAutoRaise(true);
    bar->addWidget(imgyun);
    bar->addWidget(logintop, 1);
    bar->addWidget(btnsetting);
    bar->addWidget(btnmin);
    bar->addWidget(btnclose);
    card->addLayout(bar);

    // The logos drift by hand inside a band of their own, one from each side.
    logoBand = new QWidget(rcmain);
    logoBand->setFixedHeight(48);
    logoBand->installEventFilter(this);
    Image1 = logoLabel(logoBand, "Image1");
    Image2 = logoLabel(logoBand, "Image2");
    card->addWidget(logoBand);

    edtuser = new QComboBox(rcmain);
    edtuser->setObjectName(QStringLiteral("edtuser"));
    edtuser->setEditable(true);
    edtuser->lineEdit()->setPlaceholderText(QStringLiteral("用户手机号"));
    edtpwd = new QLineEdit(rcmain);
    edtpwd->setObjectName(QStringLiteral("edtpwd"));
    edtpwd->setEchoMode(QLineEdit::Password);
    edtpwd->setPlaceholderText(QStringLiteral("请输入用户登录密码"));
    edtOrgKey = new QComboBox(rcmain);
    edtOrgKey->setObjectName(QStringLiteral("edtOrgKey"));
    edtOrgKey->setEditable(true);
    edtOrgKey->lineEdit()->setPlaceholderText(QStringLiteral("机构关键字（可不输）"));
    card->addWidget(edtuser);
    card->addWidget(edtpwd);
    card->addWidget(edtOrgKey);

    GroupBox1 = new QGroupBox(QStringLiteral("指定想要登录的用户类别（可不选）"), rcmain);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *roles = new QGridLayout(GroupBox1);
    chkAsCoach = roleBox(GroupBox1, "chkAsCoach", QStringLiteral("作为教练用户"));
    chkAsJudge = roleBox(GroupBox1, "chkAsJudge", QStringLiteral("作为裁判用户"));
    chkAsDeclare = roleBox(GroupBox1, "chkAsDeclare", QStringLiteral("申报单位用户"));
    chkAsGame = roleBox(GroupBox1, "chkAsGame", QStringLiteral("参赛单位用户"));
    chkAsSchool = roleBox(GroupBox1, "chkAsSchool", QStringLiteral("体校管理用户"));
    chkAsOrg = roleBox(GroupBox1, "chkAsOrg", QStringLiteral("审核管理用户"));
    const QList<QCheckBox *> boxes = roleBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        QCheckBox *box = boxes.at(i);
        roles->addWidget(box, i / 3, i % 3);
        box->installEventFilter(this);
        connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { roleBoxChanged(box, checked); });
    }
    card->addWidget(GroupBox1);

    chkSaveUserPass = new QCheckBox(QStringLiteral("记住用户密码"), rcmain);
    chkSaveUserPass->setObjectName(QStringLiteral("chkSaveUserPass"));
    card->addWidget(chkSaveUserPass);

    btnLogin = new QPushButton(QStringLiteral("用  户  登   录"), rcmain);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    btnLogin->setMinimumHeight(36);
    btnLogin->setDefault(true);
    card->addWidget(btnLogin);

    LinkBar = new QWidget(rcmain);
    LinkBar->setObjectName(QStringLiteral("LinkBar"));
    auto *links = new QHBoxLayout(LinkBar);
    links->setContentsMargins(0, 0, 0, 0);
    card->addWidget(LinkBar);

    // The waiting words share the version's row: showing them moves nothing on the card.
    auto *statusRow = new QHBoxLayout;
    lbServiceWait = new QLabel(QStringLiteral("正在连接服务器，请稍候…"), rcmain);
    lbServiceWait->setObjectName(QStringLiteral("lbServiceWait"));
    lbServiceWait->setStyleSheet(QStringLiteral("color: #1a4f8b;"));
    lbServiceWait->hide();
    lbVersion = new QLabel(rcmain);
    lbVersion->setObjectName(QStringLiteral("lbVersion"));
    lbVersion->setAlignment(Qt::AlignRight);
    statusRow->addWidget(lbServiceWait, 1);
    statusRow->addWidget(lbVersion);
    card->addLayout(statusRow);

    plMsg = new QFrame(rcmain);
    plMsg->setObjectName(QStringLiteral("plMsg"));
    plMsg->setStyleSheet(
        QStringLiteral("#plMsg { background: #fffbe6; border: 1px solid #c8b560; border-radius: 4px; }"));
    auto *hint = new QHBoxLayout(plMsg);
    hint->setContentsMargins(6, 2, 6, 2);
    InputMsg = new QLabel(plMsg);
    InputMsg->setObjectName(QStringLiteral("InputMsg"));
    hint->addWidget(InputMsg);
    plMsg->hide();

    for (QWidget *field : {static_cast<QWidget *>(edtuser), static_cast<QWidget *>(edtpwd),
                           static_cast<QWidget *>(edtOrgKey), static_cast<QWidget *>(edtOrgKey->lineEdit())})
        field->installEventFilter(this);

    FloatAnimation2 = new TFloatAnimation(this);
    FloatAnimation2->setObjectName(QStringLiteral("FloatAnimation2"));
    FloatAnimation2->StartValue = 0;
    FloatAnimation2->DurationMs = 400;
    connect(FloatAnimation2, &TFloatAnimation::Process, this,
            [this](double height) { rcmain->setMaximumHeight(qRound(height)); });
    connect(FloatAnimation2, &TFloatAnimation::Finish, this, &TLoginForm::FloatAnimation2Finish);

    // The two logos drift slowly while the window is open.
    imgant = new TFloatAnimation(this);
    imgant->setObjectName(QStringLiteral("imgant"));
    imgant->StartValue = LogoDriftFrom;
    imgant->StopValue = LogoDriftTo;
    imgant->DurationMs = 10000;
    imgant->AutoReverse = true;
    imgant->Loop = true;
    imgant->Step = 1;
    connect(imgant, &TFloatAnimation::Process, this, &TLoginForm::placeLogos);
    imgyant = new TFloatAnimation(this);
    imgyant->setObjectName(QStringLiteral("imgyant"));
    imgyant->StartValue = 0;
    imgyant->StopValue = -BandDrift;
    imgyant->DurationMs = 30000;
    imgyant->AutoReverse = true;
    imgyant->Loop = true;
    imgyant->Step = 1;
    connect(imgyant, &TFloatAnimation::Process, this, &TLoginForm::placeLogos);
    placeLogos();

    connect(btnLogin, &QPushButton::clicked, this, &TLoginForm::btnLoginClick);
    connect(btnclose, &QToolButton::clicked, this, &TLoginForm::btncloseClick);
    connect(btnmin, &QToolButton::clicked, this, &TLoginForm::btnminClick);
    connect(btnsetting, &QToolButton::clicked, this, &TLoginForm::btnsettingClick);
    connect(chkSaveUserPass, &QCheckBox::clicked, this, &TLoginForm::chkSaveUserPassClick);
    connect(chkSaveUserPass, &QCheckBox::toggled, this, &TLoginForm::chkSaveUserPassChange);
    // Only typing counts: the password box filled from the saved login is then sent as it stands.
    connect(edtuser, &QComboBox::editTextChanged, this, [this] {
        if (edtuser->lineEdit()->isModified())
            UserTyped = true;
    });
    connect(edtpwd, &QLineEdit::textEdited, this, [this] { UserTyped = true; });
}

QList<QCheckBox *> TLoginForm::roleBoxes() const
{
    // The order in which the login looks for the role to send.
    return {chkAsCoach, chkAsJudge, chkAsDeclare, chkAsGame, chkAsSchool, chkAsOrg};
}

void TLoginForm::FormCreate()
{
    const TDM *dm = DM();
    SetupRegistrationUi();
    SetupUpgradeUi();
    if (Reg_Layout) {
        Reg_Layout->hide();
        Reg_Layout->move(Reg_Layout->x(), 100);
    }
    lbVersion->setText(QStringLiteral("版本:") + dm->AppVersion);
    if (plChangePass) {
        plChangePass->hide();
        plChangePass->move(35, 140);
    }
    SaveBoxClicked = false;
    resize(width(), 600);
    if (plUpgrade)
        plUpgrade->hide();
    LoadLogoImages();
    chkSaveUserPass->setChecked(dm->SaveUserPass != 0);
    edtOrgKey->clear();
    edtOrgKey->addItems({QStringLiteral("广东"), QStringLiteral("花泳"), QStringLiteral("深圳"), QStringLiteral("东莞"),
                         QStringLiteral("惠州"), QStringLiteral("佛山")});
    edtOrgKey->setCurrentIndex(-1);
    edtOrgKey->clearEditText();
    rcmain->setMaximumHeight(0);
}

QString TLoginForm::logoPath(const QString &fileName) const
{
    return QDir(DM()->AppDir).filePath(fileName);
}

void TLoginForm::LoadLogoImages()
{
    // A file that is missing or no picture leaves the image as it is.
    const QPixmap first(logoPath(QStringLiteral("Velantro.png")));
    if (!first.isNull())
        Image1->setPixmap(first);
    const QPixmap second(logoPath(QStringLiteral("Velantro_Left.png")));
    if (!second.isNull())
        Image2->setPixmap(second);
}

void TLoginForm::FormShow()
{
    fillForShow();
    checkVersionsForShow();
}

void TLoginForm::SetWaitingForService(bool waiting)
{
    lbServiceWait->setVisible(waiting);
}

void TLoginForm::fillForShow()
{
    TDM *dm = DM();
    RoleBoxGuard = false;
    for (QCheckBox *box : roleBoxes())
        box->setChecked(false);
    // Until this showing's check is back, the link shows what the last check found.
    if (lbUpgrade)
        lbUpgrade->setVisible(UpgradePending);
    if (lbUpgradeCab)
        lbUpgradeCab->hide();
    if (lbOrgKeyRule)
        lbOrgKeyRule->setText(QStringLiteral("机构关键字输入提示：\r") +
                              QStringLiteral("省级或市级体育局系统，输入省份或地市名称，如 广东\r") +
                              QStringLiteral("项目管理中心系统，输入项目名称，如总局游泳中心花泳部，输入 花泳"));
    raise();
    activateWindow();
    UserTyped = false;
    SaveBoxClicked = false;
    edtOrgKey->clearEditText();
    if (dm->SaveUserPass == 0) {
        edtuser->clearEditText();
        edtpwd->clear();
        edtuser->setFocus();
    } else if (dm->SessionExpired) {
        // A re-login after the idle limit: the saved credential logs in as it stands.
        edtuser->setEditText(TDM::DecodeBase64(dm->SavedUserID));
        edtpwd->setText(dm->SavedPassword);
        btnLogin->setFocus();
    } else {
        edtuser->setEditText(TDM::DecodeBase64(dm->SavedUserID));
        edtpwd->clear();
        edtpwd->setFocus();
    }
    edtuser->lineEdit()->setModified(false);
}

void TLoginForm::FormActivate()
{
    // A card left part-way open (the window hidden by a login before its unfolding ended) opens
    // again too, or it stays cut after a log-out.
    if (!FloatAnimation2->Running() && rcmain->maximumHeight() != QWIDGETSIZE_MAX && !closing) {
        cardHeight = qMax(340, rcmain->sizeHint().height());
        FloatAnimation2->StopValue = cardHeight;
        FloatAnimation2->Inverse = false;
        FloatAnimation2->Start();
    }
    if (!imgant->Running())
        imgant->Start();
    if (!imgyant->Running())
        imgyant->Start();
}

void TLoginForm::FloatAnimation2Finish()
{
    if (closing) {
        closeConfirmed = true;
        close();
        return;
    }
    rcmain->setMaximumHeight(QWIDGETSIZE_MAX);
    imgant->Start();
    imgyant->Start();
}

void TLoginForm::btncloseClick()
{
    close();
}

void TLoginForm::btnminClick()
{
    showMinimized();
}

void TLoginForm::btnsettingClick()
{
    btnsetting->setEnabled(false);
    SpinLayer = new TTurnLayer(this);
    SpinLayer->Axis = Qt::YAxis;
    SpinLayer->setGeometry(rect());
    SpinLayer->SetPicture(rcmain->grab());
    rcmain->hide();
    SpinLayer->show();
    auto *spin = new TFloatAnimation(SpinLayer);
    spin->StartValue = 0;
    spin->StopValue = 360;
    spin->DurationMs = 1500;
    spin->Easing = QEasingCurve::InOutQuad;
    connect(spin, &TFloatAnimation::Process, SpinLayer, &TTurnLayer::SetAngle);
    connect(spin, &TFloatAnimation::Finish, this, [this] {
        SpinLayer->deleteLater();
        SpinLayer = nullptr;
        rcmain->show();
        btnsetting->setEnabled(true);
    });
    spin->Start();
}

void TLoginForm::chkSaveUserPassClick()
{
    SaveBoxClicked = true;
    // The click arrives after the change: apply it now that it is known to be the user's.
    chkSaveUserPassChange();
}

void TLoginForm::chkSaveUserPassChange()
{
    if (SaveBoxClicked)
        DM()->SaveUserPass = chkSaveUserPass->isChecked() ? 1 : 0;
}

void TLoginForm::roleBoxChanged(QCheckBox *box, bool checked)
{
    if (!checked || !RoleBoxGuard)
        return;
    for (QCheckBox *other : roleBoxes()) {
        if (other != box && other->isChecked())
            other->setChecked(false);
    }
    RoleBoxGuard = false;
}

QString TLoginForm::CheckedRoleCode() const
{
    static const char *const codes[] = {"23", "27", "20", "24", "30", "22"};
    const QList<QCheckBox *> boxes = roleBoxes();
    for (int i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i)->isChecked())
            return QString::fromLatin1(codes[i]);
    }
    return QString();
}

void TLoginForm::showHint(const QString &text, QWidget *field)
{
    InputMsg->setText(text);
    plMsg->adjustSize();
    hintField = field;
    placeHint();
}

// At the field's right end, clear of a drop-down arrow, so the field stays usable. While the card
// is still opening the field is not where it will be: the hint waits until it is wholly shown.
void TLoginForm::placeHint()
{
    QWidget *field = hintField;
    if (!field || !field->isVisible()) {
        plMsg->hide();
        return;
    }
    const QRect area(field->mapTo(rcmain, QPoint(0, 0)), field->size());
    if (!rcmain->rect().contains(area) || area.height() < field->minimumSizeHint().height()) {
        plMsg->hide();
        return;
    }
    int right = area.right();
    if (auto *combo = qobject_cast<QComboBox *>(field)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        const QRect arrow =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
        right = area.left() + arrow.left() - 1;
    }
    plMsg->move(qMax(area.left(), right - plMsg->width()), area.center().y() - plMsg->height() / 2);
    plMsg->show();
    plMsg->raise();
}

void TLoginForm::PlaceInsideCard(QWidget *panel) const
{
    const QRect card = rcmain->geometry().adjusted(8, 8, -8, -8);
    const int width = qMin(panel->sizeHint().width(), card.width());
    const int height =
        qMin(panel->hasHeightForWidth() ? panel->heightForWidth(width) : panel->sizeHint().height(), card.height());
    panel->setGeometry(card.left() + (card.width() - width) / 2, card.top() + (card.height() - height) / 2, width,
                       height);
}

void TLoginForm::placeLogos()
{
    // The drifts' ranges are those of a wider card; here each logo travels within its half of the band.
    const int travel = qMax(0, logoBand->width() / 2 - Image1->width());
    const double first = (imgant->CurrentValue() - LogoDriftFrom) / (LogoDriftTo - LogoDriftFrom);
    const double second = -imgyant->CurrentValue() / BandDrift;
    Image1->move(qRound(first * travel), 0);
    Image2->move(logoBand->width() - Image2->width() - qRound(second * travel), 0);
}

void TLoginForm::CutWindowToCard()
{
    cutToCard = true;
    // An empty mask would show the whole window: a folded card keeps one pixel.
    const QRect card = rcmain->geometry();
    setMask(QRegion(card.x(), card.y(), qMax(1, card.width()), qMax(1, card.height())));
}

void TLoginForm::hideHint()
{
    hintField = nullptr;
    plMsg->hide();
}

void TLoginForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // After a log-out the window comes back where it was.
    if (QScreen *screen = this->screen(); screen && !placed)
        move(screen->availableGeometry().center() - rect().center());
    placed = true;
    // The boxes are filled before the window is first drawn; the version check, which may wait long
    // for the service, goes out only once the window is on screen and drawn (see paintEvent).
    fillForShow();
    versionCheckDue = true;
    // Offscreen and on some desktops the window is never activated: open the card anyway.
    FormActivate();
}

void TLoginForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TLoginForm::closeEvent(QCloseEvent *event)
{
    if (!closeConfirmed) {
        // The first request folds the card away; the end of that closes the window for good.
        event->ignore();
        if (!closing) {
            closing = true;
            rcmain->setMaximumHeight(rcmain->height());
            FloatAnimation2->StopValue = rcmain->height();
            FloatAnimation2->Inverse = true;
            FloatAnimation2->Start();
        }
        return;
    }
    event->accept();
    Terminate();
}

void TLoginForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

namespace {

constexpr int ShadowBlur = 24;
constexpr int ShadowOffsetY = 4;

// One box-blur pass along rows (step 1) or columns (step = width) of premultiplied pixels.
void BoxBlur(QImage &image, int half, bool alongRows)
{
    const int w = image.width();
    const int h = image.height();
    const int lines = alongRows ? h : w;
    const int length = alongRows ? w : h;
    auto *pixels = reinterpret_cast<QRgb *>(image.bits());
    const int stride = image.bytesPerLine() / 4;
    std::vector<QRgb> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> QRgb & { return alongRows ? pixels[l * stride + i] : pixels[i * stride + l]; };
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = at(i);
        int sum[4] = {};
        auto add = [&](int i, int sign) {
            if (i < 0 || i >= length)
                return;
            const QRgb p = line[size_t(i)];
            sum[0] += sign * qAlpha(p);
            sum[1] += sign * qRed(p);
            sum[2] += sign * qGreen(p);
            sum[3] += sign * qBlue(p);
        };
        for (int i = -half; i < half; ++i)
            add(i, 1);
        const int width = 2 * half + 1;
        for (int i = 0; i < length; ++i) {
            add(i + half, 1);
            at(i) = qRgba(sum[1] / width, sum[2] / width, sum[3] / width, sum[0] / width);
            add(i - half, -1);
        }
    }
}

constexpr int CardRadius = 12;
// Past this distance from the card's edge the shadow of a side no longer changes along it.
constexpr int ShadowMargin = 2 * ShadowBlur + CardRadius;

// The shadow of a small rounded card with a margin of the blur radius all round, whose
// middle row and column stretch to any larger card.
QPixmap CardShadow()
{
    const QSize card(2 * (ShadowBlur + CardRadius) + 2, 2 * (ShadowBlur + CardRadius) + 2);
    QImage image(card + QSize(2 * ShadowBlur, 2 * ShadowBlur), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(63, 63, 63, 180));
        painter.drawRoundedRect(QRectF(QPointF(ShadowBlur, ShadowBlur), QSizeF(card)), CardRadius, CardRadius);
    }
    // Three box passes each way come close to a Gaussian blur.
    for (int pass = 0; pass < 3; ++pass) {
        BoxBlur(image, ShadowBlur / 4, true);
        BoxBlur(image, ShadowBlur / 4, false);
    }
    return QPixmap::fromImage(image);
}

} // namespace

void TLoginForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (versionCheckDue && !versionCheckQueued) {
        // After this paint has reached the screen; the look for updates is the program's own.
        versionCheckQueued = true;
        ProgramTimer::SingleShot(0, this, [this] { checkVersionsOnceDrawn(); });
    }
    const QRect target =
        rcmain
            ? rcmain->geometry().adjusted(-ShadowBlur, -ShadowBlur, ShadowBlur, ShadowBlur).translated(0, ShadowOffsetY)
            : QRect();
    // While the card is still opening and too small to stretch the shadow to, it has none.
    if (!rcmain || !rcmain->isVisible() || target.width() < 2 * ShadowMargin + 2 ||
        target.height() < 2 * ShadowMargin + 2)
        return;
    if (cardShadow.isNull())
        cardShadow = CardShadow();
    QPainter painter(this);
    qDrawBorderPixmap(&painter, target, QMargins(ShadowMargin, ShadowMargin, ShadowMargin, ShadowMargin), cardShadow);
}

bool TLoginForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == rcmain) {
        if (type == QEvent::Resize || type == QEvent::Move) {
            if (cutToCard)
                CutWindowToCard();
            else
                update(); // the shadow follows the card
        }
        // The card's fields move while it opens and whenever it lays out again; once laid out,
        // the hint follows its field.
        if (hintField && (type == QEvent::Resize || type == QEvent::LayoutRequest))
            QTimer::singleShot(0, this, [this] {
                if (hintField)
                    placeHint();
            });
        return QWidget::eventFilter(watched, event);
    }
    if (watched == logoBand) {
        if (type == QEvent::Resize)
            placeLogos();
        return QWidget::eventFilter(watched, event);
    }
    if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress) {
        if (auto *box = qobject_cast<QCheckBox *>(watched); box && roleBoxes().contains(box))
            RoleBoxGuard = true;
    }
    if (type == QEvent::FocusIn || type == QEvent::Enter) {
        if (watched == edtuser)
            showHint(QStringLiteral("请输入用户手机号"), edtuser);
        else if (watched == edtpwd)
            showHint(QStringLiteral("请输入用密码"), edtpwd);
        else if (watched == edtOrgKey)
            showHint(QStringLiteral("请输入机构关键字改变登录机构（可选项，可不输）"), edtOrgKey);
    } else if (type == QEvent::FocusOut || type == QEvent::Leave) {
        if (watched == edtuser || watched == edtpwd || watched == edtOrgKey)
            hideHint();
    } else if (type == QEvent::KeyPress) {
        // On the press: the release of the Enter that closed a message box must not log in again.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && watched == edtuser)
            edtpwd->setFocus();
        else if (enter && (watched == edtpwd || watched == edtOrgKey))
            btnLogin->click(); // the button's own path: nothing while it is disabled
    } else if (type == QEvent::MouseButtonDblClick && watched == edtOrgKey->lineEdit()) {
        edtOrgKey->clearEditText();
    }
    return QWidget::eventFilter(watched, event);
}
