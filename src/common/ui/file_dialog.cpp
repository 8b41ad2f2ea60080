// Qt's file dialog with a file's size and date in Italian and its columns fitted to their texts.
#include "common/ui/file_dialog.h"

#include "common/ui/italian_ui.h"

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>

namespace brenvik {

namespace {

// The columns of Qt's file model.
enum Column { kName = 0, kSize = 1, kType = 2, kDate = 3 };

// Qt's file model writes a size and a date in the system's language, and a folder's type in English;
// this view of it writes them in the programs' own.
class ItalianFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() != kName) {
            const QModelIndex file = mapToSource(index);
            if (index.column() == kDate) return fileDialogDate(files->lastModified(file));
            if (index.column() == kType && files->isDir(file)) return QStringLiteral("Cartella");
            if (index.column() == kSize && !files->isDir(file)) return fileDialogSize(files->size(file));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The width a cell of `view` needs to show `text` whole, by the style's own measure.
int cellWidth(const QTreeView& view, const QString& text) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

// Fits the columns each time the dialog opens, once its layout has given the view its width.
class ColumnFitter final : public QObject {
public:
    ColumnFitter(QFileDialog& dialog, QTreeView& view) : QObject(&dialog), dialog_(dialog), view_(view) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) fit();
        return false;
    }

private:
    void fit() {
        QHeaderView& header = *view_.header();
        auto fitColumn = [&](int column, const QString& widest) {
            header.resizeSection(column, std::max(header.sectionSizeHint(column), cellWidth(view_, widest)));
            return header.sectionSize(column);
        };
        // The widest size is four digits and two decimals; the files these dialogs list are text.
        const int details =
            fitColumn(kSize, fileDialogSize((qint64(1) << 40) - 1)) +
            fitColumn(kType, QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment()) +
            fitColumn(kDate, fileDialogDate(QDateTime(QDate(2000, 12, 28), QTime(20, 58))));
        const int icon = view_.iconSize().isValid() ? view_.iconSize().width()
                                                    : view_.style()->pixelMetric(QStyle::PM_SmallIconSize);
        const int name = cellWidth(view_, QString(kNameColumnChars, QLatin1Char('n'))) + icon;
        // Room for the scroll bar a long folder brings, so that it never hides the dates.
        const int scrollBar = view_.verticalScrollBar()->isVisible()
                                  ? 0
                                  : view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view_);
        const int missing = name + details + scrollBar - view_.viewport()->width();
        if (missing > 0) {
            int width = dialog_.width() + missing;
            if (const QScreen* screen = dialog_.screen())
                width = std::min(width, screen->availableGeometry().width());
            dialog_.resize(width, dialog_.height());
        }
        header.resizeSection(kName, std::max(name, view_.viewport()->width() - details - scrollBar));
    }

    QFileDialog& dialog_;
    QTreeView& view_;
};

} // namespace

QString fileDialogSize(qint64 bytes) { return italianLocale().formattedDataSize(bytes); }

QString fileDialogDate(const QDateTime& modified) {
    if (!modified.isValid()) return {};
    return statusDate(modified) + QLatin1Char(' ') + statusTime(modified);
}

void prepareFileDialog(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return; // the platform's own dialog
    dialog.setProxyModel(new ItalianFileDetails(&dialog));
    // Qt keeps the columns' widths for the next dialog of any program: give it back the ones it gave.
    const QByteArray remembered = view->header()->saveState();
    QObject::connect(&dialog, &QDialog::finished, view,
                     [header = view->header(), remembered] { header->restoreState(remembered); });
    dialog.installEventFilter(new ColumnFitter(dialog, *view));
}

QString askOpenFileName(QWidget* parent, const QString& folder, const QString& filter) {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setSupportedSchemes({QStringLiteral("file")});
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

QString askSaveFileName(QWidget* parent, const QString& proposed, const QString& filter,
                        const QString& suffix) {
    QFileDialog dialog(parent, QString(), proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setSupportedSchemes({QStringLiteral("file")});
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles().value(0);
}

} // namespace brenvik
