#include "spursoutput.h"

#include <QStringBuilder>
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "linetext.h"
#include "numbertext.h"
#include "pairsummary.h"

namespace volnoris::cli {
namespace {

using combination::ByteSink;
using combination::CombinationSearch;
using combination::LineRange;
using combination::PairSpan;
using combination::WriteEnding;

constexpr std::size_t kChunkBytes = 1 << 16;

// Passes the bytes on less the first `skip` of them: the CSV header that every call of
// the line writer begins with, for each batch after the first.
class SkippingSink : public ByteSink {
public:
    SkippingSink(ByteSink& to, std::size_t skip) : to_(to), skip_(skip) {}
    bool write(std::string_view bytes) override {
        const std::size_t skipped = std::min(skip_, bytes.size());
        skip_ -= skipped;
        bytes.remove_prefix(skipped);
        return bytes.empty() || to_.write(bytes);
    }

private:
    ByteSink& to_;
    std::size_t skip_;
};

QString megahertz(std::int64_t kiloHertz) {
    return NumberText(static_cast<double>(kiloHertz) / 1000.0);
}

void appendSummaryRow(std::string& out, const combination::PairSummary& s) {
    const QString row =
        NumberText(std::int64_t{s.span.harm1}) % u',' % NumberText(std::int64_t{s.span.harm2}) %
        u',' % NumberText(std::int64_t{s.span.order}) % u',' % NumberText(s.span.lines) % u',' %
        megahertz(s.foutMin) % u',' % megahertz(s.foutMax) % u',' % megahertz(s.freq1Min) % u',' %
        megahertz(s.freq1Max) % u',' % megahertz(s.freq2Min) % u',' % megahertz(s.freq2Max) % u'\n';
    out += row.toStdString();
}

}  // namespace

WriteEnding writeSelectedLines(const CombinationSearch& search, const LineSelection& selection,
                               combination::LineFormat format, ByteSink& sink,
                               std::size_t batchRanges) {
    constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    if (!selection.maxOrder) {
        const std::int64_t from = std::min(selection.from, search.hitCount());
        const LineRange range{from,
                              std::min(selection.limit.value_or(kAll), search.hitCount() - from)};
        return combination::writeLines(search, {range}, format, sink);
    }
    const std::size_t header =
        format == combination::LineFormat::Csv ? combination::csvHeader().size() + 1 : 0;
    std::vector<LineRange> batch;
    bool firstBatch = true;
    WriteEnding ending = WriteEnding::Complete;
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
        if (span.order > *selection.maxOrder || remaining == 0) {
            return remaining > 0;
        }
        if (skip >= span.lines) {
            skip -= span.lines;
            return true;
        }
        const LineRange range{span.firstLine + skip, std::min(span.lines - skip, remaining)};
        skip = 0;
        remaining -= range.count;
        if (!batch.empty() && batch.back().first + batch.back().count == range.first) {
            batch.back().count += range.count;
        } else {
            batch.push_back(range);
        }
        return batch.size() < batchRanges || flush();
    });
    if (ending == WriteEnding::Complete && (firstBatch || !batch.empty())) {
        flush();
    }
    return ending;
}

bool writeCount(const CombinationSearch& search, std::optional<int> maxOrder, ByteSink& sink) {
    return writeCount(search, nullptr, {maxOrder, std::nullopt}, sink);
}

bool writeCount(const CombinationSearch& search, const combination::PairLevels* levels,
                const combination::SpurCriterion& criterion, ByteSink& sink) {
    const combination::CriterionCount count = combination::countAdmitted(search, levels, criterion);
    const QString row = QStringLiteral("lines,lowest_order\n") % NumberText(count.lines) % u',' %
                        NumberText(std::int64_t{count.lowestOrder}) % u'\n';
    return sink.write(row.toStdString());
}

WriteEnding writeLevelLines(const CombinationSearch& search, const combination::PairLevels& levels,
                            const combination::SpurCriterion& criterion, std::int64_t from,
                            std::optional<std::int64_t> limit, combination::LineFormat format,
                            ByteSink& sink) {
    const bool csv = format == combination::LineFormat::Csv;
    std::string chunk;
    if (csv) {
        chunk.append(combination::csvHeader()) += ',';
        chunk.append(combination::kLevelCsvColumn) += '\n';
    }
    std::int64_t skip = from;
    std::int64_t remaining = limit.value_or(std::numeric_limits<std::int64_t>::max());
    bool written = true;
    combination::forEachAdmittedLine(
        search, levels, criterion,
        [&](const combination::Component& c, std::optional<double> level) {
            if (skip > 0) {
                --skip;
                return true;
            }
            if (remaining == 0) {
                return false;
            }
            --remaining;
            if (csv) {
                combination::appendCsvRow(chunk, c);
                combination::appendLevelCsv(chunk, level);
            } else {
                combination::appendLine(chunk, c);
                combination::appendLevelText(chunk, level);
            }
            chunk += '\n';
            if (chunk.size() >= kChunkBytes) {
                written = sink.write(chunk);
                chunk.clear();
            }
            return written;
        });
    if (written && !chunk.empty()) {
        written = sink.write(chunk);
    }
    return written ? WriteEnding::Complete : WriteEnding::SinkFailed;
}

bool writeSummary(const CombinationSearch& search, std::optional<int> maxOrder, ByteSink& sink) {
    std::string chunk(
        "m,n,order,lines,Fout_min_MHz,Fout_max_MHz,F1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz\n");
    std::vector<PairSpan> order;  // the pairs of one order, in list order
    bool written = true;
    const auto flushOrder = [&] {
        std::stable_sort(order.begin(), order.end(),
                         [](const PairSpan& a, const PairSpan& b) { return a.lines > b.lines; });
        for (const PairSpan& span : order) {
            appendSummaryRow(chunk, combination::summarizePair(search, span));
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
    combination::forEachPairByOrder(search, maxOrder, [&](const PairSpan& span) {
        if (!order.empty() && order.front().order != span.order && !flushOrder()) {
            return false;
        }
        order.push_back(span);
        return true;
    });
    return written && flushOrder() && (chunk.empty() || sink.write(chunk));
}

bool writeLevelSummary(const CombinationSearch& search, const combination::PairLevels& levels,
                       const combination::SpurCriterion& criterion, ByteSink& sink) {
    std::string chunk(
        "m,n,order,lines,Fout_min_MHz,Fout_max_MHz,F1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz");
    (chunk += ',').append(combination::kLevelCsvColumn) += '\n';
    struct Row {
        PairSpan span;
        std::int64_t admitted;
    };
    std::vector<Row> order;  // the pairs of one order, in list order
    bool written = true;
    const auto flushOrder = [&] {
        std::stable_sort(order.begin(), order.end(),
                         [](const Row& a, const Row& b) { return a.admitted > b.admitted; });
        for (const Row& row : order) {
            combination::PairSummary summary = combination::summarizePair(search, row.span);
            summary.span.lines = row.admitted;
            appendSummaryRow(chunk, summary);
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
        const std::int64_t admitted = levels.admittedLines(span, criterion);
        if (admitted > 0) {
            order.push_back({span, admitted});
        }
        return true;
    });
    return written && flushOrder() && (chunk.empty() || sink.write(chunk));
}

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
