#pragma once

// Application-wide settings made once at start-up, before the first window.

class QApplication;

namespace volnoris {

// Qt's own Russian texts, so that standard buttons read "ОК" and "Отмена".
// False when the translation is not installed; the program then runs in English buttons.
bool installQtTranslation(QApplication& app);

// The Fusion style with its own palette, so that background colours show alike on
// every desktop.
void applyStyle(QApplication& app);

}  // namespace volnoris
