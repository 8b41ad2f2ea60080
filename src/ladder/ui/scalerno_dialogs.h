// Every modal interaction of the ladder editor's window: questions, messages, file and printer
// dialogs, all without a title (the program's name stands there). The Qt version serves the
// program; tests put a scripted fake in its place.
#pragma once

#include "common/ui/file_dialog.h"

#include <QString>

#include <optional>

class QPrinter;
class QWidget;

namespace brenvik::ladder {

enum class Risposta { Si, No, Annulla };

class ScalernoDialogs {
public:
    virtual ~ScalernoDialogs() = default;
    virtual Risposta askYesNoCancel(const QString& question) = 0; // Sì / No / Annulla
    virtual bool askYesNo(const QString& question) = 0;           // Sì / No; true = Sì
    virtual void message(const QString& text) = 0;
    // The save dialog on the file the editor has open (`opened`: its name, proposed, and the file
    // as the editor read or wrote it last, where it knows it): the chosen path with what the
    // student chose, or nothing.
    virtual std::optional<SaveDialogChoice> chooseSavePath(const OpenFile& opened) = 0;
    virtual std::optional<QString> chooseOpenPath() = 0;
    virtual bool choosePrinter(QPrinter& printer) = 0; // false when cancelled
};

// "File KOP (*.KOP)": the Qt filter, which also matches the lower-case extension.
inline constexpr const char* kKopFilter = "File KOP (*.KOP *.kop)";

// The ladder file a name chosen in the save dialog gives: ".KOP" added unless the name already ends
// in it, in any case ("altro" and "esercizio.v2" give altro.KOP and esercizio.v2.KOP).
QString withKopExtension(const QString& path);

class QtScalernoDialogs : public ScalernoDialogs {
public:
    explicit QtScalernoDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Risposta askYesNoCancel(const QString& question) override;
    bool askYesNo(const QString& question) override;
    void message(const QString& text) override;
    std::optional<SaveDialogChoice> chooseSavePath(const OpenFile& opened) override;
    std::optional<QString> chooseOpenPath() override;
    bool choosePrinter(QPrinter& printer) override;

private:
    QWidget* parent_;
};

} // namespace brenvik::ladder
