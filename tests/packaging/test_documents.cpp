/*
 * Checks that the manual pages and the metainfo describe the search in the agreed words. Each page
 * goes through groff, its output is reduced to one line by oneLine, and the expected phrases are
 * looked for in that line. The metainfo is read as plain text and reduced the same way, without
 * being parsed as XML. Groff must be able to run, because a failed rendering fails the page's row.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// What the installed documents tell a user: the manual pages as man shows them (rendered
// by groff, read as text) and the metainfo a software centre shows.

namespace {

// The page as a terminal shows it, without hyphenation and with runs of blanks and line
// ends made one blank, so phrases can be looked for whatever the line breaks.
QString oneLine(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

struct Rendered {
    QString text;
    QString warnings;
};
Rendered render(const QString& page) {
    QProcess groff;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A fixed UTF-8 locale keeps the rendering independent of the language settings of whoever
    // runs the test.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    groff.setProcessEnvironment(environment);
    // The options serve the phrase search: -P-cbou keeps colour, bold and underline codes out of
    // the text, HY=0 stops hyphenation, and 400n makes the lines long. -k converts the encoding of
    // the source, and -ww turns on the warnings that the caller checks.
    groff.start(
        QStringLiteral(VOLNORIS_GROFF),
        {QStringLiteral("-k"), QStringLiteral("-man"), QStringLiteral("-Tutf8"),
         QStringLiteral("-ww"), QStringLiteral("-P-cbou"), QStringLiteral("-rHY=0"),
         QStringLiteral("-rLL=400n"), QDir(QStringLiteral(VOLNORIS_PACKAGING)).filePath(page)});
    // A timeout of 30 seconds, a groff that doesn't start or a nonzero exit code gives an empty
    // result. Callers must therefore test the text before they rely on the empty warnings.
    if (!groff.waitForFinished(30000) || groff.exitCode() != 0) {
        return {};
    }
    QString text = QString::fromUtf8(groff.readAllStandardOutput());
    return {oneLine(text), QString::fromUtf8(groff.readAllStandardError())};
}

}  // namespace

class DocumentsTest : public QObject {
    Q_OBJECT
private slots:
    void pagesSayWhatTheSearchLists_data();
    void pagesSayWhatTheSearchLists();
    void metainfoSaysWhatTheSearchLists();
};

void DocumentsTest::pagesSayWhatTheSearchLists_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("phrases");
    const QString formula = QStringLiteral("m×F1 + n×F2");
    // The phrases have single blanks because oneLine leaves only those in the page.
    const QString leftOut = QStringLiteral(
        "one input alone (m = 0 or n = 0) and the products of "
        "order 2 (|m| + |n| = 2: the sum and the differences "
        "of F1 and F2)");
    // The last phrase is turned from guillemets into curly quotes, the form in which the page is
    // expected to show it.
    QTest::newRow("volnoris")
        << QStringLiteral("volnoris.1")
        << QStringList{formula, leftOut,
                       QStringLiteral("«Инструменты»").replace(u'«', u'“').replace(u'»', u'”')};
    QTest::newRow("volnoris-spurs") << QStringLiteral("volnoris-spurs.1")
                                    << QStringList{formula,
                                                   leftOut,
                                                   QStringLiteral("in whole kHz (0.001 MHz)"),
                                                   QStringLiteral("a step of 0 becomes 0.001 MHz"),
                                                   QStringLiteral("--band=-10:10"),
                                                   QStringLiteral("--threshold DBC")};
    const QString leftOutRu = QStringLiteral(
        "кроме гармоник одного входа (m = 0 или n = 0) и произведений порядка 2 "
        "(|m| + |n| = 2: суммы и разностей F1 и F2)");
    QTest::newRow("volnoris, Russian")
        << QStringLiteral("ru/volnoris.1")
        << QStringList{formula, leftOutRu, QStringLiteral("“Инструменты”"),
                       QStringLiteral("LC_ALL, LC_MESSAGES, LANG")};
    QTest::newRow("volnoris-spurs, Russian")
        << QStringLiteral("ru/volnoris-spurs.1")
        << QStringList{formula, QStringLiteral("в целых кГц (0.001 МГц)"),
                       QStringLiteral("шаг 0 становится 0.001 МГц"),
                       QStringLiteral("--band=-10:10"), QStringLiteral("--threshold ДБН")};
}

void DocumentsTest::pagesSayWhatTheSearchLists() {
    QFETCH(QString, page);
    QFETCH(QStringList, phrases);
    const Rendered rendered = render(page);
    // This stands first because an empty text means that groff failed; the message then names the
    // page instead of a missing phrase.
    QVERIFY2(!rendered.text.isEmpty(), qPrintable(page));
    // One groff warning is enough to fail the page, even when every phrase is there.
    QCOMPARE(rendered.warnings, QString());
    for (const QString& phrase : phrases) {
        QVERIFY2(rendered.text.contains(phrase),
                 qPrintable(phrase + QStringLiteral(" in ") + rendered.text));
    }
    // An escape that swallows the next letter leaves a sign glued to a stray one.
    QVERIFY2(!rendered.text.contains(QRegularExpression(QStringLiteral("×[a-z]"))),
             qPrintable(rendered.text));
}

void DocumentsTest::metainfoSaysWhatTheSearchLists() {
    QFile file(QDir(QStringLiteral(VOLNORIS_PACKAGING))
                   .filePath(QStringLiteral(VOLNORIS_APP_ID ".metainfo.xml")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = oneLine(QString::fromUtf8(file.readAll()));
    // Both languages stand in the same file, so both phrases are looked for in one text.
    for (const QString& phrase :
         {QStringLiteral("кроме гармоник одного входа (m = 0 или n = 0) и произведений порядка 2"),
          QStringLiteral("but for the harmonics of one input alone (m = 0 or n = 0) and the "
                         "products of order 2")}) {
        QVERIFY2(text.contains(phrase), qPrintable(phrase));
    }
    // These wordings would promise every component and contradict the exclusions checked above.
    QVERIFY(!text.contains(QStringLiteral("все компоненты")));
    QVERIFY(!text.contains(QStringLiteral("every combination component")));
}

// QProcess gets a core application here, and the test needs no display.
QTEST_GUILESS_MAIN(DocumentsTest)
#include "test_documents.moc"
