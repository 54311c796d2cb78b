/*
 * Chooses the language by handing one environment value to a test of its leading language code,
 * with Russian as the fallback at both steps.
 */
#include "common/core/uilanguage.h"

#include <QByteArray>
#include <QtGlobal>

namespace volnoris {

UiLanguage uiLanguageOfLocaleName(QByteArrayView localeName) {
    if (!localeName.startsWith("en")) {
        return UiLanguage::Russian;
    }
    const QByteArrayView rest = localeName.sliced(2);
    const bool languageEnds =
        rest.isEmpty() || rest.front() == '_' || rest.front() == '.' || rest.front() == '@';
    return languageEnds ? UiLanguage::English : UiLanguage::Russian;
}

UiLanguage uiLanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        // The first non-empty variable decides alone: LC_ALL=C gives Russian even if LANG names
        // English.
        if (!value.isEmpty()) {
            return uiLanguageOfLocaleName(value);
        }
    }
    return UiLanguage::Russian;
}

}  // namespace volnoris
