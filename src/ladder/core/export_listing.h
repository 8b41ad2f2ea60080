// Texts of the export's listing window and the page layout of printed listings and diagrams.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brenvik::ladder {

// The longest instruction-list file the export takes from the converter and shows. The densest
// diagram the editor holds (67 rows, each a network of 17 contacts and a coil) converts to some
// 14 KB, and no cell writes more than 22 bytes (a contact line and a branch's closing lines), some
// 30 KB for a whole grid. The listing window costs some 110 bytes and 2.5 us a line: at this bound
// its worst file (line ends only) fills it in about 0.3 s and 15 MB; at twice the bound it took
// up to 0.8 s on a busy machine.
inline constexpr std::size_t kMaxAwlListingBytes = std::size_t(128) << 10;

// Heading of a successful export, followed by the instruction-list file's text:
// "------- FORMATO AWL file " + path + " -----" CR LF.
std::string awlListingHeading(const std::string& nomeFile);

// Listing of a failed export: "- ERRORI NEL FILE  " + path + " -" CR LF "al Network " + token.
// `says` is what the converter wrote on its error output, in the path's encoding: its report of an
// instruction-list file it could not write (converter_report.h) follows, laid out to the window's
// width, and without one its last line, on a line of its own.
std::string errorListing(const std::string& nomeFile, std::string_view result, std::string_view says = {});

// How a run of the converter ended.
enum class ConverterEnd {
    Exited,      // the converter ended by itself with an exit code
    Crashed,     // the converter was killed by a signal or crashed
    CannotStart, // no converter, or it could not be started
    TimedOut,    // it did not end within the time limit and was stopped
    NoWorkDir,   // no folder could be made for the run: nothing started
    NoCopy,      // the copy of the ladder file could not be written in its folder: nothing started
};

// What the export does after a converter run: show the converted listing, show the
// converter's error listing, or give `message` and show nothing.
struct ExportVerdict {
    enum class Kind { Converted, ConverterErrors, Failed };
    Kind kind = Kind::Failed;
    std::string message; // Failed only (Windows-1252)
};

// Judges a converter run from how it ended, its exit code and the token it left in "conver.err".
// Only a converter that exited by itself counts; its exit code must agree with its token: 0 with
// the token "0" exactly (nothing after it, no line end) is a conversion, anything else with
// another token is the converter's own error report, and a disagreement either way is a failed
// export, as is a missing token. `says` is what the converter wrote on its error output
// (Windows-1252): its last line, which says why, stands under the message of a missing token, as
// the reason of a folder or a copy that could not be made stands under its message.
ExportVerdict judgeConverterRun(ConverterEnd end, int exitCode, std::string_view token,
                                std::string_view says = {});

// The listing text laid out for printing: lines at CR (the LF after it skipped) or LF, each
// with 15 blanks in front; 79 lines on the first page, 80 on every further one. A last line
// without a line end is printed too.
std::vector<std::vector<std::string>> listingPages(std::string_view text);

// Rows (first, last; counted from 1) of each printed page of a diagram of `rows` rows, `perPage`
// rows a page, every row on a page. A diagram of one row or none prints nothing.
std::vector<std::pair<int, int>> diagramPages(int rows, int perPage);

} // namespace brenvik::ladder
