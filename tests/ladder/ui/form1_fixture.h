// The ladder editor's window over a real model, with scripted dialogs and a drop helper, for the
// window's tests.
#pragma once

#include "common/core/save_name.h"
#include "common/core/virtual_clock.h"
#include "ladder/core/controlli.h"
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/element_palette.h"
#include "ladder/ui/form1.h"
#include "ladder/ui/ladder_canvas.h"
#include "ladder/ui/output_picker.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace brenvik::ladder::test {

// Scripted answers; every question and message is recorded.
struct FakeDialogs : ScalernoDialogs {
    std::deque<Risposta> answers;
    std::optional<QString> savePath;
    std::optional<QString> openPath;
    std::function<bool(QPrinter&)> printer;
    QStringList questions;
    QStringList messages;
    std::function<void(const QString&)> onMessage; // called as the message is shown

    Risposta askYesNoCancel(const QString& q) override {
        questions << q;
        if (answers.empty()) return Risposta::Annulla;
        const Risposta r = answers.front();
        answers.pop_front();
        return r;
    }
    bool askYesNo(const QString& q) override {
        questions << q;
        return false;
    }
    void message(const QString& text) override {
        messages << text;
        if (onMessage) onMessage(text);
    }
    // The chosen path, with what a dialog closing on it reports.
    std::optional<SaveDialogChoice> chooseSavePath(const OpenFile& opened) override {
        if (!savePath) return std::nullopt;
        return SaveDialogChoice{*savePath,
                                choiceOnClosing(QFile::encodeName(*savePath).toStdString(), opened)};
    }
    std::optional<QString> chooseOpenPath() override { return openPath; }
    bool choosePrinter(QPrinter& p) override { return printer && printer(p); }
};

// What a palette picture of `form` does when the mouse is pressed on it, then the drop on the
// middle of the cell's square.
inline void dropElement(Form1& form, int code, int row, int column) {
    form.palette()->onDragStart();
    QMimeData mime;
    mime.setData(kElementMime, QByteArray::number(code));
    const QPointF at((CONTROLLI::xCentro(column)) / 15.0, (CONTROLLI::yCentro(row)) / 15.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.canvas(), &enter); // makes the canvas the drop target
    QDropEvent event(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.canvas(), &event);
}

struct Editor : ::testing::Test {
    VirtualClock clock;
    CONTROLLI model;
    FakeDialogs dialogs;
    Form1 form{model, clock, dialogs, QCoreApplication::applicationDirPath()};

    void drop(int code, int row, int column) { dropElement(form, code, row, column); }

    // Contact I0.`bit` (I0.5 unless told) and coil Q0.0 on the first network.
    void drawRung(int bit = 5) {
        drop(CONTATTO_APERTO, 1, 2);
        form.contactPicker()->list("Inputs")->setCurrentRow(bit);
        form.contactPicker()->okButton()->click();
        drop(BOBINA, 1, 20);
        form.outputPicker()->okButton()->click();
    }
};

} // namespace brenvik::ladder::test
