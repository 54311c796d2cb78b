/*
 * Builds lists of line ranges, estimates how many bytes their lines take and sends the lines to a
 * sink or a file. The functions that build ranges pass them through normalizedRanges(), so each
 * line comes once and in list order. writeLines() chooses the header and the formatter and leaves
 * chunks, stopping and progress to writeLinesWith(). saveLines() runs it inside saveThrough(),
 * which opens the file, writes and then commits, or returns without committing after a stop.
 */
#include "combination/engine/linewriter.h"

#include <algorithm>
#include <string>

#include "combination/engine/linecursor.h"
#include "combination/engine/pairsummary.h"

namespace volnoris::combination {
namespace {

// Up to this many lines the estimate writes them all.
constexpr std::int64_t kSampledLines = 256;

// Shared by the writer and the size estimate, so a sampled line has the same length as a written
// one, line break included.
void appendFormatted(std::string& out, const Component& c, LineFormat format,
                     const LineLabels& labels) {
    if (format == LineFormat::Csv) {
        appendCsvRow(out, c);
    } else {
        appendLine(out, c, labels);
    }
    out += '\n';
}

// Adds up sizes and drops the bytes, which lets a small estimate run through writeLines() itself.
class CountingSink : public ByteSink {
public:
    bool write(std::string_view bytes) override {
        bytes_ += static_cast<std::int64_t>(bytes.size());
        return true;
    }
    std::int64_t bytes() const { return bytes_; }

private:
    std::int64_t bytes_ = 0;
};

// Line `n` of the ranges taken one after another.
std::int64_t lineAt(const std::vector<IndexRange>& ranges, std::int64_t n) {
    for (const IndexRange& range : ranges) {
        if (n < range.size()) {
            return range.first + n;
        }
        n -= range.size();
    }
    // Reached only when n is not below the total count; the caller clamps n to avoid it.
    return -1;
}

}  // namespace

WriteEnding writeLines(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                       LineFormat format, ByteSink& sink, const std::atomic<bool>* stop,
                       const std::function<void(double)>& progress) {
    std::string header;
    if (format == LineFormat::Csv) {
        (header += csvHeader()) += '\n';
    }
    // The text lines read as the list shows them.
    const LineLabels labels = LineLabels::translated();
    // The header and labels are borrowed by reference, which holds because all writing is done
    // before this call returns.
    return writeLinesWith(
        search, ranges, header,
        [format, &labels](std::string& out, const Component& c) {
            appendFormatted(out, c, format, labels);
        },
        sink, stop, progress);
}

std::vector<IndexRange> normalizedRanges(std::vector<IndexRange> ranges) {
    std::erase_if(ranges, [](const IndexRange& r) { return r.empty(); });
    std::sort(ranges.begin(), ranges.end(),
              [](const IndexRange& a, const IndexRange& b) { return a.first < b.first; });
    std::vector<IndexRange> joined;
    for (const IndexRange& range : ranges) {
        // `last` is inclusive, so the + 1 joins ranges that merely touch: 0-4 and 5-9 become 0-9,
        // while 0-4 and 6-9 stay apart.
        if (!joined.empty() && range.first <= joined.back().last + 1) {
            IndexRange& last = joined.back();
            // The maximum matters when a range lies inside the one before it: 2-3 after 0-9 must
            // not shorten it.
            last.last = std::max(last.last, range.last);
        } else {
            joined.push_back(range);
        }
    }
    return joined;
}

// Adds sizes as given, so lines in overlapping ranges count more than once unless the list was
// normalized.
std::int64_t lineCount(const std::vector<IndexRange>& ranges) {
    std::int64_t total = 0;
    for (const IndexRange& range : ranges) {
        total += range.size();
    }
    return total;
}

std::vector<IndexRange> allLines(const CombinationSearch& search) {
    return normalizedRanges({IndexRange::ofCount(0, search.hitCount())});
}

std::vector<IndexRange> linesUpToOrder(const CombinationSearch& search, int maxOrder,
                                       const std::atomic<bool>* stop) {
    std::vector<IndexRange> ranges;
    const bool complete = forEachPairByOrder(
        search, maxOrder,
        [&ranges](const PairSpan& span) {
            ranges.push_back(IndexRange::ofCount(span.firstLine, span.lines));
            return true;
        },
        stop);
    // A stopped walk has collected only some of the pairs, so its ranges are dropped rather than
    // passed off as the full set. Otherwise, normalizing puts spans gathered by order back into
    // list order.
    return complete ? normalizedRanges(std::move(ranges)) : std::vector<IndexRange>{};
}

std::vector<IndexRange> linesOfPairs(const std::vector<PairSpan>& pairs) {
    std::vector<IndexRange> ranges;
    ranges.reserve(pairs.size());
    for (const PairSpan& span : pairs) {
        ranges.push_back(IndexRange::ofCount(span.firstLine, span.lines));
    }
    // A pair given twice is joined into one range, so its lines are not repeated.
    return normalizedRanges(std::move(ranges));
}

std::int64_t estimatedBytes(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                            LineFormat format) {
    const std::int64_t total = lineCount(ranges);
    if (total <= kSampledLines) {
        CountingSink sink;
        writeLines(search, ranges, format, sink);
        return sink.bytes();
    }
    const LineLabels labels = LineLabels::translated();
    std::string sample;
    for (std::int64_t k = 0; k < kSampledLines; ++k) {
        const auto n = static_cast<std::int64_t>(static_cast<double>(k) *
                                                 static_cast<double>(total) / kSampledLines);
        // The clamp guards against rounding up to the total, for which lineAt() would return -1.
        appendFormatted(sample, search.component(lineAt(ranges, std::min(n, total - 1))), format,
                        labels);
    }
    const double perLine = static_cast<double>(sample.size()) / kSampledLines;
    // The header is counted once, outside the mean, with 1 for its line break: 33 bytes plus 1000
    // lines of 20.5 bytes gives 20533.
    const std::int64_t header =
        format == LineFormat::Csv ? static_cast<std::int64_t>(csvHeader().size()) + 1 : 0;
    return header + static_cast<std::int64_t>(perLine * static_cast<double>(total));
}

FileFailure saveLines(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                      LineFormat format, const QString& path, const std::atomic<bool>* stop,
                      const std::function<void(double)>& progress) {
    // `stop` goes to both sides: the sink gets it for its own waits, and the line loop checks it
    // between chunks.
    return saveThrough(path, stop, [&](ByteSink& sink) {
        return writeLines(search, ranges, format, sink, stop, progress);
    });
}

FileFailure saveThrough(const QString& path, const std::atomic<bool>* stop,
                        const std::function<WriteEnding(ByteSink&)>& write) {
    FileSink sink(path, stop);
    if (!sink.open()) {
        return sink.commit();  // the open's failure
    }
    if (write(sink) == WriteEnding::Stopped) {
        return FileFailure::Stopped;  // the sink, never committed, leaves no file
    }
    // A failed write also ends here, so the caller gets the FileFailure that commit() returns.
    return sink.commit();
}

}  // namespace volnoris::combination
