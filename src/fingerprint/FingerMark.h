#pragma once
// One stored fingerprint of an athlete, and the handlers through which a device frame
// reports to the fingerprint form.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

struct FingerMark
{
    QString AthleteID;
    QString FingerName;
    int FingerType = 0;
    int EngineType = 0;
    int Loaded = 0;
    QByteArray Template;
};
using FingerMarkList = QList<FingerMark>;

// code, finger number, finger name
using FingerTakeHandler = void (*)(int, int, const QString &);
using FingerWorkEndHandler = void (*)(int);
// code, athlete id, finger name, template, picture (nullptr: none); 0 = accepted
using FingerUploadHandler = int (*)(int, const QString &, const QString &, const QByteArray &, const QByteArray *);
// The host's match callbacks, passed through unchanged: code, athlete id, finger name.
using FingerMatchHandler = void (*)(int32_t, const char16_t *, const char16_t *);

// Calls a host match callback with texts valid for the call.
inline void CallMatchHandler(FingerMatchHandler handler, int code, const QString &athleteID, const QString &fingerName)
{
    if (handler)
        handler(code, reinterpret_cast<const char16_t *>(athleteID.utf16()),
                reinterpret_cast<const char16_t *>(fingerName.utf16()));
}

// Depth of the module's own event handlers on the stack: a form closed from inside one is
// freed once control has left it.
int &FingerHandlerDepth();
struct FingerHandlerScope
{
    FingerHandlerScope() { ++FingerHandlerDepth(); }
    ~FingerHandlerScope() { --FingerHandlerDepth(); }
    FingerHandlerScope(const FingerHandlerScope &) = delete;
    FingerHandlerScope &operator=(const FingerHandlerScope &) = delete;
};
