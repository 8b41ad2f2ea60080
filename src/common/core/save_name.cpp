// The student's own file that a name completed with its extension means, and what she chose.
#include "common/core/save_name.h"
#include "common/core/file_identity.h"
#include "common/core/save_calls.h"
#include "common/core/save_path.h"

#include <string_view>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

using internal::split;

namespace {

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The folder `folder` names, followed through links as the system follows them; unknown when it
// cannot be looked at.
FileIdentity folderIdentity(const std::string& folder) {
    internal::FileLook look;
    return internal::lookAt(AT_FDCWD, folder.c_str(), 0, look) == 0 && S_ISDIR(look.mode) ? look.id
                                                                                          : FileIdentity{};
}

// Every spelling of `name` whose last `extensionSize` bytes differ only in the case of their ASCII
// letters, `name` itself first. An extension is a few letters: the spellings of more than eight
// are not looked for.
std::vector<std::string> caseSpellings(std::string_view name, std::size_t extensionSize) {
    const std::size_t start = name.size() - extensionSize;
    std::vector<std::size_t> letters;
    for (std::size_t i = start; i < name.size(); ++i)
        if (isAsciiLetter(name[i])) letters.push_back(i);
    if (letters.size() > 8) return {std::string(name)};
    std::vector<std::string> spellings;
    for (unsigned flips = 0; flips < (1u << letters.size()); ++flips) {
        std::string spelling(name);
        // 0x20 turns an ASCII letter into its other case.
        for (std::size_t bit = 0; bit < letters.size(); ++bit)
            if (flips & (1u << bit)) spelling[letters[bit]] ^= 0x20;
        spellings.push_back(std::move(spelling));
    }
    return spellings;
}

} // namespace

std::string fileMeant(const std::string& stated, std::size_t extensionSize, const std::string& openFile) {
    const auto [folder, name] = split(stated);
    if (extensionSize == 0 || extensionSize >= name.size()) return stated;
    const int folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return stated;
    const FileIdentity here = internal::identityOf(folderFd);
    // The open file by its own name, where it stands in this folder.
    std::string openName;
    if (!openFile.empty()) {
        const auto [openFolder, ownName] = split(openFile);
        if (here.known && folderIdentity(openFolder) == here) openName = ownName;
    }
    const std::string prefix = stated.substr(0, stated.size() - name.size());
    std::string meant;
    FileIdentity mine;
    bool several = false;
    for (const std::string& spelling : caseSpellings(name, extensionSize)) {
        // Judged as the name holds it, never through a link.
        internal::FileLook file;
        if (internal::lookAt(folderFd, spelling.c_str(), AT_SYMLINK_NOFOLLOW, file) != 0 ||
            !internal::herOwnRegularFile(file))
            continue;
        if (spelling == openName) {
            meant = spelling;
            several = false;
            break;
        }
        if (!mine.known) {
            mine = file.id;
            meant = spelling;
        } else if (mine != file.id) {
            several = true;
        }
    }
    ::close(folderFd);
    return meant.empty() || several ? stated : prefix + meant;
}

SaveChoice choiceOnClosing(const std::string& path, const OpenFile& opened) {
    if (opened.file.known && !opened.path.empty()) {
        const internal::Split chosen = split(path);
        const internal::Split openSplit = split(opened.path);
        if (chosen.name == openSplit.name) {
            const FileIdentity folder = folderIdentity(chosen.folder);
            if (folder.known && folder == folderIdentity(openSplit.folder))
                return SaveChoice::thisFile(opened.file);
        }
    }
    // The file she was asked about, with who could do what with it then.
    const internal::UniqueFd there(internal::openAt(AT_FDCWD, path.c_str(), O_PATH | O_CLOEXEC));
    if (there.get() >= 0)
        if (const FileIdentity file = internal::identityOf(there.get()); file.known)
            return SaveChoice::thisFile(file);
    return SaveChoice::newFile();
}

} // namespace brenvik
