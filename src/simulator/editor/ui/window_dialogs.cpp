// Qt message boxes, file dialogs and printing for the editor's windows.
#include "simulator/editor/ui/window_dialogs.h"

#include "common/ui/file_dialog.h"
#include "common/ui/questions.h"
#include "common/ui/text_qt.h"
#include "simulator/editor/core/awl_texts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>

namespace brenvik {

// Traced for "File AWL (*.AWL)|*.AWL": the description is "File AWL (*.AWL)" and the patterns are
// "*.AWL" and "*.awl". The old "(...)" is cut at the last '(' and "(*.AWL *.awl)" is appended. A
// filter with no '|' or no patterns is returned as it stands.
QString qtFileFilter(const std::string& classicFilter) {
    const QString f = fromBytes(classicFilter);
    const int bar = f.indexOf('|');
    QString description = bar < 0 ? f : f.left(bar);
    const QString patternText = bar < 0 ? QString() : f.mid(bar + 1);
    QStringList patterns;
    for (const QString& p : patternText.split(';', Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        // Each pattern is added once, with its lower-case form next to it, so "*.awl;*.AWL" gives
        // "*.awl *.AWL" without repeats.
        if (!patterns.contains(t)) patterns << t;
        if (!patterns.contains(t.toLower())) patterns << t.toLower();
    }
    if (patterns.isEmpty()) return description;
    const int open = description.lastIndexOf('(');
    if (open >= 0)
        description = description.left(open);
    else
        description += ' ';
    return description + '(' + patterns.join(' ') + ')';
}

QString defaultSuffix(const std::string& classicFilter) {
    const QString f = fromBytes(classicFilter);
    // The search starts after the first '|'. With no '|', indexOf returns -1 and the search starts
    // at 0. In "File AWL (*.AWL)|*.AWL" the bar is at 16, and "*." is found at 17.
    const int dot = f.indexOf(QLatin1String("*."), f.indexOf('|') + 1);
    if (dot < 0) return {};
    QString suffix = f.mid(dot + 2);
    // The suffix ends at the first ';', '|', space or ')'. A wildcard suffix such as "*.*" gives
    // none.
    const int end = suffix.indexOf(QRegularExpression(QStringLiteral("[;| )]")));
    if (end >= 0) suffix = suffix.left(end);
    return suffix.contains('*') ? QString() : suffix;
}

QString withDefaultExtension(const QString& chosen, const std::string& classicFilter) {
    const QString suffix = defaultSuffix(classicFilter);
    // "prova" becomes "prova.AWL", while "prova.txt", an empty name, or a filter without a suffix
    // leave the name unchanged.
    if (chosen.isEmpty() || suffix.isEmpty() || !QFileInfo(chosen).suffix().isEmpty()) return chosen;
    return chosen + '.' + suffix;
}

QtWindowDialogs::QtWindowDialogs(QWidget* parent) : parent_(parent) {}
QtWindowDialogs::~QtWindowDialogs() = default;

void QtWindowDialogs::message(const std::string& text, const std::string& title, MessageIcon icon) {
    // MessageIcon::None, and any value no case names, shows no icon; Exclamation maps to Qt's
    // Warning icon.
    QMessageBox::Icon qIcon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::Critical:
        qIcon = QMessageBox::Critical;
        break;
    case MessageIcon::Exclamation:
        qIcon = QMessageBox::Warning;
        break;
    case MessageIcon::Information:
        qIcon = QMessageBox::Information;
        break;
    case MessageIcon::Question:
        qIcon = QMessageBox::Question;
        break;
    case MessageIcon::None:
        break;
    }
    QMessageBox box(qIcon, fromBytes(title), fromBytes(text), QMessageBox::Ok, parent_);
    box.exec();
}

bool QtWindowDialogs::askOkCancel(const std::string& text, const std::string& title) {
    QMessageBox box(QMessageBox::Question, fromBytes(title), fromBytes(text), QMessageBox::NoButton, parent_);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Annulla"), QMessageBox::RejectRole);
    box.exec();
    // True only when OK was clicked; Annulla, Esc or closing the box all give false.
    return box.clickedButton() == ok;
}

Reply QtWindowDialogs::askYesNoCancel(const std::string& text, const std::string& title) {
    return yesNoCancelQuestion(parent_, fromBytes(title), fromBytes(text));
}

std::optional<ChosenFile> QtWindowDialogs::chooseSavePath(const FileDialogRequest& request) {
    QString folder = fromFileName(request.folder);
    // The start folder is the request's folder, else the last folder chosen in either dialog, else
    // the current directory.
    if (folder.isEmpty()) folder = lastFolder_.isEmpty() ? QDir::currentPath() : lastFolder_;
    // The dialog adds the extension itself, so its overwrite question sees the whole name; a name
    // it refuses is told under the title of the editor's other refusals.
    const SaveDialogChoice chosen = askSaveFileName(
        parent_, QDir(folder).filePath(fromFileName(request.fileName)), qtFileFilter(request.filter),
        [&request](const QString& typed) { return withDefaultExtension(typed, request.filter); },
        request.openFile, fromBytes(awl_texts::kTitleErrore));
    // An empty path means the dialog was cancelled.
    if (chosen.path.isEmpty()) return std::nullopt;
    lastFolder_ = QFileInfo(chosen.path).absolutePath();
    // The path is turned into the file system's local bytes, not into Windows-1252 like the texts
    // shown.
    return ChosenFile{QFile::encodeName(chosen.path).toStdString(), chosen.choice};
}

std::optional<std::string> QtWindowDialogs::chooseOpenPath(const FileDialogRequest& request) {
    // The open dialog always starts in the last folder chosen and does not use request.folder.
    const QString path = askOpenFileName(parent_, lastFolder_, qtFileFilter(request.filter));
    if (path.isEmpty()) return std::nullopt;
    lastFolder_ = QFileInfo(path).absolutePath();
    return QFile::encodeName(path).toStdString();
}

void QtWindowDialogs::printSetup() {
    // The printer is created on first use and kept, so the choices made in "&Imposta" carry over
    // to printText.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), parent_);
    dialog.exec();
}

bool QtWindowDialogs::printText(const std::string& text) {
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    QPrintDialog dialog(printer_.get(), parent_);
    // No page range can be chosen; the whole text is always printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return false;
    QTextDocument doc;
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.5);
    doc.setDefaultFont(font);
    QString plain = fromBytes(text);
    // CR LF pairs become single line breaks before the text is laid out as plain text.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    doc.setPlainText(plain);
    doc.print(printer_.get());
    return true;
}

} // namespace brenvik
