/*
 * Gathers the Cyrillic texts of a widget tree into one list. The entry function visits the root
 * and then its descendants; for each, a collector tests the properties common to widgets, then the
 * contents peculiar to its class, then its actions, following their menus. Every text passes
 * through one check that appends to a shared list, so the result is in visiting order and may hold
 * repeats.
 */
#include "tests/support/cyrillictexts.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>

namespace volnoris::test {
// One letter is enough. Digits, spaces and punctuation belong to no single script, so they do not
// count, and an empty text gives false.
bool holdsCyrillic(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

namespace {

class Collector {
public:
    void check(const QObject& owner, const char* what, const QString& text) {
        if (holdsCyrillic(text)) {
            // Falls back to the class name, giving entries such as "QLabel text: Имя".
            const QString name = owner.objectName().isEmpty()
                                     ? QString::fromLatin1(owner.metaObject()->className())
                                     : owner.objectName();
            found_ << name + u' ' + QString::fromLatin1(what) + QStringLiteral(": ") + text;
        }
    }

    void checkAction(const QAction& action) {
        check(action, "action text", action.text());
        // Qt derives a tool tip from the action's text when none is set, so one Russian action can
        // give two entries.
        check(action, "action tool tip", action.toolTip());
        check(action, "action status tip", action.statusTip());
        // Recurses through checkWidget, whose loop over actions comes back here for submenus. A
        // menu that is also a descendant of the root is visited again there.
        if (QMenu* menu = action.menu()) {
            checkWidget(*menu);
        }
    }

    void checkModel(const QObject& owner, const QAbstractItemModel* model) {
        // A view may have no model set.
        if (model == nullptr) {
            return;
        }
        for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            for (int column = 0; column < model->columnCount(); ++column) {
                check(owner, "header", model->headerData(column, Qt::Horizontal, role).toString());
            }
            // Stops at 200 rows to bound the work on long models, so text further down is not
            // reported. Only top-level rows are read; children in a tree are not.
            for (int row = 0; row < std::min(model->rowCount(), 200); ++row) {
                check(owner, "row header", model->headerData(row, Qt::Vertical, role).toString());
                for (int column = 0; column < model->columnCount(); ++column) {
                    // A value that has no text form becomes an empty string and passes.
                    check(owner, "cell", model->index(row, column).data(role).toString());
                }
            }
        }
    }

    // Looks at this widget alone, apart from its menus; child widgets are left to the caller.
    void checkWidget(const QWidget& widget) {
        check(widget, "window title", widget.windowTitle());
        check(widget, "tool tip", widget.toolTip());
        check(widget, "status tip", widget.statusTip());
        check(widget, "what's this", widget.whatsThis());
        check(widget, "accessible name", widget.accessibleName());
        check(widget, "accessible description", widget.accessibleDescription());
        checkContents(widget);
        for (const QAction* action : widget.actions()) {
            checkAction(*action);
        }
    }

    QStringList found() const { return found_; }

private:
    void checkContents(const QWidget& widget) {
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            check(widget, "text", label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            check(widget, "text", button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
            check(widget, "title", group->title());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
            check(widget, "text", edit->text());
            check(widget, "placeholder", edit->placeholderText());
        } else if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) {
            check(widget, "text", text->toPlainText());
            check(widget, "placeholder", text->placeholderText());
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget)) {
            check(widget, "text", plain->toPlainText());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                check(widget, "item", combo->itemText(i));
                check(widget, "item tool tip", combo->itemData(i, Qt::ToolTipRole).toString());
            }
        } else if (const auto* tabs = qobject_cast<const QTabWidget*>(&widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(widget, "tab", tabs->tabText(i));
                check(widget, "tab tool tip", tabs->tabToolTip(i));
            }
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(&widget)) {
            // A table's header is an item view too, on the table's own model; reading it as well
            // would report the same cells again.
            if (qobject_cast<const QHeaderView*>(&widget) == nullptr) {
                checkModel(widget, view->model());
            }
        }
    }

    QStringList found_;
};

}  // namespace

QStringList cyrillicTexts(const QWidget& root) {
    Collector collector;
    collector.checkWidget(root);
    // findChildren goes down all levels but leaves out the root, hence the separate call above.
    // Hidden widgets are included.
    for (const QWidget* child : root.findChildren<QWidget*>()) {
        collector.checkWidget(*child);
    }
    return collector.found();
}

}  // namespace volnoris::test
