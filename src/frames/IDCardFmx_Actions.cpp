// What the ID-card frame does with a card it has read: ask the service what it knows of
// the ID number, then register, link, declare or update by the frame's work mode.
#include "IDCardFmx.h"

#include "DataModule.h"
#include "Interface_Function.h"
#include "TextUtil.h"

#include <QLabel>
#include <QThread>
#include <algorithm>
#include <vector>

namespace {

const QString InfoInterface = QStringLiteral("Interface_Athlete_Info_Function");
const QString CardUpdatedText = QStringLiteral("身份证信息已自动更新！");
const QString DeclareFailedText = QStringLiteral("注册申报操作失败：\r");
// The client's code for a call the service never answered: refused, dropped or timed out.
constexpr int NoAnswerCode = -999;

} // namespace

// The status reply, taken whole before any action: every action is a call of its own that
// replaces the client's current rows.
struct CardStatusRows
{
    // The defaults matter: where a reply has no rows, a default Row stands in for the first one.
    // Its idcardstatus of 0 is neither 1 nor 2, so it falls through to the not-found messages.
    struct Row
    {
        int idcardstatus = 0;
        QString athleteid;
        int status = 0;
        int approveback = 0;
        QString validity, idcardorg, unit, sport, schoolid, schoolname;
    };
    std::vector<Row> rows;
    QString badValue; // the first value that is not a whole number
};

namespace {

// Copies the whole reply into plain values. A bad number does not stop the reading: the field
// becomes 0 and the text goes to badValue, which makes ProcessIDCard give up the card before it
// acts on any row.
CardStatusRows readStatusRows(const TDM &dm, const JsonPtr &reply)
{
    CardStatusRows out;
    const int count = dm.ReadRowCount(reply);
    // emptyIsZero is set for status and approveback, which may be empty and then count as 0. For
    // idcardstatus even an empty text has to get through TryParseInt, since that value picks the
    // action.
    auto readInt = [&out](const QString &text, bool emptyIsZero) {
        int value = 0;
        if ((emptyIsZero && text.isEmpty()) || TryParseInt(text, value))
            return value;
        if (out.badValue.isNull())
            out.badValue = text;
        return 0;
    };
    for (int i = 0; i < count; ++i) {
        CardStatusRows::Row row;
        row.idcardstatus = readInt(dm.ReadRowText(reply, i, QStringLiteral("idcardstatus")), false);
        row.athleteid = dm.ReadRowText(reply, i, QStringLiteral("athleteid"));
        row.status = readInt(dm.ReadRowText(reply, i, QStringLiteral("status")), true);
        row.approveback = readInt(dm.ReadRowText(reply, i, QStringLiteral("approveback")), true);
        row.validity = dm.ReadRowText(reply, i, QStringLiteral("validity"));
        row.idcardorg = dm.ReadRowText(reply, i, QStringLiteral("idcardorg"));
        row.unit = dm.ReadRowText(reply, i, QStringLiteral("unit"));
        row.sport = dm.ReadRowText(reply, i, QStringLiteral("sport"));
        row.schoolid = dm.ReadRowText(reply, i, QStringLiteral("schoolid"));
        row.schoolname = dm.ReadRowText(reply, i, QStringLiteral("schoolname"));
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Starts with a line break so that it can be appended straight to a sentence. The school line
// appears only for a row that has a school ID.
QString registeredAtText(const CardStatusRows::Row &row)
{
    QString text = QStringLiteral("\r登记单位：") + row.unit + QStringLiteral("\r登记项目：") + row.sport;
    if (!row.schoolid.isEmpty())
        text += QStringLiteral("\r登记学校：") + row.schoolname;
    return text;
}

} // namespace

Json TIDCard_Frame::statusRequest(const TDM &dm, const QString &idNumber) const
{
    Json body = Json::object();
    body["orgid"] = JsonStr(dm.OrgID);
    body["userid"] = JsonStr(dm.UserID);
    body["mstaffid"] = JsonStr(dm.StaffID);
    body["idcardno"] = JsonStr(idNumber);
    body["unit"] = JsonStr(Unit);
    body["sport"] = JsonStr(Sport);
    body["athletetype"] = JsonStr(QString::number(AthleteType));
    body["schoolid"] = JsonStr(SchoolID);
    body["workmode"] = JsonStr(QString::number(WorkMode));
    body["functionpass"] = JsonStr(dm.FunctionPass);
    body["functitle"] = "idcardstatus";
    return body;
}

void TIDCard_Frame::ProcessIDCard(const QString &idNumber, const QString &)
{
    // The actions work on this copy, so clearing its status text leaves CardData untouched.
    IDCardDataStru card = CardData;
    card.StatusText.clear();
    TDM *dm = DM();
    if (!dm) {
        WorkFlags.Step = 13;
        return;
    }
    const JsonPtr reply = dm->CallInterfaceSecureSimple(InfoInterface, QString(), statusRequest(*dm, idNumber));
    if (!reply) {
        WorkFlags.Step = 13;
        // The service never heard of the card: it is asked again while the card lies there, and the
        // failure is said once, not at every try.
        if (dm->GetLastCode() == NoAnswerCode) {
            // Compared before the next try is arranged. On a repeat try for the same number the
            // method leaves early, and both the label and the status text keep what the first
            // failure wrote.
            const bool first = retryNumber != idNumber;
            RetryLyingCardLater();
            if (!first)
                return;
            lbError->setText(dm->GetLastMessage());
        }
        // Reached by the first unanswered try and by any other failure. The latter is not retried
        // and does not set the label here.
        CardData.StatusText = dm->GetLastMessage();
        return;
    }
    WorkFlags.Step = 13;
    // Any reply ends the waiting retry, and the label loses the failure text that the first try
    // put there.
    if (RetryPending()) {
        forgetRetry();
        lbError->clear();
    }
    const CardStatusRows rows = readStatusRows(*dm, reply);
    // One bad number in any row stops the card in every work mode, before the host is asked and
    // before anything is written.
    if (!rows.badValue.isNull()) {
        showMessage(QStringLiteral("'%1' 不是有效的整数！").arg(rows.badValue));
        return;
    }
    // A card registered (2: to link) or known (1) is acted on and shown next, as a registration is:
    // the host asks about what it shows before anything is sent.
    const bool acts = WorkMode == 3 || std::any_of(rows.rows.begin(), rows.rows.end(), [](const auto &row) {
                          return row.idcardstatus == 1 || row.idcardstatus == 2;
                      });
    // Without a handler the action is allowed. A card that would only lead to a message skips the
    // question and goes on to that message.
    if (acts && OnCardMayAct && !OnCardMayAct())
        return;
    const CardStatusRows::Row first = rows.rows.empty() ? CardStatusRows::Row() : rows.rows.front();
    // The card is compared with the validity and issuing organisation of the first row, or with
    // empty texts when there is none.
    const bool newer = CardIsNewer(card.Validity, card.IssuingOrg, first.validity, first.idcardorg);

    switch (WorkMode) {
    case 3:
        actAutoAdd(*dm, card);
        break;
    case 4:
        actCollectAndDeclare(*dm, card, rows, newer);
        break;
    case 2:
        actCollect(*dm, card, rows, newer);
        break;
    default:
        actQuery(*dm, card, rows, newer);
        break;
    }
}

// Registers the card without looking at the status rows. The call hands back the new athlete's ID
// in newID, which is passed on only when the result is 0.
void TIDCard_Frame::actAutoAdd(TDM &dm, IDCardDataStru &card)
{
    QString newID;
    // A named local, so that it lives until the method ends and spans both the write and the
    // failure message. An unnamed temporary would be gone before the write starts.
    const WriteSubject subject(card.Name + QStringLiteral("的身份证登记"));
    if (dm.RegisterAthleteByIdCard(card, AthleteType, Unit, Sport, newID) == 0) {
        if (OnAthleteAdded)
            OnAthleteAdded(newID, card.Name, Unit, Sport);
    } else {
        showMessage(
            dm.FailureText(QStringLiteral("凭身份证登记注册资料"), QStringLiteral("凭身份证登记注册资料操作失败：\r")));
    }
}

// True only when the card was saved, which is what lets actCollectAndDeclare go on to declare. The
// failure message is shown here, so callers need none of their own.
bool TIDCard_Frame::linkCard(TDM &dm, IDCardDataStru &card, const QString &athleteID)
{
    const WriteSubject subject(card.Name + QStringLiteral("的身份证关联"));
    if (dm.SaveAthleteIdCard(card, athleteID) != 0) {
        showMessage(dm.FailureText(QStringLiteral("关联身份证"), QStringLiteral("关联身份证操作失败：\r")));
        return false;
    }
    if (OnIDCardLinked)
        OnIDCardLinked(athleteID);
    return true;
}

// A declaration is a write of its own: its failure is said for whichever row it was, whatever the
// card's data did; only the words about a row's state wait for the last row.
void TIDCard_Frame::declareRow(TDM &dm, const QString &athleteID)
{
    // Zero is success. After a failure the host is not told of a declaration.
    if (dm.DeclareAthleteNew(athleteID) != 0) {
        showMessage(dm.FailureText(QStringLiteral("注册申报"), DeclareFailedText));
        return;
    }
    if (OnAthleteDeclared)
        OnAthleteDeclared(athleteID);
}

// Handles each row by itself, but keeps messages about a row's state for the last one. With a
// frozen row followed by one of status 0, the first passes silently and the second is declared.
void TIDCard_Frame::actCollectAndDeclare(TDM &dm, IDCardDataStru &card, const CardStatusRows &rows, bool newer)
{
    const size_t count = rows.rows.size();
    for (size_t i = 0; i < count; ++i) {
        const CardStatusRows::Row &row = rows.rows[i];
        const bool last = i + 1 == count;
        if (row.idcardstatus == 1) {
            // Flags 20 and 34 compare the unit, flag 30 the school; for other flags no row counts
            // as foreign. With flag 30 and school "12", a row of school "15" is refused.
            const bool otherUnit = ((dm.UserFlag == 20 || dm.UserFlag == 34) && row.unit != dm.Unit) ||
                                   (dm.UserFlag == 30 && row.schoolid != dm.SchoolID);
            if (otherUnit) {
                // The continue below applies to every foreign row, last or not: it is neither
                // declared nor given the card's data.
                if (last)
                    showMessage(QStringLiteral("该身份证登记在其他单位，没有申报权限！") + registeredAtText(row));
                continue;
            }
            QString message;
            if (row.status == 0) {
                declareRow(dm, row.athleteid);
            } else if (row.status == 1) {
                message = QStringLiteral("该运动员处于冻结状态！不能申报！\r请与管理员联系！");
            } else {
                message = QStringLiteral("该运动员已经申报！不能重复操作！");
            }
            if (last && !newer && !message.isEmpty())
                showMessage(message);
            // The order of the tests matters: the save must run for every row, and only the
            // message depends on the row being last. With last tested first, earlier rows would
            // not be updated.
            if (newer && dm.SaveAthleteIdCard(card, row.athleteid) == 0 && last)
                showMessage(CardUpdatedText);
        } else if (row.idcardstatus == 2) {
            // Declared only once the link is saved; a failed link has already shown its own
            // message.
            if (linkCard(dm, card, row.athleteid))
                declareRow(dm, row.athleteid);
        } else if (last) {
            showMessage(QStringLiteral("该身份证未登记！不能申报！\r\r请先用身份证登记资料！"));
        }
    }
}

// Looks at the first row only. Status 1 is reported and updated if the card is newer, status 2 is
// linked, and anything else, an empty reply included, gives the no-match message.
void TIDCard_Frame::actCollect(TDM &dm, IDCardDataStru &card, const CardStatusRows &rows, bool newer)
{
    const CardStatusRows::Row row = rows.rows.empty() ? CardStatusRows::Row() : rows.rows.front();
    if (row.idcardstatus == 1) {
        showMessage(QStringLiteral("该身份证已经登记!") + registeredAtText(row));
        if (newer && dm.SaveAthleteIdCard(card, row.athleteid) == 0)
            showMessage(CardUpdatedText);
    } else if (row.idcardstatus == 2) {
        linkCard(dm, card, row.athleteid);
    } else {
        showMessage(QStringLiteral("资料中未找到匹配的身份证号，无法关联！"));
    }
}

void TIDCard_Frame::actQuery(TDM &dm, IDCardDataStru &card, const CardStatusRows &rows, bool newer)
{
    const CardStatusRows::Row row = rows.rows.empty() ? CardStatusRows::Row() : rows.rows.front();
    if (row.idcardstatus == 1) {
        // Bit 32 of approveback asks for a save even when the card is not newer: 40 is 32 + 8, so
        // it passes, while 8 alone needs a newer card.
        if (((row.approveback & 32) != 0 || newer) && dm.SaveAthleteIdCard(card, row.athleteid) == 0)
            showMessage(CardUpdatedText);
        // Called for a registered card whether or not anything was saved.
        if (OnIDCardUpdated)
            OnIDCardUpdated(row.athleteid);
    } else if (row.idcardstatus == 2 &&
               ((row.approveback & 8) != 0 || (row.schoolid == SchoolID && dm.UserFlag == 30))) {
        // Status 2 alone is not enough here. The row needs bit 8 of approveback, or user flag 30
        // and the frame's own school; otherwise the card is reported as not registered.
        linkCard(dm, card, row.athleteid);
    } else {
        showMessage(QStringLiteral("该身份证未登记！"));
    }
}

void TIDCard_Frame::LookupIDCardNumber(const QString &athleteID)
{
    TDM *dm = DM();
    // A blank ID or a missing data module leaves the display as it was.
    if (TrimText(athleteID).isEmpty() || !dm)
        return;
    int r = dm->LoadAthleteIdCardInfo(athleteID, CardData);
    // Only -99 gets a second try, after a pause of 10 ms that blocks the calling thread. The
    // second result stands, even if it is -99 again.
    if (r == -99) {
        QThread::msleep(10);
        r = dm->LoadAthleteIdCardInfo(athleteID, CardData);
    }
    if (r != 0) {
        ClearCardDisplay();
        lbError->setText(CardData.StatusText);
        return;
    }
    // The flag is set only when the host was hidden and is shown here, so a host that was already
    // visible is not claimed by the frame.
    if (HostControl && !HostControl->isVisible()) {
        HostControl->show();
        HostShownByFrame = true;
    }
    ShowCardData();
}

void TIDCard_Frame::SetCardDataBase64(const QString &name, const QString &gender, const QString &nation,
                                      const QString &birthDate, const QString &address, const QString &idNumber,
                                      const QString &authority, const QString &validity, const QString &photo)
{
    // Stays empty when there is no photo, and the card is shown all the same.
    QByteArray bytes;
    if (!photo.isEmpty())
        bytes = QByteArray::fromBase64(photo.toLatin1());
    ShowCardValues(name, gender, nation, birthDate, address, idNumber, authority, validity, bytes);
}
