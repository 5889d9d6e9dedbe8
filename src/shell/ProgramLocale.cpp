/*
 * Makes Chinese the default locale, loads Qt's own Chinese texts, and registers the substitute for
 * the Windows UI font.
 */
#include "ProgramLocale.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator *UseProgramLocale(QCoreApplication &app)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    // Reached when loading or installing fails; the application stays the parent and frees it if
    // no event loop ever runs.
    translator->deleteLater();
    return nullptr;
}

void SubstituteWindowsFonts()
{
    QFont::insertSubstitution(QString::fromUtf8(WindowsUiFont), QString::fromUtf8(WindowsUiFontSubstitute));
}
