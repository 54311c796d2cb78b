#pragma once

// The profile of «Окна без помех»: the tuned input's settings across, the criterion up; a
// column is coloured by its lowest blocking order from that order up, so what stays blank
// under a height K is clean for criterion K. The windows of the current criterion are
// shaded. Hover names a setting's blocking pair; a click selects its first line.

#include <vector>

#include "analysis/rasterview.h"
#include "combination/engine/windowsprofile.h"

namespace volnoris {

class ProfileView : public RasterView {
    Q_OBJECT
public:
    ProfileView(AnalysisWindow& window, UserFeedback& feedback,
                const combination::WindowsProfileKind& kind, QWidget* parent = nullptr);

    static const QColor kWindowShade;

    // The settings of the windows to shade, positions of the tuned input.
    void setWindows(std::vector<combination::PositionRange> windows);

protected:
    void paintUnder(QPainter& painter, const QRect& area) const override;

private:
    std::vector<combination::PositionRange> windows_;
};

}  // namespace volnoris
