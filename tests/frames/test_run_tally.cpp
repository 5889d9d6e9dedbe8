// The line a run ends with: what went in, failed, was passed over and was never reached, with the
// rows or names a user needs to import the rest.
#include "RunTally.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using Fate = RunTally::Fate;

RunTally Rows(const QList<Fate> &fates, const RunWords &words = {})
{
    RunTally tally(words);
    QList<int> rows;
    for (int i = 0; i < fates.size(); ++i)
        rows << i + 1;
    tally.ExpectRows(rows);
    for (int i = 0; i < fates.size(); ++i) {
        if (fates[i] == Fate::Went)
            tally.Went(i);
        else if (fates[i] == Fate::Failed)
            tally.Failed(i);
        else if (fates[i] == Fate::Skipped)
            tally.Skipped(i);
    }
    return tally;
}

} // namespace

TEST(RunTally, SaysEachFateWithTheRowsItTook)
{
    const Fate W = Fate::Went, F = Fate::Failed, S = Fate::Skipped, N = Fate::NotReached;
    RunWords pasted;
    pasted.skipWhy = QStringLiteral("列数不足");
    struct Case
    {
        const char *name;
        QList<Fate> fates;
        bool stopped;
        const char *text;
    };
    for (const Case &c : {
             Case{"all in", {W, W, W}, false, "已导入3行"},
             Case{"nothing in", {F, F}, false, "已导入0行，导入失败2行（第1至2行）"},
             Case{"stopped at a failure",
                  {W, F, N, N, N},
                  true,
                  "已终止导入，已导入1行，导入失败1行（第2行），未导入3行（第3至5行）"},
             Case{"spans and single rows",
                  {F, W, F, F, S, N, W, N},
                  true,
                  "已终止导入，已导入2行，导入失败3行（第1、3至4行），跳过1行（第5行，列数不足），未导入2行（第6、8行"
                  "）"},
         }) {
        SCOPED_TRACE(c.name);
        const RunTally tally = Rows(c.fates, pasted);
        EXPECT_EQ(c.stopped ? tally.StoppedText() : tally.Text(), QString::fromUtf8(c.text));
    }
}

TEST(RunTally, NamesUnitsThatWentInAndShortensLongLists)
{
    RunTally units({QStringLiteral("添加"), QStringLiteral("个单位"), true, QString()});
    units.ExpectNames({"一中", "二中", "三中", "四中"});
    units.Went(0);
    units.Went(1);
    EXPECT_EQ(units.StoppedText(),
              QStringLiteral("已终止添加，已添加2个单位（一中、二中），未添加2个单位（三中、四中）"));

    // Every other row failed: the first ten are named, then "等".
    QList<Fate> fates;
    for (int i = 0; i < 30; ++i)
        fates << (i % 2 ? Fate::Failed : Fate::Went);
    const QString text = Rows(fates).Text();
    EXPECT_TRUE(text.endsWith(QStringLiteral("、18、20行等）"))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("已导入15行，导入失败15行（第2、4、"))) << text.toStdString();
}

TEST(RunTally, AStopAfterTheLastItemLeftNothingOutAndAPartlyInRowIsInAndNamed)
{
    const Fate W = Fate::Went, F = Fate::Failed;
    EXPECT_EQ(Rows({W, W, F}).StoppedText(), QStringLiteral("已导入2行，导入失败1行（第3行）"));

    RunTally tally = Rows({W, Fate::NotReached, Fate::NotReached, Fate::NotReached});
    tally.WentPartly(1);
    tally.WentPartly(2);
    EXPECT_EQ(tally.StoppedText(),
              QStringLiteral("已终止导入，已导入3行，其中2行部分信息更新失败（第2至3行），未导入1行（第4行）"));
    EXPECT_EQ(tally.Count(Fate::Went), 3);
    // An item told again takes its new fate only.
    tally.Failed(2);
    EXPECT_EQ(tally.PartlyCount(), 1);
    EXPECT_EQ(tally.Count(Fate::Went), 2);
    EXPECT_EQ(tally.FirstNotReached(), 3);
}

// A row whose write went out and got no answer may be in: it is counted and named apart, whether it
// was told failed after the lost write or is told so at once, and only the row at work is.
TEST(RunTally, ARowWhoseWriteLostItsAnswerIsNeitherInNorFailed)
{
    quint64 lost = 0;
    RunTally tally;
    tally.SetLostWrites([&] { return lost; });
    tally.ExpectRows({1, 2, 3, 4, 5, 6});
    tally.Went(0);
    ++lost; // row 2's write: no answer
    tally.Failed(1);
    tally.ItemBegins();
    tally.Failed(2); // row 3 refused
    tally.ItemBegins();
    ++lost; // a batch of rows 4 and 5: no answer
    tally.Failed(3);
    tally.Failed(4);
    EXPECT_EQ(tally.Count(Fate::Unknown), 3);
    EXPECT_EQ(tally.StoppedText(), QStringLiteral("已终止导入，已导入1行，导入失败1行（第3行），结果未知3行（第2、4至"
                                                  "5行，可能已导入），未导入1行（第6行）"));
    tally.Unknown(5);
    EXPECT_EQ(tally.Text(), QStringLiteral("已导入1行，导入失败1行（第3行），结果未知4行（第2、4至6行，可能已导入）"));
}

TEST(RunTally, AHundredThousandPastedLinesAreTalliedAtOnce)
{
    constexpr int lines = 100000;
    QList<int> rows;
    for (int i = 0; i < lines; ++i)
        rows << i + 2; // the title takes line 1
    QElapsedTimer clock;
    clock.start();
    RunTally tally;
    tally.ExpectRows(rows);
    // What a run asks per line: the line's item, its fate, and where the bar stands.
    int wrong = 0;
    for (int i = 0; i < lines; ++i) {
        const int item = tally.IndexOfRow(i + 2);
        wrong += item != i;
        i % 1000 ? tally.Went(item) : tally.Failed(item);
        wrong += tally.Handled() != i + 1;
        wrong += tally.FirstNotReached() != (i + 1 < lines ? i + 1 : -1);
    }
    const QString text = tally.Text();
    // The searches of every row for each line took seconds here.
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("已导入99900行，导入失败100行（第2、1002、"))) << text.toStdString();
    EXPECT_EQ(tally.IndexOfRow(1), -1);
}
