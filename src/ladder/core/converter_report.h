// What the converter says on its error output when it cannot write the instruction-list file: one
// form for travessa, which writes it in whole lines, and the ladder editor, which lays those lines
// out to its listing window's width.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brenvik::ladder {

// Characters a line of the listing window shows without scrolling: its text box of 8055 twips
// less a scroll bar, in Courier of 8 pixels a character. The window does not wrap. Lines are
// measured in bytes, never fewer than the characters they show.
inline constexpr std::size_t kListingColumns = 64;

// The programs that write an instruction-list file, as a report names them: the converter, and the
// ladder editor, which puts the converter's list beside the ladder file.
inline constexpr std::string_view kConverterWriter = "travessa";
inline constexpr std::string_view kEditorWriter = "scalerno";

// The report of `writer` for `awlPath` and `reason` (UTF-8), lines each ended by "\n": the writer,
// ": impossibile scrivere il file AWL " and the file's name, then "nella cartella " and its folder
// ("corrente" for a bare name), then the reason, one line, or more where it gives a way out on a
// line of its own. No line is broken, whatever its length.
std::string awlNotWrittenReport(std::string_view writer, const std::string& awlPath,
                                const std::string& reason);

// The last such report of either writer in a converter's error output (the line that opens it and
// those after it up to a blank line or another line of travessa's), laid out for the listing
// window, its lines joined by CR LF: each line of the report is broken at blanks into lines of at
// most kListingColumns characters; the name and the folder are never broken, and one longer than
// a line stands on a line of its own. Empty when the output holds none.
std::string findAwlNotWrittenReport(std::string_view says);

// The converter's last report in `says`, when it is of `awlPath`, told of `shownPath` instead with
// the same reason, in the form travessa writes: what the converter could not write in a folder of
// the editor's own is told of the file the student knows, without the way out travessa names for
// a run by hand (its ladder file renamed or moved, travessa run again), which the export's own
// folder has none of. Empty when `says` holds no report of `awlPath`.
std::string retoldAwlNotWrittenReport(std::string_view says, const std::string& awlPath,
                                      const std::string& shownPath);

} // namespace brenvik::ladder
