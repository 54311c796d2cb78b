#pragma once

// A form tab of the «ВЧ-тракт» window built from its table: a caption, a field and a
// message line per row. Every edit answers at once: the fields typed stay as they are,
// every other one is written, and a refused entry is marked with its message.

#include <QList>
#include <QString>
#include <vector>

#include "rftools/panel/rftab.h"

class QLabel;
class QLineEdit;

namespace volnoris {

namespace rf {
struct TabTable;
}

class FormTab : public RfTab {
    Q_OBJECT
public:
    FormTab(const rf::TabTable& table, UserFeedback& feedback, QWidget* parent = nullptr);

    QString copyText() const override;

private:
    void edited(qsizetype index);
    void answer();
    std::vector<QString> texts() const;

    const rf::TabTable& table_;
    int group_ = 0;
    QList<QLineEdit*> fields_;
    QList<QLabel*> messages_;
};

}  // namespace volnoris
