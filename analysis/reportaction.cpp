/*
 * Carries one PDF report from the user's request to the file. start() asks for the path, takes the
 * search, its texts and the order limit, and hands the gathering to the background task. When the
 * progress object signals that the task has returned, write() joins it, collects the raster tabs,
 * the windows and the levels, and writes the painted PDF. data_ and path_ carry the work between
 * the two steps, so a second start is turned away while the task runs.
 */
#include "analysis/reportaction.h"

#include <QFileInfo>
#include <QTabWidget>

#include "analysis/analysiswindow.h"
#include "analysis/core/reportdata.h"
#include "analysis/rasterview.h"
#include "analysis/reportpdf.h"
#include "analysis/windowsview.h"
#include "common/core/filewriter.h"
#include "common/core/userfeedback.h"
#include "common/widgets/taskprogress.h"

namespace volnoris {

// The window is the QObject parent and so deletes the action.
ReportAction::ReportAction(UserFeedback& feedback, AnalysisWindow& window)
    : QObject(&window), feedback_(feedback), window_(window) {
    progress_ = new TaskProgress(task_, &window_, QStringLiteral("ReportProgress"));
    connect(progress_, &TaskProgress::returned, this, &ReportAction::write);
}

// task_'s destructor stops and joins a report still gathering; nothing is written then.
ReportAction::~ReportAction() = default;

void ReportAction::setQuietWait(std::chrono::milliseconds wait) {
    progress_->setQuietWait(wait);
}

void ReportAction::stop() {
    progress_->stop();
}

void ReportAction::start() {
    // Without a search or with a report under way nothing begins and finished() is not emitted; a
    // cancelled file dialog does emit it.
    const auto search = window_.search();
    if (!search || isBusy()) {
        return;
    }
    const UserFeedback::SaveAnswer answer = feedback_.askFileToWrite(
        {tr("Отчёт PDF"), tr("отчёт.pdf"), {tr("Документ PDF (*.pdf)")}, {QStringLiteral("pdf")}});
    if (answer.path.isEmpty()) {
        emit finished();
        return;
    }
    path_ = answer.path;
    data_ = std::make_shared<analysis::ReportData>();
    data_->made = QDateTime::currentDateTime();
    data_->texts = window_.searchTexts();
    search_ = search;
    // The captures are made here, before the thread starts, so the thread itself reads nothing
    // from the window.
    task_.start(
        [search, data = data_, maxOrder = window_.maxOrder()](BackgroundTask::Control& control) {
            analysis::gatherReport(*search, maxOrder, *data, &control.stopFlag(),
                                   [&control](double share) { control.report(share); });
        });
    progress_->watch(tr("Подготовка отчёта…"), tr("Остановка подготовки отчёта…"));
}

std::optional<ReportWindows> ReportAction::windowsShown() const {
    const WindowsView* view = window_.windows();
    // A missing view and a view without a result both give nullopt, and reportPdf() then leaves
    // the section out.
    if (view == nullptr || view->result() == nullptr) {
        return std::nullopt;
    }
    combination::SearchSetup inputs;
    view->writeSetup(inputs);
    const QString other = inputs.track ? tr("связан, смещение %1 МГц, полоса %2 МГц")
                                             .arg(inputs.track->first, inputs.track->second)
                                       : tr("весь диапазон");
    const QString orders = window_.maxOrder()
                               ? tr("не выше %1").arg(QString::number(*window_.maxOrder()))
                               : tr("любого");
    const QString request =
        tr("Настраиваемый вход: %1; другой вход: %2; мешают компоненты порядка %3")
            .arg(inputs.tune == combination::TunedInput::F1 ? QStringLiteral("F1")
                                                            : QStringLiteral("F2"),
                 other, orders);
    return ReportWindows{request, view->listedWindows(), view->resultRoles()};
}

std::optional<ReportLevels> ReportAction::levelsShown() const {
    if (const std::optional<combination::LevelModel> model = window_.levels()) {
        return ReportLevels{*model, window_.threshold()};
    }
    return std::nullopt;
}

void ReportAction::write() {
    const bool stopped = task_.stopWasRequested();
    // Until the join the thread may still be writing to the data, so nothing below may move above
    // it.
    task_.join();
    search_.reset();
    if (stopped) {
        emit finished();
        return;
    }
    std::vector<ReportView> views;
    // Tabs of other types are passed over; the rest keep the tab order and are painted as they
    // stand now, after the gathering.
    for (int i = 0; i < window_.tabs()->count(); ++i) {
        if (const auto* view = qobject_cast<const RasterView*>(window_.tabs()->widget(i))) {
            views.push_back({window_.tabs()->tabText(i), view});
        }
    }
    // Asked before the write, which could itself change the answer; the failure message needs to
    // know whether there was an earlier file.
    const bool existed = QFileInfo(path_).isFile();
    const FileFailure failure =
        writeWholeFile(path_, reportPdf(*data_, views, windowsShown(), levelsShown()));
    if (failure != FileFailure::None) {
        feedback_.beep();
        feedback_.showMessage({fileFailureText(failure, path_, existed), applicationTitle(),
                               UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
    }
    emit finished();
}

}  // namespace volnoris
