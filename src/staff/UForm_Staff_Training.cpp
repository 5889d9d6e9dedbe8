// The training and research tabs: one design, each entry with at most one picture. What differs
// between them (keys, messages, delete kind, picture type, titles, the add button) is data.
#include "ShownEntries.h"
#include "UForm_Staff.h"

#include "DataModule.h"
#include "Frame_ImageProcess.h"
#include "PanelOver.h"
#include "StaffInterfaces.h"
#include "StaffLinkedRequests.h"
#include "StaffLinkedWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>

namespace {

// One entry field: its control, the key it travels under and the message when it is missing
// (none: optional).
struct Field
{
    // Either a QComboBox or a QLineEdit. The functions that read, fill and empty the fields try a
    // cast to QComboBox first and static_cast whatever is left to QLineEdit, so a widget of
    // another kind here would be undefined behaviour.
    QWidget *control;
    // Select reads the row's value under this key, and Save matches it against bodyKeys to place
    // the value in the request.
    const char *key;
    const char *missing;
};

// The table is built anew for a call and dropped afterwards. What must outlast the call, the
// record id and the row count, is therefore reached through pointers to the form's own members.
struct PictureTab
{
    QWidget *tab;
    QLabel *title;
    QString kind;       // in the titles
    QString emptyTitle; // after the name when the list request has no reply
    QString listInterface;
    QString saveInterface;
    // Gets OrgID, the staff id, the field values and the function pass. The values are a bare
    // list, so their meaning rests on position alone.
    Json (*saveBody)(const QString &, const QString &, const QStringList &, const QString &);
    // Sets the order of the values handed to saveBody, which is not the order of the checks. A key
    // without a matching field would add nothing and move the later values one place forward.
    std::vector<const char *> bodyKeys;
    int deleteKind;
    // Goes into the picture requests and the upload target; Open also compares it with 23 to
    // choose the loader.
    int pictureType;
    QString deleteQuestion;
    const char *idKey;
    bool addKeepsAddEnabled; // research's add moves no focus and leaves add enabled
    QListView *list;
    TRecordListModel *model;
    QWidget *entry;
    QLabel *image;
    QPushButton *add;
    QPushButton *save;
    QPushButton *del;
    QPushButton *addPic;
    QPushButton *delPic;
    QString *id;
    int *count;
    std::vector<Field> fields; // in the order they are checked
    LinkedItem (*item)(JsonRef, int, const QString &);
};

// The result field has no message and may stay empty; the other eight must be filled. Control
// names and keys do not pair word for word: cmbType_Training travels as trainingmode and
// cmbClass_Training as trainingtype.
PictureTab Training(TFrmStaff &p)
{
    return {
        p.tbTraining,
        p.lbTitle_Training,
        QStringLiteral("培训经历"),
        QStringLiteral(" 培训经历  资料 暂无记录"),
        StaffIf::TrainingList,
        StaffIf::TrainingSave,
        &StaffLinked::TrainingSaveBody,
        {"startdate", "enddate", "unit", "trainingclass", "trainingmode", "trainingtype", "teacher", "place", "result"},
        2,
        23,
        QStringLiteral("继续操作将删除该培训经历条目！\r\r资料删除以后不可恢复，请谨慎操作！\r\r是否继续删除？"),
        "trainingid",
        false,
        p.ListTraining,
        p.TrainingModel,
        p.plTrainingEntry,
        p.Image_Training,
        p.btnAdd_Training,
        p.btnSave_Training,
        p.btnDelete_Training,
        p.btnAddPic_Training,
        p.btnDelPic_Training,
        &p.TrainingID,
        &p.TrainingCount,
        {{p.edtStart_Training, "startdate", "请输入开始日期"},
         {p.edtEnd_Training, "enddate", "请输入结束日期"},
         {p.edtUnit_Training, "unit", "请输入培训举办单位"},
         {p.edtName_Training, "trainingclass", "请输入培训班名称"},
         {p.edtPlace_Training, "place", "请输入培训地点"},
         {p.edtTeacher_Training, "teacher", "请输入培训教师"},
         {p.cmbType_Training, "trainingmode", "请选择培训形式"},
         {p.cmbClass_Training, "trainingtype", "请选择培训级别"},
         {p.edtResult_Training, "result", nullptr}},
        &StaffLinked::TrainingItem};
}

// All six fields are required here. The check order and the body order differ: content is checked
// second but sent third, after publication.
PictureTab Research(TFrmStaff &p)
{
    return {p.tbPublish,
            p.lbTitle_Publish,
            QStringLiteral("科研成果"),
            QStringLiteral(" 科研成果  资料 暂无记录"),
            StaffIf::ResearchList,
            StaffIf::ResearchSave,
            &StaffLinked::ResearchSaveBody,
            {"publishdate", "publication", "content", "researchtype", "researchlevel", "authorrank"},
            3,
            24,
            QStringLiteral("继续操作将删除该科研成果条目！\r\r资料删除以后不可恢复，请谨慎操作！\r\r是否继续删除？"),
            "publishid",
            true,
            p.ListPublish,
            p.PublishModel,
            p.plPublishEntry,
            p.Image_Publish,
            p.btnAdd_Publish,
            p.btnSave_Publish,
            p.btnDelete_Publish,
            p.btnAddPic_Publish,
            p.btnDelPic_Publish,
            &p.PublishID,
            &p.PublishCount,
            {{p.edtDate_Publish, "publishdate", "请输入成果日期"},
             {p.edtName_Publish, "content", "请输入论文名称或专著名称"},
             {p.edtUnit_Publish, "publication", "请输入期刊名称或出版社"},
             {p.cmbType_Publish, "researchtype", "请选择成果类别"},
             {p.cmbClass_Publish, "researchlevel", "请选择成果级别"},
             {p.cmbRank_Publish, "authorrank", "请选择作者排位"}},
            &StaffLinked::ResearchItem};
}

// Asks whether the widget itself was hidden. isVisible would also be false while its tab or
// another ancestor is not on screen, and the buttons would then miss their state.
bool Shown(const QWidget *w)
{
    return !w->isHidden();
}

// The label's pixmap is the tab's record of whether the entry has a picture, so clearing the label
// also changes what AddPicture and ClearPicture allow.
bool HoldsPicture(const QLabel *image)
{
    return !image->pixmap().isNull();
}

// Combo values are the selected item's text; edits are sent trimmed.
QString FieldText(const Field &f)
{
    // No selection reads as empty text, which lets Save treat an unselected combo like a blank
    // edit.
    if (const auto *combo = qobject_cast<const QComboBox *>(f.control))
        return combo->currentIndex() < 0 ? QString() : combo->currentText();
    return TrimText(static_cast<const QLineEdit *>(f.control)->text());
}

void EmptyFields(const PictureTab &t)
{
    for (const Field &f : t.fields) {
        if (auto *combo = qobject_cast<QComboBox *>(f.control))
            combo->setCurrentIndex(-1);
        else
            static_cast<QLineEdit *>(f.control)->clear();
    }
}

// Brings the panel to its resting state: blank, locked, no id, with add as the one enabled button.
// Select starts from this state too, and calls it while already holding a Filling for the same
// panel.
void ClearEntry(TFrmStaff &p, const PictureTab &t)
{
    const ShownEntries::Filling fill = p.Entries.Fill(t.entry);
    if (!fill)
        return;
    for (QPushButton *b : {t.save, t.add, t.del, t.delPic, t.addPic})
        b->setVisible(p.CurrentEditable);
    // Undoes the disabling that AddEntry does on the training tab.
    t.add->setEnabled(true);
    for (QPushButton *b : {t.delPic, t.addPic, t.save, t.del})
        b->setEnabled(false);
    EmptyFields(t);
    t.id->clear();
    t.image->clear();
    // The lock is also a signal: holdPictureEntries takes an enabled panel for an open entry.
    t.entry->setEnabled(false);
}

void Open(TFrmStaff &p, const PictureTab &t)
{
    // Both checks come before the tab switch, so a refusal leaves the current tab and its entry as
    // they were.
    if (p.CurrentStaffID.isEmpty() || !p.Entries.MayReplace(false))
        return;
    p.TabStaffInfo->setCurrentWidget(t.tab);
    t.title->setText(p.CurrentStaffName + QLatin1Char(' ') + t.kind + QStringLiteral(" 资料"));
    ClearEntry(p, t);
    if (t.pictureType == 23)
        p.LoadCoachTraining(p.CurrentStaffID);
    else
        p.LoadCoachResearch(p.CurrentStaffID);
}

// Empties the list and zeroes the count before the request, so that a request without a reply
// leaves an empty list instead of the previous person's rows. The title uses CurrentStaffName, so
// staffID should belong to that person.
void Load(TFrmStaff &p, const PictureTab &t, const QString &staffID)
{
    if (staffID.isEmpty())
        return;
    TDM *dm = DM();
    t.image->clear();
    t.model->Clear();
    *t.count = 0;
    const JsonPtr reply = dm->CallInterfaceAnonGet(
        t.listInterface, StaffLinked::ListUrlPart(dm->UserID, p.UserType, p.UserStaffID, dm->OrgID, staffID));
    if (!reply) {
        t.title->setText(p.CurrentStaffName + t.emptyTitle);
        return;
    }
    QString message;
    *t.count = t.model->FillRows(dm->GetDataRows(reply, message),
                                 [&](JsonRef rows, int i) { return t.item(rows, i, staffID); });
    t.title->setText(StaffLinked::CountTitle(p.CurrentStaffName, t.kind, *t.count));
}

void Select(TFrmStaff &p, const PictureTab &t)
{
    const int row = t.list->currentIndex().row();
    // The row is -1 when the list has no current row.
    if (row < 0 || !p.linkedRowMayShow())
        return;
    const ShownEntries::Filling fill = p.Entries.Fill(t.entry);
    if (!fill)
        return;
    // Locks the panel and turns save off, and nothing below reverses either, so an existing record
    // is shown for reading.
    ClearEntry(p, t);
    if (Shown(t.del))
        t.del->setEnabled(true);
    *t.id = t.model->Value(row, QString::fromLatin1(t.idKey));
    for (const Field &f : t.fields) {
        const QString value = t.model->Value(row, QString::fromLatin1(f.key));
        if (auto *combo = qobject_cast<QComboBox *>(f.control))
            TDM::SelectComboText(combo, value);
        else
            static_cast<QLineEdit *>(f.control)->setText(value);
    }
    TDM *dm = DM();
    // The list rows carry no picture, so it is requested on selection, under the staffid of the
    // row and the id just stored.
    const JsonPtr reply = dm->CallInterfaceGet(
        StaffIf::EntryPictureGet, StaffLinked::EntryPictureUrlPart(
                                      dm->OrgID, t.model->Value(row, QStringLiteral("staffid")), t.pictureType, *t.id));
    QString message;
    // A missing reply and a record without a picture both end as empty text; the label then stays
    // blank and adding is offered.
    const QString photo = reply ? dm->GetRowText(reply, 0, QStringLiteral("photo"), message) : QString();
    if (!photo.isEmpty())
        dm->ShowBase64Image(photo, t.image);
    // One of the two is enabled at a time, which keeps an entry at one picture: a picture must go
    // before another can come.
    if (Shown(t.addPic)) {
        t.addPic->setEnabled(photo.isEmpty());
        t.delPic->setEnabled(!photo.isEmpty());
    }
}

void AddEntry(TFrmStaff &p, const PictureTab &t)
{
    // A blank entry replaces a typed one only once the user lets it go.
    if (!p.Entries.MayReplace(false))
        return;
    const ShownEntries::Filling fill = p.Entries.Fill(t.entry);
    if (!fill)
        return;
    // Save stays off until NameExit finds a name.
    for (QPushButton *b : {t.save, t.del, t.addPic, t.delPic})
        b->setEnabled(false);
    EmptyFields(t);
    // The empty id marks the entry as new; Save returns at once when an id is present.
    t.id->clear();
    t.image->clear();
    t.entry->setEnabled(true);
    if (!t.addKeepsAddEnabled) {
        t.fields.front().control->setFocus();
        t.add->setEnabled(false);
    }
}

// Turns save on once the name holds more than blanks. Emptying the name later does not turn it off
// again; Save's own checks catch that.
void NameExit(const PictureTab &t, const QLineEdit *name)
{
    if (!TrimText(name->text()).isEmpty() && !t.save->isEnabled())
        t.save->setEnabled(true);
}

void Save(TFrmStaff &p, const PictureTab &t)
{
    // Held in a local until the method returns, so it spans the messages, the request and the
    // reload.
    const ShownEntries::Carrying carried = p.Entries.Carries(t.entry);
    if (!t.id->isEmpty())
        return;
    TDM *dm = DM();
    // Stops at the first missing field and puts the focus there, so the user meets one message at
    // a time.
    for (const Field &f : t.fields) {
        if (f.missing && FieldText(f).isEmpty()) {
            dm->ShowMessage(QString::fromUtf8(f.missing));
            f.control->setFocus();
            return;
        }
    }
    // Collects by bodyKeys, not by check order: the training place is checked fifth but sent
    // eighth. An empty optional result is still appended, so training yields nine values and
    // research six.
    QStringList values;
    for (const char *key : t.bodyKeys)
        for (const Field &f : t.fields)
            if (qstrcmp(f.key, key) == 0)
                values << FieldText(f);
    dm->FunctionPass = dm->GetFunctionPass();
    if (!dm->CallInterface(t.saveInterface, UrlPath({p.UserStaffID}),
                           t.saveBody(dm->OrgID, p.CurrentStaffID, values, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存") + t.kind));
        return;
    }
    t.save->setEnabled(false);
    // Saved: what the entry shows is the record's.
    p.Entries.Saved(t.entry);
    // Requests the whole list again, so that the new record's row comes with the id the server
    // holds for it.
    Load(p, t, p.CurrentStaffID);
}

void Delete(TFrmStaff &p, const PictureTab &t)
{
    if (p.CurrentStaffID.isEmpty() || t.id->isEmpty())
        return;
    TDM *dm = DM();
    // Any answer but 6 leaves the record alone.
    if (dm->ConfirmYesNo(t.deleteQuestion) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    if (!dm->CallInterface(
            StaffIf::LinkedDelete, UrlPath({p.UserStaffID}),
            StaffLinked::DeleteBody(t.deleteKind, dm->OrgID, p.CurrentStaffID, *t.id, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除") + t.kind));
        return;
    }
    // The row is taken out locally without a new list request, so the form's counter must follow
    // by hand: with 3 records the title is rebuilt for 2. Clearing comes last, after the list may
    // have moved to another row.
    RemoveCurrentRow(t.list, t.model);
    --*t.count;
    t.title->setText(StaffLinked::CountTitle(p.CurrentStaffName, t.kind, *t.count));
    ClearEntry(p, t);
}

void AddPicture(TFrmStaff &p, const PictureTab &t)
{
    TDM *dm = DM();
    if (HoldsPicture(t.image)) {
        dm->ShowMessage(QStringLiteral("需要先删除原有图片才能录入！"));
        return;
    }
    int entryID = 0;
    // SetUploadTarget takes the id as a number while the address part takes it as text, so an id
    // that does not parse stops here, before the photo frame is set up.
    if (!TryParseInt(TrimText(*t.id), entryID)) {
        dm->ShowMessage(QStringLiteral("条目编号无效，请重新选择已保存的条目后再添加图片！"));
        return;
    }
    t.image->clear();
    p.frrmImage1->InitPhotoFrame(StaffIf::PhotoSave,
                                 StaffLinked::EntryPictureUrlPart(dm->OrgID, p.CurrentStaffID, t.pictureType, *t.id),
                                 true, 480, 640, t.image, p.plPhoto);
    p.frrmImage1->SetUploadTarget(p.CurrentStaffType, t.pictureType, p.CurrentStaffID, entryID, true);
    ShowPanelOver(p.plPhoto, p.TabStaffInfo->currentWidget());
}

void ClearPicture(TFrmStaff &p, const PictureTab &t)
{
    if (!HoldsPicture(t.image))
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(
            QStringLiteral("继续操作将删除该图片资料！\r\r图片删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    dm->FunctionPass = dm->GetFunctionPass();
    if (!dm->CallInterface(
            StaffIf::LinkedDelete, UrlPath({p.UserStaffID}),
            StaffLinked::PictureClearBody(dm->OrgID, p.CurrentStaffID, t.pictureType, *t.id, dm->FunctionPass))) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除") + t.kind + QStringLiteral("图片")));
        return;
    }
    t.image->clear();
    // The record stays shown after its picture is gone; the two buttons just change places, as
    // Select would set them for an entry without a picture.
    if (Shown(t.addPic)) {
        t.addPic->setEnabled(true);
        t.delPic->setEnabled(false);
    }
}

} // namespace

// The slots from here on pick a table and pass it to the shared functions; a change of behaviour
// for both tabs belongs there, and a difference between them in the table.
void TFrmStaff::mTrainingClick()
{
    Open(*this, Training(*this));
}
void TFrmStaff::LoadCoachTraining(const QString &staffID)
{
    Load(*this, Training(*this), staffID);
}
void TFrmStaff::ClearCoachTrainingEntry()
{
    ClearEntry(*this, Training(*this));
}
void TFrmStaff::ListTrainingChange()
{
    Select(*this, Training(*this));
}
void TFrmStaff::btnAdd_TrainingClick()
{
    AddEntry(*this, Training(*this));
}
void TFrmStaff::btnSave_TrainingClick()
{
    Save(*this, Training(*this));
}
void TFrmStaff::btnDelete_TrainingClick()
{
    Delete(*this, Training(*this));
}
void TFrmStaff::edtName_TrainingExit()
{
    NameExit(Training(*this), edtName_Training);
}
void TFrmStaff::btnAddPic_TrainingClick()
{
    AddPicture(*this, Training(*this));
}
void TFrmStaff::btnDelPic_TrainingClick()
{
    ClearPicture(*this, Training(*this));
}
void TFrmStaff::Image_TrainingDblClick()
{
    ShowBigImage(Image_Training);
}

void TFrmStaff::mPublishClick()
{
    Open(*this, Research(*this));
}
void TFrmStaff::LoadCoachResearch(const QString &staffID)
{
    Load(*this, Research(*this), staffID);
}
void TFrmStaff::ClearCoachResearchEntry()
{
    ClearEntry(*this, Research(*this));
}
void TFrmStaff::ListPublishChange()
{
    Select(*this, Research(*this));
}
void TFrmStaff::btnAdd_PublishClick()
{
    AddEntry(*this, Research(*this));
}
void TFrmStaff::btnSave_PublishClick()
{
    Save(*this, Research(*this));
}
void TFrmStaff::btnDelete_PublishClick()
{
    Delete(*this, Research(*this));
}
void TFrmStaff::edtName_PublishExit()
{
    NameExit(Research(*this), edtName_Publish);
}
void TFrmStaff::btnAddPic_PublishClick()
{
    AddPicture(*this, Research(*this));
}
void TFrmStaff::btnDelPic_PublishClick()
{
    ClearPicture(*this, Research(*this));
}
void TFrmStaff::Image_PublishDblClick()
{
    ShowBigImage(Image_Publish);
}

// Must run after the widgets and models exist, because the tables copy their pointers when they
// are built.
void TFrmStaff::holdPictureEntries()
{
    // Training and research: an entry open from its 添加 on while its tab is shown; let go, it
    // empties and locks.
    for (const PictureTab &t : {Training(*this), Research(*this)}) {
        ShownEntries::Entry entry;
        entry.panel = t.entry;
        // Panel and tab are captured by value: the table itself is a temporary that is gone after
        // the loop, while these callbacks live on.
        entry.open = [this, panel = t.entry, tab = t.tab] {
            return panel->isEnabled() && TabStaffInfo->currentWidget() == tab;
        };
        // Which tab is meant is settled now, by comparing panels, and kept as a plain bool for the
        // later call.
        entry.end = [this, training = t.entry == Training(*this).entry] {
            if (training)
                ClearCoachTrainingEntry();
            else
                ClearCoachResearchEntry();
        };
        Entries.Hold(std::move(entry));
        // The id is captured as a pointer to the form's member, so the callback returns the id at
        // the time of asking, empty for a new entry. The second callback reads the id of a given
        // row under the same key, which makes the two comparable.
        Entries.Follow({t.list, [id = t.id] { return *id; },
                        [model = t.model, key = QString::fromLatin1(t.idKey)](const QModelIndex &row) {
                            return model->Value(row.row(), key);
                        }});
    }
}
