// QString <-> Windows-1252 bytes through the core mapping.
#include "common/ui/text_qt.h"

#include "common/core/text_file.h"

#include <QByteArray>
#include <QFile>

namespace brenvik {

// Goes through UTF-8: the core mapping turns the Windows-1252 bytes into UTF-8, which
// fromStdString then decodes.
QString fromBytes(std::string_view cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

// The reverse path: the text as UTF-8 first, then mapped to Windows-1252 bytes by the core.
std::string toBytes(const QString& text) { return utf8ToCp1252(text.toStdString()); }

QString fromFileName(std::string_view bytes) {
    // Passing the size keeps bytes after an embedded NUL, and needs no terminator in the view.
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

} // namespace brenvik
