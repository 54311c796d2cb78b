/*
 * Turns the results of a spur search into text and passes it to a byte sink as lines, a count,
 * summaries per harmonic pair, windows or a profile. Lines can be written in two stages:
 * streamFirstLines computes them straight from the grid until its callback reports the count is
 * there, and writeLinesAfter then goes on from the finished search. The StreamedLines value links
 * the two, telling how many lines and whether the CSV header have gone out. Most writers gather
 * rows in a string, hand it on when it is large enough and stop when the sink refuses it.
 */
#include "cli/spursoutput.h"

#include <QStringBuilder>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "combination/engine/linetext.h"
#include "combination/engine/listing.h"
#include "combination/engine/pairgeometry.h"
#include "combination/engine/pairsummary.h"
#include "common/core/numbertext.h"

namespace volnoris::cli {
namespace {

using combination::ByteSink;
using combination::CombinationSearch;
using combination::IndexRange;
using combination::PairSpan;
using combination::WriteEnding;

// A threshold, not a cap: the size is tested after a row is appended, so a chunk can exceed it by
// part of that row, but it always ends at a row's end.
constexpr std::size_t kChunkBytes = 1 << 16;

// Passes the bytes on less the first `skip` of them: the CSV header that every call of
// the line writer begins with, for each batch after the first.
class SkippingSink : public ByteSink {
public:
    // Keeps a reference to the sink, which must outlive this object.
    SkippingSink(ByteSink& to, std::size_t skip) : to_(to), skip_(skip) {}
    bool write(std::string_view bytes) override {
        // The count carries over between calls, as the header may arrive in pieces: with 10 bytes
        // to skip, writes of 6 and 8 bytes pass on nothing and then the last 4.
        const std::size_t skipped = std::min(skip_, bytes.size());
        skip_ -= skipped;
        bytes.remove_prefix(skipped);
        // A piece skipped whole counts as written. Returning false here would look like a failed
        // sink to the line writer.
        return bytes.empty() || to_.write(bytes);
    }

private:
    ByteSink& to_;
    std::size_t skip_;
};

// Writes ten columns. The last stands outside the loop because a line feed follows it instead of a
// comma.
void appendSummaryRow(std::string& out, const combination::PairSummary& s) {
    for (const std::int64_t value : {std::int64_t{s.span.harm1}, std::int64_t{s.span.harm2},
                                     std::int64_t{s.span.order}, s.span.lines}) {
        combination::appendIntegerText(out, value);
        out += ',';
    }
    for (const std::int64_t kHz : {s.foutMin, s.foutMax, std::int64_t{s.freq1Min},
                                   std::int64_t{s.freq1Max}, std::int64_t{s.freq2Min}}) {
        combination::appendMegaHertzText(out, kHz);
        out += ',';
    }
    combination::appendMegaHertzText(out, s.freq2Max);
    out += '\n';
}

// The added byte is the line feed after the header.
std::size_t csvHeaderBytes() {
    return combination::csvHeader().size() + 1;
}

// Calls write(component) for the lines of the pairs of order up to maxOrder in loop order,
// from line `skip` of them on, until it returns false; asks going() before each pair. Each
// pair is counted and entered by its geometry, its empty rows passed over.
template <typename Write, typename Going>
void forEachLineInLoopOrder(const combination::SearchGrid& grid, std::optional<int> maxOrder,
                            std::int64_t skip, Write&& write, Going&& going) {
    constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    const std::int64_t count1 = grid.f1().count;
    for (std::int64_t row = 0; row < grid.rowCount(); ++row) {
        const std::int64_t h1 = grid.harm1OfRow(row);
        // With maxOrder 5 and h1 = -2 the room is 3, so h2 runs from -3 to 3 at most. Without a
        // maximum the room is the largest int64, whose negation still fits.
        const std::int64_t room = maxOrder ? *maxOrder - std::abs(h1) : kAll;  // for |Harm2|
        if (h1 == 0 || room < 1) {
            continue;
        }
        for (const combination::IndexRange& range : grid.reachableInRow(row)) {
            for (std::int64_t h2 = std::max(range.first, -room); h2 <= std::min(range.last, room);
                 ++h2) {
                if (h2 == 0 || std::abs(h1) + std::abs(h2) < combination::kLowestListedOrder) {
                    continue;
                }
                // Asked before the geometry is worked out, so a long run of pairs without lines
                // can still be interrupted.
                if (!going()) {
                    return;
                }
                const combination::PairGeometry geometry = grid.geometry(h1, h2);
                if (!geometry.hasLines()) {
                    continue;
                }
                std::pair<std::int64_t, std::int64_t> at = geometry.firstLine();
                // Whole pairs are skipped by their count alone. With skip = 10 and pairs of 4, 6
                // and 5 lines, skip falls to 6 and then 0, and the third pair starts at its first
                // line.
                if (skip > 0) {
                    const combination::Int128 lines = geometry.count();
                    if (lines <= skip) {
                        // The narrowing loses nothing, since the count is no larger than skip, an
                        // int64.
                        skip -= static_cast<std::int64_t>(lines);
                        continue;
                    }
                    // The start lies inside this pair; every later pair is written from its first
                    // line.
                    at = geometry.locate(skip);
                    skip = 0;
                }
                // The start index j holds for the first F1 row only. Later rows begin at their own
                // first F2, so j is reset to 0 there.
                for (auto [i, j] = at; i < count1; i = geometry.nextF1WithLines(i + 1), j = 0) {
                    const auto [first, last] = geometry.f2Range(i);
                    for (std::int64_t f2 = std::max(first, j); f2 <= last; ++f2) {
                        if (!write(grid.component(h1, h2, i, f2))) {
                            return;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

// Without a maximum order the selection is one contiguous range of the list. With one, the
// admitted pairs are scattered through the list, so their ranges are gathered and written in
// batches, which bounds the memory the ranges take.
WriteEnding writeSelectedLines(const CombinationSearch& search, const LineSelection& selection,
                               combination::LineFormat format, ByteSink& sink,
                               std::size_t batchRanges) {
    constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    if (!selection.maxOrder) {
        // Both ends are clamped to the list: of 100 lines, from 90 with limit 20 gives the 10
        // lines from 90 on, and a start past the end gives an empty range.
        const std::int64_t from = std::min(selection.from, search.hitCount());
        const IndexRange range = IndexRange::ofCount(
            from, std::min(selection.limit.value_or(kAll), search.hitCount() - from));
        return combination::writeLines(search, {range}, format, sink);
    }
    const std::size_t header = format == combination::LineFormat::Csv ? csvHeaderBytes() : 0;
    std::vector<IndexRange> batch;
    bool firstBatch = true;
    WriteEnding ending = WriteEnding::Complete;
    // Only the first batch lets the CSV header through. The ending is kept outside the lambda
    // because the pair loop learns only whether to go on.
    const auto flush = [&] {
        SkippingSink afterHeader(sink, firstBatch ? 0 : header);
        ending = combination::writeLines(search, batch, format, afterHeader);
        firstBatch = false;
        batch.clear();
        return ending == WriteEnding::Complete;
    };
    std::int64_t skip = selection.from;
    std::int64_t remaining = selection.limit.value_or(kAll);
    search.forEachPairWithLines([&](const PairSpan& span) {
        // A pair of too high an order is passed over and the walk goes on, as a later pair may
        // have a lower order. Once the limit is used up the walk stops.
        if (span.order > *selection.maxOrder || remaining == 0) {
            return remaining > 0;
        }
        if (skip >= span.lines) {
            skip -= span.lines;
            return true;
        }
        const IndexRange range =
            IndexRange::ofCount(span.firstLine + skip, std::min(span.lines - skip, remaining));
        skip = 0;
        remaining -= range.size();
        // Neighbouring pairs become one range, so they take a single place in the batch.
        if (!batch.empty() && batch.back().last + 1 == range.first) {
            batch.back().last = range.last;
        } else {
            batch.push_back(range);
        }
        return batch.size() < batchRanges || flush();
    });
    // Writes what is left over. It also runs when no batch was written at all, so that an empty
    // selection still gets its CSV header; after a failed batch nothing more is written.
    if (ending == WriteEnding::Complete && (firstBatch || !batch.empty())) {
        flush();
    }
    return ending;
}

// Stops at the limit, at a failed sink or when counted(), given the number of lines so far,
// returns true. The result is what writeLinesAfter needs to continue without a gap or a repeat.
StreamedLines streamFirstLines(const combination::SearchGrid& grid, const LineSelection& selection,
                               combination::LineFormat format, ByteSink& sink,
                               const std::function<bool(std::int64_t)>& counted) {
    // Written at once when large, else now and then: a terminal shows the first screenful
    // within a few milliseconds whatever the lines' density.
    constexpr auto kWriteEvery = std::chrono::milliseconds(10);
    // One pair can hold very many lines, so the checks made before each pair are repeated within
    // it. Reading the clock at every line would be costly.
    constexpr int kLinesBetweenChecks = 4096;
    const std::int64_t limit = selection.limit.value_or(std::numeric_limits<std::int64_t>::max());
    StreamedLines streamed;
    std::string chunk;
    auto lastWrite = std::chrono::steady_clock::now();
    // With nothing gathered the time of the last write stays as it was, so after a quiet stretch
    // the next line goes out at the first check.
    const auto write = [&] {
        if (!chunk.empty()) {
            streamed.sinkFailed = !sink.write(chunk);
            chunk.clear();
            lastWrite = std::chrono::steady_clock::now();
        }
        return !streamed.sinkFailed;
    };
    bool isCounted = false;
    const auto going = [&] {
        if (std::chrono::steady_clock::now() - lastWrite >= kWriteEvery && !write()) {
            return false;
        }
        isCounted = counted(streamed.lines);
        return !isCounted;
    };
    int sinceCheck = 0;
    const auto take = [&](const combination::Component& c) {
        // The header waits for the first line. If no line is found, streamed.header stays false
        // and writeLinesAfter lets the header through.
        if (format == combination::LineFormat::Csv && !streamed.header) {
            chunk += combination::csvHeader();
            chunk += '\n';
            streamed.header = true;
        }
        if (format == combination::LineFormat::Csv) {
            combination::appendCsvRow(chunk, c);
        } else {
            combination::appendLine(chunk, c);
        }
        chunk += '\n';
        // Counted when put into the chunk, not when written; the write after the loop sends those
        // still held.
        ++streamed.lines;
        if (chunk.size() >= kChunkBytes && !write()) {
            return false;
        }
        if (++sinceCheck == kLinesBetweenChecks) {
            sinceCheck = 0;
            if (!going()) {
                return false;
            }
        }
        return streamed.lines < limit;
    };
    // take() tests the limit only after adding a line, so a limit of 0 has to be caught here.
    if (limit > 0) {
        forEachLineInLoopOrder(grid, selection.maxOrder, selection.from, take, going);
    }
    // Sends the remainder however the loop ended. After a sink failure the chunk is already empty,
    // so the sink is not called again.
    write();
    return streamed;
}

// Resumes by line number, which requires the search's list to have the same order as the stream.
// From 100 with limit 50, after 20 streamed lines, becomes from 120 with limit 30.
WriteEnding writeLinesAfter(const CombinationSearch& search, const LineSelection& selection,
                            combination::LineFormat format, ByteSink& sink,
                            const StreamedLines& streamed) {
    LineSelection rest = selection;
    rest.from += streamed.lines;
    if (rest.limit) {
        *rest.limit -= streamed.lines;
    }
    SkippingSink afterHeader(sink, streamed.header ? csvHeaderBytes() : 0);
    return writeSelectedLines(search, rest, format, afterHeader);
}

bool writeCount(const CombinationSearch& search, std::optional<int> maxOrder, ByteSink& sink) {
    return writeCount(search, nullptr, {maxOrder, std::nullopt}, sink);
}

// levels may be null, as the overload above passes it together with a criterion that has no
// threshold.
bool writeCount(const CombinationSearch& search, const combination::PairLevels* levels,
                const combination::SpurCriterion& criterion, ByteSink& sink) {
    const combination::CriterionCount count =
        *combination::countAdmitted(search, levels, criterion);
    const QString row = QStringLiteral("lines,lowest_order\n") % NumberText(count.lines) % u',' %
                        NumberText(std::int64_t{count.lowestOrder}) % u'\n';
    return sink.write(row.toStdString());
}

// Rows are grouped by order and, within an order, sorted by falling line count. Only the pairs of
// one order are held at a time, which relies on the pairs arriving grouped by order.
bool writeSummary(const CombinationSearch& search, std::optional<int> maxOrder, ByteSink& sink) {
    std::string chunk(
        "m,n,order,lines,Fout_min_MHz,Fout_max_MHz,F1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz\n");
    std::vector<combination::PairSummary> order;  // the pairs of one order, in list order
    bool written = true;
    const auto flushOrder = [&] {
        // A stable sort keeps list order among equal counts: pairs of 5, 9 and 5 lines come out as
        // 9, then the two 5s as they arrived.
        std::stable_sort(order.begin(), order.end(),
                         [](const combination::PairSummary& a, const combination::PairSummary& b) {
                             return a.span.lines > b.span.lines;
                         });
        for (const combination::PairSummary& summary : order) {
            appendSummaryRow(chunk, summary);
            if (chunk.size() >= kChunkBytes) {
                written = sink.write(chunk);
                chunk.clear();
                if (!written) {
                    break;
                }
            }
        }
        order.clear();
        return written;
    };
    combination::forEachSummaryByOrder(
        search, maxOrder, [&](const combination::PairSummary& summary) {
            // The first pair of a new order triggers the writing of the order before it.
            if (!order.empty() && order.front().span.order != summary.span.order && !flushOrder()) {
                return false;
            }
            order.push_back(summary);
            return true;
        });
    // No later pair flushes the last order, so it is done here. With no pairs at all the header
    // still goes out.
    return written && flushOrder() && (chunk.empty() || sink.write(chunk));
}

// Works as writeSummary does, but counts and sorts by the lines the criterion admits, and ends
// each row with the pair's worst level.
bool writeLevelSummary(const CombinationSearch& search, const combination::PairLevels& levels,
                       const combination::SpurCriterion& criterion, ByteSink& sink) {
    std::string chunk(
        "m,n,order,lines,Fout_min_MHz,Fout_max_MHz,F1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz");
    (chunk += ',').append(combination::kLevelCsvColumn) += '\n';
    struct Row {
        PairSpan span;
        std::int64_t admitted;
    };
    // Holds only spans and counts; the summaries are worked out when the order is flushed.
    std::vector<Row> order;  // the pairs of one order, in list order
    bool written = true;
    const auto flushOrder = [&] {
        std::stable_sort(order.begin(), order.end(),
                         [](const Row& a, const Row& b) { return a.admitted > b.admitted; });
        for (const Row& row : order) {
            combination::PairSummary summary = combination::summarizePair(search, row.span);
            // Only the line count is replaced. The frequency columns still span all of the pair's
            // lines, admitted or not.
            summary.span.lines = row.admitted;
            appendSummaryRow(chunk, summary);
            // appendSummaryRow has ended the row, so its line feed is removed to let the level
            // follow on the same row.
            chunk.pop_back();  // the line feed
            combination::appendLevelCsv(chunk, levels.worst(row.span));
            chunk += '\n';
            if (chunk.size() >= kChunkBytes) {
                written = sink.write(chunk);
                chunk.clear();
                if (!written) {
                    break;
                }
            }
        }
        order.clear();
        return written;
    };
    combination::forEachPairByOrder(search, criterion.maxOrder, [&](const PairSpan& span) {
        if (!order.empty() && order.front().span.order != span.order && !flushOrder()) {
            return false;
        }
        // A pair with no admitted line gets no row.
        const std::int64_t admitted = levels.admittedLines(span, criterion);
        if (admitted > 0) {
            order.push_back({span, admitted});
        }
        return true;
    });
    return written && flushOrder() && (chunk.empty() || sink.write(chunk));
}

// The header is in the chunk before the loop, so an empty list of windows still yields it.
bool writeWindows(const std::vector<combination::SpurWindow>& windows, ByteSink& sink) {
    std::string chunk(combination::windowsCsvHeader());
    chunk += '\n';
    for (const combination::SpurWindow& w : windows) {
        combination::appendWindowCsvRow(chunk, w);
        if (chunk.size() >= kChunkBytes) {
            if (!sink.write(chunk)) {
                return false;
            }
            chunk.clear();
        }
    }
    return chunk.empty() || sink.write(chunk);
}

// Writes one row per setting, in index order, below a header that goes out even for an empty
// profile.
bool writeProfile(const combination::SettingsProfile& profile, ByteSink& sink) {
    std::string chunk(combination::profileCsvHeader());
    chunk += '\n';
    for (std::int64_t s = 0; s < profile.size(); ++s) {
        combination::appendProfileCsvRow(chunk, profile, s);
        if (chunk.size() >= kChunkBytes) {
            if (!sink.write(chunk)) {
                return false;
            }
            chunk.clear();
        }
    }
    return chunk.empty() || sink.write(chunk);
}

}  // namespace volnoris::cli
