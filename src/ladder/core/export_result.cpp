// The end of an export: the instruction list beside the ladder file and the window's result.
#include "ladder/core/export_result.h"

#include "common/core/text_file.h"
#include "ladder/core/controlli.h"
#include "ladder/core/converter_report.h"
#include "ladder/core/ladder_file.h"

namespace brenvik::ladder {

namespace {

// Writes the run's instruction list to `awlPath`, as a new file or over a file of the student's own
// only, as readable as the ladder file `diagram` it comes from may be (writeNewOrOwnFile); empty
// when written (`aclNotKept` telling whether it lost its ACL on the way), else the editor's report
// of an instruction list it cannot write, with the reason of the read or of the save, and the way
// out of a save refused for what the name or its folder is: the ladder file saved under another
// name, or in another folder, and exported again gives the listing another name.
std::string writeBeside(const std::string& awlPath, const FileIdentity& diagram, const ConverterOutcome& run,
                        bool& aclNotKept) {
    int error = run.awlError;
    if (error == 0 && writeNewOrOwnFile(awlPath, run.awl, kMaxAwlListingBytes, diagram, &error, &aclNotKept))
        return {};
    std::string reason = run.awlError != 0 ? readFailureReason(error, kMaxAwlListingBytes)
                                           : saveFailureReason(error, kMaxAwlListingBytes);
    if (run.awlError == 0)
        if (const std::string wayOut =
                saveWayOut(error, CONTROLLI::kSalvaConNome, awlPath, "esportare di nuovo lo schema");
            !wayOut.empty())
            reason += "\n" + wayOut;
    return awlNotWrittenReport(kEditorWriter, awlPath, cp1252ToUtf8(reason));
}

} // namespace

ExportResult concludeExport(const std::string& nomeFile, const FileIdentity& diagram,
                            const ConverterOutcome& run) {
    const ExportVerdict verdict =
        judgeConverterRun(run.end, run.exitCode, run.result, utf8ToCp1252(run.says));
    if (verdict.kind == ExportVerdict::Kind::Failed) return {false, {}, verdict.message};
    const std::string awlPath = awlPathFor(nomeFile);
    // A listing written that lost its ACL on the way is told after it, in a message of its own.
    bool aclNotKept = false;
    const auto notice = [&] { return aclNotKept ? aclNotKeptNotice() : std::string(); };
    if (verdict.kind == ExportVerdict::Kind::ConverterErrors) {
        // A run that left no instruction list has nothing to put beside the ladder file.
        std::string says = run.says;
        if (std::string retold = retoldAwlNotWrittenReport(says, run.awlPath, awlPath); !retold.empty())
            says = std::move(retold);
        if (run.awlError != ENOENT)
            if (std::string report = writeBeside(awlPath, diagram, run, aclNotKept); !report.empty())
                says = std::move(report);
        return {true, errorListing(nomeFile, run.result, says), notice()};
    }
    if (run.awlError != 0)
        return {true, awlListingHeading(nomeFile),
                readFailureMessage(kErroriFileAwl, run.awlError, kMaxAwlListingBytes)};
    if (const std::string report = writeBeside(awlPath, diagram, run, aclNotKept); !report.empty())
        return {true, errorListing(nomeFile, "n", report), {}};
    return {true, awlListingHeading(nomeFile) + cp1252ToUtf8(run.awl), notice()};
}

} // namespace brenvik::ladder
