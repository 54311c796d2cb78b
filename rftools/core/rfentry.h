#pragma once

// How the fields of the «ВЧ-тракт» window read a number and write a quantity. Entry is
// as engineers write numbers: "." as the decimal symbol, an exponent e/E and an SI
// prefix (p n u µ мк m k K M G, m milli, M mega), blanks allowed before the prefix. A
// field also reads back the texts it writes itself, unit and Cyrillic prefix included.

#include <QString>
#include <QStringView>

namespace volnoris::rf {

enum class EntryError {
    None,
    Empty,       // nothing but blanks
    Comma,       // a comma where the point belongs
    NotANumber,  // anything else that is not a number with an optional prefix and unit
    TooLarge,    // a number beyond the double range, the prefix applied
};

struct Entry {
    double value = 0.0;
    EntryError error = EntryError::None;
    bool ok() const { return error == EntryError::None; }
};

// Reads `text` as a number with an optional SI prefix and the optional unit `unit`
// ("Гц", "дБм"; empty: none), named in Russian and read as unitText() writes it. The
// value is finite whenever the entry is ok.
Entry readEntry(QStringView text, QStringView unit = {});

// The message shown under a field whose entry failed; empty for EntryError::None.
QString entryMessage(EntryError error);

// A quantity in the program's number text (15 significant digits at most) with its unit
// (named in Russian, written by unitText()). With `prefixed`, the SI prefix from п to Т
// that gives 1 <= |mantissa| < 1000 ("1 мкВ", not "0.000001 В"; "1 µV" in English). NaN,
// an unknown value, is "—"; an infinite one is "∞" or "-∞".
QString quantityText(double value, QStringView unit, bool prefixed);

// A unit named in Russian ("Ом") as the interface writes it ("Ohm" in English).
QString unitText(QStringView unit);

// The text of an unknown value.
inline QString unknownText() {
    return QStringLiteral("—");
}

}  // namespace volnoris::rf
