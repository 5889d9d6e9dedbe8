// Registering many staff members from a table pasted out of a spreadsheet: column boxes build
// the title line, each row becomes a registration and a details request.
#include "UForm_Staff.h"

#include "DataModule.h"
#include "PageRun.h"
#include "PastedTable.h"
#include "StaffImportTab.h"
#include "StaffSettings.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString IDCardTitle = QStringLiteral("身份证号码");
const QString BirthdayTitle = QStringLiteral("出生日期");
const QString GenderTitle = QStringLiteral("性别");

// The column boxes in the order of the tab: object name and caption (the title it adds).
const struct
{
    const char *name;
    const char *caption;
} BoxTable[] = {
    {"chkInfoName", "姓名"},
    {"chkInfoIDCard", "身份证号码"},
    {"chkNativePlace", "籍贯"},
    {"chkNation", "民族"},
    {"chkGraduateTime", "毕业时间"},
    {"chkDegree", "学位"},
    {"chkSchoolGraduted", "毕业学校"},
    {"chkEducation", "学历"},
    {"chkUnitTime", "本单位时间"},
    {"chkDutyDate", "任职时间"},
    {"chkTeacherAge", "工作时间"},
    {"chkDuty", "现任岗位"},
    {"chkBirthDay", "出生日期"},
    {"chkGender", "性别"},
    {"chkDutyType", "岗位类型"},
    {"chkProfessional", "职称职级"},
    {"chkRemark", "备注信息"},
    {"chkPolitics", "政治面貌"},
    {"chkPoliticsTime", "入党团时间"},
    {"chkDutyLevel", "岗位等级"},
    {"chkProfessionalTime", "职称时间"},
    {"chkDepartment", "单位或部门"},
    {"chkMobile", "电话或手机"},
    {"chkEmail", "Email地址"},
    {"chkAddress", "通信地址"},
    {"chkSport", "队伍或项目"},
    {"chkTemp1", "不导入列1"},
    {"chkTemp2", "不导入列2"},
    {"chkTemp3", "不导入列3"},
    {"chkTemp4", "不导入列4"},
    {"chkTemp5", "不导入列5"},
    {"chkTemp6", "不导入列6"},
    {"chkTemp7", "不导入列7"},
    {"chkTemp8", "不导入列8"},
};

// The memo's lines; an empty memo has none.
QStringList MemoLines(const QPlainTextEdit *memo)
{
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// Double clicks on the record's button bar open the import tab.
class DoubleClickFilter final : public QObject
{
public:
    DoubleClickFilter(QObject *parent, std::function<void()> action)
        : QObject(parent)
        , action(std::move(action))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            action();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action;
};

} // namespace

void BuildStaffImportTab(TFrmStaff &page)
{
    auto *boxes = new QWidget(page.tbStaffImport);
    boxes->setObjectName(QStringLiteral("plImportBoxes"));
    auto *grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *hint = new QLabel(QStringLiteral("勾选下面需要的资料项，生成标题"), boxes);
    hint->setObjectName(QStringLiteral("Text12"));
    grid->addWidget(hint, 0, 0, 1, 6);
    int i = 0;
    for (const auto &row : BoxTable) {
        auto *box = new QCheckBox(QString::fromUtf8(row.caption), boxes);
        box->setObjectName(QString::fromLatin1(row.name));
        grid->addWidget(box, 1 + i / 6, i % 6);
        page.ImportBoxes << box;
        ++i;
    }
    auto find = [&page](const char *name) { return page.tbStaffImport->findChild<QCheckBox *>(QLatin1String(name)); };
    page.chkInfoName = find("chkInfoName");
    page.chkInfoIDCard = find("chkInfoIDCard");
    page.chkBirthDay = find("chkBirthDay");
    page.chkGender = find("chkGender");
    page.chkSport = find("chkSport");
    if (auto *v = qobject_cast<QVBoxLayout *>(page.tbStaffImport->layout()))
        v->insertWidget(1, boxes);

    // A box acts on the user's click only; the code changes boxes without their handlers.
    for (QCheckBox *box : page.ImportBoxes)
        QObject::connect(box, &QCheckBox::clicked, &page, [&page, box] {
            page.chkAddressClick();
            if (box == page.chkInfoIDCard)
                page.chkInfoIDCardChange();
            else
                page.chkAddressChange(box);
        });
    QObject::connect(page.btnStaffImport, &QPushButton::clicked, &page, &TFrmStaff::btnStaffImportClick);
    page.plFunc_Athlete->installEventFilter(new DoubleClickFilter(&page, [&page] { page.plFunc_AthleteDblClick(); }));
    page.ProgressBar2->hide();
}

void TFrmStaff::plFunc_AthleteDblClick()
{
    if (Mode < 3 || Mode > 6 || !Entries.MayReplace(false))
        return;
    if (TabStaffInfo->currentWidget() != tbStaffImport)
        TabStaffInfo->setCurrentWidget(tbStaffImport);
    if (ImportPrepared)
        return;
    ImportColumns.clear();
    for (QCheckBox *box : ImportBoxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    // With the ID-card box unticked, birthday and gender can be chosen again.
    chkBirthDay->setEnabled(true);
    chkGender->setEnabled(true);
    edtAthleteInfo->clear();
    cmbStaffType->setCurrentIndex(cmbStaffType->count() == 1 ? 0 : -1);
    ImportPrepared = true;
}

void TFrmStaff::chkAddressClick()
{
    ImportBoxClicked = true;
}

void TFrmStaff::chkAddressChange(QCheckBox *box)
{
    if (!ImportBoxClicked)
        return;
    if (box->isChecked())
        ImportColumns << box->text();
    else
        ImportColumns.removeOne(box->text());
    edtAthleteInfo->setPlainText(
        PastedTable::WithTitleLine(MemoLines(edtAthleteInfo), PastedTable::TitleLine(ImportColumns, "\t"), " ")
            .join(QLatin1Char('\n')));
    ImportBoxClicked = false;
}

void TFrmStaff::chkInfoIDCardChange()
{
    if (!ImportBoxClicked)
        return;
    if (chkInfoIDCard->isChecked()) {
        ImportColumns << IDCardTitle;
        const int birthday = ImportColumns.indexOf(BirthdayTitle);
        if (birthday >= 0)
            ImportColumns[birthday] = QStringLiteral("不导入列9");
        const int gender = ImportColumns.indexOf(GenderTitle);
        if (gender >= 0)
            ImportColumns[gender] = QStringLiteral("不导入列X");
        chkBirthDay->setEnabled(false);
        chkGender->setEnabled(false);
    } else {
        ImportColumns.removeOne(IDCardTitle);
        chkBirthDay->setEnabled(true);
        chkGender->setEnabled(true);
    }
    edtAthleteInfo->setPlainText(
        PastedTable::WithTitleLine(MemoLines(edtAthleteInfo), PastedTable::TitleLine(ImportColumns, " "), "\r")
            .join(QLatin1Char('\n')));
    ImportBoxClicked = false;
}

void TFrmStaff::btnStaffImportClick()
{
    TDM *dm = DM();
    const QStringList lines = MemoLines(edtAthleteInfo);
    if (lines.isEmpty() || !dm)
        return;
    if (!ImportColumns.contains(QStringLiteral("姓名"))) {
        dm->ShowMessage(QStringLiteral("导入的资料项必须包含有人员姓名！"));
        return;
    }
    if (ImportColumns.size() < 4) {
        dm->ShowMessage(QStringLiteral("选择的资料项太少！"));
        return;
    }
    if (dm->ConfirmYesNo(QStringLiteral("是否确实要导入所有的人员信息？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    const int typeIndex = cmbStaffType->currentIndex();
    if (typeIndex < 0) {
        dm->ShowMessage(QStringLiteral("请选择导入人员类别！"));
        return;
    }
    const int staffType = StaffTypeCodes.value(typeIndex).toInt();
    // Every row needs a sport: from its column, or the one chosen for all rows.
    const QString chosenSport = cmbSport->currentIndex() >= 0 ? cmbSport->currentText().trimmed() : QString();
    if (!chkSport->isChecked() && chosenSport.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请先在项目栏选择导入人员的项目，或勾选“队伍或项目”列！"));
        return;
    }
    const QString password = StaffSettings::InitialStaffPassword();
    if (password.isEmpty()) {
        dm->ShowMessage(QStringLiteral("没有设置新人员的初始密码，无法登记！\r\r请在程序设置文件中设置后再试。"));
        return;
    }

    // Nothing else on the page may start while the rows go out, and they go out for the user of
    // the click. The tab's own bar counts the rows as the run does: one progress.
    TPageRun run(ProgressBar2, *dm);
    run.SetWords(PastedTable::PastedWords());
    run.ShowIn(ProgressBar2);
    const QStringList titles = ImportColumns;
    const QString caller = dm->UserID + QStringLiteral("|") + UserStaffID;
    const QString orgID = run.OrgID();
    PastedTable::RowLoop loop;
    loop.Clean = [](const QString &line) {
        QString text = line;
        return text.replace(QLatin1Char('|'), QLatin1Char('-'));
    };
    loop.Run = &run;
    loop.Name = [&](const QStringList &cells) { return PastedTable::CellOf(titles, cells, QStringLiteral("姓名")); };
    loop.SendRow = [&](int, const QString &raw, const QStringList &cells) {
        const auto cell = [&](const char *title) {
            return PastedTable::CellOf(titles, cells, QString::fromUtf8(title)).trimmed();
        };
        const QString sport = chkSport->isChecked() ? cell("队伍或项目") : chosenSport;
        const JsonPtr reply = dm->CallInterfaceAnonGet(
            QStringLiteral("APP_Staff_Registration"),
            UrlPath({caller + QStringLiteral("|EXCEL"), orgID, QString::number(staffType), QStringLiteral(" "),
                     QStringLiteral(" ") + sport, cell("姓名"), cell("身份证号码"), cell("通信地址"),
                     cell("单位或部门") + "|" + cell("本单位时间"),
                     cell("现任岗位") + "|" + cell("任职时间") + "|" + cell("岗位类型") + "|" + cell("岗位等级"),
                     cell("电话或手机"), password, QString(), QStringLiteral("0"), QStringLiteral("0"), cell("性别"),
                     cell("出生日期")}));
        QString message;
        const QString staffID = reply ? dm->GetFirstRowText(reply, QStringLiteral("staffid"), message) : QString();
        if (staffID.isEmpty()) {
            if (!run.Live())
                return PastedTable::RowResult::Failed;
            const QString why = reply ? QStringLiteral("服务没有返回新人员的编号。") : dm->GetLastMessage();
            return dm->ConfirmYesNo(raw +
                                    dm->FailedOrUnknown(QStringLiteral("添加人员"), QStringLiteral("\r添加失败！\r")) +
                                    why + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6
                       ? PastedTable::RowResult::StopChosen
                       : PastedTable::RowResult::Failed;
        }
        // The person is in: the row on its way is finished with the details even when its page was
        // left meanwhile, as a close finishes it. Under another login nothing more goes for it,
        // and the row counts as in without its details.
        if (!run.SameSession())
            return PastedTable::RowResult::SentPartly;
        const JsonPtr details = dm->CallInterfaceAnonGet(
            QStringLiteral("APP_Coach_Save_Info"),
            UrlPath({caller + QStringLiteral("|1|EXCEL"), orgID, staffID, cell("政治面貌") + "|" + cell("入党团时间"),
                     cell("民族"), cell("籍贯"), cell("毕业学校"), QString(), cell("学历"), cell("学位"),
                     cell("毕业时间"), cell("工作时间"), QString(), cell("职称职级") + "|" + cell("职称时间"),
                     cell("Email地址") + "|" + cell("备注信息")}));
        // The person is registered whatever became of the details: the row counts as in (a second
        // import of it would register the person twice), its details failure named in the line.
        if (details)
            return PastedTable::RowResult::Sent;
        if (!run.Live())
            return PastedTable::RowResult::SentPartly;
        return dm->ConfirmYesNo(
                   raw + dm->FailedOrUnknown(QStringLiteral("更新部分信息"), QStringLiteral("\r更新部分信息失败！\r")) +
                   dm->GetLastMessage() + QStringLiteral("\r\r 是否终止添加后续记录？")) == 6
                   ? PastedTable::RowResult::SentPartlyStopChosen
                   : PastedTable::RowResult::SentPartly;
    };
    const PastedTable::RunEnd end = PastedTable::RunPastedRows(lines, loop);
    run.Finish();
    // A page closed after the last row is not filled again.
    if (!end.Stopped && !run.Interrupted())
        RefreshStaffList();
}
