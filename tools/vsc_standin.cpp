// Runs the service stand-in as a program: the README's demo, and manual tries.
#include "AppSettings.h"
#include "ServiceStandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <csignal>

namespace {

// Written by the signal handler and polled by the timer in main. volatile std::sig_atomic_t is a
// type a handler may set without a data race against the code it interrupts.
volatile std::sig_atomic_t stopRequested = 0;

// Only raises the flag: QCoreApplication::quit() is not async-signal-safe, so the event loop calls
// it later.
void quitOnSignal(int)
{
    stopRequested = 1;
}

// The tool sits in the build's tools/ folder, the program and its settings in bin/ beside it.
QString defaultSettings()
{
    // The file at the default path wins if it exists. Otherwise the same file name is taken from
    // the sibling bin folder: a tool in /b/tools gives /b/bin/<name>. That second path is returned
    // unchecked, so a missing file shows up when main loads it.
    const QString own = AppSettings::DefaultPath();
    if (QFileInfo::exists(own))
        return own;
    const QDir build(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    return QDir::cleanPath(build.filePath(QStringLiteral("bin/") + QFileInfo(own).fileName()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Loopback stand-in of the cloud service"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port to listen on (0: a free one)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("rules"),
                      QStringLiteral("JSON file with a list of rules, or a folder of them (every *.json file, in "
                                     "name order); may be repeated. Later rules win over earlier ones."),
                      QStringLiteral("file|folder")});
    parser.addOption(
        {QStringLiteral("settings"), QStringLiteral("Settings file with the cloud keys."), QStringLiteral("file")});
    // Ends the process itself after --help or on an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QString settings =
        parser.isSet(QStringLiteral("settings")) ? parser.value(QStringLiteral("settings")) : defaultSettings();
    if (!AppSettings::Instance().Load(settings)) {
        err << "cannot read the settings file " << settings << "\n";
        return 2;
    }

    ServiceStandIn standIn;
    // Paths load in command-line order, which lets a later --rules override an earlier one. One
    // unusable path ends the run with 2.
    for (const QString &path : parser.values(QStringLiteral("rules"))) {
        Json rules;
        QString error;
        if (!ServiceStandIn::ReadRuleFiles(path, rules, &error) || !standIn.LoadRules(rules, &error)) {
            err << "cannot use the rules " << path << ": " << error << "\n";
            return 2;
        }
    }
    standIn.SetLogger([](const RecordedRequest &request) {
        QTextStream line(stdout);
        // Requests no rule answered stand out in the log: the demo rules lack one.
        line << (request.unanswered ? QStringLiteral("UNANSWERED ") : QString())
             << QString::fromStdString(request.method) << ' ' << DescribeRequest(request) << " mode=" << request.mode
             << Qt::endl;
    });
    // Before the "listening" line: whoever waits for it may stop the tool at once.
    std::signal(SIGINT, quitOnSignal);
    std::signal(SIGTERM, quitOnSignal);
    if (!standIn.Start(parser.value(QStringLiteral("port")).toInt())) {
        err << "cannot listen on 127.0.0.1:" << parser.value(QStringLiteral("port")) << "\n";
        return 1;
    }
    // Prints the port actually bound, since --port 0 leaves the choice open; Qt::endl flushes, so
    // a waiting reader sees the line at once.
    out << "service stand-in listening on http://127.0.0.1:" << standIn.Port() << " (Ctrl+C stops it)" << Qt::endl;
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, [] {
        if (stopRequested)
            QCoreApplication::quit();
    });
    // A signal is noticed within about 200 ms. One that arrives before exec() is not lost, because
    // the flag stays set until the first tick.
    stopCheck.start(200);
    // quit() ends the loop with 0, so a stop by signal counts as success.
    const int rc = app.exec();
    standIn.Stop();
    return rc;
}
