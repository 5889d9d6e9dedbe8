/*
 * Puts a TFrmAthlete on a new data module whose login is set by hand: staff S1 of organisation 100
 * and school X1. Tests tick the form's check boxes by object name and write small files to import.
 */
#pragma once
// The athlete page on its own, as the organisation manager uses its import tab, over a data
// module that talks to the service stand-in.
#include "DataModuleFixture.h"
#include "QuietFormHost.h"
#include "UForm_Athlete.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

class SubRecordImportTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.StaffID = QStringLiteral("S1");
        d.SchoolID = QStringLiteral("X1");
        d.UserFlag = 22;
        d.UserPower = 9;
        ServeFunctionPass(QStringLiteral("FP1"));
        form = std::make_unique<TFrmAthlete>();
        form->UserStaffID = QStringLiteral("U9");
        form->AthleteType = 11;
        form->Mode = 5;
    }

    void TearDown() override
    {
        // The form goes before the base teardown, the reverse of SetUp.
        form.reset();
        DataModuleTest::TearDown();
    }

    void Tick(const char *name)
    {
        auto *box = form->findChild<QCheckBox *>(QString::fromLatin1(name));
        // A missing box ends just this helper; the calling test runs on, marked as failed.
        ASSERT_NE(box, nullptr) << name;
        box->click();
    }

    QString WriteFile(const QString &relative)
    {
        const QString path = work.filePath(relative);
        // Folders missing on the way to the file are created first.
        QDir().mkpath(QFileInfo(path).path());
        WriteBytes(path, QByteArray("x"));
        return path;
    }

    QuietFormHost host;
    std::unique_ptr<TFrmAthlete> form;
};
