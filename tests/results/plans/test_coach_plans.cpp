// The coach-plan page against the service stand-in: tree, list, filters, view, delete, uploads
// and remarks.
#include "FileDropFrame.h"
#include "ListItemData.h"
#include "OutcomeWords.h"
#include "PlanPageFixture.h"
#include "TextUtil.h"
#include "ToldUnknown.h"
#include "plans/CoachPlanRules.h"
#include "plans/ResultCoachPlans.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Builds one plan as the list request returns it. Just the docid, the type code and the name vary;
// the rest is shared, so every plan belongs to coach C01 of school SC01, and later checks rely on
// that, such as the "C01" in the delete request. The type code is passed as text, and the remark
// panel depends on it: "104" shows the panel, "105" does not.
Json PlanRow(const char *id, const char *type, const char *name)
{
    return Json{{"docid", id},          {"docname", name},     {"filename", "a.pdf"},        {"docstatus", "1"},
                {"doctype", "训练计划"}, {"doctypeint", type},  {"staffid", "C01"},           {"schoolid", "SC01"},
                {"plandate", "2026-03-01"}, {"doctime", "2026-03-02"}, {"docsize", "10KB"}};
}

} // namespace

// Gives each test a page with canned answers for the coach tree, the plan list and the server's
// date. A test replaces an answer by calling On again with the same request name. The helpers call
// the page's click handlers directly, so they must first set the current item that a real click
// would have set.
class CoachPlanTest : public PlanPageTest
{
protected:
    void SetUp() override
    {
        PlanPageTest::SetUp();
        standIn->On(QStringLiteral("APP_Get_CoachPlan_CoachList"),
                    StandInReply::Rows(PlanFixture("coach_tree_rows.json")));
        // Tests address these plans by row, so the order matters: row 0 is docid 7, row 1 is docid
        // 8 and row 2 is docid 9.
        Json rows = Json::array({PlanRow("7", "104", "年度计划"), PlanRow("8", "105", "周计划"),
                                 PlanRow("9", "106", "周总结")});
        standIn->On(QStringLiteral("APP_Get_CoachPlan_List"), StandInReply::Rows(rows));
        // This fixed date makes generated file names predictable: the upload test expects a name
        // ending in 20261212.
        standIn->On(QStringLiteral("APP_Get_FormatDataServerTime"),
                    StandInReply::Rows(Json::array({{{"datetimestr", "20261212"}}})));
        // The school is the tree's first owner. Its id goes into the tree request and its name
        // becomes the root's text, until SetCoachPlanUnit replaces it.
        page->SetCoachPlanSchool(QStringLiteral("SC01"), QStringLiteral("演示体校"));
    }

    TResultCoachPlans *Plans() const { return page->CoachPlans(); }

    // Takes the first child at each level, without null checks, so the tree must have been loaded
    // with the fixture rows before this is called. In month order the same path ends at a coach
    // instead of a month.
    QTreeWidgetItem *Leaf() const
    {
        // root > 游泳组 > 训练计划 > 王教练 > 202603
        return Plans()->treeCoachs->topLevelItem(0)->child(0)->child(0)->child(0)->child(0);
    }

    // Looks the leaf up afresh on each call, because a rebuilt tree has new items and a pointer
    // kept from before would dangle.
    void ClickLeaf()
    {
        Plans()->treeCoachs->setCurrentItem(Leaf());
        Plans()->treeCoachsClick();
    }

    // The row must exist in the list; QListWidget::item gives null for a row out of range, and
    // that null would go straight to the handler.
    void ClickPlan(int row)
    {
        Plans()->ListCoachPlans->setCurrentRow(row);
        Plans()->ListCoachPlansItemClick(Plans()->ListCoachPlans->item(row));
    }
};

TEST_F(CoachPlanTest, TreeRequestBuildAndFailure)
{
    dm->UserFlag = 23;
    dm->Sport = QStringLiteral("游泳");
    dm->UserName = QStringLiteral("王教练");
    page->StartCoachPlanManageMode();
    auto calls = Calls("APP_Get_CoachPlan_CoachList");
    ASSERT_EQ(calls.size(), 1u);
    // mid(2) skips the two leading parts of the request, so the positions used in these tests
    // count from "O1" as 0. Position 2 is the owner, position 4 the box for coaches with plans,
    // and position 5 the order, with 1 for by coach and 0 for by month.
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"O1", "S1", "SC01", "1", "1", "1", "0"}));
    EXPECT_EQ(Plans()->treeCoachs->topLevelItem(0)->text(0), QStringLiteral("演示体校【共7篇】"));
    EXPECT_EQ(Leaf()->text(0), QStringLiteral("202603【2篇】"));
    EXPECT_FALSE(Plans()->plFunc_Plan->isHidden());
    EXPECT_FALSE(Plans()->plPlanFileAttach->isHidden());
    // The two labels are the fixed pieces of a generated file name: sport, category, coach, date.
    // With the category 年度计划 between them they read 游泳-年度计划-王教练-, as the upload test later
    // expects.
    EXPECT_EQ(Plans()->lbCoachSport->text(), QStringLiteral("游泳-"));
    EXPECT_EQ(Plans()->lbCoachName->text(), QStringLiteral("-王教练-"));
    EXPECT_TRUE(Plans()->plPlanSport->isHidden());
    // Levels count the root as 1, so the leaf four steps below it is at level 5.
    EXPECT_EQ(Plans()->CoachLeafLevel, 5);

    // a unit's name is one segment whatever it holds
    standIn->ClearRequests();
    // The slash is the point of this name: left unescaped it would split the owner in two, and the
    // request would have eight parts after mid(2) instead of seven.
    page->SetCoachPlanUnit(QStringLiteral("一中/二部"));
    dm->UserFlag = 22;
    page->StartCoachPlanQueryMode();
    calls = Calls("APP_Get_CoachPlan_CoachList");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"O1", "S1", "一中/二部", "1", "1", "1", "1"}));
    EXPECT_TRUE(Plans()->plFunc_Plan->isHidden());
    EXPECT_TRUE(Plans()->plPlanFileAttach->isHidden());

    // A refused request still leaves a usable tree: one root with the owner's bare name, without a
    // count or children, and the service's text shown once in a dialog.
    standIn->On(QStringLiteral("APP_Get_CoachPlan_CoachList"), StandInReply::Code(-5, QStringLiteral("无权查看")));
    Plans()->LoadCoachPlanTree();
    ASSERT_EQ(Plans()->treeCoachs->topLevelItemCount(), 1);
    EXPECT_EQ(Plans()->treeCoachs->topLevelItem(0)->text(0), QStringLiteral("一中/二部"));
    EXPECT_EQ(Plans()->treeCoachs->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(dialogs->messages, QStringList{"无权查看"});

    // no owner: nothing asked
    standIn->ClearRequests();
    // Clearing the unit does not bring back the school given in SetUp. With no owner at all the
    // load stops before it sends a request.
    page->SetCoachPlanUnit(QString());
    Plans()->LoadCoachPlanTree();
    EXPECT_TRUE(Calls("APP_Get_CoachPlan_CoachList").empty());
}

TEST_F(CoachPlanTest, LeafClickFillsTheListOtherNodesDoNothing)
{
    // before the first load no node counts as a leaf
    Plans()->treeCoachs->addTopLevelItem(new QTreeWidgetItem({"x"}));
    // The tree owns the hand-made item once it is added. Its click must be harmless although no
    // load has set a leaf level yet.
    Plans()->treeCoachs->setCurrentItem(Plans()->treeCoachs->topLevelItem(0));
    Plans()->treeCoachsClick();
    EXPECT_TRUE(Calls("APP_Get_CoachPlan_List").empty());

    // The load must clear the hand-made item, since Leaf() starts from the first top-level item.
    page->StartCoachPlanQueryMode();
    // Tries the root, level 2 and level 4. The last is the closest miss, one step above the leaf,
    // so a leaf test that is off by one would send a request here.
    for (QTreeWidgetItem *node :
         {Plans()->treeCoachs->topLevelItem(0), Plans()->treeCoachs->topLevelItem(0)->child(0), Leaf()->parent()}) {
        Plans()->treeCoachs->setCurrentItem(node);
        Plans()->treeCoachsClick();
    }
    EXPECT_TRUE(Calls("APP_Get_CoachPlan_List").empty());
    ClickLeaf();
    auto calls = Calls("APP_Get_CoachPlan_List");
    ASSERT_EQ(calls.size(), 1u);
    // The leaf's month text 202603 is sent as two parts, "2026" and "03", with the zero kept.
    // School and coach come before it.
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"O1", "SC01", "C01", "2026", "03", "1", "104"}));
    ASSERT_EQ(Plans()->ListCoachPlans->count(), 3);
    EXPECT_EQ(Plans()->ListCoachPlans->item(0)->text(), QStringLiteral("年度计划"));
    EXPECT_EQ(ItemValue(Plans()->ListCoachPlans->item(1), QStringLiteral("docid")), QStringLiteral("8"));
    // By their names the rows are two plans and one summary. The doctype text is the same in all
    // three rows, so it cannot be what tells them apart.
    EXPECT_EQ(Plans()->lbCoachPlanList->text(),
              QStringLiteral("王教练 202603共有训练计划：2篇，训练总结：1篇，例会记录：0篇"));
    // Filling the list selects nothing: an empty id and type -1 stand for no plan chosen.
    EXPECT_TRUE(Plans()->SelectedDocID.isEmpty());
    EXPECT_EQ(Plans()->SelectedPlanDocType, -1);

    // An empty answer and a refused one give two labels that differ by just a few characters, so
    // keep them apart when editing. The refusal is shown in the label alone, with no dialog.
    standIn->On(QStringLiteral("APP_Get_CoachPlan_List"), StandInReply::Rows(Json::array()));
    ClickLeaf();
    EXPECT_EQ(Plans()->lbCoachPlanList->text(), QStringLiteral("没有符合计划或总结"));
    standIn->On(QStringLiteral("APP_Get_CoachPlan_List"), StandInReply::Code(-1, QStringLiteral("x")));
    ClickLeaf();
    EXPECT_EQ(Plans()->lbCoachPlanList->text(), QStringLiteral("没有符合条件的计划或总结"));
    EXPECT_EQ(Plans()->ListCoachPlans->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(CoachPlanTest, FiltersReloadOnlyOnTheUsersChange)
{
    dm->UserFlag = 22;
    page->StartCoachPlanQueryMode();
    // Starting the mode has already requested the tree once. Clearing here lets the checks below
    // count reloads from zero.
    standIn->ClearRequests();
    // the program's changes never reload
    Plans()->raOrderYearMonth->setChecked(true);
    // Puts the order back to by coach. Without this the later setChecked(true) on the month button
    // would change nothing, Qt would emit no toggled signal, and no reload could follow.
    Plans()->rdOrderCoach->setChecked(true);
    Plans()->chkOnlyHave->setChecked(false);
    Plans()->chkOnlyHave->setChecked(true);
    EXPECT_TRUE(Calls("APP_Get_CoachPlan_CoachList").empty());

    // The focus event is what marks the next change as the user's. The same setChecked calls
    // above, made without it, sent nothing.
    FocusIn(Plans()->raOrderYearMonth);
    Plans()->raOrderYearMonth->setChecked(true);
    auto calls = Calls("APP_Get_CoachPlan_CoachList");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].suffixParts.mid(2)[5], QStringLiteral("0"));
    EXPECT_FALSE(Plans()->rdOrderCoach->isChecked());
    // by month: level 4 holds months, the leaves coaches
    EXPECT_EQ(Leaf()->text(0), QStringLiteral("王教练【2篇】"));

    standIn->ClearRequests();
    FocusIn(Plans()->chkOnlyHave);
    Plans()->chkOnlyHave->setChecked(false);
    calls = Calls("APP_Get_CoachPlan_CoachList");
    ASSERT_EQ(calls.size(), 1u);
    // Position 4 follows the check box: unchecked sends "0", so coaches without plans are asked
    // for too.
    EXPECT_EQ(calls[0].suffixParts.mid(2)[4], QStringLiteral("0"));
    EXPECT_EQ(Plans()->OnlyCoachesWithPlans, 0);
}

TEST_F(CoachPlanTest, SchoolUsersQueryBySport)
{
    standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                StandInReply::Rows(Json::array({{{"sportname", "游泳"}}, {{"sportname", "田径"}}})));
    page->StartCoachPlanQueryMode();
    auto sports = Calls("APP_Get_SportsList_Enroll");
    ASSERT_EQ(sports.size(), 1u);
    EXPECT_EQ(sports[0].suffixParts.mid(2), (QStringList{"O1", "0", "S1"}));
    EXPECT_FALSE(Plans()->plPlanSport->isHidden());
    EXPECT_EQ(Plans()->edtPlanSport->count(), 2);
    // QComboBox picks the first entry by itself when an empty box is filled, so the page has to
    // set the index back to -1 for no sport to be chosen.
    EXPECT_EQ(Plans()->edtPlanSport->currentIndex(), -1);
    // Filling the box and resetting its index must not reload the tree; the one request is from
    // starting the mode.
    EXPECT_EQ(Calls("APP_Get_CoachPlan_CoachList").size(), 1u);
    // Unlike the order buttons and the check box, choosing a sport reloads without a focus event
    // first.
    Plans()->edtPlanSport->setCurrentIndex(1);
    auto calls = Calls("APP_Get_CoachPlan_CoachList");
    ASSERT_EQ(calls.size(), 2u);
    // A chosen sport is added as an eighth part, at position 7. Without one the request keeps its
    // seven parts.
    EXPECT_EQ(calls[1].suffixParts.mid(2).size(), 8);
    EXPECT_EQ(calls[1].suffixParts.mid(2).value(7), QStringLiteral("田径"));

    // a failed sport list leaves the box empty but shown; manage mode hides it and sends no sport
    standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"), StandInReply::Code(-1, QStringLiteral("x")));
    page->StartCoachPlanQueryMode();
    EXPECT_EQ(Plans()->edtPlanSport->count(), 0);
    EXPECT_FALSE(Plans()->plPlanSport->isHidden());
    // Leaves text in the sport box on purpose, so that the seven parts checked below prove manage
    // mode ignores the box and does not merely find it empty.
    Plans()->edtPlanSport->setEditText(QStringLiteral("游泳"));
    standIn->ClearRequests();
    page->StartCoachPlanManageMode();
    EXPECT_EQ(Calls("APP_Get_CoachPlan_CoachList").at(0).suffixParts.mid(2).size(), 7);
}

TEST_F(CoachPlanTest, ViewSavesOrOpensTheAddress)
{
    page->StartCoachPlanQueryMode();
    ClickLeaf();
    ClickPlan(0);
    EXPECT_EQ(Plans()->SelectedDocID, QStringLiteral("7"));
    const QByteArray pdf = "%PDF-1.4 plan";
    // With returndoc "1" the document itself comes back as base64 in content, and is saved and
    // then opened. The title holds "../" to check that it cannot steer the path: the file must
    // still land in DocsDir, under a name ending in 年度计划.pdf.
    standIn->On(QStringLiteral("APP_School_PlanDoc_Func"),
                StandInReply::Rows(Json::array({{{"returndoc", "1"}, {"doctype", "0"}, {"title", "../年度计划"},
                                                 {"content", pdf.toBase64().toStdString()}}})));
    Plans()->mCoachPlan_ViewClick();
    auto calls = Calls("APP_School_PlanDoc_Func");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"O1", "S1"}));
    EXPECT_EQ(KeysOf(calls[0].decoded), (QStringList{"orgid", "functype", "schoolid", "docid", "staffid", "functionpass"}));
    EXPECT_EQ(Text(calls[0].decoded["functype"]), QStringLiteral("10"));
    EXPECT_EQ(Text(calls[0].decoded["functionpass"]), QStringLiteral("FP1"));
    ASSERT_EQ(opened.size(), 1);
    const QString saved = QUrl(opened[0]).toLocalFile();
    EXPECT_EQ(QFileInfo(saved).absolutePath(), QFileInfo(DocsDir()).absoluteFilePath());
    EXPECT_TRUE(saved.endsWith(QStringLiteral("年度计划.pdf"))) << saved.toStdString();
    // The saved bytes must equal the source exactly, so the content is decoded from base64 and
    // written without any text conversion.
    EXPECT_EQ(ReadBytes(saved), pdf);

    // With returndoc "0" nothing is saved: the address in docurl is opened as it stands. It is the
    // second entry in opened, as the first view's file is still there.
    standIn->On(QStringLiteral("APP_School_PlanDoc_Func"),
                StandInReply::Rows(Json::array({{{"returndoc", "0"}, {"docurl", "https://plans.example.org/7.pdf"}}})));
    Plans()->mCoachPlan_ViewClick();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1], QStringLiteral("https://plans.example.org/7.pdf"));
    standIn->On(QStringLiteral("APP_School_PlanDoc_Func"), StandInReply::Code(-3, QStringLiteral("文档不存在")));
    Plans()->mCoachPlan_ViewClick();
    EXPECT_EQ(dialogs->messages, QStringList{"文档不存在"});
}

// The tree highlights the coach whose plans are listed, the list the plan shown. A list read anew
// shows no plan and highlights none; a node that lists nothing leaves the highlight on the coach
// listed, whose plans a delete then reads again.
TEST_F(CoachPlanTest, TheTreeAndTheListHighlightWhatIsShown)
{
    standIn->On(QStringLiteral("APP_Delete_PlanDoc"), StandInReply::Code(0, QStringLiteral("OK")));
    page->StartCoachPlanManageMode();
    ClickLeaf();
    // Runs the events still queued, so a highlight set by deferred work would show before the row
    // is checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(Plans()->ListCoachPlans->count(), 3);
    EXPECT_EQ(Plans()->ListCoachPlans->currentRow(), -1) << "no plan is shown";
    ClickPlan(1);
    ASSERT_EQ(Plans()->SelectedDocID, QStringLiteral("8"));
    // The parent node lists nothing, so after its click the highlight must return to the leaf.
    // Otherwise the tree would point at one node while the list showed another's plans.
    Plans()->treeCoachs->setCurrentItem(Leaf()->parent());
    Plans()->treeCoachsClick();
    EXPECT_EQ(Plans()->treeCoachs->currentItem(), Leaf());
    // Answer 6 lets the delete go ahead; answer 7, used in the next test, stops it.
    dialogs->answers = {6};
    Plans()->mCoachPlan_DeleteClick();
    QCoreApplication::processEvents();
    // One request is from ClickLeaf and one from the reload after the delete. The click on the
    // parent adds none.
    EXPECT_EQ(Calls("APP_Get_CoachPlan_List").size(), 2u) << "the coach listed is read again";
    EXPECT_EQ(Plans()->treeCoachs->currentItem(), Leaf());
    EXPECT_TRUE(Plans()->SelectedDocID.isEmpty());
    EXPECT_EQ(Plans()->ListCoachPlans->currentRow(), -1);
}

TEST_F(CoachPlanTest, DeleteAsksAndOnlyInManageMode)
{
    standIn->On(QStringLiteral("APP_Delete_PlanDoc"), StandInReply::Code(0, QStringLiteral("OK")));
    page->StartCoachPlanManageMode();
    ClickLeaf();
    ClickPlan(1);
    // The popup handler sets which menu items are visible for the current mode, so it has to run
    // before visibility is checked.
    Plans()->pmFunc_CoachPlanPopup();
    EXPECT_TRUE(Plans()->mCoachPlan_Delete->isVisible());
    dialogs->answers = {7};
    Plans()->mCoachPlan_DeleteClick();
    EXPECT_TRUE(Calls("APP_Delete_PlanDoc").empty());
    dialogs->answers = {6};
    Plans()->mCoachPlan_DeleteClick();
    auto calls = Calls("APP_Delete_PlanDoc");
    ASSERT_EQ(calls.size(), 1u);
    // The second part joins two values with a bar, "S1|FP1". The coach and the document id come
    // from the chosen row, here docid 8.
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"O1", "S1|FP1", "C01", "8"}));
    EXPECT_EQ(Calls("APP_Get_CoachPlan_List").size(), 2u); // reloaded through the leaf

    page->StartCoachPlanQueryMode();
    ClickLeaf();
    ClickPlan(1);
    Plans()->pmFunc_CoachPlanPopup();
    EXPECT_FALSE(Plans()->mCoachPlan_Delete->isVisible());
    // The answer would allow the delete, so the count staying at 1 shows that the handler itself
    // refuses in query mode and does not rely on the hidden menu item.
    dialogs->answers = {6};
    Plans()->mCoachPlan_DeleteClick();
    EXPECT_EQ(Calls("APP_Delete_PlanDoc").size(), 1u);
}

TEST_F(CoachPlanTest, UploadsCheckTheRuleThenSendTheFile)
{
    dm->UserFlag = 23;
    dm->Sport = QStringLiteral("游泳");
    dm->UserName = QStringLiteral("王教练");
    page->StartCoachPlanManageMode();
    const QString xlsx = work.filePath(QStringLiteral("a.xlsx"));
    WriteBytes(xlsx, "PK");
    // The kind of file is checked twice: while dragging, which refuses the drop, and again on the
    // drop, which tells the user. Neither reaches the service.
    EXPECT_FALSE(Plans()->dtPlansDragOver({xlsx}));
    Plans()->dtPlansDragDrop({xlsx});
    EXPECT_EQ(dialogs->messages, QStringList{"暂不支持该类文档上传！"});
    EXPECT_TRUE(Calls("APP_Create_Coach_PlanDoc").empty());

    // The name has two dots, so the extension must be taken after the last one: docx, not
    // final.docx.
    const QString doc = work.filePath(QStringLiteral("plan.final.docx"));
    WriteBytes(doc, "DOCX-BYTES");
    EXPECT_TRUE(Plans()->dtPlansDragOver({doc}));
    Plans()->chkFormatFileName->setChecked(true);
    Plans()->cmbPlanType->setCurrentIndex(0);
    // The answer to the rule check supplies the values for the upload: coach, plan date, document
    // id 17 and type 104. Its pageno "x" is not a number and must not appear in the upload
    // request.
    standIn->On(QStringLiteral("APP_Create_Coach_PlanDoc"),
                StandInReply::Rows(Json::array({{{"plandate", "2026-03-01"}, {"docid", "17"}, {"doctype", "104"},
                                                 {"pageno", "x"}, {"docstatus", "1"}, {"staffid", "C01"}}})));
    standIn->On(QStringLiteral("APP_Upload_Coach_PlanDoc"), StandInReply::Code(0, QStringLiteral("OK")));
    QStringList titles;
    // The overwrite notice is gone from the title by the time the drop returns, so a zero-interval
    // timer samples the title whenever the event loop runs during the transfer. titles is declared
    // before the timer and so outlives it, as the lambda holds it by reference.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!titles.contains(page->lbFormTitle->text()))
            titles << page->lbFormTitle->text();
    });
    watch.start(0);
    standIn->ClearRequests();
    // A mixed drop sends the files it can and skips the others: the docx gives one check and one
    // upload, the xlsx none.
    Plans()->dtPlansDragDrop({doc, xlsx});
    watch.stop();
    auto checks = Calls("APP_Create_Coach_PlanDoc");
    ASSERT_EQ(checks.size(), 1u);
    // The generated name is built from sport, category, coach, server date and the extension in
    // capitals. It is used for the rule check; the upload below sends the file's own name.
    EXPECT_EQ(checks[0].suffixParts.mid(2), (QStringList{"O1", "S1|FP1", "", "游泳-年度计划-王教练-20261212.DOCX"}));
    auto uploads = Calls("APP_Upload_Coach_PlanDoc");
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].suffixParts.mid(2),
              (QStringList{"O1", "S1|FP1", "C01", "2026-03-01", "17", "104", "0", "plan.final.docx"}));
    EXPECT_EQ(uploads[0].mode, 3);
    // The file's bytes travel as base64 in the request's extra data, apart from the parts of the
    // address.
    EXPECT_EQ(uploads[0].extra, QString::fromLatin1(QByteArray("DOCX-BYTES").toBase64()));
    EXPECT_TRUE(titles.filter(QStringLiteral("计划或总结已存在，正在覆盖上传")).size() == 1) << titles.join('|').toStdString();
    EXPECT_EQ(Calls("APP_Get_CoachPlan_CoachList").size(), 1u); // the tree is rebuilt

    // an empty category keeps the file's own name; refusals show in the title
    Plans()->cmbPlanType->setCurrentIndex(-1);
    // An editable box can keep its text when the index becomes -1, so the text is cleared as well.
    // The name format option is still checked, so it is the empty category that brings back the
    // file's own name.
    Plans()->cmbPlanType->setEditText(QString());
    standIn->On(QStringLiteral("APP_Upload_Coach_PlanDoc"), StandInReply::Code(-2, QStringLiteral("空间不足")));
    EXPECT_FALSE(Plans()->UploadCoachPlanFile(doc, QString()));
    EXPECT_EQ(Calls("APP_Create_Coach_PlanDoc").back().suffixParts.mid(2).value(3), QStringLiteral("plan.final.docx"));
    EXPECT_TRUE(page->lbFormTitle->text().endsWith(QStringLiteral("上传失败--空间不足")));
    // An upload whose answer was lost may be in: the title does not call it failed.
    standIn->On(QStringLiteral("APP_Upload_Coach_PlanDoc"), StandInReply::Code(0));
    // The service would answer 0 here, but the answer is lost on the way. The method still returns
    // false, so a caller cannot read false as proof that nothing was stored; the title carries
    // that difference.
    standIn->FailAt(QStringLiteral("APP_Upload_Coach_PlanDoc"), 1, NetFault::LoseAnswer);
    EXPECT_FALSE(Plans()->UploadCoachPlanFile(doc, QString()));
    EXPECT_TRUE(ToldUnknown(page->lbFormTitle->text()));
    EXPECT_TRUE(page->lbFormTitle->text().contains(QStringLiteral("上传训练计划：")));
    // The file sent is named, not a plan the list shows.
    EXPECT_TRUE(page->lbFormTitle->text().contains(FileUploadSubject(doc))) << page->lbFormTitle->text().toStdString();
    // Both requests are now set to refuse. The title shows the rule check's reason, 命名不符, which
    // proves the check runs first and that its refusal ends the upload.
    standIn->On(QStringLiteral("APP_Upload_Coach_PlanDoc"), StandInReply::Code(-2, QStringLiteral("空间不足")));
    standIn->On(QStringLiteral("APP_Create_Coach_PlanDoc"), StandInReply::Code(-2, QStringLiteral("命名不符")));
    EXPECT_FALSE(Plans()->UploadCoachPlanFile(doc, QString()));
    EXPECT_TRUE(page->lbFormTitle->text().endsWith(QStringLiteral("上传规则检查未通过--命名不符")));
    EXPECT_FALSE(Plans()->UploadCoachPlanFile(work.filePath(QStringLiteral("gone.pdf")), QString()));
    EXPECT_TRUE(page->lbFormTitle->text().endsWith(QStringLiteral("上传文件不存在！")));
}

TEST_F(CoachPlanTest, RemarksShowGateSaveAndClear)
{
    // UserPower decides which remark a user may write: 0 is the technical one and 1 the medical
    // one, as the checks below show.
    dm->UserPower = 0;
    Json withRemarks = PlanRow("7", "104", "年度计划");
    // Remarks arrive as base64 in either of two encodings. This one is UTF-8 with a byte order
    // mark and holds a heart, which code page 936 lacks; the manage remark is code page 936
    // without a mark, and its trailing line break must not show in the memo.
    withRemarks["medical_remark"] =
        QByteArray("\xEF\xBB\xBF" + QStringLiteral("注意 ♥ 心率").toUtf8()).toBase64().toStdString();
    withRemarks["medical_staff"] = "钱医生";
    withRemarks["manage_remark"] = (ToCp936(QStringLiteral("同意")) + "\r\n").toBase64().toStdString();
    withRemarks["manage_staff"] = "赵主任";
    standIn->On(QStringLiteral("APP_Get_CoachPlan_List"),
                StandInReply::Rows(Json::array({withRemarks, PlanRow("8", "105", "周计划")})));
    standIn->On(QStringLiteral("APP_School_PlanDoc_Func"), StandInReply::Code(0, QStringLiteral("OK")));
    page->StartCoachPlanQueryMode();
    ClickLeaf();
    EXPECT_TRUE(Plans()->plRemark_Technical->isHidden());
    ClickPlan(1); // type 105 takes no remarks
    EXPECT_TRUE(Plans()->plRemark_Technical->isHidden());
    ClickPlan(0);
    EXPECT_FALSE(Plans()->plRemark_Technical->isHidden());
    EXPECT_FALSE(Plans()->edtRemark_Technical->isReadOnly());
    EXPECT_TRUE(Plans()->edtRemark_Medical->isReadOnly());
    EXPECT_TRUE(Plans()->edtRemark_Manage->isReadOnly());
    EXPECT_EQ(Plans()->edtRemark_Medical->toPlainText(), QStringLiteral("注意 ♥ 心率"));
    EXPECT_EQ(Plans()->edtRemark_Manage->toPlainText(), QStringLiteral("同意"));
    EXPECT_FALSE(Plans()->mDeleteRemark->isVisible());

    // saving nothing is refused
    Plans()->btnSave_TechnicalClick();
    EXPECT_EQ(dialogs->messages, QStringList{"请先输入训科医工作意见！"});
    EXPECT_TRUE(Calls("APP_School_PlanDoc_Func").empty());

    // the first edit after entering enables only that memo's button
    FocusIn(Plans()->edtRemark_Technical);
    Plans()->edtRemark_Technical->setPlainText(QStringLiteral("强度合适\n注意恢复"));
    EXPECT_TRUE(Plans()->btnSave_Technical->isEnabled());
    EXPECT_FALSE(Plans()->btnSave_Medical->isEnabled());
    EXPECT_FALSE(Plans()->btnSave_Manage->isEnabled());
    // Counted just before saving, since a successful save reads the list once more.
    const size_t lists = Calls("APP_Get_CoachPlan_List").size();
    Plans()->btnSave_TechnicalClick();
    auto calls = Calls("APP_School_PlanDoc_Func");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"O1", "S1"}));
    EXPECT_EQ(KeysOf(calls[0].decoded), (QStringList{"orgid", "functype", "docid", "staffid", "content", "functionpass"}));
    EXPECT_EQ(Text(calls[0].decoded["functype"]), QStringLiteral("3"));
    EXPECT_EQ(Text(calls[0].decoded["staffid"]), QStringLiteral("C01"));
    // The memo is sent in code page 936, then base64, whatever encoding an incoming remark had.
    // Both lines must survive the trip.
    EXPECT_EQ(LinesFromCp936(QByteArray::fromBase64(Text(calls[0].decoded["content"]).toLatin1())),
              (QStringList{"强度合适", "注意恢复"}));
    EXPECT_EQ(Calls("APP_Get_CoachPlan_List").size(), lists + 1);
    // The reload after a save drops the selection and hides the panel, so a plan has to be clicked
    // again before the next step.
    EXPECT_TRUE(Plans()->plRemark_Technical->isHidden());
    EXPECT_TRUE(Plans()->SelectedDocID.isEmpty());

    // another kind's memo cannot be saved by this user, whatever the button said
    ClickPlan(0);
    // A read-only editor still accepts text set by the program, so the handler gets a filled memo
    // and must refuse because of the user's rights. The count staying at 1 proves it.
    Plans()->edtRemark_Medical->setPlainText(QStringLiteral("x"));
    Plans()->btnSave_MedicalClick();
    EXPECT_EQ(Calls("APP_School_PlanDoc_Func").size(), 1u);

    // the medical author clears her own remark without being asked
    dm->UserPower = 1;
    dm->UserName = QStringLiteral("钱医生");
    // The new user takes effect when a plan is clicked, as that is when the memos and the clear
    // item are set up again.
    ClickPlan(0);
    EXPECT_TRUE(Plans()->mDeleteRemark->isVisible());
    Plans()->mDeleteRemarkClick();
    Plans()->treeCoachs->setCurrentItem(Leaf());
    ClickPlan(0);
    Plans()->mDeleteRemark_MedicalClick();
    Plans()->mDeleteRemark_TechnicalClick(); // not hers: nothing sent
    calls = Calls("APP_School_PlanDoc_Func");
    // One save and two clears. The general clear item sends functype 8 and the medical one 7, so
    // the two are separate functions and not two ways to the same request.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(Text(calls[1].decoded["functype"]), QStringLiteral("8"));
    EXPECT_EQ(Text(calls[2].decoded["functype"]), QStringLiteral("7"));
    // Clearing sends no content key at all, rather than an empty one as a save might.
    EXPECT_EQ(KeysOf(calls[1].decoded), (QStringList{"orgid", "functype", "docid", "staffid", "functionpass"}));
    EXPECT_TRUE(dialogs->questions.isEmpty());

    // another medical user sees the remark without the clear item; a refused save keeps the memo
    dm->UserName = QStringLiteral("孙医生");
    ClickPlan(0);
    // Having the right power is not enough to clear a remark: 孙医生 also has power 1, but the
    // remark's medical_staff is 钱医生.
    EXPECT_FALSE(Plans()->mDeleteRemark->isVisible());
    dm->UserPower = 0;
    ClickPlan(0);
    // After a refusal the list must not be read again, as that would close the panel and lose what
    // the user typed.
    standIn->On(QStringLiteral("APP_School_PlanDoc_Func"), StandInReply::Code(-9, QStringLiteral("已锁定")));
    Plans()->edtRemark_Technical->setPlainText(QStringLiteral("y"));
    Plans()->btnSave_TechnicalClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("已锁定"));
    EXPECT_EQ(Plans()->edtRemark_Technical->toPlainText(), QStringLiteral("y"));
}
