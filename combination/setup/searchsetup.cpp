/*
 * Converts a search set-up to and from JSON bytes, and search parameters to a shell command.
 * readSetup checks the keys in a fixed order and stops at the first value it cannot take;
 * setupBytes writes the known keys first and then those carried over in otherKeys. Both walk the
 * same key tables, so one row serves reading and writing alike. Texts are kept as typed and parsed
 * only to check them, so a set-up that is read and written again keeps the user's spelling of its
 * numbers.
 */
#include "combination/setup/searchsetup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <span>

#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

// These strings are the file format itself. Renaming a key makes readSetup treat the old one as
// unknown, and changing the format name makes it refuse earlier files.
const QString kFormat = QStringLiteral("volnoris-setup");
const QString kFormatKey = QStringLiteral("format");
const QString kVersionKey = QStringLiteral("version");
const QString kMaxOrderKey = QStringLiteral("max-order");
const QString kTuneKey = QStringLiteral("tune");
const QString kTrackKey = QStringLiteral("track");
const QString kTableKey = QStringLiteral("table");
const QString kThresholdKey = QStringLiteral("threshold");
const QString kSignalKey = QStringLiteral("signal");
const QString kWantedKey = QStringLiteral("wanted");
const QString kSignalFilterKey = QStringLiteral("signal-filter");
const QString kOutputFilterKey = QStringLiteral("output-filter");
// The level fields as typed, by key.
constexpr std::array<std::pair<const char16_t*, QString SearchSetup::Levels::*>, 3> kLevelTexts = {{
    {u"ref-level", &SearchSetup::Levels::referenceDbm},
    {u"signal-level", &SearchSetup::Levels::signalDbm},
    {u"outside-table", &SearchSetup::Levels::outsideTable},
}};
// The wanted products by their option values.
constexpr std::array<std::pair<const char16_t*, WantedProduct>, 3> kWantedValues = {{
    {u"f1-f2", WantedProduct::F1MinusF2},
    {u"f2-f1", WantedProduct::F2MinusF1},
    {u"f1+f2", WantedProduct::F1PlusF2},
}};

// The search's texts by key, as the command line's options group them.
struct RangeKey {
    // How the row reads in a file; keyText turns it into a QString for look-ups.
    const char16_t* key;
    std::array<Field, 3> fields;
    // How many entries of `fields` count. The rest are value-initialized and look like real
    // fields, so loops must stop at this number, as fieldsOf does.
    qsizetype parts;
};
// The row order is the order in which readSetup checks the ranges and setupBytes writes them. The
// order inside a row is the order of the parts in the value.
constexpr std::array<RangeKey, 5> kRangeKeys = {{
    {u"f1", {Field::Freq1Min, Field::Freq1Max, Field::Freq1Step}, 3},
    {u"f2", {Field::Freq2Min, Field::Freq2Max, Field::Freq2Step}, 3},
    {u"h1", {Field::Harm1Max}, 1},
    {u"h2", {Field::Harm2Max}, 1},
    {u"band", {Field::FoutMin, Field::FoutMax}, 2},
}};

QString keyText(const RangeKey& range) {
    return QString::fromUtf16(range.key);
}

std::span<const Field> fieldsOf(const RangeKey& range) {
    return std::span<const Field>(range.fields.data(), static_cast<std::size_t>(range.parts));
}

// Collects the texts in the order of the row's fields, the same order in which readSetup stores
// the parts, so a value written from here lands in the same fields again.
QStringList textsOf(const SearchTexts& texts, const RangeKey& range) {
    QStringList parts;
    for (Field field : fieldsOf(range)) {
        parts.append(texts.*textOf(field));
    }
    return parts;
}

// The parts of a range value: "a:b:c", or a list of strings where a text holds a ':'.
std::optional<QStringList> partsOf(const QJsonValue& value, const RangeKey& range) {
    if (value.isString()) {
        const QString text = value.toString();
        // A one-part value is not split, so a ':' in it stays in its text. Splitting keeps empty
        // parts: "88::0.1" gives three, the middle one empty, and so still has the right count for
        // a three-part range.
        return range.parts == 1 ? QStringList{text} : text.split(u':');
    }
    if (!value.isArray()) {
        return std::nullopt;
    }
    QStringList parts;
    for (const QJsonValue& part : value.toArray()) {
        // One element that is not a string refuses the whole list; the caller reports it as
        // NotText.
        if (!part.isString()) {
            return std::nullopt;
        }
        parts.append(part.toString());
    }
    return parts;
}

bool holdsSeparator(const QStringList& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [](const QString& part) { return part.contains(u':'); });
}

QByteArray jsonOf(const QJsonValue& value) {
    // A JSON document holds an array or an object at its top, so a single value is wrapped in a
    // list first. The text "a" becomes ["a"], and cutting one byte from each end leaves "a" with
    // its quotes and escapes.
    QByteArray bytes = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return bytes.mid(1, bytes.size() - 2);  // without the list's brackets
}

QJsonValue rangeValue(const QStringList& parts) {
    // Joining parts that hold a ':' would change their number on reading: "1:2" and "3" would
    // become "1:2:3", three parts instead of two. A single part needs no list, because partsOf
    // does not split it.
    if (parts.size() > 1 && holdsSeparator(parts)) {
        return QJsonArray::fromStringList(parts);
    }
    return parts.join(u':');
}

// A reading that holds only a problem: no set-up, and the version left at 0.
SetupReading problem(SetupProblem::Kind kind, const QString& key = {}) {
    SetupReading reading;
    reading.problem = SetupProblem{kind, key, std::nullopt, std::nullopt};
    return reading;
}

// The keys that readLevels reads and addLevels writes, the threshold among them although it is
// stored outside the levels.
bool levelKey(const QString& key) {
    return key == kTableKey || key == kThresholdKey || key == kSignalKey || key == kWantedKey ||
           key == kSignalFilterKey || key == kOutputFilterKey ||
           std::any_of(kLevelTexts.begin(), kLevelTexts.end(),
                       [&](const auto& text) { return QString::fromUtf16(text.first) == key; });
}

// Each key that is read or written by name must be covered here. One left out would also be
// collected in otherKeys and reported as unknown, and setupBytes would write it twice.
bool knownKey(const QString& key) {
    return key == kFormatKey || key == kVersionKey || key == kMaxOrderKey || key == kTuneKey ||
           key == kTrackKey || levelKey(key) ||
           std::any_of(kRangeKeys.begin(), kRangeKeys.end(),
                       [&](const RangeKey& range) { return keyText(range) == key; });
}

// An input named "f1" or "f2" (either case): whether it is F1; none for anything else.
std::optional<bool> isF1(const QJsonValue& value) {
    // A value that is not a string gives an empty text here and so ends up as none. choiceProblem
    // then tells the two cases apart for the message.
    const QString input = value.toString().toLower();
    if (input != u"f1" && input != u"f2") {
        return std::nullopt;
    }
    return input == u"f1";
}

// A value that is none of a key's choices: a text of another value, or no text at all.
SetupProblem::Kind choiceProblem(const QJsonValue& value) {
    return value.isString() ? SetupProblem::Kind::BadChoice : SetupProblem::Kind::NotText;
}

// A text that is empty or a number: the level fields and the threshold.
bool numberOrEmpty(const QString& text) {
    return text.trimmed().isEmpty() || StrictNumber(text).has_value();
}

// The level keys of a set-up; a problem when one holds what the levels cannot take.
std::optional<SetupProblem> readLevels(const QJsonObject& object, SearchSetup& setup) {
    const auto fail = [](SetupProblem::Kind kind, const QString& key,
                         std::optional<TableError> table = {}) {
        return SetupProblem{kind, key, std::nullopt, table};
    };
    // The threshold does not depend on a table, so it is read before the return for a missing one.
    const QJsonValue threshold = object.value(kThresholdKey);
    if (!threshold.isUndefined()) {
        if (!threshold.isString()) {
            return fail(SetupProblem::Kind::NotText, kThresholdKey);
        }
        if (!numberOrEmpty(threshold.toString())) {
            return fail(SetupProblem::Kind::BadChoice, kThresholdKey);
        }
        setup.threshold = threshold.toString();
    }
    const QJsonValue table = object.value(kTableKey);
    if (table.isUndefined()) {
        return std::nullopt;  // no levels: the other level keys say nothing
    }
    if (!table.isString()) {
        return fail(SetupProblem::Kind::NotText, kTableKey);
    }
    // Filled on the side and assigned to the set-up only at the end, so a problem on the way never
    // leaves half-read levels in it.
    SearchSetup::Levels levels;
    const SpurTableReading read = readSpurTable(table.toString());
    // The table's own error goes along with the problem, so the caller can name the cell at fault.
    if (!read.table) {
        return fail(SetupProblem::Kind::BadTable, kTableKey, read.error);
    }
    levels.table = *read.table;
    for (const auto& [key, text] : kLevelTexts) {
        const QJsonValue value = object.value(QString::fromUtf16(key));
        if (value.isUndefined()) {
            continue;
        }
        if (!value.isString()) {
            return fail(SetupProblem::Kind::NotText, QString::fromUtf16(key));
        }
        // The text is checked in two steps with different answers: one that is no number is
        // BadChoice, and a number outside the decibel range is OutOfRange. An empty text is
        // accepted and stored as not given.
        if (!numberOrEmpty(value.toString())) {
            return fail(SetupProblem::Kind::BadChoice, QString::fromUtf16(key));
        }
        if (const std::optional<double> level = StrictNumber(value.toString());
            level && !decibelsInRange(*level)) {
            return fail(SetupProblem::Kind::OutOfRange, QString::fromUtf16(key));
        }
        levels.*text = value.toString();
    }
    // Without this key the signal stays at F1, the default of Levels.
    if (const QJsonValue signal = object.value(kSignalKey); !signal.isUndefined()) {
        const std::optional<bool> f1 = isF1(signal);
        if (!f1) {
            return fail(choiceProblem(signal), kSignalKey);
        }
        levels.signal = *f1 ? SignalInput::F1 : SignalInput::F2;
    }
    if (const QJsonValue wanted = object.value(kWantedKey); !wanted.isUndefined()) {
        // The value is lowered before comparing, so "F1-F2" finds "f1-f2". A value that is not a
        // string becomes an empty text, matches no row and is reported as NotText.
        const auto found = std::find_if(kWantedValues.begin(), kWantedValues.end(), [&](auto& w) {
            return QString::fromUtf16(w.first) == wanted.toString().toLower();
        });
        if (found == kWantedValues.end()) {
            return fail(choiceProblem(wanted), kWantedKey);
        }
        levels.wanted = found->second;
    }
    // Each key is paired with the member it fills, so both filters go through the same checks. A
    // missing key leaves its filter empty.
    for (const auto& [key, filter] :
         {std::pair{kSignalFilterKey, &SearchSetup::Levels::signalFilter},
          std::pair{kOutputFilterKey, &SearchSetup::Levels::outputFilter}}) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined()) {
            continue;
        }
        if (!value.isString()) {
            return fail(SetupProblem::Kind::NotText, key);
        }
        const RejectionReading rejection = readRejectionTable(value.toString());
        if (!rejection.table) {
            return fail(SetupProblem::Kind::BadTable, key, rejection.error);
        }
        levels.*filter = *rejection.table;
    }
    setup.levels = levels;
    return std::nullopt;
}

// Passes the keys to `add` in file order and leaves out empty texts and empty filters. readLevels
// takes a missing key as the same empty value, so nothing is lost by that.
void addLevels(const SearchSetup& setup,
               const std::function<void(const QString&, const QJsonValue&)>& add) {
    if (!setup.threshold.isEmpty()) {
        add(kThresholdKey, setup.threshold);
    }
    if (!setup.levels) {
        return;
    }
    const SearchSetup::Levels& levels = *setup.levels;
    add(kTableKey, spurTableText(levels.table));
    for (const auto& [key, text] : kLevelTexts) {
        if (!(levels.*text).isEmpty()) {
            add(QString::fromUtf16(key), levels.*text);
        }
    }
    add(kSignalKey, levels.signal == SignalInput::F1 ? QStringLiteral("f1") : QStringLiteral("f2"));
    for (const auto& [name, product] : kWantedValues) {
        // An unset `wanted` equals none of the products, so no key is written and the next reading
        // finds it unset again.
        if (levels.wanted == product) {
            add(kWantedKey, QString::fromUtf16(name));
        }
    }
    if (!levels.signalFilter.empty()) {
        add(kSignalFilterKey, rejectionTableText(levels.signalFilter));
    }
    if (!levels.outputFilter.empty()) {
        add(kOutputFilterKey, rejectionTableText(levels.outputFilter));
    }
}

}  // namespace

// Goes through the rows until one holds the field, so Freq1Step gives "f1". readSetup uses it to
// turn a refused field into the key to blame. A field in no row gives an empty text.
QString keyOf(Field field) {
    for (const RangeKey& range : kRangeKeys) {
        const std::span<const Field> fields = fieldsOf(range);
        if (std::find(fields.begin(), fields.end(), field) != fields.end()) {
            return keyText(range);
        }
    }
    return {};
}

// Checks the envelope, the ranges, the order limit, the tuned input, the track and the levels,
// then all the search texts together. The first problem ends it, so a file with several shows one
// at a time.
SetupReading readSetup(const QByteArray& bytes) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        return problem(SetupProblem::Kind::NotJson);
    }
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(kVersionKey);
    // The version must be a JSON number, whole and at least 1: 1.5 and the string "1" are refused.
    // There is no upper limit, so a file marked 2 is read too, and its extra keys are kept further
    // down.
    if (object.value(kFormatKey).toString() != kFormat || !version.isDouble() ||
        version.toDouble() < 1 || version.toDouble() != std::floor(version.toDouble())) {
        return problem(SetupProblem::Kind::NotASetup);
    }
    SetupReading reading;
    reading.version = version.toInt();
    SearchSetup setup;
    for (const RangeKey& range : kRangeKeys) {
        const QJsonValue value = object.value(keyText(range));
        if (value.isUndefined()) {
            continue;  // the start value
        }
        const std::optional<QStringList> parts = partsOf(value, range);
        if (!parts) {
            return problem(SetupProblem::Kind::NotText, keyText(range));
        }
        // For example, "f1": "88:108" has two parts where three are needed. This check must come
        // before the loop, which indexes the parts up to the row's count.
        if (parts->size() != range.parts) {
            return problem(SetupProblem::Kind::WrongParts, keyText(range));
        }
        for (qsizetype i = 0; i < range.parts; ++i) {
            // Stored without looking at the number; readParameters judges all the fields together
            // later.
            setup.texts.*textOf(range.fields[static_cast<std::size_t>(i)]) = (*parts)[i];
        }
    }
    const QJsonValue maxOrder = object.value(kMaxOrderKey);
    if (!maxOrder.isUndefined() && !maxOrder.isString()) {
        return problem(SetupProblem::Kind::NotText, kMaxOrderKey);
    }
    // A missing key gives an empty text here, the same as no limit. The text is not checked as a
    // number.
    setup.maxOrder = maxOrder.toString();
    const QJsonValue tune = object.value(kTuneKey);
    if (!tune.isUndefined()) {
        const std::optional<bool> f1 = isF1(tune);
        if (!f1) {
            return problem(choiceProblem(tune), kTuneKey);
        }
        setup.tune = *f1 ? TunedInput::F1 : TunedInput::F2;
    }
    const QJsonValue track = object.value(kTrackKey);
    if (!track.isUndefined()) {
        // The track is no row of the table because it maps to no search field. partsOf looks only
        // at the count, so a temporary row with no fields is enough to accept both the text and
        // the list form.
        const std::optional<QStringList> parts = partsOf(track, {u"track", {}, 2});
        if (!parts) {
            return problem(SetupProblem::Kind::NotText, kTrackKey);
        }
        if (parts->size() != 2) {
            return problem(SetupProblem::Kind::WrongParts, kTrackKey);
        }
        // Both texts must be numbers, and together they must make a channel that readChannel
        // accepts. Either failure is reported as BadChoice.
        if (!StrictNumber((*parts)[0]) || !StrictNumber((*parts)[1]) ||
            readChannel((*parts)[0], (*parts)[1]).problem != ChannelReading::Problem::None) {
            return problem(SetupProblem::Kind::BadChoice, kTrackKey);
        }
        setup.track = std::pair{(*parts)[0], (*parts)[1]};
    }
    if (const std::optional<SetupProblem> bad = readLevels(object, setup)) {
        // From here on a problem is returned in `reading`, which already holds the version, unlike
        // the earlier returns through problem().
        reading.problem = bad;
        return reading;
    }
    // The texts include the start values of ranges the file left out, so a file with only "f1" is
    // checked together with the default "f2" and "band".
    const Reading parameters = readParameters(setup.texts);
    if (parameters.error) {
        reading.problem = SetupProblem{SetupProblem::Kind::Refused, keyOf(parameters.error->field),
                                       parameters.error, std::nullopt};
        return reading;
    }
    // QJsonObject iterates in key order, which is what makes unknownKeys sorted.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!knownKey(it.key())) {
            setup.otherKeys.insert(it.key(), it.value());
            reading.unknownKeys.append(it.key());
        }
    }
    // The set-up is handed over only after the last check, so a reading holds either a set-up or a
    // problem, not both.
    reading.setup = setup;
    return reading;
}

// The object is put together by hand because QJsonObject would sort the keys by name and lose the
// order below.
QByteArray setupBytes(const SearchSetup& setup) {
    QByteArray bytes = "{\n";
    const auto add = [&bytes](const QString& key, const QJsonValue& value) {
        // The opening brace and line break are two bytes, so anything longer means an entry is
        // already there and a comma must come first.
        if (bytes.size() > 2) {
            bytes += ",\n";
        }
        bytes += "    " + jsonOf(key) + ": " + jsonOf(value);
    };
    add(kFormatKey, kFormat);
    // A set-up does not carry the version it was read from, so this is the current number whatever
    // the file said.
    add(kVersionKey, kSetupVersion);
    for (const RangeKey& range : kRangeKeys) {
        add(keyText(range), rangeValue(textsOf(setup.texts, range)));
    }
    add(kMaxOrderKey, setup.maxOrder);
    add(kTuneKey, setup.tune == TunedInput::F1 ? QStringLiteral("f1") : QStringLiteral("f2"));
    if (setup.track) {
        add(kTrackKey, rangeValue({setup.track->first, setup.track->second}));
    }
    addLevels(setup, add);
    for (auto it = setup.otherKeys.begin(); it != setup.otherKeys.end(); ++it) {
        // Guards against a known key placed in otherKeys by a caller, which would appear twice in
        // the object.
        if (!knownKey(it.key())) {
            add(it.key(), it.value());
        }
    }
    return bytes + "\n}\n";
}

QString shellWord(const QString& word) {
    const auto safe = [](QChar c) {
        // The ASCII ranges are spelled out because QChar's letter test would also take letters of
        // other scripts. The ':' is in the list, so a range such as 88:108:0.1 stays unquoted.
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
               QStringView(u"_@%+=:,./-").contains(c);
    };
    // An empty word must be quoted, or it would vanish from the command instead of being an empty
    // argument.
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), safe)) {
        return word;
    }
    QString quoted = word;
    // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote is
    // added and the text is opened again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

QString spursCommand(const SearchParameters& parameters, std::optional<int> maxOrder) {
    // The divisor is a double, so the fraction survives: 88100 becomes 88.1, where integer
    // division would give 88.
    const auto mhz = [](std::int32_t khz) { return NumberText(khz / 1000.0); };
    const auto range = [&](std::initializer_list<std::int32_t> khz) {
        QStringList parts;
        for (std::int32_t value : khz) {
            parts.append(mhz(value));
        }
        return shellWord(parts.join(u':'));
    };
    const SearchParameters& p = parameters;
    QString command = QStringLiteral("volnoris-spurs --f1 ") +
                      range({p.freq1Min, p.freq1Max, p.freq1Step}) + QStringLiteral(" --f2 ") +
                      range({p.freq2Min, p.freq2Max, p.freq2Step}) + QStringLiteral(" --h1 ") +
                      NumberText(p.harm1Max) + QStringLiteral(" --h2 ") + NumberText(p.harm2Max) +
                      QStringLiteral(" --band ") + range({p.foutMin, p.foutMax});
    if (maxOrder) {
        // No listed line is of an order below 3, so any limit below 0 lists what 0 does.
        command += QStringLiteral(" --max-order ") + NumberText(std::max(*maxOrder, 0));
    }
    return command;
}

}  // namespace volnoris::combination
