#pragma once
// The one place that words a failed call for the user, so that no page calls failed what may be
// done. A call's outcome is a known failure, or, for a write that went out and was not answered
// (or not sent again after such a one), unknown. A page names its failure lead; when the outcome
// is unknown the lead gives way to the work it names, without its failure words, in the same
// shape ("\r保存成绩数据失败！\r" -> "\r保存成绩数据：\r", "上传失败--" -> "上传："), and the message
// that follows says the outcome is unknown (LostWriteMessage, NotResentMessage).

#include <QString>

class TInterfaceFunc;

QString OutcomeLead(const QString &failedLead, bool unknown);
// True when the client's last call was a write of unknown outcome.
bool OutcomeUnknown(const TInterfaceFunc &client);
// The lead and the client's last message, as its last call ended.
QString OutcomeText(const TInterfaceFunc &client, const QString &failedLead);
