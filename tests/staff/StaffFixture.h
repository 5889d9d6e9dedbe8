#pragma once
// The staff page over a data module that talks to the service stand-in.

#include "DataModuleFixture.h"
#include "ListItemData.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

class StaffPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &data = MakeDM();
        data.UserFlag = 22;
        data.UserPower = 9;
        data.OrgFuncType = 1;
        ServeFunctionPass(QStringLiteral("FP1"));
        page = std::make_unique<TFrmStaff>();
        standIn->ClearRequests();
    }

    void TearDown() override
    {
        page.reset();
        DataModuleTest::TearDown();
    }

    // Rows of one interface, any request.
    void Serve(const char *interfaceName, Json rows)
    {
        standIn->On(QString::fromLatin1(interfaceName), StandInReply::Rows(std::move(rows)));
    }

    // The staff interface: lists for "functype" 0, the record of the asked "staffid" otherwise.
    void ServeStaff(Json listRows, std::map<std::string, Json> records)
    {
        standIn->On(QStringLiteral("Interface_Staff_Function"), [listRows, records](const RecordedRequest &r) {
            const std::string type = r.decoded.value("functype", "");
            if (type == "0")
                return StandInReply::Rows(listRows);
            const auto it = records.find(r.decoded.value("staffid", ""));
            if (it == records.end())
                return StandInReply::Code(-3, QStringLiteral("没有找到人员资料"));
            return StandInReply::Rows(Json::array({it->second}));
        });
    }

    // Coach S2 of unit 一中, in its second-level unit 一队 of the two the unit has.
    void ServeCoachS2()
    {
        ServeStaff(Json::array(),
                   {{"S2",
                     {{"staffid", "S2"},
                      {"name", "张三"},
                      {"stafftype", "23"},
                      {"unit", "一中"},
                      {"unitdeclare", "一队"},
                      {"userid", "U7"},
                      {"unitdeclarelist", Json::array({{{"unitname", "一队"}}, {{"unitname", "二队"}}})}}}});
    }

    static Json ListRow(const char *id, const char *name)
    {
        return {{"staffid", id}, {"name", name}, {"status", "已审核"}, {"enrollstatus", "已注册"},
                {"unit", "一中"},  {"sport", "篮球"}, {"schoolname", "体校"},  {"birthday", "1980-01-01"}};
    }

    // Names of the interfaces the stand-in received, in order.
    QStringList Interfaces() const
    {
        QStringList names;
        for (const auto &r : standIn->Requests())
            names << r.interfaceName;
        return names;
    }

    // The URL part after the local address and the user id.
    static QString UrlPartOf(const RecordedRequest &r) { return r.suffixParts.mid(2).join(QLatin1Char('/')); }

    std::unique_ptr<TFrmStaff> page;
};
