/*
 * Asks which lines of a finished search to write and in which format, and shows the line count and
 * approximate file size before anything is written. The radio buttons carry enum values as their
 * group ids, so the checked id is cast straight back to the choice and no second copy of it is
 * kept. A toggle in either group leads to showSize(), which goes through lineCount() and ranges()
 * to the label. The dialog works on its own copy of the analysis scope; the one part that can
 * change while it is open is the count up to an order, delivered by updateCount().
 */
#include "combination/panel/exportdialog.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "common/core/numbertext.h"

namespace volnoris {
namespace {

using combination::IndexRange;
using combination::LineFormat;

// The box must already have its layout, because the button is added through box->layout(). The id
// must be the enum value that lines() or format() will cast back.
QRadioButton* addRadio(QGroupBox* box, QButtonGroup* group, int id, const QString& name,
                       const QString& text) {
    auto* radio = new QRadioButton(text, box);
    radio->setObjectName(name);
    radio->setAccessibleName(text);
    box->layout()->addWidget(radio);
    group->addButton(radio, id);
    return radio;
}

// What a level adds to a line, about: ",-62.5" or " | Уровень=-62.5 дБн" in UTF-8.
std::int64_t levelBytesPerLine(LineFormat format) {
    // CSV: a comma and the five characters of "-62.5" make 6. Text: 3 for " | ", 14 for the seven
    // two-byte letters of the word, 1 for "=", 5 for the number, 1 for the space and 6 for the
    // unit make 30. Other levels differ by a byte or so, which an estimate can bear.
    return format == LineFormat::Csv ? 6 : 30;
}

// An empty count means that the counting has not finished, so a word stands in for the number.
QString linesText(std::optional<std::int64_t> lines) {
    return lines ? NumberText(*lines)
                 : QCoreApplication::translate("volnoris::ExportDialog", "подсчитываются");
}

}  // namespace

// Divides by 1024 until the value drops below 1024 or the units run out: 1536 gives 1.5 of the
// first unit, 1048576 gives 1.0 of the second.
QString sizeText(std::int64_t bytes) {
    // QT_TRANSLATE_NOOP only marks the names for translation; the lookup happens at the return, in
    // the same context.
    constexpr std::array<const char*, 4> kUnits = {
        QT_TRANSLATE_NOOP("volnoris::ExportDialog", "КБ"),
        QT_TRANSLATE_NOOP("volnoris::ExportDialog", "МБ"),
        QT_TRANSLATE_NOOP("volnoris::ExportDialog", "ГБ"),
        QT_TRANSLATE_NOOP("volnoris::ExportDialog", "ТБ")};
    if (bytes < 1024) {
        return QCoreApplication::translate("volnoris::ExportDialog", "%1 байт")
            .arg(NumberText(bytes));
    }
    double size = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    // The second condition keeps the index inside kUnits, so a huge size stays in the last unit
    // with a larger number.
    while (size >= 1024.0 && unit + 1 < kUnits.size()) {
        size /= 1024.0;
        ++unit;
    }
    return QString::number(size, 'f', 1) + u' ' +
           QCoreApplication::translate("volnoris::ExportDialog", kUnits[unit]);
}

ExportDialog::ExportDialog(std::shared_ptr<const combination::CombinationSearch> search,
                           std::vector<IndexRange> selected, ExportScope scope, QWidget* parent)
    : QDialog(parent),
      search_(std::move(search)),
      selected_(std::move(selected)),
      scope_(std::move(scope)) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Сохранить строки"));
    setAccessibleName(windowTitle());
    auto* layout = new QVBoxLayout(this);

    auto* linesBox = new QGroupBox(tr("Строки"), this);
    linesBox->setLayout(new QVBoxLayout);
    layout->addWidget(linesBox);
    lineChoices_ = new QButtonGroup(this);
    // A choice that is not available is still shown, but disabled, and its text then says what has
    // to be set first.
    const auto add = [&](Lines lines, const char* name, const QString& text, bool available) {
        QRadioButton* radio = addRadio(linesBox, lineChoices_, static_cast<int>(lines),
                                       QString::fromLatin1(name), text);
        radio->setEnabled(available);
    };
    add(Lines::All, "ExportAll", tr("Все строки: %1").arg(NumberText(search_->hitCount())), true);
    // Both the label and the availability come from this count; with nothing selected the choice
    // is disabled.
    const std::int64_t selectedLines = combination::lineCount(selected_);
    add(Lines::Selected, "ExportSelected",
        tr("Выделенные строки: %1").arg(NumberText(selectedLines)), selectedLines > 0);
    // The choice is available as soon as an order is set, even before its lines are counted; the
    // label then says that they are being counted.
    if (scope_.maxOrder) {
        add(Lines::UpToOrder, "ExportUpToOrder", upToOrderText(), true);
    } else {
        add(Lines::UpToOrder, "ExportUpToOrder",
            tr("Строки до наибольшего порядка: задайте «Макс. порядок» в окне "
               "«Анализ результатов»"),
            false);
    }
    const std::int64_t pairLines =
        combination::lineCount(combination::linesOfPairs(scope_.chosenPairs));
    add(Lines::ChosenPairs, "ExportChosenPairs",
        scope_.chosenPairs.empty()
            ? tr("Строки выбранных пар: выберите пары в сводке окна «Анализ результатов»")
            : tr("Строки выбранных пар (%1): %2")
                  .arg(NumberText(static_cast<std::int64_t>(scope_.chosenPairs.size())),
                       NumberText(pairLines)),
        !scope_.chosenPairs.empty());
    add(Lines::AtThreshold, "ExportAtThreshold",
        scope_.threshold ? tr("Строки с уровнем не ниже %1 дБн: %2")
                               .arg(NumberText(*scope_.threshold),
                                    NumberText(combination::lineCount(scope_.atThreshold)))
                         : tr("Строки по уровню: задайте таблицу смесителя и «Порог, дБн» в окне "
                              "«Анализ результатов»"),
        scope_.threshold.has_value());
    // One selected line is often just the current one, so the selection is preselected from two
    // lines up. Either way the choice made here is enabled, so from now on lines() finds a checked
    // button.
    choose(selectedLines > 1 ? Lines::Selected : Lines::All);

    auto* formatBox = new QGroupBox(tr("Формат"), this);
    formatBox->setLayout(new QVBoxLayout);
    layout->addWidget(formatBox);
    formats_ = new QButtonGroup(this);
    addRadio(formatBox, formats_, static_cast<int>(LineFormat::Csv), QStringLiteral("FormatCsv"),
             scope_.levels ? tr("Таблица CSV: Fout_MHz,F1_MHz,m,F2_MHz,n,order,level_dBc")
                           : tr("Таблица CSV: Fout_MHz,F1_MHz,m,F2_MHz,n,order"))
        ->setChecked(true);
    addRadio(formatBox, formats_, static_cast<int>(LineFormat::Text), QStringLiteral("FormatText"),
             tr("Текст, как в списке"));

    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("ExportSize"));
    layout->addWidget(size_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(tr("Сохранить…"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("ExportSave"));
    save->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ExportCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected after the default choices are made, so the single showSize() call below fills the
    // label once everything exists. Later a change toggles two buttons and recomputes the size
    // twice, with the same result.
    connect(lineChoices_, &QButtonGroup::idToggled, this, &ExportDialog::showSize);
    connect(formats_, &QButtonGroup::idToggled, this, &ExportDialog::showSize);
    showSize();
}

// Dereferences maxOrder, so call it only when the scope has an order limit.
QString ExportDialog::upToOrderText() const {
    return tr("Строки до порядка %1 включительно: %2")
        .arg(NumberText(*scope_.maxOrder), linesText(scope_.linesUpToOrder));
}

void ExportDialog::updateCount(const ExportScope& scope) {
    // The count is taken once, and only for the order this dialog was opened with. If it was
    // opened for order 7 and the analysis window has moved on to 9, the count for 9 is ignored, as
    // the label and the export still mean 7.
    if (!scope_.maxOrder || scope.maxOrder != scope_.maxOrder || scope_.linesUpToOrder ||
        !scope.linesUpToOrder) {
        return;
    }
    scope_.linesUpToOrder = scope.linesUpToOrder;
    QAbstractButton* radio = lineChoices_->button(static_cast<int>(Lines::UpToOrder));
    radio->setText(upToOrderText());
    radio->setAccessibleName(radio->text());
    showSize();
}

void ExportDialog::choose(Lines lines) {
    // An unknown id gives no button, and a disabled choice is passed over; in both cases the
    // earlier choice stays checked.
    if (QAbstractButton* radio = lineChoices_->button(static_cast<int>(lines))) {
        if (radio->isEnabled()) {
            radio->setChecked(true);
        }
    }
}

ExportDialog::Lines ExportDialog::lines() const {
    return static_cast<Lines>(lineChoices_->checkedId());
}

LineFormat ExportDialog::format() const {
    return static_cast<LineFormat>(formats_->checkedId());
}

// An empty optional is different from an empty vector: it tells the caller that the ranges must
// still be worked out from the order limit, which can take long and is left to the export's
// background task.
std::optional<std::vector<IndexRange>> ExportDialog::ranges() const {
    switch (lines()) {
        case Lines::All:
            return combination::allLines(*search_);
        case Lines::Selected:
            return selected_;
        case Lines::ChosenPairs:
            return combination::linesOfPairs(scope_.chosenPairs);
        case Lines::AtThreshold:
            return scope_.atThreshold;
        case Lines::UpToOrder:
            break;
    }
    return std::nullopt;
}

// Pass the checked choice: apart from UpToOrder the count comes from ranges(), which reads the
// buttons and not this argument. The dereference relies on ranges() being empty for UpToOrder
// alone.
std::optional<std::int64_t> ExportDialog::lineCount(Lines lines) const {
    if (lines == Lines::UpToOrder) {
        return scope_.linesUpToOrder;
    }
    return combination::lineCount(*ranges());
}

void ExportDialog::showSize() {
    // Covers a dialog still being built: the label may not exist yet, and checkedId() is -1 while
    // no format is checked.
    if (size_ == nullptr || formats_->checkedId() < 0) {
        return;
    }
    const std::optional<std::int64_t> lines = lineCount(this->lines());
    if (!lines) {
        size_->setText(tr("Строк: подсчитываются в окне «Анализ результатов»."));
        size_->setAccessibleName(size_->text());
        return;
    }
    // Stays 0 when the search has no lines, which also avoids dividing by a zero hitCount() below.
    std::int64_t bytes = 0;
    if (const auto chosen = ranges()) {
        bytes = combination::estimatedBytes(*search_, *chosen, format());
    } else if (search_->hitCount() > 0) {
        // Lines of some orders: as long on average as the lines of the whole list.
        const std::vector<IndexRange> all = combination::allLines(*search_);
        // With 1000 lines estimated at 40000 bytes the average is 40, so 250 lines up to the order
        // come to 10000 bytes.
        const double perLine =
            static_cast<double>(combination::estimatedBytes(*search_, all, format())) /
            static_cast<double>(search_->hitCount());
        bytes = static_cast<std::int64_t>(perLine * static_cast<double>(*lines));
    }
    // The estimate so far is for lines without a level. In the same example CSV levels add 250 * 6
    // = 1500 bytes, and 11500 bytes are shown as 11.2 of the first unit.
    if (scope_.levels) {
        bytes += *lines * levelBytesPerLine(format());
    }
    size_->setText(
        tr("Строк: %1, размер файла около %2.").arg(NumberText(*lines), sizeText(bytes)));
    size_->setAccessibleName(size_->text());
}

}  // namespace volnoris
