#pragma once

// The texts of a listed component: the list's line, and the export's CSV row. The list
// view, the export and the command line all format through here. Values are whole kHz,
// so they are written as integers: the text is the one the number text rules give for
// kHz / 1000, without a floating-point conversion, and appending allocates nothing but
// the growth of `out`.

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

#include "combination/engine/component.h"

namespace volnoris::combination {

// "Fвых= 70 | F1= 860 | Гарм1=-9 | F2= 781 | Гарм2= 10 | Порядок= 19"
QString lineText(const Component& c);
// The same line in UTF-8, appended to `out`.
void appendLine(std::string& out, const Component& c);

// "Fout_MHz,F1_MHz,m,F2_MHz,n,order"
std::string_view csvHeader();
// "70,860,-9,781,10,19": MHz with "." and no trailing zeros, appended to `out`.
void appendCsvRow(std::string& out, const Component& c);
// One value of kHz in MHz as the CSV row writes it, appended to `out`.
void appendMegaHertzText(std::string& out, std::int64_t kHz);
// One integer as the CSV row writes it ("-9"), appended to `out`.
void appendIntegerText(std::string& out, std::int64_t value);

}  // namespace volnoris::combination
