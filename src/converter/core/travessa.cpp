// travessa program frame: result token, output path and the files written.
#include "converter/core/travessa.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "common/core/atomic_save.h"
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

// What a run gives: the token for the result file and the exit code.
struct Result {
    std::string token = "n";
    int exitCode = 1;
};

// Writes `token` as the result file. A file under its name that the save may not replace (a
// classmate's token that she may not write, left in a class folder during her run) is removed and
// the token written anew, as the file's fixed name asks. False, with why in `error`, when it
// cannot be written.
bool putResult(const std::string& resultPath, const std::string& token, int& error) {
    if (writeFileAtomic(resultPath, token, &error)) return true;
    std::error_code ec;
    std::filesystem::remove(resultPath, ec);
    return !ec && writeFileAtomic(resultPath, token, &error);
}

// One line on the error output, the reason last: the ladder editor gives it under its own text. A
// refusal for what the name or the current folder is (another user's file, link, pipe or folder
// under the name that a sticky folder keeps, a folder that takes no new file of hers) names the way
// out: her run from a folder of her own, where the result is written.
void tellResultNotWritten(std::ostream& err, const std::string& resultPath, int error) {
    std::string reason;
    if (heldByAnotherUser(resultPath, error))
        reason = "Il nome indica un file di un altro utente, che non si pu\xF2 sostituire: avviare "
                 "travessa da una cartella propria.";
    else if (saveRefusedForGood(error))
        reason = saveFailureReason(error) + " Avviare travessa da una cartella propria.";
    else
        reason = saveFailureReason(error);
    err << "travessa: impossibile scrivere il file di esito " << resultPath << ". " << cp1252ToUtf8(reason)
        << "\n";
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
// told on `err`, as the token cannot tell it, in the report the ladder editor shows in its listing;
// a listing written that lost its ACL on the way, in one line that leaves the token as it is. A
// refusal for what the name, its folder or its disk is names the way out on a line of its own.
bool writeAwl(const std::string& awlPath, const std::string& text, const FileIdentity& kop,
              std::ostream& err) {
    int error = 0;
    bool aclNotKept = false;
    if (writeNewOrOwnFile(awlPath, text, ladder::kMaxAwlListingBytes, kop, &error, &aclNotKept)) {
        if (aclNotKept)
            err << "travessa: scritto il file AWL " << awlPath << ". " << cp1252ToUtf8(aclNotKeptNotice())
                << "\n";
        return true;
    }
    // The listing's name follows the ladder file's: that file under another name, or in another
    // folder, gives the listing another one.
    std::string reason = saveFailureReason(error, ladder::kMaxAwlListingBytes);
    if (const std::string wayOut =
            saveWayOutBy(error, "per il file KOP", awlPath, "avviare di nuovo travessa");
        !wayOut.empty())
        reason += "\n" + wayOut;
    err << ladder::awlNotWrittenReport(ladder::kConverterWriter, awlPath, cp1252ToUtf8(reason));
    return false;
}

Result convert(const std::vector<std::string>& args, std::ostream& err) {
    if (args.size() > 1) return {"s", 1};
    if (args.empty()) return {"n", 1};

    const std::string& kopPath = args.front();
    std::string bytes;
    FileIdentity kop;
    if (int error = 0; !readFileBytes(kopPath, bytes, ladder::kMaxLadderFileBytes, &error, &kop)) {
        tellLadderNotRead(err, kopPath, error);
        return {"n", 1};
    }
    const std::string awlPath = awlPathFor(kopPath);
    if (sameFile(kopPath, awlPath)) return {"n", 1};

    const ConversionOutcome outcome = convertLadder(bytes);
    switch (outcome.kind) {
    case ConversionOutcome::Kind::Malformed:
        return {"n", 1};
    case ConversionOutcome::Kind::RowError:
        // The head and the networks written before the failing row are kept, as they were written.
        // The token names the row either way; when they cannot be written, what the file holds is
        // of an earlier run, and the error output says so.
        writeAwl(awlPath, outcome.awlText, kop, err);
        return {outcome.token(), std::min(outcome.failedRow, kMaxExitCode)};
    case ConversionOutcome::Kind::Converted:
        if (!writeAwl(awlPath, outcome.awlText, kop, err)) return {"n", 1};
        return {"0", 0};
    }
    return {"n", 1};
}

} // namespace

int runTravessa(const std::vector<std::string>& args, const std::string& resultPath) {
    return runTravessa(args, resultPath, std::cerr);
}

int runTravessa(const std::vector<std::string>& args, const std::string& resultPath, std::ostream& err) {
    // A token of an earlier run must never pass for this run's result: the result file is written
    // empty before anything else, the earlier one removed where it cannot be replaced. Where
    // neither can be done (a classmate's token in a folder with the sticky bit) the listing is
    // written all the same, and the token's failure is told at the end, when it is tried again.
    int error = 0;
    putResult(resultPath, "", error);
    Result result;
    // The ladder editor waits for a token: even a run that runs out of memory leaves one.
    try {
        result = convert(args, err);
    } catch (const std::exception&) {
        result = {"n", 1};
    }
    if (putResult(resultPath, result.token, error)) return result.exitCode;
    // Told by the exit code too: the conversion's own failure where it has one, else 1.
    tellResultNotWritten(err, resultPath, error);
    return result.exitCode != 0 ? result.exitCode : 1;
}

} // namespace brenvik::converter
