/*
 * Gives the program one shared QString per interface name, so that callers use a constant instead
 * of retyping the text. Each constant is inline, which keeps a single object however many sources
 * include the header. Nothing here checks a name or maps it to another, so a mistyped letter goes
 * unnoticed until the name is used.
 */
#pragma once
// Interface names of the staff record's pictures, linked data, commands and rights, as the
// service spells them (the two picture readers really differ in case).

#include <QString>

namespace StaffIf {
inline const QString PhotoStatus = QStringLiteral("APP_Get_Coach_PhotoStatus");
inline const QString PhotoGet = QStringLiteral("APP_Coach_Get_pic");
// Only the case of the last word separates this from PhotoGet: "_Pic" here, "_pic" there. Merging
// the two, or comparing names without regard to case, would lose the difference.
inline const QString EntryPictureGet = QStringLiteral("APP_Coach_Get_Pic");
inline const QString PhotoDelete = QStringLiteral("APP_Coach_Delete_Pic");
// Handed to the photo frame, which keeps it and uploads through its own interface.
inline const QString PhotoSave = QStringLiteral("APP_Coach_Save_Pic");

inline const QString ResumeList = QStringLiteral("APP_Coach_Get_Resume");
inline const QString ResumeSave = QStringLiteral("APP_Coach_Save_Resume");
inline const QString TrainingList = QStringLiteral("APP_Coach_Get_Training");
inline const QString TrainingSave = QStringLiteral("APP_Coach_Save_Training");
inline const QString ResearchList = QStringLiteral("APP_Coach_Get_Research");
inline const QString ResearchSave = QStringLiteral("APP_Coach_Save_Research");
// Resume, training and research each have a list and a save name, but no delete name of their own.
// DeleteBody in StaffLinkedRequests.cpp writes the kind of entry into the body as "functype".
inline const QString LinkedDelete = QStringLiteral("APP_Coach_Delete_Info");
inline const QString JudgeScore = QStringLiteral("APP_Judge_Get_Score");
inline const QString JudgeResumeList = QStringLiteral("APP_Judge_Get_Resume");
inline const QString JudgeResumeSave = QStringLiteral("APP_Judge_Save_Resume");

inline const QString StaffModify = QStringLiteral("APP_Staff_Modify");
inline const QString Declare = QStringLiteral("APP_Coach_Enroll_Declare");
inline const QString DeclareUndo = QStringLiteral("APP_Coach_Enroll_Undo");
inline const QString SchoolCancel = QStringLiteral("APP_School_User_Cancel");
inline const QString InitPassword = QStringLiteral("APP_User_Init_Password");
inline const QString GroupNo = QStringLiteral("APP_Staff_GroupNo");

inline const QString SportsList = QStringLiteral("APP_Get_Staff_Sports");
inline const QString SportAdd = QStringLiteral("APP_Add_StaffSport");
inline const QString SportDelete = QStringLiteral("APP_Delete_StaffSport");
inline const QString UnitDeclareAdd = QStringLiteral("APP_Add_UnitDeclare");
inline const QString UnitDeclareDelete = QStringLiteral("APP_Delete_UnitDeclare");
inline const QString UnitDeclareSet = QStringLiteral("APP_Staff_Set_UnitDeclare");
inline const QString GameAdd = QStringLiteral("APP_Add_StaffGame");
inline const QString GameDelete = QStringLiteral("APP_Delete_StaffGame");
} // namespace StaffIf
