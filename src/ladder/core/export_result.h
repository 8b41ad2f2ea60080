// The end of an export: what a converter run left in its own folder, the instruction list the
// editor writes beside the ladder file from it, and what the listing window and a message show.
#pragma once

#include <cerrno>
#include <string>

#include "common/core/atomic_save.h"
#include "ladder/core/export_listing.h"

namespace brenvik::ladder {

// The message over a converted listing whose instruction list cannot be taken.
inline constexpr const char* kErroriFileAwl = "Errori nel file AWL";

// How a converter run ended and what it left in its folder, read before the folder went.
struct ConverterOutcome {
    ConverterEnd end = ConverterEnd::Exited;
    int exitCode = 0;      // Exited only
    std::string result;    // content of "conver.err" when it ended (empty when it is missing)
    std::string says;      // its error output (UTF-8); for NoWorkDir and NoCopy why that failed
    std::string awlPath;   // where it was to leave the instruction list there, as its reports name it
    std::string awl;       // the instruction list it wrote there (Windows-1252)
    int awlError = ENOENT; // why that could not be read (readFileBytes), 0 when it was
};

// What the window shows at the end of an export.
struct ExportResult {
    bool showListing = false; // false: the listing window is hidden, no listing stands for this export
    std::string listing;      // UTF-8 (the path's bytes and the converted text)
    std::string message;      // Windows-1252, shown after the listing; empty: none
};

// Ends the export of the ladder file `nomeFile` after a run of the converter on a copy of it.
// A run judged a failure (judgeConverterRun) gives its message and nothing else. A conversion
// writes the instruction list beside the ladder file (awlPathFor, writeNewOrOwnFile) and lists it
// under awlListingHeading; one that cannot be read from the run's folder lists the heading alone
// with its reason under "Errori nel file AWL", writing nothing. The converter's errors give
// errorListing with its token, and the networks written before the failing row go beside the
// ladder file too. An instruction list that cannot be put beside the ladder file is told in the
// ladder editor's own report of one it cannot write (converter_report.h), in an error listing
// with the token "n" for a conversion; the file there stays as it was. The converter's report of
// one it could not write in the run's folder is told of the file beside the ladder file: the run's
// folder is none the student chose. The instruction list may be as readable as `diagram`, the
// ladder file as the editor saved or read it (see writeNewOrOwnFile); one written that lost its
// ACL on the way is told in the message (aclNotKeptNotice).
ExportResult concludeExport(const std::string& nomeFile, const FileIdentity& diagram,
                            const ConverterOutcome& run);

} // namespace brenvik::ladder
