#pragma once

// The language of the program's texts, chosen once at start-up from the user's messages
// locale: English where it names English, Russian in every other case (C and POSIX too).

#include <QByteArrayView>

namespace volnoris {

enum class UiLanguage { Russian, English };

// "en", "en_US.UTF-8", "en@quot" name English; "", "C", "POSIX", "ru_RU" and "eng" do not.
UiLanguage uiLanguageOfLocaleName(QByteArrayView localeName);

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as POSIX orders them.
UiLanguage uiLanguageFromEnvironment();

}  // namespace volnoris
