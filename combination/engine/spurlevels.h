#pragma once

// The level of a spur as a mixer makes it: the datasheet's table of m x n products at a
// reference drive, scaled to the actual signal level, less the rejection of the filter before
// the signal port and of the output filter. Plain values and pure functions; the tables are
// read from the CSV texts the program writes, so a file, a paste and the command line agree.

#include <QString>
#include <QStringView>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "combination/engine/component.h"

namespace volnoris::combination {

// Which input drives the signal port; the other drives the oscillator port.
enum class SignalInput { F1, F2 };

// The order-2 product that is the wanted output, the 0 dBc reference.
enum class WantedProduct { F1MinusF2, F2MinusF1, F1PlusF2 };

// Past these a level, a rejection or a filter's frequency is a typing error: no datasheet
// gives them, and within them every sum of a level stays finite and exact enough.
inline constexpr int kLargestDecibels = 1000;
inline constexpr double kLargestFilterMhz = 1e7;  // 10 THz, past every frequency searched
inline bool decibelsInRange(double decibels) {
    return std::abs(decibels) <= kLargestDecibels;
}

// T(|m|, |n|): dB below the wanted output at the reference signal level, as datasheets print
// it (62 means 62 dB below); m is the signal's harmonic, n the oscillator's. A cell not given
// is empty.
class SpurTable {
public:
    // Rows |m| = 0..rows()-1, columns |n| = 0..columns()-1; all cells empty.
    SpurTable(int rows = 0, int columns = 0);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Empty outside the table.
    std::optional<double> at(int m, int n) const;
    // Grows the table to hold (m, n) when needed; m, n >= 0.
    void set(int m, int n, std::optional<double> decibels);
    bool empty() const;
    friend bool operator==(const SpurTable&, const SpurTable&) = default;

private:
    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::optional<double>> cells_;  // row-major
};

// A filter's rejection in dB against frequency in MHz: linear between its points, constant
// beyond its ends, 0 when it has none. Points sorted by frequency, one value a frequency,
// within kLargestFilterMhz and kLargestDecibels: the readers refuse any other, so a segment's
// width, rise and reading stay finite (LevelCells still checks before its closed forms).
struct RejectionTable {
    struct Point {
        double mhz = 0;
        double decibels = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };
    std::vector<Point> points;

    // One segment as `at` reads it: linear between two points, constant beyond the ends.
    struct Segment {
        double fromMhz = 0, widthMhz = 1, fromDecibels = 0, riseDecibels = 0;
        bool constant = true;
        double read(double mhz) const {
            const double share = (mhz - fromMhz) / widthMhz;
            return constant ? fromDecibels : fromDecibels + share * riseDecibels;
        }
    };

    double at(double mhz) const { return segment(segmentOf(mhz)).read(mhz); }
    // The segment `at` reads mhz on: how many points lie at or below it.
    std::size_t segmentOf(double mhz) const;
    // Segment k (0 before the first point, the number of points after the last).
    Segment segment(std::size_t k) const {
        if (points.empty()) {
            return {};
        }
        if (k == 0 || k >= points.size()) {
            return {0, 1, (k == 0 ? points.front() : points.back()).decibels, 0, true};
        }
        const Point& low = points[k - 1];
        const Point& high = points[k];
        return {low.mhz, high.mhz - low.mhz, low.decibels, high.decibels - low.decibels, false};
    }
    bool empty() const { return points.empty(); }
    friend bool operator==(const RejectionTable&, const RejectionTable&) = default;
};

struct LevelModel {
    SignalInput signal = SignalInput::F1;
    WantedProduct wanted = WantedProduct::F1MinusF2;
    SpurTable table;
    double referenceDbm = 0;             // the table's signal level
    std::optional<double> outsideTable;  // dB below, for a product beyond or empty in the table
    double signalDbm = 0;                // the actual signal level
    RejectionTable signalFilter;         // at the product's signal grid point
    RejectionTable outputFilter;         // at the product's output frequency
    friend bool operator==(const LevelModel&, const LevelModel&) = default;
};

// A product's harmonics as the mixer sees them: m of the signal, n of the oscillator.
struct MixerHarmonics {
    int m = 0;
    int n = 0;
    friend bool operator==(const MixerHarmonics&, const MixerHarmonics&) = default;
};
MixerHarmonics mixerHarmonics(SignalInput signal, int harm1, int harm2);

// (harm1, harm2) of the wanted product.
MixerHarmonics wantedHarmonics(WantedProduct wanted);
bool isWanted(WantedProduct wanted, int harm1, int harm2);

// The wanted product whose frequency range over the two sweeps (kHz) meets the band: F1 - F2,
// then F2 - F1, then F1 + F2; F1 - F2 when none does.
WantedProduct defaultWanted(std::int64_t freq1Low, std::int64_t freq1High, std::int64_t freq2Low,
                            std::int64_t freq2High, std::int64_t bandLow, std::int64_t bandHigh);

// The level of (harm1, harm2) before the filters, dBc: -T(|m|, |n|) + (|m| - 1)(P sig - P ref).
// Unknown (empty) when the table holds no value for it and no level outside the table is given.
std::optional<double> tableLevel(const LevelModel& model, int harm1, int harm2);

// The level of one product, dBc: its table level less |m| times the signal filter's rejection
// at its signal frequency and the output filter's rejection at |Fout|.
std::optional<double> componentLevel(const LevelModel& model, const Component& component);
// The parts of that sum, for the code that bounds levels without a Component: the same
// arithmetic, so a bound and a line's own level round alike. Frequencies in kHz.
double signalRejection(const LevelModel& model, int m, std::int64_t signalKhz);
double outputRejection(const LevelModel& model, std::int64_t fout);
// Where the filters read a frequency in kHz: at kHz / 1000 MHz; the output's at |Fout|.
inline double mhzOf(std::int64_t kHz) {
    return static_cast<double>(kHz) / 1000.0;
}
inline double outputMhz(std::int64_t fout) {
    return std::abs(mhzOf(fout));
}
// The signal filter's rejection at a signal frequency, and |m| times it.
double signalReading(const LevelModel& model, std::int64_t signalKhz);
inline double signalRejectionOf(int m, double reading) {
    return m == 0 ? 0.0 : std::abs(m) * reading;
}
// The same on a known segment of the filter's table, for the code that walks many lines of
// one segment.
inline double signalRejectionOn(int m, const RejectionTable::Segment& segment,
                                std::int64_t signalKhz) {
    return m == 0 ? 0.0 : signalRejectionOf(m, segment.read(mhzOf(signalKhz)));
}
inline double outputRejectionOn(const RejectionTable::Segment& segment, std::int64_t fout) {
    return segment.read(outputMhz(fout));
}
std::size_t signalSegment(const LevelModel& model, std::int64_t signalKhz);
std::size_t outputSegment(const LevelModel& model, std::int64_t fout);
inline double filteredLevel(double table, double signal, double output) {
    return table - signal - output;
}

// Reading the tables. A failure names the row and column (from 1, as a spreadsheet counts
// them, header included) of the first cell that is not a number; nothing is read then.
struct TableError {
    enum class Kind {
        NotANumber,
        NotAHarmonic,
        ExtraCell,
        DuplicateRow,
        Unsorted,
        NoRows,
        MissingCell,          // a filter's row with one of its two cells
        DuplicateFrequency,   // a filter's frequency given in an earlier row
        DecibelsOutOfRange,   // past kLargestDecibels
        FrequencyOutOfRange,  // past kLargestFilterMhz
    };
    Kind kind = Kind::NotANumber;
    int row = 0;
    int column = 0;
    friend bool operator==(const TableError&, const TableError&) = default;
};

// "строка 3, столбец 4: не число", for the messages of the window and the command line.
QString tableErrorText(const TableError& error);

struct SpurTableReading {
    std::optional<SpurTable> table;
    std::optional<TableError> error;
};
// The CSV of the table: a header row `m\n,0,1,2,...` (|n| of each column), then one row per
// |m| starting with it. Cells separated by tabs, semicolons or commas (as a spreadsheet or a
// datasheet copies them); an empty cell is not given.
SpurTableReading readSpurTable(QStringView text);
QString spurTableText(const SpurTable& table);

struct RejectionReading {
    std::optional<RejectionTable> table;
    std::optional<TableError> error;
};
// The CSV of a filter: a header row `MHz,dB`, then one row per point, frequencies rising.
RejectionReading readRejectionTable(QStringView text);
QString rejectionTableText(const RejectionTable& table);

// A filter as typed in a grid: rows of (MHz, dB) in any order, row r of the grid counted from
// 1. The rows with both cells are its points, sorted by frequency; `problem` is the first row
// left out: one with a single cell, or one whose frequency an earlier row gives.
struct RejectionRows {
    RejectionTable table;
    std::optional<TableError> problem;
};
using RejectionCells = std::vector<std::pair<std::optional<double>, std::optional<double>>>;
RejectionRows rejectionOfRows(const RejectionCells& rows);

// A rectangular block of cells as pasted from the clipboard: rows of cells, empty cells
// empty. No header; the error names the row and column within the block.
struct CellBlock {
    std::vector<std::vector<std::optional<double>>> rows;
    std::optional<TableError> error;
};
CellBlock readCellBlock(QStringView text);

}  // namespace volnoris::combination
