/*
 * Turns pasted, saved or typed cells into a mixer's spur table and filter tables, writes the
 * tables back as text, and computes a product's level from them. Text is first cut into trimmed
 * cells, and the readers then check each cell and stop at the first bad one; rows typed in a grid
 * are instead sorted, with the unusable ones left out. For a level, the table value is scaled to
 * the actual signal drive, then both filters' rejections are subtracted. Apart from the tables'
 * own members, the functions keep no state, and an unknown level stays empty rather than becoming
 * a number.
 */
#include "combination/engine/spurlevels.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "common/core/numbertext.h"

namespace volnoris::combination {

namespace {

// Past this a table is a typing error, not a datasheet: no mixer is specified that far.
constexpr int kMaxTableHarmonic = 1000;

// The separator of a pasted or saved text: a tab where any is, else a semicolon, else a comma.
QChar separatorOf(QStringView text) {
    // One tab anywhere decides for the whole text, so commas and semicolons then stay inside the
    // cells: "1,5;2" splits into "1,5" and "2", not into three.
    if (text.contains(QLatin1Char('\t'))) {
        return QLatin1Char('\t');
    }
    return text.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
}

// The rows of cells, trimmed; trailing empty rows dropped.
std::vector<QStringList> cellsOf(QStringView text) {
    const QChar separator = separatorOf(text);
    std::vector<QStringList> rows;
    for (QStringView line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        QStringList cells;
        // An empty line still splits into one empty cell, so a row always has a front cell for the
        // readers to look at.
        for (QStringView cell : line.split(separator)) {
            cells.append(cell.trimmed().toString());
        }
        rows.push_back(cells);
    }
    // A final newline thus adds no row. Empty rows in the middle stay, so that row numbers in
    // errors still match the text.
    while (!rows.empty() && rows.back().join(QString()).isEmpty()) {
        rows.pop_back();
    }
    return rows;
}

bool isEmptyRow(const QStringList& row) {
    return std::all_of(row.begin(), row.end(), [](const QString& cell) { return cell.isEmpty(); });
}

std::optional<int> harmonicOf(const QString& cell) {
    const std::optional<double> value = StrictNumber(cell);
    // The range is checked before the cast to int, which would be undefined for a huge value. The
    // floor test refuses 2.5, and also a NaN, since it differs from itself.
    if (!value || *value < 0 || *value > kMaxTableHarmonic || std::floor(*value) != *value) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

// Takes indexes from 0 and stores them from 1: row 2, column 3 becomes row 3, column 4.
TableError errorAt(TableError::Kind kind, std::size_t row, qsizetype column) {
    return {kind, static_cast<int>(row) + 1, static_cast<int>(column) + 1};
}

// The kind of error a filter's point gives when one of its values is past its range.
std::optional<std::pair<TableError::Kind, int>> pointOutOfRange(double mhz, double decibels) {
    // The second value of the pair is the bad cell's index from 0: frequency 0, decibels 1.
    // Callers add 1 for the message. Frequency is checked first, so it is the one named when both
    // are out of range.
    if (std::abs(mhz) > kLargestFilterMhz) {
        return std::pair{TableError::Kind::FrequencyOutOfRange, 0};
    }
    if (!decibelsInRange(decibels)) {
        return std::pair{TableError::Kind::DecibelsOutOfRange, 1};
    }
    return std::nullopt;
}

// A cell not given is written as nothing, which keeps it apart from a given 0.
QString cellText(std::optional<double> decibels) {
    return decibels ? NumberText(*decibels) : QString();
}

}  // namespace

// Negative sizes become 0. The cell count uses the clamped members, which works because they are
// declared before cells_ and so are initialised first.
SpurTable::SpurTable(int rows, int columns)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

std::optional<double> SpurTable::at(int m, int n) const {
    // Both indexes are checked, as a column past the end would otherwise land in the next row.
    // With 3 columns, (2, 1) is cell 2 * 3 + 1 = 7.
    if (m < 0 || n < 0 || m >= rows_ || n >= columns_) {
        return std::nullopt;
    }
    return cells_[static_cast<std::size_t>(m) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(n)];
}

void SpurTable::set(int m, int n, std::optional<double> decibels) {
    if (m >= rows_ || n >= columns_) {
        // More columns change where each row starts, so the cells are copied by coordinates rather
        // than by resizing the vector. Setting (0, 3) in a 2 x 2 table gives 2 x 4. The inner set
        // calls stay within the new size, so they never grow it again.
        SpurTable grown(std::max(rows_, m + 1), std::max(columns_, n + 1));
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < columns_; ++c) {
                grown.set(r, c, at(r, c));
            }
        }
        *this = std::move(grown);
    }
    // Uses columns_ as it is after any growth, so the index must be computed here and not before.
    cells_[static_cast<std::size_t>(m) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(n)] = decibels;
}

// Looks at values, not size: a 2 x 3 table with no cell given is empty too.
bool SpurTable::empty() const {
    return std::none_of(cells_.begin(), cells_.end(),
                        [](const std::optional<double>& cell) { return cell.has_value(); });
}

std::size_t RejectionTable::segmentOf(double mhz) const {
    // Counts the points at or below the frequency, which needs them sorted. With points at 10, 20
    // and 30 MHz, 5 gives 0, 10 gives 1, 25 gives 2, and 30 gives 3, the constant part after the
    // last point.
    const auto after = std::upper_bound(points.begin(), points.end(), mhz,
                                        [](double f, const Point& p) { return f < p.mhz; });
    return static_cast<std::size_t>(after - points.begin());
}

MixerHarmonics mixerHarmonics(SignalInput signal, int harm1, int harm2) {
    // Only the order changes; signs are kept. With F2 as the signal, (1, -2) becomes m = -2, n =
    // 1.
    return signal == SignalInput::F1 ? MixerHarmonics{harm1, harm2} : MixerHarmonics{harm2, harm1};
}

// The result is used as the pair (harm1, harm2), so its m field holds harm1 even when F2 drives
// the signal port.
MixerHarmonics wantedHarmonics(WantedProduct wanted) {
    switch (wanted) {
        case WantedProduct::F1MinusF2:
            return {1, -1};
        case WantedProduct::F2MinusF1:
            return {-1, 1};
        case WantedProduct::F1PlusF2:
            break;
    }
    return {1, 1};
}

bool isWanted(WantedProduct wanted, int harm1, int harm2) {
    // Signs count: (-1, 1) is not the wanted product when that is F1 - F2.
    return wantedHarmonics(wanted) == MixerHarmonics{harm1, harm2};
}

WantedProduct defaultWanted(std::int64_t freq1Low, std::int64_t freq1High, std::int64_t freq2Low,
                            std::int64_t freq2High, std::int64_t bandLow, std::int64_t bandHigh) {
    // The ends of each sweep may come in either order. The names bound here refer to the
    // parameters, so they stay valid throughout the function.
    const auto [f1Low, f1High] = std::minmax(freq1Low, freq1High);
    const auto [f2Low, f2High] = std::minmax(freq2Low, freq2High);
    const std::int64_t low = std::min(bandLow, bandHigh);
    const std::int64_t high = std::max(bandLow, bandHigh);
    // Both ranges include their ends, so merely touching the band is enough.
    const auto meets = [low, high](std::int64_t from, std::int64_t to) {
        return from <= high && to >= low;
    };
    // A difference is lowest at low F1 and high F2. For F1 of 1000 to 1200 and F2 of 300 to 400 it
    // spans 600 to 900, while the sum spans 1300 to 1600; a band of 1300 to 1350 therefore selects
    // the sum.
    if (meets(f1Low - f2High, f1High - f2Low)) {
        return WantedProduct::F1MinusF2;
    }
    if (meets(f2Low - f1High, f2High - f1Low)) {
        return WantedProduct::F2MinusF1;
    }
    if (meets(f1Low + f2Low, f1High + f2High)) {
        return WantedProduct::F1PlusF2;
    }
    return WantedProduct::F1MinusF2;
}

std::optional<double> tableLevel(const LevelModel& model, int harm1, int harm2) {
    const MixerHarmonics h = mixerHarmonics(model.signal, harm1, harm2);
    const int m = std::abs(h.m);
    std::optional<double> below = model.table.at(m, std::abs(h.n));
    // Tests whether a value is present, so a given 0 dB is used and not replaced by the outside
    // level.
    if (!below) {
        below = model.outsideTable;
    }
    if (!below) {
        return std::nullopt;
    }
    // The wanted output itself follows the signal dB for dB, hence m - 1. With T = 62, m = 2 and a
    // signal 10 dB under the reference, the level is -62 - 10 = -72 dBc. For m = 1 the drive has
    // no effect, and for m = 0 the sign turns: a weaker signal raises the level. The outside level
    // is scaled the same way.
    return -*below + (m - 1) * (model.signalDbm - model.referenceDbm);
}

double signalReading(const LevelModel& model, std::int64_t signalKhz) {
    return model.signalFilter.at(mhzOf(signalKhz));
}

double signalRejection(const LevelModel& model, int m, std::int64_t signalKhz) {
    // With m = 0 the signal does not take part in the product, so its filter is not read at all.
    return m == 0 ? 0.0 : signalRejectionOf(m, signalReading(model, signalKhz));
}

double outputRejection(const LevelModel& model, std::int64_t fout) {
    return model.outputFilter.at(outputMhz(fout));
}

std::size_t signalSegment(const LevelModel& model, std::int64_t signalKhz) {
    // The index belongs to the signal filter's present points and is stale once they change.
    return model.signalFilter.segmentOf(mhzOf(signalKhz));
}

std::size_t outputSegment(const LevelModel& model, std::int64_t fout) {
    return model.outputFilter.segmentOf(outputMhz(fout));
}

std::optional<double> componentLevel(const LevelModel& model, const Component& component) {
    const std::optional<double> level = tableLevel(model, component.harm1, component.harm2);
    // Without a table level there is nothing to subtract from, so the filters are left unread.
    if (!level) {
        return std::nullopt;
    }
    const MixerHarmonics h = mixerHarmonics(model.signal, component.harm1, component.harm2);
    const std::int32_t signalKhz =
        model.signal == SignalInput::F1 ? component.freq1 : component.freq2;
    // Continuing at -72 dBc with m = 2, a signal filter reading of 3 dB and an output reading of 5
    // dB give -72 - 6 - 5 = -83 dBc.
    return filteredLevel(*level, signalRejection(model, h.m, signalKhz),
                         outputRejection(model, component.fout));
}

QString tableErrorText(const TableError& error) {
    QString what;
    // There is no default branch: a kind added without a case here would give a position with no
    // reason after it.
    switch (error.kind) {
        case TableError::Kind::NotANumber:
            what = QCoreApplication::translate("volnoris::SpurLevels", "не число");
            break;
        case TableError::Kind::NotAHarmonic:
            what = QCoreApplication::translate("volnoris::SpurLevels",
                                               "нужен номер гармоники, целое от 0 до %1")
                       .arg(kMaxTableHarmonic);
            break;
        case TableError::Kind::ExtraCell:
            what = QCoreApplication::translate("volnoris::SpurLevels", "лишняя ячейка");
            break;
        case TableError::Kind::DuplicateRow:
            what = QCoreApplication::translate("volnoris::SpurLevels", "эта гармоника уже была");
            break;
        case TableError::Kind::Unsorted:
            what = QCoreApplication::translate("volnoris::SpurLevels", "частоты должны возрастать");
            break;
        case TableError::Kind::NoRows:
            // Returns at once, because an empty table has no cell whose row and column could be
            // named.
            return QCoreApplication::translate("volnoris::SpurLevels", "таблица пуста");
        case TableError::Kind::MissingCell:
            what = QCoreApplication::translate("volnoris::SpurLevels", "не задано значение");
            break;
        case TableError::Kind::DuplicateFrequency:
            what = QCoreApplication::translate("volnoris::SpurLevels", "эта частота уже есть");
            break;
        case TableError::Kind::DecibelsOutOfRange:
            // The single argument fills both %1 marks.
            what = QCoreApplication::translate("volnoris::SpurLevels", "нужно число от -%1 до %1")
                       .arg(kLargestDecibels);
            break;
        case TableError::Kind::FrequencyOutOfRange:
            what = QCoreApplication::translate("volnoris::SpurLevels", "нужно число от -%1 до %1")
                       .arg(NumberText(kLargestFilterMhz));
            break;
    }
    return QCoreApplication::translate("volnoris::SpurLevels", "строка %1, столбец %2: %3")
        .arg(QString::number(error.row), QString::number(error.column), what);
}

SpurTableReading readSpurTable(QStringView text) {
    const std::vector<QStringList> rows = cellsOf(text);
    if (rows.empty()) {
        return {std::nullopt, TableError{TableError::Kind::NoRows, 1, 1}};
    }
    const QStringList& header = rows.front();
    std::vector<int> columnHarmonic;
    // Starts at 1, so the corner cell may hold any text. Columns may come in any order, since each
    // value is stored by its column's harmonic and not by its position.
    for (qsizetype c = 1; c < header.size(); ++c) {
        const std::optional<int> n = harmonicOf(header[c]);
        if (!n) {
            return {std::nullopt, errorAt(TableError::Kind::NotAHarmonic, 0, c)};
        }
        columnHarmonic.push_back(*n);
    }
    SpurTable table;
    std::vector<bool> seen;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        // A skipped row still counts in r, so later errors name the right row.
        if (isEmptyRow(row)) {
            continue;
        }
        const std::optional<int> m = harmonicOf(row.front());
        if (!m) {
            return {std::nullopt, errorAt(TableError::Kind::NotAHarmonic, r, 0)};
        }
        // The size test must come first: seen only reaches the largest harmonic met so far.
        if (static_cast<std::size_t>(*m) < seen.size() && seen[static_cast<std::size_t>(*m)]) {
            return {std::nullopt, errorAt(TableError::Kind::DuplicateRow, r, 0)};
        }
        seen.resize(std::max(seen.size(), static_cast<std::size_t>(*m) + 1));
        seen[static_cast<std::size_t>(*m)] = true;
        // Extra cells are refused even when empty, while a short row just leaves its last cells
        // not given. With two harmonics in the header, a row of 4 cells gives index 3, reported as
        // column 4.
        if (row.size() - 1 > static_cast<qsizetype>(columnHarmonic.size())) {
            return {std::nullopt, errorAt(TableError::Kind::ExtraCell, r,
                                          static_cast<qsizetype>(columnHarmonic.size()) + 1)};
        }
        for (qsizetype c = 1; c < row.size(); ++c) {
            // Nothing is set for an empty cell, so the table grows only as far as the largest
            // harmonics that have a value.
            if (row[c].isEmpty()) {
                continue;
            }
            const std::optional<double> decibels = StrictNumber(row[c]);
            if (!decibels) {
                return {std::nullopt, errorAt(TableError::Kind::NotANumber, r, c)};
            }
            if (!decibelsInRange(*decibels)) {
                return {std::nullopt, errorAt(TableError::Kind::DecibelsOutOfRange, r, c)};
            }
            table.set(*m, columnHarmonic[static_cast<std::size_t>(c - 1)], decibels);
        }
    }
    // A header with no rows under it gives an empty table and no error.
    return {table, std::nullopt};
}

QString spurTableText(const SpurTable& table) {
    // The corner is the letter m, a backslash and the letter n, not a line break; the reader skips
    // it.
    QString text = QStringLiteral("m\\n");
    for (int n = 0; n < table.columns(); ++n) {
        text += QLatin1Char(',') + NumberText(n);
    }
    text += QLatin1Char('\n');
    for (int m = 0; m < table.rows(); ++m) {
        text += NumberText(m);
        for (int n = 0; n < table.columns(); ++n) {
            text += QLatin1Char(',') + cellText(table.at(m, n));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

RejectionReading readRejectionTable(QStringView text) {
    const std::vector<QStringList> rows = cellsOf(text);
    RejectionTable table;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (isEmptyRow(row)) {
            continue;
        }
        const std::optional<double> mhz = StrictNumber(row.front());
        // Only the first row can be a header, known by a first cell that is not a number. It is
        // skipped before the cell count is checked, and a text without a header loses no point.
        if (r == 0 && !mhz) {
            continue;  // the header
        }
        if (row.size() > 2) {
            return {std::nullopt, errorAt(TableError::Kind::ExtraCell, r, 2)};
        }
        if (!mhz) {
            return {std::nullopt, errorAt(TableError::Kind::NotANumber, r, 0)};
        }
        // A missing second cell is reported like an unreadable one, at column 2.
        const std::optional<double> decibels =
            row.size() == 2 ? StrictNumber(row[1]) : std::nullopt;
        if (!decibels) {
            return {std::nullopt, errorAt(TableError::Kind::NotANumber, r, 1)};
        }
        if (const auto outOfRange = pointOutOfRange(*mhz, *decibels)) {
            return {std::nullopt, errorAt(outOfRange->first, r, outOfRange->second)};
        }
        // Equal frequencies are refused as well as falling ones, so each segment has a width above
        // zero to divide by.
        if (!table.points.empty() && *mhz <= table.points.back().mhz) {
            return {std::nullopt, errorAt(TableError::Kind::Unsorted, r, 0)};
        }
        table.points.push_back({*mhz, *decibels});
    }
    return {table, std::nullopt};
}

QString rejectionTableText(const RejectionTable& table) {
    // The reader recognises this row as a header because its first cell is not a number. An empty
    // filter is written as this row alone.
    QString text = QStringLiteral("MHz,dB\n");
    for (const RejectionTable::Point& point : table.points) {
        text += NumberText(point.mhz) + QLatin1Char(',') + NumberText(point.decibels) +
                QLatin1Char('\n');
    }
    return text;
}

RejectionRows rejectionOfRows(const RejectionCells& rows) {
    RejectionRows reading;
    // Unlike errorAt, takes the column already counted from 1; only the row is shifted.
    const auto leaveOut = [&reading](TableError::Kind kind, std::size_t row, int column) {
        const TableError problem{kind, static_cast<int>(row) + 1, column};
        // Rows are not left out in grid order, since duplicates turn up by frequency after the
        // sort, so the smallest row number must be kept explicitly.
        if (!reading.problem || problem.row < reading.problem->row) {
            reading.problem = problem;
        }
    };
    // The grid row travels with its point, as sorting would otherwise lose it for the message.
    struct Given {
        RejectionTable::Point point;
        std::size_t row;
    };
    std::vector<Given> given;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& [mhz, decibels] = rows[r];
        if (mhz && decibels) {
            if (const auto outOfRange = pointOutOfRange(*mhz, *decibels)) {
                leaveOut(outOfRange->first, r, outOfRange->second + 1);
            } else {
                given.push_back({{*mhz, *decibels}, r});
            }
        } else if (mhz || decibels) {
            // Names the empty cell of the two. A row with both cells empty is passed over without
            // a problem.
            leaveOut(TableError::Kind::MissingCell, r, mhz ? 2 : 1);
        }
    }
    // By frequency, the earlier row first among equal ones: that one is kept.
    std::stable_sort(given.begin(), given.end(),
                     [](const Given& a, const Given& b) { return a.point.mhz < b.point.mhz; });
    for (const Given& g : given) {
        // Sorting puts equal frequencies next to each other, so comparing with the last kept point
        // is enough. For frequencies 200, 100, 200, 100, row 4 is found first and then row 3, and
        // row 3 is the one reported.
        if (!reading.table.points.empty() && reading.table.points.back().mhz == g.point.mhz) {
            leaveOut(TableError::Kind::DuplicateFrequency, g.row, 1);
        } else {
            reading.table.points.push_back(g.point);
        }
    }
    return reading;
}

CellBlock readCellBlock(QStringView text) {
    CellBlock block;
    const std::vector<QStringList> rows = cellsOf(text);
    // Blank lines inside the block stay as a row with one empty cell, so the rows below keep their
    // place. Rows keep their own lengths.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::optional<double>> cells;
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].isEmpty()) {
                cells.push_back(std::nullopt);
                continue;
            }
            const std::optional<double> decibels = StrictNumber(rows[r][c]);
            if (!decibels) {
                // Rows already read are dropped, so a caller gets either the whole block or none
                // of it. Only the number format is checked here, not the range.
                return {{}, errorAt(TableError::Kind::NotANumber, r, c)};
            }
            cells.push_back(decibels);
        }
        block.rows.push_back(std::move(cells));
    }
    return block;
}

}  // namespace volnoris::combination
