#pragma once

// "Анализ результатов": a non-modal window that follows the last search of the panel.
// Its views (one tab each) share the search and the highest order to show.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>

#include "combination/engine/combinationsearch.h"
#include "combination/engine/leftoutcache.h"
#include "combination/engine/spurlevels.h"
#include "combination/panel/exportdialog.h"
#include "combination/setup/searchsetup.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace volnoris {

class MixerTableWindow;
class ReportAction;
class SummaryView;
class WindowsView;
class UserFeedback;

class AnalysisWindow : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisWindow(UserFeedback& feedback, QWidget* parent = nullptr);

    // The search whose results to show; nullptr while none is (or while one runs).
    void setSearch(std::shared_ptr<const combination::CombinationSearch> search);
    const std::shared_ptr<const combination::CombinationSearch>& search() const { return search_; }

    // The «Макс. порядок» field: the highest order to show, none for every order.
    std::optional<int> maxOrder() const;
    // The field's text as typed, for a set-up.
    QString maxOrderText() const;
    void setMaxOrderText(const QString& text);

    // The level model of «Таблица смесителя»; none while its table is empty.
    std::optional<combination::LevelModel> levels() const;
    // The «Порог, дБн» field: only the components at or above it show; none for all.
    std::optional<double> threshold() const;
    QString thresholdText() const;
    void setThresholdText(const QString& text);
    // The levels as a set-up holds them: none while no table is set.
    std::optional<combination::SearchSetup::Levels> setupLevels() const;
    // «Все продукты»: the views list what the search panel leaves out as well.
    bool allProducts() const;
    void setAllProducts(bool on);
    // The roles of the inputs and the wanted product that mark those products: the mixer
    // table's, or F1 the signal and the wanted product that meets the band.
    combination::LevelModel productRoles() const;
    // The left-out products' rows of the last search and model, which the summary, the map
    // and the chart share.
    const std::shared_ptr<combination::LeftOutCache>& leftOutCache() const { return leftOutCache_; }
    // «Таблица смесителя», made when first asked for.
    MixerTableWindow* mixerTable();

    // The parameter texts the search was read from, as typed, for the report.
    void setSearchTexts(const combination::SearchTexts& texts) { searchTexts_ = texts; }
    const combination::SearchTexts& searchTexts() const { return searchTexts_; }

    // «Отчёт PDF…».
    ReportAction* reportAction() const { return report_; }

    QTabWidget* tabs() const { return tabs_; }
    SummaryView* summary() const { return summary_; }
    WindowsView* windows() const { return windows_; }

    // The order limit, its exact count (counted from now on when none) and the chosen
    // pairs, for the export.
    ExportScope exportScope();

public slots:
    // «Таблица смесителя», shown and brought to the front.
    void showMixerTable();
    // «Копировать как команду»: the volnoris-spurs command that lists the lines shown here.
    void copyCommand();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    // The window was closed: its views stop their work, and do it again when next shown.
    void closed();
    void searchChanged();
    void maxOrderChanged();
    // The level model or the threshold changed.
    void levelsChanged();
    void allProductsChanged();
    // The count of the lines up to the order, or another part of exportScope(), changed.
    void exportScopeChanged();
    // A view asks the panel to select and show line `index` of the list.
    void lineRequested(std::int64_t index);

private:
    UserFeedback& feedback_;
    std::shared_ptr<const combination::CombinationSearch> search_;
    std::shared_ptr<combination::LeftOutCache> leftOutCache_;
    QLineEdit* maxOrderField_ = nullptr;
    QLineEdit* thresholdField_ = nullptr;
    QCheckBox* allProducts_ = nullptr;
    MixerTableWindow* mixerTable_ = nullptr;
    // The wanted product meeting the band of the last search, F1 − F2 before one.
    combination::WantedProduct bandWanted_ = combination::WantedProduct::F1MinusF2;
    QTabWidget* tabs_ = nullptr;
    bool fittedToScreen_ = false;
    QLabel* orderLines_ = nullptr;
    QPushButton* copyCommand_ = nullptr;
    QPushButton* reportButton_ = nullptr;
    ReportAction* report_ = nullptr;
    combination::SearchTexts searchTexts_;
    SummaryView* summary_ = nullptr;
    WindowsView* windows_ = nullptr;
};

}  // namespace volnoris
