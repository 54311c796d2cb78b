#pragma once

// What the tabs of the «ВЧ-тракт» window share: a field for entries (a comma beeps and
// shows the box every number field shows), the marking of a refused entry, the message
// under it and the tab's values as text for «Копировать».

#include <QObject>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace volnoris {

class UserFeedback;

class RfTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // The tab's values as text, for the clipboard.
    virtual QString copyText() const = 0;
};

// Refuses a typed comma like every number field of the program; other keys pass.
class EntryKeyFilter : public QObject {
    Q_OBJECT
public:
    EntryKeyFilter(UserFeedback& feedback, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    UserFeedback& feedback_;
};

// A field of a tab with its object and accessible names; a result is read-only.
QLineEdit* makeEntryField(QWidget* parent, const QString& name, const QString& accessibleName,
                          bool result);

// The line under a field that carries its message.
QLabel* makeMessageLine(QWidget* parent, const QString& name, const QString& accessibleName);

// Marks a field whose entry was refused (or clears the mark): its background and the
// description a screen reader reads.
void markField(QLineEdit* field, const QString& message);

}  // namespace volnoris
