#pragma once

// The command line of volnoris-spurs: the ten search texts, read as the panel reads its
// fields, and what to write. One table of options drives the parsing and the help.

#include <QJsonObject>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "combination/engine/parameterreading.h"
#include "combination/engine/spurcriterion.h"
#include "combination/engine/spurlevels.h"
#include "combination/engine/spurwindows.h"
#include "common/core/uilanguage.h"

namespace volnoris::cli {

enum class Output {
    Lines,     // each line as the list shows it
    Csv,       // the export's columns
    Count,     // the number of lines and the lowest order
    Summary,   // one row per harmonic pair
    Windows,   // the spur-free windows of the tuned input
    Profile,   // the lowest blocking order of each setting of the tuned input
    Checksum,  // the SHA-256 of the lines as Csv writes them
    Setup,     // the set-up file of the options, no search
};

// The levels: on with --table; the other level options need it.
struct LevelOptions {
    std::optional<combination::SpurTable> table;
    double referenceDbm = 0;
    std::optional<double> signalDbm;     // none: the reference level
    std::optional<double> outsideTable;  // dB below; none: unknown
    combination::RejectionTable signalFilter, outputFilter;
    combination::SignalInput signal = combination::SignalInput::F1;
    std::optional<combination::WantedProduct> wanted;  // none: the one meeting the band
    std::optional<double> threshold;
};

// The model of the options over the search's parameters.
combination::LevelModel levelModel(const LevelOptions& levels,
                                   const combination::SearchParameters& parameters);

struct SpursOptions {
    combination::SearchTexts texts;  // the search's start texts where no option is given
    // The --setup file each field's text came from; empty where an option or the start
    // texts gave it.
    std::array<QString, combination::kFields.size()> setupOf;
    Output output = Output::Lines;
    std::optional<int> maxOrder;
    LevelOptions levels;
    bool allProducts = false;  // the products the search leaves out follow its lines
    combination::SpurCriterion criterion() const { return {maxOrder, levels.threshold}; }
    std::int64_t from = 0;
    std::optional<std::int64_t> limit;
    combination::TunedInput tuned = combination::TunedInput::F2;
    // --track OFFSET:WIDTH as typed, MHz: the other input follows the tuned one.
    std::optional<std::pair<QString, QString>> track;
    bool help = false;
    bool version = false;
    // Keys of a newer version from --setup, written back by --print-setup.
    QJsonObject setupKeys;
    // What to tell before the search: the keys of a --setup file not read.
    QStringList warnings;
};

// What is wrong with the command line; optionErrorText() words it. What a value must be
// follows from its option.
struct OptionError {
    enum class Problem : std::uint8_t {
        StrayArgument,    // value: an argument that is no option
        UnknownOption,    // option: the name given
        ValueForSwitch,   // option, value: a value after "=" where the option takes none
        MissingValue,     // option: the arguments end before its value
        MalformedValue,   // option, value: not what the option takes
        TwoOutputs,       // option, other: the output chosen before
        SliceOfNonLines,  // option (--from or --limit), other: an output without lines
        WindowsOnly,      // option (--tune or --track): no --windows or --profile
        UnreadableSetup,  // option, value: the file given; other: why, as its reader says
        UnreadableTable,  // option, value: the table or filter file; other: why, with the row and
                          // column
        TableOnly,        // option: a level option without --table
        LinesOnly,        // option (--all-products), other: an output without lines
    };
    Problem problem = Problem::StrayArgument;
    QString option;
    QString value;
    QString other;
    friend bool operator==(const OptionError&, const OptionError&) = default;
};

// The options, or what is wrong with them.
struct ParsedOptions {
    std::optional<SpursOptions> options;
    std::optional<OptionError> error;
};

// `arguments` without the program's name. Values follow their option as the next
// argument or after "=", so "--band -10:10" and "--band=-10:10" are the same.
ParsedOptions parseSpursOptions(const QStringList& arguments);

// One Russian line naming the option at fault and what it takes, every value it repeats
// escaped.
QString optionErrorText(const OptionError& error);

// What to tell of reading the options' texts, a line each: the notices, then the field
// that does not convert, each naming the option that gave it.
QStringList readingMessages(const combination::Reading& reading, const SpursOptions& options);

// The message for a --track value the channel reading refuses.
QString trackError(const std::pair<QString, QString>& track,
                   combination::ChannelReading::Problem problem);

QString spursHelp(UiLanguage language);

}  // namespace volnoris::cli
