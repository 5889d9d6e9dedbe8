#pragma once
// The data module: the one object every window reads its session from and reaches the
// service through. Members are grouped by subsystem; each group's bodies live in that
// subsystem's own .cpp files.

#include "IDCardData.h"
#include "Interface_Function.h"
#include "Json.h"

#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class SoundPlayer;

// The central hosts; entry (ServerHostIndex mod 2) serves every central-host call.
// Entries 0 and 1 come from the settings file, the rest stay empty.
inline constexpr int CentralHostCount = 10;
std::array<QString, CentralHostCount> CentralHosts();

// Tree nodes carry their JSON by value in Qt::UserRole of column 0.
Q_DECLARE_METATYPE(Json)
void SetNodeJson(QTreeWidgetItem *item, const Json &node);
Json NodeJson(const QTreeWidgetItem *item);

// What one login gives: the user, the organisation and what the session counts and chose in it.
// A login and an organisation switch make it anew as a whole (TDM::StartSession) and then fill it
// from the reply, so nothing of the session before outlives them, a value added here included.
struct TLoginSession
{
    // Identity and organisation.
    QString UserID;
    QString StaffID;
    QString LoginStaffID;
    QString OrgID;
    QString OrgName;
    int OrgFuncType = 0;
    int OrgType = 0;
    int IsSchoolOrg = 0;
    QString WebPage;
    QString Remark;
    QString UserName;
    int UserFlag = 0;
    int LoginUserFlag = 0;
    int UserPower = 0;
    QString UserPowerText;
    int StatusInt = 0;
    int SchoolAdminMode = 0;
    int SchoolType = 0;
    QString SchoolID;
    QString SchoolName;
    QString Unit;
    QString UnitDeclare;
    QString Sport;
    QString OrgUserID;
    QString FunctionPass;
    QString CoachGroup;
    QString CoachSportGroup;
    QString CoachStaffID;
    QString JudgeStaffID;
    int IdCardFlag = 0;
    int EnableCoachEnroll = 0;
    int EnableJudgeEnroll = 0;
    bool IsSchoolCoach = false;
    bool IsDeclareTime = false;
    bool SportsFlag = false;
    static QString DefaultNonLocalTitle() { return QStringLiteral("外地户籍"); }
    QString NonLocalTitle = DefaultNonLocalTitle();
    static QString DefaultSystemTitle() { return QStringLiteral("dizivovived云终端"); }
    QString SystemTitle = DefaultSystemTitle();
    // The enrolment year: the server's at the login, then that of the to-do item chosen.
    QString ServerYear;
    int IdleTicks = 0;
    int DeclareTicks = 0;
    int InfoType = 0;
    QString GameOrgID;
    int PendingGameID = -1;

    bool operator==(const TLoginSession &) const = default;
};

class TDM final : public QObject, public TLoginSession
{
    Q_OBJECT

public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;
    TDM(const TDM &) = delete;
    TDM &operator=(const TDM &) = delete;

    // ==== session state, start-up and settings =================================================

    void ReadCommandLine(const QStringList &arguments); // arguments as QCoreApplication gives them
    void DataModuleCreate();
    void DataModuleDestroy();

    static QString GetSignKey();
    static QString GetEncryptKey();

    int SelectServerHost();
    void SetMainServer(const QString &host, int port);
    void SetMainServerHost(const QString &host);
    QString CentralHostOf(int index) const; // entry (index mod 2) of CentralHosts

    static int CheckPasswordStrength(const QString &password, QString &message);
    static int FindLocalAddress(QString &address);
    void RebootMachine();

    void SaveLoginSettings();

    // A login or an organisation switch: the session before ends whole (TLoginSession).
    void StartSession() { static_cast<TLoginSession &>(*this) = TLoginSession(); }
    // The login reply's row: a switch takes what its own reply does not give from here.
    Json LoginGiven;
    void WriteVersionInfo();

    // Server and connection.
    std::unique_ptr<TInterfaceFunc> InterfaceFunc;
    QString ServerHost;
    int ServerPort = 6818;
    QString ServerPortText = QStringLiteral("6818");
    int ServerHostIndex = 0;
    QString CentralHost;
    QString LocalIP = QStringLiteral("127.0.0.1");
    int SchoolPort1 = 6859;
    int SchoolPort2 = 6858;
    int EnrollPort1 = 6809;
    int EnrollPort2 = 6808;
    // Time-out of each start-up probe of a central host; an unreachable host must not hold the first window.
    int ProbeTimeoutMs = 3000;
    // The organisation named on the command line; the session's own values are TLoginSession's.
    QString CmdOrgID;

    // Program, versions and folders.
    QString AppVersion = QStringLiteral("8.2.2021.0210");
    QString FingerVersion = QStringLiteral("1.1.2016.0401");
    QString ReportVersion = QStringLiteral("1.1.2016.0401");
    QString SchoolVersion = QStringLiteral("1.1.2016.0401");
    QString EnrollVersion = QStringLiteral("1.1.2016.0401");
    QString ResultVersion = QStringLiteral("1.1.2016.0401");
    QString FileFingerVersion = FingerVersion;
    QString FileReportVersion = ReportVersion;
    QString FileSchoolVersion = SchoolVersion;
    QString FileEnrollVersion = EnrollVersion;
    QString FileResultVersion = ResultVersion;
    QString Platform = QStringLiteral("WIN32");
    QString AppDir;
    QString DocumentsDir;
    QString VersionIniPath;
    QString RegistryKey = QStringLiteral("Software\\Velantro\\Velantro_Sports_Cloud");

    // Saved login settings. SavedPassword lives in the keychain, never in the settings.
    QString CurOrgID;
    int SaveUserPass = 0;
    QString SavedUserID;
    QString SavedPassword;

    // State shared by the windows.
    bool InterfaceTestMode = false;
    bool AutoShowPhoto = false;
    bool SessionExpired = false;
    // The code of a text call refused because the session expired.
    static constexpr int ExpiredSessionCode = -988;
    bool GameListReset = false;
    bool PersonalReset = false;
    bool BaseListsReload = false;
    QStringList WorkList;
    CallHook BeforeCallHook;
    CallHook AfterCallHook;
    ::ProgressHook ProgressHook;
    // Button images of the windows, addressed by index.
    QList<QIcon> ImageList1;

    // ==== cloud-call facade ====================================================================

    // The last call went out and no answer came back: the service may have done it.
    bool LastAnswerLost() const;
    // What a failed write says, led by its words (OutcomeWords.h): the system's failure words and
    // the last message when it failed ("注册申报操作失败：\r"; none: the message alone), the act's
    // name and the message that its outcome is unknown when its answer was lost ("注册申报：\r").
    QString FailureText(const QString &act, const QString &failedWords = QString()) const;
    // The lead alone, for a run's question or message that goes on with the last message.
    QString FailedOrUnknown(const QString &act, const QString &failedWords) const;
    // Where a failure shows its own message without the service's: that message when the write
    // failed, the act's name and the last message when its outcome is unknown.
    QString FailureMessage(const QString &act, const QString &failedMessage) const;

    JsonPtr CallInterface(const QString &interfaceName, const QString &urlPart, JsonRef body);
    JsonPtr CallInterfaceEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallInterfaceGet(const QString &interfaceName, const QString &urlPart);
    JsonPtr CallInterfaceGetEx(const QString &interfaceName, const QString &urlPart, bool forceWait);
    JsonPtr CallInterfaceAnon(const QString &interfaceName, const QString &urlPart, JsonRef body);
    JsonPtr CallInterfaceAnonEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallInterfaceAnonGet(const QString &interfaceName, const QString &urlPart);
    JsonPtr CallInterfaceAnonGetEx(const QString &interfaceName, const QString &urlPart, bool forceWait);
    JsonPtr CallInterfaceText(const QString &interfaceName, const QString &urlPart, const QString &text);
    JsonPtr CallInterfaceTextEx(const QString &interfaceName, const QString &urlPart, const QString &text,
                                bool forceWait);
    JsonPtr CallInterfaceSecureSimple(const QString &interfaceName, const QString &urlPart, JsonRef body);
    JsonPtr CallInterfaceSecure(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallInterfaceSecureExtra(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                     const QString &extra, bool forceWait);
    JsonPtr CallInterfaceSecureCore(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                    const QString &extra, int bodyMode, bool forceWait);
    JsonPtr CallCentral(const QString &interfaceName, const QString &urlPart, JsonRef body);
    JsonPtr CallCentralEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallCentralGet(const QString &interfaceName, const QString &urlPart);
    JsonPtr CallCentralAnon(const QString &interfaceName, const QString &urlPart, JsonRef body);
    JsonPtr CallCentralAnonEx(const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallCentralAnonGet(const QString &interfaceName, const QString &urlPart);
    JsonPtr CallInterfaceLogin(const QString &interfaceName, const QString &urlPart, JsonRef body);
    JsonPtr CallCentralSecureExtra(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                   const QString &extra, bool forceWait);
    JsonPtr CallCentralSecureCore(const QString &interfaceName, const QString &urlPart, JsonRef body,
                                  const QString &extra, int bodyMode, bool forceWait);

    int GetLastCode() const;
    QString GetLastMessage() const;
    JsonPtr ParseMessageText(const QString &text);
    // Saves a report reply's document in Documents and opens it, or opens its address. The
    // subject (what was asked for) joins the reply's title in the file name.
    int OpenReportReply(const JsonPtr &reply, const QString &subject = QString());
    // The title with the subject after it, unless it holds the subject already.
    static QString DocumentTitle(const QString &title, const QString &subject);
    // Writes bytes whole under one safe name in Documents, or in its subfolder of that name
    // (replacing a file of that name), and opens the file; a file no program opens is said
    // with its path, and its folder is opened.
    int SaveAndOpenDocument(const QByteArray &bytes, const QString &name, const QString &folderName = QString());
    // Opens a saved document; when nothing opens it, says where it is and opens its folder.
    void OpenSavedDocument(const QString &path);
    // Opens a document's web address; when no browser opens it, says which address it was.
    bool OpenDocumentAddress(const QString &url);
    JsonPtr ParseMessageEx(const QString &text, bool forceWait);

    JsonPtr QueryRows(const QString &fieldList, const QString &sql);
    JsonPtr QueryRowsEx(const QString &fieldList, const QString &sql, int unused);
    JsonPtr QueryRowsCentral(const QString &fieldList, const QString &sql);
    int ExecSql(const QString &sql);

    QString GetFunctionPass();
    QString LoadFunctionPass(const QString &orgID, const QString &staffID);
    // separator 0 or code 20: no separator.
    QString GetServerDate(QChar separator);
    // format in date-time pattern letters such as "yyyy-mm-dd hh:nn:ss".
    QString GetServerDateTime(const QString &format);
    static QString EncodeStreamBase64(const QByteArray &stream);
    int ConfirmYesNo(const QString &text); // 6 yes, 7 no

    void SetBeforeCallHook(CallHook hook);
    void SetAfterCallHook(CallHook hook);
    void SetProgressHook(::ProgressHook hook);
    // True while a cloud call waits for its reply; timers skip their tick then.
    bool IsCallWaiting() const;

    // ==== reply readers (read the rows of the last call) =======================================

    int ParseRetMsg(JsonRef reply, QString &message) const;
    QString GetResultField(JsonRef reply, const QString &key) const;
    JsonPtr GetFirstDataRow(const JsonPtr &reply, QString &message);
    JsonPtr GetFirstRow(JsonRef reply) const;
    QString GetFirstRowText(JsonRef reply, const QString &key, QString &message) const;
    QString ReadFirstRowText(JsonRef reply, const QString &key) const;
    int GetRowCount(JsonRef reply, QString &message) const;
    int ReadRowCount(JsonRef reply) const;
    JsonPtr GetDataRows(const JsonPtr &reply, QString &message);
    QString GetRowText(JsonRef reply, int i, const QString &key, QString &message) const;
    QString ReadRowText(JsonRef reply, int i, const QString &key) const;
    int GetRowInt(JsonRef reply, int i, const QString &key, QString &message) const;
    int ReadRowInt(JsonRef reply, int i, const QString &key) const;
    double ReadRowFloat(JsonRef reply, int i, const QString &key) const;
    JsonPtr ReadRowObject(JsonRef reply, int i, const QString &key) const;
    JsonPtr ReadRowArray(JsonRef reply, int i, const QString &key) const;
    JsonPtr GetRowArray(JsonRef reply, int i, const QString &key, QString &message) const;
    static QString GetArrayText(JsonRef array, int i, const QString &key, QString &message);
    static const Json *GetArrayValue(JsonRef array, int i, const QString &key);
    static QString ReadArrayText(JsonRef array, int i, const QString &key);
    static bool HasArrayText(JsonRef array, int i, const QString &key);
    static int ReadArrayInt(JsonRef array, int i, const QString &key);
    static double ReadArrayFloat(JsonRef array, int i, const QString &key);
    static int ReadObjectInt(JsonRef object, const QString &key);
    static QString ReadObjectText(JsonRef object, const QString &key);
    static QString GetObjectText(JsonRef object, const QString &key, QString &message);

    // ==== documents, reports, photos and ID-card records =======================================

    void CreateReportDocument(const QString &sql, const QString &fieldList, const QString &colTitles,
                              const QString &colWidths, const QString &pageKey, const QString &title,
                              const QString &subtitle, const QString &bottom, int orientation, int numberColWidth,
                              bool portable, bool returnDoc);
    int CreateGameReport(int gameID, const QString &sportID, int reportType);
    int RequestVerifyCode(const QString &mobile);
    QString GetOrgWebAddress();
    int DeclareAthleteNew(const QString &athleteID);
    int SaveMedicalImage(const QString &athleteID, const QString &trainingDate, int slot, const QStringList *lines);
    int LoadMedicalImage(const QString &athleteID, const QString &trainingDate, int slot, QStringList *lines);
    int LoadAthletePhoto(const QString &athleteID, QByteArray *stream, QLabel *image);
    // 0, -91 (not written), -93 (no photo: nothing written) or the call's code.
    int SaveAthletePhotoFile(const QString &athleteID, const QString &fileName, QLabel *image);
    int LoadCoachPhoto(const QString &staffID, QByteArray *stream, QLabel *image);
    int SaveCoachPhotoFile(const QString &staffID, const QString &fileName, QLabel *image);
    int LoadImageFieldToFile(const QString &tableName, const QString &imageField, const QString &otherField,
                             const QString &condition, const QString &fileName);
    int LoadAthleteIdCardInfo(const QString &athleteID, IDCardDataStru &card);
    int SaveAthleteIdCard(IDCardDataStru &card, const QString &athleteID);
    int RegisterAthleteByIdCard(IDCardDataStru &card, int athleteType, const QString &unit, const QString &sport,
                                QString &newAthleteID);
    // Shows a message through the dialog service ("\r" becomes a line break).
    void ShowMessage(const QString &text);

    // ==== list, combo, tree and text helpers ===================================================

    int FillListFromQuery(QStringList &list, const QString &fieldName, const QString &sql, bool append);
    int FillComboFromQuery(QComboBox *combo, const QString &fieldName, const QString &sql, bool append);
    int FillComboFromQueryEx(QComboBox *combo, const QString &displayField, const QString &sql, bool append,
                             const QString &keyField, QStringList *keys);
    int FillComboEditFromQuery(QComboBox *combo, const QString &fieldName, const QString &sql, bool append);
    int FillComboEditFromQueryEx(QComboBox *combo, const QString &displayField, const QString &sql, bool append,
                                 const QString &keyField, QStringList *keys);
    int FillComboEditFromRows(QComboBox *combo, const QString &fieldName, JsonRef rows, bool append);
    int FillComboEditFromRowsEx(QComboBox *combo, const QString &displayField, JsonRef rows, bool append,
                                const QString &keyField, QStringList *keys);
    void FillComboFromList(QComboBox *combo, const QStringList &list);

    static int IndexOfComboText(const QComboBox *combo, const QString &text);
    static int IndexOfComboEditText(const QComboBox *combo, const QString &text);
    static int IndexOfListText(const QStringList *list, const QString &text);
    static int SelectComboText(QComboBox *combo, const QString &text);
    static int SelectComboEditText(QComboBox *combo, const QString &text);
    static int SelectComboByKey(QComboBox *combo, const QStringList *keys, const QString &key);
    static int SelectComboEditByKey(QComboBox *combo, const QStringList *keys, const QString &key);
    static void SelectComboIndex(QComboBox *combo, int index);
    static void SetChecked(QCheckBox *box, int flag);

    static QTreeWidgetItem *FindGameTreeItem(const QTreeWidget *tree, const QString &gameID, const QString &sportID,
                                             const QString &groupID);
    static QTreeWidgetItem *SelectGameTreeItem(QTreeWidget *tree, const QString &gameID, const QString &sportID,
                                               const QString &groupID);
    static QTreeWidgetItem *SelectGameSportItem(QTreeWidget *tree, const QString &gameID, const QString &sportID);

    static void SplitText(const QString &text, const QString &delimiter, QStringList &list);
    void SplitToWorkList(const QString &text, const QString &delimiter);
    static QString ReplaceAll(const QString &text, const QString &oldText, const QString &newText);
    static QString ReplaceText(const QString &text, const QString &oldText, const QString &newText);
    static QString EncodeBase64(const QString &text);
    static QString DecodeBase64(const QString &text);
    static double VersionToNumber(const QString &version);
    static QString AthleteStatusText(int athleteType, int enrollType, int status);

    // ==== face recognition (token, comparison) =================================================

    // Kinds of CompareFaces: against the photo of an ID card, or (any other kind) a collected photo.
    static constexpr int CompareFaceWithIdCard = 1;
    static constexpr int CompareFaceWithPhoto = 0;

    QString LoadFaceToken();
    JsonPtr FaceApiCall(const QString &operation, JsonRef body);
    // Both pictures as Base64 text; 0 for the same person (score at least 80), else -999.
    int CompareFaces(const QString &livePicture, const QString &referencePicture, int kind);

    // ==== shared list loaders, uploads and logos ===============================================

    // Tree and list loaders: each rebuilds its control from one query; a failed query shows a
    // failure line instead of its rows. treeState receives the loader's tree-state code.
    void LoadEventEntryTree(QTreeWidget *tree, const QString &orgID, int gameID, const QString &sportID,
                            const QString &groupID, const QString &eventID, const QString &unit, int *treeState,
                            int testMode);
    void LoadEntrySpecialListTree(QTreeWidget *tree, const QString &orgID, int gameID, int whiteList, int listType,
                                  const QString &extraCondition, int *treeState);
    void LoadGroupAgeTree(QTreeWidget *tree, const QString &orgID, int gameID, const QString &sportID, int *treeState);
    void LoadScoreTypeTree(QTreeWidget *tree, const QString &orgID, int gameID, int *treeState);
    QTreeWidgetItem *LoadGameEventTree(QTreeWidget *tree, const QString &orgID, int *treeState, int gameID);
    int LoadCoachGroupTree(QTreeWidget *tree, const QString &schoolID, const QString &rootCaption, int *treeState);
    int LoadAthleteGameResultTree(QTreeWidget *tree, const QString &schoolID, const QString &rootCaption,
                                  int *treeState);
    int LoadStaffStatisticsTree(QTreeWidget *tree, const QString &schoolID, const QString &rootCaption,
                                int *treeState);
    void LoadArrangedEventTree(QTreeWidget *tree, const QString &orgID, int gameID, const QString &sportID,
                               int *treeState);
    void LoadResultDocList(QListWidget *list, const QString &orgID, const QString &gameID, const QString &sportID,
                           const QString &item, int mode);
    void LoadAwardList(QListWidget *list, const QString &orgID, const QString &gameID, const QString &sportID);
    void LoadResultDataList(QListWidget *list, const QString &orgID, const QString &gameID, const QString &sportID,
                            const QString &schedule, int docType);
    // Score sums, uploads, pictures and flags: 0 on success, else a negative code.
    int SumSchoolScore(const QString &orgID, const QString &gameID);
    int SumSportScore(const QString &orgID, const QString &gameID, const QString &sportID);
    int UploadStaffPhotoFile(const QString &fileName, const QString &orgID, const QString &schoolID,
                             const QString &personID, int staffType);
    int UploadAthletePhotoFile(const QString &fileName, const QString &orgID, const QString &schoolID,
                               int athleteType);
    int ShowBase64Image(const QString &base64, QLabel *image);
    int LoadImageFieldToImage(const QString &tableName, const QString &imageField, const QString &otherField,
                              const QString &condition, QLabel *image);
    int LoadOrgLogo(const QString &orgID, int photoType, QLabel *image);
    int LoadGameLogo(const QString &orgID, const QString &gameID, int photoType, QLabel *image);
    int LoadSportLogo(const QString &orgID, const QString &gameID, const QString &sportID, QLabel *image);
    int SetOrgLogo(const QString &orgID, const QString &userOrgID, const QString &fileName, int photoType,
                   QString &message);
    int DeleteOrgLogo(const QString &orgID, int photoType, QString &message);
    int SetGameLogo(const QString &orgID, const QString &gameID, const QString &fileName, int photoType,
                    QString &message);
    int DeleteGameLogo(const QString &orgID, const QString &gameID, int photoType, QString &message);
    int SetSportLogo(const QString &orgID, const QString &gameID, const QString &sportID, const QString &fileName,
                     QString &message);
    int DeleteSportLogo(const QString &orgID, const QString &gameID, const QString &sportID, QString &message);
    int SetVerifyFlag(const QString &athleteID, int gameOrGroup, int verifyType, int verifyMode,
                      const QString &finger, bool passed);
    int SetBoneAgeVerifyFlag(const QString &athleteID, int groupNo, const QString &finger);
    int GetStaffGroupNo();
    int CountSportGroups(const QString &orgID, int gameID, const QString &sportID);

    // Result sheets read here and sent in one request (bodies in src/lists/DataModule_ResultUploads.cpp).
    // A summary sheet holds several schedule items and is sent without one. progress may be nullptr.
    int UploadRankListDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                               const QString &sportID, int scheduleID, bool summary, QLabel *progress);
    int UploadStartListDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                const QString &sportID, int scheduleID, bool summary, QLabel *progress);
    int UploadResultListDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                 const QString &sportID, int scheduleID, bool summary, QLabel *progress);
    int UploadScheduleDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                               const QString &sportID, QLabel *progress);
    int UploadAthleteInfoDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                  const QString &sportID, QLabel *progress);
    // One document of a game, classified by the service from its name. scheduleID holds -1 or
    // the caller's schedule item, and after success the one the service filed it under.
    int UploadGameResultFile(const QString &fileName, const QString &gameOrgID, const QString &gameID,
                             const QString &sportID, int *scheduleID);
    int UploadResultFile(const QString &fileName, const QString &game, const QString &sport, int *scheduleID);

    // Sound files in AppDir, the name matched without regard to case; absent files play nothing
    // (bodies in src/cloud/DataModule_Sound.cpp).
    void PlaySoundFile(const QString &name);
    QString SoundFilePath(const QString &name) const;

    // ==== QR images (bodies in src/lists/DataModule_Qr.cpp) ====================================
    void ShowQrCode(const QString &text, QLabel *image);
    void DrawQrCode(const QString &text, int moduleSize, QLabel *image);

    // ==== spreadsheet imports ==================================================================

    // ---- the import frame's state (src/lists/SheetImportFrame.cpp) ----
    // 0 when a workbook reader took the last file, 9 when none could.
    int SpreadsheetAppState = 0;
    // Set while an import runs, so that a second one started meanwhile is refused.
    bool SheetImportRunning = false;
    // Set while a drop of files runs (src/lists/FileDropRun.cpp): one drop at a time.
    bool FileDropRunning = false;

    // A game's entry black list or white list filled from a spreadsheet; progress may be nullptr.
    // -1 when the import cannot start (bodies in src/lists/DataModule_SheetImports.cpp).
    int ImportEntrySpecialList(const QString &fileName, const QString &orgID, int gameID, const QString &sportID,
                               int athleteType, int listKind, int listType, QLabel *progress);
    // Record-break lists and bonus-score tables (listType 0 game and team, 1 participation and
    // single sport); they ask at every failed row and leave the workbook as it was.
    // Registration-side sheets: card numbers, national registration periods, bone-age results and
    // athlete rosters (athleteType: the page's athlete type) are read and sent row by row, failures
    // noted in the workbook. progress may be nullptr; -1 when a run ends before its confirmation
    // (or its row loop), else 0.
    int ImportCardNumbers(const QString &fileName, const QString &orgID, const QString &schoolID, QLabel *progress);
    int ImportNationalRegistration(const QString &fileName, const QString &orgID, const QString &schoolID,
                                   QLabel *progress);
    int ImportBoneAgeResults(const QString &fileName, const QString &orgID, const QString &schoolID,
                             QLabel *progress);
    int ImportAthleteRoster(const QString &fileName, const QString &orgID, const QString &schoolID, int athleteType,
                            QLabel *progress);
    int ImportRecordBreakList(const QString &fileName, const QString &gameOrgID, const QString &gameID,
                              const QString &sportID, QLabel *progress);
    int ImportAwardScores(const QString &fileName, const QString &gameOrgID, const QString &gameID, int listType,
                          QLabel *progress);

private:
    JsonPtr callOrganisation(int kind, const QString &interfaceName, const QString &urlPart, JsonRef body,
                             const QString &text, bool forceWait);
    JsonPtr callCentral(int kind, const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr callSecure(bool central, const QString &interfaceName, const QString &urlPart, JsonRef body,
                       const QString &extra, int bodyMode, bool forceWait);
    int loadPhoto(const Json &request, const QString &interfaceName, QByteArray *stream, QLabel *image);
    int savePhotoFile(bool coach, const QString &id, const QString &fileName, QLabel *image);
    int uploadThroughResultsClient(const QString &fileName, const QString &game, const QString &sport,
                                   int *scheduleID);
    Json photoRequest(bool coach, const QString &id) const;
    void readVersionInfo();
    void readLoginSettings();

    SoundPlayer *soundPlayer = nullptr;
};

// The one data module of the program; nullptr before it is created and after it is freed.
TDM *DM();
