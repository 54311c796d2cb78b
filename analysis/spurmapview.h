#pragma once

// «Карта F1 × F2»: F1 across, F2 up, each cell coloured by the lowest order among the listed
// components whose grid point lies in it; blank cells are the spur-free settings. Over it,
// the spur-free windows of «Окна без помех» as bands along the tuned axis, and the linked
// channel as its centre line between its edges.

#include "analysis/rasterview.h"

namespace volnoris {

class SpurMapView : public RasterView {
    Q_OBJECT
public:
    SpurMapView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent = nullptr);

    static const QColor kWindowBand;
    static const QColor kChannelLine;

protected:
    void paintOver(QPainter& painter, const QRect& area) const override;

private:
    AnalysisWindow& window_;
};

}  // namespace volnoris
