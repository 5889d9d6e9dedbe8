#pragma once
// The program's language and fonts on this platform.

class QCoreApplication;
class QTranslator;

// The program speaks Chinese on every machine, whatever the machine's own locale: Chinese (China)
// becomes the default locale (calendars, day and month names, Qt's locale-aware formats) and Qt's
// own texts (message-box buttons, file dialogs, context menus) load in Chinese. The program's
// numbers keep the C locale: they are parsed and printed through their own helpers. Returns the
// installed translation, owned by the application, or nullptr when Qt's Chinese texts are not
// installed.
QTranslator *UseProgramLocale(QCoreApplication &app);

// The windows ask for "微软雅黑", which Linux does not have: it maps to a CJK font of the same
// kind, so text widths do not depend on each machine's font configuration.
void SubstituteWindowsFonts();
inline constexpr auto WindowsUiFont = "微软雅黑";
inline constexpr auto WindowsUiFontSubstitute = "WenQuanYi Micro Hei";
