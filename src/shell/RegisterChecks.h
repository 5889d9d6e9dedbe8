#pragma once
// The registration and password-recovery rules of the login window, apart from its widgets:
// the user-type classification, the checks in their order, and the request bodies.

#include "Json.h"

#include <QString>

// What a user-type caption of the registration panel stands for.
struct RegUserKind
{
    int UserType = 0;
    int Power = 0;
    // Caption of the unit and the sport row; empty: the row is hidden.
    QString UnitCaption;
    QString SportCaption;
    bool IdCardEnabled = true;
};
RegUserKind ClassifyRegUserType(const QString &caption);

// The fields a check can send the focus to.
enum class RegField {
    None,
    UserID,
    VerifyCode,
    UserName,
    IDCard,
    PassWord,
    PassWord2,
    OrgKey1,
    UserUnit,
    UserSport,
    NewUserID,
    OldPass,
    NewPass,
    NewPass2
};

// A refused input: the message to show and the field that gets the focus.
struct RegRefusal
{
    QString Message;
    RegField Focus = RegField::None;
    bool IsRefused() const { return !Message.isEmpty(); }
};

// The registration panel's entries as typed.
struct RegistrationInput
{
    QString UserID;
    QString VerifyCode;
    QString UserName;
    QString IDCard;
    QString PassWord;
    QString PassWord2;
    QString OrgKey1;
    QString UserUnit;
    QString UserSport;
    QString CmdOrgID; // the organisation id the program was started with
    int RegUserType = 0;
    int RegPower = 0;
    int RegMode = 0; // 1: participating unit or school (sends a short name)
};

// The checks of a registration in their order; the first that fails is returned.
RegRefusal CheckRegistration(const RegistrationInput &input);
Json RegistrationRequest(const RegistrationInput &input);

// The forgotten-password change: both new passwords trimmed, equal, not empty and strong enough.
RegRefusal CheckPasswordChange(const QString &newPass, const QString &newPass2);
Json InitPasswordRequest(const QString &userID);
Json ChangePasswordRequest(const QString &userID, const QString &verificationPass, const QString &newPass);

// The password as it travels: upper-case hexadecimal MD5 of the trimmed text's UTF-8 bytes.
QString PasswordHash(const QString &password);
