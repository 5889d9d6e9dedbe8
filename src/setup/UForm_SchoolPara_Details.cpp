// The sports-school window's deletes of list rows, the two lists extended from the athletes'
// records, the test items' team filter and the school details saved field by field.
#include "UForm_SchoolPara.h"

#include "ClosePopupCombo.h"
#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "OutcomeWords.h"
#include "PageBusy.h"
#include "ParaBinder.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "SchoolParaRequests.h"
#include "TextUtil.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

void TFrmSchoolPara::connectEdits()
{
    for (const SchoolReq::ParaDelete &spec : SchoolReq::ParaDeletes()) {
        QListWidget *list = ParaList(QString::fromLatin1(spec.list));
        const TParaList *panel = paraLists.value(QString::fromLatin1(spec.list));
        connect(panel->Look, &ListItemDelegate::ButtonClicked, this,
                [this, list](const QModelIndex &index) { ListButtonClick(list, list->item(index.row())); });
    }
    new EventWatcher(Panel14, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { Panel14DblClick(); });
    new EventWatcher(Panel11, {QEvent::MouseButtonDblClick}, this, [this](QEvent *) { Panel11DblClick(); });
    connect(cmbTeam_Test, &QComboBox::activated, this, [this] { cmbTeam_TestChange(); });

    // Each detail writes its own column when the user leaves it changed; Return moves on.
    detailsBinder = AddTopic(new TParaBinder(DetailsEntered, DetailsChanged, detailsLoading, this));
    const TParaBinder::Target write = [this](ParaValue &value) {
        TDM *dm = DM();
        // Without a chosen school there is no row to write.
        if (!dm || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
            return PostOutcome::Dropped;
        const QString sql = SchoolReq::DetailUpdateSql(value.key, value.value, ParaSchoolID);
        if (sql.isEmpty())
            return PostOutcome::Dropped;
        if (dm->ExecSql(sql) == 0) {
            detailsStored.insert(value.key, value.value);
            detailsUnknown.remove(value.key);
            return PostOutcome::Sent;
        }
        // Not saved: the field shows what is stored again, so that what stands on the page is
        // what the school's row holds, and the message says which field it was. When the write
        // may be in, what the row holds is not known: the field keeps what was typed, and no
        // stored value is claimed for it until the service answers a write of it again.
        if (OutcomeUnknown(*dm->InterfaceFunc))
            detailsUnknown.insert(value.key);
        else
            showStoredDetail(value.control, value.key);
        const QString field = QStringLiteral("【") + DetailCaption(value.key) + QStringLiteral("】");
        value.refusal = dm->FailureText(QStringLiteral("保存") + field, field + QStringLiteral("未能保存："));
        return PostOutcome::Refused;
    };
    for (const SchoolReq::DetailField &field : SchoolReq::DetailFields()) {
        QLineEdit *edit = DetailEdit(QString::fromLatin1(field.edit));
        SetHint(edit, QString::fromLatin1(field.field));
        detailsBinder->BindEdit(edit, write, {PostTest::Changed, false});
        connect(edit, &QLineEdit::returnPressed, this, [edit] { ParaLayout::MoveFocusOn(edit); });
    }
    for (const SchoolReq::BaseFlag &flag : SchoolReq::BaseFlags()) {
        QCheckBox *box = BaseBox(QString::fromLatin1(flag.box));
        SetHint(box, QString::fromLatin1(flag.field));
        detailsBinder->BindCheckOnLeave(box, write);
    }
}

QString TFrmSchoolPara::DetailCaption(const QString &key)
{
    for (const SchoolReq::DetailField &field : SchoolReq::DetailFields())
        if (key == QLatin1String(field.field))
            return QString::fromUtf8(field.label);
    for (const SchoolReq::BaseFlag &flag : SchoolReq::BaseFlags())
        if (key == QLatin1String(flag.field))
            return QString::fromUtf8(flag.caption);
    return key;
}

void TFrmSchoolPara::showStoredDetail(QWidget *control, const QString &key)
{
    if (detailsUnknown.contains(key))
        return;
    const QString stored = detailsStored.value(key);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        FillText(edit, stored);
    else if (auto *box = qobject_cast<QCheckBox *>(control))
        FillChecked(box, stored == u"1");
}

void TFrmSchoolPara::ListButtonClick(QListWidget *list, QListWidgetItem *item)
{
    TDM *dm = DM();
    const SchoolReq::ParaDelete *spec = list ? SchoolReq::FindParaDelete(list->objectName()) : nullptr;
    if (!dm || !spec || !item)
        return;
    const QString name = ItemValue(item, QStringLiteral("paraname"));
    if (dm->ConfirmYesNo(SchoolReq::DeleteQuestion(name)) != DialogService::Yes)
        return;
    const std::optional<QStringList> statements = SchoolReq::DeleteParaSql(
        *spec, ItemValue(item, QStringLiteral("schoolid")), ItemValue(item, QStringLiteral("paraid")),
        ItemValue(item, QStringLiteral("typeno")), ItemValue(item, QStringLiteral("teamid")));
    if (!statements) {
        dm->ShowMessage(QStringLiteral("【") + name + QStringLiteral("】的编号不是数字，不能删除！"));
        return;
    }
    // The project centre's teams go first; the centre only when they went.
    {
        PageBusy busy(*this, nullptr, int(statements->size()));
        TPageRun &run = busy.Run();
        // A delete in two statements (a coach group's teams, then the group) says how far it
        // went: the group stays when its teams could not go.
        if (statements->size() > 1) {
            QStringList names;
            for (int i = 0; i < statements->size(); ++i)
                names << QStringLiteral("【") + name + QStringLiteral("】") +
                             (i + 1 < statements->size() ? QStringLiteral("的下属队伍") : QString());
            run.SetWords({QStringLiteral("删除"), QStringLiteral("项"), true, QString()});
            run.ExpectNames(names);
        }
        for (int i = 0; i < statements->size(); ++i) {
            // Closed meanwhile: the list goes with the page.
            if (!busy.Next(i))
                return;
            if (dm->ExecSql(statements->at(i)) != 0) {
                run.Tally().Failed(i);
                if (!busy.Live())
                    return;
                dm->ShowMessage(dm->FailureText(QStringLiteral("删除【") + name + QStringLiteral("】")));
                // The later steps depend on this one: they are not sent.
                run.ChooseStop();
                break;
            }
            run.Tally().Went(i);
        }
        if (busy.Interrupted())
            return;
    }
    const QString listName = list->objectName();
    const QString filter = listName == u"ListClasses"   ? SchoolReq::NotGraduated
                           : listName == u"ListTest"    ? testFilter()
                           : listName == u"ListOutLine" ? outlineFilter()
                                                        : QString();
    LoadSchoolParaLists(list, spec->type, filter);
}

void TFrmSchoolPara::Panel14DblClick()
{
    extract("Panel14");
}

void TFrmSchoolPara::Panel11DblClick()
{
    extract("Panel11");
}

void TFrmSchoolPara::extract(const char *panel)
{
    TDM *dm = DM();
    if (!dm || cmbSchools->currentIndex() < 0 || ParaSchoolID.isEmpty())
        return;
    const SchoolReq::Extraction *spec = nullptr;
    for (const SchoolReq::Extraction &candidate : SchoolReq::Extractions())
        if (qstrcmp(candidate.panel, panel) == 0)
            spec = &candidate;
    if (!spec)
        return;
    const QString field = QString::fromLatin1(spec->field);
    const JsonPtr rows = dm->QueryRows(field, SchoolReq::ExtractionSql(*spec, dm->OrgID, ParaSchoolID));
    // An unreadable list of values is no list of nothing to add.
    if (!rows || !rows->is_array()) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    QStringList values;
    for (int i = 0; i < int(rows->size()); ++i)
        if (const QString value = TDM::ReadArrayText(rows, i, field); !value.isEmpty())
            values << value;
    if (values.isEmpty()) {
        dm->ShowMessage(QString::fromUtf8(spec->nothing));
        return;
    }
    if (dm->ConfirmYesNo(QString::fromUtf8(spec->question)) != DialogService::Yes)
        return;
    {
        PageBusy busy(*this, nullptr, int(values.size()));
        TPageRun &run = busy.Run();
        // Each value extracted is added by its own call: the line names those that failed.
        run.SetWords({QStringLiteral("添加"), QStringLiteral("项"), false, QString()});
        run.ExpectNames(values);
        const QString schoolID = ParaSchoolID;
        for (int i = 0; i < values.size(); ++i) {
            if (!busy.Next(i))
                return;
            const bool added = dm->CallInterfaceGet(SchoolReq::AddInterface(SchoolReq::AddApi::SetPara),
                                                    SchoolReq::AddPath(run.OrgID(), run.StaffID(), dm->FunctionPass,
                                                                       schoolID, SchoolReq::AddApi::SetPara, spec->type,
                                                                       {values.at(i)})) != nullptr;
            added ? run.Tally().Went(i) : run.Tally().Failed(i);
            if (!added && busy.Live())
                dm->ShowMessage(dm->GetLastMessage());
        }
        if (busy.Interrupted())
            return;
    }
    LoadSchoolParaLists(ParaList(QString::fromLatin1(spec->list)), spec->type, QString());
}

void TFrmSchoolPara::cmbTeam_TestChange()
{
    // A team without a test type names no list to filter.
    if (cmbTeam_Test->currentIndex() < 0 || cmbTestType->currentIndex() < 0)
        return;
    LoadSchoolParaLists(ParaList(QStringLiteral("ListTest")), 35,
                        SchoolReq::TestTeamFilter(cmbTestType->currentText(), cmbTeam_Test->currentText()));
}

QString TFrmSchoolPara::ShownRecord() const
{
    const QString school = TrimText(cmbSchools->currentText());
    if (school.isEmpty())
        return QString();
    return TabControl1->currentWidget() == tabSchoolPara6 ? school + QStringLiteral("的学校基本情况") : school;
}
