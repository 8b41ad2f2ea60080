// CONTROLLI: the ladder file commands: saving whole or not at all, "Salva con nome", choosing
// and reading a file into a new grid.
#include "ladder/core/controlli.h"

#include "common/core/text_file.h"
#include "ladder/core/ladder_file.h"

#include <optional>
#include <string>
#include <utility>

namespace brenvik::ladder {

void CONTROLLI::imposta_nomi_derivati() {
    nome_awl = awlPathFor(nome_file);
    nome_esito = "conver.err";
}

bool CONTROLLI::salva_file() {
    if (griglia.n_righe <= 1 && !modificato) return false;
    if (senza_nome) {
        const std::optional<ChosenFile> scelto = vista_->dialogo_salva({nome_file, file_aperto});
        if (!scelto) return false;
        return scrivi_file(scelto->path, scelto->choice);
    }
    // The file she opened or last saved, as it was then; a new file where that is not known.
    return scrivi_file(nome_file,
                       file_aperto.known ? SaveChoice::thisFile(file_aperto) : SaveChoice::newFile());
}

bool CONTROLLI::salva_con_nome() {
    if (griglia.n_righe == 0) return false;
    const std::optional<ChosenFile> scelto = vista_->dialogo_salva({nome_file, file_aperto});
    if (!scelto) return false;
    // An unchanged diagram of one row is not written, and then keeps the name it had.
    if (griglia.n_righe > 1 || modificato) scrivi_file(scelto->path, scelto->choice);
    return true;
}

bool CONTROLLI::scrivi_file(const std::string& nome, SaveChoice scelta) {
    vista_->cursore_attesa(true);
    int errore = 0;
    bool acl_persa = false;
    std::string bytes = writeLadderFile(griglia);
    // Never longer than the readers take: a file written compactly by hand opens, and its grid
    // written back in full may not fit.
    const bool scritto = writeChosenFile(nome, bytes, kMaxLadderFileBytes, scelta, &errore, &acl_persa);
    vista_->cursore_attesa(false);
    if (!scritto) {
        // The diagram on disk is not this one: it stays marked as changed, and the name stays the
        // one of the last file written, so saving again and the export never use a missing file.
        vista_->messaggio(
            saveFailureMessage(kErroreSalvataggio, errore, kMaxLadderFileBytes, kSalvaConNome, nome));
        return false;
    }
    nome_file = nome;
    file_aperto = scelta.file;
    testo_salvato = std::move(bytes);
    senza_nome = false;
    imposta_nomi_derivati();
    modificato = false;
    vista_->imposta_titolo("Ladder " + nome_file);
    // Saved all the same: she is told that who may read it now is the mode bits' alone.
    if (acl_persa) vista_->messaggio(aclNotKeptNotice());
    return true;
}

bool CONTROLLI::dialogo_apri() {
    const std::optional<std::string> nome = vista_->dialogo_apri();
    if (!nome) return false;
    nome_file = *nome;
    return true;
}

bool CONTROLLI::carica_file() {
    imposta_nomi_derivati();
    vista_->cursore_attesa(true);
    std::string bytes;
    std::optional<Griglia> letta;
    int errore = 0;
    FileIdentity letto;
    if (readFileBytes(nome_file, bytes, kMaxLadderFileBytes, &errore, &letto)) letta = readLadderFile(bytes);
    if (!letta) {
        // Read into a new grid, so the grid stays as it was before the read: empty after "&Apri",
        // which empties it first. A file that could not be read says why; one that is not a
        // ladder file says nothing more.
        testo_salvato.clear();
        file_aperto = {};
        vista_->cursore_attesa(false);
        vista_->messaggio(readFailureMessage(kErroreApertura, errore, kMaxLadderFileBytes));
        return false;
    }
    griglia = std::move(*letta);
    testo_salvato = std::move(bytes);
    file_aperto = letto;
    ++generazione_griglia_;
    modificato = false;
    vista_->imposta_titolo("Ladder " + nome_file);
    for (int r = 1; r <= griglia.n_righe; ++r)
        vista_->disegna_riga(r);
    vista_->cursore_attesa(false);
    return true;
}

} // namespace brenvik::ladder
