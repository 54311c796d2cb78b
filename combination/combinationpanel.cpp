/*
 * Builds a panel of fixed size whose one button passes its click on as closeRequested; the panel
 * does not hide itself.
 */
#include "combinationpanel.h"

#include <QPushButton>

#include "fonts.h"
#include "layout.h"

namespace volnoris {

CombinationPanel::CombinationPanel(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent), feedback_(feedback) {
    setObjectName(QStringLiteral("Picture6"));
    resize(twipsSize(13215, 6255));
    // The panel is the button's parent and deletes it.
    auto* close = new QPushButton(QStringLiteral("Закрыть окно"), this);
    close->setObjectName(QStringLiteral("Command101"));
    close->setAccessibleName(close->text());
    close->setGeometry(twipsRect(11280, 5640, 1695, 375));
    connect(close, &QPushButton::clicked, this, &CombinationPanel::closeRequested);
}

}  // namespace volnoris
