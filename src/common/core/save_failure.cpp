// Why a save failed, in the student's words, what a save that lost an ACL tells her, and the
// programs' way past the file-size limit.
#include "common/core/atomic_save.h"
#include "common/core/save_calls.h"
#include "common/core/save_path.h"
#include "common/core/text_file.h"

#include <algorithm>
#include <csignal>
#include <cstdint>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace brenvik {

using internal::fileSizeLimit;

std::string saveFailureReason(int error, std::size_t maxBytes) {
    if (error == kTooLong) {
        // Longer than its readers take or than this process may write (ulimit -f), whichever
        // refused it: longer than the smaller of the two all the same, which is the one to tell.
        const std::uint64_t bound = std::min<std::uint64_t>(maxBytes, fileSizeLimit());
        if (bound != kNoSizeBound) return tooLongReason(bound);
    }
    switch (error) {
    case 0:
        return {};
    case EACCES:
    case EPERM:
        return "Permesso negato: il file o la sua cartella non si possono scrivere.";
    case ENOSPC:
        return "Disco pieno: non c'\xE8 spazio per il file.";
    case EDQUOT:
        return "Quota del disco superata: lo spazio concesso all'utente \xE8 esaurito.";
    case kTooLong:
    case EFBIG: // the system's own maximum, which the save cannot know beforehand
        return "Il file supera la dimensione consentita.";
    case EROFS:
        return "Il file system \xE8 di sola lettura.";
    case ENOENT:
    case ENOTDIR:
        return "La cartella non esiste.";
    case ENAMETOOLONG:
        return "Nome del file troppo lungo.";
    case ELOOP:
        return "Il percorso passa per un collegamento simbolico che non pu\xF2 essere seguito.";
    case EISDIR:
        return "Il nome indica una cartella, non un file.";
    case kNotARegularFile:
        return "Il nome non indica un file ordinario.";
    case EINVAL:
        return "Il sistema ha rifiutato l'operazione come non valida.";
    case EAGAIN:
        return "Risorsa temporaneamente non disponibile: riprovare.";
    case ENOLCK:
        return "Il file system non ha blocchi dei file disponibili.";
    case EBUSY:
        return "Il file \xE8 in uso da un altro programma: riprovare.";
    case ECANCELED:
        return "Un altro utente ha modificato il file dopo l'ultima apertura o l'ultimo salvataggio.";
    case kNotHerFile:
        return "Il nome indica un file di un altro utente, che non viene sovrascritto.";
    case kHasOtherNames:
        return "Il file ha anche altri nomi e la cartella non permette di sostituirlo: non viene "
               "sovrascritto.";
    case EEXIST:
        return "Impossibile creare il file temporaneo nella cartella.";
    case EMFILE:
    case ENFILE:
        return "Troppi file aperti.";
    case EIO:
        return "Errore di scrittura sul disco.";
    default:
        return "Errore del sistema (codice " + std::to_string(error) + ").";
    }
}

std::string aclNotKeptNotice() {
    return "L'ACL del file non \xE8 stata mantenuta: ora solo i permessi del file dicono chi pu\xF2 "
           "leggerlo.";
}

void failWritesPastTheFileSizeLimit() { std::signal(SIGXFSZ, SIG_IGN); }

namespace {

// A menu caption as the menu shows it: without the "&" before its access key, "&&" as one "&".
std::string shownCaption(std::string_view caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && ++i == caption.size()) break;
        shown += caption[i];
    }
    return shown;
}

} // namespace

bool saveRefusedForGood(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EISDIR:
    case kNotARegularFile:
    case ECANCELED:
    case kNotHerFile:
    case kHasOtherNames:
        return true;
    default:
        return false;
    }
}

bool folderTakesNewFiles(const std::string& path) {
    return ::access(internal::split(path).folder.c_str(), W_OK | X_OK) == 0;
}

bool heldByAnotherUser(const std::string& path, int error) {
    if (error != EACCES && error != EPERM) return false;
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0 && entry.st_uid != ::geteuid() && folderTakesNewFiles(path);
}

std::string saveWayOut(int error, std::string_view saveAs, const std::string& path, std::string_view then) {
    if (saveAs.empty()) return {};
    return saveWayOutBy(error, "con \"" + shownCaption(saveAs) + "\"", path, then);
}

std::string saveWayOutBy(int error, std::string_view by, const std::string& path, std::string_view then) {
    std::string wayOut = "Per salvare il lavoro ";
    // No other name on a disk with no room left: only room made there, or another disk.
    if (error == ENOSPC)
        wayOut += "liberare spazio sul disco o scegliere una cartella su un altro disco";
    else if (error == EDQUOT)
        wayOut += "liberare spazio nella propria quota o scegliere una cartella su un altro disco";
    else if (saveRefusedForGood(error))
        wayOut += folderTakesNewFiles(path) ? "scegliere un altro nome" : "scegliere un'altra cartella";
    else
        return {};
    // Appended piece by piece: GCC 12 at -O3 takes a literal added to a temporary string for an
    // overlapping copy (-Wrestrict).
    if (!by.empty()) wayOut.append(" ").append(by);
    if (!then.empty()) wayOut.append(", poi ").append(then);
    return wayOut + ".";
}

std::string saveFailureMessage(std::string_view message, int error, std::size_t maxBytes,
                               std::string_view saveAs, const std::string& path) {
    std::string text(message);
    if (heldByAnotherUser(path, error))
        text += "\r\nIl file appartiene a un altro utente e non si pu\xF2 sovrascrivere.";
    else if (error != 0)
        text += "\r\n" + saveFailureReason(error, maxBytes);
    if (const std::string wayOut = saveWayOut(error, saveAs, path); !wayOut.empty()) text += "\r\n" + wayOut;
    return text;
}

} // namespace brenvik
