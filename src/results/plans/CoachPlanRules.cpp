/*
 * Turns the coach-plan page's state and the service's JSON rows into request paths, request
 * bodies, captions and permission flags. Rows are read through one tolerant accessor, so a missing
 * row or column becomes empty text instead of an error. The tree and list builders show a row's
 * readable document type but store its numeric code under "doctype", next to the ids that the path
 * and body builders take as arguments. The remark functions share one index order, technical,
 * medical, manage, for fields, authors, function codes and permissions. No state is kept between
 * calls, so they can be made in any order.
 */
#include "CoachPlanRules.h"

#include "TextUtil.h"
#include "UrlPath.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace PlanRules {

namespace {

// Empty text stands for rows that are not an array, an index out of range, a row that is not an
// object and an absent key alike; callers cannot tell these apart.
QString Cell(const Json &rows, int i, const char *key)
{
    if (!rows.is_array() || i < 0 || i >= int(rows.size()) || !rows[size_t(i)].is_object())
        return QString();
    const Json *value = FindKeyTwoWay(rows[size_t(i)], QString::fromLatin1(key));
    return value ? JsonText(*value) : QString();
}

QString Total(int n)
{
    return QStringLiteral("【共") + QString::number(n) + QStringLiteral("篇】");
}

// A node whose documents are counted while it is open; closing writes its count.
struct OpenNode
{
    // Not owned: it points into a parent's children vector, so it stays valid only while that
    // vector does not reallocate.
    CoachTreeNode *node = nullptr;
    int count = 0;
    void close()
    {
        // A count of 0 leaves the caption bare, and a null node makes closing harmless, as happens
        // before the first row. Clearing both fields afterwards keeps a second close from adding
        // the count twice.
        if (node && count > 0)
            node->caption += Total(count);
        node = nullptr;
        count = 0;
    }
};

} // namespace

QString CoachTreeUrl(const CoachTreeQuery &q)
{
    // The service reads these by position, so the order matters. The two flags run opposite ways:
    // byCoach true gives "1", ofSchool true gives "0". The optional sport goes last, where leaving
    // it out shifts nothing.
    QStringList segments{q.orgID,
                         q.staffID,
                         q.ownerID,
                         QString::number(q.treeOption),
                         QString::number(q.onlyWithPlans),
                         q.byCoach ? QStringLiteral("1") : QStringLiteral("0"),
                         q.ofSchool ? QStringLiteral("0") : QStringLiteral("1")};
    if (!q.sport.isEmpty())
        segments << q.sport;
    return UrlPath(segments);
}

// One pass over the rows, opening a new node whenever a key differs from the previous row's. Only
// neighbouring rows are merged: groups A, B, A give three group nodes. With two rows of the same
// group, type and coach counting 2 and 3, each of those nodes and the root end in 【共5篇】.
CoachTreeNode BuildCoachTree(const QString &ownerName, const Json &rows, bool byCoach)
{
    CoachTreeNode root{ownerName, Json(), {}};
    // Children are reserved up front: open nodes are held by pointer while rows are added.
    const int n = rows.is_array() ? int(rows.size()) : 0;
    // No node can get more children than there are rows, so reserving n at each level guarantees
    // that push_back never moves a node some OpenNode still points to.
    root.children.reserve(size_t(n));
    // Unset differs from every text, even an empty one, so the first row opens a node at each
    // level although its group or type may be blank.
    std::optional<QString> group, type, name, month;
    OpenNode groupNode, typeNode, levelNode;
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const QString g = Cell(rows, i, "groupname");
        const QString t = Cell(rows, i, "doctype");
        const QString who = Cell(rows, i, "name");
        const QString year = Cell(rows, i, "planyear");
        const QString mon = Cell(rows, i, "planmonth");
        const QString counts = Cell(rows, i, "counts");
        if (group != g) {
            group = g;
            // Forgetting the lower keys forces new type and level nodes under the new group even
            // when their texts repeat. The old type and level nodes are closed further down in
            // this same row, before their pointers are replaced.
            type.reset();
            name.reset();
            month.reset();
            groupNode.close();
            root.children.push_back({g, Json(), {}});
            groupNode.node = &root.children.back();
            groupNode.node->children.reserve(size_t(n));
        }
        if (type != t) {
            type = t;
            name.reset();
            month.reset();
            typeNode.close();
            groupNode.node->children.push_back({t, Json(), {}});
            typeNode.node = &groupNode.node->children.back();
            typeNode.node->children.reserve(size_t(n));
        }
        // The fourth level is the coach or the year and month run together; the leaf caption below
        // shows whichever of the two is not used here.
        const QString level4 = byCoach ? who : year + mon;
        std::optional<QString> &key = byCoach ? name : month;
        if (key != level4) {
            key = level4;
            (byCoach ? month : name).reset();
            levelNode.close();
            typeNode.node->children.push_back({level4, Json(), {}});
            levelNode.node = &typeNode.node->children.back();
            levelNode.node->children.reserve(size_t(n));
        }
        // The number feeds the sums at all levels, while the leaf caption prints the count text as
        // received.
        const int k = ParseInt(counts, 0);
        total += k;
        groupNode.count += k;
        typeNode.count += k;
        levelNode.count += k;
        Json leaf = Json::object();
        for (const char *field : {"schoolid", "groupname", "staffid", "planyear", "planmonth", "docclass"})
            leaf[field] = JsonStr(Cell(rows, i, field));
        // The row's "doctype" is the text used as the type node's caption; requests need the
        // number, which comes from "doctypeint".
        leaf["doctype"] = JsonStr(Cell(rows, i, "doctypeint"));
        leaf["name"] = JsonStr(who);
        const QString caption = (byCoach ? year + mon : who) + QStringLiteral("【") + counts + QStringLiteral("篇】");
        levelNode.node->children.push_back({caption, std::move(leaf), {}});
    }
    // The last node of each level has no following row to close it, so its total is written here.
    groupNode.close();
    typeNode.close();
    levelNode.close();
    // Unlike the inner nodes, the root shows its total even when it is 0.
    root.caption += Total(total);
    return root;
}

QString CoachPlanListUrl(const QString &orgID, const QString &schoolID, const QString &staffID,
                         const QString &planYear, const QString &planMonth, int docClass, int docType)
{
    return UrlPath({orgID, schoolID, staffID, planYear, planMonth, QString::number(docClass), QString::number(docType)});
}

PlanItem PlanListItem(const Json &rows, int i)
{
    PlanItem item;
    item.text = Cell(rows, i, "docname");
    // Pairs an author column with its label; an author's name is appended to the title only when
    // that column is filled, in this order.
    const std::pair<const char *, QString> authors[] = {{"manage_staff", QStringLiteral("\t队伍意见【")},
                                                        {"technical_staff", QStringLiteral("\t科研意见【")},
                                                        {"medical_staff", QStringLiteral("\t医务意见【")}};
    for (const auto &[key, prefix] : authors)
        if (const QString who = Cell(rows, i, key); !who.isEmpty())
            item.text += prefix + who + QStringLiteral("】");
    item.detail = Cell(rows, i, "doctype") + QStringLiteral("\t文档日期:") + Cell(rows, i, "plandate") +
                  QStringLiteral("\t上传时间:") + Cell(rows, i, "doctime") + QStringLiteral("\t文档大小:") +
                  Cell(rows, i, "docsize");
    item.data = Json::object();
    for (const char *key : {"docid", "docname", "filename", "docstatus"})
        item.data[key] = JsonStr(Cell(rows, i, key));
    item.data["doctype"] = JsonStr(Cell(rows, i, "doctypeint"));
    for (const char *key : {"staffid", "schoolid", "technical_remark", "medical_remark", "manage_remark",
                            "technical_staff", "medical_staff", "manage_staff", "technical_time", "medical_time",
                            "manage_time"})
        item.data[key] = JsonStr(Cell(rows, i, key));
    return item;
}

PlanKind PlanKindOf(int docType)
{
    // Must come before the range test, since 110 is also above 105. So 105 is a plan, 106 a
    // summary, 110 a meeting and 111 a summary again.
    if (docType == 110)
        return PlanKind::Meeting;
    return docType > 105 ? PlanKind::Summary : PlanKind::Plan;
}

QString PlanListLabel(const QString &coachName, const QString &planYear, const QString &planMonth, int plans,
                      int summaries, int meetings)
{
    return coachName + u' ' + planYear + planMonth + QStringLiteral("共有训练计划：") + QString::number(plans) +
           QStringLiteral("篇") + QStringLiteral("，训练总结：") + QString::number(summaries) + QStringLiteral("篇") +
           QStringLiteral("，例会记录：") + QString::number(meetings) + QStringLiteral("篇");
}

// Delete, rule check and upload paths carry both values as one segment; the JSON bodies send them
// as separate fields.
QString StaffWithPass(const QString &staffID, const QString &pass)
{
    return staffID + u'|' + pass;
}

Json PlanViewBody(const QString &orgID, const QString &schoolID, const QString &docID, const QString &staffID,
                  const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["functype"] = "10";
    body["schoolid"] = JsonStr(schoolID);
    body["docid"] = JsonStr(docID);
    body["staffid"] = JsonStr(staffID);
    body["functionpass"] = JsonStr(pass);
    return body;
}

QString PlanDeleteUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &planStaffID,
                      const QString &docID)
{
    return UrlPath({orgID, StaffWithPass(staffID, pass), planStaffID, docID});
}

// The result includes the dot and starts at the last one: "a.b.docx" gives ".DOCX", a name without
// a dot gives empty text.
static QString UpperExtension(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? QString() : AsciiUpper(fileName.mid(dot));
}

bool PlanFileAccepted(const QString &path)
{
    const QString ext = UpperExtension(QFileInfo(path).fileName());
    return ext == QStringLiteral(".PDF") || ext == QStringLiteral(".DOC") || ext == QStringLiteral(".DOCX");
}

QString PlanUploadName(const QString &path, const UploadNaming &naming, const std::function<QString()> &serverDate)
{
    const QString name = QFileInfo(path).fileName();
    const QString ext = UpperExtension(name);
    // The base ends at the first dot while the extension starts at the last, so "a.b.pdf" yields
    // base "a" and extension ".PDF".
    const int dot = name.indexOf(u'.');
    const QString base = dot < 0 ? name : name.left(dot);
    if (!naming.attachShown || !naming.formatChecked || naming.category.isEmpty())
        return QString();
    // Empty parts are dropped before counting. "x.pdf" has one part and gets the server date after
    // the labels; "x|y.pdf" has two and becomes the labels followed by "y.PDF". No parts, or three
    // and more, give no special name.
    const QStringList parts = base.split(u'|', Qt::SkipEmptyParts);
    const QString head = naming.sportLabel + naming.category + naming.nameLabel;
    if (parts.size() == 1)
        return head + (serverDate ? serverDate() : QString()) + ext;
    if (parts.size() == 2)
        return head + parts[1] + ext;
    return QString();
}

QString PlanRuleCheckUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &name)
{
    return UrlPath({orgID, StaffWithPass(staffID, pass), QString(), name});
}

QString PlanUploadUrl(const QString &orgID, const QString &staffID, const QString &pass, const QString &planStaffID,
                      const QString &planDate, int docID, int docType, int pageNo, const QString &fileName)
{
    return UrlPath({orgID, StaffWithPass(staffID, pass), planStaffID, planDate, QString::number(docID),
                    QString::number(docType), QString::number(pageNo), fileName});
}

QString SportsListUrl(const QString &orgID, const QString &staffID)
{
    return UrlPath({orgID, QStringLiteral("0"), staffID});
}

// ---- remarks ----

QString RemarkField(int kind)
{
    // Entries follow the order of RemarkKind. An index outside it is clamped, here and in the
    // three lookups below: -1 reads as Technical, 5 as Manage.
    static const char *const names[] = {"technical_remark", "medical_remark", "manage_remark"};
    return QString::fromLatin1(names[std::clamp(kind, 0, 2)]);
}

QString RemarkAuthor(int kind)
{
    static const char *const names[] = {"technical_staff", "medical_staff", "manage_staff"};
    return QString::fromLatin1(names[std::clamp(kind, 0, 2)]);
}

QString RemarkSaveFunc(int kind)
{
    static const char *const codes[] = {"3", "4", "2"};
    return QString::fromLatin1(codes[std::clamp(kind, 0, 2)]);
}

QString RemarkClearFunc(int kind)
{
    static const char *const codes[] = {"6", "7", ""};
    return QString::fromLatin1(codes[std::clamp(kind, 0, 2)]);
}

bool RemarkDocType(int docType)
{
    return docType == 104 || docType == 110;
}

// Role 30 is split by power: 0 writes the technical remark, 1 the medical, 6 and above the manage
// remark, each only for document types 104 and 110. Role 23 with power 3 or more writes the manage
// remark for any type.
bool RemarkWritable(int kind, int role, int power, int docType)
{
    switch (kind) {
    case Technical:
        return role == 30 && power == 0 && RemarkDocType(docType);
    case Medical:
        return role == 30 && power == 1 && RemarkDocType(docType);
    case Manage:
        return (role == 30 && power >= 6 && RemarkDocType(docType)) || (role == 23 && power >= 3);
    default:
        return false;
    }
}

// Only the remark's own author may clear it, and a remark without an author is cleared by nobody.
// The manage remark asks more of role 23 than writing does: power 4 can write it but not clear it.
bool RemarkClearable(int kind, int role, int power, const QString &author, const QString &userName)
{
    if (author.isEmpty() || author != userName)
        return false;
    switch (kind) {
    case Technical:
        return role == 30 && power == 0;
    case Medical:
        return role == 30 && power == 1;
    case Manage:
        return (role == 30 || role == 23) && power >= 6;
    default:
        return false;
    }
}

RemarkView RemarkRules(int role, int power, int docType, const QString &userName,
                       const std::array<QString, RemarkKinds> &remarks, const std::array<QString, RemarkKinds> &authors)
{
    RemarkView view;
    view.shown = RemarkDocType(docType);
    for (int k = 0; k < RemarkKinds; ++k) {
        // A filled remark is locked for everyone and has to be cleared before it can be written
        // again. The single delete flag turns on if at least one filled remark is clearable by
        // this user.
        if (!remarks[size_t(k)].isEmpty()) {
            view.enabled[size_t(k)] = false;
            view.deleteShown = view.deleteShown || RemarkClearable(k, role, power, authors[size_t(k)], userName);
        } else {
            view.enabled[size_t(k)] = RemarkWritable(k, role, power, docType);
        }
    }
    return view;
}

QString EncodeRemark(const QStringList &lines)
{
    // Code page 936 would turn what it cannot hold into "?"; such text goes as marked UTF-8.
    const QByteArray narrow = LinesToCp936(lines);
    // The round trip detects loss: a character replaced by "?" decodes as "?", the lines no longer
    // match, and the UTF-8 form is sent.
    const QByteArray bytes = LinesFromCp936(narrow) == lines ? narrow : LinesToMarkedUtf8(lines);
    return QString::fromLatin1(bytes.toBase64());
}

// Lines come back joined by a bare LF, not the CR LF used for sending. By default fromBase64 skips
// characters outside the alphabet, so damaged input raises no error.
QString DecodeRemark(const QString &base64)
{
    return LinesFromCp936(QByteArray::fromBase64(base64.toLatin1())).join(u'\n');
}

Json RemarkBody(const QString &orgID, const QString &funcType, const QString &docID, const QString &staffID,
                const QString *content, const QString &pass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["functype"] = JsonStr(funcType);
    body["docid"] = JsonStr(docID);
    body["staffid"] = JsonStr(staffID);
    // A null pointer leaves the key out entirely, while a pointer to empty text still sends
    // "content".
    if (content)
        body["content"] = JsonStr(*content);
    body["functionpass"] = JsonStr(pass);
    return body;
}

} // namespace PlanRules
