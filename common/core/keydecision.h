#pragma once

// What the numeric fields do with one typed character. Pure: no state, no look at the
// field's text; the Qt event filter applies the decision.

#include <QCoreApplication>
#include <QString>

namespace volnoris {

enum class KeyDecision {
    Accept,       // digits, "+", "-", "." and backspace
    RefuseBeep,   // anything else: one beep, nothing inserted
    RefuseComma,  // ",": beep, then the "use the point" message, nothing inserted
};

// code: the character's code (Unicode). Codes outside 0..127 are refused like any
// other character outside the accepted set; negative codes are refused too.
KeyDecision NumericKeyDecision(int code);

// The message a refused comma gives in every number field of the program.
inline QString commaMessage() {
    return QCoreApplication::translate("volnoris::KeyDecision", "Используйте точку '.' ");
}

}  // namespace volnoris
