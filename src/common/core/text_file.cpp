// Single-byte text files and code-page mapping.
#include "common/core/text_file.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

bool readFileBytes(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    out = std::move(buf).str();
    return true;
}

namespace {

// A file descriptor closed when it goes out of scope (unless released).
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0) ::close(release());
    }

private:
    int fd_;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes all of `bytes` at the start of the file; false when any write fails.
bool writeAll(int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The file a path names once its symbolic links are followed, whether that file exists or not
// (a dangling link names the file it would create). Empty when the links loop or cannot be read.
std::filesystem::path followLinks(std::filesystem::path p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) return {};
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return {};
}

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

// Temporary files of a save are named after the file they replace, by a digest of its name (64-bit
// FNV-1a): ".brenvik-DIGEST-" then a part unique to the save, then ".tmp". Short whatever the
// file's name, hidden in the folder listings, and recognisable as that file's.
std::string tempPrefix(std::string_view name) {
    std::uint64_t digest = 14695981039346656037ull;
    for (const unsigned char c : name)
        digest = (digest ^ c) * 1099511628211ull;
    return ".brenvik-" + hex(digest) + "-";
}
constexpr std::string_view kTempSuffix = ".tmp";

// Removes the temporary files that saves of the same file left when they were killed half way:
// files of this user only, regular files with that file's temporary name, that no running save
// holds (a save keeps its temporary file locked until it is renamed or removed). A file system
// without locks keeps them: a file of a running save is never taken for a stale one.
void clearStaleTemps(int dirFd, const std::string& prefix) {
    std::vector<std::string> found;
    const int scanFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (scanFd < 0) return;
    DIR* scan = ::fdopendir(scanFd);
    if (scan == nullptr) {
        ::close(scanFd);
        return;
    }
    while (const dirent* entry = ::readdir(scan)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(prefix) && name.ends_with(kTempSuffix)) found.emplace_back(name);
    }
    ::closedir(scan);
    for (const std::string& name : found) {
        const UniqueFd fd(::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held {};
        struct stat named {};
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
            held.st_uid != ::geteuid())
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, named))
            ::unlinkat(dirFd, name.c_str(), 0);
    }
}

// Creates this save's temporary file in the folder: a new name, created exclusively and never
// through a link, locked so that no other save clears it as stale. -1 when none can be made, with
// errno telling why.
int createTemp(int dirFd, const std::string& prefix, mode_t mode, std::string& name) {
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + hex(std::uint64_t(::getpid())) + "-" + hex(serial++) + std::string(kTempSuffix);
        UniqueFd fd(
            ::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd.get() < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        // Another save may have found it between its creation and the lock, and removed it as
        // stale: then it is given up and a new name tried. Without locks there is nothing to wait for.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && (errno == EWOULDBLOCK || errno == EINTR)) continue;
        struct stat mine {};
        struct stat named {};
        if (::fstat(fd.get(), &mine) == 0 &&
            ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(mine, named))
            return fd.release();
    }
    errno = EEXIST;
    return -1;
}

// The folder or the file's owner refuses a new file in its place; the file itself may still be
// writable.
bool replaceRefused(int error) { return error == EPERM || error == EACCES; }

// Writes `bytes` into the existing file itself, for a file this user may write but not replace
// (another user's file, whose owner and group a new file could not take, or a folder that refuses
// the new name or the rename): owner, group and mode stay as they are. Unlike the rename this
// cannot be all-or-nothing, so the risk is kept small: the new text is whole in memory, room for
// it is reserved before the first byte changes (a full disk or quota fails here with the old file
// untouched), every write is checked and the file is flushed to the disk. A failure after that
// (an I/O error while writing) can leave the file damaged; it is reported all the same.
bool writeInPlace(int dirFd, const std::string& name, const struct stat& judged, std::string_view bytes) {
    UniqueFd fd(::openat(dirFd, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || !sameFile(st, judged))
        return false;
    const off_t size = off_t(bytes.size());
    if (size > st.st_size && ::posix_fallocate(fd.get(), st.st_size, size - st.st_size) != 0) {
        // Room partly made before the failure is given back: the old file stays as it was.
        static_cast<void>(::ftruncate(fd.get(), st.st_size) == 0);
        return false;
    }
    if (!writeAll(fd.get(), bytes) || ::ftruncate(fd.get(), size) != 0 || ::fsync(fd.get()) != 0)
        return false;
    return ::close(fd.release()) == 0;
}

// Flushes the folder's entries (the rename) to the disk, where the system allows it.
void syncFolder(int dirFd) {
    const UniqueFd fd(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

} // namespace

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    // Through a symbolic link the file it points to is written, even one not yet there; the link
    // stays a link.
    const fs::path target = followLinks(path);
    if (target.empty() || !target.has_filename()) return false;
    const std::string name = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const UniqueFd dir(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    // A read-only file is never replaced, whoever runs the program. A replaced file keeps its
    // mode, owner and group; a new one is created 0666 less the user's umask, as any other
    // program would.
    struct stat old {};
    const bool replacing = ::fstatat(dir.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!replacing && errno != ENOENT) return false;
    if (replacing && (!S_ISREG(old.st_mode) || (old.st_mode & S_IWUSR) == 0 ||
                      ::faccessat(dir.get(), name.c_str(), W_OK, 0) != 0))
        return false;

    const std::string prefix = tempPrefix(name);
    clearStaleTemps(dir.get(), prefix);
    std::string tmp;
    UniqueFd fd(createTemp(dir.get(), prefix, replacing ? 0600 : 0666, tmp));
    if (fd.get() < 0) return replacing && replaceRefused(errno) && writeInPlace(dir.get(), name, old, bytes);
    // From here on the temporary file goes whenever the save does not end in the rename.
    const auto giveUp = [&](bool inPlace) {
        fd.reset();
        ::unlinkat(dir.get(), tmp.c_str(), 0);
        return inPlace && writeInPlace(dir.get(), name, old, bytes);
    };
    if (!writeAll(fd.get(), bytes)) return giveUp(false);
    if (replacing) {
        // The owner and group are given after the text, so that a save killed while writing
        // leaves a temporary file of this user, which the next save clears.
        struct stat mine {};
        if (::fstat(fd.get(), &mine) != 0) return giveUp(false);
        if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) &&
            ::fchown(fd.get(), old.st_uid, old.st_gid) != 0)
            return giveUp(errno == EPERM);
        if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return giveUp(false);
    }
    if (::fsync(fd.get()) != 0 || ::close(fd.release()) != 0) return giveUp(false);
    if (::renameat(dir.get(), tmp.c_str(), dir.get(), name.c_str()) != 0)
        return giveUp(replacing && replaceRefused(errno));
    syncFolder(dir.get());
    return true;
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
