// The converter's report of an instruction-list file it cannot write.
#include "ladder/core/converter_report.h"

#include "common/core/text_file.h"

#include <algorithm>
#include <vector>

namespace brenvik::ladder {

namespace {

constexpr std::string_view kProgram = "travessa: "; // opens every line travessa writes of its own
constexpr std::string_view kOpening = ": impossibile scrivere il file AWL";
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
    for (const std::string_view writer : {kConverterWriter, kEditorWriter}) {
        const std::size_t length = writer.size() + kOpening.size();
        if (line.starts_with(writer) && line.substr(writer.size()).starts_with(kOpening) &&
            (line.size() == length || line[length] == ' '))
            return true;
    }
    return false;
}

// The lines of a report that name the writer, the file and its folder, each ended by "\n".
std::string reportHead(std::string_view writer, const std::string& awlPath) {
    const std::size_t slash = awlPath.find_last_of('/');
    const std::string_view path(awlPath);
    const std::string_view name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string_view folder = slash == std::string::npos ? kCurrentFolder
                                    : slash == 0               ? path.substr(0, 1)
                                                               : path.substr(0, slash);
    const std::string opening = std::string(writer) + std::string(kOpening);
    std::vector<std::string_view> nameLine = words(opening), folderLine = words(kFolder);
    nameLine.push_back(name);
    folderLine.push_back(folder);
    return layOut(nameLine) + layOut(folderLine);
}

} // namespace

std::string awlNotWrittenReport(std::string_view writer, const std::string& awlPath,
                                const std::string& reason) {
    return reportHead(writer, awlPath) + layOut(words(reason));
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

std::string retoldAwlNotWrittenReport(std::string_view says, const std::string& awlPath,
                                      const std::string& shownPath) {
    const std::vector<std::string> lines = splitLines(findAwlNotWrittenReport(says));
    const std::vector<std::string> head = splitLines(reportHead(kConverterWriter, awlPath));
    if (lines.size() <= head.size() || !std::equal(head.begin(), head.end(), lines.begin())) return {};
    // The reason was broken at blanks only: its lines joined by one give it back.
    std::string reason;
    for (std::size_t i = head.size(); i < lines.size(); ++i)
        reason += (reason.empty() ? "" : " ") + lines[i];
    return awlNotWrittenReport(kConverterWriter, shownPath, reason);
}

} // namespace brenvik::ladder
