// Single-byte text files and code-page mapping.
#include "common/core/text_file.h"
#include "common/core/atomic_save_internal.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

using internal::lastError;

namespace {

// Reads the file open as `fd` into `out` if it is a regular file of at most `maxBytes`, under its
// shared lock taken within `lockWait` and given back at the close: 0, or the errno of why not.
int readOpenFile(int fd, std::string& out, std::size_t maxBytes, std::chrono::milliseconds lockWait,
                 FileIdentity* identity) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return lastError();
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return kNotARegularFile;
    // A save writing the file in place holds its lock until the file is one whole version.
    if (const int error = internal::lockBefore(fd, LOCK_SH, std::chrono::steady_clock::now() + lockWait))
        return error;
    if (::fstat(fd, &st) != 0) return lastError();
    if (std::uintmax_t(st.st_size) > maxBytes) return kTooLong;
    std::string bytes;
    bytes.reserve(std::size_t(st.st_size) + 1);
    std::array<char, 65536> chunk;
    for (;;) {
        // A file that grew while it was read, or never ends, is refused at the bound: at once when
        // it said it was shorter, else after one byte past it.
        if (bytes.size() == maxBytes && std::uintmax_t(st.st_size) < maxBytes) return kTooLong;
        // One byte past the bound at most, and no bound at all where it is kNoSizeBound.
        const std::size_t left = maxBytes - bytes.size();
        const std::size_t room = left < chunk.size() ? left + 1 : chunk.size();
        const ssize_t n = ::read(fd, chunk.data(), room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return lastError();
        if (n == 0) break;
        bytes.append(chunk.data(), std::size_t(n));
        if (bytes.size() > maxBytes) return kTooLong;
    }
    out = std::move(bytes);
    if (identity) *identity = internal::heldIdentityOf(fd);
    return 0;
}

} // namespace

namespace internal {

int readFile(const std::string& path, std::string& out, std::size_t maxBytes,
             std::chrono::milliseconds lockWait, FileIdentity* identity) {
    // Without waiting: a named pipe opens at once, with or without a writer, and is then refused.
    // An open that a signal cut short is tried again, as a read is.
    const int fd = openAt(AT_FDCWD, path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENXIO) return kNotARegularFile; // a socket, or a device without its driver
        if (errno == EWOULDBLOCK) return EBUSY;      // another program's lease on the file
        return lastError();
    }
    int why = 0;
    try {
        why = readOpenFile(fd, out, maxBytes, lockWait, identity);
    } catch (const std::bad_alloc&) {
        why = ENOMEM;
    }
    ::close(fd);
    return why;
}

} // namespace internal

bool readFileBytes(const std::string& path, std::string& out, std::size_t maxBytes, int* error,
                   FileIdentity* identity) {
    const int why = internal::readFile(path, out, maxBytes, internal::kLockWait, identity);
    if (error) *error = why;
    return why == 0;
}

std::string readFailureReason(int error, std::size_t maxBytes) {
    switch (error) {
    case ENOENT:
        return "Il file non esiste.";
    case EACCES:
    case EPERM:
        return "Permesso negato: il file non si pu\xF2 leggere.";
    case EIO:
        return "Errore di lettura dal disco.";
    case ENOMEM:
        return "Memoria insufficiente per leggere il file.";
    case kTooLong:
        return tooLongReason(maxBytes);
    case EAGAIN: // a read that would have to wait, such as for another program's lock on it
        return "Il file non \xE8 pronto per la lettura: riprovare.";
    default:
        // A folder, not a regular file, what else the system tells: the same words as for a save.
        return saveFailureReason(error);
    }
}

std::string readFailureMessage(std::string_view message, int error, std::size_t maxBytes) {
    std::string text(message);
    if (error != 0) text += "\r\n" + readFailureReason(error, maxBytes);
    return text;
}

std::string fileSizeText(std::uint64_t bytes) {
    static constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024) return std::to_string(bytes) + " byte";
    int power = 0;
    while (power < 5 && bytes >> (10 * (power + 1)) >= 1024)
        ++power;
    const int shift = 10 * (power + 1);
    const std::uint64_t whole = bytes >> shift;
    if (whole << shift == bytes) return std::to_string(whole) + " " + kUnits[power];
    // Rounded to hundredths as the dialogs round, without the C library's locale.
    const double fraction = double(bytes - (whole << shift)) / double(std::uint64_t(1) << shift);
    const auto hundredths = std::uint64_t(std::llround(fraction * 100));
    const std::uint64_t units = whole + hundredths / 100;
    const std::string cents = std::to_string(100 + hundredths % 100).substr(1);
    return std::to_string(units) + "," + cents + " " + kUnits[power];
}

std::string tooLongReason(std::uint64_t maxBytes) {
    return "Il file supera la dimensione consentita (" + fileSizeText(maxBytes) + ").";
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five unassigned bytes.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (unsigned char b : bytes) {
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD;
        appendUtf8(out, cp);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char b = utf8[i];
        char32_t cp = 0;
        int extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out += '?';
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= utf8.size() || (utf8[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (utf8[i + k] & 0x3F);
        }
        if (!ok) {
            out += '?';
            ++i;
            continue;
        }
        i += std::size_t(extra) + 1;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += char(cp);
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kHigh.size(); ++k)
            if (kHigh[k] == cp && cp != 0) {
                mapped = char(0x80 + k);
                break;
            }
        out += mapped;
    }
    return out;
}

} // namespace brenvik
