#pragma once

// The combination search panel, Picture6 (laid over the main window): ten parameter
// fields, the search button, the result list with its two counters and the index field.

#include <QWidget>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>

#include "combination/engine/combinationsearch.h"
#include "common/core/backgroundtask.h"

class QLabel;
class QLineEdit;

namespace volnoris {

class CombinationListModel;
class CombinationListView;
class ListActions;
class NumericKeyFilter;
class TaskProgress;
class UserFeedback;

class CombinationPanel : public QWidget {
    Q_OBJECT
public:
    CombinationPanel(UserFeedback& feedback, QWidget* parent = nullptr);
    // Stops and joins a search still running.
    ~CombinationPanel() override;

    // A search runs in the background (its progress dialog is up).
    bool isSearching() const { return task_.isRunning(); }

    // How long the search button waits for the engine before it shows progress
    // (300 ms unless changed; 0 takes the background path every time).
    void setQuietWait(std::chrono::milliseconds wait);

    // The search whose lines List101 shows; nullptr before the first and during a search.
    std::shared_ptr<const combination::CombinationSearch> search() const;

    // The ten parameter fields as typed; filling them (from a set-up) starts no search.
    combination::SearchTexts texts() const;
    void setTexts(const combination::SearchTexts& texts);
    // The texts the last search was read from, as they were typed then.
    const combination::SearchTexts& searchedTexts() const { return searchedTexts_; }

    // List101's context menu, copy and export.
    ListActions* listActions() const { return listActions_; }

public slots:
    // Selects line `index` of List101, scrolls to it and shows its index in Text101; a
    // line beyond the shown ones is left alone.
    void selectLine(std::int64_t index);
    // Command102 "Поиск комбинационных компонентов".
    void startSearch();
    // The progress dialog's "Остановить": the lines found so far are kept.
    void stopSearch();

signals:
    // Command101 "Закрыть окно" was clicked; the main window hides the panel.
    void closeRequested();
    // The results (or the failure) of a search are on show.
    void searchFinished();
    // «Анализ результатов…» in List101's context menu.
    void analysisRequested();

private:
    void buildPicture();
    void buildParameterFrame();
    void buildCounterFrame(QWidget* parametersFrame);
    void buildResultControls();

    void setCounters(const QString& hits, const QString& lowestOrder);
    // A beep and an OK box titled as the program, no icon.
    void tell(const QString& message);
    void showSelectedIndex();
    void finishSearch();
    void showResults(std::shared_ptr<const combination::CombinationSearch> search);

    UserFeedback& feedback_;
    NumericKeyFilter* keyFilter_ = nullptr;
    CombinationListModel* model_ = nullptr;
    CombinationListView* list_ = nullptr;
    ListActions* listActions_ = nullptr;
    std::array<QLineEdit*, 10> fields_{};  // in the order of the parameter table
    QLineEdit* indexField_ = nullptr;      // Text101
    combination::SearchTexts searchedTexts_;
    QLabel* hitsLabel_ = nullptr;   // Label108
    QLabel* orderLabel_ = nullptr;  // Label110
    // The running search belongs to task_'s thread until the task has returned.
    std::unique_ptr<combination::CombinationSearch> running_;
    BackgroundTask task_;
    TaskProgress* progress_ = nullptr;
};

}  // namespace volnoris
