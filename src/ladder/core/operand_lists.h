// The fixed operand lists of the pickers: which entries each list shows, and the position rule
// that turns a picked entry into the operand stored in a cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvik::ladder {

// The lists, by operand area. Bit lists: eight entries per byte ("I0.0" ... "I4.7"); number
// lists: "T0" ... "T40".
enum class ListaOperandi { Inputs, Outputs, Timers, Counters, Merkers, SpecialMerkers, Scr };

struct DefinizioneLista {
    const char* area;      // "I", "Q", "T", "C", "M", "SM", "S"
    bool numeri;           // number list (T, C) rather than bit list
    int voci;              // entry count
    const char* etichetta; // caption above the list on the contact and output pickers
};

const DefinizioneLista& definizioneLista(ListaOperandi lista);

// The entry texts of a list, in order.
std::vector<std::string> vociLista(ListaOperandi lista);

struct Operando {
    std::string area;
    int byte = 0; // for T and C: the tens of the number
    int bit = 0;  // for T and C: the units
};

// The position rule: the operand that entry `posizione` (from 0) stores. Bit lists: byte p / 8,
// bit p mod 8; number lists: tens p / 10, units p mod 10. Nothing for a position off the list.
std::optional<Operando> operandoInPosizione(ListaOperandi lista, int posizione);

// The lists of each picker window, left to right.
std::vector<ListaOperandi> listePicker(bool uscite);

// Typed text as a 16-bit signed integer: read as a number and rounded to the nearest integer, a
// half to the even neighbour. Text that is no number gives 0; a number beyond the 16-bit range is
// held at its nearest end.
int testoInIntero16(std::string_view testo);

// The preset check of the timer and counter pickers' OK: the text read as a number is at most 9999.
bool presetAmmesso(std::string_view testo);

} // namespace brenvik::ladder
