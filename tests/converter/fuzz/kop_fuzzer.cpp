// libFuzzer entry: any bytes as a ladder file. Conversion must end with a token and never read or
// write outside its data (run with the sanitizers the target is built with).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "converter/core/rung_walker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brenvik::converter::ConversionOutcome;
    const ConversionOutcome out =
        brenvik::converter::convertLadder(std::string_view(reinterpret_cast<const char*>(data), size));
    if (out.token().empty()) std::abort();
    if (out.kind == ConversionOutcome::Kind::Malformed && !out.awlText.empty()) std::abort();
    return 0;
}
