#include "linetext.h"

#include <QStringBuilder>

#include "numbertext.h"

namespace volnoris::combination {

QString lineText(const Component& c) {
    // One allocation for the whole line: the list formats a screenful at every scroll.
    return QStringLiteral("Fвых=") % SignedNumberText(static_cast<double>(c.fout) / 1000.0) %
           QStringLiteral(" | F1=") % SignedNumberText(c.freq1 / 1000.0) %
           QStringLiteral(" | Гарм1=") % SignedNumberText(c.harm1) % QStringLiteral(" | F2=") %
           SignedNumberText(c.freq2 / 1000.0) % QStringLiteral(" | Гарм2=") %
           SignedNumberText(c.harm2) % QStringLiteral(" | Порядок=") % SignedNumberText(c.order);
}

void appendLine(std::string& out, const Component& c) {
    out += lineText(c).toStdString();
}

std::string_view csvHeader() {
    return "Fout_MHz,F1_MHz,m,F2_MHz,n,order";
}

void appendCsvRow(std::string& out, const Component& c) {
    const QString row =
        NumberText(static_cast<double>(c.fout) / 1000.0) % u',' % NumberText(c.freq1 / 1000.0) %
        u',' % NumberText(std::int64_t{c.harm1}) % u',' % NumberText(c.freq2 / 1000.0) % u',' %
        NumberText(std::int64_t{c.harm2}) % u',' % NumberText(std::int64_t{c.order});
    out += row.toStdString();
}

}  // namespace volnoris::combination
