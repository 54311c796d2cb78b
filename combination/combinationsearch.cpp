#include "combinationsearch.h"

// Placeholder until the counting engine lands.

namespace volnoris::combination {

Reading readParameters(const SearchTexts&) { return {}; }

QString lineText(const Component&) { return {}; }

CombinationSearch::CombinationSearch(const SearchParameters& parameters)
    : parameters_(parameters) {}

bool CombinationSearch::run(const std::atomic<bool>*, const std::function<void(double)>&) {
    completed_ = true;
    return true;
}

Component CombinationSearch::component(std::int64_t) const { return {}; }

}  // namespace volnoris::combination
