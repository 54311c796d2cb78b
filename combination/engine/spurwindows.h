#pragma once

// Spur-free windows of a tuned input: for each of its sweep points (a setting) the lowest
// order among the listed components that fall in the band with some point of the other
// input, and the runs of settings no component up to a criterion blocks. Exact on the grid:
// per harmonic pair the blocked settings come from the pair's geometry (the rows of a
// 1 x N raster along the tuned axis), never from sampling.

#include <QStringView>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/listing.h"
#include "combination/engine/spurlevels.h"
#include "combination/engine/stripraster.h"
#include "combination/engine/sweep.h"

namespace volnoris::combination {

enum class TunedInput { F1, F2 };

// The other input follows the tuned one: only its points within width / 2 of
// F_tuned + offset count (kHz; width >= 0).
struct LinkedChannel {
    std::int64_t offset = 0;
    std::int64_t width = 0;
    friend bool operator==(const LinkedChannel&, const LinkedChannel&) = default;
};

// The channel's two texts, MHz, read by the rules of the search's frequency fields: the
// offset of any sign, the width not below 0, each within the fields' range of kHz.
struct ChannelReading {
    enum class Problem : std::uint8_t { None, Offset, Width };
    std::optional<LinkedChannel> channel;
    Problem problem = Problem::None;
};
ChannelReading readChannel(QStringView offset, QStringView width);

// Levels: only the products at or above the threshold, dBc, block (those of unknown level
// always do).
struct LevelLimit {
    LevelModel model;
    double threshold = 0;
    friend bool operator==(const LevelLimit&, const LevelLimit&) = default;
};

struct WindowsRequest {
    TunedInput tuned = TunedInput::F2;
    std::optional<LinkedChannel> linked;  // none: every point of the other input counts
    std::optional<int> maxOrder;          // none: every listed order blocks
    std::optional<LevelLimit> levels;     // none: every level blocks
    // «Все продукты»: the products the search leaves out block too, as spurs of their order
    // (a harmonic m*F of one input alone |m|, the other order-2 products 2); the roles name
    // the wanted product, which never blocks. None: the listed components alone.
    std::optional<LevelModel> allProducts = std::nullopt;
    friend bool operator==(const WindowsRequest&, const WindowsRequest&) = default;
};

// The lowest order that can block under a request: 1 with the left-out products, else the
// lowest listed one.
int lowestBlockingOrder(const WindowsRequest& request);

// The harmonic pair that blocks a setting; both 0 for none (a harmonic of one input alone
// has one 0).
struct Blocker {
    std::int16_t harm1 = 0;
    std::int16_t harm2 = 0;
    bool blocks() const { return harm1 != 0 || harm2 != 0; }
    int order() const { return (harm1 < 0 ? -harm1 : harm1) + (harm2 < 0 ? -harm2 : harm2); }
    friend bool operator==(const Blocker&, const Blocker&) = default;
};

// Per setting, in frequency order (position 0 is the lowest tuned frequency), the lowest
// blocking order and its pair, the first in loop order among that order's pairs.
// A profile of part of the settings holds positions [first, first + size()) and counts
// them from 0.
struct SettingsProfile {
    Sweep tuned;  // ascending
    std::optional<int> maxOrder;
    std::vector<Blocker> blockers;
    std::int64_t first = 0;
    int lowestOrder = kLowestListedOrder;  // the request's lowestBlockingOrder
    std::int64_t size() const { return static_cast<std::int64_t>(blockers.size()); }
    std::int64_t frequency(std::int64_t position) const { return tuned.at(first + position); }
    bool clean(std::int64_t position) const {
        return !blockers[static_cast<std::size_t>(position)].blocks();
    }
};

// A maximal run of clean settings [first, last] (positions) and the pairs blocking the
// settings just outside it; none at an end of the sweep.
struct SpurWindow {
    std::int64_t first = 0, last = 0;
    std::int64_t fromKHz = 0, toKHz = 0;
    std::optional<Blocker> left, right;
    std::int64_t points() const { return last - first + 1; }
    std::int64_t widthKHz() const { return toKHz - fromKHz; }
    friend bool operator==(const SpurWindow&, const SpurWindow&) = default;
};

// The tuned and the other input's sweep of a search's grid, ascending.
Sweep tunedSweep(const SearchGrid& grid, TunedInput tuned);
Sweep otherSweep(const SearchGrid& grid, TunedInput tuned);

// How computeProfile works; the defaults spread large sweeps over every core.
struct ProfileChoice {
    int threads = 0;  // 0: every core for large sweeps; n >= 1: at most n threads
    std::int64_t chunkSettings = std::int64_t{1} << 16;  // settings a thread takes at once
};

// The profile of a request over a search's grid. Memory: 4 bytes a setting, plus 4 a setting
// of each chunk being worked on. None when stopped. Progress 0..1, growing, one call at a
// time.
std::optional<SettingsProfile> computeProfile(const SearchGrid& grid, const WindowsRequest& request,
                                              const std::atomic<bool>* stop = nullptr,
                                              const std::function<void(double)>& progress = {},
                                              const ProfileChoice& choice = {});

// The same for the settings at positions `settings` alone (cut to the sweep).
std::optional<SettingsProfile> computeProfile(const SearchGrid& grid, const WindowsRequest& request,
                                              PositionRange settings,
                                              const std::atomic<bool>* stop = nullptr,
                                              const ProfileChoice& choice = {});

// The windows of a profile under criterion maxOrder (every order of the profile when none),
// widest first, ties from the lowest frequency.
std::vector<SpurWindow> windowsOf(const SettingsProfile& profile, std::optional<int> maxOrder);
std::vector<SpurWindow> windowsOf(const SettingsProfile& profile);

// From a profile of every order: the highest criterion under which some setting is clean,
// none when even the lowest listed order blocks every setting (or nothing blocks any).
std::optional<int> bestAttainableOrder(const SettingsProfile& unlimited);

// What a request gives: the profile, its windows and, when no setting is clean, the best
// criterion with its windows.
struct WindowsResult {
    SettingsProfile profile;
    std::vector<SpurWindow> windows;
    std::optional<int> bestOrder;
    std::vector<SpurWindow> bestWindows;
};
std::optional<WindowsResult> computeWindows(const SearchGrid& grid, const WindowsRequest& request,
                                            const std::atomic<bool>* stop = nullptr,
                                            const std::function<void(double)>& progress = {},
                                            const ProfileChoice& choice = {});

// CSV, lines ending in "\n": the windows as listed, and the profile setting by setting
// (empty fields for a clean setting and at the grid's ends).
std::string_view windowsCsvHeader();
void appendWindowCsvRow(std::string& out, const SpurWindow& window);
std::string_view profileCsvHeader();
void appendProfileCsvRow(std::string& out, const SettingsProfile& profile, std::int64_t position);

}  // namespace volnoris::combination
