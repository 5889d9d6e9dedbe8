/*
 * Builds a fresh world for one fingerprint test and tears it down again. SetUp writes images,
 * sounds and an ini file to a temporary folder, starts the local service, and installs scripted
 * dialogs, a sound recorder and device factories. OpenForm then wires the callbacks and shows the
 * form, and whatever the form does comes back through the record, the played list and the raw
 * device pointers. The callbacks are plain functions that share one global pointer, so they work
 * only between SetUp and TearDown.
 */
#pragma once
// A fingerprint form against the service stand-in, on stand-in devices the test presses itself.
#include "AppSettings.h"
#include "DialogService.h"
#include "FingerModule.h"
#include "FingerSketch.h"
#include "ServiceStandIn.h"
#include "SoundPlayer.h"
#include "finger/FingerStandIn.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

struct MatchCall
{
    int code;
    QString athleteID;
    QString fingerName;
    // Compares code, athlete and finger together, so a test can check a whole list of calls with
    // one equality.
    bool operator==(const MatchCall &) const = default;
};

// What the host's callbacks received.
struct HostRecord
{
    QList<int> workEnds;
    QList<MatchCall> matchOK, matchFail;
    int shows = 0, hides = 0, freed = 0;
    std::function<void()> onMatch; // run inside a match callback
};
// The callbacks carry no context argument, so they find the current test's record here. They
// dereference it unchecked, so it must be set before one can fire.
inline HostRecord *host = nullptr;

extern "C" {
inline void RecordWorkEnd(int32_t finger)
{
    host->workEnds.append(finger);
}
inline void RecordMatchOK(int32_t code, const char16_t *id, const char16_t *finger)
{
    // The call is stored before onMatch runs, so the hook already sees its own entry. fromUtf16
    // copies up to the terminating zero, so the record doesn't depend on the caller's buffers.
    host->matchOK.append({code, QString::fromUtf16(id), QString::fromUtf16(finger)});
    if (host->onMatch)
        host->onMatch();
}
inline void RecordMatchFail(int32_t code, const char16_t *id, const char16_t *finger)
{
    host->matchFail.append({code, QString::fromUtf16(id), QString::fromUtf16(finger)});
    if (host->onMatch)
        host->onMatch();
}
inline void RecordShow()
{
    ++host->shows;
}
inline void RecordHide()
{
    ++host->hides;
}
}

class FingerTest : public ::testing::Test
{
protected:
    static inline const QString SignKey = QStringLiteral("c2djpawmPm2qEDzhQg2lPPAgqhoxty95PPV7hc4iRYAvHSM4");
    static inline const QString EncryptKey = QStringLiteral("ZW6lcdgbdB5wWQo=");

    void SetUp() override
    {
        // A failed assertion returns from SetUp at once and the test body is skipped, but TearDown
        // still runs, so it has to cope with a half-built fixture.
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath(QStringLiteral("fingers"));
        QDir(dir.path()).mkpath(QStringLiteral("sounds"));
        DrawFinger(5).save(path(QStringLiteral("fingers/a.png")));
        // Sound names are matched whatever their case.
        for (const char *name : {"Please.wav", "camera.wav", "Pass.wav", "false.wav", "no1.wav"}) {
            QFile sound(path(QStringLiteral("sounds/") + QString::fromLatin1(name)));
            ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
            sound.write("RIFF");
        }
        QFile ini(path(QStringLiteral("test.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The form's settings get the same two keys that are handed to the service below, so both
        // sides agree.
        ini.write(QStringLiteral("[Cloud]\nSignKeyText=%1\nEncryptKeyText=%2\n[Finger]\nDefaultHost=finger.invalid\n"
                                 "StandInFolder=fingers\n")
                      .arg(SignKey, EncryptKey)
                      .toUtf8());
        // Closing flushes the buffered text to disk before Load opens the file by its path.
        ini.close();
        ASSERT_TRUE(AppSettings::Instance().Load(path(QStringLiteral("test.ini"))));

        standIn = std::make_unique<ServiceStandIn>(SignKey, EncryptKey);
        ASSERT_TRUE(standIn->Start());
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(0, QStringLiteral("OK")));

        auto scripted = std::make_unique<ScriptedDialogs>();
        // Take the raw pointer before the move, which leaves the unique_ptr empty.
        dialogs = scripted.get();
        DialogService::SetInstance(std::move(scripted));
        SoundPlayer::SetRecorder(&played);
        host = &record;

        const QString folder = path(QStringLiteral("fingers"));
        // Each factory runs only when a device is asked for, and then notes the newest one before
        // giving away ownership. They capture this, so TearDown must replace them before the
        // fixture dies.
        SetFingerDevices({[this, folder] {
                              auto made = std::make_unique<FingerEngineStandIn>(folder);
                              engine = made.get();
                              return std::unique_ptr<FingerEngineDevice>(std::move(made));
                          },
                          [this, folder] {
                              auto made = std::make_unique<FingerSensorStandIn>(folder);
                              sensor = made.get();
                              return std::unique_ptr<FingerSensorDevice>(std::move(made));
                          }});
        FingerModule::Reset();
    }

    void TearDown() override
    {
        FingerModule::Reset();
        // Objects released with deleteLater normally wait for the event loop. Delivering those
        // events here destroys them while the recorder, dialogs and host are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetFingerDevices({});
        SoundPlayer::SetRecorder(nullptr);
        DialogService::SetInstance(nullptr);
        host = nullptr;
        AppSettings::Instance().Clear();
    }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }

    // A shown form on the stand-in service with the host's callbacks.
    TFingerForm *OpenForm(int fingerType = 1)
    {
        // Callbacks, server and user are set before ShowForm, so they are in place when the form
        // appears. The finger type is chosen before the athlete is set.
        FingerModule::SetAfterWorkEnd(&RecordWorkEnd);
        FingerModule::SetAfterMatchOK(&RecordMatchOK);
        FingerModule::SetAfterMatchFail(&RecordMatchFail);
        FingerModule::SetOrgServer(standIn->Host(), standIn->Port());
        FingerModule::SetUserID(QStringLiteral("U1"));
        FingerModule::ShowForm();
        TFingerForm *form = FingerModule::Form();
        form->myFingerBioKeyFrame->Sounds()->SetFolder(path(QStringLiteral("sounds")));
        form->myFingerFrame->Sounds()->SetFolder(path(QStringLiteral("sounds")));
        FingerModule::SetFingerType(fingerType);
        FingerModule::SetAthlete(QStringLiteral("A1"), QStringLiteral("张三"), QStringLiteral("S1"),
                                 QStringLiteral("O1"));
        return form;
    }

    // The sound file names asked for, in order.
    QStringList Sounds() const
    {
        // Paths are cut to the file name, so an entry ending in sounds/no1.wav becomes no1.wav,
        // and tests needn't know the temporary folder.
        QStringList names;
        for (const QString &file : played)
            names.append(QFileInfo(file).fileName());
        return names;
    }

    static Json FingerRow(const QString &athlete, const QString &finger, int engineType, const QByteArray &templ)
    {
        // Every value is sent as text: engine type 10 becomes "10" and the template becomes
        // base64. The finger type is fixed at "1", matching OpenForm's default.
        return Json{{"athleteid", ToUtf8(athlete)},
                    {"fingername", ToUtf8(finger)},
                    {"fingertype", "1"},
                    {"enginetype", ToUtf8(QString::number(engineType))},
                    {"fingermark", templ.toBase64().toStdString()}};
    }

    // Declared first, so destroyed last: the folder outlives the other members.
    QTemporaryDir dir;
    std::unique_ptr<ServiceStandIn> standIn;
    ScriptedDialogs *dialogs = nullptr;
    QStringList played;
    HostRecord record;
    // Not owned, and null until the matching factory has run, so read these only after the form
    // has created its devices.
    FingerEngineStandIn *engine = nullptr;
    FingerSensorStandIn *sensor = nullptr;
};
