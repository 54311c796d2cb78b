#pragma once

// One set-up of a search: what the user typed, kept exactly, as a small versioned JSON file
// and as the volnoris-spurs command that gives the same lines. The panel, the analysis window
// and the command line fill themselves from it and write it back; nothing else is kept.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "combination/engine/parameterreading.h"
#include "combination/engine/spurlevels.h"
#include "combination/engine/spurwindows.h"

namespace volnoris::combination {

struct SearchSetup {
    SearchTexts texts = startTexts();
    QString maxOrder;  // the analysis window's order limit as typed; empty: every order
    // The spur-free windows: the tuned input, and when the other input follows it, the
    // linked channel's offset and width as typed (MHz).
    TunedInput tune = TunedInput::F2;
    std::optional<std::pair<QString, QString>> track;
    // The levels, when a mixer's table is set: the table and the filters inline (as their
    // CSV files hold them), the level fields as typed (empty: not given), the roles.
    struct Levels {
        SpurTable table;
        QString referenceDbm, signalDbm, outsideTable;
        SignalInput signal = SignalInput::F1;
        std::optional<WantedProduct> wanted;  // none: the one meeting the band
        RejectionTable signalFilter, outputFilter;
        friend bool operator==(const Levels&, const Levels&) = default;
    };
    std::optional<Levels> levels;
    QString threshold;  // «Порог, дБн» as typed; empty: every level
    // Keys this version does not know (from a newer one): written back unchanged.
    QJsonObject otherKeys;
    friend bool operator==(const SearchSetup&, const SearchSetup&) = default;
};

inline constexpr int kSetupVersion = 1;

// Why a file is not a set-up, or which key holds a value the search cannot take.
struct SetupProblem {
    enum class Kind : std::uint8_t {
        NotJson,     // not a JSON object
        NotASetup,   // no "format": "volnoris-setup" or no whole "version" from 1
        NotText,     // key: not a string (or, for a range, a list of strings)
        WrongParts,  // key: a range of the wrong number of parts
        Refused,     // key: a value the number rules refuse (field says why)
        BadChoice,   // key: not one of the values it takes (tune: f1 or f2; track: numbers)
        BadTable,    // key: a table whose cell `table` names is not a number
        OutOfRange,  // key: a level in dB past kLargestDecibels
    };
    Kind kind = Kind::NotJson;
    QString key;
    std::optional<FieldError> field;
    std::optional<TableError> table;
};

struct SetupReading {
    std::optional<SearchSetup> setup;
    std::optional<SetupProblem> problem;
    int version = 0;
    QStringList unknownKeys;  // sorted; kept in setup->otherKeys
};

// A key left out takes its start value. A refused value is one that stops the search (a
// reversed range or a rounded value does not: the search reads them as the panel does).
SetupReading readSetup(const QByteArray& bytes);

// The file's bytes: UTF-8 JSON, one key a line, the known keys in the panel's order.
QByteArray setupBytes(const SearchSetup& setup);

// The key of a field's range: "f1", "f2", "h1", "h2" or "band".
QString keyOf(Field field);

// The volnoris-spurs command that lists the lines of a search with these parameters (of
// order maxOrder or less when given), quoted for a POSIX shell: the values in MHz as the
// search took them, so the command needs no rounding of its own.
QString spursCommand(const SearchParameters& parameters, std::optional<int> maxOrder = {});

// A word for a POSIX shell: as it is when it holds only safe characters, else in single
// quotes (a quote inside written as '\'').
QString shellWord(const QString& word);

}  // namespace volnoris::combination
