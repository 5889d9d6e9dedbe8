// The gun-holding unit page of a gun-management organisation: its registration units, and for
// the picked one the record of the unit as a holder of sports guns, saved with one button.
#include "UForm_Para.h"

#include "DataModule.h"
#include "ListItemData.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

using namespace ParaLayout;

// Builds the page from the ParaReq::GunFields table: a field gives one edit, and the edit's name
// is the key under which the load and the save find it again through GunEdit. A name used in
// GunSaveOrder must therefore also stand in that table.
void TFrmPara::buildGunPage()
{
    auto *page = new QHBoxLayout(tabUnitGun);
    page->setContentsMargins(0, 0, 0, 0);
    ListUnitsPanel = new TParaList(tabUnitGun, "ListUnits", false);
    ListUnits = ListUnitsPanel->List;
    ListUnitsPanel->setFixedWidth(340);
    page->addWidget(ListUnitsPanel);
    QGridLayout *grid = nullptr;
    plUnitInfo = Panel(tabUnitGun, "plUnitInfo", QString(), &grid);
    int row = 0;
    for (const ParaReq::GunField &field : ParaReq::GunFields()) {
        QLineEdit *edit = Edit(plUnitInfo, field.edit, QString(), QString::fromLatin1(field.allowed));
        Row(grid, row, QString::fromUtf8(field.label), edit);
        // An empty unit text means the field has no unit, so the third column stays blank in that
        // row.
        if (*field.unit)
            grid->addWidget(new QLabel(QString::fromUtf8(field.unit), plUnitInfo), row, 2);
        ++row;
        gunEdits.insert(QString::fromLatin1(field.edit), edit);
        // Leaving an edit the user changed makes the record ready to save; nothing is sent then.
        Binder->BindEdit(edit, [this](ParaValue &value) { return markGunUnitChanged(value); },
                         {PostTest::Changed, false});
    }
    btnSaveUnitInfo = MakeButton(plUnitInfo, "btnSaveUnitInfo", QStringLiteral("保存单位信息"));
    btnSaveUnitInfo->setEnabled(false);
    // After the loop row is one past the last field, so the button lands under the edits; the
    // stretch on the next row takes the spare height and keeps the rows together at the top.
    grid->addWidget(btnSaveUnitInfo, row, 1, Qt::AlignLeft);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    page->addWidget(plUnitInfo, 1);

    connect(ListUnits, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const ListReads::Scope reads(readFailures);
        ListUnitsItemClick(item);
    });
    connect(btnSaveUnitInfo, &QPushButton::clicked, this, &TFrmPara::btnSaveUnitInfoClick);
}

QLineEdit *TFrmPara::GunEdit(const QString &name) const
{
    // An unknown name gives a null pointer, which the callers do not test for.
    return gunEdits.value(name);
}

void TFrmPara::btnParaUnitGunClick()
{
    OpenPage(btnParaUnitGun);
    LoadGunUnitList();
}

void TFrmPara::LoadGunUnitList()
{
    TDM *dm = DM();
    const ListReads::Scope reads(readFailures);
    UnitSwitchTouched = false;
    // Switched off before the read, because with an empty list ListUnitsItemClick, which would
    // otherwise do it, does not run.
    btnSaveUnitInfo->setEnabled(false);
    FillList(
        ListUnits,
        [dm] {
            return dm->QueryRows(ParaReq::GunUnitListFields,
                                 ParaReq::GunUnitListSql(dm->OrgID, dm->UserFlag, dm->Unit));
        },
        [](const JsonPtr &rows, int i) {
            return ParaReq::GunUnitItem(TDM::ReadArrayText(rows, i, QStringLiteral("OrgID")),
                                        TDM::ReadArrayText(rows, i, QStringLiteral("fUnitID")),
                                        TDM::ReadArrayText(rows, i, QStringLiteral("fUnitName")));
        });
    if (ListUnits->count() > 0) {
        // Making a row current in code does not emit itemClicked, so the first unit's record is
        // loaded by calling the handler directly.
        ListUnits->setCurrentRow(0);
        ListUnitsItemClick(ListUnits->item(0));
    }
}

void TFrmPara::ListUnitsItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    const QString unitID = ItemValue(item, QStringLiteral("unitid"));
    GunUnitID = unitID;
    if (unitID.isEmpty())
        return;
    TDM *dm = DM();
    const ListReads::Scope reads(readFailures);
    GunUnitName = ItemValue(item, QStringLiteral("unitname"));
    const JsonPtr rows = dm->QueryRows(ParaReq::GunUnitFields, ParaReq::GunUnitSql(dm->OrgID, GunUnitID));
    // Null means the read failed and is noted for the message; an empty array just means the unit
    // has no record yet. Both leave found false, and the edits are blanked so that the previous
    // unit's values do not stay under this one.
    if (!rows)
        readFailures.Note();
    const bool found = rows && rows->is_array() && !rows->empty();
    {
        const ParaLoadingScope loading(ParaLoading);
        for (const ParaReq::GunField &field : ParaReq::GunFields())
            FillText(GunEdit(QString::fromLatin1(field.edit)),
                     found ? TDM::ReadArrayText(rows, 0, QString::fromLatin1(field.field)) : QString());
    }
    // The record shown is the service's: nothing to save until the user changes it.
    Binder->ClearMarks();
    btnSaveUnitInfo->setEnabled(false);
}

// Reports Sent although nothing goes out: the values wait in the edits until btnSaveUnitInfoClick.
// Without a unit name the button stays off, which matches the test made there.
PostOutcome TFrmPara::markGunUnitChanged(ParaValue &)
{
    if (!GunUnitName.isEmpty())
        btnSaveUnitInfo->setEnabled(true);
    return PostOutcome::Sent;
}

void TFrmPara::btnSaveUnitInfoClick()
{
    TDM *dm = DM();
    // Without a picked unit the record would be sent under an empty name.
    if (GunUnitName.isEmpty())
        return;
    // The values are collected in GunSaveOrder, which is independent of the order of the rows on
    // the page.
    QStringList values;
    for (const QString &name : ParaReq::GunSaveOrder())
        values << TrimText(GunEdit(name)->text());
    const QString path = ParaReq::GunUnitPath(dm->OrgID, dm->StaffID, dm->FunctionPass, GunUnitName, values);
    // An empty path is the sign that the values were refused; the message asks the user to remove
    // the "|" character.
    if (path.isEmpty()) {
        dm->ShowMessage(QStringLiteral("单位信息中不能含有字符“|”，请修改后再保存！"));
        return;
    }
    // On failure the button stays enabled, so the same values can be sent again.
    if (!dm->CallInterfaceGet(QStringLiteral("APP_Gun_Set_UnitInfo"), path)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存单位信息")));
        return;
    }
    btnSaveUnitInfo->setEnabled(false);
}
