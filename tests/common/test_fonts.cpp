// Each designed font name resolves to the face the layout was made for, in every style
// the layout uses; otherwise the message names the Debian package to install.

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "common/widgets/fonts.h"
#include "tests/support/widgettestmain.h"

using namespace volnoris;

// Checks that the font names used by the design lead to the intended installed faces. The table
// crosses each entry of faceMappings() with four styles, and a case tries two routes to the face:
// designedFont, and a plain QFont made from the name. It also requires Cyrillic support, and a
// wrong face is reported with the package to install.
Q_DECLARE_METATYPE(volnoris::FontStyle)

class FontsTest : public QObject {
    Q_OBJECT
private slots:
    void designedNamesResolveToTheirFaces_data();
    void designedNamesResolveToTheirFaces();
};

void FontsTest::designedNamesResolveToTheirFaces_data() {
    QTest::addColumn<QString>("designed");
    QTest::addColumn<FontStyle>("style");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("package");
    const std::pair<const char*, FontStyle> styles[] = {
        {"regular", {}},
        {"bold", {.bold = true}},
        {"italic", {.italic = true}},
        {"bold italic", {.bold = true, .italic = true}},
    };
    for (const FaceMapping& mapping : faceMappings()) {
        for (const auto& [styleName, style] : styles) {
            QTest::addRow("%s %s", qPrintable(mapping.designed), styleName)
                << mapping.designed << style << mapping.intended() << mapping.package;
        }
    }
}

void FontsTest::designedNamesResolveToTheirFaces() {
    QFETCH(QString, designed);
    QFETCH(FontStyle, style);
    QFETCH(QString, face);
    QFETCH(QString, package);
    // Both routes share this message; `how` tells which one failed, and the family shown is the
    // one Qt really matched.
    const auto mismatch = [&](const QFont& font, const char* how) {
        return QStringLiteral(
                   "%1 «%2» is drawn in «%3», not in «%4»: install the Debian package %5")
            .arg(QString::fromLatin1(how), designed, QFontInfo(font).family(), face, package);
    };
    const QFont designedFace = designedFont(designed, 12, style);
    // QFontInfo reports the face that was matched, while QFont::family() would just return the
    // name asked for.
    QVERIFY2(QFontInfo(designedFace).family() == face,
             qPrintable(mismatch(designedFace, "designedFont")));
    // A font made by the designed name alone goes through the substitution table.
    QFont byName(designed);
    // The constructor was given the name alone, so the style must be set here for both routes to
    // ask for the same face.
    byName.setBold(style.bold);
    byName.setItalic(style.italic);
    QVERIFY2(QFontInfo(byName).family() == face, qPrintable(mismatch(byName, "QFont")));
    // A matching family name doesn't prove the face has these letters; Qt could draw missing ones
    // from another font.
    QVERIFY2(QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic),
             qPrintable(face + QStringLiteral(" has no Cyrillic letters")));
}

VOLNORIS_WIDGET_TEST_MAIN(FontsTest)
#include "test_fonts.moc"
