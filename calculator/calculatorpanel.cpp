/*
 * Builds a panel with one input field placed in twips; focusInput() finds that field again by its
 * object name, so the name Text10 must stay the same in both places.
 */
#include "calculatorpanel.h"

#include <QLineEdit>

#include "layout.h"

namespace volnoris {

CalculatorPanel::CalculatorPanel(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent), feedback_(feedback) {
    setObjectName(QStringLiteral("Picture2"));
    resize(twipsSize(14055, 5655));
    auto* input = new QLineEdit(this);
    input->setObjectName(QStringLiteral("Text10"));
    input->setAccessibleName(QStringLiteral("Ввод данных"));
    input->setGeometry(twipsRect(120 + 120, 360 + 480, 3255, 375));
}

void CalculatorPanel::focusInput() {
    findChild<QLineEdit*>(QStringLiteral("Text10"))->setFocus();
}

}  // namespace volnoris
