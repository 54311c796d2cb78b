/*
 * Carries out the program's requests to the user through Qt: message boxes, file dialogs, the
 * clipboard, the pointer and the end of the program. Dialogs are local objects run with exec(), so
 * a call returns only once the dialog is done, while other events go on being handled meanwhile.
 * The methods keep nothing between calls; the pointer and clipboard live in the application
 * object, which must exist before they are used.
 */
#include "app/qtfeedback.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <utility>
#include <vector>

#include "common/widgets/qtdialogs.h"

namespace volnoris {
namespace {

QMessageBox::Icon toQtIcon(UserFeedback::Icon icon) {
    switch (icon) {
        case UserFeedback::Icon::Question:
            return QMessageBox::Question;
        case UserFeedback::Icon::Warning:
            return QMessageBox::Warning;
        case UserFeedback::Icon::None:
            // None shares the final return with values outside the enumeration.
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtUserFeedback::beep() {
    QApplication::beep();
}

UserFeedback::Answer QtUserFeedback::showMessage(const MessageBox& box) {
    // The active window becomes the parent, so the box is modal over the window the user is
    // working in. An empty title falls back on the application's.
    QMessageBox dialog(toQtIcon(box.icon), box.title.isEmpty() ? applicationTitle() : box.title,
                       box.text, QMessageBox::NoButton, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("MessageBox"));
    // Qt's Russian catalogue keeps the Latin "OK"; Russian Windows reads Cyrillic "ОК".
    const std::pair<QMessageBox::StandardButton, const char*> ok{
        QMessageBox::Ok, QT_TRANSLATE_NOOP("volnoris::QtUserFeedback", "ОК")};
    // A null text keeps the label Qt gives the standard button.
    const std::pair<QMessageBox::StandardButton, const char*> cancel{QMessageBox::Cancel, nullptr};
    // Copying has no standard button in Qt, so Yes stands in for it under another label; the
    // switch after exec() turns Yes back into Answer::Copy.
    const std::pair<QMessageBox::StandardButton, const char*> copy{
        QMessageBox::Yes, QT_TRANSLATE_NOOP("volnoris::QtUserFeedback", "Копировать")};
    const std::pair<QMessageBox::StandardButton, const char*> save{
        QMessageBox::Save, QT_TRANSLATE_NOOP("volnoris::QtUserFeedback", "Сохранить…")};
    std::vector<std::pair<QMessageBox::StandardButton, const char*>> buttons;
    // The first entry becomes the default button, so each kind of box must put at least one button
    // in the list: front() on an empty one is undefined.
    switch (box.buttons) {
        case Buttons::Ok:
            buttons = {ok};
            break;
        case Buttons::OkCancel:
            buttons = {ok, cancel};
            break;
        case Buttons::CopySaveCancel:
            buttons = {copy, save, cancel};
            break;
        case Buttons::SaveCancel:
            buttons = {save, cancel};
            break;
    }
    for (const auto& [standard, text] : buttons) {
        QPushButton* button = dialog.addButton(standard);
        if (text != nullptr) {
            // QT_TRANSLATE_NOOP only marks the text for the catalogue; the lookup happens here and
            // must use the same context string.
            button->setText(QCoreApplication::translate("volnoris::QtUserFeedback", text));
        }
    }
    dialog.setDefaultButton(buttons.front().first);
    // Escape and the close box choose Cancel where there is one, Ok otherwise.
    QAbstractButton* cancelButton = dialog.button(QMessageBox::Cancel);
    dialog.setEscapeButton(cancelButton != nullptr ? cancelButton
                                                   : dialog.button(buttons.front().first));
    dialog.exec();
    // The answer is read from the button and not from exec()'s result. In a box with Ok alone,
    // Escape therefore gives Ok; whatever is not listed here counts as Cancel.
    switch (dialog.standardButton(dialog.clickedButton())) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Yes:
            return Answer::Copy;
        case QMessageBox::Save:
            return Answer::Save;
        default:
            return Answer::Cancel;
    }
}

// A cancelled dialog gives a default-made answer. Otherwise the answer holds the first chosen file
// and the position of the chosen filter in question.filters.
UserFeedback::SaveAnswer QtUserFeedback::askSaveFile(const SaveQuestion& question) {
    QFileDialog dialog(QApplication::activeWindow(), question.title, question.suggestedName);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The question about replacing is asked of the name with its suffix, by the caller.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(question.filters);
    dialogFileList(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    // indexOf gives -1 for a filter that is not in the list, and max turns that into 0: of two
    // filters, choosing the second gives 1, and an unknown one gives 0.
    return {dialog.selectedFiles().front(),
            static_cast<int>(
                std::max<qsizetype>(0, question.filters.indexOf(dialog.selectedNameFilter())))};
}

QString QtUserFeedback::askOpenFile(const OpenQuestion& question) {
    QFileDialog dialog(QApplication::activeWindow(), question.title);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted, unlike in the save dialog.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(question.filters);
    dialogFileList(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        // An empty string tells the caller that nothing was chosen.
        return {};
    }
    return dialog.selectedFiles().front();
}

void QtUserFeedback::setClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

QString QtUserFeedback::clipboardText() const {
    return QApplication::clipboard()->text();
}

void QtUserFeedback::setPointer(Pointer pointer) {
    // The override cursor is a stack in Qt; the program wants a single setting.
    if (pointer == Pointer::Busy) {
        // Changing the top entry keeps the stack's depth, so asking for Busy twice leaves one
        // entry and not two.
        if (QApplication::overrideCursor() != nullptr) {
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    }
    // The whole stack is emptied, so one call brings back the normal pointer however many entries
    // were pushed, including those set elsewhere.
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

void QtUserFeedback::endProgram() {
    // Hiding sends no close event, so no close handler of ours runs; the event loop
    // returns before any queued event is handled.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
    }
    // exit() makes the running event loops return, those of open dialogs too, but comes back to
    // its caller at once: code after a call to endProgram still runs. The 0 becomes the result of
    // exec() in main.
    QCoreApplication::exit(0);
}

}  // namespace volnoris
