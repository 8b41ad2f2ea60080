// The converter's working copy of a ladder file: every row padded to 20 cells.
#include "converter/core/ladder_file.h"

#include "ladder/core/ladder_file.h"

namespace brenvik::converter {

std::optional<LadderGrid> readLadderFile(std::string_view bytes) {
    std::optional<ladder::Griglia> letta = ladder::readLadderFile(bytes, ladder::FieldReading::Lenient);
    if (!letta) return {};
    letta->ridimensiona(letta->n_righe, kGridColumns);
    LadderGrid griglia;
    griglia.n_righe = letta->n_righe;
    griglia.celle = std::move(letta->celle);
    return griglia;
}

} // namespace brenvik::converter
