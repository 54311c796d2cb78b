#pragma once

// Qt's own dialogs in Russian. Qt's translations leave a few texts of the file dialog in
// English (a folder's type), and the file list takes sizes and dates from the system's
// locale («21 Dec»); these are worded here. Qt's dialogs get the Russian locale; the
// program's own number texts keep "." whatever it is (NumberText never asks a locale).

#include <QLocale>

class QApplication;
class QFileDialog;

namespace volnoris {

// Russian, Russia.
QLocale dialogLocale();

// Makes the Russian locale the default and installs the texts Qt's translations lack.
void installDialogTexts(QApplication& app);

// The file list of a file dialog with Russian sizes, types and dates once the Russian
// dialog texts are installed; Qt's own (English) list otherwise.
void dialogFileList(QFileDialog& dialog);

}  // namespace volnoris
