/*
 * Carries search parameters between a file and the fields of two windows. open() and save() ask
 * for a path; openFile() and saveFile() do the transfer and report trouble through warn().
 * Whatever the fields cannot show, the unknown keys and the filters, is held in otherKeys_ and
 * filters_ from one successful opening to the next, so a later save can write it back. The
 * command-line helpers only sort the arguments and touch neither window.
 */
#include "app/setupactions.h"

#include <QFile>
#include <QFileInfo>

#include "analysis/analysiswindow.h"
#include "analysis/mixertablewindow.h"
#include "analysis/windowsview.h"
#include "combination/messages/setupmessages.h"
#include "combination/panel/combinationpanel.h"
#include "combination/setup/searchsetup.h"
#include "common/core/filewriter.h"
#include "common/core/userfeedback.h"

namespace volnoris {
namespace {

const QString kSuffix = QStringLiteral(".volnoris");
QString setupFilter() {
    return SetupActions::tr("Параметры поиска (*.volnoris)");
}

// A path ending in a slash, such as "dir/", has an empty file name; the whole path then stands in
// the message.
QString nameOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

}  // namespace

// Expects the list without the program's own name, which would otherwise be taken for a file. No
// argument is valid with an empty setupFile; two arguments, an empty one or "-h" are not.
StartArguments readStartArguments(const QStringList& arguments) {
    if (arguments.isEmpty()) {
        return {};
    }
    if (arguments.size() > 1 || arguments.front().isEmpty() || arguments.front().startsWith(u'-')) {
        return {QString(), false};
    }
    return {arguments.front(), true};
}

QString startUsage() {
    return SetupActions::tr(
        "Использование: volnoris [ФАЙЛ.volnoris]\n"
        "Без аргументов программа открывается с начальными значениями; с файлом параметров "
        "поиска заполняет ими поля поиска.\n");
}

SetupActions::SetupActions(UserFeedback& feedback, CombinationPanel& panel,
                           AnalysisWindow& analysis, QObject* parent)
    : QObject(parent), feedback_(feedback), panel_(panel), analysis_(analysis) {}

void SetupActions::warn(const QString& text) {
    feedback_.showMessage(
        {text, applicationTitle(), UserFeedback::Icon::Warning, UserFeedback::Buttons::Ok});
}

bool SetupActions::openFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(tr("Не удалось открыть файл «%1».").arg(path));
        return false;
    }
    // One byte more than the limit is asked for: 1048577 bytes read prove the file too large
    // without loading the rest, while exactly 1048576 are still parsed.
    const QByteArray bytes = file.read(kLargestSetup + 1);
    const combination::SetupReading reading =
        combination::readSetup(bytes.size() > kLargestSetup ? QByteArray() : bytes);
    // Leaves before any field or kept value changes. The problem must be set whenever the set-up
    // is not.
    if (!reading.setup) {
        warn(combination::setupProblemText(*reading.problem, nameOf(path)));
        return false;
    }
    panel_.setTexts(reading.setup->texts);
    analysis_.setMaxOrderText(reading.setup->maxOrder);
    analysis_.windows()->readSetup(*reading.setup);
    analysis_.setThresholdText(reading.setup->threshold);
    const auto& levels = reading.setup->levels;
    // A file without levels still resets a table that has some, so the old ones do not mix with
    // the new search.
    if (levels || analysis_.setupLevels()) {
        analysis_.mixerTable()->takeSetupLevels(
            levels.value_or(combination::SearchSetup::Levels{}));
    }
    // Replaced even when the file has no levels, or an earlier file's filters would reach the next
    // save.
    filters_ = levels ? std::pair{levels->signalFilter, levels->outputFilter}
                      : std::pair<combination::RejectionTable, combination::RejectionTable>{};
    otherKeys_ = reading.setup->otherKeys;
    emit opened();
    if (const QString unknown = combination::unknownKeysText(reading, nameOf(path));
        !unknown.isEmpty()) {
        warn(unknown);
    }
    if (!filters_.first.empty() || !filters_.second.empty()) {
        warn(tr("Фильтры из файла «%1» окно анализа не применяет (их учитывает "
                "volnoris-spurs); при сохранении они будут записаны без изменений.")
                 .arg(nameOf(path)));
    }
    return true;
}

bool SetupActions::saveFile(const QString& path) {
    combination::SearchSetup setup;
    setup.texts = panel_.texts();
    setup.maxOrder = analysis_.maxOrderText();
    analysis_.windows()->writeSetup(setup);
    setup.threshold = analysis_.thresholdText();
    setup.levels = analysis_.setupLevels();
    if (setup.levels) {
        std::tie(setup.levels->signalFilter, setup.levels->outputFilter) = filters_;
    }
    setup.otherKeys = otherKeys_;
    // Asked before writing, since afterwards a file just created would look like one that was
    // there already.
    const bool existed = QFileInfo(path).isFile();
    const FileFailure failure = writeWholeFile(path, combination::setupBytes(setup));
    if (failure != FileFailure::None) {
        warn(fileFailureText(failure, path, existed));
        return false;
    }
    return true;
}

void SetupActions::open() {
    const QString path = feedback_.askOpenFile({tr("Открыть параметры поиска"), {setupFilter()}});
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// The extension goes without its dot: mid(1) turns ".volnoris" into "volnoris".
void SetupActions::save() {
    const UserFeedback::SaveAnswer answer =
        feedback_.askFileToWrite({tr("Сохранить параметры поиска"),
                                  tr("поиск") + kSuffix,
                                  {setupFilter()},
                                  {kSuffix.mid(1)}});
    if (!answer.path.isEmpty()) {
        saveFile(answer.path);
    }
}

}  // namespace volnoris
