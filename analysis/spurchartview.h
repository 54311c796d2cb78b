#pragma once

// «Fвых(F1)»: the classic spur chart. Each harmonic pair with lines is a band of Fout over
// the F2 sweep against F1 (a line when F2 is fixed), coloured by its order, over the
// shaded output band.

#include "analysis/rasterview.h"

namespace volnoris {

class SpurChartView : public RasterView {
    Q_OBJECT
public:
    SpurChartView(AnalysisWindow& window, UserFeedback& feedback, QWidget* parent = nullptr);

    static const QColor kBandShade;
    static const QColor kBandEdge;

protected:
    void paintUnder(QPainter& painter, const QRect& area) const override;
    void paintOver(QPainter& painter, const QRect& area) const override;

private:
    // The output band's pixel rows in `area`; none when the band is reversed.
    std::optional<QRectF> band(const QRect& area) const;
};

}  // namespace volnoris
