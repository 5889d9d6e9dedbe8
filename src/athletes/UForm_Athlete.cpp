// The athlete window's frame: the columns, the pages of TabControl1 beside the record page, the
// form's creation and closing, and the page switch. The query bar and the list are a topic of
// their own, the record page's panels in their own file, the menus with the other menus.
#include "UForm_Athlete.h"
#include "coachtree/AthleteCoachTree.h"

#include "AthleteWindowLink.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "related/AthleteRelatedRecords.h"
#include "reports/AthleteReports.h"
#include "requests/AthleteRequestPages.h"
#include "schoolreports/AthleteSchoolReports.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include "AthletePageWidgets.h"
#include "ButtonImages.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ListItemDelegate.h"
#include "ScrollBox.h"
#include "WholeRows.h"
#include "requests/AthleteRequestRules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace AthletePageUi;

namespace {

QWidget *Page(QStackedWidget *stack, const char *name)
{
    auto *w = Make<QWidget>(stack, name);
    stack->addWidget(w);
    new QVBoxLayout(w);
    return w;
}

} // namespace

TFrmAthlete::TFrmAthlete(QWidget *parent)
    : TWorkForm(QStringLiteral("运动员资料管理"), parent)
    , Entries([](const QString &question) {
        TDM *d = DM();
        return d ? d->ConfirmYesNo(question) : 6;
    })
    , Link(std::make_unique<TAthleteWindowLink>(*this))
{
    setObjectName(QStringLiteral("FrmAthlete"));
    setWindowTitle(QStringLiteral("资料登记"));
    ListTopic = AddTopic(new TAthleteList(*Link, this));
    ListTopic->buildQueryBar(TopToolBar);
    buildColumns();
    buildRecordPage();
    buildPhotoColumn();
    buildOtherPages();
    buildMenus();
    buildRecordParts();
    FormCreate();
    bindRecordHandlers();
    BuildRecordActions();
    RelatedTopic->BindSubRecordHandlers();
    // The game-result page's item of the related-records menu, and the team menu's result entry
    // and its button, which lead to the same page; in game-result mode the coach tree lists games.
    TAthleteGameResults *results = GameResultTopic;
    connect(RelatedTopic->mInfo_ResultGame, &QAction::triggered, results,
            [results, item = RelatedTopic->mInfo_ResultGame] { results->mInfo_ResultGameClick(item); });
    // Like every way off a team page, their page switch asks first for its unsaved change.
    if (auto *teamItem = findChild<QAction *>(QStringLiteral("mAthlete_GameResult")))
        connect(teamItem, &QAction::triggered, results,
                [results, teamItem] { results->mInfo_ResultGameClick(teamItem); });
    if (auto *teamButton = findChild<QPushButton *>(QStringLiteral("Button7")))
        connect(teamButton, &QPushButton::clicked, results,
                [results, teamButton] { results->mInfo_ResultGameClick(teamButton); });
    CoachTreeTopic->BindClick();
    GameResultTopic->BindGameResultHandlers();
    RequestTopic->BindHandlers();
    new EventWatcher(plImage, {QEvent::Resize}, IdCardTopic,
                     [cards = IdCardTopic](QEvent *) { cards->plImageResize(); });
    BuildSubRecords();
    GunTopic->BindHandlers();
    BindTeamHandlers();
    holdEntries();
    SchoolReportTopic->BindSchoolReports();
    ReportTopic->BuildReports();
    // The sub-record pages' buttons are made after FormCreate; they get their pictures too.
    if (TDM *d = DM())
        SetButtonImages(this, d->ImageList1);
}

TFrmAthlete::~TFrmAthlete()
{
    // The topics go before the link they hold; the widgets go last, with the form.
    DestroyTopics();
}

TDM &TFrmAthlete::dm() const
{
    return *DM();
}

void TFrmAthlete::buildColumns()
{
    QWidget *body = PageLayout->parentWidget();
    PageLayout->setContentsMargins(0, 0, 0, 0);
    Layout_Info = Panel(body, "Layout_Info");
    PageLayout->addWidget(Layout_Info, 1);
    auto *row = new QHBoxLayout(Layout_Info);
    row->setContentsMargins(0, 0, 0, 0);

    plLeft_Coach = Panel(Layout_Info, "plLeft_Coach");
    auto *coachColumn = new QVBoxLayout(plLeft_Coach);
    CoachTreeTopic = AddTopic(new TAthleteCoachTree(*Link, plLeft_Coach, this));
    ListTopic->chkNotInDuty = MakeCheck(plLeft_Coach, "chkNotInDuty", QStringLiteral("包含所有曾经带训运动员"));
    coachColumn->addWidget(CoachTreeTopic->lbLeft_Coach);
    coachColumn->addWidget(CoachTreeTopic->treeCoachs, 1);
    coachColumn->addWidget(ListTopic->chkNotInDuty);
    plLeft_Coach->setFixedWidth(200);
    plLeft_Coach->hide();

    plLeft = Panel(Layout_Info, "plLeft");
    auto *leftColumn = new QVBoxLayout(plLeft);
    leftColumn->setContentsMargins(2, 2, 2, 2);
    ListTopic->ListAthletes = List(plLeft, "ListAthletes");
    ListTopic->ListAthletesLook = new ListItemDelegate(ListTopic->ListAthletes);
    ListTopic->ListAthletes->setMouseTracking(true);
    new EventWatcher(ListTopic->ListAthletes->viewport(), {QEvent::MouseMove, QEvent::MouseButtonPress}, ListTopic,
                     [list = ListTopic](QEvent *e) {
                         const auto *mouse = static_cast<QMouseEvent *>(e);
                         list->ListAthletesMouseMove(mouse->position().x(), mouse->position().y());
                     });
    // The list asks for the width that shows every column of its rows whole, measured once after
    // each change of its rows; ArrangeInfoLayout gives it what the record can spare.
    QListWidget *rows = ListTopic->ListAthletes;
    const auto measureRows = [this, rows] {
        if (rows->property("rowsMeasurePending").toBool())
            return;
        rows->setProperty("rowsMeasurePending", true);
        QTimer::singleShot(0, rows, [this, rows] {
            rows->setProperty("rowsMeasurePending", false);
            rows->setProperty("wholeRowsWidth", WholeRowsWidth(rows, ListTopic->ListAthletesLook));
            ArrangeInfoLayout();
        });
    };
    connect(rows->model(), &QAbstractItemModel::rowsInserted, this, measureRows);
    connect(rows->model(), &QAbstractItemModel::rowsRemoved, this, measureRows);
    connect(rows->model(), &QAbstractItemModel::modelReset, this, measureRows);
    connect(rows->model(), &QAbstractItemModel::dataChanged, this, measureRows);
    plLeft_Bottom = Panel(plLeft, "plLeft_Bottom");
    ListTopic->lbAthleteCounts = MakeLabel(plLeft_Bottom, "lbAthleteCounts");
    ListTopic->chkAllAthletes = MakeCheck(plLeft_Bottom, "chkAllAthletes", QStringLiteral("全选"));
    AddTo(plLeft_Bottom, {ListTopic->lbAthleteCounts, ListTopic->chkAllAthletes});
    leftColumn->addWidget(ListTopic->ListAthletes, 1);
    leftColumn->addWidget(plLeft_Bottom);
    plLeft->setFixedWidth(270);

    TabControl1 = Make<QStackedWidget>(Layout_Info, "TabControl1");
    tbEntry = Page(TabControl1, "tbEntry");
    tabGameResult = Page(TabControl1, "tabGameResult");
    tabCultureResult_Enroll = Page(TabControl1, "tabCultureResult_Enroll");
    tabCultrueResult = Page(TabControl1, "tabCultrueResult");
    tabTestResult = Page(TabControl1, "tabTestResult");
    tabOutlineResult = Page(TabControl1, "tabOutlineResult");
    tabLevel = Page(TabControl1, "tabLevel");
    tabFamily = Page(TabControl1, "tabFamily");
    tabResume = Page(TabControl1, "tabResume");
    tabMedical = Page(TabControl1, "tabMedical");
    tabAthleteImport = Page(TabControl1, "tabAthleteImport");
    tabTrainingGame = Page(TabControl1, "tabTrainingGame");
    tabTraining = Page(TabControl1, "tabTraining");
    tabGuns = Page(TabControl1, "tabGuns");
    tabGunBuyPlan = Page(TabControl1, "tabGunBuyPlan");
    tabGameTraining = Page(TabControl1, "tabGameTraining");

    plTeamButtons = Panel(Layout_Info, "plTeamButtons");
    plTeamButtons->hide();
    row->addWidget(plLeft_Coach);
    row->addWidget(plLeft);
    row->addWidget(TabControl1, 1);
    row->addWidget(plTeamButtons);
    new EventWatcher(Layout_Info, {QEvent::Resize}, this, [this](QEvent *) { Layout_InfoResize(); });
    // A page whose controls need more room than before (a longer title, a filled list) makes
    // the columns give way again.
    new EventWatcher(TabControl1, {QEvent::LayoutRequest}, this, [this](QEvent *) { ArrangeInfoLayout(); });
}

void TFrmAthlete::buildOtherPages()
{
    auto add = [](QWidget *page, std::initializer_list<QWidget *> widgets) {
        for (QWidget *w : widgets)
            page->layout()->addWidget(w);
    };
    auto back = [](QWidget *page, const char *name) { return MakeButton(page, name, QStringLiteral("返回资料界面")); };
    GameResultTopic = AddTopic(new TAthleteGameResults(*Link, tabGameResult, this));

    // The score pages: annual-games culture, culture courses, physical tests, outline exams.
    btnToEntry2 = back(tabCultureResult_Enroll, "btnToEntry2");
    btnToEntry3 = back(tabCultrueResult, "btnToEntry3");
    btnToEntry4 = back(tabTestResult, "btnToEntry4");
    btnToEntry5 = back(tabOutlineResult, "btnToEntry5");
    ScoreTopic =
        AddTopic(new TAthleteScorePages(*Link, tabCultureResult_Enroll, btnToEntry2, tabCultrueResult, btnToEntry3,
                                        tabTestResult, btnToEntry4, tabOutlineResult, btnToEntry5, this));

    btnToEntry6 = back(tabLevel, "btnToEntry6");
    RecordTopic = AddTopic(new TAthleteRecordTabs(*Link, tabLevel, btnToEntry6, tabFamily, tabResume, this));

    btnToEntry9 = back(tabMedical, "btnToEntry9");
    add(tabMedical, {btnToEntry9});
    MedicalTopic = AddTopic(new TAthleteMedicalRecords(*Link, tabMedical, this));

    cmbAthleteFlag = MakeCombo(tabAthleteImport, "cmbAthleteFlag");
    add(tabAthleteImport, {cmbAthleteFlag});
    ImportTopic = AddTopic(new TAthleteSubRecordImports(*Link, tabAthleteImport, this));

    TeamTopic = AddTopic(new TAthleteTeamPages(*Link, tabTrainingGame, tabTraining, tabGameTraining, this));
    GunTopic = AddTopic(new TAthleteGunPages(*Link, tabGuns, tabGunBuyPlan, this));
}

void TFrmAthlete::FormCreate()
{
    ProgressBar1->hide();
    plLevel_Photo->hide();
    ProgressBar2->hide();
    ShowPage(tbEntry);
    ScoreTopic->FindItemBoxes();
    if (TDM *d = DM())
        SetButtonImages(this, d->ImageList1);
    PhotoTopic->plPhoto->hide();
    plBigImage->hide();
    IdCardTopic->AttachReader();
    PhotoTopic->frrmImage1->SetAfterUpload(
        [this](const QString &id, int photoType) { AfterPhotoUpload(id, QString::number(photoType)); });
    if (TDM *d = DM()) {
        SchoolID = d->SchoolID;
        SchoolName = d->SchoolName;
    }
    plRemark_Athlete->hide();
    GameResultTopic->plGameResultEntry->hide();
    // Written downwards, one character a line.
    GameResultTopic->btnToEntry_Result->setText(QStringLiteral("切\n换\n到\n传\n统\n录\n入\n模\n式"));

    // The game-result entry's class and the culture page's term clear on a double click as the
    // query bar's filter boxes do.
    ListTopic->bindListHandlers({GameResultTopic->cmbGameClass, ScoreTopic->cmbResultTerm});
}

void TFrmAthlete::FormClose()
{
    IdCardTopic->myIDCardFrame->ResetIDCardReader();
    PhotoTopic->frrmImage1->StopCamera();
    // A drop that lets events through ends after its current file.
    SubRecordRunCancelled = true;
}

void TFrmAthlete::Layout_InfoResize()
{
    const InfoHeights h = InfoHeightsFor(Layout_Info->height());
    plImage->resize(plImage->width(), h.image);
    // The result list and the coach box take what the page's view leaves under the entry: a fixed
    // height would push the page's least height past a laptop's view and cut them at its edge.
    ArrangeInfoLayout();
}

void TFrmAthlete::plImage1Resize()
{
    const QRect room = plImage1->contentsRect();
    const InfoSize size = PhotoPanelSize(room.width(), room.height(), plImage->minimumSizeHint().width(),
                                         plImage1->verticalScrollBar()->sizeHint().width());
    plImage->resize(size.width, size.height);
    fitPhotoPlace();
}

void TFrmAthlete::fitPhotoPlace()
{
    // A small screen's column would cut the card face at its lower edge, and a card cut short reads
    // as broken: the picture's place gives up what the card lacks, down to an ID photo's height,
    // and takes it back where the column shows more. Reckoned from what the column's layout asks of
    // each control, not from where they stand now, so a layout under way does not feed back.
    constexpr int designHeight = 300;
    constexpr int leastHeight = 160;
    QWidget *card = IdCardTopic->myIDCardFrame;
    auto *column = qobject_cast<QBoxLayout *>(plImage->layout());
    int height = designHeight;
    if (column && card->isVisibleTo(plImage) && imgPhoto->isVisibleTo(plImage)) {
        const auto *box = qobject_cast<const TScrollBox *>(plImage1);
        const int shown = box ? box->FullHeight() : plImage1->viewport()->height();
        int others = column->contentsMargins().top();
        for (int i = 0; i < column->count(); ++i) {
            QWidget *w = column->itemAt(i)->widget();
            if (!w || !w->isVisibleTo(plImage))
                continue;
            if (w != imgPhoto)
                others += column->itemAt(i)->sizeHint().height();
            if (w == card)
                break;
            others += column->spacing();
        }
        height = std::clamp(shown - others, leastHeight, designHeight);
    }
    // Given up, the place holds that height (an empty picture asks for the design height still).
    const int most = height < designHeight ? height : QWIDGETSIZE_MAX;
    if (imgPhoto->minimumHeight() != height || imgPhoto->maximumHeight() != most) {
        imgPhoto->setMinimumHeight(height);
        imgPhoto->setMaximumHeight(most);
    }
}

bool TFrmAthlete::ShowPage(QWidget *page)
{
    if (!page)
        return false;
    // Another page replaces the shown one and its entry.
    if (page != ActivePage() && !ShownEntryMayGo())
        return false;
    TabControl1->setCurrentWidget(page);
    ArrangeInfoLayout();
    return true;
}

QWidget *TFrmAthlete::ActivePage() const
{
    return TabControl1->currentWidget();
}

QWidget *TFrmAthlete::pageByName(const QString &name) const
{
    for (int i = 0; i < TabControl1->count(); ++i)
        if (TabControl1->widget(i)->objectName() == name)
            return TabControl1->widget(i);
    return nullptr;
}

// ==== what the game-result page sees ====
