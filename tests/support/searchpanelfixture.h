#pragma once

// A search panel shown as its own window with a recorder for its feedback, and the moves
// its tests make: set the fields, search and wait, read and click lines.

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "combination/panel/combinationpanel.h"
#include "tests/support/recordingfeedback.h"

namespace volnoris::testing {

// "Text104=880;Text102=850": field texts written by the program, not typed.
inline void setPanelFields(const QWidget& panel, const QString& assignments) {
    for (const QString& assignment : assignments.split(u';', Qt::SkipEmptyParts)) {
        const QStringList parts = assignment.split(u'=');
        panel.findChild<QLineEdit*>(parts[0])->setText(parts[1]);
    }
}

// Clicks Command102 and waits until the results (or the failure) are on show.
inline bool searchAndWait(CombinationPanel& panel, int timeoutMs = 60000) {
    QSignalSpy finished(&panel, &CombinationPanel::searchFinished);
    QTest::mouseClick(panel.findChild<QPushButton*>(QStringLiteral("Command102")), Qt::LeftButton);
    return !finished.isEmpty() || finished.wait(timeoutMs);
}

struct SearchPanelFixture {
    RecordingFeedback feedback;
    std::unique_ptr<CombinationPanel> panel = std::make_unique<CombinationPanel>(feedback);

    SearchPanelFixture() {
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    }

    template <typename T>
    T* find(const QString& name) const {
        T* child = panel->findChild<T*>(name);
        if (child == nullptr) {
            qFatal("no control %s", qPrintable(name));
        }
        return child;
    }
    QLineEdit* field(const QString& name) const { return find<QLineEdit>(name); }
    QAbstractItemView* list() const { return find<QAbstractItemView>(QStringLiteral("List101")); }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }

    void setFields(const QString& assignments) { setPanelFields(*panel, assignments); }
    void clickSearch() {
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Command102")), Qt::LeftButton);
    }
    bool searchAndWait(int timeoutMs = 60000) { return testing::searchAndWait(*panel, timeoutMs); }

    int rowCount() const { return list()->model()->rowCount(); }
    QString line(int row) const {
        return list()->model()->data(list()->model()->index(row, 0)).toString();
    }
    QStringList lines() const {
        QStringList all;
        for (int row = 0; row < rowCount(); ++row) {
            all.append(line(row));
        }
        return all;
    }
    void clickLine(int row, Qt::KeyboardModifiers modifiers = {}) {
        const QRect place = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, place.center());
    }
    QProgressDialog* progressDialog() const { return panel->findChild<QProgressDialog*>(); }
};

}  // namespace volnoris::testing
