#pragma once
// The games page over a data module that talks to the service stand-in.

#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "GridButtonPanel.h"
#include "ListItemData.h"
#include "UForm_GameList.h"

#include <QListWidget>
#include <QPushButton>
#include <memory>

class GamesTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        m.UserFlag = 22;
        m.UserPower = 9;
        m.OrgFuncType = 1;
        m.OrgType = 2;
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("PortalBaseUrl"),
                                         QStringLiteral("https://portal.test"));
        form = std::make_unique<TFrmGameList>();
        // The page as the main window shows it, on its own: wide enough for the counters.
        form->LayoutForm->setParent(nullptr);
        form->LayoutForm->resize(1280, 800);
        form->LayoutForm->show();
    }

    void TearDown() override
    {
        form.reset();
        DataModuleTest::TearDown();
    }

    // The list the service returns, with every other list call answered empty.
    void ServeGames(const Json &rows) { standIn->On(QStringLiteral("APP_Get_GameList"), StandInReply::Rows(rows)); }

    void Load(bool baseLists = false)
    {
        dm->GameListReset = true;
        dm->BaseListsReload = baseLists;
        form->LoadGameList(nullptr);
    }

    QStringList GridNames() const
    {
        QStringList names;
        for (QWidget *button : form->plGridButtons->Buttons())
            names << button->objectName();
        return names;
    }

    QStringList InterfacesCalled() const
    {
        QStringList names;
        for (const auto &request : standIn->Requests())
            names << (request.interfaceName == u"APP_Open_Sql" ? request.sql : request.interfaceName);
        return names;
    }

    std::unique_ptr<TFrmGameList> form;
};
