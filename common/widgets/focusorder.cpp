/*
 * Links controls into one Tab chain by walking each block's widget tree depth first and then
 * joining neighbours in the collected list.
 */
#include "common/widgets/focusorder.h"

#include <QWidget>
#include <algorithm>

namespace volnoris {
namespace {

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) != 0;
}

void collect(QWidget* block, QList<QWidget*>& controls) {
    if (takesTabFocus(block)) {
        controls.append(block);  // a list or a text field: its own parts take no Tab
        return;
    }
    QList<QWidget*> children = block->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Child windows are left out because setTabOrder works only between widgets of one window.
    children.removeIf([](const QWidget* child) { return child->isWindow(); });
    // Rows compare by exact y, so a control one pixel higher comes first whatever its x; equal
    // positions keep child order.
    std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (QWidget* child : children) {
        collect(child, controls);
    }
}

}  // namespace

QList<QWidget*> focusableInReadingOrder(QWidget* block) {
    QList<QWidget*> controls;
    collect(block, controls);
    return controls;
}

void chainFocus(const QList<QWidget*>& blocks) {
    QList<QWidget*> controls;
    for (QWidget* block : blocks) {
        controls.append(focusableInReadingOrder(block));
    }
    // Fewer than two controls leave nothing to link.
    for (qsizetype i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

}  // namespace volnoris
