#pragma once
// The coach-plan page's texts built from its state: request paths and bodies, the tree of
// plan counts, list items, upload names and the remark rules and codec. Pure functions.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace PlanRules {

// ---- tree ----
struct CoachTreeQuery
{
    QString orgID, staffID, ownerID;
    int treeOption = 1;
    int onlyWithPlans = 1;
    bool byCoach = true;
    bool ofSchool = true;
    QString sport; // sent only when not empty
};
QString CoachTreeUrl(const CoachTreeQuery &query);
// The page's word when the user's login names neither a school nor a unit whose plans it lists.
inline const QString NoPlanOwnerText = QStringLiteral("当前用户未关联学校或单位，无法列出训练计划");

// One node of the plan tree; leaves carry their row's keys.
struct CoachTreeNode
{
    QString caption;
    Json data; // null except on leaves
    std::vector<CoachTreeNode> children;
};
// Rows grouped in the order they come: project group, document type, coach or month, leaf.
// The root's caption gets the total, the other nodes theirs when above 0.
CoachTreeNode BuildCoachTree(const QString &ownerName, const Json &rows, bool byCoach);
inline constexpr int CoachLeafDepth = 5;

// ---- list ----
QString CoachPlanListUrl(const QString &orgID, const QString &schoolID, const QString &staffID,
                         const QString &planYear, const QString &planMonth, int docClass, int docType);
struct PlanItem
{
    QString text;
    QString detail;
    Json data;
};
PlanItem PlanListItem(const Json &rows, int i);
enum class PlanKind { Plan, Summary, Meeting };
PlanKind PlanKindOf(int docType);
QString PlanListLabel(const QString &coachName, const QString &planYear, const QString &planMonth, int plans,
                      int summaries, int meetings);

// ---- view, delete, upload ----
QString StaffWithPass(const QString &staffID, const QString &pass);
Json PlanViewBody(const QString &orgID, const QString &schoolID, const QString &docID, const QString &staffID,
                  const QString &pass);
QString PlanDeleteUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &planStaffID,
                      const QString &docID);
// .PDF, .DOC and .DOCX in any case.
bool PlanFileAccepted(const QString &path);
struct UploadNaming
{
    bool attachShown = false;
    bool formatChecked = false;
    QString sportLabel;
    QString category;
    QString nameLabel;
};
// The name a coach's file is stored under; "" keeps the file's own name. serverDate is asked
// only when the name needs the date.
QString PlanUploadName(const QString &path, const UploadNaming &naming, const std::function<QString()> &serverDate);
QString PlanRuleCheckUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &name);
QString PlanUploadUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &planStaffID,
                      const QString &planDate, int docID, int docType, int pageNo, const QString &fileName);
QString SportsListUrl(const QString &orgID, const QString &staffID);

// ---- remarks ----
enum RemarkKind { Technical = 0, Medical = 1, Manage = 2 };
inline constexpr int RemarkKinds = 3;
QString RemarkField(int kind);  // technical_remark ...
QString RemarkAuthor(int kind); // technical_staff ...
QString RemarkSaveFunc(int kind);  // "3", "4", "2"
QString RemarkClearFunc(int kind); // "6", "7", "" (none)
bool RemarkDocType(int docType);   // 104, 110
bool RemarkWritable(int kind, int role, int power, int docType);
bool RemarkClearable(int kind, int role, int power, const QString &author, const QString &userName);

struct RemarkView
{
    bool shown = false;
    std::array<bool, RemarkKinds> enabled{};
    bool deleteShown = false;
};
RemarkView RemarkRules(int role, int power, int docType, const QString &userName,
                       const std::array<QString, RemarkKinds> &remarks, const std::array<QString, RemarkKinds> &authors);

// Lines each ended by CR LF, in code page 936 when every character fits, else UTF-8 with a
// byte-order mark; Base64 on one line.
QString EncodeRemark(const QStringList &lines);
QString DecodeRemark(const QString &base64);
Json RemarkBody(const QString &orgID, const QString &funcType, const QString &docID, const QString &staffID,
                const QString *content, const QString &pass);

} // namespace PlanRules
