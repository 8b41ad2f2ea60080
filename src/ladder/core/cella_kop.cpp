// Grid resizing.
#include "ladder/core/cella_kop.h"

#include <algorithm>

namespace brenvik::ladder {

// Negative sizes clamp to 0. Kept cells move into the new row width: shrinking 10x20 to 10x15
// drops columns 16 to 20 of each row.
void Griglia::ridimensiona(int righe, int colonne) {
    righe = std::max(righe, 0);
    colonne = std::max(colonne, 0);
    std::vector<Cella_KOP> nuove(std::size_t(righe) * std::size_t(colonne));
    for (int r = 1; r <= std::min(righe, n_righe); ++r)
        for (int c = 1; c <= std::min(colonne, n_colonne); ++c)
            nuove[std::size_t(r - 1) * std::size_t(colonne) + std::size_t(c - 1)] = std::move(cella(r, c));
    celle = std::move(nuove);
    n_righe = righe;
    n_colonne = colonne;
}

} // namespace brenvik::ladder
