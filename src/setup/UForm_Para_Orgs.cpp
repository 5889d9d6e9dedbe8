// The organisation page: one organisation's parameters saved value by value on the central
// host, locked after each load until the navigation column is double-clicked; the organisations
// the user manages, a new organisation, and the organisation's three pictures.
#include "UForm_Para.h"

#include "DataModule.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ParaLayout.h"
#include "ParaLists.h"
#include "TextUtil.h"
#include "UrlPath.h"
#include "ScrollBox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

using namespace ParaLayout;

// ==== layout ====================================================================================

void TFrmPara::buildOrgPage()
{
    // Two columns: the scrolled parameter panels take the free width, and the list of managed
    // organisations keeps a fixed 340 pixels on the right.
    auto *page = new QHBoxLayout(tabOrgs);
    page->setContentsMargins(0, 0, 0, 0);
    auto *scroll = Make<TScrollBox>(tabOrgs, "OrgParaScroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *left = new QWidget(scroll);
    auto *column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(left);

    QGridLayout *grid = nullptr;
    plOrgNew = Panel(left, "plOrgNew", QString(), &grid);
    // Up to three digits; btnAddOrgClick may put the user's own prefix in front of them.
    edtNewOrgID = Edit(plOrgNew, "edtNewOrgID", QString(), QStringLiteral("[0-9]"), 3);
    edtNewOrgName = Edit(plOrgNew, "edtNewOrgName");
    edtNewOrgCode = Edit(plOrgNew, "edtNewOrgCode");
    edtServerAddress = Edit(plOrgNew, "edtServerAddress");
    btnAddOrg = MakeButton(plOrgNew, "btnAddOrg", QStringLiteral("添加新的赛事管理机构"));
    // The last argument is the grid column of the caption, with the edit in the column after it,
    // so three pairs fit in one row at 0, 2 and 4.
    Row(grid, 0, QStringLiteral("机构代码"), edtNewOrgID, 0);
    Row(grid, 0, QStringLiteral("机构名称"), edtNewOrgName, 2);
    Row(grid, 0, QStringLiteral("机构简称"), edtNewOrgCode, 4);
    Row(grid, 1, QStringLiteral("服务器地址"), edtServerAddress, 0);
    grid->addWidget(btnAddOrg, 1, 2, 1, 4, Qt::AlignLeft);
    column->addWidget(plOrgNew);

    QGridLayout *adminGrid = nullptr;
    QGridLayout *paraGrid = nullptr;
    plOrgPara_Admin = Panel(left, "plOrgPara_Admin", QString(), &adminGrid);
    plOrgPara = Panel(left, "plOrgPara", QString(), &paraGrid);
    // Separate counters, because the controls are laid out in three places: the admin grid, the
    // first row of the parameter grid, and the check boxes below that row.
    int adminCell = 0;
    int paraCell = 0;
    int checkCell = 0;
    // The table drives both this loop and LoadOrgPara. The widget name finds the control and the
    // hint names the value in the reply, so a parameter of an existing kind is added by a table
    // entry alone.
    for (const ParaReq::OrgParaField &field : ParaReq::OrgParaFields()) {
        QFrame *panel = field.onAdminPanel ? plOrgPara_Admin : plOrgPara;
        const QString caption = QString::fromUtf8(field.caption);
        QWidget *control = nullptr;
        switch (field.kind) {
        case ParaReq::FieldKind::Edit: {
            auto *edit = Edit(panel, field.widget, QString(), QString::fromLatin1(field.allowed), field.maxLength);
            // An edit that is always disabled is shown but not bound, so it posts nothing.
            if (!field.alwaysDisabled)
                Binder->BindEdit(edit, [this](ParaValue &value) { return PostOrgPara(value); });
            control = edit;
            break;
        }
        case ParaReq::FieldKind::Date: {
            auto *date = Date(panel, field.widget);
            Binder->BindDate(date, [this](ParaValue &value) { return PostOrgPara(value); });
            control = date;
            break;
        }
        case ParaReq::FieldKind::Combo: {
            auto *combo = Combo(panel, field.widget, field.items);
            Binder->BindCombo(combo, [this](ParaValue &value) { return PostOrgPara(value); });
            control = combo;
            break;
        }
        case ParaReq::FieldKind::Check: {
            // A check box carries its own caption, which is why it gets no separate label in the
            // placement below.
            auto *box = MakeCheck(panel, field.widget, caption);
            Binder->BindCheck(box, [this](ParaValue &value) { return PostOrgPara(value); });
            control = box;
            break;
        }
        }
        SetHint(control, QString::fromLatin1(field.key));
        // A control disabled here stays disabled when its panel is unlocked, because enabling a
        // parent in Qt does not enable a child that was disabled explicitly.
        control->setEnabled(!field.alwaysDisabled);
        orgParaControls.insert(QString::fromLatin1(field.widget), control);
        if (field.kind == ParaReq::FieldKind::Check) {
            // Four check boxes to a row, starting at row 1: the sixth has checkCell 5 and goes to
            // row 1 + 5 / 4 = 2, column 5 % 4 = 1.
            paraGrid->addWidget(control, 1 + checkCell / 4, checkCell % 4);
            ++checkCell;
        } else if (field.onAdminPanel) {
            // Three caption and control pairs to a row: the fifth has adminCell 4 and goes to row
            // 1 with its caption in column 2.
            Row(adminGrid, adminCell / 3, caption, control, (adminCell % 3) * 2);
            ++adminCell;
        } else {
            auto *ages = new QHBoxLayout;
            ages->addWidget(new QLabel(caption, panel));
            // Wide enough for four digits plus 16 pixels for the frame and margins.
            control->setFixedWidth(control->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
            ages->addWidget(control);
            paraGrid->addLayout(ages, 0, paraCell++, Qt::AlignLeft);
        }
    }
    // Columns 1, 3 and 5 hold the controls and share the spare width; the caption columns keep
    // their own size.
    for (int c = 1; c < 6; c += 2)
        adminGrid->setColumnStretch(c, 1);
    // These members are shortcuts to controls the table has just created. They would be null if
    // the table dropped the name or changed its kind, and PostOrgPara and the unlocking read them
    // without a test.
    edtOrgID = qobject_cast<QLineEdit *>(OrgParaControl(QStringLiteral("edtOrgID")));
    edtAPP_Server_Address = qobject_cast<QLineEdit *>(OrgParaControl(QStringLiteral("edtAPP_Server_Address")));
    edtExpiringDate = qobject_cast<DateEdit *>(OrgParaControl(QStringLiteral("edtExpiringDate")));

    // The pictures sit on the parameter panel: they answer only while it is unlocked.
    auto *pictures = new QHBoxLayout;
    // The sizes, images, labels and both handler arrays are parallel to ParaReq::OrgPictures, as
    // are pictureImage and the fixed indexes in the double-click handlers. Another picture needs
    // an entry in all of them.
    const QSize sizes[] = {QSize(400, 90), QSize(400, 110), QSize(120, 120)};
    QLabel **images[] = {&imgOrg_Title, &imgInterface_Title, &imgOrg_Logo};
    QLabel **labels[] = {&lbOrgTitle, &lbInterfaceTitle, &lbOrgLogo};
    const auto &defs = ParaReq::OrgPictures();
    for (size_t i = 0; i < defs.size(); ++i) {
        auto *cell = new QVBoxLayout;
        *labels[i] = MakeLabel(plOrgPara, defs[i].label, QString::fromUtf8(defs[i].labelText));
        *images[i] = MakeLabel(plOrgPara, defs[i].image);
        QLabel *image = *images[i];
        image->setFixedSize(sizes[i]);
        // The picture is stretched to the fixed size, so its proportions are not kept.
        image->setScaledContents(true);
        image->setFrameShape(QFrame::Box);
        image->setCursor(Qt::PointingHandCursor);
        auto *opacity = new QGraphicsOpacityEffect(image);
        opacity->setOpacity(0.9);
        image->setGraphicsEffect(opacity);
        cell->addWidget(*labels[i]);
        cell->addWidget(image);
        cell->addStretch(1);
        pictures->addLayout(cell);
        using Handler = void (TFrmPara::*)();
        const Handler sets[] = {&TFrmPara::imgOrg_TitleDblClick, &TFrmPara::imgInterface_TitleDblClick,
                                &TFrmPara::imgOrg_LogoDblClick};
        const Handler deletes[] = {&TFrmPara::lbOrgTitleDblClick, &TFrmPara::lbInterfaceTitleDblClick,
                                   &TFrmPara::lbOrgLogoDblClick};
        // A double-click on the picture sets or replaces it, one on the label above deletes it.
        // The member pointer is copied into the lambda because the array lives for just one pass
        // of the loop.
        new EventWatcher(image, {QEvent::MouseButtonDblClick}, this, [this, set = sets[i]](QEvent *) {
            const ListReads::Scope reads(readFailures);
            (this->*set)();
        });
        new EventWatcher(*labels[i], {QEvent::MouseButtonDblClick}, this,
                         [this, remove = deletes[i]](QEvent *) { (this->*remove)(); });
    }
    pictures->addStretch(1);
    // The pictures go in the first row below the check boxes, counted by rounding up: six boxes
    // fill rows 1 and 2, and 1 + (6 + 3) / 4 gives row 3.
    paraGrid->addLayout(pictures, 1 + (checkCell + 3) / 4, 0, 1, 4);
    column->addWidget(plOrgPara_Admin);
    column->addWidget(plOrgPara);
    column->addStretch(1);

    plOrgs = Panel(tabOrgs, "plOrgs");
    ListOrgsPanel = new TParaList(plOrgs, "ListOrgs", false);
    ListOrgs = ListOrgsPanel->List;
    plOrgs->layout()->addWidget(ListOrgsPanel);
    plOrgs->setFixedWidth(340);
    page->addWidget(scroll, 1);
    page->addWidget(plOrgs);

    connect(ListOrgs, &QListWidget::itemDoubleClicked, this, [this] {
        const ListReads::Scope reads(readFailures);
        ListOrgsDblClick();
    });
    connect(btnAddOrg, &QPushButton::clicked, this, [this] {
        const ListReads::Scope reads(readFailures);
        btnAddOrgClick();
    });
}

QWidget *TFrmPara::OrgParaControl(const QString &name) const
{
    // This edit belongs to the new-organisation panel and is not made from the table, so it is not
    // in the map. Other unknown names give null.
    if (name == QLatin1String("edtServerAddress"))
        return edtServerAddress;
    return orgParaControls.value(name);
}

// ==== parameters ================================================================================

PostOutcome TFrmPara::PostOrgPara(ParaValue &value)
{
    TDM *dm = DM();
    // Has to come before the body is built, because the body carries dm->FunctionPass.
    dm->GetFunctionPass();
    // Carries both the user's organisation and the one shown. The target is read from edtOrgID, so
    // that edit must hold the organisation whose values are on the page.
    const Json body = ParaReq::OrgParaBody(dm->OrgID, TrimText(edtOrgID->text()), dm->StaffID, value.key, value.value,
                                           value.title, dm->FunctionPass);
    return dm->CallCentral(ParaReq::SetParaInterface, UrlSegment(dm->StaffID), body) ? PostOutcome::Sent
                                                                                     : PostOutcome::Refused;
}

void TFrmPara::LoadOrgPara(const QString &orgID)
{
    TDM *dm = DM();
    const ListReads::Scope reads(readFailures);
    const JsonPtr reply = dm->CallCentralGet(QStringLiteral("APP_Org_Get_Para"), UrlSegment(orgID));
    // A failed read leaves before any control is touched: the former values stay and the panels
    // keep their state.
    if (!reply) {
        readFailures.Note();
        return;
    }
    {
        const ParaLoadingScope loading(ParaLoading);
        for (const ParaReq::OrgParaField &field : ParaReq::OrgParaFields()) {
            QWidget *control = OrgParaControl(QString::fromLatin1(field.widget));
            const QString key = HintOf(control);
            switch (field.kind) {
            case ParaReq::FieldKind::Edit:
            case ParaReq::FieldKind::Date:
                // Dates are filled through the same cast as plain edits, which relies on DateEdit
                // being a QLineEdit.
                FillText(static_cast<QLineEdit *>(control), dm->ReadRowText(reply, 0, key));
                break;
            case ParaReq::FieldKind::Combo:
                FillIndex(static_cast<TClosePopupCombo *>(control), dm->ReadRowInt(reply, 0, key));
                break;
            case ParaReq::FieldKind::Check:
                // Any value other than 0 counts as checked.
                FillChecked(static_cast<QCheckBox *>(control), dm->ReadRowInt(reply, 0, key) != 0);
                break;
            }
        }
    }
    // Taken from the user's own organisation alone. Viewing another one must not change the prefix
    // that btnAddOrgClick puts in front of new codes.
    if (orgID == dm->OrgID)
        OwnOrgPrefix = dm->ReadRowText(reply, 0, QStringLiteral("OrgPrefix"));
    // Locking plOrgPara also stops the picture handlers, since setPicture and deletePicture test
    // whether that panel is enabled.
    plOrgPara_Admin->setEnabled(false);
    plOrgPara->setEnabled(false);
}

// Works on the organisation page and is ignored on the others. Both panels are set from the
// result, so a double-click can lock a panel as well as unlock it.
void TFrmPara::plGridButtonsDblClick()
{
    if (CurrentPage() != ParaReq::tabOrgs)
        return;
    TDM *dm = DM();
    // The decision rests on the user's level, on the shown organisation against the user's own,
    // and on the shown server address against the current host. It must therefore follow a load,
    // which fills those two edits.
    const ParaReq::UnlockState state = ParaReq::UnlockByLevel(dm->UserPower, edtOrgID->text(), dm->OrgID,
                                                              edtAPP_Server_Address->text(), dm->ServerHost);
    plOrgPara_Admin->setEnabled(state.admin);
    plOrgPara->setEnabled(state.para);
}

// ==== managed organisations =====================================================================

void TFrmPara::btnParaOrgsClick()
{
    // The page starts on the user's own organisation, whatever was shown before. The list of
    // managed organisations is read from level 99 upwards.
    TDM *dm = DM();
    OpenPage(btnParaOrgs);
    LoadOrgPara(dm->OrgID);
    LoadOrgImages(dm->OrgID);
    if (dm->UserPower > 98)
        LoadOrgList(ListOrgs);
}

void TFrmPara::LoadOrgList(QListWidget *view)
{
    TDM *dm = DM();
    FillList(
        view,
        [dm] { return dm->QueryRowsCentral(ParaReq::OrgListFields, ParaReq::OrgListSql(dm->OrgID, dm->UserPower)); },
        [](const JsonPtr &rows, int i) {
            // The organisation's ID travels with the list item; ListOrgsDblClick reads it back as
            // "orgid" to know what to load.
            return ParaReq::OrgItem(TDM::ReadArrayText(rows, i, QStringLiteral("OrgName")),
                                    TDM::ReadArrayText(rows, i, QStringLiteral("ExpiringDate")),
                                    TDM::ReadArrayInt(rows, i, QStringLiteral("OrgFuncType")),
                                    TDM::ReadArrayText(rows, i, QStringLiteral("OrgID")));
        });
}

void TFrmPara::ListOrgsDblClick()
{
    QListWidgetItem *item = ListOrgs->currentItem();
    // The current item can exist without being selected, so both are tested before the page moves
    // to another organisation.
    if (!item || !item->isSelected())
        return;
    const QString orgID = ItemValue(item, QStringLiteral("orgid"));
    LoadOrgPara(orgID);
    LoadOrgImages(orgID);
}

void TFrmPara::btnAddOrgClick()
{
    TDM *dm = DM();
    const QString code = TrimText(edtNewOrgID->text());
    const QString name = TrimText(edtNewOrgName->text());
    const QString shortName = TrimText(edtNewOrgCode->text());
    // Code, name and short name are required; the server address may stay empty and is sent that
    // way.
    if (code.isEmpty() || name.isEmpty() || shortName.isEmpty())
        return;
    // Only the levels that are shown the panel may add.
    if (dm->UserPower != 188 && dm->UserPower < 199)
        return;
    if (dm->ConfirmYesNo(QStringLiteral("是否确定添加该赛事管理机构？")) != DialogService::Yes)
        return;
    dm->GetFunctionPass();
    // Level 188 creates organisations below its own: with prefix 12 and code 345 the new ID is
    // 12345. Levels from 199 up use the code as typed, while 189 to 198 have already returned
    // above.
    const QString newOrgID = dm->UserPower == 188 ? OwnOrgPrefix + code : code;
    const Json body = ParaReq::NewOrgBody(dm->OrgID, dm->StaffID, newOrgID, name, shortName,
                                          TrimText(edtServerAddress->text()), dm->FunctionPass);
    const JsonPtr reply = dm->CallCentral(ParaReq::SetParaInterface, UrlSegment(dm->StaffID), body);
    // On failure the page and the typed entries stay as they are, so the user can correct them and
    // try again.
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("添加机构")));
        return;
    }
    const QString added = dm->ReadRowText(reply, 0, QStringLiteral("orgid"));
    // A reply that does not name the new organisation leaves the page on the one it shows.
    if (!added.isEmpty()) {
        LoadOrgPara(added);
        LoadOrgImages(added);
    }
    // Read again even when the reply did not name the organisation, since the request itself
    // succeeded.
    LoadOrgList(ListOrgs);
}

// ==== pictures ==================================================================================

QLabel *TFrmPara::pictureImage(int index) const
{
    // The index follows the order of ParaReq::OrgPictures and is not checked; callers pass 0 to 2.
    QLabel *const images[] = {imgOrg_Title, imgInterface_Title, imgOrg_Logo};
    return images[index];
}

void TFrmPara::LoadOrgImages(const QString &orgID)
{
    TDM *dm = DM();
    for (size_t i = 0; i < ParaReq::OrgPictures().size(); ++i)
        dm->LoadOrgLogo(orgID, ParaReq::OrgPictures()[i].photoType, pictureImage(int(i)));
}

// Sets or replaces one picture: the parameter panel must be unlocked, then the user confirms and
// picks a file, which is uploaded and the stored picture read back.
void TFrmPara::setPicture(int index)
{
    if (!plOrgPara->isEnabled())
        return;
    TDM *dm = DM();
    const ParaReq::OrgPicture &def = ParaReq::OrgPictures()[size_t(index)];
    QLabel *image = pictureImage(index);
    // An empty label decides the wording: the user is asked about setting a first picture or about
    // replacing the present one.
    const bool empty = image->pixmap().isNull();
    if (dm->ConfirmYesNo(QString::fromUtf8(empty ? def.setQuestion : def.replaceQuestion)) != DialogService::Yes)
        return;
    const QStringList entries = ParaReq::PictureFilterEntries();
    // The dialog opens on filter entry 2 for a picture that must be PNG and on entry 0 otherwise,
    // so the list needs at least three entries.
    const QString file = DialogService::Instance().OpenFileName(OpenDialog1.title, QString(), OpenDialog1.filter,
                                                                entries.at(def.pngOnly ? 2 : 0));
    if (file.isEmpty())
        return;
    // The filter in the dialog is just a preselection, so the extension is tested again. Case does
    // not matter, logo.Png passes, and the file's content is not looked at.
    if (def.pngOnly && AsciiUpper(QFileInfo(file).suffix()) != QLatin1String("PNG")) {
        dm->ShowMessage(QStringLiteral("只支持PNG格式图片"));
        return;
    }
    const QString orgID = TrimText(edtOrgID->text());
    QString message;
    // Any result but 0 is a failure, with its text in message.
    if (dm->SetOrgLogo(orgID, dm->OrgID, file, def.photoType, message) != 0) {
        image->clear();
        dm->ShowMessage(message);
    }
    // Runs after success and failure alike, so the label is loaded from what is stored and not
    // from the chosen file.
    dm->LoadOrgLogo(orgID, def.photoType, image);
}

// Deletes one picture after confirmation. Nothing happens while the panel is locked or when no
// picture is shown.
void TFrmPara::deletePicture(int index)
{
    if (!plOrgPara->isEnabled())
        return;
    TDM *dm = DM();
    const ParaReq::OrgPicture &def = ParaReq::OrgPictures()[size_t(index)];
    QLabel *image = pictureImage(index);
    if (image->pixmap().isNull())
        return;
    if (dm->ConfirmYesNo(QString::fromUtf8(def.deleteQuestion)) != DialogService::Yes)
        return;
    QString message;
    // When the deletion fails the method returns before the label is cleared, so the picture stays
    // visible; after success clearing is enough and nothing is read again.
    if (dm->DeleteOrgLogo(TrimText(edtOrgID->text()), def.photoType, message) != 0) {
        dm->ShowMessage(message);
        return;
    }
    image->clear();
}

void TFrmPara::imgOrg_TitleDblClick()
{
    // The numbers passed by these six handlers are positions in ParaReq::OrgPictures: 0 and 1 for
    // the two titles, 2 for the logo.
    setPicture(0);
}

void TFrmPara::imgInterface_TitleDblClick()
{
    setPicture(1);
}

void TFrmPara::imgOrg_LogoDblClick()
{
    setPicture(2);
}

void TFrmPara::lbOrgTitleDblClick()
{
    deletePicture(0);
}

void TFrmPara::lbInterfaceTitleDblClick()
{
    deletePicture(1);
}

void TFrmPara::lbOrgLogoDblClick()
{
    deletePicture(2);
}
