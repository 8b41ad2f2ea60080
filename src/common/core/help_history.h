// Address list of the help viewer: every visited page once, the most recent first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brenvik {

class HelpHistory {
public:
    // Moves `address` to the top of the list, adding it if new; an empty address is ignored.
    void visited(const std::string& address);

    // The addresses, most recent first, each exactly once.
    const std::vector<std::string>& entries() const { return entries_; }

    // Index of `address` in the list, or -1.
    int indexOf(const std::string& address) const;

    // The address a request should navigate to: the text trimmed of surrounding blanks
    // (empty when nothing is left).
    static std::string requestedAddress(const std::string& text);

private:
    std::vector<std::string> entries_;
};

} // namespace brenvik
