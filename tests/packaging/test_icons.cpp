#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <cstdlib>

#include "app/artwork.h"

// The installed icons are the window icon: the SVG draws what the painter draws, and each
// PNG has the size its folder of the icon theme names.

namespace {

const QString kIcons = QStringLiteral(VOLNORIS_ICONS);
const QString kName = QStringLiteral(VOLNORIS_APP_ID);

// The mean difference of the two images per channel, 0..255, alpha included.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (4.0 * x.width() * x.height());
}

}  // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void svgDrawsTheWindowIcon();
    void pngsHaveTheirFoldersSize();
};

void IconsTest::svgDrawsTheWindowIcon() {
    QSvgRenderer svg(kIcons + QStringLiteral("/scalable/") + kName + QStringLiteral(".svg"));
    QVERIFY(svg.isValid());
    for (const int side : {48, 256}) {
        QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        const QImage painted = volnoris::iconImage(side);
        // Antialiasing differs a little between the two renderers; a lost shape, colour,
        // gradient or clip differs by far more.
        QVERIFY2(meanDifference(drawn, painted) < 1.0,
                 qPrintable(QString::number(meanDifference(drawn, painted))));
        // The corners: sky at the top, the transparent strip under it at the bottom.
        QCOMPARE(drawn.pixelColor(1, 1), painted.pixelColor(1, 1));
        QCOMPARE(drawn.pixelColor(side - 2, side - 2).alpha(), 0);
    }
}

void IconsTest::pngsHaveTheirFoldersSize() {
    for (const int side : {16, 32, 48, 64, 128, 256}) {
        const QImage png(QStringLiteral("%1/%2x%2/%3.png").arg(kIcons).arg(side).arg(kName));
        QCOMPARE(png.size(), QSize(side, side));
        QVERIFY(png.hasAlphaChannel());
    }
}

QTEST_MAIN(IconsTest)
#include "test_icons.moc"
