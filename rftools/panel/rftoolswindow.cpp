/*
 * Builds a separate window that puts the RF tools in tabs, each page inside its own scroll area,
 * with copy and help buttons beneath. addPage adds the tab and appends to pages_ in one call, so a
 * tab index is also an index into pages_, and copyShownTab depends on that. Messages and the
 * clipboard go through the shared UserFeedback. The show and hide handlers tell listeners whether
 * the window is open, and the first show also fits it to its screen.
 */
#include "rftools/panel/rftoolswindow.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/core/userfeedback.h"
#include "common/widgets/screenfit.h"
#include "rftools/core/rfhelp.h"
#include "rftools/core/rftabs.h"
#include "rftools/panel/cascadetab.h"
#include "rftools/panel/formtab.h"

namespace volnoris {
namespace {

QPushButton* addButton(QWidget* parent, QHBoxLayout* row, const QString& caption,
                       const QString& name) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    row->addWidget(button);
    return button;
}

}  // namespace

// The feedback object is kept by reference and passed on to the pages, so it must outlive the
// window.
RfToolsWindow::RfToolsWindow(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent, Qt::Window), feedback_(feedback) {
    setObjectName(QStringLiteral("RfToolsWindow"));
    setWindowTitle(tr("ВЧ-тракт"));
    setAccessibleName(windowTitle());
    resize(960, 640);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("RfToolsTabs"));
    tabs_->setAccessibleName(tr("Инструменты ВЧ-тракта"));
    for (const rf::TabTable& table : rf::formTabs()) {
        addPage(new FormTab(table, feedback_), table.title.toString());
    }
    addPage(new CascadeTab(feedback_), tr("Каскад"));

    auto* buttons = new QHBoxLayout;
    connect(addButton(this, buttons, tr("Копировать"), QStringLiteral("RfCopy")),
            &QPushButton::clicked, this, &RfToolsWindow::copyShownTab);
    connect(addButton(this, buttons, tr("Справка"), QStringLiteral("RfHelp")),
            &QPushButton::clicked, this, &RfToolsWindow::showHelp);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
}

// The page needs its object name before it comes here, because the scroll area's name is made from
// it. setWidget gives the page to the scroll area, while pages_ keeps a plain pointer.
void RfToolsWindow::addPage(RfTab* page, const QString& title) {
    // A page scrolls where the screen is smaller than it.
    auto* scroll = new QScrollArea(tabs_);
    scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    scroll->setAccessibleName(title);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from field to field, not to the frame
    scroll->setWidget(page);
    tabs_->addTab(scroll, title);
    pages_.append(page);
}

void RfToolsWindow::copyShownTab() {
    const int shown = tabs_->currentIndex();
    // currentIndex is -1 when there is no tab.
    if (shown >= 0 && shown < pages_.size()) {
        feedback_.setClipboardText(pages_[shown]->copyText());
    }
}

void RfToolsWindow::showHelp() {
    feedback_.showMessage({rf::helpText(), tr("ВЧ-тракт: справка"), UserFeedback::Icon::None,
                           UserFeedback::Buttons::Ok});
}

void RfToolsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window the desktop minimised or restored is still open: its mark stays.
    if (!event->spontaneous()) {
        emit shownChanged(true);
    }
    // The first time it opens: no larger than the screen, and centred on it.
    QScreen* screen = this->screen();
    if (fittedToScreen_ || screen == nullptr) {
        return;
    }
    // Set only once a screen is known, so a show without one leaves the fitting to the next show.
    fittedToScreen_ = true;
    const QRect available = screen->availableGeometry();
    // resize takes the size without the frame, but the frame must fit too. With 1024 by 600
    // available and a frame of 10 by 30, a 960 by 640 window becomes 960 by 570.
    const QSize frameExtra = frameGeometry().size() - size();
    resize(size().boundedTo(available.size() - frameExtra));
    move(centredWithin(available, size() + frameExtra));
}

void RfToolsWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        emit shownChanged(false);
    }
}

}  // namespace volnoris
