// Picture numbers follow the data module's list (StandardImageList).
#include "ButtonImages.h"

#include <QAbstractButton>
#include <QWidget>

#include <utility>

// Walks a fixed table of button names and picture positions and sets the icon on the matching
// buttons below form. Buttons must already exist and carry their object names when this runs; one
// created or named later keeps the icon it has. A table name that form does not contain is passed
// over, so one table serves forms with different sets of buttons. The numbers are zero-based
// positions in images, so reordering that list changes the pictures without any error.
void SetButtonImages(QWidget *form, const QList<QIcon> &images)
{
    // Which picture of the shared list each button shows.
    // clang-format off
    static const std::pair<const char *, int> pictures[] = {
        {"RectBtClose", 35},          {"btnClose", 35},
        {"btnCloseBigImage", 35},     {"btnTurnLeft", 10},
        {"btnTurnRight", 11},         {"btnQuery", 1},
        {"btnSave_Athlete", 2},       {"btnDeleteAthlete", 3},
        {"btnPhotoTake", 5},          {"btnPhotoDelete", 3},
        {"btnFinger1", 18},           {"btnFinger2", 18},
        {"btnIDCardQuery", 17},       {"btnStartIDCard", 17},
        {"btnAddAthlete", 4},         {"btnToEntry", 6},
        {"btnSaveCoach", 2},          {"btnReadResultByID", 17},
        {"btnAddResult", 4},          {"btnAddCulture_Enroll", 4},
        {"btnAddTitle_Enroll", 4},    {"btnToEntry2", 6},
        {"btnToEntry3", 6},           {"btnAddTitle", 4},
        {"btnAddCultureResult", 4},   {"btnToEntry4", 6},
        {"btnReport_Test", 9},        {"btnAddTestTitle", 4},
        {"btnAddTestResult", 4},      {"btnToEntry5", 6},
        {"btnReport_Outline", 9},     {"btnAddOutlineTitle", 4},
        {"btnAddOutline", 4},         {"btnToEntry6", 6},
        {"btnSave_Level", 2},         {"btnAdd_Level", 4},
        {"btnAddPic_Publish", 4},     {"btnDelPic_Publish", 3},
        {"btnToEntry7", 6},           {"btnSave_Family", 2},
        {"btnAdd_Family", 4},         {"btnBackEntry", 6},
        {"btnSave_Resume", 2},        {"btnAdd_Resume", 4},
        {"btnToEntry9", 6},           {"btnSaveDescribed", 2},
        {"btnSaveChecked", 2},        {"btnSaveSpecial", 2},
        {"btnSavePhysiological", 2},  {"btnSaveDiagnose", 2},
        {"btnSaveAdviced", 2},        {"btnMatchFinger", 18},
        {"btnSetNoFinger", 8},        {"btnApproveFail", 8},
        {"btnApproveOK", 7},          {"btnApproveUndo", 14},
        {"btnDeclare", 15},           {"btnDeclareCancel", 14},
        {"btnInfoEntry", 16},         {"btnModify_Athlete", 16},
        {"btnQueryTotal", 1},         {"btnReport", 9},
        {"btnRequest", 15},           {"btnReturnSchool", 6},
        {"btnRequestApproveBack", 6}, {"btnRequestApproveCancel", 14},
        {"btnRequestApproveModify", 16}, {"btnRequestApproveOK", 7},
        {"btnRequestApproveReturn", 8}, {"btnApproveCancel", 14},
        {"btnApproveFail2", 8},       {"btnApproveOK2", 7},
        {"btnRequestApplying", 15},   {"btnStartCard", 17},
        {"btnDeleteCard", 3},         {"btnRequestUndo", 14},
        {"btnZoomDown", 13},          {"btnZoomUp", 12},
        {"btnCloseTraining", 35},     {"btnClosePublish", 35},
        {"btnAddUnitDeclare", 4},     {"btnBackJudgeResume", 6},
        {"btnSave_Coach", 2},         {"btnDelete_Coach", 3},
        {"btnAddStaff", 4},           {"btnModify_Staff", 16},
        {"btnFunc", 16},              {"btnJudgeResume", 16},
        {"btnSchoolCancel", 14},      {"btnInitPassword", 18},
        {"btnSaveEntry", 2},          {"btnDeleteEntry", 3},
        {"btnOpen_Notice", 4},        {"btnOpen_CoachPlan", 4}};
    // clang-format on
    for (const auto &[name, index] : pictures) {
        // A short list leaves the affected buttons as they were instead of reading past its end.
        // With 18 images the last position is 17: btnIDCardQuery (17) gets its picture, while
        // btnFinger1 (18) and btnClose (35) are skipped. An empty list changes nothing.
        if (index >= images.size())
            continue;
        // The match is exact and case-sensitive, so renaming a button in a form means renaming it
        // in the table too.
        const QString objectName = QString::fromLatin1(name);
        // The search goes through all levels below form, not just its direct children, and sets
        // every button of that name, should there be several. Asking for QAbstractButton leaves
        // out other widgets that happen to share the name.
        for (QAbstractButton *b : form->findChildren<QAbstractButton *>(objectName))
            b->setIcon(images.at(index));
    }
}
