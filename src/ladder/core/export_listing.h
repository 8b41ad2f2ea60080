// Texts of the export's listing window and the page layout of printed listings and diagrams.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brenvik::ladder {

// Heading of a successful export, followed by the instruction-list file's text:
// "------- FORMATO AWL file " + path + " -----" CR LF.
std::string awlListingHeading(const std::string& nomeFile);

// Listing of a failed export: "- ERRORI NEL FILE  " + path + " -" CR LF "al Network " + token.
std::string errorListing(const std::string& nomeFile, std::string_view result);

// The listing text laid out for printing: lines at CR (the LF after it skipped) or LF, each
// with 15 blanks in front; 79 lines on the first page, 80 on every further one. A last line
// without a line end is printed too.
std::vector<std::vector<std::string>> listingPages(std::string_view text);

// Rows (first, last; counted from 1) of each printed page of a diagram of `rows` rows, `perPage`
// rows a page, every row on a page. A diagram of one row or none prints nothing.
std::vector<std::pair<int, int>> diagramPages(int rows, int perPage);

} // namespace brenvik::ladder
