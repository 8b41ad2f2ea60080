// The Sì / No / Annulla question that both programs ask about the student's unsaved work.
#pragma once

#include <QString>

class QWidget;

namespace brenvik {

enum class Reply { Yes, No, Cancel };

// Asks `text` in a modal box titled `title` (empty: the program's name) with the buttons "&Sì",
// "&No" and "Annulla"; Esc, and closing the box, answer Annulla.
Reply yesNoCancelQuestion(QWidget* parent, const QString& title, const QString& text);

} // namespace brenvik
