// Programs and input patterns shared by the benchmarks.
#pragma once

#include <cstdint>

namespace brenvik::bench {

// Short10: ten lines of bit logic over inputs, a marker and outputs, as students write them.
inline constexpr const char* kShort10 =
    "LD I0.0\nO Q0.0\nAN I0.1\n= Q0.0\nLD Q0.0\nA I0.2\n= M0.0\nLDN I0.3\nO M0.0\n= Q0.1\n";
inline constexpr std::int64_t kShort10Lines = 10;

// Lines the window's scan runner asks of the run controller at a time.
inline constexpr std::int64_t kChunkLines = 4096;

// Inputs before scan (or slice) s of the shared boolean benchmark.
inline std::uint8_t peerInput(std::uint64_t s) {
    return static_cast<std::uint8_t>((((s * 2654435761ull) >> 13) ^ (s >> 3)) & 0xFF);
}

} // namespace brenvik::bench
