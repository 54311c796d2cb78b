#pragma once

// The program's English texts, built from the Linguist files of this folder into the
// program itself, so that no installed file is needed.

class QCoreApplication;

namespace volnoris {

// Installs the English texts of every area; false if one of them does not load.
bool installEnglishTexts(QCoreApplication& app);

}  // namespace volnoris
