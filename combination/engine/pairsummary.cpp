#include "pairsummary.h"

#include <algorithm>
#include <cstdlib>

#include "linecursor.h"

namespace volnoris::combination {

PairSummary summarizePair(const CombinationSearch& search, const PairSpan& span) {
    PairSummary s{span};
    LineCursor cursor(search, span.firstLine);
    const Component& first = cursor.component();
    s.foutMin = s.foutMax = first.fout;
    s.freq1Min = s.freq1Max = first.freq1;
    s.freq2Min = s.freq2Max = first.freq2;
    for (std::int64_t n = 0; n < span.lines && !cursor.atEnd(); ++n, cursor.next()) {
        const Component& c = cursor.component();
        s.foutMin = std::min(s.foutMin, c.fout);
        s.foutMax = std::max(s.foutMax, c.fout);
        s.freq1Min = std::min(s.freq1Min, c.freq1);
        s.freq1Max = std::max(s.freq1Max, c.freq1);
        s.freq2Min = std::min(s.freq2Min, c.freq2);
        s.freq2Max = std::max(s.freq2Max, c.freq2);
    }
    return s;
}

bool forEachPairByOrder(const CombinationSearch& search, std::optional<int> maxOrder,
                        const std::function<bool(const PairSpan&)>& visit,
                        const std::atomic<bool>* stop) {
    const int harm1Max = search.parameters().harm1Max;
    const int harm2Max = search.parameters().harm2Max;
    const int highest = std::min(harm1Max + harm2Max, maxOrder.value_or(harm1Max + harm2Max));
    for (int order = 2; order <= highest; ++order) {
        // The pairs of one order in loop order: harm1 ascending, then harm2 ascending.
        for (int harm1 = -std::min(order - 1, harm1Max); harm1 <= std::min(order - 1, harm1Max);
             ++harm1) {
            const int rest = order - std::abs(harm1);
            if (harm1 == 0 || rest > harm2Max) {
                continue;
            }
            for (const int harm2 : {-rest, rest}) {
                if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                    return false;
                }
                const PairSpan span = search.pairSpan(harm1, harm2);
                if (span.lines > 0 && !visit(span)) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace volnoris::combination
