#pragma once

// «Отчёт PDF…»: asks for the file, gathers the report's figures and the checksum of the
// listed lines in the background (with «Остановить»), then paints the PDF and writes it
// through the one file writer; a stop or a failure leaves any earlier file as it was.

#include <QObject>
#include <QString>
#include <chrono>
#include <memory>

#include "analysis/reportpdf.h"
#include "common/core/backgroundtask.h"

namespace volnoris {

class AnalysisWindow;
class TaskProgress;
class UserFeedback;
namespace analysis {
struct ReportData;
}

class ReportAction : public QObject {
    Q_OBJECT
public:
    ReportAction(UserFeedback& feedback, AnalysisWindow& window);
    ~ReportAction() override;

    void setQuietWait(std::chrono::milliseconds wait);
    bool isBusy() const { return task_.isRunning(); }

public slots:
    void start();
    void stop();

signals:
    // The report is written, or it is not (stopped, cancelled or failed): the work is over.
    void finished();

private:
    void write();
    // The windows as the tab lists them, when it has computed some.
    std::optional<ReportWindows> windowsShown() const;
    // The level model of «Таблица смесителя», when a table is set.
    std::optional<ReportLevels> levelsShown() const;

    UserFeedback& feedback_;
    AnalysisWindow& window_;
    QString path_;
    // Both belong to task_'s thread until the task has returned.
    std::shared_ptr<analysis::ReportData> data_;
    std::shared_ptr<const void> search_;
    BackgroundTask task_;
    TaskProgress* progress_ = nullptr;
};

}  // namespace volnoris
