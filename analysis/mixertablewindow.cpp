/*
 * Builds the window in which the mixer's spur table, the input levels and roles and two filter
 * tables are edited, and turns them into a level model or a set-up's levels. The widgets hold the
 * data: table(), fieldsModel() and setupLevels() read them afresh on each call, and bandWanted_
 * adds the product last passed to setBandWanted(). Changes to the grid, fields, boxes and filters
 * all end in modelChanged(), upon which a listener can ask for the model again. setTable() and
 * paste() raise filling_ while they write cells, so a whole table is announced once.
 */
#include "analysis/mixertablewindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <memory>

#include "analysis/filtertable.h"
#include "common/core/numbertext.h"
#include "common/core/userfeedback.h"

namespace volnoris {
namespace {

using combination::SpurTable;

QString tableTitle() {
    return QCoreApplication::translate("volnoris::MixerTableWindow", "Таблица смесителя");
}

// Shares the item data with the WantedProduct values cast to int, so it must differ from each of
// them; chosenWanted() tells the two cases apart by it.
constexpr int kByBand = -1;  // the item data of «по полосе»
constexpr std::array kProducts = {combination::WantedProduct::F1MinusF2,
                                  combination::WantedProduct::F2MinusF1,
                                  combination::WantedProduct::F1PlusF2};

QString productText(combination::WantedProduct product) {
    static constexpr std::array<const char16_t*, 3> kTexts = {u"F1 − F2", u"F2 − F1", u"F1 + F2"};
    // The enum value is the index, so the texts must stand in the order of the enum's values, and
    // a new product needs its text here as well as an entry in kProducts.
    return QString::fromUtf16(kTexts[static_cast<std::size_t>(product)]);
}

QLineEdit* levelField(QWidget* parent, const QString& name, const QString& accessible,
                      const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(name);
    field->setAccessibleName(accessible);
    return field;
}

// A cell of the grid or a level field: a level in dB, none past the range no datasheet
// reaches.
std::optional<double> levelOf(const QString& text) {
    const std::optional<double> value = StrictNumber(text);
    return value && combination::decibelsInRange(*value) ? value : std::nullopt;
}

// True only for a text that is a number but no level, such as 5000. Text that is not a number
// gives false, which is how guardLevelField() lets half-typed input stand.
bool pastLargestLevel(const QString& text) {
    return StrictNumber(text) && !levelOf(text);
}

std::optional<double> fieldValue(const QLineEdit* field) {
    return levelOf(field->text());
}

// What a set-up keeps of a field: its text when the levels take it, else not given, so the
// set-up opens again to the same levels.
QString fieldText(const QLineEdit* field) {
    // The text is kept as typed and not rebuilt from the number, so the user's own spelling comes
    // back from the set-up.
    return fieldValue(field) ? field->text() : QString();
}

}  // namespace

MixerTableWindow::MixerTableWindow(UserFeedback& feedback, QWidget* parent)
    : QWidget(parent, Qt::Window), feedback_(feedback) {
    setObjectName(QStringLiteral("MixerTableWindow"));
    setWindowTitle(tableTitle());
    setAccessibleName(tableTitle());

    referenceField_ = levelField(this, QStringLiteral("ReferenceLevel"), tr("P опорн., дБм"),
                                 QStringLiteral("0"));
    signalField_ =
        levelField(this, QStringLiteral("SignalLevel"), tr("P сигн., дБм"), QStringLiteral("0"));
    outsideField_ =
        levelField(this, QStringLiteral("OutsideTable"), tr("Уровень вне таблицы"), QString());
    outsideField_->setPlaceholderText(tr("не задан"));
    signalInput_ = new QComboBox(this);
    signalInput_->setObjectName(QStringLiteral("SignalInput"));
    signalInput_->setAccessibleName(tr("Сигнал"));
    signalInput_->addItems({QStringLiteral("F1"), QStringLiteral("F2")});
    wanted_ = new QComboBox(this);
    wanted_->setObjectName(QStringLiteral("WantedProduct"));
    wanted_->setAccessibleName(tr("Полезный продукт"));
    // The first choice follows the search: the product meeting its band, named in the item.
    wanted_->addItem(QString(), kByBand);
    for (const combination::WantedProduct product : kProducts) {
        wanted_->addItem(productText(product), static_cast<int>(product));
    }
    // Has to follow the addItem() with kByBand, because it finds the item by that data. With the
    // initial bandWanted_ the item reads «по полосе (F1 − F2)».
    showBandWanted();

    auto* form = new QFormLayout;
    form->addRow(tr("P опорн., дБм:"), referenceField_);
    form->addRow(tr("P сигн., дБм:"), signalField_);
    form->addRow(tr("Уровень вне таблицы, дБ:"), outsideField_);
    form->addRow(tr("Сигнал:"), signalInput_);
    form->addRow(tr("Полезный продукт:"), wanted_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("SpurTableGrid"));
    grid_->setAccessibleName(tr("Таблица |m| × |n|, дБ ниже полезного продукта"));
    // The harmonics count from 0, so showing 0 to 15 takes 16 rows and 16 columns.
    ensureSize(kStartHarmonics + 1, kStartHarmonics + 1);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Skips changes made by setTable(), by paste() and by the clearing below, each of which
        // sends itemChanged too.
        if (filling_) {
            return;
        }
        const QString text = item->text().trimmed();
        // Stricter than the filter grid's check: a number past the level range is emptied as well,
        // not just a text that is no number. A blank cell stays and means that no level is given.
        if (!text.isEmpty() && !levelOf(text)) {
            feedback_.beep();
            filling_ = true;
            item->setText(QString());
            filling_ = false;
        }
        emit modelChanged();
    });

    const auto button = [this](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAccessibleName(QString(text).remove(u'…'));
        return b;
    };
    QPushButton* pasteButton = button(tr("Вставить"), QStringLiteral("PasteTable"));
    QPushButton* openButton = button(tr("Открыть…"), QStringLiteral("OpenTable"));
    QPushButton* saveButton = button(tr("Сохранить…"), QStringLiteral("SaveTable"));
    connect(pasteButton, &QPushButton::clicked, this, &MixerTableWindow::paste);
    connect(openButton, &QPushButton::clicked, this, &MixerTableWindow::open);
    connect(saveButton, &QPushButton::clicked, this, &MixerTableWindow::save);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pasteButton);
    buttons->addWidget(openButton);
    buttons->addWidget(saveButton);
    buttons->addStretch(1);

    auto* tablePage = new QWidget(this);
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->addWidget(grid_, 1);
    tableLayout->addLayout(buttons);
    signalFilter_ =
        new FilterTableEditor(feedback_, QStringLiteral("SignalFilter"),
                              tr("Фильтр тракта сигнала"), tr("фильтр сигнала.csv"), this);
    outputFilter_ = new FilterTableEditor(feedback_, QStringLiteral("OutputFilter"),
                                          tr("Выходной фильтр"), tr("выходной фильтр.csv"), this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("MixerTableTabs"));
    tabs_->setAccessibleName(tr("Таблицы смесителя и фильтров"));
    tabs_->addTab(tablePage, tr("Таблица |m| × |n|"));
    // The tab takes its caption from the editor, so the caption and the title of that filter's
    // message boxes stay the same.
    tabs_->addTab(signalFilter_, signalFilter_->title());
    tabs_->addTab(outputFilter_, outputFilter_->title());
    for (FilterTableEditor* filter : {signalFilter_, outputFilter_}) {
        // One signal is connected straight to the other, so an edit, paste or opened file in a
        // filter reaches listeners as a change of the whole model.
        connect(filter, &FilterTableEditor::tableChanged, this, &MixerTableWindow::modelChanged);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(tabs_, 1);
    for (QLineEdit* field : {referenceField_, signalField_, outsideField_}) {
        // Each field gets its own pair of handlers and its own remembered text, starting from the
        // text it holds at this point.
        guardLevelField(field);
    }
    for (QComboBox* box : {signalInput_, wanted_}) {
        // Connected after the items are added: the first addItem() moves the current index from -1
        // to 0, which would otherwise already send modelChanged().
        connect(box, &QComboBox::currentIndexChanged, this, &MixerTableWindow::modelChanged);
    }
    resize(760, 560);
}

// A change that makes a level field a number past the range is refused with a beep, as a bad
// cell is, and the field keeps its text before it. A text that is no number yet (while typing)
// is not given; left so, it is refused as a bad cell is: a beep, and the field cleared.
void MixerTableWindow::guardLevelField(QLineEdit* field) {
    // Holds the last accepted text. The pointer is shared so that the lambda, whose captures are
    // const, can still write to the string, and the string lives as long as the connection.
    auto kept = std::make_shared<QString>(field->text());
    connect(field, &QLineEdit::textChanged, this, [this, field, kept](const QString& text) {
        if (!pastLargestLevel(text)) {
            *kept = text;
            emit modelChanged();
            return;
        }
        feedback_.beep();
        // Moves the cursor back by as many characters as the refused change added. If "100"
        // becomes "10000" by pasting "00" at the end, the cursor stands at 5, and 5 - (5 - 3) = 3
        // is the end of the old text. The clamp below covers changes that replaced a longer
        // selection.
        const qsizetype cursor = field->cursorPosition() - (text.size() - kept->size());
        // Without the blocker setText() would run this handler again and send modelChanged(),
        // although the field is back at the text that was announced last.
        const QSignalBlocker blocker(field);
        field->setText(*kept);
        field->setCursorPosition(static_cast<int>(std::clamp<qsizetype>(cursor, 0, kept->size())));
    });
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
        // Runs when editing ends, by Enter or by leaving the field. Numbers past the range were
        // already turned back while typing, so what is caught here is text that never became a
        // number.
        if (!field->text().trimmed().isEmpty() && !fieldValue(field)) {
            feedback_.beep();
            // clear() sends textChanged, so the handler above updates the kept text and announces
            // the change; no separate emit is needed.
            field->clear();
        }
    });
}

void MixerTableWindow::ensureSize(int rows, int columns) {
    // The grid only ever grows. Asking a 16 × 16 grid for 4 rows and 20 columns gives 16 × 20, so
    // no filled cell is cut off.
    rows = std::max(rows, grid_->rowCount());
    columns = std::max(columns, grid_->columnCount());
    grid_->setRowCount(rows);
    grid_->setColumnCount(columns);
    // All labels are written again, as added rows and columns would otherwise show Qt's default
    // numbers, which count from 1 while m and n count from 0.
    QStringList rowLabels;
    for (int m = 0; m < rows; ++m) {
        rowLabels << QStringLiteral("m=") + NumberText(m);
    }
    QStringList columnLabels;
    for (int n = 0; n < columns; ++n) {
        columnLabels << QStringLiteral("n=") + NumberText(n);
    }
    grid_->setVerticalHeaderLabels(rowLabels);
    grid_->setHorizontalHeaderLabels(columnLabels);
}

// Row and column indexes are the harmonic numbers themselves. Blank cells are skipped, so a grid
// without levels returns the table as it was built, which is what model() and setupLevels() test
// with empty().
SpurTable MixerTableWindow::table() const {
    SpurTable table;
    for (int m = 0; m < grid_->rowCount(); ++m) {
        for (int n = 0; n < grid_->columnCount(); ++n) {
            const QTableWidgetItem* item = grid_->item(m, n);
            if (item != nullptr) {
                if (const std::optional<double> value = levelOf(item->text())) {
                    table.set(m, n, value);
                }
            }
        }
    }
    return table;
}

void MixerTableWindow::setTable(const SpurTable& table) {
    filling_ = true;
    // ensureSize() does not shrink the grid, so old levels outside a smaller new table would stay
    // and be read back by table() if they were not cleared first.
    grid_->clearContents();
    ensureSize(table.rows(), table.columns());
    for (int m = 0; m < table.rows(); ++m) {
        for (int n = 0; n < table.columns(); ++n) {
            if (const std::optional<double> value = table.at(m, n)) {
                grid_->setItem(m, n, new QTableWidgetItem(NumberText(*value)));
            }
        }
    }
    filling_ = false;
    emit modelChanged();
}

std::optional<combination::LevelModel> MixerTableWindow::model() const {
    combination::LevelModel model = fieldsModel();
    // Only the m × n table decides whether there is a model; filled fields or filters do not make
    // one by themselves.
    if (model.table.empty()) {
        return std::nullopt;
    }
    return model;
}

combination::LevelModel MixerTableWindow::fieldsModel() const {
    combination::LevelModel model;
    model.table = table();
    // A blank reference counts as 0 dBm, and a blank signal level follows the reference: with 10
    // and nothing given, both are 10. The reference must therefore be set first. The level outside
    // the table has no default and stays not given.
    model.referenceDbm = fieldValue(referenceField_).value_or(0);
    model.signalDbm = fieldValue(signalField_).value_or(model.referenceDbm);
    model.outsideTable = fieldValue(outsideField_);
    model.signal = signalInput_->currentIndex() == 1 ? combination::SignalInput::F2
                                                     : combination::SignalInput::F1;
    // The user's choice goes first; while the box stands at «по полосе», the product from
    // setBandWanted() is used.
    model.wanted = chosenWanted().value_or(bandWanted_);
    model.signalFilter = signalFilter_->table();
    model.outputFilter = outputFilter_->table();
    return model;
}

std::optional<combination::WantedProduct> MixerTableWindow::chosenWanted() const {
    const int chosen = wanted_->currentData().toInt();
    if (chosen == kByBand) {
        return std::nullopt;
    }
    return static_cast<combination::WantedProduct>(chosen);
}

void MixerTableWindow::setBandWanted(combination::WantedProduct wanted) {
    if (wanted == bandWanted_) {
        return;
    }
    bandWanted_ = wanted;
    showBandWanted();
    // The item's text changes in any case, but the model depends on bandWanted_ only while the
    // user has not picked a product, so otherwise listeners are spared the signal.
    if (!chosenWanted()) {
        emit modelChanged();
    }
}

void MixerTableWindow::showBandWanted() {
    wanted_->setItemText(wanted_->findData(kByBand),
                         tr("по полосе (%1)").arg(productText(bandWanted_)));
}

void MixerTableWindow::refuse(const QString& what, const combination::TableError& error) {
    feedback_.showMessage({tableRefusalText(what, error), tableTitle(), UserFeedback::Icon::Warning,
                           UserFeedback::Buttons::Ok});
}

void MixerTableWindow::paste() {
    const combination::CellBlock block = combination::readCellBlock(feedback_.clipboardText());
    if (block.error) {
        refuse(tr("В буфере обмена"), *block.error);
        return;
    }
    // This first pass changes nothing: it finds the widest row, since rows may differ in length,
    // and refuses the whole block at the first level out of range, naming its row and column
    // counted from 1 within the block.
    std::size_t widest = 0;
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        widest = std::max(widest, block.rows[r].size());
        for (std::size_t c = 0; c < block.rows[r].size(); ++c) {
            if (const std::optional<double> value = block.rows[r][c];
                value && !combination::decibelsInRange(*value)) {
                refuse(tr("В буфере обмена"), {combination::TableError::Kind::DecibelsOutOfRange,
                                               static_cast<int>(r) + 1, static_cast<int>(c) + 1});
                return;
            }
        }
    }
    // With no current cell both indexes are -1, and the block goes to m = 0, n = 0.
    const int top = std::max(grid_->currentRow(), 0);
    const int left = std::max(grid_->currentColumn(), 0);
    filling_ = true;
    // Unlike the filter grid, this one grows to the right as well: 2 rows of 3 cells pasted at m =
    // 15, n = 14 need 17 rows and 17 columns.
    ensureSize(top + static_cast<int>(block.rows.size()), left + static_cast<int>(widest));
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
        for (std::size_t c = 0; c < block.rows[r].size(); ++c) {
            const std::optional<double> value = block.rows[r][c];
            // A blank cell inside the block erases the level in its place, while the cells to the
            // right of a short row are not touched.
            grid_->setItem(top + static_cast<int>(r), left + static_cast<int>(c),
                           new QTableWidgetItem(value ? NumberText(*value) : QString()));
        }
    }
    filling_ = false;
    emit modelChanged();
}

void MixerTableWindow::open() {
    const std::optional<TableFile> file =
        askTableFile(feedback_, tr("Открыть таблицу смесителя"), tableTitle());
    if (!file) {
        return;
    }
    const combination::SpurTableReading reading = combination::readSpurTable(file->text);
    if (reading.error) {
        refuse(tr("В файле «%1»").arg(file->path), *reading.error);
        return;
    }
    // Reached only without an error, when the reading holds a table. The fields, the boxes and the
    // filters keep their values, as the file replaces the grid alone.
    setTable(*reading.table);
}

void MixerTableWindow::save() {
    saveTableText(feedback_, tr("Сохранить таблицу смесителя"), tr("смеситель.csv"), tableTitle(),
                  combination::spurTableText(table()));
}

std::optional<combination::SearchSetup::Levels> MixerTableWindow::setupLevels() const {
    combination::SearchSetup::Levels levels;
    levels.table = table();
    // Same condition as in model(): without a single level in the grid nothing is handed over, the
    // fields and filters included.
    if (levels.table.empty()) {
        return std::nullopt;
    }
    levels.referenceDbm = fieldText(referenceField_);
    levels.signalDbm = fieldText(signalField_);
    levels.outsideTable = fieldText(outsideField_);
    levels.signal = signalInput_->currentIndex() == 1 ? combination::SignalInput::F2
                                                      : combination::SignalInput::F1;
    // Left empty for «по полосе» instead of being resolved through bandWanted_ as in
    // fieldsModel(), so a reopened set-up goes on following the band.
    levels.wanted = chosenWanted();
    levels.signalFilter = signalFilter_->table();
    levels.outputFilter = outputFilter_->table();
    return levels;
}

// The counterpart of setupLevels(). Each setter announces its own change, so modelChanged() may be
// sent several times on the way, and the model matches the set-up only once the output filter has
// been set.
void MixerTableWindow::takeSetupLevels(const combination::SearchSetup::Levels& levels) {
    setTable(levels.table);
    referenceField_->setText(levels.referenceDbm);
    signalField_->setText(levels.signalDbm);
    outsideField_->setText(levels.outsideTable);
    signalInput_->setCurrentIndex(levels.signal == combination::SignalInput::F2 ? 1 : 0);
    // The index is looked up by item data, so it does not depend on the order of the items; an
    // empty choice leads back to «по полосе».
    wanted_->setCurrentIndex(
        wanted_->findData(levels.wanted ? static_cast<int>(*levels.wanted) : kByBand));
    signalFilter_->setTable(levels.signalFilter);
    outputFilter_->setTable(levels.outputFilter);
}

}  // namespace volnoris
