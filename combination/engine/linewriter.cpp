#include "linewriter.h"

#include <string>

#include "linecursor.h"

namespace volnoris::combination {
namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

}  // namespace

WriteEnding writeLines(const CombinationSearch& search, const std::vector<LineRange>& ranges,
                       LineFormat format, ByteSink& sink, const std::atomic<bool>* stop,
                       const std::function<void(double)>& progress) {
    std::int64_t total = 0;
    for (const LineRange& range : ranges) {
        total += range.count;
    }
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
            if (format == LineFormat::Csv) {
                appendCsvRow(chunk, cursor.component());
            } else {
                appendLine(chunk, cursor.component());
            }
            chunk += '\n';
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
    if (!chunk.empty() && !sink.write(chunk)) {
        return WriteEnding::SinkFailed;
    }
    if (progress) {
        progress(1.0);
    }
    return WriteEnding::Complete;
}

}  // namespace volnoris::combination
