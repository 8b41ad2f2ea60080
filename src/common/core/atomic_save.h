// The all-or-nothing save of a whole file and the words that tell why one failed.
//
// writeFileAtomic saves `bytes` as the whole content of a file. The content goes to a new temporary
// file beside the file, flushed to the disk with its close checked, then renamed over it: either
// the whole new content is there afterwards or the old file is untouched. The temporary name is
// short whatever the file's name, hidden, holds 64 random bits so that nobody can foresee it, is
// created exclusively and never through a link, and stays locked until it is renamed; one left by a
// save killed half way is cleared by the next save of the same file by the same user (only that
// user's regular files are opened for it; what others leave under such names is looked at, never
// opened). A text longer than the process's file-size limit (ulimit -f) fails with kTooLong before
// anything changes. A read-only file is never replaced. Symbolic links are followed only where the
// system's link protection would let this user follow them in a sticky folder: in a folder that
// anyone but its owner may write (its group or others, sticky or not, such as a class folder), a
// link of another user (not the folder's owner) is refused (ELOOP) and nothing is written anywhere.
// A link that is followed has the file it points to written (created when the link dangles) and
// stays a link. In a folder that its group or others may write without the sticky bit, another user
// may also rename its entries during a save: move the file being saved, or a file of theirs, to the
// temporary name. Right before the rename the temporary name must still hold the file the save
// wrote, and right after it the name must hold it (or a later save's of the same file by the same
// user); a save that finds anything else fails (ECANCELED: another user changed the file during the
// save) and removes only its own temporary file, never what was moved to its name. One narrow
// window stays, between that last look at the temporary name and the rename: a file moved there
// then is caught after the rename when it is another user's or the very file that stood under the
// name before the save, but another file of the saver's own would be taken for a later save's. A
// replaced file keeps who may do what with it (its mode and its ACL), its owner and group (but see
// writeChosenFile and writeNewOrOwnFile for her work); a new one gets what the folder gives any
// program's new file made with 0666: the folder's default ACL where it has one, else 0666 less the
// umask. The temporary file is open to its owner alone until its text is written. Where an ACL
// cannot be given (a file system without them, or a failure such as a full disk) the file gets its
// mode alone, with fewer rights, never more: the rights in effect (what the mask hides stays
// hidden), the group's and everyone else's each narrowed by every user and group the ACL names,
// since any of them may be among those the bits then stand for; where an ACL the file has can be
// neither replaced nor removed, the group gets nothing, since its bits are that ACL's mask. An ACL
// that cannot be read, the file's own or the folder's default, leaves the file to its owner alone.
// A save for the student tells where either took an ACL from her work on a file system that has
// them (writeChosenFile's `aclNotKept`): the save itself succeeded. A file that may be written but
// not replaced (another user's file, whose owner a new file cannot take; a folder that refuses the
// new name or the rename) is written in place instead, and that promises less; a file of this
// user's that she did not choose and that has other names (hard links) is not written in place
// (kHasOtherNames). Saves of one file written in place take turns on the file's exclusive lock, and
// readers wait for it (readFileBytes takes the shared lock): a save that cannot get it within a
// second by the clock, because another save, reader or program holds it, fails with EBUSY, as for
// another program's lease on the file; so the file is always read and left as one whole version. A
// file that another save renamed over the name during that wait is written instead, but only one of
// the owner the save judged at its start: another owner's file fails with ECANCELED, and a name
// found empty takes the text as a new file, as any free name does. Room is reserved before its
// first byte changes, so a full disk leaves it untouched, and a write that fails before any of the
// new text is written gives the file its old length back. But an I/O error after the first byte
// written can leave the start of the new text over the old one, as long as the longer of the two
// (reported as a failure); a kill after the reservation can leave that too, or the old text with
// zeros up to the new text's length. An open, a creation, a flush, a reservation, a cut or the
// rename that a signal cuts short is tried again, as every write is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvik {

// A file held open by a descriptor that only names it (FileIdentity's `held`), closed with the last
// copy that holds it.
class FileHold {
public:
    explicit FileHold(int fd) : fd_(fd) {}
    FileHold(const FileHold&) = delete;
    FileHold& operator=(const FileHold&) = delete;
    ~FileHold();
    // The descriptor; negative where the file could not be held.
    int get() const { return fd_; }

private:
    int fd_;
};

// The failures of the save's and the reader's (readFileBytes) own that no errno tells, given as
// `error` with codes that no errno has (the system's stay below 4096):
// something under the name that is neither a regular file nor a folder (a named pipe, a device, a
// socket), never read or written;
inline constexpr int kNotARegularFile = 4096;
// a text or file longer than a bound known before a byte is written or taken: the one its program
// gave (writeFileWithin's or readFileBytes's `maxBytes`) or, for a save, the process's file-size
// limit (ulimit -f). A file that the system itself refuses as too large (its own maximum) fails
// with EFBIG.
inline constexpr int kTooLong = 4097;
// a file of another user under the name of a file that no dialog named (writeNewOrOwnFile), never
// written.
inline constexpr int kNotHerFile = 4098;
// a file of this user under the name, not the one she chose, that the save could only write in
// place (the folder refuses the rename) and that has other names (hard links), where her work would
// show too: never written.
inline constexpr int kHasOtherNames = 4099;

// Who may do what with a file: read (4), write (2) and search or run (1), for its owner, its group
// and everyone else, and for each user and group that its access ACL names where it has one, with
// the ACL's mask: every entry as the file keeps it (as getfacl lists it and cp -p copies it), the
// mask not applied. What takes effect is the group's and each named entry's right within the mask
// (inEffect). Unknown where the file was not looked at for it: such a file gives nobody but its
// owner anything.
struct FileAccess {
    struct Named {
        std::uint32_t id = 0;
        unsigned rights = 0;
        friend bool operator==(const Named&, const Named&) = default;
    };
    bool known = false;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    unsigned special = 0; // the set-user-ID, set-group-ID and sticky bits (07000)
    unsigned ownerRights = 0;
    unsigned groupRights = 0;
    unsigned otherRights = 0;
    std::vector<Named> users;  // by ascending id
    std::vector<Named> groups; // by ascending id
    // The ACL's mask, the most the group and the named ones get, where the file has one (every ACL
    // that names anyone has).
    std::optional<unsigned> mask;
    // `rights` of the group or of a named entry as they take effect: within the mask.
    unsigned masked(unsigned rights) const { return rights & mask.value_or(7u); }
    // The same access with every right as it takes effect, and no mask.
    FileAccess inEffect() const;
    // The mode bits (07777) as the system shows them: where the ACL names anyone, the group's
    // three are its mask.
    unsigned mode() const;
    friend bool operator==(const FileAccess&, const FileAccess&) = default;
};

// A file as the system tells it apart from every other, whatever its names: its device and number,
// and, since the system gives a freed number to the next file made, its owner and, where the file
// system records it, when it was made. A file of another owner, or one made later, that carries
// the number of a removed file is another file. Beside that, and no part of what tells it apart,
// who could do what with it when it was looked at (`access`, where that look read it; nobody but
// its owner where that look could not read its ACL, `aclUnread`), and, where the reader or the
// save that looked at it keeps it (`held`: a descriptor that only names the file, as long as any
// copy of this value lives), the file itself, whose access can then be looked at again as it is
// now, whatever its names: what her choice of the file carries to the save (see writeChosenFile).
struct FileIdentity {
    bool known = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t owner = 0;
    bool birthKnown = false;
    std::int64_t birthSeconds = 0;
    std::uint32_t birthNanoseconds = 0;
    FileAccess access;
    bool aclUnread = false;
    std::shared_ptr<const FileHold> held;
    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        const bool sameBirth = !a.birthKnown || !b.birthKnown ||
                               (a.birthSeconds == b.birthSeconds && a.birthNanoseconds == b.birthNanoseconds);
        return a.known == b.known && a.device == b.device && a.inode == b.inode && a.owner == b.owner &&
               sameBirth;
    }
};

// What a save may write, as the student chose it when the save dialog closed or as the window
// opened the file: a new file (nothing stood under the name), or that very file (the one she opened
// or was asked about and agreed to replace), with its access (FileIdentity's). A file that no
// dialog named and that holds her work (the instruction list written beside a ladder file) is a new
// file or a regular file of her own that it replaces, nothing else; the file its text comes from
// (the ladder file), where known, tells how readable it may be. A save with no choice to carry
// (unstated: the converter's result token, a program's copy in a folder of its own) follows the
// rules above alone.
struct SaveChoice {
    enum class Kind { Unstated, NewFile, ThisFile, NewOrOwn };
    Kind kind = Kind::Unstated;
    FileIdentity file; // ThisFile's: the file she chose; NewOrOwn's: the file its text comes from
    static SaveChoice newFile() { return {Kind::NewFile, {}}; }
    static SaveChoice thisFile(const FileIdentity& file) { return {Kind::ThisFile, file}; }
    static SaveChoice newOrOwn(const FileIdentity& source = {}) { return {Kind::NewOrOwn, source}; }
};

// A path chosen in a save dialog, with what the student chose there.
struct ChosenFile {
    std::string path;
    SaveChoice choice;
};

// The file a window has open: its path (file-system bytes; empty: none) and the file as the window
// read or wrote it last (unknown where it does not know it).
struct OpenFile {
    std::string path;
    FileIdentity file;
};

// Saves `bytes` as the whole content of `path`, as promised above; false on failure, with `error`
// (when given) set to why (an errno value or one of the codes above, 0 on success).
bool writeFileAtomic(const std::string& path, std::string_view bytes, int* error = nullptr);

// No bound of a program's own on the length of a file it saves.
inline constexpr std::size_t kNoSizeBound = SIZE_MAX;

// writeFileAtomic for a kind of file that its readers take only up to `maxBytes`: a longer text
// fails with kTooLong before anything is written, so that no program writes what it, or the program
// that reads it next, would refuse.
bool writeFileWithin(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                     int* error = nullptr);

// writeFileWithin for a file the student chose (`choice`): where the name, followed as the save
// follows it, holds a file that is neither the chosen one nor a regular file of this user's own (a
// classmate's file moved under a new name or over the file she opened, or made to carry the number
// of the file she opened after she removed it), nothing is written anywhere, that file stays as it
// is, and the save fails with ECANCELED; a file of another user that she chose is written as above
// (in place, keeping its owner). A new file takes the name only while the name is still free or
// holds a file of her own, so that of two students saving one new name at the same moment the
// second fails instead of taking the first one's file: by a rename that never replaces, or where
// the file system has none, by a second name (a link) made only where none stands; only a file
// system with neither looks at the name right before a plain rename. A file replaced by the rename
// is the one that stood there when the save checked it: the two names are exchanged, and what comes
// out that she did not choose goes back under the name, where the file system can exchange them. A
// file she chose, removed (not replaced) during the save, leaves the name free: it takes her text
// as a new file. Her work keeps the access of the file it replaces (mode, ACL and group) only where
// that is the very file she chose, as it is now. The access of the file she chose travels with her
// choice, its group and ACL with it: as it is at the save where her choice holds that file of hers
// (FileIdentity's `held`: the window read or wrote it), even after it lost its name, since only she
// may change it; else as it was when she opened it, agreed to replace it or last saved it; where
// she chose a new name it is a new file's (see writeFileAtomic). Over any other regular file of
// hers (one moved or linked where her choice stood, or written there again by another program)
// her work gets the group of the file she chose where she may give it, and nobody may do more with
// it than with both that file and her choice; a right given to a group counts for that group only,
// so what her choice gave the teacher's group goes to no other group. Written in place, that other
// file keeps its group and is narrowed the same way; a new file in place of her chosen file removed
// during the save gets no wider rights than her choice's either. Her own reading and writing are
// never taken from her. A file written in place, since it cannot be replaced, is only the file
// she chose or a file of hers that has no other name: another one of hers, whose other names (hard
// links) would all show her work, is not written (kHasOtherNames). On success `choice` names the
// file written, held, with the access it was saved with: the choice of the next save of it; and
// `aclNotKept` (when given) tells whether her work lost an ACL on the way, on a file system that
// has ACLs: one that could not be given to it (it has its mode alone), or one that could not be
// read (the file she chose, the one it replaced or the folder's default: it is hers alone). Her
// program then tells her so (aclNotKeptNotice).
bool writeChosenFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                     SaveChoice& choice, int* error = nullptr, bool* aclNotKept = nullptr);

// writeFileWithin for a file that holds the student's work and that no dialog named (the
// instruction list written beside a ladder file): written as a new file or over a regular file of
// her own only. Where the name holds anything else (another user's file: kNotHerFile; a symbolic
// link, whoever made it: ELOOP; a folder, a named pipe: as above), nothing is written and that
// entry stays as it is, told with the same reason wherever the save finds it. The listing is the
// work of the file its text comes from (`source`, the ladder file as it was read or saved, as it
// is now where held; unknown where there is none): nobody whom that file keeps out may read it. A
// new listing gets a new file's access, over her own file it keeps that file's group and ACL, and
// either way it is narrowed by the source (a right the source gives its group counts for that
// group only), or where that is unknown by a new file's; her own reading and writing stay hers. One
// that only a write in place could replace and that has other names is left as it is
// (kHasOtherNames). `aclNotKept` as for writeChosenFile, the source's ACL among those read.
bool writeNewOrOwnFile(const std::string& path, std::string_view bytes, std::size_t maxBytes,
                       const FileIdentity& source, int* error = nullptr, bool* aclNotKept = nullptr);

// ELOOP where a save of `path` would stop, as things stand now, at a symbolic link on its way that
// it does not follow (see above: another user's link in a shared folder); else 0. A save dialog
// tells it before it asks about the file.
int linkStopsSave(const std::string& path);

// Why a save failed, in Italian (Windows-1252), for the line under a program's own failure
// message: the reason for an `error` of writeFileAtomic or writeFileWithin; empty for 0. A text too
// long (kTooLong) is told with a bound it is longer than (tooLongReason): the smaller of the
// writer's `maxBytes` and the process's file-size limit. A file the system refused as too large
// (EFBIG), the text being within both, is told without a size.
std::string saveFailureReason(int error, std::size_t maxBytes = kNoSizeBound);

// What a program tells the student beside a save that succeeded but lost her work's ACL
// (writeChosenFile's `aclNotKept`), in Italian (Windows-1252), one line.
std::string aclNotKeptNotice();

// Whether a save refused with `error` was refused for what the name or its folder is, which she
// cannot change from the program and which refuses each save of that name the same way until she
// saves elsewhere: a folder or file she may not write, a read-only file system, a folder that is
// gone, a name too long, a link she may not follow, a folder, pipe or file of another user's under
// the name, a file changed by another user, one with other names.
bool saveRefusedForGood(int error);

// The way out of a save of `path` refused for good (saveRefusedForGood): a line that tells her to
// save under another name with `saveAs`, the caption of the program's command that does, as its
// menu shows it (without the "&" that marks its access key, "&&" standing for one "&" shown); in
// another folder where the folder of `path` takes no new file of hers as things stand, since there
// every other name fails too. For a full disk (ENOSPC) or quota (EDQUOT), where every name on that
// disk fails alike: to make room there, or to save with `saveAs` in a folder on another disk.
// `then`, where given, tells what to do after that save. Empty for any other error, or without
// `saveAs`.
std::string saveWayOut(int error, std::string_view saveAs, const std::string& path,
                       std::string_view then = {});

// The same way out, the choice made `by` what these words tell in place of the command, as they
// stand ("per il file KOP": for a program without a menu, the file whose name the saved file's
// follows); also without them.
std::string saveWayOutBy(int error, std::string_view by, const std::string& path, std::string_view then = {});

// Whether the folder of `path` takes a new file of this user's as things stand: she may write and
// search it, and the file system is not read-only.
bool folderTakesNewFiles(const std::string& path);

// Whether a save of `path` refused with `error` (EACCES, EPERM) was refused by another user's entry
// under the name, looked at without following a link, in a folder that takes her new files: a
// classmate's file that she may neither write nor replace, as the sticky bit keeps it.
bool heldByAnotherUser(const std::string& path, int error);

// A program's own save-failure `message` with the reason for `error` on the line below it (for a
// save of `path` refused by another user's file under its name, that the file is another user's),
// and under that the way out of that save (saveWayOut), where it has one.
std::string saveFailureMessage(std::string_view message, int error, std::size_t maxBytes = kNoSizeBound,
                               std::string_view saveAs = {}, const std::string& path = {});

// Makes a write past the process's file-size limit fail with EFBIG, a failed save like any other,
// instead of ending the program with SIGXFSZ. Each program calls it first.
void failWritesPastTheFileSizeLimit();

} // namespace brenvik
