// Address list of the help viewer.
#include "common/core/help_history.h"

#include <algorithm>

namespace brenvik {

// Erasing any earlier copy before inserting at the front keeps each address once: visiting "a" in
// [b, a] gives [a, b].
void HelpHistory::visited(const std::string& address) {
    if (address.empty()) return;
    auto it = std::find(entries_.begin(), entries_.end(), address);
    if (it != entries_.end()) entries_.erase(it);
    entries_.insert(entries_.begin(), address);
}

int HelpHistory::indexOf(const std::string& address) const {
    auto it = std::find(entries_.begin(), entries_.end(), address);
    // Index 0 is the most recent visit.
    return it == entries_.end() ? -1 : static_cast<int>(it - entries_.begin());
}

std::string HelpHistory::requestedAddress(const std::string& text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto first = std::find_if_not(text.begin(), text.end(), blank);
    // base() points one past the last non-blank; for all-blank text first reaches end and last
    // begin, so the result is empty.
    auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

} // namespace brenvik
