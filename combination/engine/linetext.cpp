#include "combination/engine/linetext.h"

#include <QStringBuilder>
#include <array>
#include <cstdint>

#include "common/core/numbertext.h"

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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

int digitCount(u64 v) {
    int count = 1;
    for (; v >= 10000; v /= 10000) {
        count += 4;
    }
    return count + (v >= 10) + (v >= 100) + (v >= 1000);
}

template <typename Char>
Char* appendDigits(Char* out, u64 v) {
    Char* const end = out + digitCount(v);
    Char* p = end;
    for (; v >= 100; v /= 100) {
        const u64 pair = 2 * (v % 100);
        *--p = static_cast<Char>(kDigitPairs[pair + 1]);
        *--p = static_cast<Char>(kDigitPairs[pair]);
    }
    if (v >= 10) {
        *--p = static_cast<Char>(kDigitPairs[2 * v + 1]);
        *--p = static_cast<Char>(kDigitPairs[2 * v]);
    } else {
        *--p = static_cast<Char>('0' + v);
    }
    return end;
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

template <typename Char, std::size_t N>
Char* appendText(Char* out, const Char (&text)[N]) {
    for (std::size_t i = 0; i + 1 < N; ++i) {
        out[i] = text[i];
    }
    return out + (N - 1);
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
struct Labels;

// The source is UTF-8, and so are narrow literals.
template <>
struct Labels<char> {
    static constexpr char fout[] = "Fвых=";
    static constexpr char freq1[] = " | F1=";
    static constexpr char harm1[] = " | Гарм1=";
    static constexpr char freq2[] = " | F2=";
    static constexpr char harm2[] = " | Гарм2=";
    static constexpr char order[] = " | Порядок=";
};

template <>
struct Labels<char16_t> {
    static constexpr char16_t fout[] = u"Fвых=";
    static constexpr char16_t freq1[] = u" | F1=";
    static constexpr char16_t harm1[] = u" | Гарм1=";
    static constexpr char16_t freq2[] = u" | F2=";
    static constexpr char16_t harm2[] = u" | Гарм2=";
    static constexpr char16_t order[] = u" | Порядок=";
};

// Enough for the labels and six numbers of at most 21 characters.
constexpr std::size_t kLineCapacity = 192;

template <typename Char>
std::size_t formatLine(Char* buffer, const Component& c) {
    using L = Labels<Char>;
    Char* out = appendKiloHertz(appendText(buffer, L::fout), c.fout, true);
    out = appendKiloHertz(appendText(out, L::freq1), c.freq1, true);
    out = appendInteger(appendText(out, L::harm1), c.harm1, true);
    out = appendKiloHertz(appendText(out, L::freq2), c.freq2, true);
    out = appendInteger(appendText(out, L::harm2), c.harm2, true);
    out = appendInteger(appendText(out, L::order), c.order, true);
    return static_cast<std::size_t>(out - buffer);
}

}  // namespace

// The buffers are written before they are read, so they start uninitialized.
QString lineText(const Component& c) {
    std::array<char16_t, kLineCapacity> buffer;
    const std::size_t size = formatLine(buffer.data(), c);
    return QString(reinterpret_cast<const QChar*>(buffer.data()), static_cast<qsizetype>(size));
}

void appendLine(std::string& out, const Component& c) {
    std::array<char, kLineCapacity> buffer;
    out.append(buffer.data(), formatLine(buffer.data(), c));
}

std::string_view csvHeader() {
    return "Fout_MHz,F1_MHz,m,F2_MHz,n,order";
}

void appendCsvRow(std::string& out, const Component& c) {
    std::array<char, kLineCapacity> buffer;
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

void appendMegaHertzText(std::string& out, std::int64_t kHz) {
    std::array<char, kLineCapacity> buffer;
    const char* end = appendKiloHertz(buffer.data(), kHz, false);
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void appendIntegerText(std::string& out, std::int64_t value) {
    std::array<char, kLineCapacity> buffer;
    const char* end = appendInteger(buffer.data(), value, false);
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace volnoris::combination
