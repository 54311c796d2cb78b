/*
 * Parses an empty argument list to get the option defaults and compares them, as text, with the
 * line edits of a freshly built CombinationPanel. A table pairs each line edit's object name with
 * the SearchTexts member it must equal, so a start value changed on one side alone fails here.
 */
#include <QLineEdit>
#include <QTest>

#include "cli/spursoptions.h"
#include "combination/panel/combinationpanel.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using combination::SearchTexts;

// The values volnoris-spurs takes for options left out are the panel's texts at start.
class SpursStartTest : public QObject {
    Q_OBJECT
private slots:
    void startTextsAreThePanels();
};

void SpursStartTest::startTextsAreThePanels() {
    testing::RecordingFeedback feedback;
    CombinationPanel panel(feedback);
    const SearchTexts start = cli::parseSpursOptions({}).options->texts;
    const std::pair<const char*, QString SearchTexts::*> fields[] = {
        {"Text104", &SearchTexts::freq1Min},  {"Text102", &SearchTexts::freq1Max},
        {"Text106", &SearchTexts::freq1Step}, {"Text108", &SearchTexts::harm1Max},
        {"Text105", &SearchTexts::freq2Min},  {"Text103", &SearchTexts::freq2Max},
        {"Text107", &SearchTexts::freq2Step}, {"Text109", &SearchTexts::harm2Max},
        {"Text110", &SearchTexts::foutMin},   {"Text111", &SearchTexts::foutMax},
    };
    for (const auto& [name, member] : fields) {
        const auto* field = panel.findChild<QLineEdit*>(QLatin1String(name));
        // QVERIFY2 leaves the slot on failure, so a name that findChild cannot resolve is reported
        // and never dereferenced.
        QVERIFY2(field != nullptr, name);
        QCOMPARE(start.*member, field->text());
    }
}

VOLNORIS_WIDGET_TEST_MAIN(SpursStartTest)
#include "test_spursstart.moc"
