// Operand lists of the pickers and the typed-number conversion.
#include "ladder/core/operand_lists.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace brenvik::ladder {

namespace {

const DefinizioneLista kListe[] = {
    {"I", false, 40, "Ingressi:"},         // Inputs
    {"Q", false, 16, "Uscite:"},           // Outputs
    {"T", true, 41, "Timer:"},             // Timers
    {"C", true, 41, "Contatori:"},         // Counters
    {"M", false, 32, "Merker:"},           // Merkers
    {"SM", false, 16, "Special Merker"},   // SpecialMerkers
    {"S", false, 16, "Rel\xC3\xA8 Seq.:"}, // Scr
};

// The text read as a number the way a typed box is read: leading blanks, a sign, digits with an
// optional decimal point; whatever follows is ignored. No number gives 0.
double leggiNumero(std::string_view testo) {
    const std::string s(testo);
    char* fine = nullptr;
    const double v = std::strtod(s.c_str(), &fine);
    if (fine == s.c_str() || !std::isfinite(v)) return 0;
    return v;
}

} // namespace

const DefinizioneLista& definizioneLista(ListaOperandi lista) { return kListe[int(lista)]; }

std::vector<std::string> vociLista(ListaOperandi lista) {
    const DefinizioneLista& d = definizioneLista(lista);
    std::vector<std::string> voci;
    voci.reserve(std::size_t(d.voci));
    for (int p = 0; p < d.voci; ++p)
        voci.push_back(d.numeri ? d.area + std::to_string(p)
                                : d.area + std::to_string(p / 8) + "." + std::to_string(p % 8));
    return voci;
}

std::optional<Operando> operandoInPosizione(ListaOperandi lista, int posizione) {
    const DefinizioneLista& d = definizioneLista(lista);
    if (posizione < 0 || posizione >= d.voci) return std::nullopt;
    const int passo = d.numeri ? 10 : 8;
    return Operando{d.area, posizione / passo, posizione % passo};
}

std::vector<ListaOperandi> listePicker(bool uscite) {
    using L = ListaOperandi;
    if (uscite) return {L::Outputs, L::Merkers, L::Scr, L::Timers, L::Counters};
    return {L::Inputs, L::Outputs, L::Timers, L::Counters, L::Merkers, L::SpecialMerkers, L::Scr};
}

int testoInIntero16(std::string_view testo) {
    const double v = std::nearbyint(leggiNumero(testo));
    if (v < -32768) return -32768;
    if (v > 32767) return 32767;
    return int(v);
}

bool presetAmmesso(std::string_view testo) { return leggiNumero(testo) <= 9999; }

} // namespace brenvik::ladder
