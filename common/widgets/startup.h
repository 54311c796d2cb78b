#pragma once

// Application-wide settings made once at start-up, before the first window. The program
// and every widget test start through prepareApplication(), so a test sees the faces,
// palette, style and texts a user sees, whatever else the machine has installed.

#include "common/core/uilanguage.h"

class QApplication;

namespace volnoris {

// Style, palette, the texts of the language (in Russian Qt's Russian texts with the
// Russian locale for Qt's dialogs; in English the program's English texts and Qt's own)
// and the font substitutions, in that order.
void prepareApplication(QApplication& app, UiLanguage language);

// Qt's own Russian texts, so that standard buttons read "ОК" and "Отмена".
// False when the translation is not installed; the program then runs in English buttons.
bool installQtTranslation(QApplication& app);

// The Fusion style with its own palette, so that background colours show alike on
// every desktop.
void applyStyle(QApplication& app);

}  // namespace volnoris
