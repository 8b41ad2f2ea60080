// Conversions between the editor windows' text and the program data's.
#include "simulator/editor/ui/editor_window_text.h"

#include "common/ui/text_qt.h"

namespace brenvik {

std::string toCoreText(const QString& text) {
    QString s = text;
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return toBytes(s);
}

QString toWindowText(const std::string& bytes) {
    QString s = fromBytes(bytes);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

} // namespace brenvik
