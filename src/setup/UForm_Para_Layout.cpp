// The system-management window's frame, built in code: the title bar with the game chooser,
// the navigation column and its hidden store, and the ten pages.
#include "UForm_Para.h"

#include "EventWatcher.h"
#include "GridButtonPanel.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "judge/ParaJudgePages.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace ParaLayout;

namespace {

// Breaks a caption into lines of even length that fit width, a character at a time (the
// captions are Chinese).
QString WrapCaption(const QString &caption, const QFontMetrics &metrics, int width)
{
    // Rounds the number of lines up: a caption 250 pixels wide in a width of 104 gives (250 + 103)
    // / 104 = 3. The outer minimum of 1 keeps the next division valid for an empty caption, the
    // inner one covers a width of zero.
    const int lines = std::max(1, (metrics.horizontalAdvance(caption) + width - 1) / std::max(1, width));
    // Also rounded up, so that no characters are left over after the last line: 8 characters on 3
    // lines give (8 + 2) / 3 = 3, cut as 3, 3 and 2. An empty caption gives 0 here, but then the
    // loop below does not run.
    const qsizetype perLine = (caption.size() + lines - 1) / lines;
    QStringList parts;
    for (qsizetype at = 0; at < caption.size(); at += perLine)
        parts << caption.mid(at, perLine);
    return parts.join(u'\n');
}

} // namespace

// Creates the widgets the rest of the window hangs on. It has to run before connectShell and
// before the page builders, since those use the stack, the buttons and the tab pages as existing
// objects.
void TFrmPara::buildShell()
{
    lbFormTitle->setText(QStringLiteral("系统设置及参数管理"));
    lbFormTitle->setAlignment(Qt::AlignCenter);
    lbFormTitle->setStyleSheet(QStringLiteral("color: cadetblue;"));
    QFont titleFont = lbFormTitle->font();
    titleFont.setPointSize(16);
    lbFormTitle->setFont(titleFont);
    TopToolBar->setFixedHeight(45);

    plGame_Select = Make<QFrame>(TopToolBar, "plGame_Select");
    plGame_Select->setFixedWidth(385);
    auto *chooser = new QHBoxLayout(plGame_Select);
    chooser->setContentsMargins(0, 0, 0, 0);
    Label83 = MakeLabel(plGame_Select, "Label83", QStringLiteral("选择赛事"));
    cmbGames = Combo(plGame_Select, "cmbGames");
    chooser->addWidget(Label83);
    chooser->addWidget(cmbGames, 1);
    plGame_Select->hide();

    plNewGame = Make<QFrame>(TopToolBar, "plNewGame");
    plNewGame->setFixedWidth(464);
    auto *newGame = new QHBoxLayout(plNewGame);
    newGame->setContentsMargins(0, 0, 0, 0);
    btnNewGame = MakeButton(plNewGame, "btnNewGame", QStringLiteral("添加新赛事"));
    edtNewGameName = Edit(plNewGame, "edtNewGameName", QStringLiteral("输入新赛事名称"));
    // Made editable; lineEdit() on the next line would be null for a combo that is not.
    edtNewGame_Sport = NamedWidgets::MakeCombo(plNewGame, "edtNewGame_Sport", true);
    edtNewGame_Sport->lineEdit()->setPlaceholderText(QStringLiteral("单项赛事选择项目"));
    newGame->addWidget(edtNewGameName, 1);
    newGame->addWidget(edtNewGame_Sport, 1);
    newGame->addWidget(btnNewGame);
    plNewGame->hide();

    // The title bar's layout must be a QHBoxLayout, as the cast is not tested. The chooser goes to
    // the far left first; the position of the close button is looked up after that, so the
    // new-game panel lands directly in front of it.
    auto *bar = qobject_cast<QHBoxLayout *>(TopToolBar->layout());
    bar->insertWidget(0, plGame_Select);
    bar->insertWidget(bar->indexOf(RectBtClose), plNewGame);

    Layout_Info = Make<QFrame>(this, "Layout_Info");
    auto *info = new QHBoxLayout(Layout_Info);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(4);
    const QSize cell(130, 48);
    plGridButtons = new GridButtonPanel(cell, Layout_Info);
    plGridButtons->setObjectName(QStringLiteral("plGridButtons"));
    // One cell of 130 pixels plus 10 to spare, 140 in all, which leaves no room for a second cell
    // beside it.
    plGridButtons->SetGridWidth(cell.width() + 10);
    plGridButtons1 = new GridButtonPanel(cell, Layout_Info);
    plGridButtons1->setObjectName(QStringLiteral("plGridButtons1"));
    plGridButtons1->SetGridWidth(cell.width() + 10);
    Control_OrgInfo = Make<QStackedWidget>(Layout_Info, "Control_OrgInfo");
    info->addWidget(plGridButtons);
    info->addWidget(plGridButtons1);
    // The pages are the one item with a stretch, so they take the width the button panels leave.
    info->addWidget(Control_OrgInfo, 1);
    PageLayout->setContentsMargins(4, 4, 4, 4);
    PageLayout->addWidget(Layout_Info, 1);

    // The position in this array becomes the page's index in the stack, and PageName and the
    // comparisons with CurrentPage rely on the same numbering. A new page needs its entry here at
    // the matching place, and ParaPageCount must agree with the array's length.
    QWidget **pages[] = {&tabEnrollYear,       &tabUnits,           &tabSports, &tabOrgs,
                         &tabUnitGun,          &tabJudgeDuty,       &tabGames,  &tabJudgeGames,
                         &tabEnrollYear_Coach, &tabEnrollYear_Judge};
    for (int i = 0; i < ParaReq::ParaPageCount; ++i) {
        *pages[i] = new QWidget(Control_OrgInfo);
        (*pages[i])->setObjectName(QString::fromLatin1(ParaReq::PageName(i)));
        Control_OrgInfo->addWidget(*pages[i]);
    }

    // Runs parallel to ParaReq::NavButtons: entry i receives the button made from definition i. If
    // the two orders differ, members point to the wrong buttons and clicks open the wrong pages; a
    // definition without an entry here would run past the end.
    QToolButton **buttons[] = {&btnParaOrgs,    &btnDeclareTime,       &btnParaSports,
                               &btnParaUnitGun, &btnParaUnits,         &btnJudgeDuty,
                               &btnJudgeGames,  &btnDeclareTime_Coach, &btnDeclareTime_Judge};
    const auto &defs = ParaReq::NavButtons();
    for (size_t i = 0; i < defs.size(); ++i) {
        auto *button = Make<QToolButton>(plGridButtons, defs[i].name);
        const QString caption = QString::fromUtf8(defs[i].caption);
        // Keeps the caption in one piece, because the visible text gets line breaks below.
        button->setAccessibleName(caption);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // The text may use 130 - 26 = 104 pixels of the cell's width.
        button->setText(WrapCaption(caption, button->fontMetrics(), cell.width() - 26));
        plGridButtons->Append(button);
        *buttons[i] = button;
    }
}

void TFrmPara::connectShell()
{
    // The signal comes for changes made in code as well as by a click, but not when the page shown
    // is chosen again. It is connected after the pages were added, so the first page becoming
    // current during the build does not reach the handler.
    connect(Control_OrgInfo, &QStackedWidget::currentChanged, this, [this] { Control_OrgInfoChange(); });
    new EventWatcher(plGridButtons, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { plGridButtonsDblClick(); });
    // The button pointers are copied here, so the buttons must exist by now. The judge pages are
    // looked up through this at the time of the click.
    const std::pair<QToolButton *, std::function<void()>> handlers[] = {
        {btnParaOrgs, [this] { btnParaOrgsClick(); }},
        {btnDeclareTime, [this] { btnDeclareTimeClick(); }},
        {btnParaSports, [this] { btnParaSportsClick(); }},
        {btnParaUnitGun, [this] { btnParaUnitGunClick(); }},
        {btnParaUnits, [this] { btnParaUnitsClick(); }},
        {btnJudgeDuty, [this] { judgePages->btnJudgeDutyClick(); }},
        {btnJudgeGames, [this] { judgePages->btnJudgeGamesClick(); }},
        {btnDeclareTime_Coach, [this] { btnDeclareTime_CoachClick(); }},
        {btnDeclareTime_Judge, [this] { btnDeclareTime_JudgeClick(); }}};
    for (const auto &[button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, [this, handler] {
            // The handler is captured by value, since the array ends with this method. The scope
            // encloses the whole click, so loaders that open their own scope, such as LoadOrgPara,
            // report together with the others.
            const ListReads::Scope reads(readFailures);
            handler();
        });
}
