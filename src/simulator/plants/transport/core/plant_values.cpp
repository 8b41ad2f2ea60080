// Texts of displayed values.
#include "simulator/plants/transport/core/plant_values.h"

#include <charconv>

namespace brenvik {

std::string shortestText(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

} // namespace brenvik
