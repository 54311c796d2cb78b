#pragma once

// «ВЧ-тракт»: a window of its own with the RF tools in tabs («Согласование», «Уровни»,
// «Длина волны», «Радиолиния», «Каскад»), «Копировать» for the shown tab's values and
// «Справка» for the constants and formulas.

#include <QList>
#include <QWidget>

class QPushButton;
class QTabWidget;

namespace volnoris {

class RfTab;
class UserFeedback;

class RfToolsWindow : public QWidget {
    Q_OBJECT
public:
    explicit RfToolsWindow(UserFeedback& feedback, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    // The pages in tab order, each inside its scroll area.
    const QList<RfTab*>& pages() const { return pages_; }

signals:
    // Shown or hidden, by the menu or by the window's own close box.
    void shownChanged(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addPage(RfTab* page, const QString& title);
    void copyShownTab();
    void showHelp();

    UserFeedback& feedback_;
    QTabWidget* tabs_ = nullptr;
    QList<RfTab*> pages_;
    bool fittedToScreen_ = false;
};

}  // namespace volnoris
