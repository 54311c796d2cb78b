/*
 * Lays out a row of widgets for every possible stage once, then works with the first count_ of
 * them. Adding, removing and reordering stages moves texts between these rows, while the widgets
 * stay where they are. The entry texts and count_ are the whole state of the chain: each change
 * ends in answer(), which reads the texts of the rows in use, has them evaluated and writes
 * messages, noise shares and totals back. Only typing reaches answer() by signal, so code that
 * sets entry texts has to call it afterwards.
 */
#include "rftools/panel/cascadetab.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "rftools/core/rfentry.h"

namespace volnoris {
namespace {

// The four entries of a Row take columns 1 to 4, right up to kShare; a fifth entry column would
// land on the share field unless kShare moves too.
enum GridColumn : int { kNumber = 0, kFirstEntry = 1, kShare = 5, kUp, kDown, kRemove };

// The index counts from 0 and the name from 1: index 0 with the part "Share" gives "Stage1Share".
QString stageName(int index, QStringView part) {
    return QStringLiteral("Stage%1").arg(index + 1) + part.toString();
}

// Both places are filled by one arg() call, so a "%1" inside the part would stay as it is instead
// of being replaced in a second pass.
QString stageCaption(int index, const QString& part) {
    return CascadeTab::tr("Каскад %1: %2").arg(QString::number(index + 1), part);
}

// A column's heading: its caption and its unit.
QString columnHeading(const rf::CascadeColumn& column) {
    // Headings and accessible names share this text, since buildRow passes it on to stageCaption.
    return column.caption.toString() + QStringLiteral(", ") + rf::unitText(column.unit);
}

// The caption may be a bare arrow or cross, so the accessible name doubles as the tooltip to say
// in words what the button does.
QPushButton* rowButton(QWidget* parent, const QString& caption, const QString& name,
                       const QString& accessibleName) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    return button;
}

}  // namespace

CascadeTab::CascadeTab(UserFeedback& feedback, QWidget* parent) : RfTab(parent) {
    setObjectName(QStringLiteral("CascadeTab"));
    setAccessibleName(tr("Каскад"));
    auto* layout = new QVBoxLayout(this);
    auto* stages = new QGridLayout;
    layout->addLayout(stages);
    stages->addWidget(new QLabel(tr("№"), this), 0, kNumber);
    const auto columns = rf::cascadeColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        auto* heading = new QLabel(columnHeading(columns[c]), this);
        heading->setObjectName(QStringLiteral("Heading") + columns[c].name.toString());
        stages->addWidget(heading, 0, kFirstEntry + static_cast<int>(c));
    }
    stages->addWidget(new QLabel(tr("Доля шума"), this), 0, kShare);
    for (int i = 0; i < static_cast<int>(rf::kMaxStages); ++i) {
        buildRow(i, feedback);
        // buildRow has just appended this row. The reference holds only until the next append,
        // which may move the list's elements.
        const Row& row = rows_.back();
        // Row 0 of the grid holds the headings, and each stage takes two rows below it: fields,
        // then message. Stage index 3 gets rows 7 and 8.
        stages->addWidget(row.number, 1 + 2 * i, kNumber);
        for (std::size_t c = 0; c < row.entries.size(); ++c) {
            stages->addWidget(row.entries[c], 1 + 2 * i, kFirstEntry + static_cast<int>(c));
        }
        stages->addWidget(row.share, 1 + 2 * i, kShare);
        stages->addWidget(row.up, 1 + 2 * i, kUp);
        stages->addWidget(row.down, 1 + 2 * i, kDown);
        stages->addWidget(row.remove, 1 + 2 * i, kRemove);
        // The message spans kShare - kFirstEntry = 4 columns, the width of the entries it speaks
        // about.
        stages->addWidget(row.message, 2 + 2 * i, kFirstEntry, 1, kShare - kFirstEntry);
    }
    add_ =
        rowButton(this, tr("Добавить каскад"), QStringLiteral("StageAdd"), tr("Добавить каскад"));
    connect(add_, &QPushButton::clicked, this, &CascadeTab::addStage);
    layout->addWidget(add_, 0, Qt::AlignLeft);

    auto* totals = new QGridLayout;
    layout->addLayout(totals);
    const auto totalRows = rf::cascadeTotals();
    for (std::size_t i = 0; i < totalRows.size(); ++i) {
        const QString caption = tr("Каскад в целом: %1").arg(totalRows[i].caption.toString());
        auto* label = new QLabel(totalRows[i].caption.toString(), this);
        auto* field = makeEntryField(this, totalRows[i].name.toString(), caption, true);
        label->setBuddy(field);
        // Totals run down four to a column, each taking a label and a field column: i = 5 gives
        // row 1, label in column 2, field in column 3.
        const int row = static_cast<int>(i % 4);
        const int column = 2 * static_cast<int>(i / 4);
        totals->addWidget(label, row, column);
        totals->addWidget(field, row, column + 1);
        totals_.append(field);
    }
    message_ =
        makeMessageLine(this, QStringLiteral("CascadeMessage"), tr("Сообщение: каскад в целом"));
    layout->addWidget(message_);
    auto* note =
        new QLabel(tr("Пустое поле P1дБ: каскад не сжимается (пассивный). Доля шума — часть "
                      "каскада в шумовой температуре тракта."),
                   this);
    note->setObjectName(QStringLiteral("CascadeNote"));
    note->setAccessibleName(note->text());
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addStretch(1);

    // This comes last because showRows() uses add_, and answer() uses message_ and totals_. count_
    // is already 1, so row 0 is the one stage shown at the start.
    setStageTexts(0, rf::newStageTexts());
    showRows();
    answer();
}

// The index is the row's fixed position, not the identity of a stage: the buttons can capture it
// for good because stages move as texts.
void CascadeTab::buildRow(int index, UserFeedback& feedback) {
    auto* keys = new EntryKeyFilter(feedback, this);
    Row row;
    row.number = new QLabel(QString::number(index + 1), this);
    const auto columns = rf::cascadeColumns();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        QLineEdit* entry = makeEntryField(this, stageName(index, columns[c].name),
                                          stageCaption(index, columnHeading(columns[c])), false);
        entry->setMinimumWidth(90);
        entry->installEventFilter(keys);
        // textEdited fires for the user's typing but not for setText(), so moving texts between
        // rows doesn't evaluate a half-moved chain.
        connect(entry, &QLineEdit::textEdited, this, &CascadeTab::answer);
        row.entries[c] = entry;
    }
    row.share = makeEntryField(this, stageName(index, u"Share"),
                               stageCaption(index, tr("доля шума")), true);
    row.share->setMinimumWidth(90);
    row.up = rowButton(this, QStringLiteral("↑"), stageName(index, u"Up"),
                       stageCaption(index, tr("выше")));
    row.down = rowButton(this, QStringLiteral("↓"), stageName(index, u"Down"),
                         stageCaption(index, tr("ниже")));
    row.remove = rowButton(this, QStringLiteral("✕"), stageName(index, u"Remove"),
                           stageCaption(index, tr("удалить")));
    // The end rows would ask for a neighbour that isn't there, -1 above the first or count_ below
    // the last; swapStages turns both away.
    connect(row.up, &QPushButton::clicked, this, [this, index] { swapStages(index - 1, index); });
    connect(row.down, &QPushButton::clicked, this, [this, index] { swapStages(index, index + 1); });
    connect(row.remove, &QPushButton::clicked, this, [this, index] { removeStage(index); });
    row.message =
        makeMessageLine(this, stageName(index, u"Message"), stageCaption(index, tr("сообщение")));
    rows_.append(row);
}

// Leaves the results stale until the caller runs answer(). The index may lie outside the rows in
// use: addStage fills the row at count_ before counting it.
void CascadeTab::setStageTexts(int index, const rf::StageTexts& texts) {
    for (std::size_t c = 0; c < texts.size(); ++c) {
        rows_[index].entries[c]->setText(texts[c]);
    }
}

// Reads the first count_ rows only, so texts left behind in hidden rows never enter the evaluation
// or the copied text.
std::vector<rf::StageTexts> CascadeTab::stageTexts() const {
    std::vector<rf::StageTexts> texts(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        for (std::size_t c = 0; c < texts[0].size(); ++c) {
            texts[static_cast<std::size_t>(i)][c] = rows_[i].entries[c]->text();
        }
    }
    return texts;
}

void CascadeTab::addStage() {
    if (count_ >= static_cast<int>(rf::kMaxStages)) {
        return;
    }
    // The hidden row may still hold the texts of a stage removed earlier, so it is overwritten
    // before it comes into use.
    setStageTexts(count_, rf::newStageTexts());
    ++count_;
    showRows();
    answer();
    // count_ has already grown, so count_ - 1 is the new stage, and showRows() has made its entry
    // visible before it gets the focus.
    rows_[count_ - 1].entries[0]->setFocus();
}

// Closes the gap by shifting the later texts up one row, then hides the last row. With four stages
// and index 1, row 1 takes the texts of row 2 and row 2 those of row 3; for the last stage nothing
// shifts. One stage always remains.
void CascadeTab::removeStage(int index) {
    if (count_ <= 1) {
        return;
    }
    const std::vector<rf::StageTexts> texts = stageTexts();
    for (int i = index; i + 1 < count_; ++i) {
        setStageTexts(i, texts[static_cast<std::size_t>(i + 1)]);
    }
    --count_;
    showRows();
    answer();
}

// Expects first to be the smaller index, as the guard checks only the lower bound of one and the
// upper bound of the other. The number of rows is unchanged, so showRows() isn't needed.
void CascadeTab::swapStages(int first, int second) {
    if (first < 0 || second >= count_) {
        return;
    }
    // The snapshot keeps the first row's texts, which the next line overwrites in the widgets.
    const std::vector<rf::StageTexts> texts = stageTexts();
    setStageTexts(first, texts[static_cast<std::size_t>(second)]);
    setStageTexts(second, texts[static_cast<std::size_t>(first)]);
    answer();
}

// Derives visibility and button states from count_ alone, so it must follow each change of count_.
// With one stage, its up, down and remove buttons are all disabled; with three, the middle row has
// all of them enabled.
void CascadeTab::showRows() {
    for (int i = 0; i < rows_.size(); ++i) {
        const Row& row = rows_[i];
        const bool shown = i < count_;
        for (QWidget* widget :
             {static_cast<QWidget*>(row.number), static_cast<QWidget*>(row.share),
              static_cast<QWidget*>(row.up), static_cast<QWidget*>(row.down),
              static_cast<QWidget*>(row.remove), static_cast<QWidget*>(row.message)}) {
            widget->setVisible(shown);
        }
        for (QLineEdit* entry : row.entries) {
            entry->setVisible(shown);
        }
        row.up->setEnabled(i > 0);
        row.down->setEnabled(i + 1 < count_);
        row.remove->setEnabled(count_ > 1);
    }
    add_->setEnabled(count_ < static_cast<int>(rf::kMaxStages));
}

// Marks the entries but never rewrites them, so typing isn't disturbed. Messages are matched to
// entries by stage and column, and totals by position, which relies on totals_ having been filled
// in the order of cascadeTotals().
void CascadeTab::answer() {
    const rf::CascadeOutcome outcome = rf::evaluateCascade(stageTexts());
    const auto columns = rf::cascadeColumns();
    for (int i = 0; i < count_; ++i) {
        const auto s = static_cast<std::size_t>(i);
        QStringList lines;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QString& message = outcome.messages[s][c];
            markField(rows_[i].entries[c], message);
            if (!message.isEmpty()) {
                lines.append(columns[c].caption.toString() + QStringLiteral(": ") + message);
            }
        }
        // Joins the messages of all refused entries of the stage; with none, the empty text clears
        // what an earlier answer left.
        rows_[i].message->setText(lines.join(QStringLiteral("; ")));
        rows_[i].share->setText(outcome.shares[s]);
    }
    for (qsizetype i = 0; i < totals_.size(); ++i) {
        totals_[i]->setText(outcome.totals[static_cast<std::size_t>(i)]);
        // setText() leaves the cursor at the end; moving it back shows the start of a number too
        // long for its field.
        totals_[i]->setCursorPosition(0);
    }
    message_->setText(outcome.message);
}

// Evaluates the current texts afresh instead of gathering the results from the fields.
QString CascadeTab::copyText() const {
    const std::vector<rf::StageTexts> texts = stageTexts();
    return rf::cascadeCopyText(texts, rf::evaluateCascade(texts));
}

}  // namespace volnoris
