// travessa program frame: result token, output path and the files written.
#include "converter/core/travessa.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/core/text_file.h"
#include "converter/core/rung_walker.h"
#include "ladder/core/converter_report.h"
#include "ladder/core/export_listing.h"

namespace brenvik::converter {

namespace {

constexpr int kMaxExitCode = 255; // a larger row number would wrap round to 0, read as success

bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

constexpr int kResultNotWritten = 1;

// Thrown when the result file cannot be written: the run can no longer report through it.
struct ResultNotWritten {
    int error; // why, as writeFileAtomic told it
};

void writeResult(const std::string& resultPath, const std::string& token) {
    int error = 0;
    if (!writeFileAtomic(resultPath, token, &error)) throw ResultNotWritten{error};
}

int finish(const std::string& resultPath, const std::string& token, int exitCode) {
    writeResult(resultPath, token);
    return exitCode;
}

// One line on the error output, the reason last: the ladder editor gives it under its own text.
void tellResultNotWritten(std::ostream& err, const std::string& resultPath, int error) {
    err << "travessa: impossibile scrivere il file di esito " << resultPath << ". "
        << cp1252ToUtf8(saveFailureReason(error)) << "\n";
}

// Two lines, the reason last: the ladder editor shows that one under the token of its listing.
void tellLadderNotRead(std::ostream& err, const std::string& kopPath, int error) {
    err << "travessa: impossibile leggere il file KOP " << kopPath << "\n"
        << cp1252ToUtf8(readFailureReason(error, ladder::kMaxLadderFileBytes)) << "\n";
}

// Writes the instruction list, never longer than the ladder editor's listing and the simulator's
// Apri take (kMaxAwlListingBytes, kMaxProjectFileBytes), as a new file or over a file of the
// student's own only: another user's file or a link under its name is left as it is; it may be as
// readable as the ladder file `kop` it comes from (see writeNewOrOwnFile). A failure is
// told on `err`, as the token cannot tell it, in the report the ladder editor shows in its listing.
bool writeAwl(const std::string& awlPath, const std::string& text, const FileIdentity& kop,
              std::ostream& err) {
    int error = 0;
    if (writeNewOrOwnFile(awlPath, text, ladder::kMaxAwlListingBytes, kop, &error)) return true;
    err << ladder::awlNotWrittenReport(ladder::kConverterWriter, awlPath,
                                       cp1252ToUtf8(saveFailureReason(error, ladder::kMaxAwlListingBytes)));
    return false;
}

int convert(const std::vector<std::string>& args, const std::string& resultPath, std::ostream& err) {
    if (args.size() > 1) return finish(resultPath, "s", 1);
    if (args.empty()) return finish(resultPath, "n", 1);

    const std::string& kopPath = args.front();
    std::string bytes;
    FileIdentity kop;
    if (int error = 0; !readFileBytes(kopPath, bytes, ladder::kMaxLadderFileBytes, &error, &kop)) {
        tellLadderNotRead(err, kopPath, error);
        return finish(resultPath, "n", 1);
    }
    const std::string awlPath = awlPathFor(kopPath);
    if (sameFile(kopPath, awlPath)) return finish(resultPath, "n", 1);

    const ConversionOutcome outcome = convertLadder(bytes);
    switch (outcome.kind) {
    case ConversionOutcome::Kind::Malformed:
        return finish(resultPath, "n", 1);
    case ConversionOutcome::Kind::RowError:
        // The head and the networks written before the failing row are kept, as they were written.
        // The token names the row either way; when they cannot be written, what the file holds is
        // of an earlier run, and the error output says so.
        writeAwl(awlPath, outcome.awlText, kop, err);
        return finish(resultPath, outcome.token(), std::min(outcome.failedRow, kMaxExitCode));
    case ConversionOutcome::Kind::Converted:
        if (!writeAwl(awlPath, outcome.awlText, kop, err)) return finish(resultPath, "n", 1);
        return finish(resultPath, "0", 0);
    }
    return finish(resultPath, "n", 1);
}

} // namespace

int runTravessa(const std::vector<std::string>& args, const std::string& resultPath) {
    return runTravessa(args, resultPath, std::cerr);
}

int runTravessa(const std::vector<std::string>& args, const std::string& resultPath, std::ostream& err) {
    // A token of an earlier run must never pass for this run's result.
    std::error_code ec;
    std::filesystem::remove(resultPath, ec);
    try {
        writeResult(resultPath, "");
        // The ladder editor waits for a token: even a run that runs out of memory leaves one.
        try {
            return convert(args, resultPath, err);
        } catch (const std::exception&) {
            return finish(resultPath, "n", 1);
        }
    } catch (const ResultNotWritten& failure) {
        tellResultNotWritten(err, resultPath, failure.error);
        return kResultNotWritten;
    }
}

} // namespace brenvik::converter
