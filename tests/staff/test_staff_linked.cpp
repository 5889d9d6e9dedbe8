// A record's pictures and linked data on the page: photos by title, the linked-data menu, the
// coaching resume, training and research with their pictures, and the judge's resume.
#include "StaffFixture.h"

#include "Frame_ImageProcess.h"
#include "StaffLinkedWidgets.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTest>

namespace {

// Encodes a plain picture of the given size as base64 PNG text, the form the photo replies carry.
// The default arguments of save would not do here: the buffer must be open for writing first, or
// nothing is encoded. Tests that check turning rely on width and height being different.
QString Png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// Leaves out the first suffix part, which these tests don't check, and joins the rest with
// slashes: parts a, U1, O1, S2 give "U1/O1/S2". With one part or none the result is empty.
QString AnonPartOf(const RecordedRequest &r)
{
    return r.suffixParts.mid(1).join(QLatin1Char('/'));
}

} // namespace

// The tests call the page's handlers directly, answer its requests through standIn, and read back
// the requests, the dialogs and the widgets. Shown must run before a handler that needs a record,
// because the request paths are built from the ids it sets.
class StaffLinkedTest : public StaffPageTest
{
protected:
    // A record on display as the record display leaves it.
    void Shown(int staffType = 23, bool editable = true, int userType = 22)
    {
        page->Mode = 3;
        page->UserType = userType;
        // S9 differs from the S1 that other request paths end with, so a test can tell which of
        // the two ids was sent.
        page->UserStaffID = QStringLiteral("S9");
        page->CurrentStaffID = QStringLiteral("S2");
        page->CurrentStaffName = QStringLiteral("张三");
        page->CurrentStaffType = staffType;
        page->CurrentSport = QStringLiteral("游泳");
        page->CurrentEditable = editable;
        // EditState goes with CurrentEditable: 3 for a record that may be edited, 4 for one that
        // may not. Setting only one of them would leave the page in a mixed state.
        page->EditState = editable ? 3 : 4;
    }

    // Moves the current index, so the page reacts as to a user's choice. Choosing the row that is
    // already current signals no change, which is why tests switch between rows to load an entry
    // again.
    void Select(QListView *list, int row) { list->setCurrentIndex(list->model()->index(row, 0)); }

    // Gives the newest dialog text, or an empty string when there was none. Messages pile up
    // during a test, so an equal text from an earlier step would also match.
    QString LastMessage() const { return dialogs->messages.isEmpty() ? QString() : dialogs->messages.last(); }
};

TEST_F(StaffLinkedTest, PhotoTitleShowsItsPictureAndDecidesTaking)
{
    Shown();
    page->btnPhotoTake->show();
    // The three lists run parallel to the titles in the combo: title 0 has id 21 and a 120 by 160
    // box, title 1 has id 22 and no size.
    page->PhotoIDs = QStringList{"21", "22"};
    page->PhotoWidths = QStringList{"120", ""};
    page->PhotoHeights = QStringList{"160", ""};
    page->cmbPhotoTitles->addItems({"证件照", "资格证书"});
    struct Case
    {
        int title;
        StandInReply reply;
        bool picture;
        bool takeEnabled;
    };
    // Taking is offered only when the service answers with a failing code. A row with an empty
    // photo shows no picture either, yet taking stays off. The third case returns to title 0, so
    // the picture from the first case must not linger.
    const Case cases[] = {{0, StandInReply::Rows(Json::array({{{"photo", ToUtf8(Png(30, 40))}}})), true, false},
                          {1, StandInReply::Rows(Json::array({{{"photo", ""}}})), false, false},
                          {0, StandInReply::Code(-1, "无图片"), false, true}};
    for (const Case &c : cases) {
        standIn->On("APP_Coach_Get_pic", c.reply);
        // Without clearing, the requests of earlier cases would count too. Exactly one request per
        // case also shows that setting the index in code doesn't ask a second time beside the
        // explicit change call.
        standIn->ClearRequests();
        page->cmbPhotoTitles->setCurrentIndex(c.title);
        page->cmbPhotoTitlesChange();
        const auto asked = RequestsOf("APP_Coach_Get_pic");
        ASSERT_EQ(asked.size(), 1u);
        // The path holds the organisation, the person, the id found under the chosen title and a 0
        // where an entry's id would stand.
        EXPECT_EQ(UrlPartOf(asked[0]), c.title == 0 ? "O1/S2/21/0" : "O1/S2/22/0");
        EXPECT_EQ(!page->imgPhoto->pixmap().isNull(), c.picture);
        EXPECT_EQ(page->btnPhotoTake->isEnabled(), c.takeEnabled);
    }
    // A failing answer to a picture request is taken as "no picture": its text is not shown to the
    // user.
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // Taking: refused while a picture shows, or without a title; else the frame gets the title's box.
    standIn->On("APP_Coach_Get_pic", StandInReply::Rows(Json::array({{{"photo", ToUtf8(Png(30, 40))}}})));
    page->cmbPhotoTitles->setCurrentIndex(0);
    page->cmbPhotoTitlesChange();
    page->btnPhotoTakeClick();
    EXPECT_EQ(LastMessage(), "需要先删除原有图片才能录入！");
    // The check for an existing picture comes before the one for a title, so the picture has to go
    // before the second refusal can be reached.
    page->imgPhoto->clear();
    page->cmbPhotoTitles->setCurrentIndex(-1);
    page->btnPhotoTakeClick();
    EXPECT_EQ(LastMessage(), "请选择图片类别！");
    for (int title : {0, 1}) {
        page->cmbPhotoTitles->setCurrentIndex(title);
        // Mode 9 is paired with title 1 so that one loop covers both values of EntryFlag: false in
        // mode 3, true in mode 9.
        page->Mode = title == 1 ? 9 : 3;
        page->btnPhotoTakeClick();
        const TfrrmImage *frame = page->frrmImage1;
        // An empty width or height becomes 0 rather than keeping the numbers of the title before
        // it.
        EXPECT_EQ(frame->SelectionWidth, title == 0 ? 120 : 0);
        EXPECT_EQ(frame->SelectionHeight, title == 0 ? 160 : 0);
        EXPECT_EQ(frame->PhotoType, title == 0 ? 21 : 22);
        // Pictures filed under a title carry PhotoID 0. Only those of a training or research entry
        // carry the entry's own id.
        EXPECT_EQ(frame->PhotoID, 0);
        EXPECT_EQ(frame->AthleteID, "S2");
        EXPECT_EQ(frame->EntryFlag, title == 1);
        EXPECT_FALSE(page->plPhoto->isHidden());
    }
}

TEST_F(StaffLinkedTest, SavedPhotoReachesTheServiceAndRefreshesTheStatus)
{
    Shown();
    page->btnPhotoTake->show();
    page->PhotoIDs = QStringList{"21"};
    page->PhotoWidths = QStringList{"60"};
    page->PhotoHeights = QStringList{"80"};
    page->cmbPhotoTitles->addItem("证件照");
    page->cmbPhotoTitles->setCurrentIndex(0);
    // Mode 9 sets the frame's EntryFlag, which reaches the service below as entryflag "1".
    page->Mode = 9;
    page->resize(1300, 800);
    page->show();
    page->btnPhotoTakeClick();
    // Lets the pending show and layout events run, so the frame has its real size before a picture
    // is loaded into it.
    QCoreApplication::processEvents();
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = work.filePath("p.png");
    ASSERT_TRUE(picture.save(file));
    ASSERT_TRUE(page->frrmImage1->ImportPicture(file));
    // Both answers must be in place before the save, because the upload and the status request
    // that follows it run within that one click.
    standIn->On("Interface_Photo_Function", StandInReply::Code(0, "ok"));
    Serve("APP_Get_Coach_PhotoStatus", Json::array({{{"photostatus", "证件照已录入"}}}));
    page->frrmImage1->btnSaveClick();
    const auto uploads = RequestsOf("Interface_Photo_Function");
    ASSERT_EQ(uploads.size(), 1u);
    const Json &body = uploads[0].decoded;
    // The values are compared as strings: the service gets "23" and "0" in quotes, even where the
    // page holds numbers.
    EXPECT_EQ(body.value("stafftype", ""), "23");
    EXPECT_EQ(body.value("phototype", ""), "21");
    EXPECT_EQ(body.value("athleteid", ""), "S2");
    EXPECT_EQ(body.value("photoid", ""), "0");
    EXPECT_EQ(body.value("entryflag", ""), "1");
    EXPECT_EQ(page->lbPhotoStatus->text(), "证件照已录入");
    // A successful upload closes the picture panel by itself.
    EXPECT_TRUE(page->plPhoto->isHidden());
    page->hide();

    // The callback by type: 23 moves the training buttons, 24 the research ones, others nothing.
    page->StaffPhotoUploaded("S2", 23);
    // The entry now has a picture, so adding is off and deleting is on. The same pair of states
    // follows for research.
    EXPECT_FALSE(page->btnAddPic_Training->isEnabled());
    EXPECT_TRUE(page->btnDelPic_Training->isEnabled());
    // Switched on first, so that finding it off afterwards proves the callback did it.
    page->btnAddPic_Publish->setEnabled(true);
    page->StaffPhotoUploaded("S2", 24);
    EXPECT_FALSE(page->btnAddPic_Publish->isEnabled());
    EXPECT_TRUE(page->btnDelPic_Publish->isEnabled());
}

TEST_F(StaffLinkedTest, PictureMenuViewTurnAndDelete)
{
    Shown();
    page->btnPhotoTake->show();
    page->PhotoIDs = QStringList{"21"};
    page->cmbPhotoTitles->addItem("证件照");
    page->imgPhotoDblClick(); // empty picture: nothing
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_FALSE(page->pmImageFunc->isVisible());

    dm->ShowBase64Image(Png(30, 40), page->imgPhoto);
    // QComboBox chooses the first item added to an empty list, so the choice has to be taken back
    // to reach the refusal.
    page->cmbPhotoTitles->setCurrentIndex(-1);
    page->imgPhotoDblClick();
    EXPECT_EQ(LastMessage(), "请选择图片类别！");

    page->cmbPhotoTitles->setCurrentIndex(0);
    page->mImageViewClick();
    EXPECT_FALSE(page->plBigImage->isHidden());
    page->btnTurnRightClick();
    page->btnTurnRightClick();
    // Each turn sets the angle instead of adding to it: two right turns read 90, not 180, and a
    // left turn after that reads -90, not 0. The 30 by 40 picture is therefore shown as 40 by 30.
    EXPECT_EQ(page->ImageBigAngle, 90);
    EXPECT_EQ(page->ImageBig->pixmap().size(), QSize(40, 30));
    page->btnTurnLeftClick();
    EXPECT_EQ(page->ImageBigAngle, -90);
    page->btnCloseBigImageClick();
    EXPECT_TRUE(page->plBigImage->isHidden());
    // Closing puts the angle back to 0, so the next picture opens unturned.
    EXPECT_EQ(page->ImageBigAngle, 0);

    // The queued answer 7 stands for No and 6 for Yes. An answer must be queued before the click,
    // since the handler asks at once.
    dialogs->answers = {7};
    page->mImageDeleteClick();
    EXPECT_TRUE(RequestsOf("APP_Coach_Delete_Pic").empty());
    Serve("APP_Coach_Delete_Pic", Json::array());
    Serve("APP_Get_Coach_PhotoStatus", Json::array({{{"photostatus", ""}}}));
    dialogs->answers = {6};
    // Taking is switched off beforehand to show that a successful delete turns it on again.
    page->btnPhotoTake->setEnabled(false);
    page->mImageDeleteClick();
    const auto deletes = RequestsOf("APP_Coach_Delete_Pic");
    ASSERT_EQ(deletes.size(), 1u);
    // The path ends with S1, not with the S9 that Shown sets as UserStaffID.
    EXPECT_EQ(UrlPartOf(deletes[0]), "O1/S2/21/0/S1");
    EXPECT_TRUE(page->imgPhoto->pixmap().isNull());
    EXPECT_TRUE(page->btnPhotoTake->isEnabled());
    // An empty status from the service is replaced by a fixed text saying that no pictures are
    // recorded yet.
    EXPECT_EQ(page->lbPhotoStatus->text(), "尚未录入图片资料");
}

TEST_F(StaffLinkedTest, LinkedDataMenuByStaffTypeAndMode)
{
    // Each row gives the staff type, then whether the coaching resume, the judge's resume, and
    // training with research are offered. Types 23 and 27 each get their own resume and share the
    // other two; type 22 gets none.
    const std::tuple<int, bool, bool, bool> cases[] = {
        {23, true, false, true}, {27, false, true, true}, {22, false, false, false}};
    for (const auto &[type, resume, judge, others] : cases) {
        page->CurrentStaffType = type;
        page->pmFunc_CoachPopup();
        EXPECT_EQ(page->mResume->isVisible(), resume) << type;
        EXPECT_EQ(page->mResume_Judge->isVisible(), judge) << type;
        EXPECT_EQ(page->mTraining->isVisible(), others) << type;
        EXPECT_EQ(page->mPublish->isVisible(), others) << type;
    }
    for (int mode : {0, 2, 9, 23}) {
        page->Mode = mode;
        page->btnFuncClick();
        EXPECT_FALSE(page->pmFunc_Coach->isVisible()) << mode;
    }
    Shown();
    page->TabStaffInfo->setCurrentWidget(page->tbTraining);
    // In mode 23 the back button leaves the tab as it is; in mode 3 it returns to the entry tab.
    page->Mode = 23;
    page->btnBackEntryClick();
    EXPECT_EQ(page->TabStaffInfo->currentWidget(), page->tbTraining);
    page->Mode = 3;
    page->btnBackEntryClick();
    EXPECT_EQ(page->TabStaffInfo->currentWidget(), page->tbEntry);
}

TEST_F(StaffLinkedTest, CoachingResumeListSaveAndDelete)
{
    // User type 22 adds its own staff id to the user part, "U1|S9", while types 0 and 21 send "U1"
    // alone.
    for (const auto &[userType, part] : {std::pair{0, "U1/O1/S2"}, {21, "U1/O1/S2"}, {22, "U1|S9/O1/S2"}}) {
        Shown(23, true, userType);
        standIn->ClearRequests();
        // A failing answer counts as an empty list, and the title then says there are no records
        // instead of "0 条".
        standIn->On("APP_Coach_Get_Resume", StandInReply::Code(-1, "无"));
        page->mResumeClick();
        const auto asked = RequestsOf("APP_Coach_Get_Resume");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(AnonPartOf(asked[0]), part);
        EXPECT_EQ(page->lbTitle_Resume->text(), "张三 执教简历 资料 暂无记录");
    }
    // The second entry has no startdate, so the page must also accept rows with missing fields.
    Serve("APP_Coach_Get_Resume", Json::array({{{"resumeid", "7"}, {"startdate", "2012-01-01"}, {"unit", "一中"}},
                                               {{"resumeid", "8"}, {"unit", "二中"}}}));
    page->mResumeClick();
    EXPECT_EQ(page->lbTitle_Resume->text(), "张三 执教简历 资料 共有：2 条");
    ASSERT_EQ(page->ResumeModel->rowCount(), 2);

    // A selected entry is shown, not edited; save does nothing while it is selected.
    Select(page->ListResume, 0);
    EXPECT_EQ(page->ResumeID, "7");
    EXPECT_EQ(page->edtUnit_Resume->text(), "一中");
    EXPECT_FALSE(page->plResumeEntry->isEnabled());
    EXPECT_TRUE(page->btnDelete_Resume->isEnabled());
    standIn->ClearRequests();
    page->btnSave_ResumeClick();
    EXPECT_TRUE(RequestsOf("APP_Coach_Save_Resume").empty());

    // Validation order, each with its message and focus.
    page->btnAdd_ResumeClick();
    EXPECT_TRUE(page->plResumeEntry->isEnabled());
    EXPECT_FALSE(page->btnAdd_Resume->isEnabled());
    page->show();
    // The pairs stand in the order in which the page checks its fields. Each pass saves, expects
    // the complaint about the first empty field, then fills that field so the next pass gets one
    // step further.
    const std::pair<QLineEdit *, const char *> steps[] = {
        {page->edtStardate_Resume, "请输入开始日期"}, {page->edtEnddate_Resume, "请输入结束日期"},
        {page->edtYears_Resume, "请输入执教年限"},    {page->edtUnit_Resume, "请输入执教单位"},
        {page->edtSport_Resume, "请输入执教专项"},    {page->edtEvent_Resume, "请输入执教小项"},
        {page->edtPost_Resume, "请输入岗位或职务"}};
    for (const auto &[field, message] : steps) {
        page->btnSave_ResumeClick();
        EXPECT_EQ(LastMessage(), message);
        // This asks the page which child last took the focus, which works even when the window is
        // not the active one.
        EXPECT_EQ(page->focusWidget(), field) << message;
        // The two date boxes get real dates because the years are worked out from them later. The
        // others get padded text, which shows up trimmed to "x" in the saved body.
        field->setText(field == page->edtEnddate_Resume    ? "2016-06-30"
                       : field == page->edtStardate_Resume ? "2012-01-01"
                                                           : " x ");
    }
    // Years from the dates fill an empty box only.
    page->edtYears_Resume->clear();
    page->edtEnddate_ResumeExit();
    // From 2012-01-01 to 2016-06-30 gives 4; the extra half year is not counted.
    EXPECT_EQ(page->edtYears_Resume->text(), "4");
    page->edtYears_Resume->setText("9");
    page->edtEnddate_ResumeExit();
    EXPECT_EQ(page->edtYears_Resume->text(), "9");
    page->hide();
    Serve("APP_Coach_Save_Resume", Json::array());
    // The next save must carry this new pass, and the delete further down still sends it.
    ServeFunctionPass("FP2");
    standIn->ClearRequests();
    page->btnSave_ResumeClick();
    const auto saves = RequestsOf("APP_Coach_Save_Resume");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(UrlPartOf(saves[0]), "S9");
    // Compared as text, so the order of the keys counts as well. The best result was never asked
    // for and goes out as an empty string.
    EXPECT_EQ(DumpJsonText(saves[0].decoded),
              R"({"orgid":"O1","staffid":"S2","startdate":"2012-01-01","enddate":"2016-06-30","sport":"x","event":"x",)"
              R"("post":"x","years":"9","bestresult":"","unit":"x","functionpass":"FP2"})");
    // Saving loads the list again, once. The two served entries come back, so row 1 below still
    // exists.
    EXPECT_EQ(RequestsOf("APP_Coach_Get_Resume").size(), 1u);

    // Delete: No sends nothing; Yes removes the row and leaves nothing selected to delete again.
    Select(page->ListResume, 1);
    dialogs->answers = {7};
    page->btnDelete_ResumeClick();
    EXPECT_TRUE(RequestsOf("APP_Coach_Delete_Info").empty());
    Serve("APP_Coach_Delete_Info", Json::array());
    dialogs->answers = {6};
    page->btnDelete_ResumeClick();
    const auto deletes = RequestsOf("APP_Coach_Delete_Info");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(DumpJsonText(deletes[0].decoded),
              R"({"functype":"1","orgid":"O1","staffid":"S2","infoid":"8","functionpass":"FP2"})");
    // The service would still answer with two entries, so a count of 1 shows that the row is taken
    // out of the model without asking again.
    EXPECT_EQ(page->ResumeModel->rowCount(), 1);
    EXPECT_EQ(page->lbTitle_Resume->text(), "张三 执教简历 资料 共有：1 条");
    EXPECT_TRUE(page->ResumeID.isEmpty());
    EXPECT_TRUE(page->edtUnit_Resume->text().isEmpty());
    // A Yes is ready here, but with ResumeID empty the handler must stop before sending, and the
    // request count stays at 1.
    dialogs->answers = {6};
    page->btnDelete_ResumeClick();
    EXPECT_EQ(RequestsOf("APP_Coach_Delete_Info").size(), 1u);

    // A record that may not be edited shows its entries without add, save and delete.
    Shown(23, false);
    page->mResumeClick();
    for (QPushButton *b : {page->btnAdd_Resume, page->btnSave_Resume, page->btnDelete_Resume})
        EXPECT_TRUE(b->isHidden());
}

namespace {
// What the training and research tabs do alike, with what tells them apart.
struct PictureTabCase
{
    const char *name;
    // Pointers to members let one test body drive both tabs, and let the table exist before any
    // page does; they are applied to the current page when used.
    void (TFrmStaff::*open)();
    const char *listInterface;
    const char *saveInterface;
    const char *idKey;
    // The number that tells the service, the frame and the upload callback which kind of entry a
    // picture belongs to: 23 for training, 24 for research.
    int pictureType;
    // The functype that deletes a whole entry, 2 or 3. Clearing just the picture uses functype 4
    // on both tabs.
    int deleteKind;
    const char *emptyTitle;
    // Tells whether the add button can still be pressed while a new entry is open: it can for
    // research, not for training.
    bool addStaysEnabled;
    QListView *TFrmStaff::*list;
    TRecordListModel *TFrmStaff::*model;
    QLabel *TFrmStaff::*image;
    QPushButton *TFrmStaff::*add;
    QPushButton *TFrmStaff::*addPic;
    QPushButton *TFrmStaff::*delPic;
    QPushButton *TFrmStaff::*save;
    QPushButton *TFrmStaff::*del;
    void (TFrmStaff::*addClick)();
    void (TFrmStaff::*addPicClick)();
    void (TFrmStaff::*delPicClick)();
    void (TFrmStaff::*saveClick)();
    void (TFrmStaff::*deleteClick)();
    // The first complaint when a blank new entry is saved, which also fixes the field each tab
    // checks first.
    const char *firstMissing;
};

const PictureTabCase PictureTabs[] = {
    {"training",
     &TFrmStaff::mTrainingClick,
     "APP_Coach_Get_Training",
     "APP_Coach_Save_Training",
     "trainingid",
     23,
     2,
     "张三 培训经历  资料 暂无记录",
     false,
     &TFrmStaff::ListTraining,
     &TFrmStaff::TrainingModel,
     &TFrmStaff::Image_Training,
     &TFrmStaff::btnAdd_Training,
     &TFrmStaff::btnAddPic_Training,
     &TFrmStaff::btnDelPic_Training,
     &TFrmStaff::btnSave_Training,
     &TFrmStaff::btnDelete_Training,
     &TFrmStaff::btnAdd_TrainingClick,
     &TFrmStaff::btnAddPic_TrainingClick,
     &TFrmStaff::btnDelPic_TrainingClick,
     &TFrmStaff::btnSave_TrainingClick,
     &TFrmStaff::btnDelete_TrainingClick,
     "请输入开始日期"},
    {"research",
     &TFrmStaff::mPublishClick,
     "APP_Coach_Get_Research",
     "APP_Coach_Save_Research",
     "publishid",
     24,
     3,
     "张三 科研成果  资料 暂无记录",
     true,
     &TFrmStaff::ListPublish,
     &TFrmStaff::PublishModel,
     &TFrmStaff::Image_Publish,
     &TFrmStaff::btnAdd_Publish,
     &TFrmStaff::btnAddPic_Publish,
     &TFrmStaff::btnDelPic_Publish,
     &TFrmStaff::btnSave_Publish,
     &TFrmStaff::btnDelete_Publish,
     &TFrmStaff::btnAdd_PublishClick,
     &TFrmStaff::btnAddPic_PublishClick,
     &TFrmStaff::btnDelPic_PublishClick,
     &TFrmStaff::btnSave_PublishClick,
     &TFrmStaff::btnDelete_PublishClick,
     "请输入成果日期"},
};
} // namespace

TEST_F(StaffLinkedTest, TrainingAndResearchEntriesWithOnePictureEach)
{
    // Both passes use the same page, and a pass ends with a record that may not be edited, so each
    // one has to begin with Shown.
    for (const PictureTabCase &c : PictureTabs) {
        SCOPED_TRACE(c.name);
        TFrmStaff &p = *page;
        Shown();
        standIn->On(c.listInterface, StandInReply::Code(-1, "无"));
        (p.*c.open)();
        // Requests pile up over the steps, so the last one is the one just caused.
        EXPECT_EQ(AnonPartOf(RequestsOf(c.listInterface).back()), "U1|S9/O1/S2");
        EXPECT_EQ(p.TabStaffInfo->currentWidget()->objectName(), c.pictureType == 23 ? "tbTraining" : "tbPublish");
        EXPECT_TRUE(p.TabStaffInfo->currentWidget()->isAncestorOf(p.*c.list));
        // The case doesn't name its title label, so a match on either of the two is enough.
        EXPECT_EQ(p.lbTitle_Training->text() == c.emptyTitle || p.lbTitle_Publish->text() == c.emptyTitle, true);

        // Each row carries the type fields of both tabs, so the same data serves either one. The
        // first row's texts are in neither combo.
        Serve(c.listInterface, Json::array({{{c.idKey, "31"}, {"trainingmode", "远程"}, {"researchtype", "小说"}},
                                            {{c.idKey, "32"}, {"trainingmode", "在职"}, {"researchtype", "著作"}}}));
        // The answer depends on the entry id at the end of the path: 31 has a picture, 32 has
        // none. Switching rows thus switches between the two button states.
        standIn->On("APP_Coach_Get_Pic", [](const RecordedRequest &r) {
            return r.suffixParts.last() == "31" ? StandInReply::Rows(Json::array({{{"photo", ToUtf8(Png(8, 8))}}}))
                                                : StandInReply::Code(-1, "无");
        });
        (p.*c.open)();
        // With a picture: clear enabled, add disabled; without, the reverse.
        Select(p.*c.list, 0);
        EXPECT_EQ(UrlPartOf(RequestsOf("APP_Coach_Get_Pic").back()), QString("O1/S2/%1/31").arg(c.pictureType));
        EXPECT_FALSE((p.*c.image)->pixmap().isNull());
        EXPECT_FALSE((p.*c.addPic)->isEnabled());
        EXPECT_TRUE((p.*c.delPic)->isEnabled());
        (p.*c.addPicClick)();
        EXPECT_EQ(LastMessage(), "需要先删除原有图片才能录入！");
        Select(p.*c.list, 1);
        EXPECT_TRUE((p.*c.image)->pixmap().isNull());
        EXPECT_TRUE((p.*c.addPic)->isEnabled());
        EXPECT_FALSE((p.*c.delPic)->isEnabled());
        // A stored text that is no item leaves its combo unselected.
        Select(p.*c.list, 0);
        EXPECT_EQ((c.pictureType == 23 ? p.cmbType_Training : p.cmbType_Publish)->currentIndex(), -1);

        // The frame gets the entry's id and a 480 × 640 box.
        Select(p.*c.list, 1);
        (p.*c.addPicClick)();
        EXPECT_EQ(p.frrmImage1->SelectionWidth, 480);
        EXPECT_EQ(p.frrmImage1->SelectionHeight, 640);
        EXPECT_EQ(p.frrmImage1->PhotoType, c.pictureType);
        // The frame takes the id as a number, so the text "32" is converted. That is why a text
        // that is no number must be refused further down.
        EXPECT_EQ(p.frrmImage1->PhotoID, 32);
        EXPECT_FALSE(p.frrmImage1->EntryFlag);
        // Hidden by hand, so that finding it hidden after the refused call proves the frame was
        // not opened.
        p.plPhoto->hide();
        // An entry id that is no number is refused before the frame opens.
        (c.pictureType == 23 ? p.TrainingID : p.PublishID) = "x9";
        (p.*c.addPicClick)();
        EXPECT_EQ(LastMessage(), "条目编号无效，请重新选择已保存的条目后再添加图片！");
        EXPECT_TRUE(p.plPhoto->isHidden());

        // Clearing a picture: functype 4 with the picture type and the entry id.
        Select(p.*c.list, 0);
        Serve("APP_Coach_Delete_Info", Json::array());
        dialogs->answers = {6};
        (p.*c.delPicClick)();
        EXPECT_EQ(DumpJsonText(RequestsOf("APP_Coach_Delete_Info").back().decoded),
                  QString(R"({"functype":"4","orgid":"O1","staffid":"S2","infotype":"%1","infoid":"31",)"
                          R"("functionpass":"FP1"})")
                      .arg(c.pictureType));
        EXPECT_TRUE((p.*c.image)->pixmap().isNull());
        EXPECT_TRUE((p.*c.addPic)->isEnabled());

        // A new entry cannot get a picture; research's add stays enabled.
        (p.*c.addClick)();
        // A new entry has no id yet to file a picture under, so both picture buttons stay off
        // until it is saved and chosen.
        EXPECT_FALSE((p.*c.addPic)->isEnabled());
        EXPECT_FALSE((p.*c.delPic)->isEnabled());
        EXPECT_EQ((p.*c.add)->isEnabled(), c.addStaysEnabled);
        (p.*c.saveClick)();
        EXPECT_EQ(LastMessage(), c.firstMissing);

        // Delete by its kind; the entry is cleared after it.
        Select(p.*c.list, 1);
        standIn->ClearRequests();
        dialogs->answers = {6};
        (p.*c.deleteClick)();
        EXPECT_EQ(RequestsOf("APP_Coach_Delete_Info").back().decoded.value("functype", ""),
                  std::to_string(c.deleteKind));
        EXPECT_EQ((p.*c.model)->rowCount(), 1);
        EXPECT_TRUE((c.pictureType == 23 ? p.TrainingID : p.PublishID).isEmpty());
        EXPECT_FALSE((p.*c.del)->isEnabled());

        // Not editable: entries and pictures show, edit and picture buttons hidden.
        Shown(27, false);
        (p.*c.open)();
        for (QPushButton *b : {p.*c.add, p.*c.save, p.*c.del, p.*c.addPic, p.*c.delPic})
            EXPECT_TRUE(b->isHidden());
        // Both tabs use the same refusal texts, so messages left over from training could satisfy
        // the checks for research.
        dialogs->messages.clear();
    }
}

TEST_F(StaffLinkedTest, TrainingAndResearchSaveBodies)
{
    Shown();
    Serve("APP_Coach_Get_Training", Json::array());
    Serve("APP_Coach_Get_Research", Json::array());
    Serve("APP_Coach_Save_Training", Json::array());
    Serve("APP_Coach_Save_Research", Json::array());
    page->mTrainingClick();
    page->btnAdd_TrainingClick();
    int i = 0;
    // Each box gets its own padded text, t1 to t6, so a mixed-up field or a missing trim shows in
    // the body.
    for (QLineEdit *e : {page->edtStart_Training, page->edtEnd_Training, page->edtUnit_Training, page->edtName_Training,
                         page->edtPlace_Training, page->edtTeacher_Training})
        e->setText(QString(" t%1 ").arg(++i));
    page->btnSave_TrainingClick();
    EXPECT_EQ(LastMessage(), "请选择培训形式");
    page->cmbType_Training->setCurrentIndex(1);
    page->btnSave_TrainingClick();
    EXPECT_EQ(LastMessage(), "请选择培训级别");
    page->cmbClass_Training->setCurrentIndex(0);
    page->btnSave_TrainingClick();
    // The keys don't follow the widget names: trainingclass carries the name box (t4),
    // trainingmode the type combo and trainingtype the class combo. The result is sent empty
    // without a complaint.
    EXPECT_EQ(DumpJsonText(RequestsOf("APP_Coach_Save_Training").back().decoded),
              R"({"orgid":"O1","staffid":"S2","startdate":"t1","enddate":"t2","unit":"t3","trainingclass":"t4",)"
              R"("trainingmode":"在职","trainingtype":"国家级","teacher":"t6","place":"t5","result":"",)"
              R"("functionpass":"FP1"})");

    page->mPublishClick();
    page->btnAdd_PublishClick();
    page->edtDate_Publish->setText("2020-01-02");
    page->edtName_Publish->setText("论文");
    page->edtUnit_Publish->setText("期刊");
    page->cmbType_Publish->setCurrentIndex(2);
    page->cmbClass_Publish->setCurrentIndex(1);
    page->btnSave_PublishClick();
    EXPECT_EQ(LastMessage(), "请选择作者排位");
    page->cmbRank_Publish->setCurrentIndex(0);
    page->btnSave_PublishClick();
    // Here too the keys differ from the widgets: publication carries the unit box and content the
    // name box.
    EXPECT_EQ(DumpJsonText(RequestsOf("APP_Coach_Save_Research").back().decoded),
              R"({"orgid":"O1","staffid":"S2","publishdate":"2020-01-02","publication":"期刊","content":"论文",)"
              R"("researchtype":"期刊论文","researchlevel":"省级","authorrank":"唯一作者","functionpass":"FP1"})");
}

TEST_F(StaffLinkedTest, JudgeResumeTotalsEntriesSaveAndDelete)
{
    Shown(27);
    // The lists as the page loads them: nothing chosen.
    page->cmbJudgeGameClass->addItems({"市级", "省级"});
    page->cmbJudgeDuty->addItems({"主裁", "副裁"});
    // Filling an empty QComboBox chooses its first item, so the choice is removed to start as the
    // page does.
    page->cmbJudgeGameClass->setCurrentIndex(-1);
    page->cmbJudgeDuty->setCurrentIndex(-1);
    // When no score can be read, all three totals show 0 instead of the tab failing.
    standIn->On("APP_Judge_Get_Score", StandInReply::Code(-1, "无"));
    Serve("APP_Judge_Get_Resume", Json::array());
    page->mResume_JudgeClick();
    EXPECT_EQ(UrlPartOf(RequestsOf("APP_Judge_Get_Score").back()), "O1/S2/S1");
    // The judge's list puts both staff ids at the end, "S1|S9", unlike the coaching list, which
    // joins S9 to the user part.
    EXPECT_EQ(AnonPartOf(RequestsOf("APP_Judge_Get_Resume").back()), "U1/O1/S2/S1|S9");
    EXPECT_EQ(page->lbTitle_Judge->text(),
              "张三 执裁简历资料 共有：0 条，上年度积分：0分，本年度积分：0分，个人总积分：0分");

    // Three different numbers show which field lands where: judgescore1 is this year's 5,
    // judgescore2 last year's 8 and judgescore the total of 30.
    Serve("APP_Judge_Get_Score", Json::array({{{"judgescore1", "5"}, {"judgescore", "30"}, {"judgescore2", "8"}}}));
    Serve("APP_Judge_Get_Resume",
          Json::array({{{"resumeid", "41"}, {"gamename", "市运会"}, {"gameclass", "国家级"}, {"dutyname", "主裁"}}}));
    page->btnJudgeResumeClick();
    EXPECT_EQ(page->lbTitle_Judge->text(),
              "张三 执裁简历资料 共有：1 条，上年度积分：8分，本年度积分：5分，个人总积分：30分");
    Select(page->ListResume_Judge, 0);
    page->ListResume_JudgeItemClick();
    EXPECT_EQ(page->CurrentResumeID, "41");
    EXPECT_EQ(page->cmbJudgeGameClass->currentIndex(), -1); // a level no longer listed
    EXPECT_EQ(page->cmbJudgeDuty->currentText(), "主裁");
    EXPECT_TRUE(page->btnDelete_Judge->isEnabled());
    // The same entry is clicked again with only EditState changed, so the delete button depends on
    // that state and not just on a chosen entry.
    page->EditState = 4;
    page->ListResume_JudgeItemClick();
    EXPECT_FALSE(page->btnDelete_Judge->isEnabled());
    page->EditState = 3;

    // Add needs the person's sport; saving without a post asks for it.
    page->CurrentSport.clear();
    page->btnAdd_JudgeClick();
    EXPECT_FALSE(page->plResumeEntry_Judge->isEnabled());
    page->CurrentSport = "游泳";
    page->btnAdd_JudgeClick();
    EXPECT_TRUE(page->plResumeEntry_Judge->isEnabled());
    EXPECT_EQ(page->edtSport_Judge->text(), "游泳");
    page->show();
    page->edtStardate_Judge->setText("2021-01-01");
    page->edtEnddate_Judge->setText("2021-01-03");
    // The game name is an editable combo, so free text goes in through its edit field and need not
    // be in its list.
    page->edtGameName_Judge->setEditText("省运会");
    page->edtGameAddress_Judge->setText("南京");
    page->cmbJudgeGameClass->setCurrentIndex(1);
    page->btnSave_JudgeClick();
    EXPECT_EQ(LastMessage(), "请选择裁判岗位");
    EXPECT_EQ(page->focusWidget(), page->cmbJudgeDuty);
    page->hide();
    page->cmbJudgeDuty->setCurrentIndex(1);
    Serve("APP_Judge_Save_Resume", Json::array());
    standIn->ClearRequests();
    page->btnSave_JudgeClick();
    // A new entry is sent with an empty id.
    EXPECT_EQ(DumpJsonText(RequestsOf("APP_Judge_Save_Resume").back().decoded),
              R"({"orgid":"O1","staffid":"S2","startdate":"2021-01-01","enddate":"2021-01-03","sport":"游泳",)"
              R"("gamename":"省运会","address":"南京","gameclass":"省级","dutyname":"副裁","id":"",)"
              R"("functionpass":"FP0"})");
    // Requests were cleared just before the save, so this counts the one reload that follows it.
    // The form is then closed and emptied for the next entry.
    EXPECT_EQ(RequestsOf("APP_Judge_Get_Resume").size(), 1u);
    EXPECT_FALSE(page->plResumeEntry_Judge->isEnabled());
    EXPECT_TRUE(page->edtGameAddress_Judge->text().isEmpty());
    EXPECT_TRUE(page->btnAdd_Judge->isEnabled());

    Select(page->ListResume_Judge, 0);
    page->ListResume_JudgeItemClick();
    Serve("APP_Coach_Delete_Info", Json::array());
    dialogs->answers = {6};
    page->btnDelete_JudgeClick();
    EXPECT_EQ(DumpJsonText(RequestsOf("APP_Coach_Delete_Info").back().decoded),
              R"({"functype":"5","orgid":"O1","staffid":"S2","infoid":"41","functionpass":"FP0"})");
    EXPECT_TRUE(page->CurrentResumeID.isEmpty());
    // One reload came from the save and one from the delete: this tab asks for its list again
    // after deleting, where the coaching resume just removes the row.
    EXPECT_EQ(RequestsOf("APP_Judge_Get_Resume").size(), 2u);
}

// The resume entries' save follows the typing: live while the focus is still in the field, and a
// click on it saves what was typed; the sport 添加 filled in, left unchanged, offers nothing.
TEST_F(StaffLinkedTest, ResumeSavesFollowTheTyping)
{
    Shown(23);
    page->resize(1200, 800);
    page->LayoutForm->show();
    page->show();
    page->activateWindow();
    // Real clicks and keys move the application's focus only in an active window, so the test
    // stops here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    Serve("APP_Coach_Get_Resume", Json::array());
    Serve("APP_Judge_Get_Resume", Json::array());
    Serve("APP_Coach_Save_Resume", Json::array());
    Serve("APP_Judge_Save_Resume", Json::array());
    standIn->On("APP_Judge_Get_Score", StandInReply::Code(-1, "无"));
    // The lists as the page loads them: nothing chosen.
    page->cmbJudgeGameClass->addItems({"市级", "省级"});
    page->cmbJudgeDuty->addItems({"主裁", "副裁"});
    page->cmbJudgeGameClass->setCurrentIndex(-1);
    page->cmbJudgeDuty->setCurrentIndex(-1);
    struct Case
    {
        const char *name;
        std::function<void()> open;
        QPushButton *add, *save;
        // These are set in code, which in Qt doesn't count as user editing. Only the last field
        // receives real key presses.
        std::vector<std::pair<QLineEdit *, QString>> filled; // typed before, elsewhere
        QLineEdit *typed;                                    // typed last, the focus staying there
        const char *interfaceName, *key;
    };
    const Case cases[] = {
        {"执教简历",
         [&] { page->mResumeClick(); },
         page->btnAdd_Resume,
         page->btnSave_Resume,
         {{page->edtStardate_Resume, "2012-01-01"},
          {page->edtEnddate_Resume, "2016-06-30"},
          {page->edtYears_Resume, "4"},
          {page->edtSport_Resume, "游泳"},
          {page->edtEvent_Resume, "蛙泳"},
          {page->edtPost_Resume, "主教练"}},
         page->edtUnit_Resume,
         "APP_Coach_Save_Resume",
         "unit"},
        {"执裁简历",
         [&] { page->btnJudgeResumeClick(); },
         page->btnAdd_Judge,
         page->btnSave_Judge,
         {{page->edtStardate_Judge, "2021-01-01"},
          {page->edtEnddate_Judge, "2021-01-03"},
          {page->edtGameName_Judge->lineEdit(), "省运会"}},
         page->edtGameAddress_Judge,
         "APP_Judge_Save_Resume",
         "address"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        QTest::mouseClick(c.add, Qt::LeftButton);
        // Through the sport field and out again with nothing typed: no save offered.
        QTest::mouseClick(page->edtSport_Judge->isVisible() ? page->edtSport_Judge : page->edtSport_Resume,
                          Qt::LeftButton);
        QTest::mouseClick(c.typed, Qt::LeftButton);
        // The focus has gone through a field and out again, which alone must not count as a
        // change.
        EXPECT_FALSE(c.save->isEnabled());
        for (const auto &[field, text] : c.filled)
            field->setText(text);
        // The judge's entry also needs a level and a post, or the save would be refused with a
        // message.
        if (c.typed == page->edtGameAddress_Judge) {
            page->cmbJudgeGameClass->setCurrentIndex(1);
            page->cmbJudgeDuty->setCurrentIndex(1);
        }
        QTest::mouseClick(c.typed, Qt::LeftButton);
        QTest::keyClicks(c.typed, QStringLiteral("Nanjing"));
        ASSERT_EQ(QApplication::focusWidget(), c.typed);
        // Checked while the focus is still in the field, so the button can't be waiting for the
        // field to be left.
        EXPECT_TRUE(c.save->isEnabled());
        standIn->ClearRequests();
        QTest::mouseClick(c.save, Qt::LeftButton);
        const auto saves = RequestsOf(c.interfaceName);
        // A refused save sends nothing, so the last message is printed to show which check stopped
        // it.
        ASSERT_EQ(saves.size(), 1u) << ToUtf8(LastMessage());
        // The text of the field still being typed in must arrive whole, under the key that belongs
        // to that field.
        EXPECT_EQ(Text(saves[0].decoded[c.key]), "Nanjing");
    }
}
