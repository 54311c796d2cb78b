#pragma once

// The texts of a listed component: the list's line, and the export's CSV row. The list
// view, the export and the command line all format through here. Values are whole kHz,
// so they are written as integers: the text is the one the number text rules give for
// kHz / 1000, without a floating-point conversion, and appending allocates nothing but
// the growth of `out`.

#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "combination/engine/component.h"

namespace volnoris::combination {

// The words between a line's numbers ("Fвых=", " | F1=", ...): the source texts, as
// volnoris-spurs writes them, or the window program's language.
class LineLabels {
public:
    enum class Word { Fout, Freq1, Harm1, Freq2, Harm2, Order };
    static constexpr std::size_t kWords = 6;
    // Words up to this long are copied as whole blocks of this size, the fast way.
    static constexpr std::size_t kWordRoom = 32;

    static const LineLabels& source();
    // Looks the words up in the installed translations: once per batch of lines, not
    // per line.
    static LineLabels translated();

    std::string_view utf8(Word w) const { return utf8_[static_cast<std::size_t>(w)]; }
    std::u16string_view utf16(Word w) const { return utf16_[static_cast<std::size_t>(w)]; }
    // Every word fits kWordRoom in both encodings.
    bool shortWords() const { return short_; }
    // The ending of a line with its level: " | Уровень=" before the value, " дБн" after.
    std::string_view levelWord() const { return levelWord_; }
    std::string_view levelUnit() const { return levelUnit_; }

    // The words in blocks of kWordRoom, for short words only.
    template <typename Char>
    struct Blocks {
        std::array<std::array<Char, kWordRoom>, kWords> text{};
        std::array<std::size_t, kWords> size{};
    };
    const Blocks<char>& utf8Blocks() const { return utf8Blocks_; }
    const Blocks<char16_t>& utf16Blocks() const { return utf16Blocks_; }

private:
    explicit LineLabels(bool translate);

    std::array<std::string, kWords> utf8_;
    std::array<std::u16string, kWords> utf16_;
    Blocks<char> utf8Blocks_;
    Blocks<char16_t> utf16Blocks_;
    std::string levelWord_;
    std::string levelUnit_;
    bool short_ = true;
};

// "Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 | Порядок= 19"
QString lineText(const Component& c, const LineLabels& labels = LineLabels::source());
// The same line in UTF-8, appended to `out`.
void appendLine(std::string& out, const Component& c,
                const LineLabels& labels = LineLabels::source());

// "Fout_MHz,F1_MHz,m,F2_MHz,n,order"
std::string_view csvHeader();
// "70,860,-9,781,10,19": MHz with "." and no trailing zeros, appended to `out`.
void appendCsvRow(std::string& out, const Component& c);
// One value of kHz in MHz as the CSV row writes it, appended to `out`.
void appendMegaHertzText(std::string& out, std::int64_t kHz);
// One integer as the CSV row writes it ("-9"), appended to `out`.
void appendIntegerText(std::string& out, std::int64_t value);

}  // namespace volnoris::combination
