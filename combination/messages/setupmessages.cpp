/*
 * Words the reasons why a set-up file is refused and the warning about keys that were not read.
 * setupProblemText picks a sentence by the kind of problem and fills it from the key: partsOfKey
 * and choicesOf say what the key takes, while fieldErrorText and tableErrorText word the details
 * carried by the problem itself. Both public functions only build text and leave showing it to the
 * caller.
 */
#include "combination/messages/setupmessages.h"

#include <QCoreApplication>

#include "combination/messages/searchmessages.h"
#include "common/core/numbertext.h"

namespace volnoris::combination {
namespace {

QString partsOfKey(const QString& key) {
    if (key == u"track") {
        return QCoreApplication::translate("volnoris::SetupMessages", "СМЕЩ:ПОЛОСА");
    }
    // The output range goes by the key of its lower field and has no step, unlike the two sweeps.
    if (key == keyOf(Field::FoutMin)) {
        return QCoreApplication::translate("volnoris::SetupMessages", "МИН:МАКС");
    }
    // A key not matched so far is described as a sweep of three parts, so a new key of another
    // shape needs its own test above.
    return key == keyOf(Field::Harm1Max) || key == keyOf(Field::Harm2Max)
               ? QCoreApplication::translate("volnoris::SetupMessages", "одно число")
               : QCoreApplication::translate("volnoris::SetupMessages", "МИН:МАКС:ШАГ");
}

// What a key of a few values or of a number takes.
QString choicesOf(const QString& key) {
    if (key == u"tune" || key == u"signal") {
        return QCoreApplication::translate("volnoris::SetupMessages", "f1 или f2");
    }
    if (key == u"wanted") {
        return QCoreApplication::translate("volnoris::SetupMessages", "f1-f2, f2-f1 или f1+f2");
    }
    if (key == u"track") {
        return QCoreApplication::translate("volnoris::SetupMessages",
                                           "СМЕЩ:ПОЛОСА в МГц (полоса не меньше 0)");
    }
    // Reached by each key not named above, so a new key with a fixed set of values has to be
    // tested before this line.
    return QCoreApplication::translate("volnoris::SetupMessages", "число в дБ или ничего");
}

}  // namespace

QString setupProblemText(const SetupProblem& problem, const QString& name) {
    // Each kind returns its own sentence except Refused, which leaves the switch for the text
    // below it.
    switch (problem.kind) {
        case SetupProblem::Kind::NotJson:
        case SetupProblem::Kind::NotASetup:
            return QCoreApplication::translate("volnoris::SetupMessages",
                                               "Файл «%1» не содержит параметров поиска Volnoris.")
                .arg(name);
        // Name and key are put in by one arg call: a file called "a%2.json" keeps its name as it
        // is.
        case SetupProblem::Kind::NotText:
            return QCoreApplication::translate(
                       "volnoris::SetupMessages",
                       "В файле «%1» значение ключа «%2» должно быть текстом.")
                .arg(name, problem.key);
        case SetupProblem::Kind::WrongParts:
            return QCoreApplication::translate("volnoris::SetupMessages",
                                               "В файле «%1» ключ «%2» должен содержать %3.")
                .arg(name, problem.key, partsOfKey(problem.key));
        // Same sentence as for WrongParts, but the last part lists the values allowed, not the
        // shape.
        case SetupProblem::Kind::BadChoice:
            return QCoreApplication::translate("volnoris::SetupMessages",
                                               "В файле «%1» ключ «%2» должен содержать %3.")
                .arg(name, problem.key, choicesOf(problem.key));
        case SetupProblem::Kind::BadTable:
            // Without table details the sentence ends with nothing after the colon.
            return QCoreApplication::translate("volnoris::SetupMessages",
                                               "В файле «%1» ключ «%2»: %3.")
                .arg(name, problem.key, problem.table ? tableErrorText(*problem.table) : QString());
        // %3 stands twice in the sentence, so one argument fills both the lower and the upper
        // limit.
        case SetupProblem::Kind::OutOfRange:
            return QCoreApplication::translate("volnoris::SetupMessages",
                                               "В файле «%1» ключ «%2»: нужно число от -%3 до %3.")
                .arg(name, problem.key, NumberText(kLargestDecibels));
        case SetupProblem::Kind::Refused:
            break;
    }
    const QString field = problem.field ? fieldErrorText(*problem.field) : QString();
    return QCoreApplication::translate("volnoris::SetupMessages", "В файле «%1» ключ «%2»: %3")
        .arg(name, problem.key, field);
}

QString unknownKeysText(const SetupReading& reading, const QString& name) {
    // The version is looked at only after this test: a newer file whose keys are all known gives
    // no warning.
    if (reading.unknownKeys.isEmpty()) {
        return {};
    }
    QStringList quoted;
    for (const QString& key : reading.unknownKeys) {
        // Keys are quoted one by one before joining, so two of them read «a», «b».
        quoted << QCoreApplication::translate("volnoris::SetupMessages", "«%1»").arg(key);
    }
    const QString keys = quoted.join(QStringLiteral(", "));
    if (reading.version > kSetupVersion) {
        return QCoreApplication::translate(
                   "volnoris::SetupMessages",
                   "Файл «%1» записан более новой версией программы (версия формата %2). "
                   "Не прочитаны ключи %3; при сохранении они будут записаны без изменений.")
            .arg(name, NumberText(reading.version), keys);
    }
    return QCoreApplication::translate(
               "volnoris::SetupMessages",
               "В файле «%1» есть незнакомые ключи %2; при сохранении они будут записаны "
               "без изменений.")
        .arg(name, keys);
}

}  // namespace volnoris::combination
