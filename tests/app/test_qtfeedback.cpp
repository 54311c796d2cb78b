// The real user feedback: the message box it builds, how it answers, the override
// cursor and the end of the event loop.

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "app/qtfeedback.h"
#include "common/core/numbertext.h"
#include "common/widgets/startup.h"
#include "tests/support/widgettestmain.h"

using volnoris::QtUserFeedback;
using volnoris::UserFeedback;

namespace {

// Runs on the box once it is up, then the box answers to whatever the action did.
void whenBoxIsUp(std::function<void(QMessageBox*)> action) {
    // A timer of zero fires when an event loop next runs, which is the modal box's own loop. So
    // this must be called before showMessage(), which blocks until the box is answered. The action
    // is captured by copy because this function returns before the timer fires. It runs once and
    // has to close the box itself, or showMessage() does not return.
    QTimer::singleShot(0, qApp, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            qFatal("no message box is up");
        }
        action(box);
    });
}

// Counts close events and accepts them, so a window that was merely hidden can be told from one
// that was asked to close.
class CloseCounter : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        event->accept();
    }
};

}  // namespace

// Registers the enum with Qt's type system, which addColumn() and QFETCH need to carry it through
// the data table.
Q_DECLARE_METATYPE(UserFeedback::Buttons)
Q_DECLARE_METATYPE(UserFeedback::Answer)

class QtFeedbackTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests. The Russian captions checked below depend on this translation
    // being in place.
    void initTestCase() { QVERIFY(volnoris::installQtTranslation(*qApp)); }

    void boxShowsTextTitleIconAndRussianButtons() {
        QString title, text, okText, cancelText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool okIsDefault = false;
        // Capturing by reference works because showMessage() returns only after this has run. The
        // values are copied out while the box is up, since the test has no access to it
        // afterwards.
        whenBoxIsUp([&](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            okText = box->button(QMessageBox::Ok)->text();
            cancelText = box->button(QMessageBox::Cancel)->text();
            okIsDefault = box->defaultButton() == box->button(QMessageBox::Ok);
            // The click comes last, as it ends the box and with it the chance to read anything
            // more.
            box->button(QMessageBox::Cancel)->click();
        });
        QtUserFeedback feedback;
        const auto answer =
            feedback.showMessage({QStringLiteral(" Вопрос? "), QStringLiteral(" T "),
                                  UserFeedback::Icon::Question, UserFeedback::Buttons::OkCancel});
        QCOMPARE(answer, UserFeedback::Answer::Cancel);
        QCOMPARE(title, QStringLiteral(" T "));
        QCOMPARE(text, QStringLiteral(" Вопрос? "));
        QCOMPARE(icon, QMessageBox::Question);
        QCOMPARE(okText, QStringLiteral("ОК"));
        QCOMPARE(cancelText, QStringLiteral("Отмена"));
        QVERIFY(okIsDefault);
    }

    void boxWithoutTitleCarriesTheApplicationTitle() {
        QString title;
        // Starts with a value other than the expected Warning, so the comparison passes only if
        // the icon was really read from the box.
        QMessageBox::Icon icon = QMessageBox::Question;
        whenBoxIsUp([&](QMessageBox* box) {
            title = box->windowTitle();
            icon = box->icon();
            QVERIFY(box->button(QMessageBox::Cancel) == nullptr);
            box->button(QMessageBox::Ok)->click();
        });
        QtUserFeedback feedback;
        feedback.showMessage({QStringLiteral("x"), QString(), UserFeedback::Icon::Warning,
                              UserFeedback::Buttons::Ok});
        // The message was given an empty title, so this text has to come from the fallback to the
        // application's title.
        QCOMPARE(title, QStringLiteral("Volnoris"));
        QCOMPARE(icon, QMessageBox::Warning);
    }

    void answers_data() {
        QTest::addColumn<UserFeedback::Buttons>("buttons");
        QTest::addColumn<int>("how");  // 0 Return, 1 Escape, 2 close box
        QTest::addColumn<UserFeedback::Answer>("answer");
        using B = UserFeedback::Buttons;
        using A = UserFeedback::Answer;
        QTest::newRow("Return chooses the default Ok") << B::OkCancel << 0 << A::Ok;
        QTest::newRow("Escape chooses Cancel") << B::OkCancel << 1 << A::Cancel;
        QTest::newRow("close box chooses Cancel") << B::OkCancel << 2 << A::Cancel;
        // With a single button there is nothing to cancel, and Qt lets Escape choose that button,
        // so the answer is Ok rather than Cancel.
        QTest::newRow("Escape on an Ok box is Ok") << B::Ok << 1 << A::Ok;
        QTest::newRow("Return chooses Копировать first") << B::CopySaveCancel << 0 << A::Copy;
        QTest::newRow("Escape leaves copy or save") << B::CopySaveCancel << 1 << A::Cancel;
        QTest::newRow("Return chooses Сохранить… where it is first")
            << B::SaveCancel << 0 << A::Save;
        QTest::newRow("close box leaves save") << B::SaveCancel << 2 << A::Cancel;
    }
    void answers() {
        QFETCH(UserFeedback::Buttons, buttons);
        QFETCH(int, how);
        QFETCH(UserFeedback::Answer, answer);
        // The way of answering is captured by value and decides between closing the box as its
        // close button would and sending it a key.
        whenBoxIsUp([how](QMessageBox* box) {
            if (how == 2) {
                box->close();
            } else {
                QTest::keyClick(box, how == 0 ? Qt::Key_Return : Qt::Key_Escape);
            }
        });
        QtUserFeedback feedback;
        QCOMPARE(feedback.showMessage(
                     {QStringLiteral("?"), QStringLiteral("t"), UserFeedback::Icon::None, buttons}),
                 answer);
    }

    void copyOrSaveButtonsAreRussian() {
        QStringList texts;
        whenBoxIsUp([&](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                texts.append(button->text());
            }
            box->button(QMessageBox::Save)->click();
        });
        QtUserFeedback feedback;
        QCOMPARE(feedback.showMessage({QStringLiteral("?"), QString(), UserFeedback::Icon::None,
                                       UserFeedback::Buttons::CopySaveCancel}),
                 UserFeedback::Answer::Save);
        // Makes the comparison independent of the order in which the box lists its buttons. The
        // sort goes by character code, which puts К before О before С.
        texts.sort();
        QCOMPARE(texts, (QStringList{QStringLiteral("Копировать"), QStringLiteral("Отмена"),
                                     QStringLiteral("Сохранить…")}));
    }

    // Qt's file dialogs as the program opens them: the folder's type, the sizes and the dates
    // in Russian, while the program's numbers keep their ".".
    void fileDialogsSpeakRussian_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("save") << false;
        QTest::newRow("open") << true;
    }

    void fileDialogsSpeakRussian() {
        QFETCH(bool, open);
        // The folder holds exactly one subfolder and one file of 1500 bytes, the two rows the poll
        // waits for. It is removed with everything in it when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        QFile file(dir.filePath(QStringLiteral("data.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1500, 'x')) == 1500);
        file.close();
        QMap<QString, QStringList> rows;  // name: size, type, date
        int polls = 0;
        QTimer poll;
        poll.setInterval(20);
        // Repeats instead of firing once, because Qt's file model reads the folder in the
        // background and its cells fill in over time. The timer runs inside the dialog's own event
        // loop, so it has to be started before the dialog is opened.
        connect(&poll, &QTimer::timeout, &poll, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* view = dialog ? dialog->findChild<QTreeView*>() : nullptr;
            if (view == nullptr) {
                return;
            }
            // The open request names no folder, so the dialog may start elsewhere and is steered
            // here, with the rows read at a later tick. Comparing QFileInfo objects compares the
            // files meant, not the spelling of the paths.
            if (QFileInfo(dialog->directory().path()) != QFileInfo(dir.path())) {
                dialog->setDirectory(dir.path());
                return;
            }
            const QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            // Each tick reads afresh, so half-filled cells from an earlier one do not remain.
            rows.clear();
            for (int r = 0; r < model->rowCount(root); ++r) {
                QStringList cells;
                // Column 0 is the name and becomes the key. Columns 1 to 3 become the cells 0 to
                // 2: size, type and date.
                for (int c = 1; c < 4; ++c) {
                    cells.append(model->index(r, c, root).data().toString());
                }
                rows[model->index(r, 0, root).data().toString()] = cells;
            }
            // The map is sorted, so first() is data.csv and its last cell is the date, which stays
            // empty until the file's details have arrived. The size is tested first, so first() is
            // not called on an empty map. At 20 ms a tick the count gives up after about ten
            // seconds, and the checks below then fail instead of the test hanging.
            if ((rows.size() == 2 && !rows.first().last().isEmpty()) || ++polls > 500) {
                poll.stop();
                // Rejecting the dialog ends its loop and lets the ask call below return.
                dialog->reject();
            }
        });
        poll.start();
        QtUserFeedback feedback;
        const QString filter = QStringLiteral("Таблица CSV (*.csv)");
        if (open) {
            feedback.askOpenFile({QStringLiteral("Открыть"), {filter}});
        } else {
            feedback.askSaveFile({QStringLiteral("Сохранить строки"),
                                  dir.filePath(QStringLiteral("lines.csv")),
                                  {filter},
                                  {QStringLiteral("csv")}});
        }
        QCOMPARE(rows.keys(), (QStringList{QStringLiteral("data.csv"), QStringLiteral("sub")}));
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QCOMPARE(rows[QStringLiteral("sub")][1], QStringLiteral("Папка"));
        // The traditional format divides by 1024: 1500 / 1024 is about 1.46, shown with one
        // decimal and the Russian comma as 1,5 and a unit.
        QCOMPARE(rows[QStringLiteral("data.csv")][0],
                 russian.formattedDataSize(1500, 1, QLocale::DataSizeTraditionalFormat));
        QCOMPARE(rows[QStringLiteral("data.csv")][2],
                 russian.toString(QFileInfo(file).lastModified(), QLocale::ShortFormat));
        // No English word (an abbreviation such as CSV may stay).
        for (const QStringList& cells : rows) {
            // Iterating over the map gives its values only, so the Latin file names, which are the
            // keys, are not examined. The pattern needs at least one small Latin letter: "CSV"
            // passes, "File" does not.
            for (const QString& cell : cells) {
                QVERIFY2(
                    !cell.contains(QRegularExpression(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"))),
                    qPrintable(cell));
            }
        }
        QCOMPARE(QLocale().language(), QLocale::Russian);
        // The default locale would write a comma here, so the point shows that the program's own
        // number text does not follow it.
        QCOMPARE(volnoris::NumberText(1234.5), QStringLiteral("1234.5"));
    }

    // Qt keeps override cursors on a stack. Busy is set twice and Default once, after which no
    // override may remain: a plain push for each call would leave one behind. The second Default
    // checks that restoring with nothing set changes nothing.
    void pointerIsSetNotStacked() {
        QtUserFeedback feedback;
        feedback.setPointer(UserFeedback::Pointer::Busy);
        feedback.setPointer(UserFeedback::Pointer::Busy);
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        feedback.setPointer(UserFeedback::Pointer::Default);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        feedback.setPointer(UserFeedback::Pointer::Default);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Last: once the program has ended, the event loops of this process stay ended.
    void endProgramLeavesTheLoopWithoutCloseHandlers() {
        CloseCounter window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QtUserFeedback feedback;
        bool laterEventRan = false;
        QEventLoop loop;
        // The end has to be requested from inside the running loop, so it is queued before exec()
        // starts.
        QTimer::singleShot(0, &loop, [&] {
            feedback.endProgram();
            // Queued after the end was requested. It must not run, which shows that the loop stops
            // at once instead of working through later events.
            QTimer::singleShot(0, &loop, [&] { laterEventRan = true; });
        });
        QCOMPARE(loop.exec(), 0);
        QVERIFY(!laterEventRan);
        // The window must be gone although its close handler was not called, so a handler that
        // asks a question or refuses to close cannot hold up the end.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.closes, 0);
    }
};

VOLNORIS_WIDGET_TEST_MAIN(QtFeedbackTest)
#include "test_qtfeedback.moc"
