// travessa program frame: result token, output path and the files written.
#include "converter/core/travessa.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "common/core/text_file.h"
#include "converter/core/rung_walker.h"

namespace brenvik::converter {

namespace {

constexpr int kMaxExitCode = 255; // a larger row number would wrap round to 0, read as success

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

int finish(const std::string& resultPath, const std::string& token, int exitCode) {
    writeFileAtomic(resultPath, token);
    return exitCode;
}

int convert(const std::vector<std::string>& args, const std::string& resultPath) {
    if (args.size() > 1) return finish(resultPath, "s", 1);
    if (args.empty()) return finish(resultPath, "n", 1);

    const std::string& kopPath = args.front();
    std::string bytes;
    if (!readFileBytes(kopPath, bytes)) return finish(resultPath, "n", 1);
    const std::string awlPath = awlPathFor(kopPath);
    if (sameFile(kopPath, awlPath)) return finish(resultPath, "n", 1);

    const ConversionOutcome outcome = convertLadder(bytes);
    switch (outcome.kind) {
    case ConversionOutcome::Kind::Malformed:
        return finish(resultPath, "n", 1);
    case ConversionOutcome::Kind::RowError:
        // The head and the networks written before the failing row are kept, as they were written.
        writeFileAtomic(awlPath, outcome.awlText);
        return finish(resultPath, outcome.token(), std::min(outcome.failedRow, kMaxExitCode));
    case ConversionOutcome::Kind::Converted:
        if (!writeFileAtomic(awlPath, outcome.awlText)) return finish(resultPath, "n", 1);
        return finish(resultPath, "0", 0);
    }
    return finish(resultPath, "n", 1);
}

} // namespace

std::string awlPathFor(const std::string& kopPath) {
    return std::filesystem::path(kopPath).replace_extension("awl").string();
}

int runTravessa(const std::vector<std::string>& args, const std::string& resultPath) {
    writeFileAtomic(resultPath, "");
    // The ladder editor waits for a token: even a run that runs out of memory leaves one.
    try {
        return convert(args, resultPath);
    } catch (const std::exception&) {
        return finish(resultPath, "n", 1);
    }
}

} // namespace brenvik::converter
