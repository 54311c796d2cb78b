#include "qtfeedback.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace volnoris {
namespace {

QMessageBox::Icon toQtIcon(UserFeedback::Icon icon) {
    switch (icon) {
        case UserFeedback::Icon::Question:
            return QMessageBox::Question;
        case UserFeedback::Icon::Warning:
            return QMessageBox::Warning;
        case UserFeedback::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

void QtUserFeedback::beep() {
    QApplication::beep();
}

UserFeedback::Answer QtUserFeedback::showMessage(const MessageBox& box) {
    QMessageBox dialog(toQtIcon(box.icon), box.title.isEmpty() ? applicationTitle() : box.title,
                       box.text, QMessageBox::NoButton, QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("MessageBox"));
    QPushButton* ok = dialog.addButton(QMessageBox::Ok);
    // Qt's Russian catalogue keeps the Latin "OK"; Russian Windows reads Cyrillic "ОК".
    ok->setText(QStringLiteral("ОК"));
    QPushButton* cancel = nullptr;
    if (box.buttons == Buttons::OkCancel) {
        cancel = dialog.addButton(QMessageBox::Cancel);
    }
    dialog.setDefaultButton(ok);
    // Escape and the close box choose Cancel where there is one, Ok otherwise.
    dialog.setEscapeButton(cancel != nullptr ? cancel : ok);
    dialog.exec();
    return dialog.clickedButton() == ok ? Answer::Ok : Answer::Cancel;
}

UserFeedback::SaveAnswer QtUserFeedback::askSaveFile(const SaveQuestion& question) {
    QFileDialog dialog(QApplication::activeWindow(), question.title, question.suggestedName);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(question.filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return {dialog.selectedFiles().front(),
            static_cast<int>(
                std::max<qsizetype>(0, question.filters.indexOf(dialog.selectedNameFilter())))};
}

void QtUserFeedback::setClipboardText(const QString& text) {
    QApplication::clipboard()->setText(text);
}

void QtUserFeedback::setPointer(Pointer pointer) {
    // The override cursor is a stack in Qt; the program wants a single setting.
    if (pointer == Pointer::Busy) {
        if (QApplication::overrideCursor() != nullptr) {
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        return;
    }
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
    QCoreApplication::exit(0);
}

}  // namespace volnoris
