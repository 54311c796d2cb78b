#pragma once

// The form tabs of the «ВЧ-тракт» window as tables: each field with its name, caption,
// unit, domain and start text, and one solve function per tab. A tab answers an edit
// through evaluate(): the fields that were typed are read, every other one is written.
//
// A field is a parameter (always read: Z0, a velocity factor), a member of an entry
// group (the fields typed together: R and X of a load, or one |Γ| alone) or a result.
// The group typed last drives the tab; the other groups follow it.

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

#include "rftools/core/rftext.h"

namespace volnoris::rf {

enum class Domain {
    Any,
    Positive,        // > 0
    NonNegative,     // >= 0
    Reflection,      // 0..1
    AtLeastOne,      // >= 1
    Percent,         // 0..100
    VelocityFactor,  // above 0, at most 1
};

// The message of a finite value outside the domain; empty inside it.
QString domainMessage(Domain domain, double value);

// The message of a result beyond the range of numbers.
QString outOfRangeMessage();

inline constexpr int kParameter = 0;
inline constexpr int kResult = -1;

struct FieldRow {
    QStringView name;  // objectName of the field
    RfText caption;    // its label and accessible name
    QStringView unit;  // in Russian, written after the number; empty: none
    bool prefixed = false;
    Domain domain = Domain::Any;
    int group = kResult;  // kParameter, kResult or an entry group from 1
    RfText start{};       // the start text of a parameter or of the start group
};

// The values of the read fields by index (the others NaN) and the driving group.
struct SolveInput {
    std::span<const double> values;
    int group = 0;
};

// Every field's value by index (NaN: unknown); the read fields' entries are ignored.
struct Solved {
    std::vector<double> values;
    bool outOfRange = false;  // a result lies beyond the range of numbers
};

using Solve = Solved (*)(const SolveInput& input);

struct TabTable {
    QStringView name;  // objectName of the tab page
    RfText title;      // the tab's caption
    std::span<const FieldRow> fields;
    int startGroup = 1;
    Solve solve = nullptr;
    RfText note{};  // a line under the fields; empty: none
};

// The four form tabs in their order: «Согласование», «Уровни», «Длина волны», «Радиолиния».
std::span<const TabTable> formTabs();

struct FieldOutcome {
    bool read = false;  // the field was read: its text stays as typed
    QString text;       // for a field not read: its new text
    QString message;    // under the field; empty: none
};

// The answer of the tab to `texts` (one per field) with `group` driving.
std::vector<FieldOutcome> evaluate(const TabTable& tab, std::span<const QString> texts, int group);

// The tab's values as text, a line per field: caption, a tab, the text; a number that
// reads is written as the program writes it, unit and prefix included.
QString copyText(const TabTable& tab, std::span<const QString> texts);

}  // namespace volnoris::rf
