/*
 * Turns an argument list into one run: the options are parsed, the search fields read, one kind of
 * output written, and an exit status returned. Help, version, set-up, windows and profile return
 * before the search object is built. Plain lines are written while the search still counts on a
 * second thread; counts, summaries, checksums and whatever carries levels wait for the finished
 * run. Notices and errors go to the message sink, so the output sink carries results alone.
 */
#include "cli/spurs.h"

#include <atomic>
#include <limits>
#include <thread>

#include "cli/spursoutput.h"
#include "combination/engine/levellines.h"
#include "combination/engine/linechecksum.h"
#include "combination/setup/searchsetup.h"
#include "common/core/numbertext.h"
#include "version.h"

namespace volnoris::cli {
namespace {

using combination::ByteSink;
using combination::WriteEnding;

const QString kTooManyText = QStringLiteral(
    "Число компонентов превысило бы 9223372036854775807. "
    "Выведены компоненты, найденные до этого предела.");

bool writeLine(ByteSink& sink, const QString& line) {
    // Text and line break go out in one write call, encoded as UTF-8.
    return sink.write((line + u'\n').toStdString());
}

// The reading's notices, then the failing field with the option that gave it.
bool readSearch(const SpursOptions& options, ByteSink& messages,
                std::optional<combination::SearchParameters>& parameters) {
    const combination::Reading reading = combination::readParameters(options.texts);
    for (const QString& message : readingMessages(reading, options)) {
        writeLine(messages, message);
    }
    // Assigned even when the reading failed: it is then empty, and false tells the caller to stop,
    // with the messages already written.
    parameters = reading.parameters;
    return parameters.has_value();
}

// The set-up of the options as --setup reads it back.
QByteArray setupOf(const SpursOptions& options) {
    combination::SearchSetup setup;
    setup.texts = options.texts;
    // No limit is saved as an empty text, which applySetup reads back as no limit.
    setup.maxOrder = options.maxOrder ? NumberText(*options.maxOrder) : QString();
    setup.otherKeys = options.setupKeys;
    setup.tune = options.tuned;
    setup.track = options.track;
    const LevelOptions& levels = options.levels;
    const auto text = [](std::optional<double> value) {
        return value ? NumberText(*value) : QString();
    };
    setup.threshold = text(levels.threshold);
    // The level fields are saved only along with a table, and a level that was not given stays an
    // empty text. The threshold stands outside this block and is kept either way.
    if (levels.table) {
        setup.levels = combination::SearchSetup::Levels{
            *levels.table,          NumberText(levels.referenceDbm),
            text(levels.signalDbm), text(levels.outsideTable),
            levels.signal,          levels.wanted,
            levels.signalFilter,    levels.outputFilter};
    }
    return combination::setupBytes(setup);
}

// The outputs with levels; the windows and the profile take none.
bool writeLevelOutput(const SpursOptions& options, const combination::CombinationSearch& search,
                      ByteSink& out) {
    const combination::PairLevels levels(search, levelModel(options.levels, search.parameters()));
    const combination::SpurCriterion criterion = options.criterion();
    const auto lines = [&](combination::LineFormat format, ByteSink& sink) {
        const combination::LevelLines what{options.levels.table.has_value(), options.allProducts,
                                           options.from, options.limit};
        return combination::writeLevelLines(search, levels, criterion, what, format, sink) ==
               WriteEnding::Complete;
    };
    switch (options.output) {
        case Output::Checksum: {
            // The hash takes the place of the output sink, so it digests the same bytes that the
            // CSV output would write. The digest goes out only after a complete pass; a partial
            // one would stand for a different list.
            combination::Sha256Sink hash;
            return lines(combination::LineFormat::Csv, hash) && writeLine(out, hash.hex());
        }
        case Output::Count:
            return writeCount(search, &levels, criterion, out);
        case Output::Summary:
            return writeLevelSummary(search, levels, criterion, out);
        case Output::Csv:
            return lines(combination::LineFormat::Csv, out);
        // Only Output::Lines is left here: runSpurs has already dealt with the set-up, the windows
        // and the profile.
        default:
            return lines(combination::LineFormat::Text, out);
    }
}

bool writeOutput(const SpursOptions& options, const combination::CombinationSearch& search,
                 ByteSink& out) {
    // The left-out products need the level writer even without a table, because the plain
    // selection below has no place for that flag.
    if (options.levels.table || options.allProducts) {
        return writeLevelOutput(options, search, out);
    }
    const LineSelection selection{options.maxOrder, options.from, options.limit};
    switch (options.output) {
        case Output::Checksum: {
            combination::Sha256Sink hash;
            return writeSelectedLines(search, selection, combination::LineFormat::Csv, hash) ==
                       WriteEnding::Complete &&
                   writeLine(out, hash.hex());
        }
        case Output::Setup:  // written before any search
            return true;
        case Output::Count:
            return writeCount(search, options.maxOrder, out);
        case Output::Summary:
            return writeSummary(search, options.maxOrder, out);
        case Output::Lines:
        case Output::Csv:
        case Output::Windows:
        case Output::Profile:
            break;
    }
    const auto format = options.output == Output::Csv ? combination::LineFormat::Csv
                                                      : combination::LineFormat::Text;
    return writeSelectedLines(search, selection, format, out) == WriteEnding::Complete;
}

void noteTooManyLines(const combination::CombinationSearch& search, ByteSink& messages) {
    if (search.tooManyLines()) {
        writeLine(messages, kTooManyText);
    }
}

// The lines while the search counts on a thread of its own: the first ones from the pairs'
// geometry here, the rest through the search once its count is complete. A reader that
// goes away stops the count.
bool countWritingLines(const SpursOptions& options, combination::CombinationSearch& search,
                       ByteSink& out, ByteSink& messages) {
    const auto format = options.output == Output::Csv ? combination::LineFormat::Csv
                                                      : combination::LineFormat::Text;
    const LineSelection selection{options.maxOrder, options.from, options.limit};
    // Both flags cross the threads, hence atomic: stop asks the count to end early, counted tells
    // the streaming that the run has returned.
    std::atomic<bool> stop{false};
    std::atomic<bool> counted{false};
    std::thread counting([&] {
        search.run(&stop);
        counted = true;
    });
    const StreamedLines streamed = streamFirstLines(
        search.grid(), selection, format, out, [&counted](std::int64_t) { return counted.load(); });
    // After a failed write this ends the count early; otherwise it stays false and the count runs
    // to its end. The join has to come before the two calls below, which read the search that the
    // thread was still changing.
    stop = streamed.sinkFailed;
    counting.join();
    noteTooManyLines(search, messages);
    return !streamed.sinkFailed &&
           writeLinesAfter(search, selection, format, out, streamed) == WriteEnding::Complete;
}

// The windows or the profile of the tuned input; no search runs for them.
int runWindows(const SpursOptions& options, const combination::SearchParameters& parameters,
               ByteSink& out, ByteSink& messages) {
    combination::WindowsRequest request{options.tuned, std::nullopt, options.maxOrder,
                                        std::nullopt};
    // Without a threshold the limit is minus infinity, so no finite level falls below it.
    if (options.levels.table) {
        request.levels = combination::LevelLimit{
            levelModel(options.levels, parameters),
            options.levels.threshold.value_or(-std::numeric_limits<double>::infinity())};
    }
    // The products the search leaves out block as spurs of their order too.
    if (options.allProducts) {
        request.allProducts = levelModel(options.levels, parameters);
    }
    if (options.track) {
        // Option parsing checks at most that both texts are numbers. Their ranges are checked
        // here, so a bad one is reported late but still ends as a usage error.
        const combination::ChannelReading channel =
            combination::readChannel(options.track->first, options.track->second);
        if (!channel.channel) {
            writeLine(messages, trackError(*options.track, channel.problem));
            return kExitUsage;
        }
        request.linked = channel.channel;
    }
    const std::optional<combination::WindowsResult> result =
        combination::computeWindows(combination::SearchGrid(parameters), request);
    if (options.output == Output::Profile) {
        return writeProfile(result->profile, out) ? kExitSuccess : kExitFailure;
    }
    // Having no windows is a valid result with status 0, and the message only explains the empty
    // output. An empty profile gets no message, as there was no setting to judge.
    if (result->windows.empty() && result->profile.size() > 0) {
        writeLine(messages,
                  result->bestOrder
                      ? QStringLiteral("volnoris-spurs: чистых настроек нет; окна появляются "
                                       "при --max-order %1")
                            .arg(*result->bestOrder)
                      : QStringLiteral("volnoris-spurs: чистых настроек нет ни при каком "
                                       "порядке"));
    }
    return writeWindows(result->windows, out) ? kExitSuccess : kExitFailure;
}

}  // namespace

// Help and version are answered before the warnings and the reading of the fields, so they work
// beside search values out of range; an option that cannot be parsed still comes first. A usage
// error returns before anything is written to out.
int runSpurs(const QStringList& arguments, ByteSink& out, ByteSink& messages, UiLanguage language) {
    const ParsedOptions parsed = parseSpursOptions(arguments);
    if (!parsed.options) {
        writeLine(messages, optionErrorText(*parsed.error));
        return kExitUsage;
    }
    const SpursOptions& options = *parsed.options;
    if (options.help || options.version) {
        const QString text = options.help ? spursHelp(language)
                                          : QStringLiteral("volnoris-spurs " VOLNORIS_VERSION "\n");
        return out.write(text.toStdString()) ? kExitSuccess : kExitFailure;
    }
    for (const QString& warning : options.warnings) {
        writeLine(messages, warning);
    }
    std::optional<combination::SearchParameters> parameters;
    if (!readSearch(options, messages, parameters)) {
        return kExitUsage;
    }
    if (options.output == Output::Setup) {
        return out.write(setupOf(options).toStdString()) ? kExitSuccess : kExitFailure;
    }
    if (options.output == Output::Windows || options.output == Output::Profile) {
        return runWindows(options, *parameters, out, messages);
    }
    combination::CombinationSearch search(*parameters);
    // Lines with levels come after the count: the levels need the pairs' spans.
    if (!options.levels.table && !options.allProducts &&
        (options.output == Output::Lines || options.output == Output::Csv)) {
        // A false result covers both a sink that failed while streaming and a rest that could not
        // be written in full.
        if (!countWritingLines(options, search, out, messages)) {
            return kExitFailure;
        }
        // The lines are out by now even if the search did not complete; the status tells a calling
        // script that the list is partial.
        return search.completed() ? kExitSuccess : kExitFailure;
    }
    search.run();
    // The note goes out before the output, which then covers what was counted up to the limit.
    noteTooManyLines(search, messages);
    if (!writeOutput(options, search, out)) {
        return kExitFailure;
    }
    return search.completed() ? kExitSuccess : kExitFailure;
}

}  // namespace volnoris::cli
