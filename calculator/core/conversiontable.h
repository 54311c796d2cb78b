#pragma once

// The 32 conversion buttons of the calculator, one row each: where the button stands,
// what it computes and how the press writes its texts. The panel is built from these
// rows and every press runs the one sequence in conversion.h on its row.

#include <QString>
#include <QStringView>
#include <span>

#include "calculator/core/checked.h"

namespace volnoris {

using Formula = Checked (*)(Checked);

// What a press leaves in ResultText.
enum class Stored {
    Result,        // the result's number text, which then goes into Text11
    Nothing,       // ResultText keeps its text; the result goes straight into Text11
    Intermediate,  // the intermediate's number text, read back as the formula's input
};

// A text of the table as written in it, the Russian source (UTF-8, marked with
// QT_TRANSLATE_NOOP in the "volnoris::ConversionTable" context); read in the user's language.
class TableText {
public:
    constexpr TableText() = default;
    // Implicit, so that the rows hold their texts as plain literals.
    constexpr TableText(const char* source) : source_(source) {}

    bool isEmpty() const { return source_ == nullptr || *source_ == '\0'; }
    // The text the user reads: the translation of the source, or the source itself.
    QString toString() const;

private:
    const char* source_ = nullptr;
};

struct HoverHelp {
    TableText line1{};  // for Text12; empty: the button has no hover help
    TableText line2{};  // for Text13
};

struct ConversionRow {
    QStringView name{};
    TableText caption{};
    QStringView frame{};  // Frame12 or Frame14
    int gridRow = 1;      // 1 at the top
    int gridColumn = 0;   // 0 left, 1 right

    // y = formula(x), or formula(r) where r is the intermediate read back.
    Formula formula = nullptr;
    Stored stored = Stored::Result;
    Formula intermediate = nullptr;  // only with Stored::Intermediate
    // The result's number text read once more by ValueOfText and rewritten by NumberText.
    bool rereadsResult = false;
    TableText resultSuffix{};  // empty: none

    bool echoes = true;       // Text10 rewritten as the clean number read from it
    TableText inputSuffix{};  // appended to the echo; empty: the bare number

    HoverHelp hover{};
};

// All 32 rows, Frame12 first, each frame row by row, left column first.
std::span<const ConversionRow> conversionTable();

}  // namespace volnoris
