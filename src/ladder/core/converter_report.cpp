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
// added to `lines`; a unit is never broken.
void layOut(const std::vector<std::string_view>& units, std::vector<std::string>& lines) {
    std::string line;
    for (const std::string_view unit : units) {
        if (!line.empty() && line.size() + 1 + unit.size() > kListingColumns) {
            lines.push_back(std::move(line));
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line.append(unit);
    }
    lines.push_back(std::move(line));
}

// The words of `line` when it begins with `lead`, followed by the rest of the line after the blank
// as one unit (a name or a folder, never broken); empty when it does not begin so.
std::vector<std::string_view> leadAndUnit(std::string_view line, std::string_view lead) {
    if (!line.starts_with(lead) || (line.size() > lead.size() && line[lead.size()] != ' ')) return {};
    std::vector<std::string_view> units = words(line.substr(0, lead.size()));
    if (const std::string_view rest = line.substr(std::min(lead.size() + 1, line.size())); !rest.empty())
        units.push_back(rest);
    return units;
}

// The words of a line that opens a report, the file's name one unit of them; empty for any other.
std::vector<std::string_view> openingUnits(std::string_view line) {
    for (const std::string_view writer : {kConverterWriter, kEditorWriter})
        if (auto units = leadAndUnit(line, std::string(writer) + std::string(kOpening)); !units.empty())
            return units;
    return {};
}

// The lines of the last report in `says`, as its writer wrote them; none when it holds no report.
std::vector<std::string> reportLines(std::string_view says) {
    std::vector<std::string> lines = splitLines(says);
    std::size_t first = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!openingUnits(lines[i]).empty()) first = i;
    std::vector<std::string> report;
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string& line = lines[i];
        if (i > first && (line.find_first_not_of(' ') == std::string::npos || line.starts_with(kProgram)))
            break;
        report.push_back(std::move(line));
    }
    return report;
}

// The lines of a report that name the writer, the file and its folder, each ended by "\n".
std::string reportHead(std::string_view writer, const std::string& awlPath) {
    const std::size_t slash = awlPath.find_last_of('/');
    const std::string_view path(awlPath);
    const std::string_view name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string_view folder = slash == std::string::npos ? kCurrentFolder
                                    : slash == 0               ? path.substr(0, 1)
                                                               : path.substr(0, slash);
    std::string head(writer);
    head.append(kOpening).append(" ").append(name).append("\n");
    return head.append(kFolder).append(" ").append(folder).append("\n");
}

} // namespace

std::string awlNotWrittenReport(std::string_view writer, const std::string& awlPath,
                                const std::string& reason) {
    return reportHead(writer, awlPath) + reason + "\n";
}

std::string findAwlNotWrittenReport(std::string_view says) {
    const std::vector<std::string> report = reportLines(says);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < report.size(); ++i) {
        std::vector<std::string_view> units;
        if (i == 0) units = openingUnits(report[i]);
        if (i == 1) units = leadAndUnit(report[i], kFolder);
        if (units.empty()) units = words(report[i]);
        layOut(units, lines);
    }
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\r\n") + lines[i];
    return text;
}

std::string retoldAwlNotWrittenReport(std::string_view says, const std::string& awlPath,
                                      const std::string& shownPath) {
    const std::vector<std::string> lines = reportLines(says);
    const std::vector<std::string> head = splitLines(reportHead(kConverterWriter, awlPath));
    if (lines.size() <= head.size() || !std::equal(head.begin(), head.end(), lines.begin())) return {};
    // The reason alone: a way out on the lines after it is for a run by hand.
    return awlNotWrittenReport(kConverterWriter, shownPath, lines[head.size()]);
}

} // namespace brenvik::ladder
