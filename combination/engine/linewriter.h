#pragma once

// Writes lines of a search as text or CSV to a byte sink, through the line cursor: the
// export, the copy and the command line all write through here. Also the lists of line
// ranges an export takes (all lines, the lines up to an order, the lines of some pairs)
// and the file the export writes.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/linecursor.h"
#include "common/core/filewriter.h"

namespace volnoris::combination {

enum class LineFormat {
    Text,  // each line as the list shows it
    Csv,   // csvHeader(), then one appendCsvRow() per line
};

// Where the bytes go. write() returns false when the bytes could not be written.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool write(std::string_view bytes) = 0;
};

enum class WriteEnding { Complete, Stopped, SinkFailed };

// Writes the ranges in the order given, each line ended by "\n"; reports the share of
// lines written (0..1) now and then, and checks `stop` as often.
WriteEnding writeLines(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                       LineFormat format, ByteSink& sink, const std::atomic<bool>* stop = nullptr,
                       const std::function<void(double)>& progress = {});

// writeLines with its own header and lines: append(out, component) adds one line and its
// "\n"; for the lines that carry more than the list shows.
template <typename Append>
WriteEnding writeLinesWith(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                           std::string_view header, Append&& append, ByteSink& sink,
                           const std::atomic<bool>* stop = nullptr,
                           const std::function<void(double)>& progress = {});

// Sorted by first line, overlapping and touching ranges joined, empty ones dropped.
std::vector<IndexRange> normalizedRanges(std::vector<IndexRange> ranges);
std::int64_t lineCount(const std::vector<IndexRange>& ranges);

// Every line of the search.
std::vector<IndexRange> allLines(const CombinationSearch& search);
// The lines of the pairs of order at most maxOrder, in list order; empty when stopped.
std::vector<IndexRange> linesUpToOrder(const CombinationSearch& search, int maxOrder,
                                       const std::atomic<bool>* stop = nullptr);
// The lines of the given pairs (spans of the search), in list order.
std::vector<IndexRange> linesOfPairs(const std::vector<PairSpan>& pairs);

// The bytes writeLines would write: exact for up to a few hundred lines, otherwise the
// mean of lines sampled evenly over the ranges times their count.
std::int64_t estimatedBytes(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                            LineFormat format);

// The lines as a file, through the program's file writer: written whole or not at all.
class FileSink : public ByteSink {
public:
    explicit FileSink(const QString& path, const std::atomic<bool>* stop = nullptr)
        : file_(path, stop) {}

    bool open() { return file_.open() == FileFailure::None; }
    bool write(std::string_view bytes) override {
        return file_.write(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    }
    FileFailure commit() { return file_.commit(); }

private:
    FileWriter file_;
};

// writeLines into a FileSink on `path`, committed only when every line was written; None
// when the file holds them all. A stop ends waiting on a pipe or device as well.
FileFailure saveLines(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                      LineFormat format, const QString& path,
                      const std::atomic<bool>* stop = nullptr,
                      const std::function<void(double)>& progress = {});
// The same with any writer of the bytes: committed only when write(sink) is Complete.
FileFailure saveThrough(const QString& path, const std::atomic<bool>* stop,
                        const std::function<WriteEnding(ByteSink&)>& write);

template <typename Append>
WriteEnding writeLinesWith(const CombinationSearch& search, const std::vector<IndexRange>& ranges,
                           std::string_view header, Append&& append, ByteSink& sink,
                           const std::atomic<bool>* stop,
                           const std::function<void(double)>& progress) {
    constexpr std::size_t kChunkBytes = 1 << 16;
    const std::int64_t total = lineCount(ranges);
    std::string chunk;
    chunk.reserve(kChunkBytes + 256);
    chunk += header;
    std::int64_t written = 0;
    for (const IndexRange& range : ranges) {
        LineCursor cursor(search, range.first);
        for (std::int64_t n = 0; n < range.size() && !cursor.atEnd(); ++n, cursor.next()) {
            append(chunk, cursor.component());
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

}  // namespace volnoris::combination
