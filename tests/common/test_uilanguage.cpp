// The language of the texts: English where the messages locale names English, Russian in
// every other case; LC_ALL before LC_MESSAGES before LANG.

#include <QtTest>

#include "common/core/uilanguage.h"

using volnoris::UiLanguage;

// The language is a column type in both tables, and QTest can store only types known as metatypes.
Q_DECLARE_METATYPE(UiLanguage)

class UiLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void localeNames_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<UiLanguage>("language");
        const auto row = [](const char* name, UiLanguage language) {
            // The tag only labels the row in the report, so the empty locale name gets a readable
            // one.
            QTest::newRow(*name ? name : "empty") << QByteArray(name) << language;
        };
        row("en", UiLanguage::English);
        row("en_US.UTF-8", UiLanguage::English);
        row("en_GB", UiLanguage::English);
        row("en.UTF-8", UiLanguage::English);
        // The language part ends at an underscore, a point or an at sign, so en@quot still names
        // English.
        row("en@quot", UiLanguage::English);
        row("", UiLanguage::Russian);
        row("C", UiLanguage::Russian);
        row("C.UTF-8", UiLanguage::Russian);
        row("POSIX", UiLanguage::Russian);
        row("ru_RU.UTF-8", UiLanguage::Russian);
        row("de_DE.UTF-8", UiLanguage::Russian);
        // Starting with "en" is not enough: another letter follows, so this is a different
        // language code.
        row("eng", UiLanguage::Russian);
        // The comparison minds case, so capitals don't name English.
        row("EN_US", UiLanguage::Russian);
    }
    void localeNames() {
        QFETCH(QByteArray, name);
        QFETCH(UiLanguage, language);
        QCOMPARE(volnoris::uiLanguageOfLocaleName(name), language);
    }

    // The first variable set and not empty decides, as for any program's messages.
    void environmentOrder_data() {
        QTest::addColumn<QByteArray>("all");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<UiLanguage>("language");
        QTest::newRow("nothing set")
            << QByteArray() << QByteArray() << QByteArray() << UiLanguage::Russian;
        QTest::newRow("LANG alone")
            << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << UiLanguage::English;
        QTest::newRow("LC_MESSAGES over LANG") << QByteArray() << QByteArray("ru_RU.UTF-8")
                                               << QByteArray("en_US.UTF-8") << UiLanguage::Russian;
        QTest::newRow("LC_ALL over both") << QByteArray("en_GB.UTF-8") << QByteArray("C")
                                          << QByteArray("ru_RU.UTF-8") << UiLanguage::English;
        // C is a set value and ends the search, so the English LANG behind it is not asked.
        QTest::newRow("LC_ALL=C keeps Russian")
            << QByteArray("C") << QByteArray() << QByteArray("en_US.UTF-8") << UiLanguage::Russian;
        // A set but empty variable is passed over, and LC_MESSAGES decides.
        QTest::newRow("empty LC_ALL is unset")
            << QByteArray("") << QByteArray("en_US") << QByteArray() << UiLanguage::English;
    }
    void environmentOrder() {
        QFETCH(QByteArray, all);
        QFETCH(QByteArray, messages);
        QFETCH(QByteArray, lang);
        QFETCH(UiLanguage, language);
        const auto set = [](const char* variable, const QByteArray& value) {
            // A null array stands for an unset variable and an empty one for a variable set to
            // nothing. isEmpty() would treat both alike and lose the row with the empty LC_ALL.
            if (value.isNull()) {
                qunsetenv(variable);
            } else {
                qputenv(variable, value);
            }
        };
        set("LC_ALL", all);
        set("LC_MESSAGES", messages);
        set("LANG", lang);
        // Each row has written or removed all three variables by now, so neither the caller's
        // environment nor the row before can decide the result.
        QCOMPARE(volnoris::uiLanguageFromEnvironment(), language);
    }
};

QTEST_APPLESS_MAIN(UiLanguageTest)
#include "test_uilanguage.moc"
