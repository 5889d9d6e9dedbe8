// The module's kept settings and the one window: what a new window receives, what is lost,
// and every way the window closes (once, releasing the device).
#include "FingerTestSupport.h"

// Follows three stages: a window with the defaults, settings made while no window exists, and
// settings made on a window that is already open.
TEST_F(FingerTest, SettingsBeforeTheWindowReachTheWindowAndTheAthleteDoesNot)
{
    FingerModule::ShowForm();
    TFingerForm *first = FingerModule::Form();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->geometry(), QRect(200, 100, 190, 320));
    EXPECT_EQ(first->GetServerHost(), QStringLiteral("finger.invalid"));
    EXPECT_EQ(first->GetServerPort(), 6818);
    EXPECT_EQ(first->GetUserID(), QStringLiteral("Anonymous"));
    EXPECT_EQ(first->GetOrgID(), QStringLiteral("111"));
    EXPECT_TRUE(first->GetAthleteID().isEmpty());
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("指纹管理模块"));
    // Showing again reuses the open window; there is never a second one here.
    FingerModule::ShowForm();
    EXPECT_EQ(FingerModule::Form(), first);
    FingerModule::QuitForm();
    EXPECT_EQ(FingerModule::Form(), nullptr);

    // Kept without a window, handed to the next one; athlete and device are not kept.
    FingerModule::SetPosition(10, 20, 210, 330);
    FingerModule::SetOrgServer(QStringLiteral("org.example"), 7000);
    FingerModule::SetUserID(QStringLiteral("U9"));
    FingerModule::SetAfterFormShow(&RecordShow);
    FingerModule::SetAfterFormHide(&RecordHide);
    FingerModule::SetAthlete(QStringLiteral("A1"), QStringLiteral("张三"), QStringLiteral("S1"), QStringLiteral("O1"));
    FingerModule::SetFingerType(0);
    // Opening hands over the stored position, server, user and callbacks. The athlete and the
    // device kind set just above are dropped, so the ID is empty and the kind is back to 1.
    FingerModule::ShowForm();
    TFingerForm *second = FingerModule::Form();
    EXPECT_EQ(second->geometry(), QRect(10, 20, 210, 330));
    // The inner panel follows the width given to the window.
    EXPECT_EQ(second->plFinger->width(), 210);
    EXPECT_EQ(second->GetServerHost(), QStringLiteral("org.example"));
    EXPECT_EQ(second->GetServerPort(), 7000);
    EXPECT_EQ(second->GetUserID(), QStringLiteral("U9"));
    EXPECT_TRUE(second->GetAthleteID().isEmpty());
    EXPECT_EQ(second->GetFingerType(), 1);
    EXPECT_EQ(record.shows, 1);

    // A window that exists takes the settings at once; only 1 selects the engine.
    FingerModule::SetOrgServer(QStringLiteral("other.example"), 7001);
    EXPECT_EQ(second->GetServerHost(), QStringLiteral("other.example"));
    // Ends on 1 so that the engine panel is also seen coming back; 0, 2 and -1 all select the
    // sensor panel.
    for (int kind : {0, 2, -1, 1}) {
        FingerModule::SetFingerType(kind);
        EXPECT_EQ(second->plFingerBioKey->isHidden(), kind != 1) << kind;
        EXPECT_EQ(second->plFinger->isHidden(), kind == 1) << kind;
    }
    FingerModule::SetFingerType(0);
    FingerModule::SetAthlete(QStringLiteral("A1"), QStringLiteral("张三"), QStringLiteral("S1"), QStringLiteral("O1"));
    // Setting the athlete on an open window writes the name into the title, and SetTitle then
    // replaces it.
    EXPECT_EQ(second->lbTitle->text(), QStringLiteral("张三"));
    FingerModule::SetTitle(QStringLiteral("标题"));
    EXPECT_EQ(second->lbTitle->text(), QStringLiteral("标题"));
    // CloseForm only hides: the same window object remains and the hide callback runs. QuitForm,
    // by contrast, frees it.
    FingerModule::CloseForm();
    EXPECT_EQ(FingerModule::Form(), second);
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(record.hides, 1);
}

// Closes the window in four ways and expects the same result from each: the module forgets it at
// once, the engine is released, and the host hears of one hide.
TEST_F(FingerTest, EveryCloseFreesTheWindowOnceAndReleasesTheEngine)
{
    enum Close { Quit, HideButton, WorkEnd, FailedVerification };
    for (Close how : {Quit, HideButton, WorkEnd, FailedVerification}) {
        record = HostRecord();
        FingerModule::SetAfterFormHide(&RecordHide);
        QPointer<TFingerForm> form = OpenForm(1);
        // Opens the engine first, so that every way of closing has a running device to release.
        form->myFingerBioKeyFrame->SetWorkType(2);
        form->myFingerBioKeyFrame->BeginVerify(10, QStringLiteral("A1"));
        ASSERT_TRUE(engine->Active());
        // Tracks the device object itself and turns null when it is destroyed along with the
        // window.
        QPointer<FingerEngineStandIn> device = engine;
        switch (how) {
        case Quit:
            FingerModule::QuitForm();
            EXPECT_TRUE(form.isNull()); // freed before QuitForm returned
            break;
        case HideButton:
            form->btnHide->click();
            break;
        case WorkEnd:
            form->myFingerBioKeyFrame->btnStopFingerClick();
            break;
        case FailedVerification:
            // The failing reply makes StartMatch close the form by itself; the normal reply is put
            // back afterwards.
            standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(-1));
            FingerModule::StartMatch(QStringLiteral("A1"), QStringLiteral("张三"));
            standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(0));
            break;
        }
        // The module's pointer must already be clear here, though outside QuitForm the window
        // itself may be freed later, from the event loop, which the next line waits for.
        EXPECT_EQ(FingerModule::Form(), nullptr) << how;
        QTRY_VERIFY(form.isNull());
        EXPECT_TRUE(device.isNull()) << how;
        EXPECT_EQ(record.hides, 1) << how;
        FingerModule::QuitForm(); // nothing left to close
    }
}
