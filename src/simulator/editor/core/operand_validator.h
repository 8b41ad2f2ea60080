// The operand splitter Dividi_Operando and the instruction validator Verifica_Istruzione, which
// checks one compiled line against what the simulated CPU supports and writes its listing line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simulator/editor/core/code_awl.h"

namespace brenvik {

struct OperandParts {
    std::string area;   // leading letters, "K" for a constant
    std::string number; // digits, possibly with sign
    std::string bit;    // text after the first "."; "-1" when there is none
};

// Splits an operand text such as VW100, I0.3 or +5 into area, number and bit. A text without
// any numeric character is all area (number empty), never the previous operand's values.
OperandParts Dividi_Operando(std::string_view operand);

// Which operand numbers and bits of a line did not fit a 16-bit integer when compiled;
// index 0..2 for operands 1..3.
struct OperandOverflow {
    bool number[3] = {false, false, false};
    bool bit[3] = {false, false, false};
    bool any() const;
};

// Checks line i of Programma, appends its listing line (ending with a CR) to
// Lista_Compilazione and returns the error code (0 accepted, 2, 3, 5, 6 or 9).
std::uint8_t Verifica_Istruzione(CodeAWL& code, int i, const OperandOverflow& overflow = {});

// The listing line of line i without its final CR: "0012 [Ok!   ]: text " or with a reason.
std::string listingLine(int i, std::uint8_t errorCode, std::string_view listText, std::string_view reason);

} // namespace brenvik
