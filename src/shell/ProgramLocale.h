#pragma once
// The program's language and fonts on this platform.

#include <QLocale>

class QCoreApplication;
class QTranslator;

// Qt's own texts (message-box buttons, file dialogs, context menus) in the system's language,
// in Chinese when none is installed for it. Returns the installed translation, owned by the
// application, or nullptr when none could be loaded.
QTranslator *LoadSystemTranslations(QCoreApplication &app, const QLocale &locale = QLocale::system());

// The windows ask for "微软雅黑", which Linux does not have: it maps to a CJK font of the same
// kind, so text widths do not depend on each machine's font configuration.
void SubstituteWindowsFonts();
inline constexpr auto WindowsUiFont = "微软雅黑";
inline constexpr auto WindowsUiFontSubstitute = "WenQuanYi Micro Hei";
