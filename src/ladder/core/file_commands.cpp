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
    std::string nome = nome_file;
    if (senza_nome) {
        const std::optional<std::string> scelto = vista_->dialogo_salva(nome_file);
        if (!scelto) return false;
        nome = *scelto;
    }
    return scrivi_file(nome);
}

bool CONTROLLI::salva_con_nome() {
    if (griglia.n_righe == 0) return false;
    const std::optional<std::string> nome = vista_->dialogo_salva(nome_file);
    if (!nome) return false;
    // An unchanged diagram of one row is not written, and then keeps the name it had.
    if (griglia.n_righe > 1 || modificato) scrivi_file(*nome);
    return true;
}

bool CONTROLLI::scrivi_file(const std::string& nome) {
    vista_->cursore_attesa(true);
    int errore = 0;
    std::string bytes = writeLadderFile(griglia);
    // Never longer than the readers take: a file written compactly by hand opens, and its grid
    // written back in full may not fit.
    const bool scritto = writeFileWithin(nome, bytes, kMaxLadderFileBytes, &errore);
    vista_->cursore_attesa(false);
    if (!scritto) {
        // The diagram on disk is not this one: it stays marked as changed, and the name stays the
        // one of the last file written, so saving again and the export never use a missing file.
        vista_->messaggio(saveFailureMessage(kErroreSalvataggio, errore, kMaxLadderFileBytes));
        return false;
    }
    nome_file = nome;
    testo_salvato = std::move(bytes);
    senza_nome = false;
    imposta_nomi_derivati();
    modificato = false;
    vista_->imposta_titolo("Ladder " + nome_file);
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
    if (readFileBytes(nome_file, bytes, kMaxLadderFileBytes, &errore)) letta = readLadderFile(bytes);
    if (!letta) {
        // Read into a new grid, so the grid stays as it was before the read: empty after "&Apri",
        // which empties it first. A file that could not be read says why; one that is not a
        // ladder file says nothing more.
        testo_salvato.clear();
        vista_->cursore_attesa(false);
        vista_->messaggio(readFailureMessage(kErroreApertura, errore, kMaxLadderFileBytes));
        return false;
    }
    griglia = std::move(*letta);
    testo_salvato = std::move(bytes);
    ++generazione_griglia_;
    modificato = false;
    vista_->imposta_titolo("Ladder " + nome_file);
    for (int r = 1; r <= griglia.n_righe; ++r)
        vista_->disegna_riga(r);
    vista_->cursore_attesa(false);
    return true;
}

} // namespace brenvik::ladder
