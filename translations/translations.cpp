/*
 * Installs every .qm file found in the :/i18n resources as a translator owned by the application.
 */
#include "translations/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

namespace volnoris {

bool installEnglishTexts(QCoreApplication& app) {
    const QDir texts(QStringLiteral(":/i18n"));
    const QStringList files = texts.entryList({QStringLiteral("*.qm")}, QDir::Files);
    // Finding no files counts as failure, while one that fails to load doesn't stop the others.
    bool loaded = !files.isEmpty();
    for (const QString& file : files) {
        auto* translator = new QTranslator(&app);
        if (translator->load(texts.filePath(file))) {
            QCoreApplication::installTranslator(translator);
        } else {
            delete translator;
            loaded = false;
        }
    }
    return loaded;
}

}  // namespace volnoris
