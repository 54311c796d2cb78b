/*
 * Turns components and single values into text by writing characters straight into a buffer sized
 * beforehand. The helpers are templates over the character type, so UTF-8 and UTF-16 lines share
 * the same digit code. Each append helper takes the write position and returns the position after
 * its output; none checks bounds, so the capacity constants must cover the longest result.
 * LineLabels prepares the words once and decides for a whole line between block copies and copies
 * of exact length. CSV rows use the same number helpers without labels or blank sign places.
 */
#include "combination/engine/linetext.h"

#include <QCoreApplication>
#include <QStringBuilder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

using u64 = std::uint64_t;

// Below this many kHz a value in MHz has at most 15 significant digits, so its exact
// decimal is what the number text rules render (they round to 15 digits); beyond, the
// rules themselves are asked. Listed values stay far below it.
constexpr u64 kExactKiloHertz = 1'000'000'000'000'000;

// Negates in unsigned arithmetic, so the smallest 64-bit value gives 2^63, where a signed negation
// would overflow.
u64 magnitude(std::int64_t v) {
    return v < 0 ? u64{0} - static_cast<u64>(v) : static_cast<u64>(v);
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Counts four digits per division, then the remaining one to four: 1234567 leaves 123 with count
// 5, and two comparisons make it 7. Zero counts as one digit.
int digitCount(u64 v) {
    int count = 1;
    for (; v >= 10000; v /= 10000) {
        count += 4;
    }
    return count + (v >= 10) + (v >= 100) + (v >= 1000);
}

// Writes from the end backwards, two digits per division by 100, which is why the length is needed
// first. 12345 writes 45, then 23, then 1.
template <typename Char>
Char* appendDigits(Char* out, u64 v) {
    Char* const end = out + digitCount(v);
    Char* p = end;
    for (; v >= 100; v /= 100) {
        const u64 pair = 2 * (v % 100);
        *--p = static_cast<Char>(kDigitPairs[pair + 1]);
        *--p = static_cast<Char>(kDigitPairs[pair]);
    }
    // One or two digits remain; the split keeps a leading zero out, so 7 is not written as 07. A
    // value of 0 ends here as a single 0.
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
    // Whole MHz get no decimal point. Leaving here also keeps the loop below from running forever
    // on 0.
    if (fraction == 0) {
        return out;
    }
    int places = 3;
    // Each zero dropped shortens the decimals by one: 1250 kHz has fraction 250, which becomes 25
    // with two places, giving 1.25.
    for (; fraction % 10 == 0; fraction /= 10) {
        --places;
    }
    *out++ = static_cast<Char>('.');
    // Filling exactly `places` digits from the right keeps the zeros after the point: 1005 kHz has
    // fraction 5 and three places, giving 1.005.
    for (int p = places - 1; p >= 0; --p, fraction /= 10) {
        out[p] = static_cast<Char>('0' + fraction % 10);
    }
    return out + places;
}

template <typename Char>
Char* appendText(Char* out, std::basic_string_view<Char> text) {
    return std::copy(text.begin(), text.end(), out);
}

// The sign place: "-" or, with `blank`, " " for a value that is not negative.
template <typename Char>
Char* appendSign(Char* out, bool negative, bool blank) {
    if (negative || blank) {
        *out++ = static_cast<Char>(negative ? '-' : ' ');
    }
    return out;
}

// With `blank`, 10 becomes " 10" and -9 stays "-9", so both take the same width; without it, 10 is
// written bare.
template <typename Char>
Char* appendInteger(Char* out, std::int64_t v, bool blank) {
    return appendDigits(appendSign(out, v < 0, blank), magnitude(v));
}

// kHz as MHz the way (Signed)NumberText renders kHz / 1000.
template <typename Char>
Char* appendKiloHertz(Char* out, std::int64_t kHz, bool blank) {
    // Tested on the magnitude, so large negative values take this path too. The text from the
    // number rules is copied as it is, without appendSign().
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

// Room for the six numbers of at most 21 characters each.
constexpr std::size_t kNumbersCapacity = 6 * 21;
// Enough for short words copied as whole blocks and the numbers.
constexpr std::size_t kLineCapacity = LineLabels::kWords * LineLabels::kWordRoom + kNumbersCapacity;

// A word in the buffer's encoding.
std::string_view wordFor(const char*, const LineLabels& labels, LineLabels::Word w) {
    // The unnamed pointer is not read; its type picks the overload that matches the buffer.
    return labels.utf8(w);
}
std::u16string_view wordFor(const char16_t*, const LineLabels& labels, LineLabels::Word w) {
    return labels.utf16(w);
}
const LineLabels::Blocks<char>& blocksFor(const char*, const LineLabels& labels) {
    return labels.utf8Blocks();
}
const LineLabels::Blocks<char16_t>& blocksFor(const char16_t*, const LineLabels& labels) {
    return labels.utf16Blocks();
}

// Short words go as one block of constant size, which compiles to a few moves; the
// buffer has room for the block past the word's end.
template <bool ShortWords, typename Char>
Char* appendWord(Char* out, const LineLabels& labels, LineLabels::Word w) {
    if constexpr (ShortWords) {
        const auto& blocks = blocksFor(out, labels);
        const auto i = static_cast<std::size_t>(w);
        // Copies the full block whatever the word's length, while the returned position advances
        // by the real size, so the number that follows overwrites the padding. " | F1=" copies 32
        // characters and advances 6. This is why kLineCapacity reserves kWordRoom for each word.
        std::memcpy(out, blocks.text[i].data(), sizeof(blocks.text[i]));
        return out + blocks.size[i];
    } else {
        const auto word = wordFor(out, labels, w);
        return std::copy(word.begin(), word.end(), out);
    }
}

// Writes word and number in turn, in the order of the Word enum. Frequencies go through the kHz to
// MHz path, harmonics and order as plain integers. The result counts characters of the buffer's
// type, not bytes, and no terminator is written.
template <bool ShortWords, typename Char>
std::size_t formatLine(Char* buffer, const Component& c, const LineLabels& labels) {
    using Word = LineLabels::Word;
    const auto word = [&labels](Char* out, Word w) {
        return appendWord<ShortWords>(out, labels, w);
    };
    Char* out = appendKiloHertz(word(buffer, Word::Fout), c.fout, true);
    out = appendKiloHertz(word(out, Word::Freq1), c.freq1, true);
    out = appendInteger(word(out, Word::Harm1), c.harm1, true);
    out = appendKiloHertz(word(out, Word::Freq2), c.freq2, true);
    out = appendInteger(word(out, Word::Harm2), c.harm2, true);
    out = appendInteger(word(out, Word::Order), c.order, true);
    return static_cast<std::size_t>(out - buffer);
}

// The longest line of long words.
std::size_t longLineCapacity(const LineLabels& labels) {
    std::size_t size = kNumbersCapacity;
    for (std::size_t i = 0; i < LineLabels::kWords; ++i) {
        const auto w = static_cast<LineLabels::Word>(i);
        // A Cyrillic letter takes two bytes in UTF-8 but one unit in UTF-16; taking the larger
        // size lets one capacity serve both buffers.
        size += std::max(labels.utf8(w).size(), labels.utf16(w).size());
    }
    return size;
}

// The words as written in the code, marked for translation.
constexpr std::array<const char*, LineLabels::kWords> kSourceWords = {
    QT_TRANSLATE_NOOP("volnoris::LineText", "Fвых="),
    " | F1=",
    QT_TRANSLATE_NOOP("volnoris::LineText", " | Гарм1="),
    " | F2=",
    QT_TRANSLATE_NOOP("volnoris::LineText", " | Гарм2="),
    QT_TRANSLATE_NOOP("volnoris::LineText", " | Порядок="),
};
// Kept apart from kSourceWords because formatLine() writes no level; LineLabels just stores these
// two and hands them out.
constexpr const char* kLevelWord = QT_TRANSLATE_NOOP("volnoris::LineText", " | Уровень=");
constexpr const char* kLevelUnit = QT_TRANSLATE_NOOP("volnoris::LineText", " дБн");

}  // namespace

LineLabels::LineLabels(bool translate) {
    // The context string must match the one in the QT_TRANSLATE_NOOP marks, or translate() finds
    // no entry and returns the source text.
    const auto text = [translate](const char* source) {
        return translate ? QCoreApplication::translate("volnoris::LineText", source)
                         : QString::fromUtf8(source);
    };
    levelWord_ = text(kLevelWord).toStdString();
    levelUnit_ = text(kLevelUnit).toStdString();
    // The index doubles as the Word value in later lookups, so kSourceWords must keep the order of
    // that enum.
    for (std::size_t i = 0; i < kWords; ++i) {
        const QString word = text(kSourceWords[i]);
        utf8_[i] = word.toStdString();
        utf16_[i] = word.toStdU16String();
        // One word too long in either encoding switches the whole set to exact copies: 20 Cyrillic
        // letters fit as UTF-16 units but take 40 bytes in UTF-8.
        short_ = short_ && utf8_[i].size() <= kWordRoom && utf16_[i].size() <= kWordRoom;
    }
    if (short_) {
        // Filled only after every word has been measured, since a longer word would run past its
        // block.
        for (std::size_t i = 0; i < kWords; ++i) {
            std::copy(utf8_[i].begin(), utf8_[i].end(), utf8Blocks_.text[i].begin());
            utf8Blocks_.size[i] = utf8_[i].size();
            std::copy(utf16_[i].begin(), utf16_[i].end(), utf16Blocks_.text[i].begin());
            utf16Blocks_.size[i] = utf16_[i].size();
        }
    }
}

const LineLabels& LineLabels::source() {
    // Built on first use and kept until the program ends, so the reference can serve as a default
    // argument.
    static const LineLabels labels(false);
    return labels;
}

LineLabels LineLabels::translated() {
    // Builds a new object on each call, so a change of the installed translations shows in the
    // next set of labels.
    return LineLabels(true);
}

// The buffers are written before they are read, so they start uninitialized.
QString lineText(const Component& c, const LineLabels& labels) {
    if (labels.shortWords()) {
        std::array<char16_t, kLineCapacity> buffer;
        const std::size_t size = formatLine<true>(buffer.data(), c, labels);
        // QChar is one UTF-16 unit, the same size as char16_t, so the buffer is read in place and
        // the size is already in QChars.
        return QString(reinterpret_cast<const QChar*>(buffer.data()), static_cast<qsizetype>(size));
    }
    std::u16string buffer(longLineCapacity(labels), u' ');
    // formatLine() runs before the resize, which then cuts the spare room off.
    buffer.resize(formatLine<false>(buffer.data(), c, labels));
    return QString::fromStdU16String(buffer);
}

void appendLine(std::string& out, const Component& c, const LineLabels& labels) {
    if (labels.shortWords()) {
        std::array<char, kLineCapacity> buffer;
        // The arguments are evaluated before append() runs, so the buffer is filled by the time it
        // is read.
        out.append(buffer.data(), formatLine<true>(buffer.data(), c, labels));
        return;
    }
    const std::size_t start = out.size();
    // Grows `out` to the worst case, writes in place and trims to the real length. The start is
    // kept as an offset because resizing may move the storage; the text before it stays.
    out.resize(start + longLineCapacity(labels));
    out.resize(start + formatLine<false>(out.data() + start, c, labels));
}
// The column order must match appendCsvRow(). The line break is left to the caller, as it is for
// rows.
std::string_view csvHeader() {
    return "Fout_MHz,F1_MHz,m,F2_MHz,n,order";
}

void appendCsvRow(std::string& out, const Component& c) {
    // More room than a row needs: six numbers of up to 21 characters and five commas make 131.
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
    // No blank sign place, as in the CSV row: 1250 gives "1.25" and -70000 gives "-70".
    const char* end = appendKiloHertz(buffer.data(), kHz, false);
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

void appendIntegerText(std::string& out, std::int64_t value) {
    std::array<char, kLineCapacity> buffer;
    const char* end = appendInteger(buffer.data(), value, false);
    out.append(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
}

}  // namespace volnoris::combination
