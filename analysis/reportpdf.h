#pragma once

// The report as a PDF of A4 pages (Qt's own PDF writer): title, date and version, the set-up
// as typed and the kHz values the search used, the exact counts, the first pairs of the
// summary, the map and the chart as the window shows them, the reproducing command and the
// checksum of the listed lines. Text, tables, axes and legends are vector; a raster's cells
// are embedded as the image the view computed.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "analysis/core/reportdata.h"
#include "combination/engine/spurlevels.h"
#include "combination/engine/spurwindows.h"

namespace volnoris {

class RasterView;

// The views are drawn one a page, in the order given, under their tab's title.
struct ReportView {
    QString title;
    const RasterView* view = nullptr;
};

// The spur-free windows on show: what they were asked for, and the windows as listed.
struct ReportWindows {
    QString request;
    std::vector<combination::SpurWindow> windows;
    std::optional<combination::LevelModel> allProducts;  // the roles of «Все продукты», if on
    static constexpr std::size_t kShown = 30;
};

// The level model of «Таблица смесителя» and the threshold, when levels are on.
struct ReportLevels {
    combination::LevelModel model;
    std::optional<double> threshold;
};

QByteArray reportPdf(const analysis::ReportData& data, const std::vector<ReportView>& views,
                     const std::optional<ReportWindows>& windows = {},
                     const std::optional<ReportLevels>& levels = {});

}  // namespace volnoris
