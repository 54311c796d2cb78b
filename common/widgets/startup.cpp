/*
 * Sets up style, palette, texts and fonts for the whole application through prepareApplication().
 * In Russian, Qt's translation goes in before the supplementary dialog texts, and Qt asks the
 * translator installed last first. If Qt's translation cannot be loaded, start-up goes on without
 * it.
 */
#include "common/widgets/startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyle>
#include <QStyleFactory>
#include <QTranslator>

#include "common/widgets/fonts.h"
#include "common/widgets/qtdialogs.h"
#include "translations/translations.h"

namespace volnoris {

bool installQtTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const bool loaded =
        translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!loaded) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void applyStyle(QApplication& app) {
    // The factory returns null for a style it does not know; the current style and palette then
    // stay.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    Q_UNUSED(app);
}

void prepareApplication(QApplication& app, UiLanguage language) {
    applyStyle(app);
    if (language == UiLanguage::Russian) {
        installQtTranslation(app);
        installDialogTexts(app);
    } else {
        installEnglishTexts(app);
    }
    installFontSubstitutions();
}

}  // namespace volnoris
