// Whether a call may change data comes from one table: by the interface's name, and for the
// interfaces that do several things by what the request asks. Every interface the program calls is
// in the table; a name that is not goes out as a write.
#include "CallKinds.h"
#include "Json.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using CallKinds::Kind;

namespace {

// Values go in as JSON strings, so a functype is the text "10" and not a number. Starting from
// Json::object() makes an empty list give an empty object instead of null, which the table test
// below relies on to tell a body without a code from no body at all.
Json Body(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Json body = Json::object();
    for (const auto &[key, value] : pairs)
        body[key] = value;
    return body;
}

// The SQL interface's body as a query sends it (text as it stands) and as a statement does (Base64).
Json SqlQuery(const char *sql)
{
    return Body({{"sqltype", "0"}, {"encoding", "265374"}, {"sqlstr", sql}});
}

// KindOf has to decode the Base64 to judge such a call: the update comes out as a write, the plain
// select as a read, though both are sent with sqltype 1.
Json SqlStatement(const char *sql)
{
    // The Base64 bytes live in a temporary that lasts until the return statement ends. Body copies
    // them into the JSON before that, so the bare pointer is still valid when it is read.
    return Body({{"sqltype", "1"}, {"encoding", "1"}, {"sqlstr", QByteArray(sql).toBase64().constData()}});
}

// A file that cannot be opened reads as empty text, with no error of its own.
QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(CallKinds, EachCallTakesItsKindFromTheTable)
{
    struct Case
    {
        const char *what;
        const char *name;
        // nullptr makes this a null Json, which stands for a call without a body.
        Json body;
        Kind kind;
    };
    // The SQL cases fix that words count by their place. In the query on [Delete], the bracketed
    // name, the quoted 'update it' and the drop after -- are no writes; the comment ends at \n,
    // and UpdateTime after it merely begins like a write, so the whole is a read. An into or a
    // second statement after a semicolon turns a select into a write. Likewise 赛事#G-1001 alone is
    // a read, but with 删除 after it a write.
    const Case cases[] = {
        {"a list read", "APP_Get_GameList", nullptr, Kind::Read},
        {"a save", "APP_Athlete_Modify", Body({{"name", "张三"}}), Kind::Write},
        {"a logo deleted", "APP_Game_Set_Logo", Body({{"functype", "9"}}), Kind::Write},
        {"a name the table does not know", "APP_Save_Thing", nullptr, Kind::Write},
        {"a known name misspelt", "app_get_gamelist", nullptr, Kind::Write},
        {"the empty name", "", nullptr, Kind::Write},
        // SQL through the service, by its statement.
        {"a query", "APP_Open_Sql", SqlQuery("select a, b from Info_Mark where id=1"), Kind::Read},
        {"a query in brackets", "APP_Open_Sql", SqlQuery("  (select count(*) from Info_Mark)"), Kind::Read},
        {"a query naming a write in its text", "APP_Open_Sql",
         SqlQuery("select * from [Delete] where Remark='update it' -- drop\n and UpdateTime>0"), Kind::Read},
        {"a statement sent as one", "APP_Open_Sql", SqlStatement("update Info_Mark set a=1"), Kind::Write},
        {"a query sent as a statement", "APP_Open_Sql", SqlStatement("select a from Info_Mark"), Kind::Read},
        {"a query that fills a table", "APP_Open_Sql", SqlStatement("select a into Temp_Mark from Info_Mark"),
         Kind::Write},
        {"a query followed by a deletion", "APP_Open_Sql", SqlQuery("select a from T; delete from T"), Kind::Write},
        {"a procedure", "APP_Open_Sql", SqlStatement("exec dbo.ProcessLog_Format 'O1' "), Kind::Write},
        {"an insert", "APP_Open_Sql", SqlQuery("INSERT into T values (1)"), Kind::Write},
        {"no statement", "APP_Open_Sql", Body({{"sqltype", "0"}}), Kind::Write},
        // Interfaces that do several things, by what the request asks.
        {"athlete list", "Interface_Athlete_Info_Function", Body({{"functype", "0"}}), Kind::Read},
        {"athlete record", "Interface_Athlete_Info_Function", Body({{"functype", "1"}}), Kind::Read},
        {"athlete made from a card", "Interface_Athlete_Info_Function", Body({{"functype", "10"}}), Kind::Write},
        {"card read", "Interface_Athlete_Info_Function", Body({{"functitle", "idcardinfo"}}), Kind::Read},
        {"card saved", "Interface_Athlete_Info_Function", Body({{"functitle", "idcardsave"}}), Kind::Write},
        {"photo deleted", "Interface_Athlete_Info_Function", Body({{"functitle", "photodelete"}}), Kind::Write},
        {"finger marks read", "Interface_Athlete_Info_Function", Body({{"functitle", "fingermark"}}), Kind::Read},
        {"entry athletes", "Interface_Entry_Function", Body({{"functype", "2"}}), Kind::Read},
        {"entry saved", "Interface_Entry_Function", Body({{"functype", "5"}}), Kind::Write},
        {"entry without a code", "Interface_Entry_Function", Body({}), Kind::Write},
        {"plan viewed", "APP_School_PlanDoc_Func", Body({{"functype", "10"}}), Kind::Read},
        {"plan remark saved", "APP_School_PlanDoc_Func", Body({{"functype", "1"}}), Kind::Write},
        {"report built", "APP_Create_Report", Body({{"reporttype", "31"}}), Kind::Read},
        {"rule document imported", "APP_Create_Report", Body({{"reporttype", "801"}}), Kind::Write},
        {"results read", "Interface_VRS_Arrange_Func", Body({{"functitle", "get_schedule_status"}}), Kind::Read},
        {"results written", "Interface_VRS_Arrange_Func", Body({{"functitle", "set_wind_heat"}}), Kind::Write},
        {"upload name checked", "Interface_VRS_Info_Func", Body({{"functitle", "prepare_result_filename"}}),
         Kind::Read},
        {"result file uploaded", "Interface_VRS_Info_Func", Body({{"functitle", "upload_result_file"}}), Kind::Write},
        {"game named for messages", "APP_Parse_Msg", Body({{"content", "赛事#G-1001"}}), Kind::Read},
        {"a typed message", "APP_Parse_Msg", Body({{"content", "报名#张三"}}), Kind::Write},
        {"a message after the game's name", "APP_Parse_Msg", Body({{"content", "赛事#G-1001 删除"}}), Kind::Write},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A null body is handed over as an empty JsonRef, while Body({}) still arrives as a body
        // that lacks its code. EXPECT lets the remaining cases run after a mismatch.
        EXPECT_EQ(CallKinds::KindOf(QString::fromUtf8(c.name), c.body.is_null() ? JsonRef() : JsonRef(c.body)), c.kind);
    }
}

// The names are gathered from the program itself: every text that names an interface in the
// sources, and every interface the shipped demo rules answer.
TEST(CallKinds, EveryInterfaceTheProgramCallsIsInTheTable)
{
    // Texts of the interfaces' form that name no interface: columns and image fields.
    const QSet<QString> notInterfaces = {
        QStringLiteral("APP_Server_Address"),   QStringLiteral("APP_Server_Port"),
        QStringLiteral("Interface_Title_Logo"), QStringLiteral("Interface_Title_LogoSuffix"),
        QStringLiteral("Interface_LogoSuffix"),
    };
    // One interface really has a blank after its "APP_".
    static const QRegularExpression literal(QStringLiteral("\"((?:APP|Interface|IRS)_ ?[A-Za-z0-9_]*[A-Za-z0-9])\""));
    // Filled from both the sources and the demo rules; as a set it checks a name once however
    // often it is used.
    QSet<QString> called;
    QDirIterator files(QStringLiteral(VSC_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    int fileCount = 0;
    while (files.hasNext()) {
        const QString text = ReadText(files.next());
        ++fileCount;
        // The closing quote must follow the name directly, so a name is found only where it stands
        // whole in one literal. "APP_Game_Set_Logo" gives its text without the quotes, while a
        // bare "APP_" does not match because a letter or digit must end it.
        for (const QRegularExpressionMatch &m : literal.globalMatch(text))
            if (!notInterfaces.contains(m.captured(1)))
                called.insert(m.captured(1));
    }
    // Without this check a wrong source path would leave the set empty and the test would pass
    // with nothing compared.
    ASSERT_GT(fileCount, 100) << "the sources were not found";
    // Two names known to be in the sources, one plain and one with the blank, show that the
    // pattern still catches both forms.
    ASSERT_TRUE(called.contains(QStringLiteral("APP_Game_Set_Logo")));
    ASSERT_TRUE(called.contains(QStringLiteral("APP_ Athlete_Request_Approve")));

    // Unlike the source walk, this one does not go into subfolders.
    QDirIterator rules(QStringLiteral(VSC_DEMO_RULES), {QStringLiteral("*.json")}, QDir::Files);
    int ruleNames = 0;
    while (rules.hasNext()) {
        Json root;
        ASSERT_TRUE(ParseJson(ReadText(rules.next()), root)) << rules.filePath().toStdString();
        // A rule file may hold its list under "rules" or be the list itself. The reference points
        // into root, so root must outlive the loop over it.
        const Json &list = root.is_object() && root.contains("rules") ? root["rules"] : root;
        for (const Json &rule : list)
            if (rule.is_object() && rule.contains("interface") && rule["interface"].is_string()) {
                called.insert(FromUtf8(rule["interface"].get<std::string>()));
                // Counts entries, not distinct names; it only has to show that rules were read.
                ++ruleNames;
            }
    }
    ASSERT_GT(ruleNames, 0) << "the demo rules were not found";

    // Gathered first so that one failure names every absent interface; sorting gives a stable
    // message, since a QSet has no fixed order.
    QStringList missing;
    for (const QString &name : called)
        if (!CallKinds::Known(name))
            missing << name;
    missing.sort();
    EXPECT_TRUE(missing.isEmpty()) << "interfaces with no kind: " << missing.join(u' ').toStdString();
    // Keeps the exception list honest: a name the table knows cannot be left out of the scan by
    // adding it there.
    for (const QString &name : notInterfaces)
        EXPECT_FALSE(CallKinds::Known(name)) << name.toStdString();
}
