#pragma once

// «Открыть параметры поиска…» and «Сохранить параметры поиска…»: a set-up file read into
// the search panel's fields and the analysis window's, or written from them. Opening fills
// the fields only; the search runs when the user starts it.

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <utility>

#include "combination/engine/spurlevels.h"

namespace volnoris {

class AnalysisWindow;
class CombinationPanel;
class UserFeedback;

// The window program's command line: nothing, or the one set-up file to open (as a file
// manager passes it). Anything else is a usage error.
struct StartArguments {
    QString setupFile;
    bool valid = true;
};
StartArguments readStartArguments(const QStringList& arguments);
QString startUsage();

class SetupActions : public QObject {
    Q_OBJECT
public:
    // A file larger than this is no set-up (one is a few hundred bytes).
    static constexpr qint64 kLargestSetup = 1 << 20;

    SetupActions(UserFeedback& feedback, CombinationPanel& panel, AnalysisWindow& analysis,
                 QObject* parent = nullptr);

    // Reads the set-up at `path` into the fields; a file that is not one, or holds a value
    // the search cannot take, is told in a box and changes nothing. Returns true when read.
    bool openFile(const QString& path);
    // Writes the fields' set-up to `path`; a failure is told in a box.
    bool saveFile(const QString& path);

public slots:
    void open();
    void save();

signals:
    // A set-up was read into the fields: the panel is to be shown.
    void opened();

private:
    void warn(const QString& text);

    UserFeedback& feedback_;
    CombinationPanel& panel_;
    AnalysisWindow& analysis_;
    // The keys a newer version wrote into the last file opened, written back on save.
    QJsonObject otherKeys_;
    // The filters of the last file opened: the window has none, a save keeps them.
    std::pair<combination::RejectionTable, combination::RejectionTable> filters_;
};

}  // namespace volnoris
