/*
 * Reads the command line into search texts and output choices, and puts errors, notices and the
 * help into words. One table of options drives it: the parser finds a row by name and applies the
 * value according to the row's kind, messages look up the option that owns a field, and the help
 * prints the rows in table order. Options apply from left to right, so a later value replaces an
 * earlier one, and a set-up file replaces the search and level values given before it. Search
 * values stay texts here, as typed; checks on combinations of options wait until the whole line is
 * read.
 */
#include "cli/spursoptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

#include <QFile>
#include <QFileInfo>

#include "combination/messages/searchmessages.h"
#include "combination/messages/setupmessages.h"
#include "common/core/numbertext.h"

namespace volnoris::cli {
namespace {

using combination::Field;
using combination::SearchTexts;

// Says how an option's value is parsed and where it goes. Decibels and LevelFile are shared by
// several options that apply tells apart by name, with the last one caught by a plain else. A new
// option of these kinds therefore needs its own branch there, or its value lands in the threshold
// or the output filter.
enum class Kind {
    Sweep,
    Band,
    Harmonic,
    Setup,
    Output,
    MaxOrder,
    From,
    Limit,
    Tune,
    Track,
    LevelFile,
    Decibels,
    Signal,
    Wanted,
    AllProducts,
    Help,
    Version
};

// One option with all that parsing, messages and help need. Where a row lists fewer than three
// fields, the rest are value-initialised and look like a real Field of value zero, so code that
// walks the fields has to stop at partsOf(kind) and skip the kinds that are no search option.
struct OptionRow {
    const char16_t* name;
    Kind kind;
    // Sweep, band, harmonic: the fields the value's parts go to.
    std::array<Field, 3> fields;
    Output output;  // Kind::Output only
    // A line break inside a help text is allowed: spursHelp indents the following line to the
    // description column.
    const char16_t* helpRu;
    const char16_t* helpEn;
};

// The order is the order of the help, and spursHelp puts its headings before the rows --csv,
// --table and --help, so a row moved across one of these changes its section. The array size has
// to match the number of rows: a larger one would add elements with a null name, which the lookups
// and comparisons do not expect.
const std::array<OptionRow, 30> kOptions = {{
    {u"--f1",
     Kind::Sweep,
     {Field::Freq1Min, Field::Freq1Max, Field::Freq1Step},
     Output::Lines,
     u"развёртка F1, МГц",
     u"F1 sweep, MHz"},
    {u"--f2",
     Kind::Sweep,
     {Field::Freq2Min, Field::Freq2Max, Field::Freq2Step},
     Output::Lines,
     u"развёртка F2, МГц",
     u"F2 sweep, MHz"},
    {u"--h1",
     Kind::Harmonic,
     {Field::Harm1Max},
     Output::Lines,
     u"высшая гармоника F1",
     u"highest harmonic of F1"},
    {u"--h2",
     Kind::Harmonic,
     {Field::Harm2Max},
     Output::Lines,
     u"высшая гармоника F2",
     u"highest harmonic of F2"},
    {u"--band",
     Kind::Band,
     {Field::FoutMin, Field::FoutMax},
     Output::Lines,
     u"полоса выходных частот, МГц",
     u"output band, MHz"},
    {u"--setup",
     Kind::Setup,
     {},
     Output::Lines,
     u"параметры из файла .volnoris;\nключи после него меняют их",
     u"the parameters from a .volnoris file;\noptions after it change them"},
    {u"--csv",
     Kind::Output,
     {},
     Output::Csv,
     u"строки столбцами экспорта:\nFout_MHz,F1_MHz,m,F2_MHz,n,order",
     u"the lines in the export's columns:\nFout_MHz,F1_MHz,m,F2_MHz,n,order"},
    {u"--count",
     Kind::Output,
     {},
     Output::Count,
     u"число компонентов и минимальный порядок:\nlines,lowest_order",
     u"the number of lines and the lowest order:\nlines,lowest_order"},
    {u"--summary",
     Kind::Output,
     {},
     Output::Summary,
     u"строка на пару гармоник, по порядку,\nзатем по убыванию числа строк:\n"
     u"m,n,order,lines,Fout_min_MHz,Fout_max_MHz,\nF1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz",
     u"one row per harmonic pair, by order, then by lines, most first:\n"
     u"m,n,order,lines,Fout_min_MHz,Fout_max_MHz,\nF1_min_MHz,F1_max_MHz,F2_min_MHz,F2_max_MHz"},
    {u"--checksum",
     Kind::Output,
     {},
     Output::Checksum,
     u"SHA-256 строк, как их пишет --csv",
     u"the SHA-256 of the lines as --csv writes them"},
    {u"--print-setup",
     Kind::Output,
     {},
     Output::Setup,
     u"файл параметров (.volnoris) этих ключей, без поиска",
     u"the set-up file (.volnoris) of these options, no search"},
    {u"--windows",
     Kind::Output,
     {},
     Output::Windows,
     u"окна без помех настраиваемого входа, шире — выше:\n"
     u"from_MHz,to_MHz,points,width_MHz,left_m,left_n,\nleft_order,right_m,right_n,right_order",
     u"the spur-free windows of the tuned input, widest first:\n"
     u"from_MHz,to_MHz,points,width_MHz,left_m,left_n,\nleft_order,right_m,right_n,right_order"},
    {u"--profile",
     Kind::Output,
     {},
     Output::Profile,
     u"по каждой настройке, снизу вверх, низший мешающий\nпорядок и его пара: "
     u"F_MHz,lowest_order,m,n",
     u"for each setting, lowest first, the lowest blocking\norder and its pair: "
     u"F_MHz,lowest_order,m,n"},
    {u"--max-order",
     Kind::MaxOrder,
     {},
     Output::Lines,
     u"только компоненты порядка не выше K",
     u"only the components of order K or less"},
    {u"--from",
     Kind::From,
     {},
     Output::Lines,
     u"строки, начиная с I-й (счёт с нуля)",
     u"the lines from line I on (counted from zero)"},
    {u"--limit", Kind::Limit, {}, Output::Lines, u"не больше N строк", u"at most N lines"},
    {u"--tune",
     Kind::Tune,
     {},
     Output::Lines,
     u"настраиваемый вход окон: f1 или f2 (f2)",
     u"the tuned input of the windows: f1 or f2 (f2)"},
    {u"--track",
     Kind::Track,
     {},
     Output::Lines,
     u"другой вход следует за настраиваемым: F_другой =\nF_настр + СМЕЩ, в счёт идут его "
     u"точки\n"
     u"в пределах ± ПОЛОСА / 2, МГц",
     u"the other input follows the tuned one: F_other =\nF_tuned + OFFSET, and only its points "
     u"within\n± WIDTH / 2 count, MHz"},
    {u"--table",
     Kind::LevelFile,
     {},
     Output::Lines,
     u"таблица смесителя (CSV, m\\n,0,1,…): уровни\nкомпонентов, дБ ниже полезного продукта",
     u"the mixer's spur table (CSV, m\\n,0,1,...): levels\nin dB below the wanted output"},
    {u"--ref-level",
     Kind::Decibels,
     {},
     Output::Lines,
     u"уровень сигнала, при котором снята таблица, дБм (0)",
     u"the signal level the table was taken at, dBm (0)"},
    {u"--signal-level",
     Kind::Decibels,
     {},
     Output::Lines,
     u"уровень сигнала, дБм (как у таблицы)",
     u"the signal level, dBm (the table's)"},
    {u"--outside-table",
     Kind::Decibels,
     {},
     Output::Lines,
     u"уровень продуктов вне таблицы и пустых ячеек,\nдБ ниже полезного (без ключа — неизвестен)",
     u"the level of the products beyond the table or in\nits empty cells, dB below (unknown when "
     u"left out)"},
    {u"--signal-filter",
     Kind::LevelFile,
     {},
     Output::Lines,
     u"подавление фильтра сигнала (CSV MHz,dB)",
     u"the signal filter's rejection (CSV MHz,dB)"},
    {u"--output-filter",
     Kind::LevelFile,
     {},
     Output::Lines,
     u"подавление выходного фильтра (CSV MHz,dB)",
     u"the output filter's rejection (CSV MHz,dB)"},
    {u"--signal",
     Kind::Signal,
     {},
     Output::Lines,
     u"какой вход — сигнал: f1 или f2 (f1)",
     u"which input is the signal: f1 or f2 (f1)"},
    {u"--wanted",
     Kind::Wanted,
     {},
     Output::Lines,
     u"полезный продукт: f1-f2, f2-f1 или f1+f2\n(тот, что попадает в полосу)",
     u"the wanted output: f1-f2, f2-f1 or f1+f2\n(the one meeting the band)"},
    {u"--all-products",
     Kind::AllProducts,
     {},
     Output::Lines,
     u"после строк поиска — что он опускает: гармоники\nодного входа и прочие продукты порядка 2 "
     u"(столбец\nproduct: гармоника сигнала, гармоника гетеродина,\nзеркальный); с --windows и "
     u"--profile они\nтоже мешают, каждый как помеха своего порядка",
     u"after the search's lines, what it leaves out: the\nharmonics of one input and the other "
     u"order-2 products\n(a product column: гармоника сигнала, гармоника\nгетеродина, зеркальный); "
     u"with --windows and\n--profile they block too, each as a spur of its order"},
    {u"--threshold",
     Kind::Decibels,
     {},
     Output::Lines,
     u"только компоненты с уровнем не ниже ДБН, дБн;\nнеизвестный уровень проходит всегда",
     u"only the components at DBC or above, dBc;\nan unknown level always passes"},
    {u"--help", Kind::Help, {}, Output::Lines, u"эта справка", u"this help"},
    {u"--version", Kind::Version, {}, Output::Lines, u"версия", u"the version"},
}};

QString text(const char16_t* utf16) {
    return QString::fromUtf16(utf16);
}

const QString kProgram = QStringLiteral("volnoris-spurs: ");
const QString kSeeHelp = QStringLiteral("; ключи: volnoris-spurs --help");

// A value as given, with every character that could break or disguise the message line
// (controls, format characters such as the bidirectional ones, line and paragraph
// separators) and the backslash written as an escape: one message stays one line.
QString echoed(const QString& value) {
    QString shown;
    // Walks whole code points rather than UTF-16 units, so a character beyond U+FFFF is judged by
    // its own category and not as two surrogates.
    for (const char32_t c : value.toUcs4()) {
        const auto escape = [&](QLatin1StringView prefix, int digits) {
            shown += prefix + QString::number(static_cast<std::uint32_t>(c), 16)
                                  .toUpper()
                                  .rightJustified(digits, u'0');
        };
        // Each continue goes on with the next character of the for loop; only the default case
        // reaches the category test below. The backslash is doubled so that a typed backslash
        // followed by n, shown with two backslashes, cannot be taken for a real line feed, shown
        // with one.
        switch (c) {
            case u'\\':
                shown += QStringLiteral("\\\\");
                continue;
            case u'\n':
                shown += QStringLiteral("\\n");
                continue;
            case u'\r':
                shown += QStringLiteral("\\r");
                continue;
            case u'\t':
                shown += QStringLiteral("\\t");
                continue;
            default:
                break;
        }
        switch (QChar::category(c)) {
            case QChar::Other_Control:
            case QChar::Other_Format:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph:
                if (c < 0x100) {
                    escape(QLatin1StringView("\\x"), 2);
                } else if (c < 0x10000) {
                    escape(QLatin1StringView("\\u"), 4);
                } else {
                    escape(QLatin1StringView("\\U"), 8);
                }
                continue;
            default:
                shown += QString::fromUcs4(&c, 1);
        }
    }
    return shown;
}

QString quoted(const QString& value) {
    return u'«' + echoed(value) + u'»';
}

// The number of colon-separated parts in a value, which for search options is also the number of
// meaningful entries in the row's fields. Other kinds get 1 although their fields mean nothing, so
// callers that use the fields check isSearchOption first.
qsizetype partsOf(Kind kind) {
    switch (kind) {
        case Kind::Sweep:
            return 3;
        case Kind::Band:
            return 2;
        default:
            return 1;
    }
}

bool isSearchOption(Kind kind) {
    return kind == Kind::Sweep || kind == Kind::Band || kind == Kind::Harmonic;
}

// The option whose value gives the field's text.
const OptionRow& optionOf(Field field) {
    for (const OptionRow& row : kOptions) {
        // Looks only at the entries the row really uses: three for a sweep, two for --band, one
        // for a harmonic and none for other kinds. Without that cut, the zero-valued filler
        // entries could match a field that belongs to another option.
        const auto fields =
            std::span(row.fields)
                .first(isSearchOption(row.kind) ? static_cast<std::size_t>(partsOf(row.kind)) : 0);
        if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
            return row;
        }
    }
    // Reaching this is undefined behaviour, so a Field passed in has to appear in a sweep, band or
    // harmonic row. A new search field needs its option row before a notice or an error can name
    // it.
    Q_UNREACHABLE();
}

// A search option's value as the texts hold it, its parts joined as typed.
QString valueOf(const OptionRow& row, const SearchTexts& texts) {
    QStringList parts;
    for (qsizetype i = 0; i < partsOf(row.kind); ++i) {
        // textOf yields a pointer to the member that holds the field's text. Since apply stores
        // the parts untouched, a value typed as 1.0:2.50:0.1 comes back in the same spelling.
        parts << texts.*combination::textOf(row.fields[static_cast<std::size_t>(i)]);
    }
    return parts.join(u':');
}

// The values the search takes from a search option, as it would be written.
QString usedValue(const OptionRow& row, const combination::SearchParameters& p) {
    QStringList parts;
    for (qsizetype i = 0; i < partsOf(row.kind); ++i) {
        const Field field = row.fields[static_cast<std::size_t>(i)];
        // Built from the parsed numbers and not from the texts, so the message shows what the
        // search works with after rounding or a replaced step.
        parts << combination::valueText(field, combination::valueOf(p, field));
    }
    return parts.join(u':');
}

// The options that mean nothing without a table; the roles mark --all-products too.
bool isLevelOption(const OptionRow& row) {
    // --table itself counts as one here through its kind, so the parser excludes it by name when
    // it looks for options that lack a table.
    return row.kind == Kind::LevelFile || row.kind == Kind::Decibels;
}

// Decides whether the parser consumes the following argument, so a new kind of switch has to be
// listed here, or it would swallow the next option as its value.
bool takesValue(Kind kind) {
    return kind != Kind::Output && kind != Kind::AllProducts && kind != Kind::Help &&
           kind != Kind::Version;
}

std::int64_t largestOf(Kind kind) {
    // The order limit is kept as an int, while --from and --limit are 64-bit. The bound makes the
    // cast in apply lossless: 2147483648 is malformed for --max-order but accepted for --limit.
    return kind == Kind::MaxOrder ? std::numeric_limits<std::int32_t>::max()
                                  : std::numeric_limits<std::int64_t>::max();
}

// What a value must be, for the messages.
QString needOf(Kind kind) {
    // The numeric ranges are taken from the search's own field limits, so the messages follow them
    // if they change. One field speaks for the whole value: Freq1Min's range is quoted for both
    // sweeps and for minimum, maximum and step alike.
    switch (kind) {
        case Kind::Sweep:
            return QStringLiteral("нужны три числа МИН:МАКС:ШАГ в МГц, каждое от %1 до %2")
                .arg(combination::lowestText(Field::Freq1Min),
                     combination::highestText(Field::Freq1Min));
        case Kind::Band:
            return QStringLiteral("нужны два числа МИН:МАКС в МГц, каждое от %1 до %2")
                .arg(combination::lowestText(Field::FoutMin),
                     combination::highestText(Field::FoutMin));
        case Kind::Harmonic:
            return QStringLiteral("нужно целое число от %1 до %2")
                .arg(combination::lowestText(Field::Harm1Max),
                     combination::highestText(Field::Harm1Max));
        case Kind::Setup:
            return QStringLiteral("нужен файл параметров поиска (.volnoris)");
        case Kind::Tune:
            return QStringLiteral("нужно f1 или f2");
        case Kind::Track:
            return QStringLiteral("нужны два числа СМЕЩ:ПОЛОСА в МГц");
        case Kind::LevelFile:
            return QStringLiteral("нужен файл CSV");
        case Kind::Decibels:
            return QStringLiteral("нужно число от -%1 до %1").arg(combination::kLargestDecibels);
        case Kind::Signal:
            return QStringLiteral("нужно f1 или f2");
        case Kind::Wanted:
            return QStringLiteral("нужно f1-f2, f2-f1 или f1+f2");
        // Serves --max-order, --from and --limit. Switches do not get here, because a missing or
        // malformed value is reported only for options that take one.
        default:
            return QStringLiteral("нужно целое число от 0 до %1").arg(largestOf(kind));
    }
}

// The word that stands for the value in the help. An empty result, as for the switches, tells
// spursHelp to print the name alone. The row's name matters only for Decibels, where options of
// one kind are given in different units.
QString placeholderOf(Kind kind, QStringView row, UiLanguage language) {
    const bool ru = language == UiLanguage::Russian;
    switch (kind) {
        case Kind::Sweep:
            return ru ? QStringLiteral("МИН:МАКС:ШАГ") : QStringLiteral("MIN:MAX:STEP");
        case Kind::Band:
            return ru ? QStringLiteral("МИН:МАКС") : QStringLiteral("MIN:MAX");
        case Kind::Setup:
            return ru ? QStringLiteral("ФАЙЛ") : QStringLiteral("FILE");
        case Kind::MaxOrder:
            return QStringLiteral("K");
        case Kind::Tune:
            return QStringLiteral("f1|f2");
        case Kind::Track:
            return ru ? QStringLiteral("СМЕЩ:ПОЛОСА") : QStringLiteral("OFFSET:WIDTH");
        case Kind::LevelFile:
            return ru ? QStringLiteral("ФАЙЛ") : QStringLiteral("FILE");
        case Kind::Decibels:
            if (row == u"--threshold") {
                return ru ? QStringLiteral("ДБН") : QStringLiteral("DBC");
            }
            if (row == u"--outside-table") {
                return ru ? QStringLiteral("ДБ") : QStringLiteral("DB");
            }
            return ru ? QStringLiteral("ДБМ") : QStringLiteral("DBM");
        case Kind::Signal:
            return QStringLiteral("f1|f2");
        case Kind::Wanted:
            return ru ? QStringLiteral("ПРОДУКТ") : QStringLiteral("PRODUCT");
        case Kind::From:
            return QStringLiteral("I");
        case Kind::Harmonic:
        case Kind::Limit:
            return QStringLiteral("N");
        default:
            return {};
    }
}

// Matches the full name with its dashes, case included; abbreviations are not recognised. The
// pointer leads into the constant table, so it stays valid throughout the run and two lookups of
// one option give the same address, which the parser uses to compare options.
const OptionRow* findOption(QStringView name) {
    for (const OptionRow& row : kOptions) {
        if (name == text(row.name)) {
            return &row;
        }
    }
    return nullptr;
}

// A whole number 0..largest written in digits alone.
std::optional<std::int64_t> wholeNumber(const QString& value, std::int64_t largest) {
    // The empty text needs its own test, since all_of is true for an empty range. The digit test
    // keeps out signs, which toLongLong alone would accept: +5 and -0 are refused.
    if (value.isEmpty() ||
        !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    // A number too long for 64 bits makes ok false, so an overflow is refused like any value above
    // the limit.
    if (!ok || n > largest) {
        return std::nullopt;
    }
    return n;
}

// Takes the texts of a set-up file over; returns the error when it cannot.
std::optional<OptionError> applySetup(const QString& path, SpursOptions& options) {
    // A path that ends in a slash has no file name part, so the path itself is shown instead. The
    // short name goes into the texts about the contents; the error also carries the path as given.
    const QString name = QFileInfo(path).fileName().isEmpty() ? path : QFileInfo(path).fileName();
    const auto unreadable = [&](const QString& why) {
        return OptionError{OptionError::Problem::UnreadableSetup, QStringLiteral("--setup"), path,
                           why};
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadable(QStringLiteral("не удалось открыть файл"));
    }
    constexpr qint64 kLargestSetup = 1 << 20;  // a set-up is a few hundred bytes
    // Reading one byte more than allowed shows that a file is too large without loading it whole:
    // the limit is 1048576 bytes, so at most 1048577 are read. The contents of a larger file are
    // not looked at; readSetup gets empty bytes in their place.
    const QByteArray bytes = file.read(kLargestSetup + 1);
    const combination::SetupReading reading =
        combination::readSetup(bytes.size() > kLargestSetup ? QByteArray() : bytes);
    if (!reading.setup) {
        return unreadable(combination::setupProblemText(*reading.problem, name));
    }
    // The texts are replaced as a whole, so an --f1 given before --setup has no effect and one
    // given after it wins. The path is noted as the source of each field, and apply clears that
    // note for the fields an option sets later.
    options.texts = reading.setup->texts;
    options.setupOf.fill(path);
    options.maxOrder.reset();
    if (!reading.setup->maxOrder.trimmed().isEmpty()) {
        // As the analysis window reads its field: a text that is no order limits nothing.
        if (auto order = ToInt32(ValueOfText(reading.setup->maxOrder))) {
            // A negative order is raised to 0, so -3 in the file acts as 0. An empty text leaves
            // the limit unset, also when --max-order stood before --setup.
            options.maxOrder = std::max(*order, 0);
        }
    }
    options.setupKeys = reading.setup->otherKeys;
    options.tuned = reading.setup->tune;
    options.track = reading.setup->track;
    // The file's levels replace any given before it.
    options.levels = LevelOptions{};
    if (const auto& levels = reading.setup->levels) {
        options.levels.table = levels->table;
        // A reference level that cannot be read counts as 0 dBm, the same default that the help
        // gives for --ref-level. The two levels below stay unset instead: levelModel then puts the
        // signal at the reference level and leaves the level outside the table unknown.
        options.levels.referenceDbm = StrictNumber(levels->referenceDbm).value_or(0);
        options.levels.signalDbm = StrictNumber(levels->signalDbm);
        options.levels.outsideTable = StrictNumber(levels->outsideTable);
        options.levels.signal = levels->signal;
        options.levels.wanted = levels->wanted;
        options.levels.signalFilter = levels->signalFilter;
        options.levels.outputFilter = levels->outputFilter;
    }
    // Read outside the block above, just as setupOf saves it, so a threshold is taken over from a
    // file that holds no table.
    options.levels.threshold = StrictNumber(reading.setup->threshold);
    // Unknown keys do not stop the run. They only add a warning, which runSpurs writes to the
    // message sink, and the name is escaped because it comes from the file.
    if (const QString unknown = combination::unknownKeysText(reading, name); !unknown.isEmpty()) {
        options.warnings << kProgram + echoed(unknown);
    }
    return {};
}

// Reads a table or a filter file into the level options; returns the message when it cannot.
std::optional<OptionError> applyLevelFile(const OptionRow& row, const QString& path,
                                          LevelOptions& levels) {
    const auto unreadable = [&](const QString& why) {
        return OptionError{OptionError::Problem::UnreadableTable, text(row.name), path, why};
    };
    // Reads the file when the option is applied, so a second --table on the same line replaces the
    // first one's contents, and an unreadable file ends the parsing at this option.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return unreadable(QStringLiteral("не удалось открыть файл"));
    }
    constexpr qint64 kLargestTable = 1 << 22;  // a datasheet's table is a few KiB
    const QByteArray bytes = file.read(kLargestTable + 1);
    // The limit is 4194304 bytes, and the one extra byte requested above shows that it was passed.
    // Such a file is refused outright, since a table cut off at the limit could still read as a
    // valid one.
    if (bytes.size() > kLargestTable) {
        return unreadable(QStringLiteral("файл больше 4 МиБ"));
    }
    const QString content = QString::fromUtf8(bytes);
    std::optional<combination::TableError> error;
    // The view makes this a comparison of characters; comparing the bare pointers would compare
    // addresses.
    if (row.name == std::u16string_view(u"--table")) {
        combination::SpurTableReading reading = combination::readSpurTable(content);
        levels.table = reading.table;
        error = reading.error;
    } else {
        // The parenthesised choice below is the target of the assignment: the signal filter for
        // its own option, the output filter otherwise. A failed reading puts an empty table there.
        combination::RejectionReading reading = combination::readRejectionTable(content);
        (row.name == std::u16string_view(u"--signal-filter") ? levels.signalFilter
                                                             : levels.outputFilter) =
            reading.table.value_or(combination::RejectionTable{});
        error = reading.error;
    }
    // Checked after the table was stored. That does no harm, as the parser drops the options
    // altogether once an error is returned.
    if (error) {
        return unreadable(combination::tableErrorText(*error));
    }
    return std::nullopt;
}

// Applies one option with its value; returns the error when the value is malformed.
std::optional<OptionError> apply(const OptionRow& row, const QString& value,
                                 SpursOptions& options) {
    // Prepared once for the branches below. The value is kept as typed, and optionErrorText adds
    // what was expected by looking the option up again under this name.
    const OptionError malformed{OptionError::Problem::MalformedValue, text(row.name), value, {}};
    switch (row.kind) {
        case Kind::Sweep:
        case Kind::Band:
        case Kind::Harmonic: {
            // The split keeps empty parts, so 1:2: has three of them and passes the count for a
            // sweep; its empty last part is left to the number check. A plain 1:2 fails here for a
            // sweep but is right for --band.
            const QStringList parts = value.split(u':');
            if (parts.size() != partsOf(row.kind)) {
                return malformed;
            }
            for (qsizetype i = 0; i < parts.size(); ++i) {
                if (!StrictNumber(parts[i])) {
                    return malformed;
                }
                const Field field = row.fields[static_cast<std::size_t>(i)];
                // The text is stored, not the number, so rounding, range errors and reversed
                // limits are found later by readParameters, which can then report the value as
                // typed. A malformed later part may leave earlier ones stored, but the error
                // discards the options.
                options.texts.*combination::textOf(field) = parts[i];
                // An empty source means the value came from the command line, so messages about it
                // no longer name the set-up file.
                options.setupOf[static_cast<std::size_t>(field)].clear();
            }
            return {};
        }
        case Kind::MaxOrder:
        case Kind::From:
        case Kind::Limit: {
            // The three options share one form and differ only in the upper bound and the member
            // they set. Zero is accepted for each of them.
            const auto n = wholeNumber(value, largestOf(row.kind));
            if (!n) {
                return malformed;
            }
            if (row.kind == Kind::MaxOrder) {
                options.maxOrder = static_cast<int>(*n);
            } else if (row.kind == Kind::From) {
                options.from = *n;
            } else {
                options.limit = *n;
            }
            return {};
        }
        case Kind::Setup:
            return applySetup(value, options);
        case Kind::Tune: {
            // Lower-cased first, so F1 and f1 mean the same.
            const QString input = value.toLower();
            if (input != u"f1" && input != u"f2") {
                return malformed;
            }
            options.tuned =
                input == u"f1" ? combination::TunedInput::F1 : combination::TunedInput::F2;
            return {};
        }
        case Kind::Track: {
            const QStringList parts = value.split(u':');
            // Only the form is checked here. The texts are kept as typed, for --print-setup to
            // write, and runWindows checks their ranges when it needs the channel; trackError
            // words that failure.
            if (parts.size() != 2 || !StrictNumber(parts[0]) || !StrictNumber(parts[1])) {
                return malformed;
            }
            options.track = std::pair{parts[0], parts[1]};
            return {};
        }
        case Kind::LevelFile:
            return applyLevelFile(row, value, options.levels);
        case Kind::Decibels: {
            const std::optional<double> decibels = StrictNumber(value);
            if (!decibels || !combination::decibelsInRange(*decibels)) {
                return malformed;
            }
            // Four options share this branch and the range check above. The final else is
            // --threshold, the only Decibels row not named before it.
            const std::u16string_view name(row.name);
            if (name == u"--ref-level") {
                options.levels.referenceDbm = *decibels;
            } else if (name == u"--signal-level") {
                options.levels.signalDbm = *decibels;
            } else if (name == u"--outside-table") {
                options.levels.outsideTable = *decibels;
            } else {
                options.levels.threshold = *decibels;
            }
            return {};
        }
        case Kind::Signal: {
            const QString input = value.toLower();
            if (input != u"f1" && input != u"f2") {
                return malformed;
            }
            options.levels.signal =
                input == u"f1" ? combination::SignalInput::F1 : combination::SignalInput::F2;
            return {};
        }
        case Kind::Wanted: {
            // With no --wanted the member stays unset, and levelModel then chooses the product
            // from the sweeps and the band.
            const QString product = value.toLower();
            if (product == u"f1-f2") {
                options.levels.wanted = combination::WantedProduct::F1MinusF2;
            } else if (product == u"f2-f1") {
                options.levels.wanted = combination::WantedProduct::F2MinusF1;
            } else if (product == u"f1+f2") {
                options.levels.wanted = combination::WantedProduct::F1PlusF2;
            } else {
                return malformed;
            }
            return {};
        }
        case Kind::AllProducts:
            options.allProducts = true;
            return {};
        case Kind::Output:
            // The parser has already refused a second, different output, so this never replaces
            // another choice typed on the line.
            options.output = row.output;
            return {};
        case Kind::Help:
            options.help = true;
            return {};
        case Kind::Version:
            options.version = true;
            return {};
    }
    return {};
}

}  // namespace

// Returns either the options or the first error, never both. The loop applies each option as it
// comes and only remembers which ones need company; the checks after the loop compare them, so
// --threshold may stand before the --table it depends on.
ParsedOptions parseSpursOptions(const QStringList& arguments) {
    SpursOptions options;
    // The starting values of the fields, which remain wherever no option or set-up file gives
    // another. The help quotes the same texts as defaults.
    options.texts = combination::startTexts();
    const OptionRow* outputOption = nullptr;
    const OptionRow* sliceOption = nullptr;
    const OptionRow* windowsOption = nullptr;
    const OptionRow* levelOption = nullptr;
    const auto failed = [](OptionError::Problem problem, const QString& option,
                           const QString& value = {}, const QString& other = {}) {
        return ParsedOptions{std::nullopt, OptionError{problem, option, value, other}};
    };
    using Problem = OptionError::Problem;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone dash is refused as a stray argument too. Values that begin with a dash, such as
        // -10:10, do not get here, because the option before them has already consumed them.
        if (!argument.startsWith(u'-') || argument == u"-") {
            return failed(Problem::StrayArgument, {}, argument);
        }
        // Only the first equals sign divides name and value, so --setup=a=b.volnoris opens
        // a=b.volnoris.
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.first(equals);
        const OptionRow* row = findOption(name);
        if (row == nullptr) {
            return failed(Problem::UnknownOption, name);
        }
        QString value;
        if (!takesValue(row->kind)) {
            // Tests for the sign and not for a value, so --csv= is refused as well as --csv=1.
            if (equals >= 0) {
                return failed(Problem::ValueForSwitch, name, argument.sliced(equals + 1));
            }
        } else if (equals >= 0) {
            value = argument.sliced(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken whatever it looks like, since negative numbers begin with
            // a dash too. As a result --limit --csv complains about the value --csv and does not
            // report a missing one.
            value = arguments[++i];
        } else {
            return failed(Problem::MissingValue, name);
        }
        if (row->kind == Kind::Output) {
            // Rows are compared by address, so repeating the same output option is accepted while
            // --csv --count is an error that names both.
            if (outputOption != nullptr && outputOption != row) {
                return failed(Problem::TwoOutputs, name, {}, text(outputOption->name));
            }
            outputOption = row;
        }
        if (row->kind == Kind::From || row->kind == Kind::Limit) {
            sliceOption = row;
        }
        // Only options typed on the line are remembered. A tuned input or a track that comes from
        // a set-up file does not trigger the check below, so one file can serve the windows and a
        // plain search.
        if (row->kind == Kind::Tune || row->kind == Kind::Track) {
            windowsOption = row;
        }
        if (isLevelOption(*row) && std::u16string_view(row->name) != u"--table") {
            levelOption = row;
        }
        if (std::optional<OptionError> error = apply(*row, value, options)) {
            return {std::nullopt, error};
        }
    }
    if (sliceOption != nullptr && outputOption != nullptr && outputOption->output != Output::Csv &&
        outputOption->output != Output::Checksum) {
        return failed(Problem::SliceOfNonLines, text(sliceOption->name), {},
                      text(outputOption->name));
    }
    // A set-up keeps the windows' inputs too.
    const bool windows = outputOption != nullptr && (outputOption->output == Output::Windows ||
                                                     outputOption->output == Output::Profile ||
                                                     outputOption->output == Output::Setup);
    if (windowsOption != nullptr && !windows) {
        return failed(Problem::WindowsOnly, text(windowsOption->name));
    }
    const bool leftOutKept = outputOption == nullptr || outputOption->output == Output::Csv ||
                             outputOption->output == Output::Checksum ||
                             outputOption->output == Output::Windows ||
                             outputOption->output == Output::Profile;
    // outputOption cannot be null inside this branch, because leftOutKept is true when no output
    // was chosen. The outputs refused are the count, the summary and the set-up.
    if (options.allProducts && !leftOutKept) {
        return failed(Problem::LinesOnly, QStringLiteral("--all-products"), {},
                      text(outputOption->name));
    }
    // Tests the final state and not whether --table was typed: a table from a set-up file is
    // enough, and a --table placed before a --setup without levels is gone by now.
    if (levelOption != nullptr && !options.levels.table) {
        return failed(Problem::TableOnly, text(levelOption->name));
    }
    return {options, {}};
}

combination::LevelModel levelModel(const LevelOptions& levels,
                                   const combination::SearchParameters& p) {
    combination::LevelModel model;
    model.signal = levels.signal;
    // A product given by the user wins. Otherwise defaultWanted gets the limits of both sweeps and
    // of the output band to choose from.
    model.wanted = levels.wanted.value_or(combination::defaultWanted(
        p.freq1Min, p.freq1Max, p.freq2Min, p.freq2Max, p.foutMin, p.foutMax));
    // An empty table stands in when none was given, as happens with --all-products alone, so the
    // model can be built without one.
    model.table = levels.table.value_or(combination::SpurTable{});
    model.referenceDbm = levels.referenceDbm;
    model.outsideTable = levels.outsideTable;
    // Without a signal level the signal is taken to be at the level the table was measured at.
    model.signalDbm = levels.signalDbm.value_or(levels.referenceDbm);
    model.signalFilter = levels.signalFilter;
    model.outputFilter = levels.outputFilter;
    return model;
}

QString optionErrorText(const OptionError& error) {
    using Problem = OptionError::Problem;
    const QString option = echoed(error.option);
    // Looked up only for the two messages that end in a description of the right value, and empty
    // for a name that is not in the table.
    const auto need = [&] {
        const OptionRow* row = findOption(error.option);
        return row != nullptr ? needOf(row->kind) : QString();
    };
    switch (error.problem) {
        case Problem::StrayArgument:
            return kProgram + QStringLiteral("лишний аргумент ") + quoted(error.value) + kSeeHelp;
        case Problem::UnknownOption:
            return kProgram + QStringLiteral("неизвестный ключ ") + quoted(error.option) + kSeeHelp;
        case Problem::ValueForSwitch:
            return kProgram + option + u'=' + echoed(error.value) +
                   QStringLiteral(": у этого ключа нет значения");
        case Problem::MissingValue:
            return kProgram + option + QStringLiteral(": нет значения; ") + need();
        case Problem::MalformedValue:
            return kProgram + option + u' ' + quoted(error.value) + QStringLiteral(": ") + need();
        case Problem::TwoOutputs:
            // The option that came first on the line is named first: --csv --count gives "--csv и
            // --count".
            return kProgram + echoed(error.other) + QStringLiteral(" и ") + option +
                   QStringLiteral(": выберите один вид вывода");
        case Problem::SliceOfNonLines:
            return kProgram + option + QStringLiteral(" и ") + echoed(error.other) +
                   QStringLiteral(
                       ": --from и --limit действуют только на строки, --csv и "
                       "--checksum");
        case Problem::WindowsOnly:
            return kProgram + option +
                   QStringLiteral(": действует только с --windows, --profile и --print-setup");
        case Problem::TableOnly:
            return kProgram + option + QStringLiteral(": действует только с --table");
        case Problem::LinesOnly:
            return kProgram + option + QStringLiteral(" и ") + echoed(error.other) +
                   QStringLiteral(
                       ": действует только на строки, --csv, --checksum, --windows и "
                       "--profile");
        case Problem::UnreadableTable:
        // For both kinds of file the reason travels in other, already in words. It is escaped like
        // the path, since it may quote a file name or contents.
        case Problem::UnreadableSetup:
            return kProgram + option + u' ' + quoted(error.value) + QStringLiteral(": ") +
                   echoed(error.other);
    }
    return {};
}

QString trackError(const std::pair<QString, QString>& track,
                   combination::ChannelReading::Problem problem) {
    // The two texts are joined again with the colon, so the message quotes the value in the form
    // the option takes, also when it came from a set-up file.
    const QString given = kProgram + QStringLiteral("--track ") +
                          quoted(track.first + u':' + track.second) + QStringLiteral(": ");
    const QString lowest = combination::lowestText(Field::Freq1Min);
    const QString highest = combination::highestText(Field::Freq1Min);
    // Offset has its own wording; what remains is the width. Both upper bounds are the top of the
    // F1 range, but the width starts at 0 and not at the lowest frequency.
    if (problem == combination::ChannelReading::Problem::Offset) {
        return given + QStringLiteral("смещение должно быть от %1 до %2 МГц").arg(lowest, highest);
    }
    return given + QStringLiteral("полоса должна быть от 0 до %1 МГц").arg(highest);
}

QStringList readingMessages(const combination::Reading& reading, const SpursOptions& options) {
    using Notice = combination::ReadingNotice::Kind;
    // The option and its value, and the set-up file when that gave the value.
    const auto given = [&](const OptionRow& row) {
        // The first field answers for the whole option: a set-up file marks the fields together
        // and an option clears all of its own together, so they share one source.
        const QString& setup = options.setupOf[static_cast<std::size_t>(row.fields[0])];
        return kProgram + text(row.name) + u' ' + quoted(valueOf(row, options.texts)) +
               (setup.isEmpty() ? QString() : QStringLiteral(" из --setup ") + quoted(setup)) +
               QStringLiteral(": ");
    };
    QStringList messages;
    // A reversed range is reported even if the reading failed elsewhere, unlike the changes below,
    // which need the finished parameters.
    for (const combination::ReadingNotice& notice : reading.notices) {
        if (notice.kind == Notice::ReversedRange) {
            messages << given(optionOf(notice.field)) +
                            QStringLiteral("МИН больше МАКС; поиск идёт с этими значениями");
        }
    }
    // Values the search takes otherwise than written, one message per option; only worth
    // telling when the search runs.
    for (const OptionRow& row : kOptions) {
        if (!reading.parameters || !isSearchOption(row.kind)) {
            continue;
        }
        const auto noticed = [&](Notice kind) {
            // A notice names a field, and optionOf leads from it to the row. Comparing addresses
            // works because optionOf returns a reference into the same table this loop walks.
            return std::any_of(reading.notices.begin(), reading.notices.end(), [&](const auto& n) {
                return n.kind == kind && &optionOf(n.field) == &row;
            });
        };
        QStringList changes;
        if (noticed(Notice::Rounded)) {
            changes << (row.kind == Kind::Harmonic ? QStringLiteral("округлено до целого")
                                                   : QStringLiteral("округлено до целых кГц"));
        }
        if (noticed(Notice::ZeroStep)) {
            changes << QStringLiteral("шаг 0 заменён на 0.001 МГц");
        }
        // Collecting first keeps it to one message per option: a sweep with a rounded minimum and
        // a step of 0 gets both remarks in one line, followed by the value in use.
        if (!changes.isEmpty()) {
            messages << given(row) + changes.join(QStringLiteral(", ")) +
                            QStringLiteral("; используется ") + usedValue(row, *reading.parameters);
        }
    }
    // Comes last, after the notices that may help to explain it, and names the option even when
    // the text came from the defaults or a set-up file.
    if (reading.error) {
        messages << kProgram + text(optionOf(reading.error->field).name) + QStringLiteral(": ") +
                        combination::fieldErrorText(*reading.error);
    }
    return messages;
}

QString spursHelp(UiLanguage language) {
    const bool ru = language == UiLanguage::Russian;
    QString help =
        ru ? QStringLiteral(
                 "Использование: volnoris-spurs [КЛЮЧИ]\n"
                 "Ищет комбинационные компоненты m·F1 + n·F2 в полосе выходных частот,\n"
                 "как панель поиска Волнориса, и выводит их. Гармоники одного входа\n"
                 "(m = 0 или n = 0) и произведения порядка 2 (|m| + |n| = 2: сумма\n"
                 "и разности F1 и F2) в список не входят.\n\n"
                 "Параметры поиска (в скобках — значение, когда ключа нет):\n")
           : QStringLiteral(
                 "Usage: volnoris-spurs [OPTIONS]\n"
                 "Finds the combination components m·F1 + n·F2 in an output band,\n"
                 "as Volnoris's search panel does, and writes them out. Harmonics of one\n"
                 "input alone (m = 0 or n = 0) and the products of order 2\n"
                 "(|m| + |n| = 2: the sum and differences of F1 and F2) are not listed.\n\n"
                 "Search parameters (in parentheses: the value when left out):\n");
    const auto addRow = [&](const OptionRow& row) {
        QString option = text(row.name);
        const QString placeholder = placeholderOf(row.kind, text(row.name), language);
        if (!placeholder.isEmpty()) {
            option += u' ' + placeholder;
        }
        QString description = text(ru ? row.helpRu : row.helpEn);
        // The 24 blanks match the column where the description starts: 2 before the option, 21 for
        // its padded name and placeholder, and 1 between. The three numbers have to change
        // together.
        description.replace(u'\n', QStringLiteral("\n") + QString(24, u' '));
        // Padding does not cut: --f1 MIN:MAX:STEP has 17 characters and gets 4 blanks, while a
        // name with placeholder longer than 21 would push its description out of the column.
        help += QStringLiteral("  ") + option.leftJustified(21) + u' ' + description;
        if (isSearchOption(row.kind)) {
            // Taken from the same startTexts that parsing begins with, so the defaults shown
            // cannot drift from those used.
            help += QStringLiteral(" (") + valueOf(row, combination::startTexts()) + u')';
        }
        help += u'\n';
    };
    for (const OptionRow& row : kOptions) {
        // The headings hang on particular rows: this one ends the search parameters and opens the
        // outputs, so --csv has to stay the first output row in the table.
        if (row.kind == Kind::Output && row.output == Output::Csv) {
            help +=
                ru ? QStringLiteral(
                         "Значение — через пробел или «=»: --band -10:10 и --band=-10:10.\n\n"
                         "Вывод (без ключа — строки, как их показывает список панели):\n")
                   : QStringLiteral(
                         "A value follows a blank or \"=\": --band -10:10 and --band=-10:10.\n\n"
                         "Output (by default the lines as the panel's list shows them):\n");
        }
        // Opens the levels section in the same way, so the options that depend on a table belong
        // after this row.
        if (std::u16string_view(row.name) == u"--table") {
            help +=
                ru ? QStringLiteral(
                         "\nУровни (с --table: к строкам добавляется «| Уровень= дБн»,\n"
                         "к --csv и --summary — столбец level_dBc; дБн — относительно\n"
                         "полезного продукта; уровень, которого нет в таблице, неизвестен):\n")
                   : QStringLiteral(
                         "\nLevels (with --table the lines end in \"| Уровень= дБн\", --csv and\n"
                         "--summary gain a level_dBc column; dBc: relative to the wanted\n"
                         "output; a level the table does not hold is unknown):\n");
        }
        // Only a blank line sets --help and --version apart from the levels above them.
        if (row.kind == Kind::Help) {
            help += u'\n';
        }
        addRow(row);
    }
    help +=
        ru ? QStringLiteral(
                 "\nЧастоты, шаги и границы полосы поиск берёт в целых кГц (0.001 МГц): иное\n"
                 "значение округляется, шаг 0 становится 0.001 МГц, гармоника — целым числом;\n"
                 "о каждом таком ключе сообщается в стандартный поток ошибок.\n"
                 "Числа: МГц с точкой, без лишних нулей. Сообщения идут в стандартный поток\n"
                 "ошибок в UTF-8. Коды выхода: 0 — готово (и когда читатель закрыл канал),\n"
                 "1 — вывод не записан или неполон, 2 — ошибка в ключах.\n")
           : QStringLiteral(
                 "\nThe search takes frequencies, steps and band edges in whole kHz (0.001 MHz):\n"
                 "another value is rounded, a step of 0 becomes 0.001 MHz and a harmonic a\n"
                 "whole number, each option so changed with a notice on standard error.\n"
                 "Numbers: MHz with a point and no trailing zeros. Messages go to standard\n"
                 "error in UTF-8, in Russian. Exit status: 0 done (also when the reader closed\n"
                 "the pipe), 1 output not written or incomplete, 2 a usage error.\n");
    return help;
}

}  // namespace volnoris::cli
