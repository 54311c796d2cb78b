/*
 * Checks which characters a numeric field takes while the user types. The decision table calls the
 * rule as a plain function over key codes; the other tests work on a line edit with the filter
 * installed and compare its text with what the recorder heard. A refused key leaves the text alone
 * and beeps, and a comma also brings a message, so text and feedback are checked together.
 */
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "common/core/keydecision.h"
#include "common/widgets/numerickeyfilter.h"
#include "tests/support/recordingfeedback.h"
#include "tests/support/typing.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;
using volnoris::testing::RecordingFeedback;

// QTest stores column values as metatypes, so addColumn and QFETCH need this, and the macro must
// stand outside any namespace.
Q_DECLARE_METATYPE(volnoris::KeyDecision)

namespace {

// A field with the filter installed and a recorder behind it.
struct FilteredField {
    // Members are built in order of declaration, and the filter takes the recorder in its
    // constructor, so feedback must come first.
    RecordingFeedback feedback;
    NumericKeyFilter filter{feedback};
    QLineEdit field;
    FilteredField() { filter.installOn(&field); }
};

}  // namespace

class KeyFilterTest : public QObject {
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
    void typing_data();
    void typing();
    void commaShowsMessageThenRefuses();
    void editingKeysPassAndShortcutsAreRefused();
    void pastedTextIsNotFiltered();
};

// Every code from -1 to 300, plus a few beyond the single-byte range.
void KeyFilterTest::decision_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<KeyDecision>("expected");
    const auto expectedFor = [](int code) {
        if (code == 8 || code == 43 || code == 45 || code == 46 || (code >= 48 && code <= 57)) {
            return KeyDecision::Accept;
        }
        return code == 44 ? KeyDecision::RefuseComma : KeyDecision::RefuseBeep;
    };
    for (int code = -1; code <= 300; ++code) {
        QTest::addRow("code %d", code) << code << expectedFor(code);
    }
    // Codes must not be cut to one byte: small de is U+0434, and its low byte 0x34 is the digit 4.
    QTest::newRow("Cyrillic small de") << int{u'д'} << KeyDecision::RefuseBeep;
    QTest::newRow("Cyrillic capital ve") << int{u'В'} << KeyDecision::RefuseBeep;
    QTest::newRow("micro sign") << int{u'µ'} << KeyDecision::RefuseBeep;
    QTest::newRow("fullwidth digit one") << 0xFF11 << KeyDecision::RefuseBeep;
}

void KeyFilterTest::decision() {
    QFETCH(int, code);
    QFETCH(KeyDecision, expected);
    QCOMPARE(NumericKeyDecision(code), expected);
}

void KeyFilterTest::typing_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("a decimal number") << QStringLiteral("12.5") << QStringLiteral("12.5") << 0;
    QTest::newRow("form is not checked")
        << QStringLiteral("1.2.3--5-+.") << QStringLiteral("1.2.3--5-+.") << 0;
    // The blank, E, e and D are refused, which makes four beeps, and 1, 5 and 2 remain.
    QTest::newRow("blank and exponent letters")
        << QStringLiteral("1 E5e2D") << QStringLiteral("152") << 4;
    QTest::newRow("Cyrillic letters") << QStringLiteral("3дБ") << QStringLiteral("3") << 2;
    // The slash and the colon are the direct neighbours of 0 and 9, so they catch a digit range
    // that is one too wide.
    QTest::newRow("signs and slash") << QStringLiteral("!*/:@~") << QString() << 6;
}

void KeyFilterTest::typing() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    FilteredField f;
    auto& [feedback, filter, field] = f;
    volnoris::testing::typeText(&field, keys);
    QCOMPARE(field.text(), text);
    QCOMPARE(feedback.beeps(), beeps);
    QVERIFY(feedback.messages().isEmpty());
}

void KeyFilterTest::commaShowsMessageThenRefuses() {
    FilteredField f;
    auto& [feedback, filter, field] = f;
    QTest::keyClicks(&field, QStringLiteral("1,5"));
    QCOMPARE(field.text(), QStringLiteral("15"));
    // The transcript keeps the order of the calls, so this also checks that the beep comes before
    // the box.
    QCOMPARE(
        feedback.transcript(),
        QStringList({QStringLiteral("beep"), QStringLiteral("box:Error:Используйте точку '.' ")}));
    QCOMPARE(feedback.messages().front().icon, UserFeedback::Icon::Warning);
    QCOMPARE(feedback.messages().front().buttons, UserFeedback::Buttons::Ok);
}

void KeyFilterTest::editingKeysPassAndShortcutsAreRefused() {
    FilteredField f;
    auto& [feedback, filter, field] = f;
    QTest::keyClicks(&field, QStringLiteral("1234"));
    // Backspace leaves 123, then Home and Delete take the 1, which gives 23.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClick(&field, Qt::Key_Right);
    QTest::keyClick(&field, Qt::Key_End);
    QCOMPARE(field.text(), QStringLiteral("23"));
    QCOMPARE(feedback.beeps(), 0);

    field.selectAll();
    // With all the text selected, a cut or paste that got through would change the field. These
    // four and the two keys after the loop make the six beeps.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z}) {
        QTest::keyClick(&field, key, Qt::ControlModifier);
    }
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Escape);
    QCOMPARE(feedback.beeps(), 6);
    QCOMPARE(field.text(), QStringLiteral("23"));
    QCOMPARE(field.selectedText(), QStringLiteral("23"));
}

void KeyFilterTest::pastedTextIsNotFiltered() {
    FilteredField f;
    auto& [feedback, filter, field] = f;
    // setText and insert change the text without a key event, so the filter has nothing to judge.
    field.setText(QStringLiteral("30 дБм"));
    field.insert(QStringLiteral(",x"));
    QCOMPARE(field.text(), QStringLiteral("30 дБм,x"));
    QCOMPARE(feedback.beeps(), 0);
}

VOLNORIS_WIDGET_TEST_MAIN(KeyFilterTest)
#include "test_keyfilter.moc"
