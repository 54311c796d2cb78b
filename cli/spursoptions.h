#pragma once

// The command line of volnoris-spurs: the ten search texts, read as the panel reads its
// fields, and what to write. One table of options drives the parsing and the help.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "parameterreading.h"

namespace volnoris::cli {

enum class Output {
    Lines,    // each line as the list shows it
    Csv,      // the export's columns
    Count,    // the number of lines and the lowest order
    Summary,  // one row per harmonic pair
};

struct SpursOptions {
    combination::SearchTexts texts;  // the search's start texts where no option is given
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

// What to tell of reading the options' texts, a line each: the notices, then the field
// that does not convert, each naming the option that gave it.
QStringList readingMessages(const combination::Reading& reading,
                            const combination::SearchTexts& texts);

enum class HelpLanguage { Russian, English };
// English under an English locale, Russian otherwise.
HelpLanguage helpLanguageOf(const QLocale& locale);
QString spursHelp(HelpLanguage language);

}  // namespace volnoris::cli
