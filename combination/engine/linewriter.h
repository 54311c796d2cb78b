#pragma once

// Writes lines of a search as text or CSV to a byte sink, through the line cursor: the
// export and the command line both write through here.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "combinationsearch.h"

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

// Lines [first, first + count) of the list.
struct LineRange {
    std::int64_t first = 0;
    std::int64_t count = 0;
    friend bool operator==(const LineRange&, const LineRange&) = default;
};

enum class WriteEnding { Complete, Stopped, SinkFailed };

// Writes the ranges in the order given, each line ended by "\n"; reports the share of
// lines written (0..1) now and then, and checks `stop` as often.
WriteEnding writeLines(const CombinationSearch& search, const std::vector<LineRange>& ranges,
                       LineFormat format, ByteSink& sink, const std::atomic<bool>* stop = nullptr,
                       const std::function<void(double)>& progress = {});

}  // namespace volnoris::combination
