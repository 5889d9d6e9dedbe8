#pragma once
// The athlete page on its own, logged in against the service stand-in, with a main window
// whose enrolment module is the recording test library (or missing).
#include "DataModuleFixture.h"
#include "ListItemData.h"
#include "QuietFormHost.h"
#include "UForm_Athlete.h"
#include "list/AthleteList.h"

#include <QFile>
#include <QLibrary>
#include <QListWidget>
#include <memory>

class EnrollHost final : public QuietFormHost
{
public:
    bool libraryPresent = true;
    int loads = 0;
    EnrollModuleApi *EnrollModule() override { return api.Handle ? &api : nullptr; }
    void LoadEnrollModule() override
    {
        // Counted before the early return, so attempts with the library missing or already loaded
        // count too.
        ++loads;
        if (!libraryPresent || api.Handle)
            return;
        auto lib = std::make_unique<QLibrary>(QStringLiteral(VSC_ENROLL_TEST_LIBRARY));
        if (!lib->load())
            return;
        api.SetOrgServer = reinterpret_cast<EnrollModuleApi::SetOrgServer_t>(lib->resolve("SetOrgServer"));
        api.SetUserID = reinterpret_cast<EnrollModuleApi::SetUserID_t>(lib->resolve("SetUserID"));
        api.SetGame = reinterpret_cast<EnrollModuleApi::SetGame_t>(lib->resolve("SetGame"));
        api.SetTitle = reinterpret_cast<EnrollModuleApi::SetTitle_t>(lib->resolve("SetTitle"));
        api.SetQueryAddon = reinterpret_cast<EnrollModuleApi::SetQueryAddon_t>(lib->resolve("SetQueryAddon"));
        api.GoFitnessResult_Athlete =
            reinterpret_cast<EnrollModuleApi::GoFitnessResult_Athlete_t>(lib->resolve("GoFitnessResult_Athlete"));
        // Set last: EnrollModule() returns null until this point, so a failed load leaves the
        // module looking absent.
        api.Handle = std::move(lib);
    }
    EnrollModuleApi api;
};

class GameResultTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        logPath = work.filePath(QStringLiteral("module.log"));
        qputenv("VSC_MODULE_LOG", logPath.toLocal8Bit());
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.UserFlag = 30;
        d.UserPower = 2;
        d.OrgFuncType = 1;
        d.IsSchoolOrg = 1;
        ServeFunctionPass(QStringLiteral("FP1"));
        // The host registers itself on construction, so it must exist before the page does.
        host = std::make_unique<EnrollHost>();
        form = std::make_unique<TFrmAthlete>();
        form->SchoolID = QStringLiteral("X01");
        form->SchoolName = QStringLiteral("一体校");
    }

    void TearDown() override
    {
        // The page goes first, while its host is still registered.
        form.reset();
        host.reset();
        qunsetenv("VSC_MODULE_LOG");
        DataModuleTest::TearDown();
    }

    void AddAthlete(const QString &id, const QString &name)
    {
        // Passing the list as parent appends the item and gives the list ownership.
        auto *item = new QListWidgetItem(name, form->AthleteList()->ListAthletes);
        SetItemJson(item, Json{{"athleteid", ToUtf8(id)}, {"name", ToUtf8(name)}});
    }

    QStringList TakeLog()
    {
        // Reading consumes the log: a second call returns only lines written since. A missing file
        // gives an empty list, and "a\n\nb\n" gives two lines.
        QFile file(logPath);
        QStringList lines;
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        file.close();
        QFile::remove(logPath);
        return lines;
    }

    std::vector<RecordedRequest> SqlRequests(const QString &pattern) const
    {
        std::vector<RecordedRequest> out;
        // Keeps request order; an empty pattern matches every request that has SQL.
        for (const auto &r : standIn->Requests())
            if (!r.sql.isEmpty() && r.sql.contains(pattern))
                out.push_back(r);
        return out;
    }

    QString logPath;
    std::unique_ptr<EnrollHost> host;
    // Declared after host, so default destruction also releases the page first.
    std::unique_ptr<TFrmAthlete> form;
};
