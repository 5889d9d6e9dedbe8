// The on-site page's LED screens: the screen buttons write the stadium screen's show file from
// the item on screen, the size and output file of the screen are set here too.
#include "ResultLedPanel.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "FlowLayout.h"
#include "Frame_LED.h"
#include "LedScreens.h"
#include "NamedWidgets.h"
#include "ResultPageView.h"
#include "VRS_Function.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace LedScreens;
using namespace NamedWidgets;

// The page is kept as a reference and must outlive the panel. Building comes first, because the
// connections need the widgets to exist.
TResultLedPanel::TResultLedPanel(TResultPageView &page, QWidget *area, QObject *parent)
    : QObject(parent)
    , page(page)
{
    buildLedPanel(area);
    connectLedPanel();
}

void TResultLedPanel::buildLedPanel(QWidget *area)
{
    plLED = Make<QWidget>(area, "plLED");
    // Beside a narrow column the controls wrap to more rows and the panel grows in height.
    plLED->setMinimumHeight(204);
    auto *led = new QHBoxLayout(plLED);
    led->setContentsMargins(0, 0, 0, 0);
    plmyLED = Make<QWidget>(plLED, "plmyLED");
    // The preview has a fixed size, so width gained by the page goes to the controls, which are
    // added with stretch 1.
    plmyLED->setFixedSize(400, 200);
    auto *screen = new QVBoxLayout(plmyLED);
    screen->setContentsMargins(0, 0, 0, 0);
    myLED = Make<TfrmLED>(plmyLED, "myLED");
    screen->addWidget(myLED);
    led->addWidget(plmyLED);

    auto *controls = new QVBoxLayout;
    controls->setContentsMargins(0, 0, 0, 0);
    controls->setSpacing(2);
    lbLEDFileName = MakeLabel(plLED, "lbLEDFileName");
    lbLEDFileName->setWordWrap(true);
    lbLEDFileName->setToolTip(QStringLiteral("大屏接口文件"));
    // Both flow layouts start without a parent and are taken over by the controls column when they
    // are added to it below.
    auto *size = new FlowLayout(nullptr, 6);
    // The length limit and the validator together admit at most four digits, so the later toInt()
    // gets a number from 0 to 9999. An empty box is valid too and is dealt with in
    // btnSetLEDSizeClick().
    auto sizeBox = [this](const char *name, const QString &prompt) {
        auto *edit = Make<QLineEdit>(plLED, name);
        edit->setMaxLength(4);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), edit));
        edit->setPlaceholderText(prompt);
        edit->setFixedWidth(110);
        return edit;
    };
    edtLEDWidth = sizeBox("edtLEDWidth", QStringLiteral("大屏宽度像素点"));
    edtLEDHeight = sizeBox("edtLEDHeight", QStringLiteral("大屏高度像素点"));
    btnSetLEDSize = MakeButton(plLED, "btnSetLEDSize", QStringLiteral("设置大屏尺寸"));
    size->addWidget(edtLEDWidth);
    size->addWidget(edtLEDHeight);
    size->addWidget(btnSetLEDSize);

    auto *buttons = new FlowLayout(nullptr, 2);
    // Each entry holds the address of a member pointer, so the loop below fills the fields while
    // it creates the buttons. The order of the entries is the order in the layout.
    const std::pair<QPushButton **, std::pair<const char *, const char *>> specs[] = {
        {&btnLED_MatchInfo, {"btnLED_MatchInfo", "开场信息"}},
        {&btnLED_Schedule, {"btnLED_Schedule", "本场日程"}},
        {&btnLED_EventInfo, {"btnLED_EventInfo", "项目介绍"}},
        {&btnLED_StartList, {"btnLED_StartList", "上场信息"}},
        {&btnLED_Result, {"btnLED_Result", "即时成绩"}},
        {&btnLED_ResultList, {"btnLED_ResultList", "确认成绩"}},
        {&btnLED_ResultRank, {"btnLED_ResultRank", "成绩排序"}},
        {&btnLED_RankList, {"btnLED_RankList", "颁奖信息"}},
        {&btnLED_EndInfo, {"btnLED_EndInfo", "结束信息"}},
        {&btnLED_OtherInfo, {"btnLED_OtherInfo", "其他信息"}}};
    for (const auto &[field, names] : specs) {
        *field = MakeButton(plLED, names.first, QString::fromUtf8(names.second));
        buttons->addWidget(*field);
    }
    controls->addWidget(lbLEDFileName);
    controls->addLayout(size);
    controls->addLayout(buttons);
    controls->addStretch(1);
    led->addLayout(controls, 1);
    // ShowScreen() relies on this explicit hide: it draws only when it finds the panel hidden.
    plLED->hide();
}

void TResultLedPanel::connectLedPanel()
{
    // The lambdas drop the checked flag that clicked() sends. With this as context, Qt removes the
    // connections when the panel object is destroyed.
    connect(btnLED_MatchInfo, &QPushButton::clicked, this, [this] { btnLED_MatchInfoClick(); });
    connect(btnLED_Schedule, &QPushButton::clicked, this, [this] { btnLED_ScheduleClick(); });
    connect(btnLED_StartList, &QPushButton::clicked, this, [this] { btnLED_StartListClick(); });
    connect(btnLED_Result, &QPushButton::clicked, this, [this] { btnLED_ResultClick(); });
    connect(btnLED_ResultList, &QPushButton::clicked, this, [this] { btnLED_ResultListClick(); });
    connect(btnLED_ResultRank, &QPushButton::clicked, this, [this] { btnLED_ResultRankClick(); });
    connect(btnLED_RankList, &QPushButton::clicked, this, [this] { btnLED_RankListClick(); });
    connect(btnSetLEDSize, &QPushButton::clicked, this, [this] { btnSetLEDSizeClick(); });
    // QLabel has no double-click signal, so the event itself is watched.
    new EventWatcher(lbLEDFileName, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { lbLEDFileNameDblClick(); });
}

// The button travels as an int, since the class header does not include LedScreens.h where Button
// is declared. writeLedScreen() casts it back, and the other screen handlers work the same way.
void TResultLedPanel::btnLED_MatchInfoClick()
{
    writeLedScreen(int(Button::MatchInfo));
}

void TResultLedPanel::btnLED_ScheduleClick()
{
    writeLedScreen(int(Button::Schedule));
}

void TResultLedPanel::btnLED_StartListClick()
{
    writeLedScreen(int(Button::StartList));
}

void TResultLedPanel::btnLED_ResultClick()
{
    writeLedScreen(int(Button::Result));
}

void TResultLedPanel::btnLED_ResultListClick()
{
    writeLedScreen(int(Button::ResultList));
}

void TResultLedPanel::btnLED_ResultRankClick()
{
    writeLedScreen(int(Button::ResultRank));
}

void TResultLedPanel::btnLED_RankListClick()
{
    writeLedScreen(int(Button::RankList));
}

// The settings are loaded before the label asks for the file name, so it shows the loaded one. The
// opening and list screens later set fonts of their own.
void TResultLedPanel::LoadScreenSettings()
{
    myLED->LoadLedSettings();
    myLED->SetLedFonts(QStringLiteral("新宋体"), 20, 255, 16, 65535);
    lbLEDFileName->setText(myLED->GetLedFileName());
}

void TResultLedPanel::ShowScreen()
{
    // isHidden() tells whether the panel itself was hidden, not whether it can be seen. A panel
    // that was shown inside a page now out of view therefore still counts as shown and is not
    // redrawn.
    if (!plLED->isHidden())
        return;
    plLED->show();
    myLED->DrawLedInfo();
}

// Runs one button from start to finish: ScreenFor() plans the screen, the client makes the planned
// read, ShowRows() turns the rows into lines and the frame writes the file. Only a read that
// returns 0 gets as far as writing.
void TResultLedPanel::writeLedScreen(int button)
{
    Screen screen = ScreenFor(Button(button), page.ShownOnSiteItem());
    if (screen.outcome == Screen::Outcome::Nothing)
        return;
    if (screen.outcome == Screen::Outcome::Unsupported) {
        DM()->ShowMessage(UnsupportedText);
        return;
    }
    // The opening screen sets the font with its sizes and colours, the list screens only the font
    // and two smaller sizes.
    if (screen.openingFonts)
        myLED->SetLedFonts(LedFontName, 20, 255, 16, 65535);
    else
        myLED->SetLedFontSizes(LedFontName, 13, 11);
    LedLines.clear();

    TSQLServerFunc &client = page.OnSiteResults();
    const QString none;
    const int id = screen.scheduleId;
    // Starting from -1, a read without a case below would end as a refused one and write nothing.
    int code = -1;
    // The match and schedule reads go by matchArgument, the others by the schedule id. heatNo may
    // be -1 for ResultList, which stands for all heats.
    switch (screen.read) {
    case Read::Matches:
        code = client.GetMatchesList(screen.matchArgument);
        break;
    case Read::Schedules:
        code = client.GetSchedulesList(screen.matchArgument);
        break;
    case Read::StartList:
        code = client.GetEventStartList(id, screen.heatNo, none, none, none);
        break;
    case Read::ResultLap:
        code = client.GetEventResultListLap(id, screen.heatNo, screen.number, none, none, none);
        break;
    case Read::StartListHeight:
        code = client.GetEventStartListHeight(id, screen.heatNo, screen.number, none, none, none);
        break;
    case Read::StartListDistance:
        code = client.GetEventStartListDistance(id, screen.heatNo, screen.number, none, none, none);
        break;
    case Read::ResultList:
        code = client.GetEventResultList(id, screen.heatNo, none, none, none);
        break;
    case Read::RankList:
        code = client.GetEventRankList(id, none);
        break;
    }
    // A refused read keeps the screen before the public as it was instead of blanking it.
    if (code != 0) {
        DM()->ShowMessage(client.GetLastMessage());
        return;
    }
    // This must come before the titles are passed on, because ShowRows() also fills in line3 of
    // the opening screen and line4 of the height sheet.
    LedLines = ShowRows(screen, client.GetRows());
    myLED->WriteLedShowFile(screen.line1, screen.line2, screen.line3, screen.line4, QString(), screen.templateName,
                            screen.rowsPerScreen, &LedLines);
}

void TResultLedPanel::btnSetLEDSizeClick()
{
    const QString width = edtLEDWidth->text().trimmed();
    const QString height = edtLEDHeight->text().trimmed();
    // The size is changed only as a pair; with one box empty nothing happens and the other keeps
    // its text.
    if (width.isEmpty() || height.isEmpty())
        return;
    myLED->SetLedScreenSize(width.toInt(), height.toInt());
    // Emptying the boxes brings their prompts back and marks the size as taken over.
    edtLEDWidth->clear();
    edtLEDHeight->clear();
}

void TResultLedPanel::lbLEDFileNameDblClick()
{
    // The dialog opens in the folder of the current file, and an empty path means it was
    // cancelled.
    const QString path = DialogService::Instance().OpenFileName(QStringLiteral("大屏接口文件"),
                                                                QFileInfo(myLED->GetLedFileName()).absolutePath(),
                                                                QStringLiteral("TXT文件 (*.txt)"));
    if (path.isEmpty())
        return;
    // The label and the frame are set together, so the name on the panel stays the file that the
    // next screen is written to.
    lbLEDFileName->setText(path);
    myLED->SetLedFileName(path);
}
