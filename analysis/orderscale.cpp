/*
 * Turns orders into colours by cutting a range of them into at most twelve entries and spreading a
 * fixed palette evenly over these. The constructor builds the entries once, adjoining and
 * ascending, and the lookup relies on that order for its binary search. Shades come from one
 * interpolating function, which other callers can use too.
 */
#include "analysis/orderscale.h"

#include <algorithm>
#include <array>

namespace volnoris {
namespace {

constexpr std::size_t kSingleOrders = 8;  // the lowest orders, a colour each
constexpr std::size_t kMaxEntries = 12;

// Viridis at nine even steps, from its dark end.
constexpr std::array<QRgb, 9> kViridis = {0xff440154, 0xff472c7a, 0xff3b518b,
                                          0xff2c718e, 0xff21908d, 0xff27ad81,
                                          0xff5cc863, 0xffaadc32, 0xfffde725};

}  // namespace

QRgb scaleShade(double t) {
    const double at = std::clamp(t, 0.0, 1.0) * static_cast<double>(kViridis.size() - 1);
    // At t = 1 the position is 8; holding i at 7 keeps i + 1 inside the palette, and f = 1 then
    // gives the last colour.
    const auto i = std::min(static_cast<std::size_t>(at), kViridis.size() - 2);
    const double f = at - static_cast<double>(i);
    const auto mix = [f](int a, int b) { return static_cast<int>(a + (b - a) * f + 0.5); };
    const QRgb a = kViridis[i];
    const QRgb b = kViridis[i + 1];
    return qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)));
}

QString OrderScale::Entry::label() const {
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

OrderScale::OrderScale(int lowest, int highest) {
    long long width = 1;
    for (long long first = lowest; first <= highest;) {
        if (entries_.size() >= kSingleOrders) {
            // From 3 to 40: 3 to 10 singly, then 11–12, 13–16, 17–24, and the twelfth entry takes
            // the rest, 25–40.
            width *= 2;
        }
        const long long last = entries_.size() + 1 == kMaxEntries
                                   ? highest
                                   : std::min<long long>(highest, first + width - 1);
        entries_.push_back({static_cast<int>(first), static_cast<int>(last), 0});
        first = last + 1;
    }
    // At least 1, so a single entry does not divide by zero.
    const auto n = static_cast<double>(std::max<std::size_t>(entries_.size() - 1, 1));
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        entries_[i].colour = scaleShade(static_cast<double>(i) / n);
    }
}

QRgb OrderScale::colour(int order) const {
    const auto after = std::upper_bound(entries_.begin(), entries_.end(), order,
                                        [](int o, const Entry& e) { return o < e.first; });
    if (after == entries_.begin() || order > (after - 1)->last) {
        return kBlank;
    }
    return (after - 1)->colour;
}

}  // namespace volnoris
