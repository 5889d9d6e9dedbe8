#include "ProgramLocale.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *LoadSystemTranslations(QCoreApplication &app, const QLocale &locale)
{
    auto *translator = new QTranslator(&app);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const bool loaded = translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), dir) ||
                        translator->load(QStringLiteral("qtbase_zh_CN"), dir);
    if (loaded && QCoreApplication::installTranslator(translator))
        return translator;
    translator->deleteLater();
    return nullptr;
}

void SubstituteWindowsFonts()
{
    QFont::insertSubstitution(QString::fromUtf8(WindowsUiFont), QString::fromUtf8(WindowsUiFontSubstitute));
}
