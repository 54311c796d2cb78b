#pragma once

// «Окна без помех»: the settings of a tuned input that no listed component up to the
// window's «Макс. порядок» blocks, over the whole other sweep or in a channel linked to
// the tuned input. A table of the windows (widest first; Enter or a double click shows one
// on the profile and the map), the profile chart, and «Сохранить таблицу…» as CSV.

#include <QWidget>
#include <memory>
#include <optional>

#include "combination/engine/spurwindows.h"
#include "combination/engine/windowsprofile.h"
#include "combination/setup/searchsetup.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace volnoris {

class AnalysisWindow;
class LatestWork;
class ProfileView;
class UserFeedback;

class WindowsView : public QWidget {
    Q_OBJECT
public:
    WindowsView(AnalysisWindow& window, UserFeedback& feedback);
    ~WindowsView() override;

    // The columns of the table.
    enum Column { From, To, Points, Width, Left, Right, Columns };

    QTableView* table() const { return table_; }
    QStandardItemModel* model() const { return model_; }
    ProfileView* profile() const { return profile_; }
    // The request of the controls; none while a value is bad.
    std::optional<combination::WindowsRequest> request() const;
    // The windows on show, of the window's search; none before they arrive and while a
    // change waits for the analysis window to open.
    const combination::WindowsResult* result() const;
    // The windows in the table's order (as sorted on show).
    std::vector<combination::SpurWindow> listedWindows() const;
    // The roles of «Все продукты» the windows on show were worked out under; none when off.
    const std::optional<combination::LevelModel>& resultRoles() const { return resultRoles_; }
    // «Сохранить таблицу…».
    void saveTable();
    // Computes what changed while the analysis window was closed.
    void follow();
    // «Остановить»: the computation running ends without a result.
    void stop();
    // A computation runs or waits.
    bool isComputing() const;

    // The inputs as a set-up holds them: the tuned input and, when the other input is
    // linked, the channel's texts as typed. Taking one leaves the channel's fields as they
    // are when it has none.
    void writeSetup(combination::SearchSetup& setup) const;
    void readSetup(const combination::SearchSetup& setup);

signals:
    // New windows, or none.
    void resultChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void controlsChanged();
    void recompute();
    // `roles`: those of «Все продукты» the result was worked out under, none when off.
    void deliver(std::shared_ptr<const combination::WindowsResult> result,
                 std::optional<combination::LevelModel> roles = std::nullopt);
    void fillTable();
    void showWindow(const QModelIndex& index);
    void showProgress();
    QByteArray tableCsv() const;

    AnalysisWindow& window_;
    UserFeedback& feedback_;
    combination::WindowsProfileKind kind_;
    QComboBox* tuned_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* width_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* best_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* stop_ = nullptr;
    QTimer* progress_ = nullptr;
    QTableView* table_ = nullptr;
    QStandardItemModel* model_ = nullptr;
    ProfileView* profile_ = nullptr;
    LatestWork* work_ = nullptr;
    std::shared_ptr<const combination::WindowsResult> result_;
    std::optional<combination::LevelModel> resultRoles_;  // «Все продукты» of result_
    bool stale_ = false;
    bool opened_ = false;  // the tab has been shown: the map draws the windows from then on
};

}  // namespace volnoris
