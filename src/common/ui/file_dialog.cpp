// Qt's file dialog with a file's size, type and date in Italian, its columns and side panel fitted
// to their texts, and a save dialog that asks about the very file it gives back.
#include "common/ui/file_dialog.h"

#include "common/core/atomic_save.h"
#include "common/core/save_name.h"

#include "common/ui/italian_ui.h"
#include "common/ui/screen_place.h"
#include "common/ui/text_qt.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>

#include <cerrno>
#include <climits>

namespace brenvik {

namespace {

int screenWidthForTests = 0;

// The columns of Qt's file model.
enum Column { kName = 0, kSize = 1, kType = 2, kDate = 3 };

// Qt's file model writes a size and a date in the system's language, a folder's type in English,
// and a size of -1 bytes and the type "Unknown" for a pipe, a socket or a device; this view of it
// writes them in the programs' own language, with no size for what is not a file.
class ItalianFileDetails final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole && index.column() != kName) {
            const QModelIndex file = mapToSource(index);
            if (index.column() == kDate) return fileDialogDate(files->lastModified(file));
            if (files->isDir(file)) return index.column() == kType ? QStringLiteral("Cartella") : QString();
            const QFileInfo info = files->fileInfo(file);
            if (info.exists() && !info.isFile())
                return index.column() == kType ? QString::fromLatin1(kSpecialFileType) : QString();
            if (index.column() == kSize) return fileDialogSize(files->size(file));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// The width a cell of `view` needs to show `text` whole, after an icon when `icon` is set, by the
// style's own measure.
int cellWidth(const QAbstractItemView& view, const QString& text, bool icon = false) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    if (icon) {
        const int side = view.iconSize().isValid() ? view.iconSize().width()
                                                   : view.style()->pixelMetric(QStyle::PM_SmallIconSize);
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = QSize(side, side);
    }
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

// The patterns of a name filter: "File KOP (*.KOP *.kop)" gives *.KOP and *.kop.
QStringList filterPatterns(const QString& filter) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
    const QString patterns = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    return patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Fits the side panel and the columns each time the dialog opens, once its layout has given the
// views their widths, and the columns again in each folder entered inside it, typed or clicked.
class DialogFitter final : public QObject {
public:
    DialogFitter(QFileDialog& dialog, QTreeView& view) : QObject(&dialog), dialog_(dialog), view_(view) {
        if (auto* files = dialog.findChild<QFileSystemModel*>())
            connect(
                files, &QFileSystemModel::rootPathChanged, this,
                [this] {
                    if (!dialog_.isVisible()) return;
                    fitColumns();
                    // A dialog widened once shown moves back wholly onto the screen.
                    keepOnScreen(dialog_, screenArea());
                },
                Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &dialog_ && event->type() == QEvent::Show) {
            fitSidePanel();
            fitColumns();
            // The window system may frame the dialog only once shown.
            whenFramed(dialog_, [this] { placeOnScreen(); });
        } else if (watched == &dialog_ && event->type() == QEvent::ShowToParent) {
            // Once shown, the dialog has placed itself: on its window and, against the screen's
            // right or lower edge, with no room for the frame's right or lower border.
            placeOnScreen();
        }
        return false;
    }

private:
    // The side panel as wide as its longest entry, with no scroll bar across it.
    void fitSidePanel() {
        auto* panel = dialog_.findChild<QListView*>(QStringLiteral("sidebar"));
        auto* splitter = dialog_.findChild<QSplitter*>(QStringLiteral("splitter"));
        if (!panel || !splitter || !panel->model()) return;
        int widest = 0;
        for (int r = 0; r < panel->model()->rowCount(panel->rootIndex()); ++r)
            widest = std::max(
                widest, panel->sizeHintForIndex(panel->model()->index(r, 0, panel->rootIndex())).width());
        const int scrollBar =
            panel->verticalScrollBar()->isVisible() ? panel->verticalScrollBar()->sizeHint().width() : 0;
        const int needed = widest + 2 * panel->frameWidth() + 2 * panel->spacing() + scrollBar;
        QList<int> sizes = splitter->sizes();
        if (sizes.size() != 2 || sizes[0] >= needed) return;
        sizes[1] -= needed - sizes[0];
        sizes[0] = needed;
        splitter->setSizes(sizes);
    }

    // The widest name the folder lists: the files of the chosen filter and every folder.
    int widestListedName() const {
        QDir folder(dialog_.directory().absolutePath());
        folder.setNameFilters(filterPatterns(dialog_.selectedNameFilter()));
        folder.setFilter(dialog_.filter());
        int widest = 0;
        for (const QString& name : folder.entryList())
            widest = std::max(widest, cellWidth(view_, name, true));
        return widest;
    }

    void fitColumns() {
        QHeaderView& header = *view_.header();
        auto fitColumn = [&](int column, const QString& widest) {
            header.resizeSection(column, std::max(header.sectionSizeHint(column), cellWidth(view_, widest)));
            return header.sectionSize(column);
        };
        // The widest size is four digits and two decimals; the files these dialogs list are text.
        const QString text = QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
        QString type = text;
        for (const QString& other : {QStringLiteral("Cartella"), QString::fromLatin1(kSpecialFileType)})
            if (view_.fontMetrics().horizontalAdvance(other) > view_.fontMetrics().horizontalAdvance(type))
                type = other;
        const int details = fitColumn(kSize, fileDialogSize((qint64(1) << 40) - 1)) + fitColumn(kType, type) +
                            fitColumn(kDate, fileDialogDate(QDateTime(QDate(2000, 12, 28), QTime(20, 58))));
        const int name = std::max({header.sectionSizeHint(kName),
                                   cellWidth(view_, QString(kNameColumnChars, QLatin1Char('n')), true),
                                   widestListedName()});
        // The columns' room is the view's inside less a scroll bar, whether a long folder shows one
        // yet or not, so that it never hides the dates.
        const auto room = [this] {
            return view_.contentsRect().width() -
                   view_.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view_);
        };
        const int missing = name + details - room();
        if (missing > 0) widen(missing);
        // The name column gets the rest, also when that is less than its names need.
        header.resizeSection(kName, std::max(header.minimumSectionSize(), room() - details));
    }

    // The screen's area the dialog may take.
    QRect screenArea() const {
        QRect area = availableArea(dialog_);
        if (area.isEmpty()) area = dialog_.frameGeometry();
        if (screenWidthForTests > 0) area.setWidth(screenWidthForTests);
        return area;
    }

    // The widest the dialog may be: the screen's area less the frame the window system draws, which
    // as the dialog opens it has not drawn yet.
    int widest() const {
        const QMargins frame = expectedFrame(dialog_);
        return screenArea().width() - frame.left() - frame.right();
    }

    // The dialog `missing` pixels wider, as far as the screen allows; as it opens the dialog places
    // itself on the screen after this, by its new size.
    void widen(int missing) {
        const int room = widest();
        if (room > dialog_.width())
            dialog_.resize(std::min(dialog_.width() + missing, room), dialog_.height());
    }

    // The dialog made no wider and no higher than the screen's area holds with its frame, and moved
    // wholly onto it.
    void placeOnScreen() { fitToScreen(dialog_, screenArea()); }

    QFileDialog& dialog_;
    QTreeView& view_;
};

// The chosen path as the student reads it: a name typed through ".." gives its folder without them,
// or, where a link on the way makes that shorter path another folder, the folder's real path.
QString withoutDots(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (clean == path || slash < 0) return path;
    const QString folder = QFileInfo(path.left(slash + 1)).canonicalFilePath();
    if (folder.isEmpty()) return path;
    if (QFileInfo(clean.left(clean.lastIndexOf(QLatin1Char('/')) + 1)).canonicalFilePath() == folder)
        return clean;
    return QDir(folder).filePath(path.mid(slash + 1));
}

// Qt leaves the completer's list of the folder left open over the dialog once a typed folder name
// has opened its folder.
void closeNameList(QFileDialog& dialog) {
    if (auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); edit && edit->completer())
        edit->completer()->popup()->hide();
}

// Qt's open dialog, whose typed folder name opens the folder without leaving the completer's list.
class OpenDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        QFileDialog::accept();
        if (isVisible()) closeNameList(*this);
    }
};

// The question Qt's save dialog asks before it replaces a file, in the same words.
bool askToReplace(QWidget* parent, const QString& path) {
    const QString question =
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(path).fileName());
    return QMessageBox::warning(parent, QString(), question, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

// Whether `typed` is the name the dialog proposed (`proposed`'s, whose extension the program
// states: `saveName` of it without its extension gives it back), taken as it stands; the size of
// that extension, else 0.
qsizetype proposedExtension(const SaveFileName& saveName, const QString& typed, const QString& proposed) {
    if (proposed.isEmpty() || QFileInfo(typed).fileName() != QFileInfo(proposed).fileName()) return 0;
    const qsizetype dot = typed.lastIndexOf(QLatin1Char('.'));
    if (dot <= typed.lastIndexOf(QLatin1Char('/')) + 1 || saveName(typed.left(dot)) != typed) return 0;
    return typed.size() - dot;
}

// The file `saveName` makes of the typed path, and whether the program completed the name: added
// its extension, or took the name the dialog proposed as it stands. A completed name is the
// student's own file that it means (see fileMeant): lezione.awl beside an added ".AWL".
struct FileToWrite {
    QString path;
    bool completed = false;
};

FileToWrite fileToWrite(const SaveFileName& saveName, const QString& typed, const QString& proposed,
                        const OpenFile& opened) {
    const QString path = saveName(typed);
    qsizetype extension = 0;
    if (path.size() > typed.size() && path.startsWith(typed))
        extension = path.size() - typed.size();
    else if (path == typed)
        extension = proposedExtension(saveName, typed, proposed);
    if (extension == 0) return {path, false};
    return {
        QFile::decodeName(fileMeant(QFile::encodeName(path).toStdString(),
                                    std::size_t(QFile::encodeName(path.right(extension)).size()), opened.path)
                              .c_str()),
        true};
}

// Why the dialog does not take `file`: a completed name that is a folder (EISDIR), a name the file
// system cannot take (ENAMETOOLONG: a name of more than 255 bytes or a path past the system's
// limit), a path through a link the save would not follow (ELOOP: a classmate's link under the
// name, say); else 0.
int refused(const FileToWrite& file) {
    if (file.completed && QFileInfo(file.path).isDir()) return EISDIR;
    const QByteArray bytes = QFile::encodeName(QFileInfo(file.path).absoluteFilePath());
    if (bytes.size() >= PATH_MAX) return ENAMETOOLONG;
    for (const QByteArray& name : bytes.split('/'))
        if (name.size() > NAME_MAX) return ENAMETOOLONG;
    return linkStopsSave(bytes.toStdString());
}

// Tells, over the dialog, why the name cannot be taken, under the program's `title` for its
// refusals; for a name too long, what to type instead.
void sayWhy(QWidget* dialog, const QString& title, int error) {
    std::string why = saveFailureReason(error);
    if (error == ENAMETOOLONG) why += "\r\nScegliere un nome pi\xF9 corto.";
    QMessageBox::warning(dialog, title, fromBytes(why));
}

// What the student chose as the dialog closes on `path` (see choiceOnClosing).
SaveChoice choiceAt(const QString& path, const OpenFile& opened) {
    return choiceOnClosing(QFile::encodeName(path).toStdString(), opened);
}

// Qt's save dialog without Qt's own default suffix, which it adds to a folder's name typed
// relative to it: the typed name is taken in the dialog's folder, a folder opens, and any other
// name becomes the program's before Qt asks whether to replace it. It keeps what the student chose
// as it closed.
class SaveDialog final : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& proposed, const QString& filter, SaveFileName saveName,
               OpenFile opened, QString refusalTitle)
        : QFileDialog(parent, QString(), proposed, filter), saveName_(std::move(saveName)),
          proposed_(proposed), opened_(std::move(opened)), refusalTitle_(std::move(refusalTitle)) {}

    // What the student chose for `path`, the path the dialog closed on: as she chose it in the
    // dialog, where it closed on that path; else as it stands now.
    SaveChoice choiceFor(const QString& path) const {
        return path == choicePath_ ? choice_ : choiceAt(path, opened_);
    }

    void accept() override {
        auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        auto* files = findChild<QListView*>(QStringLiteral("listView"));
        if (!edit || !files) return QFileDialog::accept();
        // As a path through ".." is typed, Qt selects the row of each folder on its way and may
        // leave more than one selected ("../Y": the folder above and Y), the first of which it
        // would give for the typed name. A single row left selected is the typed name's own.
        if (files->selectionModel()->selectedRows().size() > 1) files->selectionModel()->clear();
        const QString typed = selectedFiles().value(0);
        if (typed.isEmpty()) return QFileDialog::accept();
        if (const QFileInfo folder(typed);
            folder.isDir() && proposedExtension(saveName_, typed, proposed_) == 0) {
            setDirectory(QDir::cleanPath(folder.absoluteFilePath()));
            edit->clear();
            closeNameList(*this);
            return;
        }
        FileToWrite file = fileToWrite(saveName_, typed, proposed_, opened_);
        QString& path = file.path;
        // Qt takes ".." in the name before the system does: through a link ("link/../nuovo") it
        // would ask about a file beside the link, not the one written.
        if (const QString real = withoutDots(path); QDir::cleanPath(real) != QDir::cleanPath(path))
            path = real;
        // A name the program completed never enters a folder so named (a classmate's, say).
        if (const int error = refused(file)) return sayWhy(this, refusalTitle_, error);
        if (path != typed) {
            files->selectionModel()->clear();
            const auto reads = [this, &path] {
                return QDir::cleanPath(selectedFiles().value(0)) == QDir::cleanPath(path);
            };
            // The name as the student reads it: the typed text with the extension, or the file's
            // name where it stands in the typed name's folder.
            if (path.startsWith(typed))
                edit->setText(edit->text() + path.mid(typed.size()));
            else if (QFileInfo(path).absolutePath() == QFileInfo(typed).absolutePath())
                edit->setText(QFileInfo(path).fileName());
            if (!reads()) edit->setText(path);
            if (!reads()) return; // a name Qt reads otherwise: nothing written
        }
        // What stands under the name as Qt asks about it: the file she agrees to replace, or none.
        choicePath_ = selectedFiles().value(0);
        choice_ = choiceAt(choicePath_, opened_);
        QFileDialog::accept();
    }

private:
    SaveFileName saveName_;
    QString proposed_;
    OpenFile opened_;
    QString refusalTitle_;
    QString choicePath_;
    SaveChoice choice_;
};

} // namespace

QString fileDialogSize(qint64 bytes) { return italianLocale().formattedDataSize(bytes); }

QString fileDialogDate(const QDateTime& modified) {
    if (!modified.isValid()) return {};
    return statusDate(modified) + QLatin1Char(' ') + statusTime(modified);
}

void setFileDialogScreenWidth(int pixels) { screenWidthForTests = pixels; }

void prepareFileDialog(QFileDialog& dialog) {
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return; // the platform's own dialog
    dialog.setProxyModel(new ItalianFileDetails(&dialog));
    // Qt keeps the columns' and the side panel's widths for the next dialog of any program: give it
    // back the ones it gave.
    const QByteArray columns = view->header()->saveState();
    QObject::connect(&dialog, &QDialog::finished, view,
                     [header = view->header(), columns] { header->restoreState(columns); });
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"))) {
        const QByteArray panel = splitter->saveState();
        QObject::connect(&dialog, &QDialog::finished, splitter,
                         [splitter, panel] { splitter->restoreState(panel); });
    }
    dialog.installEventFilter(new DialogFitter(dialog, *view));
}

QString askOpenFileName(QWidget* parent, const QString& folder, const QString& filter) {
    OpenDialog dialog(parent, QString(), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setSupportedSchemes({QStringLiteral("file")});
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    return withoutDots(dialog.selectedFiles().value(0));
}

SaveDialogChoice askSaveFileName(QWidget* parent, const QString& proposed, const QString& filter,
                                 const SaveFileName& saveName, const OpenFile& opened,
                                 const QString& refusalTitle) {
    SaveDialog dialog(parent, proposed, filter, saveName, opened, refusalTitle);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setSupportedSchemes({QStringLiteral("file")});
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    prepareFileDialog(dialog);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return {};
        // Qt's dialog asked about this very name; a platform dialog asked about the name as typed.
        const QString chosen = dialog.selectedFiles().value(0);
        const FileToWrite file = fileToWrite(saveName, chosen, proposed, opened);
        const QString& path = file.path;
        if (path == chosen) return {withoutDots(path), dialog.choiceFor(chosen)};
        if (const int error = refused(file)) {
            sayWhy(parent, refusalTitle, error);
        } else {
            const SaveChoice choice = choiceAt(path, opened);
            if (!QFileInfo::exists(path) || askToReplace(parent, path)) return {withoutDots(path), choice};
        }
        dialog.selectFile(path);
    }
}

} // namespace brenvik
