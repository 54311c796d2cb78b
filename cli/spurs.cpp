#include "spurs.h"

#include "spursoutput.h"
#include "version.h"

namespace volnoris::cli {
namespace {

using combination::ByteSink;
using combination::WriteEnding;

const QString kTooManyText = QStringLiteral(
    "Число компонентов превысило бы 9223372036854775807. "
    "Выведены компоненты, найденные до этого предела.");

bool writeLine(ByteSink& sink, const QString& line) {
    return sink.write((line + u'\n').toStdString());
}

// The reading's notices, then the failing field with the option that gave it.
bool readSearch(const SpursOptions& options, ByteSink& messages,
                std::optional<combination::SearchParameters>& parameters) {
    const combination::Reading reading = combination::readParameters(options.texts);
    for (const QString& message : readingMessages(reading, options.texts)) {
        writeLine(messages, message);
    }
    parameters = reading.parameters;
    return parameters.has_value();
}

bool writeOutput(const SpursOptions& options, const combination::CombinationSearch& search,
                 ByteSink& out) {
    switch (options.output) {
        case Output::Count:
            return writeCount(search, options.maxOrder, out);
        case Output::Summary:
            return writeSummary(search, options.maxOrder, out);
        case Output::Lines:
        case Output::Csv:
            break;
    }
    const auto format = options.output == Output::Csv ? combination::LineFormat::Csv
                                                      : combination::LineFormat::Text;
    const LineSelection selection{options.maxOrder, options.from, options.limit};
    return writeSelectedLines(search, selection, format, out) == WriteEnding::Complete;
}

}  // namespace

int runSpurs(const QStringList& arguments, ByteSink& out, ByteSink& messages,
             HelpLanguage language) {
    const ParsedOptions parsed = parseSpursOptions(arguments);
    if (!parsed.options) {
        writeLine(messages, parsed.error);
        return kExitUsage;
    }
    const SpursOptions& options = *parsed.options;
    if (options.help || options.version) {
        const QString text = options.help ? spursHelp(language)
                                          : QStringLiteral("volnoris-spurs " VOLNORIS_VERSION "\n");
        return out.write(text.toStdString()) ? kExitSuccess : kExitFailure;
    }
    std::optional<combination::SearchParameters> parameters;
    if (!readSearch(options, messages, parameters)) {
        return kExitUsage;
    }
    combination::CombinationSearch search(*parameters);
    search.run();
    if (search.tooManyLines()) {
        writeLine(messages, kTooManyText);
    }
    if (!writeOutput(options, search, out)) {
        return kExitFailure;
    }
    return search.completed() ? kExitSuccess : kExitFailure;
}

}  // namespace volnoris::cli
