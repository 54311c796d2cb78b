#pragma once

// The mixer diagram shown in Picture7: F1 enters from the left, F2 from below, the
// output band leaves to the right under a sketch of its pass band.

#include <QSize>
#include <QWidget>

class QPainter;

namespace volnoris {

// The diagram's designed size in logical pixels.
constexpr QSize kMixerDiagramSize{283, 124};

// Paints the diagram with its top-left corner at the painter's origin. It is drawn as
// lines and text, so it is sharp at any device pixel ratio.
void paintMixerDiagram(QPainter& painter);

// A box that shows the diagram at its top-left corner, at its designed size.
class MixerDiagram : public QWidget {
public:
    explicit MixerDiagram(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace volnoris
