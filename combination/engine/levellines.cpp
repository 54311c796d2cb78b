/*
 * Turns combination lines and their levels into CSV or list text and hands it to a byte sink. Two
 * paths share the header and line formatters. The range export passes a per-line callback to
 * writeLinesWith, with LineLevels supplying each level. The criterion path gathers its own chunks,
 * taking the search's admitted lines first and then, when asked, the left-out products.
 */
#include "combination/engine/levellines.h"

#include <limits>

namespace volnoris::combination {
namespace {

// A threshold, not a cap: the size is tested after a line is appended, so a chunk can exceed it by
// part of that line.
constexpr std::size_t kChunkBytes = 1 << 16;

}  // namespace

std::string levelLinesHeader(LineFormat format, LevelColumns columns) {
    std::string header;
    if (format != LineFormat::Csv) {
        return header;
    }
    header.append(csvHeader());
    if (columns.levels) {
        (header += ',').append(kLevelCsvColumn);
    }
    if (columns.marks) {
        header += ",product";
    }
    header += '\n';
    return header;
}

void appendLevelLine(std::string& out, LineFormat format, LevelColumns columns,
                     const Component& component, std::optional<double> level, ProductMark mark,
                     const LineLabels& labels) {
    if (format == LineFormat::Csv) {
        appendCsvRow(out, component);
        if (columns.levels) {
            appendLevelCsv(out, level);
        }
        if (columns.marks) {
            (out += ',') += productMarkText(mark).toStdString();
        }
    } else {
        appendLine(out, component, labels);
        if (columns.levels) {
            appendLevelText(out, level, labels);
        }
        // Unlike the CSV branch, this ignores columns.marks: a list line has no fixed fields to
        // keep aligned with a header.
        if (mark != ProductMark::None) {
            (out += " | ") += productMarkText(mark).toStdString();
        }
    }
    out += '\n';
}

// Keeps a reference, so the model must outlive this object; whether it has filters is read only
// here.
LineLevels::LineLevels(const LevelModel& model)
    : model_(model), filtered_(!model.signalFilter.empty() || !model.outputFilter.empty()) {}

std::optional<double> LineLevels::of(const Component& c) {
    if (filtered_) {
        return componentLevel(model_, c);
    }
    // Without filters the level depends on the harmonics alone, so a run of lines of one pair
    // costs one look-up. known_ is needed because the initial 0, 0 could match a real pair before
    // anything was looked up.
    if (!known_ || c.harm1 != harm1_ || c.harm2 != harm2_) {
        known_ = true;
        harm1_ = c.harm1;
        harm2_ = c.harm2;
        level_ = tableLevel(model_, c.harm1, c.harm2);
    }
    return level_;
}

WriteEnding writeLevelRanges(const CombinationSearch& search, const LevelModel& model,
                             const std::vector<IndexRange>& ranges, LineFormat format,
                             ByteSink& sink, const std::atomic<bool>* stop,
                             const std::function<void(double)>& progress) {
    LineLevels levels(model);
    const LineLabels labels = LineLabels::translated();
    return writeLinesWith(
        search, ranges, levelLinesHeader(format, {}),
        [&levels, &labels, format](std::string& out, const Component& c) {
            appendLevelLine(out, format, {}, c, levels.of(c), ProductMark::None, labels);
        },
        sink, stop, progress);
}

FileFailure saveLevelRanges(const CombinationSearch& search, const LevelModel& model,
                            const std::vector<IndexRange>& ranges, LineFormat format,
                            const QString& path, const std::atomic<bool>* stop,
                            const std::function<void(double)>& progress) {
    return saveThrough(path, stop, [&](ByteSink& sink) {
        return writeLevelRanges(search, model, ranges, format, sink, stop, progress);
    });
}

WriteEnding writeLevelLines(const CombinationSearch& search, const PairLevels& levels,
                            const SpurCriterion& criterion, const LevelLines& what,
                            LineFormat format, ByteSink& sink) {
    const LevelColumns columns{what.levels, what.allProducts};
    std::string chunk = levelLinesHeader(format, columns);
    // Both counters run on across the two passes below. With from 2, limit 3 and four admitted
    // search lines, the first pass skips two and writes two, leaving one line for the left-out
    // products.
    std::int64_t skip = what.from;
    std::int64_t remaining = what.limit.value_or(std::numeric_limits<std::int64_t>::max());
    bool written = true;
    const auto line = [&](const Component& c, std::optional<double> level, ProductMark mark) {
        if (skip > 0) {
            --skip;
            return true;
        }
        if (remaining == 0) {
            return false;
        }
        --remaining;
        // No labels are passed, so list lines use LineLabels::source(), where the range export
        // uses the translated ones.
        appendLevelLine(chunk, format, columns, c, level, mark);
        if (chunk.size() >= kChunkBytes) {
            written = sink.write(chunk);
            chunk.clear();
        }
        return written;
    };
    forEachAdmittedLine(
        search, levels, criterion,
        [&](const Component& c, std::optional<double> l) { return line(c, l, ProductMark::None); });
    // Skipped once the sink has failed or the limit is used up.
    if (written && remaining > 0 && what.allProducts) {
        forEachLeftOutProduct(
            search.grid(), levels.model(), [&](const Component& c, ProductMark mark) {
                if (!criterion.admitsOrder(c.order)) {
                    return true;
                }
                const std::optional<double> level =
                    what.levels ? componentLevel(levels.model(), c) : std::nullopt;
                // A product the criterion refuses returns true without reaching line(), so it uses
                // up neither skip nor remaining.
                return !criterion.admitsLevel(level) || line(c, level, mark);
            });
    }
    // Sends the last partial chunk. With no lines at all, CSV still gets its header, while a list
    // writes nothing.
    if (written && !chunk.empty()) {
        written = sink.write(chunk);
    }
    // Stopping at the limit also counts as Complete; only a failed write does not.
    return written ? WriteEnding::Complete : WriteEnding::SinkFailed;
}

}  // namespace volnoris::combination
