#pragma once

// «Карта F1 × F2»: F1 across, F2 up, each cell coloured by the lowest order among the listed
// components whose grid point lies in it; blank cells are the spur-free settings.

#include "rasterview.h"

namespace volnoris {

class SpurMapView : public RasterView {
    Q_OBJECT
public:
    SpurMapView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent = nullptr);
};

}  // namespace volnoris
