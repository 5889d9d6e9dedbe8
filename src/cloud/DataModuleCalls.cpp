// The data module's cloud-call facade and the readers of the last call's rows.
#include "DataModule.h"

#include "DialogService.h"
#include "OutcomeWords.h"
#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QDateTime>

namespace {
// Selects the InterfaceFunc entry point. callOrganisation treats anything but Anon and WithText as
// WithUser. callCentral tests for Anon alone, so a WithText passed there would go out as a user
// call without its text.
enum CallKind { WithUser, Anon, WithText };

const QString expiredMessage = QStringLiteral("数据连接已失效，请重新登录！");
const QString invalidReply = QStringLiteral("无效的接口返回值！");
} // namespace

// ---- the family of calls --------------------------------------------------------------------

JsonPtr TDM::callOrganisation(int kind, const QString &interfaceName, const QString &urlPart, JsonRef body,
                              const QString &text, bool forceWait)
{
    // The idle count is cleared before the request goes out and whatever comes back, so a failed
    // call counts as activity just like a successful one.
    IdleTicks = 0;
    switch (kind) {
    case Anon:
        return InterfaceFunc->CallAnon(0, ServerHost, ServerPortText, interfaceName, urlPart, body, forceWait);
    case WithText:
        return InterfaceFunc->CallWithText(0, ServerHost, ServerPortText, interfaceName, urlPart, text, forceWait);
    default:
        return InterfaceFunc->CallWithUser(0, ServerHost, ServerPortText, interfaceName, urlPart, body, forceWait);
    }
}

// The central address is worked out on each call from ServerHostIndex and the numeric ServerPort,
// so a changed index takes effect on the next call. The ready ServerHost and ServerPortText belong
// to the organisation calls.
JsonPtr TDM::callCentral(int kind, const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    const QString host = CentralHostOf(ServerHostIndex);
    const QString port = QString::number(ServerPort);
    IdleTicks = 0;
    if (kind == Anon)
        return InterfaceFunc->CallAnon(0, host, port, interfaceName, urlPart, body, forceWait);
    return InterfaceFunc->CallWithUser(0, host, port, interfaceName, urlPart, body, forceWait);
}

// Both secure chains end here. Host and port have to switch together on central: mixing the two
// pairs would send the request to one server on the port kept for the other.
JsonPtr TDM::callSecure(bool central, const QString &interfaceName, const QString &urlPart, JsonRef body,
                        const QString &extra, int bodyMode, bool forceWait)
{
    const QString host = central ? CentralHostOf(ServerHostIndex) : ServerHost;
    const QString port = central ? QString::number(ServerPort) : ServerPortText;
    IdleTicks = 0;
    return InterfaceFunc->CallServerMethod(9, host, port, interfaceName, urlPart, body, extra, bodyMode, forceWait);
}

// Speaks of the most recent call, so ask before making another. A text call refused for an expired
// session sets the flag to false, because nothing was sent.
bool TDM::LastAnswerLost() const
{
    return InterfaceFunc->AnswerLost;
}

QString TDM::FailureText(const QString &act, const QString &failedWords) const
{
    return OutcomeText(*InterfaceFunc, act, failedWords);
}

QString TDM::FailedOrUnknown(const QString &act, const QString &failedWords) const
{
    return OutcomeLead(OutcomeUnknown(*InterfaceFunc), act, failedWords);
}

// failedMessage says that the act failed, which cannot be claimed while the outcome is unknown. In
// that case FailureText's wording for the same act takes its place.
QString TDM::FailureMessage(const QString &act, const QString &failedMessage) const
{
    return OutcomeUnknown(*InterfaceFunc) ? FailureText(act) : failedMessage;
}

// The plain form fixes forceWait at false, the Ex form lets the caller choose. The Get, Anon,
// AnonGet and Text pairs below are split the same way.
JsonPtr TDM::CallInterface(const QString &interfaceName, const QString &urlPart, JsonRef body)
{
    return CallInterfaceEx(interfaceName, urlPart, body, false);
}

JsonPtr TDM::CallInterfaceEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    return callOrganisation(WithUser, interfaceName, urlPart, body, QString(), forceWait);
}

JsonPtr TDM::CallInterfaceGet(const QString &interfaceName, const QString &urlPart)
{
    return CallInterfaceGetEx(interfaceName, urlPart, false);
}

// A Get has no kind of its own: it is the user call with a null body, and that is the whole
// difference from CallInterfaceEx.
JsonPtr TDM::CallInterfaceGetEx(const QString &interfaceName, const QString &urlPart, bool forceWait)
{
    return callOrganisation(WithUser, interfaceName, urlPart, nullptr, QString(), forceWait);
}

JsonPtr TDM::CallInterfaceAnon(const QString &interfaceName, const QString &urlPart, JsonRef body)
{
    return CallInterfaceAnonEx(interfaceName, urlPart, body, false);
}

JsonPtr TDM::CallInterfaceAnonEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    return callOrganisation(Anon, interfaceName, urlPart, body, QString(), forceWait);
}

JsonPtr TDM::CallInterfaceAnonGet(const QString &interfaceName, const QString &urlPart)
{
    return CallInterfaceAnonGetEx(interfaceName, urlPart, false);
}

JsonPtr TDM::CallInterfaceAnonGetEx(const QString &interfaceName, const QString &urlPart, bool forceWait)
{
    return callOrganisation(Anon, interfaceName, urlPart, nullptr, QString(), forceWait);
}

JsonPtr TDM::CallInterfaceText(const QString &interfaceName, const QString &urlPart, const QString &text)
{
    return CallInterfaceTextEx(interfaceName, urlPart, text, false);
}

// Unlike the calls with a JSON body, this one tests SessionExpired itself and may refuse without
// sending. The caller sees a null result, as after a failed call, and finds the reason in the last
// code and message.
JsonPtr TDM::CallInterfaceTextEx(const QString &interfaceName, const QString &urlPart, const QString &text,
                                 bool forceWait)
{
    if (SessionExpired) {
        // Nothing is sent. The refusal has its own code: callers that answer "no reply" with the
        // last code must not report the call before's success. It still counts as activity, as
        // every facade call does.
        IdleTicks = 0;
        InterfaceFunc->AnswerLost = false;
        InterfaceFunc->LastCode = ExpiredSessionCode;
        InterfaceFunc->LastMessage = expiredMessage;
        return nullptr;
    }
    return callOrganisation(WithText, interfaceName, urlPart, nullptr, text, forceWait);
}

JsonPtr TDM::CallInterfaceSecureSimple(const QString &interfaceName, const QString &urlPart, JsonRef body)
{
    return CallInterfaceSecure(interfaceName, urlPart, body, false);
}

// The secure calls fill in one default at a time: Simple sets forceWait to false, this one an
// empty extra, CallInterfaceSecureExtra body mode 2, and CallInterfaceSecureCore the organisation
// address. Changing a default in one step also changes the steps that lead into it.
JsonPtr TDM::CallInterfaceSecure(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    return CallInterfaceSecureExtra(interfaceName, urlPart, body, QString(), forceWait);
}

JsonPtr TDM::CallInterfaceSecureExtra(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                      const QString &extra, bool forceWait)
{
    return CallInterfaceSecureCore(interfaceName, urlPart, body, extra, 2, forceWait);
}

JsonPtr TDM::CallInterfaceSecureCore(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                     const QString &extra, int bodyMode, bool forceWait)
{
    return callSecure(false, interfaceName, urlPart, body, extra, bodyMode, forceWait);
}

JsonPtr TDM::CallCentral(const QString &interfaceName, const QString &urlPart, JsonRef body)
{
    return CallCentralEx(interfaceName, urlPart, body, false);
}

JsonPtr TDM::CallCentralEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    return callCentral(WithUser, interfaceName, urlPart, body, forceWait);
}

JsonPtr TDM::CallCentralGet(const QString &interfaceName, const QString &urlPart)
{
    return callCentral(WithUser, interfaceName, urlPart, nullptr, false);
}

JsonPtr TDM::CallCentralAnon(const QString &interfaceName, const QString &urlPart, JsonRef body)
{
    return CallCentralAnonEx(interfaceName, urlPart, body, false);
}

JsonPtr TDM::CallCentralAnonEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    return callCentral(Anon, interfaceName, urlPart, body, forceWait);
}

JsonPtr TDM::CallCentralAnonGet(const QString &interfaceName, const QString &urlPart)
{
    return callCentral(Anon, interfaceName, urlPart, nullptr, false);
}

JsonPtr TDM::CallInterfaceLogin(const QString &interfaceName, const QString &urlPart, JsonRef body)
{
    return CallCentralSecureExtra(interfaceName, urlPart, body, QString(), false);
}

JsonPtr TDM::CallCentralSecureExtra(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                    const QString &extra, bool forceWait)
{
    return CallCentralSecureCore(interfaceName, urlPart, body, extra, 2, forceWait);
}

JsonPtr TDM::CallCentralSecureCore(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                   const QString &extra, int bodyMode, bool forceWait)
{
    return callSecure(true, interfaceName, urlPart, body, extra, bodyMode, forceWait);
}

// ---- outcome, messages, SQL -----------------------------------------------------------------

int TDM::GetLastCode() const
{
    return InterfaceFunc->GetLastCode();
}

QString TDM::GetLastMessage() const
{
    return InterfaceFunc->GetLastMessage();
}

// The wording decides whether the wait is forced, and one of the four words anywhere in the text
// is enough: 成绩表 contains 表 and gives true, 成绩 contains none of them and gives false.
// ParseMessageEx leaves the choice to the caller.
JsonPtr TDM::ParseMessageText(const QString &text)
{
    const bool forceWait =
        text.contains(u"表") || text.contains(u"名单") || text.contains(u"清单") || text.contains(u"秩序单");
    return ParseMessageEx(text, forceWait);
}

JsonPtr TDM::ParseMessageEx(const QString &text, bool forceWait)
{
    IdleTicks = 0;
    return InterfaceFunc->ParseMessage(text, forceWait);
}

JsonPtr TDM::QueryRows(const QString &fieldList, const QString &sql)
{
    IdleTicks = 0;
    return InterfaceFunc->OpenSql(ServerHost, ServerPortText, fieldList, sql);
}

JsonPtr TDM::QueryRowsEx(const QString &fieldList, const QString &sql, int)
{
    return QueryRows(fieldList, sql);
}

JsonPtr TDM::QueryRowsCentral(const QString &fieldList, const QString &sql)
{
    IdleTicks = 0;
    return InterfaceFunc->OpenSql(CentralHostOf(ServerHostIndex), QString::number(ServerPort), fieldList, sql);
}

int TDM::ExecSql(const QString &sql)
{
    IdleTicks = 0;
    return InterfaceFunc->ExecSqlText(ServerHost, ServerPortText, sql);
}

// Refreshes the FunctionPass member and returns it. Requests copy the member while they are built,
// so this has to run before that. It makes a query of its own, so finish reading an earlier reply
// first.
QString TDM::GetFunctionPass()
{
    FunctionPass = LoadFunctionPass(OrgID, StaffID);
    return FunctionPass;
}

QString TDM::LoadFunctionPass(const QString &orgID, const QString &staffID)
{
    // Starts from the pass already held, so a failed query or one without rows gives that back
    // instead of an empty text. A row whose column is empty does replace it.
    QString result = FunctionPass;
    const QString sql = QStringLiteral("select FunctionPass from  Info_Staff where OrgID=") + SqlStr(orgID) +
                        QStringLiteral(" and StaffID=") + SqlStr(staffID) + QStringLiteral(" ");
    const JsonPtr rows = QueryRowsEx(QStringLiteral("FunctionPass"), sql, 0);
    if (rows && rows->is_array() && !rows->empty())
        result = ReadArrayText(rows, 0, QStringLiteral("FunctionPass"));
    return result;
}

QString TDM::GetServerDate(QChar separator)
{
    // A null QChar made into a QString is one character long, not empty, and would put a zero
    // character into the format. With an empty string the format is yyyymmdd; with '-' it is
    // yyyy-mm-dd.
    const QString sep = (separator.unicode() == 0 || separator.unicode() == 20) ? QString() : QString(separator);
    return GetServerDateTime(QStringLiteral("yyyy") + sep + QStringLiteral("mm") + sep + QStringLiteral("dd"));
}

QString TDM::GetServerDateTime(const QString &format)
{
    // The server and the local clock answer in the same format.
    if (CallInterfaceGet(QStringLiteral("APP_Get_FormatDataServerTime"), UrlSegment(format))) {
        const QString text = InterfaceFunc->FirstRowFieldText(QStringLiteral("datetimestr"));
        if (!text.isEmpty())
            return text;
    }
    // GetServerDate writes the month as mm, which means minutes in a Qt pattern, so the format is
    // translated before the local clock uses it.
    return QDateTime::currentDateTime().toString(QtDatePattern(format));
}

QString TDM::EncodeStreamBase64(const QByteArray &stream)
{
    return QString::fromLatin1(stream.toBase64());
}

int TDM::ConfirmYesNo(const QString &text)
{
    return DialogService::Instance().ConfirmYesNo(text);
}

void TDM::ShowMessage(const QString &text)
{
    // The user kept the typing a write would have gone over: the command stops, and nothing failed.
    if (TInterfaceFunc::WriteKept())
        return;
    DialogService::Instance().ShowMessage(text);
}

// ---- hooks ----------------------------------------------------------------------------------

void TDM::SetBeforeCallHook(CallHook hook)
{
    // Copied first and moved afterwards, since the other order would store a moved-from hook. The
    // member keeps its copy even while InterfaceFunc is null. The two setters below follow the
    // same order.
    BeforeCallHook = hook;
    if (InterfaceFunc)
        InterfaceFunc->SetBeforeCall(std::move(hook));
}

void TDM::SetAfterCallHook(CallHook hook)
{
    AfterCallHook = hook;
    if (InterfaceFunc)
        InterfaceFunc->SetAfterCall(std::move(hook));
}

// The type needs the leading :: because the member of the same name hides it inside the class.
void TDM::SetProgressHook(::ProgressHook hook)
{
    ProgressHook = hook;
    if (InterfaceFunc)
        InterfaceFunc->SetProgress(std::move(hook));
}

bool TDM::IsCallWaiting() const
{
    return InterfaceFunc && InterfaceFunc->IsWaiting();
}

// ---- readers of the last call ---------------------------------------------------------------

int TDM::ParseRetMsg(JsonRef reply, QString &message) const
{
    // A null reply returns before message is cleared, so the caller's earlier text survives
    // together with -1. Past this point the old text is gone.
    if (reply.isNull())
        return -1;
    message.clear();
    // The reply envelope or the result object the facade handed out.
    const Json *object = reply.get();
    // A wrapped reply is unpacked to its first result row, a bare object is read as it stands. An
    // empty array, or a result that is no array, leaves nothing to read and ends in -2.
    if (object->is_object() && object->contains("result")) {
        const Json &result = (*object)["result"];
        object = result.is_array() && !result.empty() ? &result[0] : nullptr;
    }
    const Json *ret = object && object->is_object() ? FindKey(*object, QStringLiteral("Ret")) : nullptr;
    if (!ret) {
        message = invalidReply;
        return -2;
    }
    if (const Json *msg = FindKey(*object, QStringLiteral("Msg")))
        message = JsonText(*msg);
    int value = 0;
    // A Ret of "3" with Msg "ok" gives 3 and the message ok. A Ret of "abc" gives -2 like a
    // missing Ret, but message then holds Msg and not the invalid-reply text.
    return TryParseInt(TrimText(JsonText(*ret)), value) ? value : -2;
}

// The reply passed in is not looked at: the value comes from what InterfaceFunc holds of the last
// call. The same goes for the readers below whose JsonRef has no name, so read a reply before
// making the next call.
QString TDM::GetResultField(JsonRef, const QString &key) const
{
    return InterfaceFunc->ResultFieldText(key);
}

JsonPtr TDM::GetFirstDataRow(const JsonPtr &reply, QString &message)
{
    const JsonPtr rows = GetDataRows(reply, message);
    if (!rows || !rows->is_array() || rows->empty())
        return nullptr;
    // The returned row shares ownership with rows, so the array lives as long as the caller holds
    // the row. A bare pointer to the element could dangle.
    return JsonPtr(rows, &(*rows)[0]);
}

JsonPtr TDM::GetFirstRow(JsonRef) const
{
    return InterfaceFunc->FirstRow();
}

QString TDM::GetFirstRowText(JsonRef, const QString &key, QString &message) const
{
    message.clear();
    return InterfaceFunc->FirstRowFieldText(key);
}

QString TDM::ReadFirstRowText(JsonRef, const QString &key) const
{
    return InterfaceFunc->FirstRowFieldText(key);
}

int TDM::GetRowCount(JsonRef, QString &message) const
{
    message.clear();
    return InterfaceFunc->RecordCount();
}

int TDM::ReadRowCount(JsonRef) const
{
    return InterfaceFunc->RecordCount();
}

JsonPtr TDM::GetDataRows(const JsonPtr &reply, QString &message)
{
    message.clear();
    if (!reply)
        return nullptr;
    // Rows already decoded for this very reply are reused. Pointers are compared, not contents, so
    // the reply of an earlier call is decoded again by ReadDataRows. Unlike the readers that
    // ignore their argument, this one goes by the reply it gets.
    if (InterfaceFunc->RowsDecoded && InterfaceFunc->GetResultObject() == reply)
        return InterfaceFunc->GetRows();
    return InterfaceFunc->ReadDataRows(reply);
}

QString TDM::GetRowText(JsonRef, int i, const QString &key, QString &message) const
{
    message.clear();
    return InterfaceFunc->RowFieldText(i, key);
}

QString TDM::ReadRowText(JsonRef, int i, const QString &key) const
{
    return InterfaceFunc->RowFieldText(i, key);
}

int TDM::GetRowInt(JsonRef, int i, const QString &key, QString &message) const
{
    message.clear();
    return InterfaceFunc->RowFieldInt(i, key);
}

int TDM::ReadRowInt(JsonRef, int i, const QString &key) const
{
    return InterfaceFunc->RowFieldInt(i, key);
}

double TDM::ReadRowFloat(JsonRef, int i, const QString &key) const
{
    return InterfaceFunc->RowFieldFloat(i, key);
}

JsonPtr TDM::ReadRowObject(JsonRef, int i, const QString &key) const
{
    return InterfaceFunc->RowFieldObject(i, key);
}

JsonPtr TDM::ReadRowArray(JsonRef, int i, const QString &key) const
{
    return InterfaceFunc->RowFieldArray(i, key);
}

JsonPtr TDM::GetRowArray(JsonRef, int i, const QString &key, QString &message) const
{
    message.clear();
    return InterfaceFunc->RowFieldArray(i, key);
}

// The result points into array and is good only while array lives. Null stands for a bad index, a
// row that is no object and a missing key alike.
const Json *TDM::GetArrayValue(JsonRef array, int i, const QString &key)
{
    // The sign of i is tested before the cast, because -1 as size_t would be a huge number. With
    // three rows, 0 to 2 pass and 3 gives null.
    if (array.isNull() || !array->is_array() || i < 0 || size_t(i) >= array->size())
        return nullptr;
    const Json &row = (*array)[size_t(i)];
    return row.is_object() ? FindKeyTwoWay(row, key) : nullptr;
}

QString TDM::ReadArrayText(JsonRef array, int i, const QString &key)
{
    const Json *value = GetArrayValue(array, i, key);
    return value ? JsonText(*value) : QString();
}

// Only a null array sets message. An index out of range or a missing key gives an empty text with
// an empty message.
QString TDM::GetArrayText(JsonRef array, int i, const QString &key, QString &message)
{
    message.clear();
    if (array.isNull()) {
        message = invalidReply;
        return QString();
    }
    return ReadArrayText(array, i, key);
}

bool TDM::HasArrayText(JsonRef array, int i, const QString &key)
{
    return !TrimText(ReadArrayText(array, i, key)).isEmpty();
}

// 0 comes back for a missing row or key as well as for a real 0; HasArrayText tells them apart.
int TDM::ReadArrayInt(JsonRef array, int i, const QString &key)
{
    return ParseInt(ReadArrayText(array, i, key), 0);
}

double TDM::ReadArrayFloat(JsonRef array, int i, const QString &key)
{
    return ParseFloat(ReadArrayText(array, i, key), 0.0);
}

QString TDM::ReadObjectText(JsonRef object, const QString &key)
{
    if (object.isNull() || !object->is_object())
        return QString();
    const Json *value = FindKeyTwoWay(*object, key);
    return value ? JsonText(*value) : QString();
}

int TDM::ReadObjectInt(JsonRef object, const QString &key)
{
    return ParseInt(ReadObjectText(object, key), 0);
}

QString TDM::GetObjectText(JsonRef object, const QString &key, QString &message)
{
    message.clear();
    if (object.isNull()) {
        message = invalidReply;
        return QString();
    }
    return ReadObjectText(object, key);
}
