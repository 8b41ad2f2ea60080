// The windows that show a whole file at once, at their readers' bounds, in the shapes that cost
// the text widgets most (every byte a line end; many short lines; one long line): the export's
// listing window and the editor's "Importa File TXT". Bytes = the file's bytes.
#include "ladder/core/export_listing.h"
#include "ladder/ui/listato_window.h"
#include "simulator/editor/core/code_awl.h"
#include "simulator/editor/core/project_file.h"
#include "simulator/editor/ui/frm_main.h"
#include "simulator/editor/ui/window_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace brenvik {
namespace {

// A text of `bytes` bytes in shape 0 (line ends only), 1 (lines of one letter) or 2 (one line).
std::string shaped(std::size_t bytes, int shape) {
    if (shape == 0) return std::string(bytes, '\n');
    if (shape == 2) return std::string(bytes, 'A');
    std::string text;
    while (text.size() + 3 <= bytes)
        text += "A\r\n";
    text.resize(bytes, 'A');
    return text;
}

void BM_ListingAtItsBound(benchmark::State& state) {
    const QString text = QString::fromLatin1(shaped(ladder::kMaxAwlListingBytes, int(state.range(0))));
    ladder::ListatoWindow listing;
    listing.show();
    for (auto _ : state) {
        listing.setListing(text);
        QApplication::processEvents(); // its paint
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(ladder::kMaxAwlListingBytes));
}
BENCHMARK(BM_ListingAtItsBound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The editor's dialogs for one command: every open dialog chooses `path`, every message is taken.
class OpenChosen final : public WindowDialogs {
public:
    explicit OpenChosen(std::string path) : path_(std::move(path)) {}
    int messages = 0;
    void message(const std::string&, const std::string&, MessageIcon) override { ++messages; }
    bool askOkCancel(const std::string&, const std::string&) override { return true; }
    std::optional<brenvik::ChosenFile> chooseSavePath(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::string> chooseOpenPath(const FileDialogRequest&) override { return path_; }
    Reply askYesNoCancel(const std::string&, const std::string&) override { return Reply::No; }
    void printSetup() override {}
    bool printText(const std::string&) override { return false; }

private:
    std::string path_;
};

void BM_ImportTxtAtItsBound(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("limite.TXT")).toStdString();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray::fromStdString(shaped(kMaxTxtFileBytes, int(state.range(0))))) !=
            qint64(kMaxTxtFileBytes)) {
        state.SkipWithError("no file to import");
        return;
    }
    file.close();
    CodeAWL code;
    OpenChosen dialogs(path);
    FrmMain editor(code, dialogs);
    editor.show();
    for (auto _ : state) {
        editor.importTxt();
        QApplication::processEvents(); // its paint
    }
    if (dialogs.messages != 0) state.SkipWithError("the import gave a message");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kMaxTxtFileBytes));
}
BENCHMARK(BM_ImportTxtAtItsBound)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace brenvik
