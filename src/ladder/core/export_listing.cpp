// Listing texts and page layouts.
#include "ladder/core/export_listing.h"

#include <algorithm>

#include "common/core/text_file.h"
#include "ladder/core/converter_report.h"

namespace brenvik::ladder {

std::string awlListingHeading(const std::string& nomeFile) {
    return "------- FORMATO AWL file " + nomeFile + " -----\r\n";
}

namespace {

// The last line of a text that holds anything but blanks, without its line end; empty if none.
std::string lastLine(std::string_view text) {
    std::string last;
    for (const std::string& line : splitLines(text))
        if (line.find_first_not_of(" \t") != std::string::npos) last = line;
    return last;
}

// `message` with the last line of `says` that holds anything on the line below it.
std::string withReason(std::string message, std::string_view says) {
    if (const std::string why = lastLine(says); !why.empty()) message += "\r\n" + why;
    return message;
}

} // namespace

std::string errorListing(const std::string& nomeFile, std::string_view result, std::string_view says) {
    std::string listing = "- ERRORI NEL FILE  " + nomeFile + " -\r\nal Network " + std::string(result);
    // An instruction-list file the converter could not write is told in lines laid out for this
    // window; anything else it said, by its last line.
    std::string why = findAwlNotWrittenReport(says);
    if (why.empty()) why = lastLine(says);
    if (why.empty()) return listing;
    return listing + "\r\n" + why;
}

ExportVerdict judgeConverterRun(ConverterEnd end, int exitCode, std::string_view token,
                                std::string_view says) {
    using Kind = ExportVerdict::Kind;
    switch (end) {
    case ConverterEnd::CannotStart:
        return {Kind::Failed, "Impossibile avviare il convertitore travessa: esportazione non eseguita."};
    case ConverterEnd::TimedOut:
        return {Kind::Failed,
                "Il convertitore travessa non ha terminato entro 30 secondi: esportazione interrotta."};
    case ConverterEnd::NoWorkDir:
        return {Kind::Failed,
                withReason("Impossibile creare la cartella di lavoro del convertitore travessa: "
                           "esportazione non eseguita.",
                           says)};
    case ConverterEnd::NoCopy:
        return {
            Kind::Failed,
            withReason("Impossibile copiare lo schema nella cartella di lavoro del convertitore travessa: "
                       "esportazione non eseguita.",
                       says)};
    case ConverterEnd::Crashed:
        return {Kind::Failed, "Il convertitore travessa si \xE8 interrotto: esportazione non eseguita."};
    case ConverterEnd::Exited:
        break;
    }
    if (token.empty())
        return {Kind::Failed,
                withReason("Il convertitore travessa non ha lasciato alcun risultato (conver.err).", says)};
    // The converter's result file holds its one token and nothing else, no line end either: only
    // "0" itself is a conversion ("01", "0 " or "0" with a line end are not).
    const bool doneToken = token == "0";
    if (doneToken != (exitCode == 0))
        return {Kind::Failed, "Il convertitore travessa ha dato un esito incoerente (codice " +
                                  std::to_string(exitCode) + "): esportazione non eseguita."};
    return {doneToken ? Kind::Converted : Kind::ConverterErrors, {}};
}

std::vector<std::vector<std::string>> listingPages(std::string_view text) {
    const std::string indent(15, ' ');
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    int counter = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch != '\r' && ch != '\n') {
            line += ch;
            continue;
        }
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (++counter == 80) {
            pages.emplace_back();
            counter = 0;
        }
        pages.back().push_back(indent + line);
        line.clear();
    }
    if (!line.empty()) pages.back().push_back(indent + line);
    return pages;
}

std::vector<std::pair<int, int>> diagramPages(int rows, int perPage) {
    std::vector<std::pair<int, int>> pages;
    if (rows <= 1 || perPage <= 0) return pages;
    for (int first = 1; first <= rows; first += perPage)
        pages.emplace_back(first, std::min(rows, first + perPage - 1));
    return pages;
}

} // namespace brenvik::ladder
