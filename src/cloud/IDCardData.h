#pragma once
// The record of one read ID card. The ID-card frame owns it; the data module reads,
// saves and registers from it.

#include <QByteArray>
#include <QString>

struct IDCardDataStru
{
    QString KeyText; // the athlete id the card data belong to
    QString Name;
    QString Gender;
    QString Nation;
    QString Birthday;
    QString Address;
    QString IDNumber;
    QString IssuingOrg; // issuing authority
    QString Validity;   // "<begin>-<end>"
    QString StatusText; // the last error message
    int FailedReads = 0;
    QByteArray Photo; // the card picture's bytes
    quint8 ReadFlag = 0;
};
