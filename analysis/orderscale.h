#pragma once

// The colours of the orders in the map and the chart: a sequential scale that stays
// readable to colour-blind eyes and in grey (viridis), darkest for the lowest order. The
// lowest orders get a colour each; higher ones share colours in ranges that double.

#include <QColor>
#include <QString>
#include <vector>

namespace volnoris {

// The scale's shade at t, 0 (its dark end) to 1; the levels are drawn on it too.
QRgb scaleShade(double t);

class OrderScale {
public:
    struct Entry {
        int first = 0;
        int last = 0;
        QRgb colour = 0;
        QString label() const;  // "5" or "11–12"
    };

    // No entries (every order blank) when highest < lowest.
    OrderScale(int lowest = 0, int highest = -1);

    const std::vector<Entry>& entries() const { return entries_; }
    // The colour of an order of the scale; white (a blank cell) for any other.
    QRgb colour(int order) const;

    static constexpr QRgb kBlank = 0xffffffff;

private:
    std::vector<Entry> entries_;
};

}  // namespace volnoris
