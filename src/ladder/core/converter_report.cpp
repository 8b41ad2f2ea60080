// The converter's report of an instruction-list file it cannot write.
#include "ladder/core/converter_report.h"

#include "common/core/text_file.h"

#include <algorithm>
#include <vector>

namespace brenvik::ladder {

namespace {

constexpr std::string_view kProgram = "travessa: "; // opens every line travessa writes of its own
constexpr std::string_view kOpening = "travessa: impossibile scrivere il file AWL";
constexpr std::string_view kFolder = "nella cartella";
constexpr std::string_view kCurrentFolder = "corrente";

// The words of `text`, split at blanks.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> units;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at) units.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return units;
}

// `units` in lines of at most kListingColumns characters, a blank between two units on a line,
// each line ended by "\n"; a unit is never broken.
std::string layOut(const std::vector<std::string_view>& units) {
    std::string text, line;
    for (const std::string_view unit : units) {
        if (!line.empty() && line.size() + 1 + unit.size() > kListingColumns) {
            text.append(line).append("\n");
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line.append(unit);
    }
    return text.append(line).append("\n");
}

bool opensReport(std::string_view line) {
    return line.starts_with(kOpening) && (line.size() == kOpening.size() || line[kOpening.size()] == ' ');
}

} // namespace

std::string awlNotWrittenReport(const std::string& awlPath, const std::string& reason) {
    const std::size_t slash = awlPath.find_last_of('/');
    const std::string_view path(awlPath);
    const std::string_view name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string_view folder = slash == std::string::npos ? kCurrentFolder
                                    : slash == 0               ? path.substr(0, 1)
                                                               : path.substr(0, slash);
    std::vector<std::string_view> nameLine = words(kOpening), folderLine = words(kFolder);
    nameLine.push_back(name);
    folderLine.push_back(folder);
    return layOut(nameLine) + layOut(folderLine) + layOut(words(reason));
}

std::string findAwlNotWrittenReport(std::string_view says) {
    const std::vector<std::string> lines = splitLines(says);
    std::size_t first = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (opensReport(lines[i])) first = i;
    std::string report;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (i > first && (line.find_first_not_of(' ') == std::string::npos || line.starts_with(kProgram)))
            break;
        report += (i == first ? "" : "\r\n") + line;
    }
    return report;
}

} // namespace brenvik::ladder
