// What the converter says on its error output when it cannot write the instruction-list file: one
// form for travessa, which writes it, and the ladder editor, which shows it in its listing window.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brenvik::ladder {

// Characters a line of the listing window shows without scrolling: its text box of 8055 twips
// less a scroll bar, in Courier of 8 pixels a character. The window does not wrap. Lines are
// measured in bytes, never fewer than the characters they show.
inline constexpr std::size_t kListingColumns = 64;

// The report for `awlPath` and `reason` (UTF-8), its lines each ended by "\n": "travessa:
// impossibile scrivere il file AWL " and the file's name, then "nella cartella " and its folder
// ("corrente" for a bare name), then the reason. Each is broken at blanks into lines of at most
// kListingColumns characters; the name and the folder are never broken, and one longer than a
// line stands on a line of its own.
std::string awlNotWrittenReport(const std::string& awlPath, const std::string& reason);

// The last such report in a converter's error output, its lines joined by CR LF: the line that
// opens it and those after it up to a blank line or another line of travessa's. Empty when the
// output holds none.
std::string findAwlNotWrittenReport(std::string_view says);

} // namespace brenvik::ladder
