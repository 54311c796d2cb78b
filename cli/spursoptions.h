#pragma once

// The command line of volnoris-spurs: the ten search texts, read as the panel reads its
// fields, and what to write. One table of options drives the parsing and the help.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "combinationsearch.h"

namespace volnoris::cli {

enum class Output {
    Lines,    // each line as the list shows it
    Csv,      // the export's columns
    Count,    // the number of lines and the lowest order
    Summary,  // one row per harmonic pair
};

// The panel's texts at start: the value of every search option left out.
combination::SearchTexts startTexts();

struct SpursOptions {
    combination::SearchTexts texts;  // the panel's start texts where no option is given
    Output output = Output::Lines;
    std::optional<int> maxOrder;
    std::int64_t from = 0;
    std::optional<std::int64_t> limit;
    bool help = false;
    bool version = false;
};

// The options, or a one-line Russian message naming the option at fault and what it takes.
struct ParsedOptions {
    std::optional<SpursOptions> options;
    QString error;
};

// `arguments` without the program's name. Values follow their option as the next
// argument or after "=", so "--band -10:10" and "--band=-10:10" are the same.
ParsedOptions parseSpursOptions(const QStringList& arguments);

// When a field does not convert, the option that gave its text: the fields are tried one
// by one on the start texts, so the search's own reading decides. Empty when no field fails.
QString optionOfFailingField(const combination::SearchTexts& texts);

enum class HelpLanguage { Russian, English };
// English under an English locale, Russian otherwise.
HelpLanguage helpLanguageOf(const QLocale& locale);
QString spursHelp(HelpLanguage language);

}  // namespace volnoris::cli
