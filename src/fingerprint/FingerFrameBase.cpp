/*
 * Builds the common panel of the fingerprint frames and works on the state they share, such as
 * athlete, finger, work type and list of marks. A derived frame calls the helpers to show pictures
 * and finger names and to play sounds, and passes a finished take to UploadTake, which hands it to
 * a handler and on success makes it the list to match against. ShowWarningPanel starts Warn_Timer;
 * the derived frame has to connect that timer to BlinkWarning and stop it itself, as
 * HideWarningPanel leaves it running.
 */
#include "FingerFrameBase.h"

#include "TextUtil.h"

#include <QCoreApplication>
#include <QVBoxLayout>

int &FingerHandlerDepth()
{
    static int depth = 0;
    return depth;
}

namespace {

struct WorkStyle
{
    const char *name;
    const char *background;
};

// The five schemes, by work type mod 5.
constexpr WorkStyle WorkStyles[5] = {
    {"psOffice2003Silver", "#e6e8ee"},   {"psOffice2003Blue", "#c9dcf5"},   {"psOffice2003Olive", "#e1e8c6"},
    {"psOffice2007Obsidian", "#5b6068"}, {"psOffice2007Silver", "#eef0f3"},
};

} // namespace

FingerFrameBase::FingerFrameBase(const QStringList &fingerNames, QWidget *parent)
    : QFrame(parent)
{
    resize(176, 289);
    sounds.SetFolder(QCoreApplication::applicationDirPath());

    plFinger = new QFrame(this);
    plFinger->setObjectName(QStringLiteral("plFinger"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(plFinger);

    lbTitle = new QLabel(QStringLiteral("第二指纹采集"), plFinger);
    lbTitle->setObjectName(QStringLiteral("lbTitle"));
    lbTitle->setAlignment(Qt::AlignCenter);
    lbTitle->setWordWrap(true);
    lbTitle->setStyleSheet(QStringLiteral("color: purple; font-family: 黑体; font-size: 13pt;"));

    myFingerPic = new QLabel(plFinger);
    myFingerPic->setObjectName(QStringLiteral("myFingerPic"));
    myFingerPic->setFixedSize(128, 180);
    // The label has a fixed size and scales its contents, so a picture of other proportions is
    // stretched to 128 x 180.
    myFingerPic->setScaledContents(true);
    myFingerPic->setFrameShape(QFrame::Box);

    lbFinger = new QLabel(QStringLiteral("选择手指"), plFinger);
    lbFinger->setObjectName(QStringLiteral("lbFinger"));
    cmbFinger = new QComboBox(plFinger);
    cmbFinger->setObjectName(QStringLiteral("cmbFinger"));
    // Editable, so that ShowFinger can put in a name that is not in the list.
    cmbFinger->setEditable(true);
    cmbFinger->addItems(fingerNames);

    Label_Do = new QLabel(plFinger);
    Label_Do->setObjectName(QStringLiteral("Label_Do"));
    Label_Do->setAlignment(Qt::AlignCenter);
    Label_Do->setStyleSheet(QStringLiteral("color: red; font-family: 黑体; font-size: 14pt;"));

    TrackBar = new QProgressBar(plFinger);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    TrackBar->setRange(0, 100);
    TrackBar->setValue(0);
    TrackBar->setTextVisible(false);
    TrackBar->setFixedHeight(8);

    auto *layout = new QVBoxLayout(plFinger);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(lbTitle);
    layout->addWidget(myFingerPic, 0, Qt::AlignHCenter);
    auto *fingerRow = new QHBoxLayout;
    fingerRow->addWidget(lbFinger);
    fingerRow->addWidget(cmbFinger, 1);
    layout->addLayout(fingerRow);
    layout->addWidget(Label_Do);
    layout->addWidget(TrackBar);
    layout->addStretch(1);

    ShowPanel_Match = MakeWarningPanel(QStringLiteral("Match"), QStringLiteral("指纹验证失败，请重新采集！！"),
                                       &LbWarn1_Match, &LbWarn2_Match, &LbStop_Match);

    Warn_Timer = new ProgramTimer(this);
    Warn_Timer->setObjectName(QStringLiteral("Warn_Timer"));
    Warn_Timer->setInterval(500);

    ApplyWorkStyle(0);
}

// Returns the panel hidden and gives its parts back through the three pointers, which must not be
// null. Qt's parent ownership deletes them all with plFinger. The name should be unique within the
// frame, as it forms the object names and the style selector.
QFrame *FingerFrameBase::MakeWarningPanel(const QString &name, const QString &text, QLabel **warn1, QLabel **warn2,
                                          QPushButton **stop)
{
    auto *panel = new QFrame(plFinger);
    panel->setObjectName(QStringLiteral("ShowPanel_") + name);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(
        QStringLiteral("QFrame#ShowPanel_%1 { background: #fff4c4; border: 1px solid maroon; }").arg(name));
    // The panel is in no layout and floats over the controls; 10 + 156 + 10 fills the frame's
    // initial width of 176.
    panel->setGeometry(10, 70, 156, 121);
    *warn1 = new QLabel(QStringLiteral("警 告"), panel);
    (*warn1)->setObjectName(QStringLiteral("LbWarn1_") + name);
    (*warn1)->setAlignment(Qt::AlignCenter);
    (*warn1)->setStyleSheet(QStringLiteral("color: red; font-family: 黑体; font-size: 21pt; font-weight: bold;"));
    *warn2 = new QLabel(text, panel);
    (*warn2)->setObjectName(QStringLiteral("LbWarn2_") + name);
    (*warn2)->setAlignment(Qt::AlignCenter);
    (*warn2)->setWordWrap(true);
    (*warn2)->setStyleSheet(QStringLiteral("color: maroon; font-family: 黑体; font-size: 12pt;"));
    *stop = new QPushButton(QStringLiteral("停止"), panel);
    (*stop)->setObjectName(QStringLiteral("LbStop_") + name);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(*warn1);
    layout->addWidget(*warn2);
    layout->addWidget(*stop, 0, Qt::AlignHCenter);
    panel->hide();
    return panel;
}

QString FingerFrameBase::WorkStyleName(int workType)
{
    const int index = ((workType % 5) + 5) % 5;
    return QString::fromLatin1(WorkStyles[index].name);
}

void FingerFrameBase::ApplyWorkStyle(int workType)
{
    // In C++ the remainder takes the sign of the dividend, so 5 is added before the second one: -1
    // gives 4, and 7 gives 2.
    const int index = ((workType % 5) + 5) % 5;
    styleName = QString::fromLatin1(WorkStyles[index].name);
    plFinger->setStyleSheet(
        QStringLiteral("QFrame#plFinger { background: %1; }").arg(QString::fromLatin1(WorkStyles[index].background)));
    plFinger->repaint();
}

void FingerFrameBase::ShowPicture(const QImage &picture)
{
    myFingerPic->setPixmap(QPixmap::fromImage(picture));
}

void FingerFrameBase::ClearPicture()
{
    myFingerPic->clear();
}

void FingerFrameBase::PlaySound(const QString &name)
{
    sounds.Stop();
    sounds.Play(name);
}

void FingerFrameBase::StopSound()
{
    sounds.Stop();
}

// A blank ID is ignored, so the former athlete stays set.
void FingerFrameBase::SetAthleteID(const QString &athleteID)
{
    if (!TrimText(athleteID).isEmpty())
        AthleteID = athleteID;
}

// A blank title brings back the last one given, which ShowFinger may have replaced on the label
// with a finger name.
void FingerFrameBase::SetFingerTitle(const QString &title)
{
    if (!TrimText(title).isEmpty())
        TitleText = title;
    lbTitle->setText(TitleText);
}

void FingerFrameBase::ShowFinger()
{
    if (WorkType == 3) {
        // A take needs a name to store, so a blank one falls back on a default by FingerNo: 0
        // gives the left thumb, other numbers the left index finger.
        if (FingerName.isEmpty())
            FingerName = FingerNo != 0 ? QStringLiteral("左手食指") : QStringLiteral("左手大拇指");
        cmbFinger->setEditText(FingerName);
    } else if (WorkType == 2) {
        lbTitle->setText(FingerName);
    }
}

int FingerFrameBase::UploadTake(int code, const QString &fingerName, const QByteArray &templ, const QByteArray &image)
{
    // Without a handler the result is -1, so it counts as a failed upload and leaves the list
    // unchanged.
    const int result = uploadHandler ? uploadHandler(code, AthleteID, fingerName, templ, &image) : -1;
    if (result == 0 && FingerList) {
        // The list shrinks to the finger just taken, so the next match compares against this one
        // template.
        FingerList->clear();
        FingerMark mark;
        mark.AthleteID = AthleteID;
        mark.FingerName = fingerName;
        mark.FingerType = code;
        mark.Loaded = 1;
        mark.Template = templ;
        FingerList->append(mark);
    }
    Label_Do->setText(QStringLiteral(" "));
    TrackBar->setValue(0);
    PlaySound(QStringLiteral("CAMERA.wav"));
    return result;
}

void FingerFrameBase::ShowWarningPanel()
{
    ShowPanel_Match->move(10, 70);
    ShowPanel_Match->show();
    ShowPanel_Match->raise();
    // HideWarningPanel hides the button itself, and Qt does not bring back an explicitly hidden
    // child when its parent is shown.
    LbStop_Match->show();
    ShowPanel_Match->repaint();
    Warn_Timer->start();
}

void FingerFrameBase::BlinkWarning()
{
    // isVisibleTo asks whether the label would show along with its panel, so the toggle also works
    // while the window is hidden.
    LbWarn1_Match->setVisible(!LbWarn1_Match->isVisibleTo(ShowPanel_Match));
    LbWarn2_Match->setVisible(!LbWarn2_Match->isVisibleTo(ShowPanel_Match));
    PlaySound(QStringLiteral("no1.wav"));
}

void FingerFrameBase::HideWarningPanel()
{
    ShowPanel_Match->hide();
    LbWarn1_Match->hide();
    LbWarn2_Match->hide();
    LbStop_Match->hide();
}
