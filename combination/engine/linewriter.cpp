#include "combination/engine/linewriter.h"

#include <algorithm>
#include <string>

#include "combination/engine/linecursor.h"
#include "combination/engine/pairsummary.h"

namespace volnoris::combination {
namespace {

constexpr std::size_t kChunkBytes = 1 << 16;
// Up to this many lines the estimate writes them all.
constexpr std::int64_t kSampledLines = 256;

void appendFormatted(std::string& out, const Component& c, LineFormat format) {
    if (format == LineFormat::Csv) {
        appendCsvRow(out, c);
    } else {
        appendLine(out, c);
    }
    out += '\n';
}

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
std::int64_t lineAt(const std::vector<LineRange>& ranges, std::int64_t n) {
    for (const LineRange& range : ranges) {
        if (n < range.count) {
            return range.first + n;
        }
        n -= range.count;
    }
    return -1;
}

}  // namespace

WriteEnding writeLines(const CombinationSearch& search, const std::vector<LineRange>& ranges,
                       LineFormat format, ByteSink& sink, const std::atomic<bool>* stop,
                       const std::function<void(double)>& progress) {
    const std::int64_t total = lineCount(ranges);
    std::string chunk;
    chunk.reserve(kChunkBytes + 256);
    if (format == LineFormat::Csv) {
        chunk += csvHeader();
        chunk += '\n';
    }
    std::int64_t written = 0;
    for (const LineRange& range : ranges) {
        LineCursor cursor(search, range.first);
        for (std::int64_t n = 0; n < range.count && !cursor.atEnd(); ++n, cursor.next()) {
            appendFormatted(chunk, cursor.component(), format);
            ++written;
            if (chunk.size() >= kChunkBytes) {
                if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                    return WriteEnding::Stopped;
                }
                if (!sink.write(chunk)) {
                    return WriteEnding::SinkFailed;
                }
                chunk.clear();
                if (progress) {
                    progress(static_cast<double>(written) / static_cast<double>(total));
                }
            }
        }
    }
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
        return WriteEnding::Stopped;
    }
    if (!chunk.empty() && !sink.write(chunk)) {
        return WriteEnding::SinkFailed;
    }
    if (progress) {
        progress(1.0);
    }
    return WriteEnding::Complete;
}

std::vector<LineRange> normalizedRanges(std::vector<LineRange> ranges) {
    std::erase_if(ranges, [](const LineRange& r) { return r.count <= 0; });
    std::sort(ranges.begin(), ranges.end(),
              [](const LineRange& a, const LineRange& b) { return a.first < b.first; });
    std::vector<LineRange> joined;
    for (const LineRange& range : ranges) {
        if (!joined.empty() && range.first <= joined.back().first + joined.back().count) {
            LineRange& last = joined.back();
            last.count = std::max(last.count, range.first + range.count - last.first);
        } else {
            joined.push_back(range);
        }
    }
    return joined;
}

std::int64_t lineCount(const std::vector<LineRange>& ranges) {
    std::int64_t total = 0;
    for (const LineRange& range : ranges) {
        total += range.count;
    }
    return total;
}

std::vector<LineRange> allLines(const CombinationSearch& search) {
    return normalizedRanges({{0, search.hitCount()}});
}

std::vector<LineRange> linesUpToOrder(const CombinationSearch& search, int maxOrder,
                                      const std::atomic<bool>* stop) {
    std::vector<LineRange> ranges;
    const bool complete = forEachPairByOrder(
        search, maxOrder,
        [&ranges](const PairSpan& span) {
            ranges.push_back({span.firstLine, span.lines});
            return true;
        },
        stop);
    return complete ? normalizedRanges(std::move(ranges)) : std::vector<LineRange>{};
}

std::vector<LineRange> linesOfPairs(const std::vector<PairSpan>& pairs) {
    std::vector<LineRange> ranges;
    ranges.reserve(pairs.size());
    for (const PairSpan& span : pairs) {
        ranges.push_back({span.firstLine, span.lines});
    }
    return normalizedRanges(std::move(ranges));
}

std::int64_t estimatedBytes(const CombinationSearch& search, const std::vector<LineRange>& ranges,
                            LineFormat format) {
    const std::int64_t total = lineCount(ranges);
    if (total <= kSampledLines) {
        CountingSink sink;
        writeLines(search, ranges, format, sink);
        return sink.bytes();
    }
    std::string sample;
    for (std::int64_t k = 0; k < kSampledLines; ++k) {
        const auto n = static_cast<std::int64_t>(static_cast<double>(k) *
                                                 static_cast<double>(total) / kSampledLines);
        appendFormatted(sample, search.component(lineAt(ranges, std::min(n, total - 1))), format);
    }
    const double perLine = static_cast<double>(sample.size()) / kSampledLines;
    const std::int64_t header =
        format == LineFormat::Csv ? static_cast<std::int64_t>(csvHeader().size()) + 1 : 0;
    return header + static_cast<std::int64_t>(perLine * static_cast<double>(total));
}

FileFailure saveLines(const CombinationSearch& search, const std::vector<LineRange>& ranges,
                      LineFormat format, const QString& path, const std::atomic<bool>* stop,
                      const std::function<void(double)>& progress) {
    FileSink sink(path, stop);
    if (!sink.open()) {
        return sink.commit();  // the open's failure
    }
    if (writeLines(search, ranges, format, sink, stop, progress) == WriteEnding::Stopped) {
        return FileFailure::Stopped;  // the sink, never committed, leaves no file
    }
    return sink.commit();
}

}  // namespace volnoris::combination
