#pragma once

// A text of the tabs' tables: its Russian source, marked for the translation tools with
// QT_TRANSLATE_NOOP("volnoris::RfTabs", …) where the table lists it, and read in the
// interface's language each time it is shown (never before the translator is installed).

#include <QCoreApplication>
#include <QString>

namespace volnoris::rf {

class RfText {
public:
    constexpr RfText() = default;
    // Implicit, so that a table lists its texts as plain literals.
    constexpr RfText(const char* source)
        : source_(source) {}  // NOLINT(google-explicit-constructor)

    QString toString() const { return QCoreApplication::translate("volnoris::RfTabs", source_); }
    bool isEmpty() const { return source_[0] == '\0'; }

private:
    const char* source_ = "";
};

}  // namespace volnoris::rf
