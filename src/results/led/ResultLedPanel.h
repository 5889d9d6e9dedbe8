#pragma once
// The on-site page's LED panel: the preview of the stadium screen, the buttons that write its
// show file from the item on screen, and the screen's size and output file. It reads the item
// and the results client through the page view, nothing else of the page.

#include <QObject>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TResultPageView;
class TfrmLED;

class TResultLedPanel final : public QObject
{
    Q_OBJECT

public:
    // Builds the panel, hidden, inside area; the page places plLED in its layout.
    TResultLedPanel(TResultPageView &page, QWidget *area, QObject *parent);

    // The screen's saved size, fonts and output file, as a visit to the on-site page starts.
    void LoadScreenSettings();
    // Shows the panel with the screen redrawn; a panel already shown is left as it is.
    void ShowScreen();

    // ---- handlers ----
    void btnLED_MatchInfoClick();
    void btnLED_ScheduleClick();
    void btnLED_StartListClick();
    void btnLED_ResultClick();
    void btnLED_ResultListClick();
    void btnLED_ResultRankClick();
    void btnLED_RankListClick();
    void btnSetLEDSizeClick();
    void lbLEDFileNameDblClick();

    // ---- state and components (public for the page and the tests) ----
    QString LedFontName = QStringLiteral("微软雅黑");
    QStringList LedLines;

    QWidget *plLED = nullptr, *plmyLED = nullptr;
    TfrmLED *myLED = nullptr;
    QLabel *lbLEDFileName = nullptr;
    QLineEdit *edtLEDWidth = nullptr, *edtLEDHeight = nullptr;
    QPushButton *btnSetLEDSize = nullptr, *btnLED_MatchInfo = nullptr, *btnLED_Schedule = nullptr,
                *btnLED_EventInfo = nullptr, *btnLED_StartList = nullptr, *btnLED_Result = nullptr,
                *btnLED_ResultList = nullptr, *btnLED_ResultRank = nullptr, *btnLED_RankList = nullptr,
                *btnLED_EndInfo = nullptr, *btnLED_OtherInfo = nullptr;

private:
    void buildLedPanel(QWidget *area);
    void connectLedPanel();
    void writeLedScreen(int button);

    TResultPageView &page;
};
