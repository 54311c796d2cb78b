#include "linetext.h"

#include <QStringBuilder>
#include <array>
#include <cstdint>

#include "numbertext.h"

namespace volnoris::combination {
namespace {

using u64 = std::uint64_t;

// Below this many kHz a value in MHz has at most 15 significant digits, so its exact
// decimal is what the number text rules render (they round to 15 digits); beyond, the
// rules themselves are asked. Listed values stay far below it.
constexpr u64 kExactKiloHertz = 1'000'000'000'000'000;

u64 magnitude(std::int64_t v) {
    return v < 0 ? u64{0} - static_cast<u64>(v) : static_cast<u64>(v);
}

// Writes the decimal digits of v ending just before `end`; returns where they start.
template <typename Char>
Char* digitsBefore(Char* end, u64 v) {
    do {
        *--end = static_cast<Char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return end;
}

template <typename Char>
Char* appendDigits(Char* out, u64 v) {
    std::array<Char, 20> buffer{};
    Char* first = digitsBefore(buffer.data() + buffer.size(), v);
    for (Char* p = first; p != buffer.data() + buffer.size(); ++p) {
        *out++ = *p;
    }
    return out;
}

// v kHz in MHz: whole MHz, then "." and up to three decimals without trailing zeros.
template <typename Char>
Char* appendMegaHertz(Char* out, u64 kHz) {
    out = appendDigits(out, kHz / 1000);
    u64 fraction = kHz % 1000;
    if (fraction == 0) {
        return out;
    }
    int places = 3;
    for (; fraction % 10 == 0; fraction /= 10) {
        --places;
    }
    *out++ = static_cast<Char>('.');
    for (int p = places - 1; p >= 0; --p, fraction /= 10) {
        out[p] = static_cast<Char>('0' + fraction % 10);
    }
    return out + places;
}

template <typename Char>
Char* appendText(Char* out, std::basic_string_view<Char> text) {
    for (const Char c : text) {
        *out++ = c;
    }
    return out;
}

// The sign place: "-" or, with `blank`, " " for a value that is not negative.
template <typename Char>
Char* appendSign(Char* out, bool negative, bool blank) {
    if (negative || blank) {
        *out++ = static_cast<Char>(negative ? '-' : ' ');
    }
    return out;
}

template <typename Char>
Char* appendInteger(Char* out, std::int64_t v, bool blank) {
    return appendDigits(appendSign(out, v < 0, blank), magnitude(v));
}

// kHz as MHz the way (Signed)NumberText renders kHz / 1000.
template <typename Char>
Char* appendKiloHertz(Char* out, std::int64_t kHz, bool blank) {
    if (magnitude(kHz) >= kExactKiloHertz) {
        const double mhz = static_cast<double>(kHz) / 1000.0;
        const QString text = blank ? SignedNumberText(mhz) : NumberText(mhz);
        for (const QChar c : text) {
            *out++ = static_cast<Char>(c.unicode());
        }
        return out;
    }
    return appendMegaHertz(appendSign(out, kHz < 0, blank), magnitude(kHz));
}

template <typename Char>
struct Labels {
    std::basic_string_view<Char> fout, freq1, harm1, freq2, harm2, order;
};

// The source is UTF-8, and so are narrow literals.
constexpr Labels<char> kUtf8Labels{
    "Fвых=", " | F1=", " | Гарм1=", " | F2=", " | Гарм2=", " | Порядок="};
constexpr Labels<char16_t> kUtf16Labels{u"Fвых=",  u" | F1=",    u" | Гарм1=",
                                        u" | F2=", u" | Гарм2=", u" | Порядок="};

// Enough for the labels and six numbers of at most 21 characters.
constexpr std::size_t kLineCapacity = 192;

template <typename Char>
std::size_t formatLine(Char* buffer, const Component& c, const Labels<Char>& labels) {
    Char* out = appendText(buffer, labels.fout);
    out = appendKiloHertz(out, c.fout, true);
    out = appendKiloHertz(appendText(out, labels.freq1), c.freq1, true);
    out = appendInteger(appendText(out, labels.harm1), c.harm1, true);
    out = appendKiloHertz(appendText(out, labels.freq2), c.freq2, true);
    out = appendInteger(appendText(out, labels.harm2), c.harm2, true);
    out = appendInteger(appendText(out, labels.order), c.order, true);
    return static_cast<std::size_t>(out - buffer);
}

}  // namespace

QString lineText(const Component& c) {
    std::array<char16_t, kLineCapacity> buffer{};
    const std::size_t size = formatLine(buffer.data(), c, kUtf16Labels);
    return QString(reinterpret_cast<const QChar*>(buffer.data()), static_cast<qsizetype>(size));
}

void appendLine(std::string& out, const Component& c) {
    std::array<char, kLineCapacity> buffer{};
    out.append(buffer.data(), formatLine(buffer.data(), c, kUtf8Labels));
}

std::string_view csvHeader() {
    return "Fout_MHz,F1_MHz,m,F2_MHz,n,order";
}

void appendCsvRow(std::string& out, const Component& c) {
    std::array<char, kLineCapacity> buffer{};
    char* p = appendKiloHertz(buffer.data(), c.fout, false);
    *p++ = ',';
    p = appendKiloHertz(p, c.freq1, false);
    *p++ = ',';
    p = appendInteger(p, c.harm1, false);
    *p++ = ',';
    p = appendKiloHertz(p, c.freq2, false);
    *p++ = ',';
    p = appendInteger(p, c.harm2, false);
    *p++ = ',';
    p = appendInteger(p, c.order, false);
    out.append(buffer.data(), static_cast<std::size_t>(p - buffer.data()));
}

}  // namespace volnoris::combination
