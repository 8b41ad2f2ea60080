// Help folders and page paths.
#include "simulator/cpu/ui/help_paths.h"

#include "common/ui/text_qt.h"
#include "simulator/editor/core/code_awl.h"

#include <QDir>
#include <QStringDecoder>

namespace brenvik {

void setHelpPaths(CodeAWL& code, const QString& appDir) {
    QString dir = QDir::fromNativeSeparators(appDir);
    // Trailing slashes are dropped, so "/opt/app//" becomes "/opt/app" before "/HTML/" is added.
    // The size() > 1 test keeps a lone "/".
    while (dir.endsWith('/') && dir.size() > 1)
        dir.chop(1);
    code.Path_Help = helpPathBytes(dir + "/HTML/");
    code.Path_Panel = helpPathBytes(dir + "/HTML/Panel/");
}

QString helpPathText(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // hasError covers the whole input, so a single invalid sequence anywhere sends the entire path
    // to fromBytes.
    if (!utf8.hasError()) return text;
    return fromBytes(bytes);
}

// toStdString yields UTF-8, so helpPathText reads these bytes back as the same path.
std::string helpPathBytes(const QString& path) { return path.toStdString(); }

} // namespace brenvik
