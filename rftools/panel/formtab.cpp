/*
 * Turns a table of fields into a grid of captions, edits and message lines, and keeps them in step
 * with the table's solver. A typed edit goes through edited(), which settles the driving group, to
 * answer(), which passes all texts to rf::evaluate and writes the outcome back. The table's
 * fields, fields_ and messages_ share one index order, and that is how an outcome finds its
 * widgets.
 */
#include "rftools/panel/formtab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "rftools/core/rftabs.h"

namespace volnoris {
namespace {

// Tabs longer than this stand in two columns.
constexpr std::size_t kRowsPerColumn = 9;

}  // namespace

// Only a reference to the table is kept, so the table must outlive the tab.
FormTab::FormTab(const rf::TabTable& table, UserFeedback& feedback, QWidget* parent)
    : RfTab(parent), table_(table), group_(table.startGroup) {
    setObjectName(table.name.toString());
    setAccessibleName(table.title.toString());
    auto* keys = new EntryKeyFilter(feedback, this);
    auto* grid = new QGridLayout(this);
    // Rounds up so that the first column takes the odd field: 11 fields give 6 per column, and
    // field 6 starts the second one at row 0, column 2. Rows are doubled to leave room for the
    // message under each edit.
    const std::size_t perColumn =
        table.fields.size() > kRowsPerColumn ? (table.fields.size() + 1) / 2 : table.fields.size();
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const rf::FieldRow& field = table.fields[i];
        const QString caption = field.caption.toString();
        const int row = 2 * static_cast<int>(i % perColumn);
        const int column = 2 * static_cast<int>(i / perColumn);
        auto* label = new QLabel(caption, this);
        label->setObjectName(field.name.toString() + QStringLiteral("Caption"));
        label->setAccessibleName(caption);
        auto* edit =
            makeEntryField(this, field.name.toString(), caption, field.group == rf::kResult);
        label->setBuddy(edit);
        edit->setText(field.start.toString());
        edit->installEventFilter(keys);
        auto* message = makeMessageLine(this, field.name.toString() + QStringLiteral("Message"),
                                        tr("Сообщение: %1").arg(caption));
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
        grid->addWidget(message, row + 1, column + 1);
        // Taken before the append, so it is the position this edit is about to get.
        const qsizetype index = fields_.size();
        connect(edit, &QLineEdit::textEdited, this, [this, index] { edited(index); });
        fields_.append(edit);
        messages_.append(message);
    }
    // The first grid row below the fields. A note takes it and moves the stretch one row further
    // down.
    int last = 2 * static_cast<int>(perColumn);
    if (!table.note.isEmpty()) {
        auto* note = new QLabel(table.note.toString(), this);
        note->setObjectName(table.name.toString() + QStringLiteral("Note"));
        note->setAccessibleName(note->text());
        note->setWordWrap(true);
        grid->addWidget(note, last++, 0, 1, grid->columnCount());
    }
    grid->setRowStretch(last, 1);
    answer();
}

// Editing a parameter keeps the group that drove the tab before. Result fields are read-only and
// send no textEdited, so group_ doesn't become kResult.
void FormTab::edited(qsizetype index) {
    const int group = table_.fields[static_cast<std::size_t>(index)].group;
    if (group != rf::kParameter) {
        group_ = group;
    }
    answer();
}

std::vector<QString> FormTab::texts() const {
    std::vector<QString> texts;
    for (const QLineEdit* field : fields_) {
        texts.push_back(field->text());
    }
    return texts;
}

// Fields that were read keep their text and cursor, so the user can go on typing. Writing the
// others by setText() doesn't emit textEdited and so can't call back into edited().
void FormTab::answer() {
    const std::vector<rf::FieldOutcome> outcome = rf::evaluate(table_, texts(), group_);
    for (qsizetype i = 0; i < fields_.size(); ++i) {
        const rf::FieldOutcome& field = outcome[static_cast<std::size_t>(i)];
        if (!field.read) {
            fields_[i]->setText(field.text);
            fields_[i]->setCursorPosition(0);
        }
        messages_[i]->setText(field.message);
        markField(fields_[i], field.message);
    }
}

QString FormTab::copyText() const {
    return rf::copyText(table_, texts());
}

}  // namespace volnoris
