/*
 * Tests one character code against the accepted set first, then singles out the comma; whatever is
 * left gets the plain beep.
 */
#include "common/core/keydecision.h"

namespace volnoris {

KeyDecision NumericKeyDecision(int code) {
    constexpr int kBackspace = 8;
    const bool digit = code >= '0' && code <= '9';
    if (digit || code == kBackspace || code == '+' || code == '-' || code == '.') {
        return KeyDecision::Accept;
    }
    return code == ',' ? KeyDecision::RefuseComma : KeyDecision::RefuseBeep;
}

}  // namespace volnoris
