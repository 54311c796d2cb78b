/*
 * Rewords in Russian what Qt's file dialog would otherwise show in English or in the system's
 * format. A translator answers for six file type names, and a proxy model over the dialog's file
 * list reformats the size and date columns. installDialogTexts() sets a file-wide flag that
 * dialogFileList() reads, so a dialog prepared before that call keeps Qt's own list.
 */
#include "common/widgets/qtdialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QTranslator>

namespace volnoris {
namespace {

// The texts of Qt's file icon provider that its Russian translation lacks.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // A QTranslator with no file loaded counts as empty, and installTranslator() then returns
    // false and sends no LanguageChange event.
    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null string sends Qt on to the translators installed earlier, so texts of other
        // contexts keep their translation.
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return {};
        }
        static const std::pair<const char*, const char16_t*> kTexts[] = {
            {"Folder", u"Папка"},   {"File", u"Файл"},       {"Drive", u"Диск"},
            {"Shortcut", u"Ярлык"}, {"Alias", u"Псевдоним"}, {"Unknown", u"Неизвестно"}};
        for (const auto& [english, russian] : kTexts) {
            if (qstrcmp(source, english) == 0) {
                return QString::fromUtf16(russian);
            }
        }
        return {};
    }
};

// Qt's file list formats sizes and dates by the system's locale: here by the Russian one.
class RussianFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Names (column 0) and types (column 2) stay as Qt gives them; the types get their Russian
        // words through the translator.
        if (files == nullptr || role != Qt::DisplayRole || index.column() == 0 ||
            index.column() == 2) {
            return QIdentityProxyModel::data(index, role);
        }
        const QFileInfo info = files->fileInfo(mapToSource(index));
        const QLocale russian = dialogLocale();
        if (index.column() == 1) {
            // Folders show no size. For files the units step by 1024, so 1536 bytes shows as 1,5
            // kilobytes.
            return info.isDir() ? QString()
                                : russian.formattedDataSize(info.size(), 1,
                                                            QLocale::DataSizeTraditionalFormat);
        }
        if (index.column() == 3) {
            return russian.toString(info.lastModified(), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

bool russianDialogs = false;

}  // namespace

QLocale dialogLocale() {
    return QLocale(QLocale::Russian, QLocale::Russia);
}

void installDialogTexts(QApplication& app) {
    QLocale::setDefault(dialogLocale());
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    russianDialogs = true;
}

void dialogFileList(QFileDialog& dialog) {
    if (!russianDialogs) {
        return;
    }
    dialog.setLocale(dialogLocale());
    dialog.setProxyModel(new RussianFileList(&dialog));
}

}  // namespace volnoris
