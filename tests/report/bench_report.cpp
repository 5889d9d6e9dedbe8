// A 10,000-row table report written as PDF and as .xlsx.
#include "ReportExcel.h"
#include "ReportRenderer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Builds one synthetic table report in memory and times writing it out, once as PDF and once as
// .xlsx. Both benchmarks build the same document before their timed loop, so only rendering and
// file output are measured. The rows are computed from the index, so each run writes identical
// data.
Paginex::ReportDocument LargeReport()
{
    Json rows = Json::array();
    // Index 9999 falls in school 199, so there are 200 schools of 50 rows. The number's tail runs
    // from 1000 to 9999, keeping its length constant, and repeats after 9000 rows.
    for (int i = 0; i < 10000; ++i)
        rows.push_back({{"fDBDW", "第" + std::to_string(i / 50) + "中学"},
                        {"fXM", "运动员" + std::to_string(i)},
                        {"fXB", i % 2 ? "男" : "女"},
                        {"IDCardNo", "11010120080101" + std::to_string(1000 + i % 9000)},
                        {"Score", i % 97}});
    Paginex::ReportDocument doc;
    doc.title = QStringLiteral("万人名单");
    doc.AddText(doc.title, 5, Paginex::Align::Center, true);
    doc.AddTable(Paginex::TableFromRows(Paginex::ParseColumns(QStringLiteral("fDBDW;fXM;fXB;IDCardNo;Score"),
                                                              QStringLiteral("单位;姓名;性别;身份证号;成绩"),
                                                              QStringLiteral("120KC;80C;40C;160C;60TC")),
                                        rows));
    return doc;
}

void BM_Pdf10000Rows(benchmark::State &state)
{
    const Paginex::ReportDocument doc = LargeReport();
    QTemporaryDir dir;
    for (auto _ : state)
        Paginex::ReportRenderer(doc).WritePdf(dir.filePath(QStringLiteral("large.pdf")));
}
BENCHMARK(BM_Pdf10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Xlsx10000Rows(benchmark::State &state)
{
    const Paginex::ReportDocument doc = LargeReport();
    QTemporaryDir dir;
    for (auto _ : state)
        Paginex::WriteExcel(doc, dir.filePath(QStringLiteral("large.xlsx")));
}
BENCHMARK(BM_Xlsx10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin on construction; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
