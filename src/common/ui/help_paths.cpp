// Help folder and page paths.
#include "common/ui/help_paths.h"

#include "common/core/help_pages.h"
#include "common/ui/text_qt.h"

#include <QDir>
#include <QStringDecoder>

namespace brenvik {

QString helpFolder(const QString& appDir) {
    QString dir = QDir::fromNativeSeparators(appDir);
    // Trailing slashes are dropped so the join adds exactly one: "C:\prog\" becomes "C:/prog"
    // before the folder name.
    while (dir.endsWith('/') && dir.size() > 1)
        dir.chop(1);
    return dir + '/' + QLatin1String(kHelpFolderName);
}

QString helpPathText(const std::string& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Any invalid UTF-8 sequence makes the bytes go through fromBytes instead.
    if (!utf8.hasError()) return text;
    return fromBytes(bytes);
}

// toStdString writes UTF-8, the form helpPathText reads first.
std::string helpPathBytes(const QString& path) { return path.toStdString(); }

} // namespace brenvik
