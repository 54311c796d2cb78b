/*
 * Lays out the report as an A4 PDF in memory and returns its bytes. reportPdf() sets up the writer
 * and the painter, then passes one PageWriter through the section functions in print order, with
 * the raster views last. The PageWriter holds the state they share, the height reached on the
 * current page: its drawing methods first make room, breaking the page if needed, then draw and
 * move down. The views are widgets, so all this belongs on the user-interface thread.
 */
#include "analysis/reportpdf.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>

#include "analysis/rasterview.h"
#include "combination/engine/windowsprofile.h"
#include "combination/messages/searchmessages.h"
#include "common/core/numbertext.h"
#include "version.h"

namespace volnoris {
namespace {

using combination::Field;

// In points: the writer runs at 72 dots per inch.
constexpr double kMargin = 42;
constexpr int kResolution = 72;

// Divides as a double to keep the fraction: 1500 kHz gives 1.5, where integer division would give
// 1.
QString megahertz(std::int64_t khz) {
    return NumberText(static_cast<double>(khz) / 1000.0);
}

// Writes lines of text down the pages, starting a new page when one is full.
class PageWriter {
public:
    PageWriter(QPdfWriter& writer, QPainter& painter)
        : writer_(writer), painter_(painter), y_(kMargin) {}

    // The writer's own margins are zero, so its width is the whole sheet: on A4 about 595 − 2 · 42
    // = 511 points remain for text.
    double width() const { return writer_.width() - 2 * kMargin; }
    double bottom() const { return writer_.height() - kMargin; }

    // The space above is lost when the heading opens a page: with bottom() at 800 and y_ at 795,
    // space(8) gives 803, line() finds no room, and the heading is drawn at the top margin.
    void heading(const QString& text, double size = 13) {
        space(8);
        line(text, font(size, true));
        space(2);
    }
    // Wrapped at the page's width; `mono` for commands and checksums.
    void paragraph(const QString& text, bool mono = false, double size = 9.5) {
        const QFont f = mono ? QFont(QStringLiteral("Courier New"), 8) : font(size, false);
        // A command or a checksum breaks anywhere; prose between words.
        const int flags = (mono ? Qt::TextWrapAnywhere : Qt::TextWordWrap) | Qt::AlignLeft;
        // The height is measured before drawing, because room() has to know it. The box is 1e6
        // points tall so that only the width limits the wrapping.
        const QRectF box = QFontMetricsF(f).boundingRect(QRectF(0, 0, width(), 1e6), flags, text);
        room(box.height());
        painter_.setFont(f);
        // y_ is read only after room(), which may have moved it to the top of a new page.
        painter_.drawText(QRectF(kMargin, y_, width(), box.height()), flags, text);
        y_ += box.height() + 2;
    }
    void line(const QString& text, const QFont& f) {
        const double height = QFontMetricsF(f).height();
        room(height);
        painter_.setFont(f);
        painter_.drawText(QRectF(kMargin, y_, width(), height), Qt::AlignLeft, text);
        y_ += height;
    }
    // One row of a table: each cell at its column's left edge (shares of the width).
    void row(const QStringList& cells, const std::vector<double>& columns, bool bold = false) {
        const QFont f = font(8, bold);
        const double height = QFontMetricsF(f).height();
        room(height);
        painter_.setFont(f);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            // With a width of 511 points a share of 0.3 puts the left edge at 42 + 0.3 · 511 =
            // 195.3. The rectangle is not narrowed to the column, so the shares must leave room
            // for the widest text.
            const double left = kMargin + columns[static_cast<std::size_t>(i)] * width();
            painter_.drawText(QRectF(left, y_, width(), height), Qt::AlignLeft, cells[i]);
        }
        y_ += height;
    }
    // Does not check for the page's end: the next piece drawn calls room(), which does.
    void space(double points) { y_ += points; }
    // A block of the given height at the current place, on a new page when it does not fit.
    QRectF block(double height) {
        room(height);
        // The box is taken before y_ moves past it; the caller draws in it by itself.
        const QRectF box(kMargin, y_, width(), height);
        y_ += height;
        return box;
    }
    QPainter& painter() { return painter_; }
    // Both the writer's page and y_ must change together, or the text would go on at the old
    // height of the new page.
    void newPage() {
        writer_.newPage();
        y_ = kMargin;
    }

private:
    static QFont font(double size, bool bold) {
        QFont f(QStringLiteral("Arial"));
        // The floating-point setter is needed for sizes such as the 9.5 of paragraphs.
        f.setPointSizeF(size);
        f.setBold(bold);
        return f;
    }
    // A piece moves whole to the next page and is not split, so each has to be shorter than a
    // page. One that ends exactly at bottom() still stays.
    void room(double height) {
        if (y_ + height > bottom()) {
            newPage();
        }
    }

    QPdfWriter& writer_;
    QPainter& painter_;
    // The top edge of the next piece, in points from the top of the sheet.
    double y_;
};

void writeSetup(PageWriter& page, const analysis::ReportData& data) {
    page.heading(QCoreApplication::translate("volnoris::ReportPdf", "Параметры поиска"));
    const std::vector<double> columns{0, 0.3, 0.6};
    page.row({QCoreApplication::translate("volnoris::ReportPdf", "Поле"),
              QCoreApplication::translate("volnoris::ReportPdf", "Введено"),
              QCoreApplication::translate("volnoris::ReportPdf", "Использовано")},
             columns, true);
    // Sets what was typed beside what the search used. textOf() gives a pointer to a member, which
    // picks the field's text out of data.texts; harmonics are plain numbers, the other fields get
    // the unit kHz.
    for (Field field : combination::kFields) {
        const std::int64_t used = combination::valueOf(data.parameters, field);
        const QString usedText = combination::isHarmonic(field)
                                     ? NumberText(used)
                                     : QCoreApplication::translate("volnoris::ReportPdf", "%1 кГц")
                                           .arg(NumberText(used));
        page.row({combination::fieldName(field), data.texts.*combination::textOf(field), usedText},
                 columns);
    }
    // The limit is not one of kFields, so it gets its own row, with the typed column left empty;
    // no limit reads «все».
    page.row({QCoreApplication::translate("volnoris::ReportPdf", "Макс. порядок"), QString(),
              data.maxOrder ? NumberText(*data.maxOrder)
                            : QCoreApplication::translate("volnoris::ReportPdf", "все")},
             columns);
}

void writeCounts(PageWriter& page, const analysis::ReportData& data) {
    page.heading(QCoreApplication::translate("volnoris::ReportPdf", "Итоги"));
    page.paragraph(QCoreApplication::translate("volnoris::ReportPdf", "Всего комбинационных: %1")
                       .arg(NumberText(data.lines)));
    page.paragraph(QCoreApplication::translate("volnoris::ReportPdf", "Минимальный порядок: %1")
                       .arg(NumberText(data.lowestOrder)));
    // The count of listed lines is printed only with a limit, as its text names the order.
    if (data.maxOrder) {
        page.paragraph(QCoreApplication::translate("volnoris::ReportPdf", "Строк до порядка %1: %2")
                           .arg(NumberText(*data.maxOrder), NumberText(data.listedLines)));
    }
    // A stopped search has counted only the part it passed, so the figures above must not be read
    // as totals.
    if (!data.completed) {
        page.paragraph(QCoreApplication::translate(
            "volnoris::ReportPdf",
            "Поиск был остановлен: число компонентов и минимальный порядок относятся только "
            "к пройденной части поиска."));
    }
}

void writeSummary(PageWriter& page, const analysis::ReportData& data) {
    page.heading(QCoreApplication::translate("volnoris::ReportPdf", "Сводка по парам"));
    const std::vector<double> columns{0, 0.06, 0.12, 0.21, 0.31, 0.5, 0.7};
    page.row({QStringLiteral("m"), QStringLiteral("n"),
              QCoreApplication::translate("volnoris::ReportPdf", "порядок"),
              QCoreApplication::translate("volnoris::ReportPdf", "строк"),
              QCoreApplication::translate("volnoris::ReportPdf", "Fвых, МГц"),
              QCoreApplication::translate("volnoris::ReportPdf", "F1, МГц"),
              QCoreApplication::translate("volnoris::ReportPdf", "F2, МГц")},
             columns, true);
    const auto span = [](std::int64_t low, std::int64_t high) {
        return megahertz(low) + QStringLiteral(" … ") + megahertz(high);
    };
    // data.pairs may hold just the first pairs of the search; the line under the table accounts
    // for the rest.
    for (const combination::PairSummary& pair : data.pairs) {
        page.row(
            {NumberText(pair.span.harm1), NumberText(pair.span.harm2), NumberText(pair.span.order),
             NumberText(pair.span.lines), span(pair.foutMin, pair.foutMax),
             span(pair.freq1Min, pair.freq1Max), span(pair.freq2Min, pair.freq2Max)},
            columns);
    }
    // The size is cast to a signed type first, so that the difference is signed as well. With 250
    // pairs in all and 200 held, `more` is 50 and the longer sentence is chosen; with 0 the
    // shorter one is.
    const std::int64_t more = data.pairsInAll - static_cast<std::int64_t>(data.pairs.size());
    page.paragraph(
        more > 0
            ? QCoreApplication::translate("volnoris::ReportPdf",
                                          "Пар с компонентами: %1; показаны первые %2, ещё %3.")
                  .arg(NumberText(data.pairsInAll),
                       NumberText(static_cast<std::int64_t>(data.pairs.size())), NumberText(more))
            : QCoreApplication::translate("volnoris::ReportPdf", "Пар с компонентами: %1.")
                  .arg(NumberText(data.pairsInAll)));
}

// Each view opens a page of its own, so the heading and the picture stay together.
void writeView(PageWriter& page, const ReportView& shown) {
    page.newPage();
    page.heading(shown.title);
    // A box of 4 : 3 over the text width: 511 points wide gives about 383 high, which fits under
    // the heading on a fresh page.
    const QRectF box = page.block(page.width() * 0.75);
    QPainter& painter = page.painter();
    painter.save();
    // render() is given only a size and draws from the origin, so the origin is moved to the box.
    // The save and restore around it keep this shift, and whatever the view sets on the painter,
    // from the pages that follow.
    painter.translate(box.topLeft());
    shown.view->render(painter, box.size().toSize());
    painter.restore();
}

// "(-8, 9) 17", a product «Все продукты» adds with its mark as the windows' table names it.
QString blockerText(const std::optional<combination::Blocker>& blocker,
                    const combination::LevelModel* allProducts) {
    // No blocker means that the window ends at the edge of the grid and not at a product.
    if (!blocker) {
        return QCoreApplication::translate("volnoris::ReportPdf", "край сетки");
    }
    const QString pair = QStringLiteral("(%1, %2) %3")
                             .arg(NumberText(blocker->harm1), NumberText(blocker->harm2),
                                  NumberText(blocker->order()));
    // A product without a mark is printed as the bare pair and order; otherwise the mark follows
    // after a comma.
    const combination::ProductMark mark = combination::blockerMark(*blocker, allProducts);
    if (mark == combination::ProductMark::None) {
        return pair;
    }
    return QCoreApplication::translate("volnoris::ReportPdf", "%1, %2")
        .arg(pair, combination::productMarkText(mark));
}

void writeWindows(PageWriter& page, const ReportWindows& shown) {
    page.heading(QCoreApplication::translate("volnoris::ReportPdf", "Окна без помех"));
    page.paragraph(shown.request);
    // The request is printed even when there are no windows, so that the answer «Чистых настроек
    // нет» can be read against what was asked.
    if (shown.windows.empty()) {
        page.paragraph(QCoreApplication::translate("volnoris::ReportPdf", "Чистых настроек нет."));
        return;
    }
    const std::vector<double> columns{0, 0.12, 0.24, 0.33, 0.47, 0.735};
    page.row({QCoreApplication::translate("volnoris::ReportPdf", "от, МГц"),
              QCoreApplication::translate("volnoris::ReportPdf", "до, МГц"),
              QCoreApplication::translate("volnoris::ReportPdf", "точек"),
              QCoreApplication::translate("volnoris::ReportPdf", "ширина, МГц"),
              QCoreApplication::translate("volnoris::ReportPdf", "слева"),
              QCoreApplication::translate("volnoris::ReportPdf", "справа")},
             columns, true);
    // At most kShown rows are printed, in the order the tab lists them; when some are left out,
    // the closing line gives the full number.
    const std::size_t shownRows = std::min(shown.windows.size(), ReportWindows::kShown);
    // Points into `shown`, which outlives the loop; null when it carries no model of all products.
    const combination::LevelModel* roles = shown.allProducts ? &*shown.allProducts : nullptr;
    for (std::size_t i = 0; i < shownRows; ++i) {
        const combination::SpurWindow& w = shown.windows[i];
        page.row({megahertz(w.fromKHz), megahertz(w.toKHz), NumberText(w.points()),
                  megahertz(w.widthKHz()), blockerText(w.left, roles), blockerText(w.right, roles)},
                 columns);
    }
    if (shown.windows.size() > shownRows) {
        page.paragraph(
            QCoreApplication::translate("volnoris::ReportPdf", "Окон: %1; показаны первые %2.")
                .arg(NumberText(static_cast<std::int64_t>(shown.windows.size())),
                     NumberText(static_cast<std::int64_t>(shownRows))));
    }
}

void writeLevels(PageWriter& page, const ReportLevels& levels) {
    const combination::LevelModel& model = levels.model;
    page.heading(QCoreApplication::translate("volnoris::ReportPdf", "Уровни"));
    // A missing value prints the caller's text, so that it cannot be taken for 0 dB.
    const auto decibels = [](std::optional<double> value, const QString& none) {
        return value ? NumberText(*value) : none;
    };
    // Indexed by the value of model.wanted without a check: the enumerators must run from 0 to 2
    // in this order, and a new one needs its text here.
    static constexpr std::array<const char16_t*, 3> kWanted = {u"F1 − F2", u"F2 − F1", u"F1 + F2"};
    page.paragraph(QCoreApplication::translate(
                       "volnoris::ReportPdf",
                       "Сигнал: %1; полезный продукт: %2; P опорн. %3 дБм; P сигн. %4 дБм; "
                       "уровень вне таблицы: %5; порог: %6.")
                       .arg(model.signal == combination::SignalInput::F1 ? QStringLiteral("F1")
                                                                         : QStringLiteral("F2"),
                            QString::fromUtf16(kWanted[static_cast<std::size_t>(model.wanted)]),
                            NumberText(model.referenceDbm), NumberText(model.signalDbm),
                            decibels(model.outsideTable,
                                     QCoreApplication::translate("volnoris::ReportPdf",
                                                                 "не задан (уровень неизвестен)")),
                            levels.threshold
                                ? QCoreApplication::translate("volnoris::ReportPdf", "%1 дБн")
                                      .arg(NumberText(*levels.threshold))
                                : QCoreApplication::translate("volnoris::ReportPdf", "нет")));
    // Only states the rule and computes no level, so a change of the rule in the model must be
    // repeated in this text. For T = 30, |m| = 3, a signal of −10 dBm and a reference of 0 dBm it
    // gives −30 + 2 · (−10) = −50 dBc.
    page.paragraph(QCoreApplication::translate(
        "volnoris::ReportPdf",
        "Уровень продукта (m, n) относительно полезного: −T(|m|, |n|) + (|m| − 1)·(P сигн. − "
        "P опорн.); T — дБ ниже полезного по таблице смесителя."));
    const combination::SpurTable& table = model.table;
    std::vector<double> columns;
    QStringList header{QStringLiteral("|m| \\ |n|")};
    // At most 16 columns of the table are printed, to keep them legible across the page; the rows
    // are all printed.
    const int shown = std::min(table.columns(), 16);
    // Runs one step past the last column, because the row labels take a column too. With 16 shown
    // there are 17 shares, 0, 1/17 … 16/17, each about 30 points wide, while the header gets 16
    // numbers after its corner cell.
    for (int n = 0; n <= shown; ++n) {
        columns.push_back(n * (1.0 / (shown + 1)));
        if (n < shown) {
            header.append(NumberText(n));
        }
    }
    page.row(header, columns, true);
    for (int m = 0; m < table.rows(); ++m) {
        QStringList cells{NumberText(m)};
        for (int n = 0; n < shown; ++n) {
            // An entry the table does not hold prints a dash, which keeps it apart from a level of
            // 0.
            cells.append(decibels(table.at(m, n), QStringLiteral("—")));
        }
        page.row(cells, columns);
    }
}

// Prints the command and the checksum as the gathering left them. Both must describe the same
// lines, or a reader who repeats the command gets another sum.
void writeCheck(PageWriter& page, const analysis::ReportData& data) {
    page.heading(QCoreApplication::translate("volnoris::ReportPdf", "Проверка"));
    page.paragraph(QCoreApplication::translate("volnoris::ReportPdf",
                                               "Команда, которая выводит те же строки:"));
    page.paragraph(data.command, true);
    page.paragraph(QCoreApplication::translate(
        "volnoris::ReportPdf", "SHA-256 этих строк в том виде, в каком их пишет экспорт CSV:"));
    page.paragraph(data.checksum, true);
    page.paragraph(QCoreApplication::translate("volnoris::ReportPdf",
                                               "Проверить: та же команда с ключом --checksum."));
}

}  // namespace

// The pointers in `views` are borrowed and must stay valid throughout the call. An absent
// `windows` or `levels` drops its section together with the heading.
QByteArray reportPdf(const analysis::ReportData& data, const std::vector<ReportView>& views,
                     const std::optional<ReportWindows>& windows,
                     const std::optional<ReportLevels>& levels) {
    QByteArray bytes;
    // The writer streams into `bytes` through this buffer, so both are declared before the writer
    // and the painter and outlive them.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Makes one unit of the painter one point, which the margins, spaces and column widths above
    // rely on.
    writer.setResolution(kResolution);
    // The PageWriter keeps the margins itself; margins of the writer would be added to them and
    // narrow the text.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(
        QCoreApplication::translate("volnoris::ReportPdf", "Отчёт о поиске комбинационных частот"));
    writer.setCreator(QCoreApplication::translate("volnoris::ReportPdf", "Волнорис %1")
                          .arg(QStringLiteral(VOLNORIS_VERSION)));
    // Starting the painter opens the first page, so the page size, the resolution and the margins
    // must be set before it, and no newPage() is needed for the title.
    QPainter painter(&writer);
    PageWriter page(writer, painter);
    // Uses line() and not heading(), whose space above would push the title down from the top
    // margin.
    page.line(
        QCoreApplication::translate("volnoris::ReportPdf", "Отчёт о поиске комбинационных частот"),
        [] {
            QFont f(QStringLiteral("Arial"));
            f.setPointSizeF(16);
            f.setBold(true);
            return f;
        }());
    page.paragraph(QCoreApplication::translate("volnoris::ReportPdf", "Волнорис %1 · %2")
                       .arg(QStringLiteral(VOLNORIS_VERSION),
                            data.made.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    writeSetup(page, data);
    writeCounts(page, data);
    writeSummary(page, data);
    if (levels) {
        writeLevels(page, *levels);
    }
    if (windows) {
        writeWindows(page, *windows);
    }
    writeCheck(page, data);
    for (const ReportView& shown : views) {
        writeView(page, shown);
    }
    // Ending the painter completes the PDF in the buffer. Left to the destructor, that would
    // happen only after the return statement had taken `bytes`.
    painter.end();
    return bytes;
}

}  // namespace volnoris
