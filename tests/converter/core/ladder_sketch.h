// Builds ladder files for the converter tests from one short line of tokens per grid row, in the
// exact layout the ladder editor saves (CR LF, 14 lines per cell, 20 cells per row).
#pragma once

#include <string>
#include <vector>

#include "converter/core/ladder_file.h"

namespace brenvik::converter::test {

// One row, tokens separated by blanks, placed from column 0 on; missing columns stay empty.
//   H  network head      H*  head whose contact mark is set      .  empty      -  wire
//   I0.0 /I0.0 !I0.0 /!I0.0   open, closed, immediate open, immediate closed contact
//   EU ED NOT                 edges and NOT
//   ~N   wires up to column N-1    _N  empty up to column N-1
//   -->  wires up to column 18, which ends the contacts
//   =Q0.0 =!Q0.0 S:Q0.0:1 R:Q0.0:1 JMP:3 TON:T37:100 TONR:T1:5 TOF:T2:5
//   CTU:C0 CTUR:5 CTUD:C1 CTUDD CTUDR:5   counter box cells (reset cells carry the preset)
//   LSCR:S0.1 SCRE LBL:2 #   row instructions and the row-done marker; a bare number is a code
//   suffixes: +a apre_sotto  +u unisce_sotto  +s fine_ramo_sotto  +p fine_ramo_sopra
//             +f fine_contatti
std::vector<Cella_KOP> sketchRow(const std::string& row);

// The ladder file of the sketched rows.
std::string kopFile(const std::vector<std::string>& rows);

// The ladder file of a grid of cells (rows x columns), as the ladder editor writes it.
std::string kopFileOf(const std::vector<Cella_KOP>& cells, int rows, int columns);

// The block lines every instruction-list file of the converter starts and ends with.
inline const std::string kAwlHead = "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE= \r\n\r\nBEGIN\r\n";
inline const std::string kAwlEnd = "END_ORGANIZATION_BLOCK\r\n\r\n";

// A case name as a test name: every character other than a letter or digit becomes '_'.
std::string testName(std::string name);

} // namespace brenvik::converter::test
