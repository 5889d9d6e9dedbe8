// The record page's panels: the record fields in their design rows, the function bar, the two
// request panels, and the photo column with its picture, card and fingerprint controls.
#include "AthleteWindowLink.h"
#include "UForm_Athlete.h"

#include "flags/AthleteFlagFields.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"
#include "requests/AthleteRequestPages.h"

#include "AthletePageWidgets.h"
#include "EventWatcher.h"
#include "FlowLayout.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ScrollBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>
#include <algorithm>

using namespace AthletePageUi;

// Builds the athlete page's entry tab in code as two scrolling columns side by side: the record
// with its fields and blocks, and the photo column. buildRecordPage() must run first, because
// buildPhotoColumn() looks up the row layout it leaves in tbEntry and passes on record widgets it
// has made. The widgets are shared between the form and its topic objects: the request topic
// builds its own panels, the flag topic is handed its fields when it is made, and the photo and
// card topics have widget pointers filled in here. Field positions come from a table of design
// coordinates, stored on the widgets as properties before the grid is built. Watchers for resize
// and layout events call the form's fitting methods afterwards.
void TFrmAthlete::buildRecordPage()
{
    // The topic is made first, but its panels wait for BuildPanels() further down, since they need
    // plInfo as their parent.
    RequestTopic = AddTopic(new TAthleteRequestPages(*Link, this));
    auto *entryRow = new QHBoxLayout;
    // The cast is unchecked, so tbEntry must already have a QVBoxLayout. This row also has to be
    // the first item in it, because buildPhotoColumn() finds it again with itemAt(0).
    static_cast<QVBoxLayout *>(tbEntry->layout())->addLayout(entryRow, 1);
    tbEntry->layout()->setContentsMargins(0, 0, 0, 0);
    plInfo1 = Make<TScrollBox>(tbEntry, "plInfo1");
    // Made without a parent because setWidget() on the next line puts it into the scroll box.
    plInfo = Make<QWidget>(nullptr, "plInfo");
    plInfo1->setWidget(plInfo);
    // With this off the box does not stretch plInfo to its own size. The size of plInfo is then
    // the form's business, which is why both the box and its content are watched below.
    plInfo1->setWidgetResizable(false);
    new EventWatcher(plInfo1, {QEvent::Resize}, this, [this](QEvent *) { plInfo1Resize(); });
    // A record that shows more (a second row of buttons, a request under it) needs more room.
    new EventWatcher(plInfo, {QEvent::LayoutRequest}, this, [this](QEvent *) { ArrangeInfoLayout(); });
    // One column of the fields and the blocks under them; a second column takes the blocks beside
    // the fields when the record is wide enough and too tall for its box (placeRecordBlocks).
    new QGridLayout(plInfo);
    // The fields are made as direct children of this panel, and the width pass further down relies
    // on that: it searches direct children only. A new line edit placed inside a sub-panel would
    // not get the minimum width.
    plAthlete_Info = Panel(plInfo, "plAthlete_Info");
    // The grid stays empty while the widgets are made. Nothing here adds a field to it by hand;
    // rebuildInfoGrid() is called once the positions and minimum widths are set.
    infoGrid = new QGridLayout(plAthlete_Info);
    infoGrid->setVerticalSpacing(4);
    // Room to spare goes under the last row, never between the rows (rebuildInfoGrid): not by
    // aligning the grid to the top, which would lay it out no taller than its size hint and
    // squeeze a row whose panel wraps on a narrow record.
    QWidget *p = plAthlete_Info;

    lbName_Athlete = MakeLabel(p, "lbName_Athlete", QStringLiteral("姓名"));
    edtName_Athlete = Make<QLineEdit>(p, "edtName_Athlete");
    lbIDCard_Athlete = MakeLabel(p, "lbIDCard_Athlete", QStringLiteral("身份证号"));
    edtIDCard_Athlete = Make<QLineEdit>(p, "edtIDCard_Athlete");
    lbUnit_Athlete = MakeLabel(p, "lbUnit_Athlete", QStringLiteral("注册单位"));
    cmbUnit_Athlete = MakeCombo(p, "cmbUnit_Athlete");
    lbSport_Athlete = MakeLabel(p, "lbSport_Athlete", QStringLiteral("注册项目"));
    cmbSport_Athlete = MakeCombo(p, "cmbSport_Athlete");
    lbAddress_Athlete = MakeLabel(p, "lbAddress_Athlete", QStringLiteral("出生地"));
    edtAddress_Athlete = Make<QLineEdit>(p, "edtAddress_Athlete");
    lbSchoolReg = MakeLabel(p, "lbSchoolReg", QStringLiteral("学籍号"));
    edtSchoolReg = Make<QLineEdit>(p, "edtSchoolReg");
    lbSchool = MakeLabel(p, "lbSchool", QStringLiteral("训练/就读学校"));
    edtSchool_Athlete = Make<QLineEdit>(p, "edtSchool_Athlete");
    lbSchoolTime = MakeLabel(p, "lbSchoolTime", QStringLiteral("入校时间"));
    edtSchool_Time = Make<QLineEdit>(p, "edtSchool_Time");
    lbTrainingTime = MakeLabel(p, "lbTrainingTime", QStringLiteral("从训时间"));
    edtTrainingTime = Make<QLineEdit>(p, "edtTrainingTime");
    lbSchoolCoach = MakeLabel(p, "lbSchoolCoach", QStringLiteral("带训教练"));
    edtCoach_Athlete = Make<QLineEdit>(p, "edtCoach_Athlete");
    lbSchoolNum = MakeLabel(p, "lbSchoolNum", QStringLiteral("学号"));
    edtSchoolNum_Athlete = Make<QLineEdit>(p, "edtSchoolNum_Athlete");
    lbGrade_Athlete = MakeLabel(p, "lbGrade_Athlete", QStringLiteral("学籍年级"));
    cmbGrade_Athlete = MakeCombo(p, "cmbGrade_Athlete", true);
    lbNationEnrollNo = MakeLabel(p, "lbNationEnrollNo", QStringLiteral("全国注册号"));
    edtNationEnrollNo = Make<QLineEdit>(p, "edtNationEnrollNo");
    lbNationFlag = MakeButton(p, "lbNationFlag", QStringLiteral("无注册号的点击此处标记注册"));
    // Flat drawing makes the button look like a line of text beside the number field, but it
    // remains a QPushButton and can be clicked.
    lbNationFlag->setFlat(true);
    lbNationTime = MakeLabel(p, "lbNationTime", QStringLiteral("注册时间"));
    edtNationTime = Make<QLineEdit>(p, "edtNationTime");
    lbNationTime2 = MakeLabel(p, "lbNationTime2", QStringLiteral("有效期"));
    edtNationTime2 = Make<QLineEdit>(p, "edtNationTime2");
    lbPolice = MakeLabel(p, "lbPolice", QStringLiteral("派出所"));
    edtPolice_Athlete = Make<QLineEdit>(p, "edtPolice_Athlete");
    lbHousehold = MakeLabel(p, "lbHousehold", QStringLiteral("户口号"));
    edtHousehold_Athlete = Make<QLineEdit>(p, "edtHousehold_Athlete");
    lbNativePlace_Athlete = MakeLabel(p, "lbNativePlace_Athlete", QStringLiteral("籍贯"));
    edtNativePlace_Athlete = Make<QLineEdit>(p, "edtNativePlace_Athlete");
    lbNationality = MakeLabel(p, "lbNationality", QStringLiteral("民族"));
    cmbNationality = MakeCombo(p, "cmbNationality", true);
    lbParantName = MakeLabel(p, "lbParantName", QStringLiteral("家长姓名"));
    edtParantName_Athlete = Make<QLineEdit>(p, "edtParantName_Athlete");
    lbParantTele = MakeLabel(p, "lbParantTele", QStringLiteral("联系电话"));
    edtParantTele_Athlete = Make<QLineEdit>(p, "edtParantTele_Athlete");
    lbParantUnit = MakeLabel(p, "lbParantUnit", QStringLiteral("家长单位"));
    edtParantUnit_Athlete = Make<QLineEdit>(p, "edtParantUnit_Athlete");
    lbFamilyAddress = MakeLabel(p, "lbFamilyAddress", QStringLiteral("家庭住址"));
    edtParantAddress_Athlete = Make<QLineEdit>(p, "edtParantAddress_Athlete");
    lbClassID = MakeLabel(p, "lbClassID", QStringLiteral("所属班级"));
    cmbClassID = MakeCombo(p, "cmbClassID", true);
    chkAtSchool = MakeCheck(p, "chkAtSchool", QStringLiteral("是否在校"));
    lbUnitDeclare = MakeLabel(p, "lbUnitDeclare", QStringLiteral("二级申报单位"));
    // The combo box and the line edit after it are two widgets for one caption. The table below
    // gives them the same place, row 460 and x 108, and both are handed to FlagTopic.
    cmbUnitDeclare = MakeCombo(p, "cmbUnitDeclare");
    edtUnitDeclare = Make<QLineEdit>(p, "edtUnitDeclare");
    lbRemark = MakeLabel(p, "lbRemark", QStringLiteral("备注"));
    edtAddon = Make<QLineEdit>(p, "edtAddon");
    lbCounty = MakeLabel(p, "lbCounty", QStringLiteral("选送单位"));
    cmbCounty = MakeCombo(p, "cmbCounty", true);
    lbQuality = MakeLabel(p, "lbQuality", QStringLiteral("自定义状态"));
    cmbQuality = MakeCombo(p, "cmbQuality", true);
    lbcmbAthleteFlag_Athlete = MakeLabel(p, "lbcmbAthleteFlag_Athlete", QStringLiteral("运动员类别"));
    cmbAthleteFlag_Athlete = MakeCombo(p, "cmbAthleteFlag_Athlete", true);
    lbTrainingStart = MakeLabel(p, "lbTrainingStart", QStringLiteral("集训开始"));
    edtTrainingStart = Make<QLineEdit>(p, "edtTrainingStart");
    lbTrainingEnd = MakeLabel(p, "lbTrainingEnd", QStringLiteral("集训结束"));
    edtTrainingEnd = Make<QLineEdit>(p, "edtTrainingEnd");
    lbBoardFeelType = MakeLabel(p, "lbBoardFeelType", QStringLiteral("伙食类别"));
    cmbBoardFeelType = MakeCombo(p, "cmbBoardFeelType", true);
    lbBoardStandard = MakeLabel(p, "lbBoardStandard", QStringLiteral("伙食标准"));
    cmbBoardStandard = MakeCombo(p, "cmbBoardStandard", true);
    lbDormBuildingNo = MakeLabel(p, "lbDormBuildingNo", QStringLiteral("宿舍楼"));
    cmbDormBuildingNo = MakeCombo(p, "cmbDormBuildingNo", true);
    lbDormRoomNo = MakeLabel(p, "lbDormRoomNo", QStringLiteral("房间号"));
    edtDormRoomNo = Make<QLineEdit>(p, "edtDormRoomNo");
    lbCultureResult = MakeLabel(p, "lbCultureResult", QStringLiteral("文化成绩"));
    edtCultureResult = Make<QLineEdit>(p, "edtCultureResult");
    lbBedNo = MakeLabel(p, "lbBedNo", QStringLiteral("床位号"));
    edtBedNo = Make<QLineEdit>(p, "edtBedNo");
    lbAthleteRemark = MakeLabel(p, "lbAthleteRemark", QStringLiteral("运动员备注"));
    edtAthleteRemark = Make<QLineEdit>(p, "edtAthleteRemark");
    lbGender = MakeLabel(p, "lbGender", QStringLiteral("性别"));
    edtGender_Athlete = Make<QLineEdit>(p, "edtGender_Athlete");
    lbBirthYear = MakeLabel(p, "lbBirthYear", QStringLiteral("参赛年龄"));
    edtBirthYear = Make<QLineEdit>(p, "edtBirthYear");
    chkNonLocal = MakeCheck(p, "chkNonLocal", QStringLiteral("是否外地户籍"));
    chkProfessional = MakeCheck(p, "chkProfessional", QStringLiteral("是否专业运动员"));
    // The three status labels start with no caption, so they show nothing until a text is set on
    // them.
    lbStatus_Finger = MakeLabel(p, "lbStatus_Finger");
    lbStatus_Athlete = MakeLabel(p, "lbStatus_Athlete");
    lbEnrollID = MakeLabel(p, "lbEnrollID");

    // This panel and the coach, time and gun panels after it each enter the position table as one
    // widget. What is inside them is laid out by the panel itself and has no row or x of its own.
    plAthlete_Coach = Panel(p, "plAthlete_Coach");
    cmbAthlete_Coach = MakeCombo(plAthlete_Coach, "cmbAthlete_Coach");
    AddTo(plAthlete_Coach,
          {MakeLabel(plAthlete_Coach, "lbAthlete_Coach", QStringLiteral("带训教练")), cmbAthlete_Coach});
    plAthlete_Coach2 = Panel(p, "plAthlete_Coach2");
    // Beside a narrow record the picker's button goes under its box rather than past the record.
    auto *coachPick = new FlowLayout(plAthlete_Coach2, 6);
    coachPick->setContentsMargins(0, 0, 0, 0);
    cmbAthlete_Coach2 = MakeCombo(plAthlete_Coach2, "cmbAthlete_Coach2");
    AddTo(plAthlete_Coach2, {cmbAthlete_Coach2});
    plCoachTime = Panel(p, "plCoachTime");
    AddTo(plCoachTime, {MakeLabel(plCoachTime, "lbCoachTime", QStringLiteral("带训时间"))});
    plAthlete_Guns = Panel(p, "plAthlete_Guns");
    cmbAthlete_Guns = MakeCombo(plAthlete_Guns, "cmbAthlete_Guns");
    AddTo(plAthlete_Guns,
          {MakeLabel(plAthlete_Guns, "lbAthlete_Guns", QStringLiteral("运动员持枪登记")), cmbAthlete_Guns});
    // The height is fixed at 120, so the grid row that holds the panel cannot squeeze or stretch
    // it.
    plAthlete_Guns->setFixedHeight(120);
    // Under the fields, not among them: its list gives or takes the room the box has beyond the
    // record (plInfo1Resize).
    plCoachHistory = Panel(plInfo, "plCoachHistory");
    auto *historyColumn = new QVBoxLayout(plCoachHistory);
    lbList_Title = MakeLabel(plCoachHistory, "lbList_Title", QStringLiteral("运动员历任教练信息"));
    ListCoachHistory = List(plCoachHistory, "ListCoachHistory");
    historyColumn->addWidget(lbList_Title);
    historyColumn->addWidget(ListCoachHistory);
    plRemark_Athlete = Panel(plInfo, "plRemark_Athlete");
    // Neither the combo box nor the button is kept in a member here, so the names given to them
    // are what other code can find them by. Renaming one would break such a lookup without a
    // compile error.
    AddTo(plRemark_Athlete, {MakeCombo(plRemark_Athlete, "cmbRemark_Athlete", true),
                             MakeButton(plRemark_Athlete, "btnExcuteApproveFail", QStringLiteral("审核为不通过"))});
    lbInfoStatus = MakeLabel(plInfo, "lbInfoStatus");

    // Design rows of the record panel (a vertical position and an x within the row); the
    // set-up by athlete type moves the groups between them.
    struct Place
    {
        QWidget *w;
        // Both numbers are design coordinates, not grid indexes. The main rows are 26 apart (4,
        // 30, 56, 82 and so on), and a label at x 0 usually has its field at x 108.
        int row, x;
    };
    // Widgets with the same row number belong side by side, ordered by x: row 108 holds the
    // birthplace label at 0, its edit at 108, the nationality label at 216 and its combo box at
    // 282. The order of the entries does not follow the row, as the gender pair at 476 near the
    // top shows, so a widget is moved by changing its numbers and not its line. Nearby values such
    // as 472 and 476 are still different rows in this table.
    const Place places[] = {{lbName_Athlete, 4, 0},
                            {edtName_Athlete, 4, 108},
                            {lbGender, 476, 0},
                            {edtGender_Athlete, 476, 108},
                            {lbIDCard_Athlete, 30, 0},
                            {edtIDCard_Athlete, 30, 108},
                            {lbBirthYear, 476, 216},
                            {edtBirthYear, 476, 282},
                            {lbUnit_Athlete, 56, 0},
                            {cmbUnit_Athlete, 56, 108},
                            {lbSport_Athlete, 82, 0},
                            {cmbSport_Athlete, 82, 108},
                            {lbAddress_Athlete, 108, 0},
                            {edtAddress_Athlete, 108, 108},
                            {lbNationality, 108, 216},
                            {cmbNationality, 108, 282},
                            {lbSchoolReg, 134, 0},
                            {edtSchoolReg, 134, 108},
                            {lbSchool, 134, 216},
                            {edtSchool_Athlete, 134, 282},
                            {lbSchoolTime, 160, 0},
                            {edtSchool_Time, 160, 108},
                            {lbTrainingTime, 186, 216},
                            {edtTrainingTime, 186, 282},
                            {lbSchoolCoach, 186, 0},
                            {edtCoach_Athlete, 186, 108},
                            {plAthlete_Coach, 186, 290},
                            {plAthlete_Coach2, 160, 290},
                            {plCoachTime, 212, 290},
                            {lbSchoolNum, 212, 0},
                            {edtSchoolNum_Athlete, 212, 108},
                            {lbGrade_Athlete, 238, 0},
                            {cmbGrade_Athlete, 238, 108},
                            {lbNationEnrollNo, 264, 0},
                            {edtNationEnrollNo, 264, 108},
                            {lbNationFlag, 264, 300},
                            {lbNationTime, 290, 0},
                            {edtNationTime, 290, 108},
                            {lbNationTime2, 290, 216},
                            {edtNationTime2, 290, 282},
                            {lbPolice, 316, 0},
                            {edtPolice_Athlete, 316, 108},
                            {lbHousehold, 342, 0},
                            {edtHousehold_Athlete, 342, 108},
                            {lbNativePlace_Athlete, 342, 216},
                            {edtNativePlace_Athlete, 342, 282},
                            {lbClassID, 368, 0},
                            {cmbClassID, 368, 108},
                            {lbParantName, 394, 0},
                            {edtParantName_Athlete, 394, 108},
                            {lbParantTele, 394, 216},
                            {edtParantTele_Athlete, 394, 282},
                            {lbParantUnit, 420, 0},
                            {edtParantUnit_Athlete, 420, 108},
                            {lbFamilyAddress, 446, 0},
                            {edtParantAddress_Athlete, 446, 108},
                            {chkAtSchool, 446, 300},
                            {lbUnitDeclare, 460, 0},
                            {cmbUnitDeclare, 460, 108},
                            {edtUnitDeclare, 460, 108},
                            {lbcmbAthleteFlag_Athlete, 472, 0},
                            {cmbAthleteFlag_Athlete, 472, 108},
                            {lbRemark, 472, 226},
                            {edtAddon, 472, 282},
                            {lbCounty, 498, 0},
                            {cmbCounty, 498, 108},
                            {lbQuality, 498, 216},
                            {cmbQuality, 498, 282},
                            {lbTrainingStart, 524, 0},
                            {edtTrainingStart, 524, 108},
                            {lbTrainingEnd, 524, 216},
                            {edtTrainingEnd, 524, 282},
                            {lbBoardFeelType, 550, 0},
                            {cmbBoardFeelType, 550, 108},
                            {lbBoardStandard, 550, 216},
                            {cmbBoardStandard, 550, 282},
                            {lbDormBuildingNo, 576, 0},
                            {cmbDormBuildingNo, 576, 108},
                            {lbDormRoomNo, 576, 216},
                            {edtDormRoomNo, 576, 282},
                            {lbCultureResult, 602, 0},
                            {edtCultureResult, 602, 108},
                            {lbBedNo, 602, 216},
                            {edtBedNo, 602, 282},
                            {lbAthleteRemark, 610, 0},
                            {edtAthleteRemark, 610, 108},
                            {chkNonLocal, 640, 108},
                            {chkProfessional, 640, 280},
                            {lbStatus_Finger, 670, 0},
                            {lbStatus_Athlete, 700, 0},
                            {lbEnrollID, 730, 0},
                            {plAthlete_Guns, 760, 0}};
    // The table is local and gone when this method returns, so the positions are kept on the
    // widgets as dynamic properties. Every widget in the table must have been created by now,
    // since the pointers are used without a null check. The property names are plain strings: code
    // that reads or changes a position has to spell them the same way.
    for (const Place &place : places) {
        place.w->setProperty("row", place.row);
        place.w->setProperty("fieldX", place.x);
    }
    // Fields wide enough for what they hold: an ID number, else a school's name (as wide as a
    // phone number or a date).
    const auto fit = [](QLineEdit *field, const QString &sample) {
        QStyleOptionFrame option;
        option.initFrom(field);
        const QSize text(field->fontMetrics().horizontalAdvance(sample) + 4, 1);
        const int width = field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width();
        // A width is only ever raised here, never lowered. If the school name needed 130 pixels
        // and the ID number 170, the ID field would end at 170 whichever sample was fitted first.
        field->setMinimumWidth(std::max(field->minimumWidth(), width));
    };
    // The direct-children option matters because an editable combo box contains a QLineEdit of its
    // own, which a deeper search would find and widen as well.
    for (QLineEdit *edit : plAthlete_Info->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        fit(edit, QStringLiteral("演示市第一中学"));
    // The ID field has already had the school-name width from the loop. This second call widens it
    // further if the eighteen characters of an ID number need more.
    fit(edtIDCard_Athlete, QStringLiteral("32010219800303001X"));
    // Called only after the row and x properties and the minimum widths are in place, so that the
    // first grid is built from finished values.
    rebuildInfoGrid();

    // The bar is a child of plInfo and not of the field panel, so it has no row in the table and
    // is placed with the other blocks.
    plFunc_Athlete = Panel(plInfo, "plFunc_Athlete");
    // The bar wraps to a second row rather than squeeze a caption.
    auto *funcRow = new FlowLayout(plFunc_Athlete, 4);
    funcRow->setContentsMargins(4, 2, 4, 2);
    QWidget *f = plFunc_Athlete;
    btnModify_Athlete = MakeButton(f, "btnModify_Athlete", QStringLiteral("修改资料"));
    btnDeclare = MakeButton(f, "btnDeclare", QStringLiteral("注册申报"));
    btnDeclareCancel = MakeButton(f, "btnDeclareCancel", QStringLiteral("取消申报"));
    btnApproveOK = MakeButton(f, "btnApproveOK", QStringLiteral("审核通过"));
    btnApproveFail = MakeButton(f, "btnApproveFail", QStringLiteral("审核不通过"));
    btnApproveUndo = MakeButton(f, "btnApproveUndo", QStringLiteral("取消审核"));
    btnRequest = MakeButton(f, "btnRequest", QStringLiteral("业务申请"));
    btnReport = MakeButton(f, "btnReport", QStringLiteral("报表打印"));
    btnInfoEntry = MakeButton(f, "btnInfoEntry", QStringLiteral("关联资料"));
    btnQueryTotal = MakeButton(f, "btnQueryTotal", QStringLiteral("统计查询"));
    btnReturnSchool = MakeButton(f, "btnReturnSchool", QStringLiteral("离校/输送返回"));
    btnTeamManage = MakeButton(f, "btnTeamManage", QStringLiteral("队伍管理"));
    btnAthleteModify = MakeButton(f, "btnAthleteModify", QStringLiteral("管理员修改"));
    // This button is also passed to FlagTopic below and to IdCardTopic in buildPhotoColumn(), so
    // it has to be created before either of them.
    btnSave_Athlete = MakeButton(f, "btnSave_Athlete", QStringLiteral("保存资料"));
    btnDeleteAthlete = MakeButton(f, "btnDeleteAthlete", QStringLiteral("删除"));
    btnAddAthlete = MakeButton(f, "btnAddAthlete", QStringLiteral("添加运动员"));
    btnImportNationEnroll = MakeButton(f, "btnImportNationEnroll", QStringLiteral("批量导入全国注册名单"));
    // It abandons the record's unsaved work, not the page (the page's own ⊠ closes it).
    btnClose = MakeButton(f, "btnClose", QStringLiteral("放弃修改"));
    // The order of this list is the order of the buttons along the bar. The buttons are created in
    // the same order above, which keeps Qt's default tab order in step with what is seen; a new
    // button should go in at the same point in both.
    AddTo(f, {btnModify_Athlete, btnDeclare, btnDeclareCancel, btnApproveOK, btnApproveFail, btnApproveUndo, btnRequest,
              btnReport, btnInfoEntry, btnQueryTotal, btnReturnSchool, btnTeamManage, btnAthleteModify, btnSave_Athlete,
              btnDeleteAthlete, btnAddAthlete, btnImportNationEnroll, btnClose});

    // Done before the blocks are placed, so that the request panels already exist under plInfo
    // when placeRecordBlocks() runs.
    RequestTopic->BuildPanels(plInfo);

    // The fields take the room the record's box has to spare: the bar stands at the box's foot,
    // or wholly below it (plInfo1Resize).
    placeRecordBlocks(false);
    // The stretch factor of 1 gives the record the width left over in the row. The photo column
    // joins the same row later with a fixed width and no stretch.
    entryRow->addWidget(plInfo1, 1);

    // The braces are filled by position: three line edits, three check boxes, a combo box and a
    // button. Two neighbours of the same type could be swapped without a compile error, so keep
    // the order matched to the receiving type. The topic is made last because all of these widgets
    // must exist first.
    FlagTopic = AddTopic(new TAthleteFlagFields(*Link,
                                                {edtBirthYear, edtUnitDeclare, edtCultureResult, chkNonLocal,
                                                 chkAtSchool, chkProfessional, cmbUnitDeclare, btnSave_Athlete},
                                                this));
}

// Fills the right-hand column from top to bottom, then makes the large-picture panels and the
// progress bar that live elsewhere on the form. It needs the record page's name, ID, unit and save
// widgets, and also LayoutForm and a plLeft that already has a layout.
void TFrmAthlete::buildPhotoColumn()
{
    // Fetches the row that buildRecordPage() added. Both casts are unchecked, and layout() returns
    // null for an item that is not a layout, so nothing may be inserted into tbEntry's layout
    // ahead of this row.
    auto *entryRow = static_cast<QHBoxLayout *>(static_cast<QVBoxLayout *>(tbEntry->layout())->itemAt(0)->layout());
    plImage1 = Make<TScrollBox>(tbEntry, "plImage1");
    plImage = Make<QWidget>(nullptr, "plImage");
    plImage1->setWidget(plImage);
    // The column keeps its own minimum height and scrolls down below it, as the record column does;
    // it is as wide as its controls, so it never scrolls sideways.
    plImage1->setWidgetResizable(false);
    // The picture's minimum width of 240 plus the column margins of 2 on each side makes 244,
    // which leaves 86 of the 330 pixels for wider controls, the frame and a vertical scroll bar.
    plImage1->setFixedWidth(330);
    new EventWatcher(plImage1, {QEvent::Resize}, this, [this](QEvent *) { plImage1Resize(); });
    // A control shown or hidden in the column (the card face) may change the room it needs.
    new EventWatcher(plImage, {QEvent::LayoutRequest}, this, [this](QEvent *) { ArrangeInfoLayout(); });
    auto *column = new QVBoxLayout(plImage);
    column->setContentsMargins(2, 2, 2, 2);
    // The topic has to exist before its widgets do, because the lines below store them straight
    // into its members. Controls such as btnPhotoTake and cmbFingers stay members of the form
    // although they share panels with the topic's own.
    PhotoTopic = AddTopic(new TAthletePhotos(*Link, this));
    plPhotFunc = Panel(plImage, "plPhotFunc");
    PhotoTopic->lbPhotoStatus = MakeLabel(plPhotFunc, "lbPhotoStatus");
    btnPhotoTake = MakeButton(plPhotFunc, "btnPhotoTake", QStringLiteral("照片登记"));
    PhotoTopic->btnPhotoDelete = MakeButton(plPhotFunc, "btnPhotoDelete", QStringLiteral("删除照片"));
    AddTo(plPhotFunc, {PhotoTopic->lbPhotoStatus, btnPhotoTake, PhotoTopic->btnPhotoDelete});
    imgPhoto = MakeLabel(plImage, "imgPhoto");
    // The minimum size holds the picture's place open even when the label has no picture, so the
    // controls under it do not jump up.
    imgPhoto->setMinimumSize(240, 300);
    imgPhoto->setAlignment(Qt::AlignCenter);
    plPhotoType = Panel(plImage, "plPhotoType");
    PhotoTopic->cmbPhotoTitles = MakeCombo(plPhotoType, "cmbPhotoTitles");
    cmbFingers = MakeCombo(plPhotoType, "cmbFingers");
    AddTo(plPhotoType, {PhotoTopic->cmbPhotoTitles, cmbFingers});
    // The record widgets in the braces were made by buildRecordPage() and are matched by position.
    // The topic's other widgets are assigned one by one through the reference on the next line.
    IdCardTopic = AddTopic(new TAthleteIdCards(
        *Link, {edtName_Athlete, edtIDCard_Athlete, cmbUnit_Athlete, btnSave_Athlete, plImage}, this));
    auto &cards = *IdCardTopic;
    cards.myIDCardFrame = new TIDCard_Frame(plImage);
    // The frame is constructed directly and not through a helper that takes a name, so its object
    // name is set by hand. The same is done for frrmImage1 below.
    cards.myIDCardFrame->setObjectName(QStringLiteral("myIDCardFrame"));
    // The card face's own height decides how much the picture above it gives up.
    new EventWatcher(cards.myIDCardFrame, {QEvent::Resize}, this, [this](QEvent *) { fitPhotoPlace(); });
    auto *fingerButtons = Panel(plImage, "plFingerButtons");
    btnFinger1 = MakeButton(fingerButtons, "btnFinger1", QStringLiteral("指纹1"));
    btnFinger2 = MakeButton(fingerButtons, "btnFinger2", QStringLiteral("指纹2"));
    cards.btnIDCardQuery = MakeButton(fingerButtons, "btnIDCardQuery", QStringLiteral("身份证查询"));
    cards.btnStartIDCard = MakeButton(fingerButtons, "btnStartIDCard", QStringLiteral("身份证登记"));
    btnSetNoFinger = MakeButton(fingerButtons, "btnSetNoFinger", QStringLiteral("无指纹"));
    btnMatchFinger = MakeButton(fingerButtons, "btnMatchFinger", QStringLiteral("指纹比对"));
    // Two buttons a row, so that the column stays as narrow as the card face.
    auto *fingerGrid = new QGridLayout(fingerButtons);
    fingerGrid->setContentsMargins(0, 0, 0, 0);
    // The running number gives the cell: slot / 2 is the row and slot % 2 the column.
    // btnStartIDCard is slot 3 and lands in row 1, column 1; the six buttons fill three rows.
    // Reordering the list moves the buttons.
    int slot = 0;
    for (QPushButton *b :
         {btnFinger1, btnFinger2, cards.btnIDCardQuery, cards.btnStartIDCard, btnSetNoFinger, btnMatchFinger}) {
        fingerGrid->addWidget(b, slot / 2, slot % 2);
        ++slot;
    }
    PhotoTopic->chkAutoShowPhoto = MakeCheck(plImage, "chkAutoShowPhoto", QStringLiteral("自动显示照片"));
    // The panel pointer must be set before the next three lines, which use it as the parent of the
    // card controls.
    cards.plSchoolCard = Panel(plImage, "plSchoolCard");
    cards.edtSchoolCardNo = Make<QLineEdit>(cards.plSchoolCard, "edtSchoolCardNo");
    cards.btnStartCard = MakeButton(cards.plSchoolCard, "btnStartCard", QStringLiteral("发卡"));
    cards.btnDeleteCard = MakeButton(cards.plSchoolCard, "btnDeleteCard", QStringLiteral("注销"));
    AddTo(cards.plSchoolCard, {cards.edtSchoolCardNo, cards.btnStartCard, cards.btnDeleteCard});
    plLevel_Photo = Panel(plImage, "plLevel_Photo");
    ProgressBar2 = Make<QProgressBar>(plImage, "ProgressBar2");
    // The list type is spelled out because the pointers have different classes, and a bare braced
    // list could not deduce a common one. The order here is the order down the column, whatever
    // the order of creation above.
    for (QWidget *w : std::initializer_list<QWidget *>{plPhotFunc, imgPhoto, plPhotoType, cards.myIDCardFrame,
                                                       fingerButtons, PhotoTopic->chkAutoShowPhoto, cards.plSchoolCard,
                                                       plLevel_Photo, ProgressBar2})
        column->addWidget(w);
    // The stretch at the end takes spare height, so the controls stay together at the top instead
    // of spreading apart.
    column->addStretch(1);
    entryRow->addWidget(plImage1);

    // Panels of their own in LayoutForm, shown over the page.
    plBigImage = Panel(LayoutForm, "plBigImage");
    PhotoTopic->btnCloseBigImage = MakeButton(plBigImage, "btnCloseBigImage", QStringLiteral("关闭"));
    PhotoTopic->btnTurnLeft = MakeButton(plBigImage, "btnTurnLeft", QStringLiteral("左转"));
    PhotoTopic->btnTurnRight = MakeButton(plBigImage, "btnTurnRight", QStringLiteral("右转"));
    PhotoTopic->btnZoomUp = MakeButton(plBigImage, "btnZoomUp", QStringLiteral("放大"));
    PhotoTopic->btnZoomDown = MakeButton(plBigImage, "btnZoomDown", QStringLiteral("缩小"));
    AddTo(plBigImage, {PhotoTopic->btnCloseBigImage, PhotoTopic->btnTurnLeft, PhotoTopic->btnTurnRight,
                       PhotoTopic->btnZoomUp, PhotoTopic->btnZoomDown});
    PhotoTopic->plPhoto = Panel(LayoutForm, "plPhoto");
    PhotoTopic->frrmImage1 = new TfrrmImage(PhotoTopic->plPhoto);
    PhotoTopic->frrmImage1->setObjectName(QStringLiteral("frrmImage1"));
    AddTo(PhotoTopic->plPhoto, {PhotoTopic->frrmImage1});
    ProgressBar1 = Make<QProgressBar>(plLeft, "ProgressBar1");
    // This bar goes into the layout of plLeft, which is used without a null check. ProgressBar2 is
    // the one inside the photo column.
    plLeft->layout()->addWidget(ProgressBar1);
}
