// The side panels' data as the service receives it: SQL texts, request bodies in the service's
// order, the teams' list items, the pictures' questions and the documents' classification.
#include "GameSideTables.h"

#include <gtest/gtest.h>

using namespace GameSide;

namespace {
QStringList Pairs(const Json &body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key()) + '=' + QString::fromStdString(it.value().get<std::string>());
    return keys;
}
} // namespace

TEST(GameSideTables, TeamListAndDeleteAllStatements)
{
    EXPECT_EQ(DelegationListFields, "OrgID;GameID;DelegationID;DelegationName;DelegationEnroll;ShortName;ShowOrder;"
                                    "AutoDoubleScore;AutoDoubleMedal;NoScorePlace;Status");
    EXPECT_EQ(DelegationListSql("O1", 1001), "select * from Info_Game_Delegations a  where a.orgid='O1'  and "
                                             "GameID=1001 order by DelegationEnroll,DelegationName ");
    EXPECT_EQ(DeleteAllDelegationsSql("O1", 1001),
              "delete from  Info_Game_delegations   where OrgID='O1'  and GameID=1001");
    // The organisation is quoted, whatever it holds.
    EXPECT_EQ(DeleteAllDelegationsSql("O'1", 7),
              "delete from  Info_Game_delegations   where OrgID='O''1'  and GameID=7");
}

TEST(GameSideTables, TeamItemTextsAndData)
{
    const struct
    {
        const char *showOrder, *shortName, *status;
        bool noScore, doubleScore, doubleMedal;
        const char *text, *detail;
    } cases[] = {
        {"0", "", "0", false, false, false, "一中队", "一中"},
        {"3", "", "", false, false, false, "3-一中队", "一中"},
        {"", "一中", "0", false, false, false, "一中队【一中】", "一中"},
        {"2", "YZ", "1", false, false, false, "2-一中队【YZ】※", "一中"},
        {"x", "", "2", true, false, false, "一中队※", "一中\t不参与总分排名"},
        {"0", "", "0", true, true, true, "一中队", "一中\t不参与总分排名\t自动双计分\t自动双计牌"},
        {"0", "", "0", false, false, true, "一中队", "一中\t自动双计牌"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        DelegationRow row;
        row.orgID = "O1";
        row.gameID = "7";
        row.delegationID = "D1";
        row.name = QStringLiteral("一中队");
        row.enroll = QStringLiteral("一中");
        row.showOrder = c.showOrder;
        row.shortName = QString::fromUtf8(c.shortName);
        row.status = c.status;
        row.noScorePlace = c.noScore;
        row.autoDoubleScore = c.doubleScore;
        row.autoDoubleMedal = c.doubleMedal;
        const ParaReq::ListItemTexts item = DelegationItem(row);
        EXPECT_EQ(item.text, QString::fromUtf8(c.text));
        EXPECT_EQ(item.detail, QString::fromUtf8(c.detail));
        EXPECT_EQ(Pairs(item.data), (QStringList{"OrgID=O1", "GameID=7", "DelegationID=D1"}));
    }
}

TEST(GameSideTables, TeamWriteBodies)
{
    EXPECT_EQ(Pairs(AddDelegationBody("O1", 7, "一中", "", "P")),
              (QStringList{"orgid=O1", "gameid=7", "delegationenroll=一中",
                           "delegationname=", "shortname=", "functionpass=P"}));
    EXPECT_EQ(Pairs(AddDelegationBody("O1", 7, "一中", "一中蓝队", "P")).at(3), "delegationname=一中蓝队");
    EXPECT_EQ(Pairs(DeleteDelegationBody("O1", 7, "D2", "S1", "P")),
              (QStringList{"orgid=O1", "gameid=7", "delegationid=D2", "staffid=S1", "functype=6", "paratype=9",
                           "fieldname=", "fieldvalue=", "fieldtitle=", "functionpass=P"}));
}
