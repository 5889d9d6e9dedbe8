// The data module's lists of a schedule item's documents, of awards and of result data.
#include "DataModule.h"
#include "ListsShared.h"
#include "ListsSql.h"
#include "TextUtil.h"

#include <QListWidget>

namespace {

// Takes the code in either case; anything but M or F, an empty code included, gives the word for
// mixed.
QString DocGenderWord(const QString &gender)
{
    const QString code = AsciiUpper(gender);
    if (code == u"M")
        return QStringLiteral("男子");
    if (code == u"F")
        return QStringLiteral("女子");
    return QStringLiteral("混合");
}

// Builds the tab-separated second line of a document row: the state if wanted, upload time, size,
// then sport and event in brackets.
QString DocDetail(JsonRef rows, int i, int mode)
{
    QString detail;
    const int status = TDM::ReadArrayInt(rows, i, QStringLiteral("DocStatus"));
    // The state is written only for a mode above 0 and only for status 1 or 11. With mode 0 the
    // line starts at the upload time.
    if (mode > 0 && status == 1)
        detail += QStringLiteral("待审核\t");
    else if (mode > 0 && status == 11)
        detail += QStringLiteral("已确认\t");
    detail += QStringLiteral("上传时间:") + RowText(rows, i, "DocTime");
    detail += QStringLiteral("\t大小:") + RowText(rows, i, "DocSize") + u'K';
    // This bracket stays open across the optional event part and is closed in the return, so types
    // from 70 on show the sport alone.
    detail += QStringLiteral("\t(") + RowText(rows, i, "SportName");
    // A type that is no number counts as an event document, like the types below 70.
    const int docType = TDM::ReadArrayInt(rows, i, QStringLiteral("DocType"));
    if (docType < 70)
        detail += DocGenderWord(RowText(rows, i, "Gender")) + RowText(rows, i, "GroupName") +
                  RowText(rows, i, "EventName") + u' ' + RowText(rows, i, "remark");
    return detail + u')';
}

// Selects the first row only when it can be selected, so an empty list or a row that is mere text
// leaves the selection alone.
void SelectFirst(QListWidget *list)
{
    if (list->count() > 0 && (list->item(0)->flags() & Qt::ItemIsSelectable))
        list->setCurrentRow(0);
}

} // namespace

// Lists the documents of a schedule item, with a button that follows each document's status.
// Invalid numbers yield no SQL and end in a message row without a query; a failed query shows its
// error.
void TDM::LoadResultDocList(QListWidget *list, const QString &orgID, const QString &gameID, const QString &sportID,
                            const QString &item, int mode)
{
    if (!list)
        return;
    {
        // The inner block ends the rebuild object's life before SelectFirst runs, so the selection
        // is made on the finished list. Keep the call outside the block.
        ListRebuild rebuild(list);
        const std::optional<QString> sql = ListsSql::ResultDocListSql(orgID, gameID, sportID, item, mode);
        if (!sql) {
            rebuild.AddFailure(QStringLiteral("赛事或日程编号无效！"));
            return;
        }
        const JsonPtr rows = QueryRows(ListsSql::ResultDocFields, *sql);
        if (!rows)
            rebuild.AddFailure(GetLastMessage());
        const int n = RowCountOf(rows);
        for (int i = 0; i < n; ++i) {
            QString text = RowText(rows, i, "DocTypeName");
            // Types from 20 on add the file name after a tab; lower ones show the type name alone.
            if (ReadArrayInt(rows, i, QStringLiteral("DocType")) >= 20)
                text += u'\t' + RowText(rows, i, "FileName");
            const int status = ReadArrayInt(rows, i, QStringLiteral("DocStatus"));
            // Status 1 offers confirming and 11 the further operations; any other status has no
            // button. Mode plays no part here, so with mode 0 a row can have a button without its
            // state in the detail line.
            const QString button = status == 1    ? QStringLiteral("确认")
                                   : status == 11 ? QStringLiteral("操作")
                                                  : QString();
            // The keys are the names stored with the row, the values the query's columns; note
            // that scheduleid comes from Arrange_No.
            const Json data = RowDataAs(rows, i,
                                        {{"orgid", "OrgID"},
                                         {"gameid", "GameID"},
                                         {"sportid", "SportID"},
                                         {"scheduleid", "Arrange_No"},
                                         {"doctype", "DocType"},
                                         {"docstatus", "DocStatus"},
                                         {"hasrecord", "HasRecord"}});
            rebuild.Add(text, DocDetail(rows, i, mode), button, data);
        }
    }
    SelectFirst(list);
}

// Lists the extra points and medals per delegation. It follows the document list's course: an
// invalid game number gives a message row, and the first row is selected once the rebuild object
// is gone.
void TDM::LoadAwardList(QListWidget *list, const QString &orgID, const QString &gameID, const QString &sportID)
{
    if (!list)
        return;
    {
        ListRebuild rebuild(list);
        const std::optional<QString> sql = ListsSql::AwardListSql(orgID, gameID, sportID);
        if (!sql) {
            rebuild.AddFailure(QStringLiteral("赛事编号无效！"));
            return;
        }
        const JsonPtr rows = QueryRows(ListsSql::AwardFields, *sql);
        if (!rows)
            rebuild.AddFailure(GetLastMessage());
        const int n = RowCountOf(rows);
        for (int i = 0; i < n; ++i) {
            QString detail;
            const double score = ReadArrayFloat(rows, i, QStringLiteral("AwardScore"));
            const double medals = ReadArrayFloat(rows, i, QStringLiteral("AwardGolden"));
            // Zero or negative values are left out. A score of 2.5 with 1 medal shows 2.50 and
            // 1.0, parted by a tab; a row with neither keeps an empty detail.
            if (score > 0)
                detail += QStringLiteral("加分:") + QString::asprintf("%.2f", score);
            if (medals > 0)
                detail += QStringLiteral("\t加牌:") + QString::asprintf("%.1f", medals);
            const Json data = RowDataAs(rows, i,
                                        {{"orgid", "OrgID"},
                                         {"gameid", "GameID"},
                                         {"sportid", "SportID"},
                                         {"delegationid", "DelegationID"},
                                         {"awardscore", "AwardScore"},
                                         {"awardgolden", "AwardGolden"}});
            rebuild.Add(RowText(rows, i, "DelegationName"), detail, QString(), data);
        }
    }
    SelectFirst(list);
}

// Lists result data read through a server interface instead of SQL. The document type decides
// which interface and path are used, and unlike the other two lists no row is selected afterwards.
void TDM::LoadResultDataList(QListWidget *list, const QString &orgID, const QString &gameID, const QString &sportID,
                             const QString &schedule, int docType)
{
    Q_UNUSED(orgID) // the path names the logged-in organisation
    if (!list || sportID.isEmpty())
        return;
    ListRebuild rebuild(list);
    const ListsSql::ResultDataCall call = ListsSql::ResultDataRequest(docType, OrgID, gameID, sportID, schedule);
    // An empty interface name means there is nothing to call for this document type, so it ends
    // without a request or a message row.
    if (call.interfaceName.isEmpty())
        return;
    const JsonPtr reply = CallInterfaceGet(call.interfaceName, call.path);
    if (!reply) {
        rebuild.AddFailure(GetLastMessage());
        return;
    }
    QString message;
    const int n = GetRowCount(reply, message);
    for (int i = 0; i < n; ++i) {
        QString detail = ReadRowText(reply, i, QStringLiteral("details"));
        const QString resultDetails = ReadRowText(reply, i, QStringLiteral("resultdetails"));
        // Only type 15 shows the result details in the text, and only when filled; they go into
        // the row's data for every type.
        if (docType == 15 && !resultDetails.isEmpty())
            detail += QStringLiteral("\t[") + resultDetails + u']';
        Json data = Json::object();
        // The reply's fields keep their own names as keys and are stored as text, so numbers such
        // as resultid are strings here too.
        for (const char *key : {"resultdetails", "orgid", "gameid", "sportid", "arrangeno", "resultid"})
            data[key] = ToUtf8(ReadRowText(reply, i, QString::fromUtf8(key)));
        rebuild.Add(ReadRowText(reply, i, QStringLiteral("title")), detail, QStringLiteral("删除"), data);
    }
}
