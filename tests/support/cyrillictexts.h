#pragma once

// What a user of the English interface would still read in Russian: every visible text,
// tool tip and accessible name under a widget that holds a Cyrillic letter.

#include <QStringList>

class QWidget;

namespace volnoris::test {

// True when the text holds a Cyrillic letter.
bool holdsCyrillic(const QString& text);

// Each entry names the widget (its object name or class) and the text, one per line.
// Covers windows' titles, labels, buttons, group boxes, tabs, menus and their actions,
// combo box items, line edits' placeholders, text views, item views' headers and cells.
QStringList cyrillicTexts(const QWidget& root);

}  // namespace volnoris::test
