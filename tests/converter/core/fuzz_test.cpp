/*
 * Feeds the ladder converter random and damaged input and checks that each outcome agrees with its
 * kind. One test builds grids directly, half wholly random and half from sketched good diagrams
 * with one to three cells changed, and passes them to convertGrid. The other cuts and edits a good
 * ladder file's text and passes it to convertLadder. Both check every outcome with expectSound,
 * and fixed seeds make each run repeat the same inputs.
 */
#include <gtest/gtest.h>

#include <random>

#include "converter/core/ladder_sketch.h"
#include "converter/core/rung_walker.h"

using namespace brenvik::converter;
using brenvik::converter::test::kopFile;

namespace {

// The header every converted or row-error text must start with, and the ending a converted one
// must close with.
const std::string& kHead = brenvik::converter::test::kAwlHead;
const std::string& kEnd = brenvik::converter::test::kAwlEnd;

// Whatever the input, the converter ends with a token and the text it would write fits the token.
void expectSound(const ConversionOutcome& out, const std::string& what) {
    const std::string token = out.token();
    // Converted needs token "0", the header and the ending; RowError needs a failed row numbered
    // from 1 and the header; Malformed needs token "n" and no text.
    switch (out.kind) {
    case ConversionOutcome::Kind::Converted:
        ASSERT_EQ(token, "0") << what;
        // rfind from position 0 can only match at the start, so this is a starts-with test.
        ASSERT_EQ(out.awlText.rfind(kHead, 0), 0u) << what;
        // The size check comes first so the compare offset cannot wrap when the text is shorter
        // than the ending.
        ASSERT_TRUE(out.awlText.size() >= kEnd.size() &&
                    out.awlText.compare(out.awlText.size() - kEnd.size(), kEnd.size(), kEnd) == 0)
            << what;
        break;
    case ConversionOutcome::Kind::RowError:
        ASSERT_GE(out.failedRow, 1) << what;
        ASSERT_EQ(out.awlText.rfind(kHead, 0), 0u) << what;
        break;
    case ConversionOutcome::Kind::Malformed:
        ASSERT_EQ(token, "n") << what;
        ASSERT_TRUE(out.awlText.empty()) << what;
        break;
    }
}

// Random grids, and good diagrams with a few cells changed: every code the editor stores, the code
// a walk writes, odd numbers, and the branch flags scattered freely.
TEST(ConverterFuzz, RandomGridsAlwaysEndWithAToken) {
    std::mt19937 rng(20261214);
    // Repeated values are drawn more often: 0 appears 3 times of 40 entries.
    const std::int32_t codes[] = {0,   0,   0,   4,   4,   4,   21,  22,  23,  24,  30,  31,    32,  41,
                                  42,  45,  99,  99,  161, 162, 171, 172, 173, 190, 191, 192,   193, 220,
                                  221, 301, 302, 311, 312, 400, 401, 410, 499, -1,  7,   -32768};
    const char* areas[] = {"I", "Q", "M", "SM", "T", "C", "S", "", "AIW"};
    const std::vector<std::vector<std::string>> good = {
        {"H I0.0 I0.1+a /I0.2 -+p --> =Q0.0+a", ". . M0.0+u - -+s _19 =Q0.1+u", "H I0.3 EU --> TON:T37:50",
         "H"},
        {"H I0.0+a -+p --> =Q0.0", ". I0.1+u+a -+s+p", ". I0.2+u -+s", "H"},
        {"H I0.0+a -+p ~18 -+f CTU:C12", ". I0.1+u -+s _18 312+p+f CTUR:20", "H I0.2 ~18 -+s+f .", "H"},
        {"H I0.0 --> CTUD:C1", "H I0.1 ~17 -+f - CTUDD", "H I0.2 --> CTUDR:7", "H LSCR:S0.1 _19 #", "H"},
        {"H I0.0 --> S:Q0.0:1+a", ". _19 S:Q0.1:2+a+u", ". _19 R:Q0.2:3+u", "H I0.1 --> JMP:1", "H"},
    };
    // pick takes the entry at rng() modulo the table size; chance is true for percent of the 100
    // residues.
    auto pick = [&](auto& table) { return table[rng() % std::size(table)]; };
    auto chance = [&](unsigned percent) { return rng() % 100 < percent; };
    auto scramble = [&](Cella_KOP& c, unsigned flagPercent) {
        c.codice = pick(codes);
        c.area = pick(areas);
        // Byte and value stay small (0..7 and -50..149) except 5% of the time, when any 32-bit
        // value, negative too, is used.
        c.byte = chance(5) ? std::int32_t(rng()) : std::int32_t(rng() % 8);
        c.bit = std::int32_t(rng() % 8);
        c.valore = chance(5) ? std::int32_t(rng()) : std::int32_t(rng() % 200) - 50;
        // Flags are set 12% of the time in random grids and 30% in scrambled cells of good
        // diagrams.
        c.fine_contatti = chance(flagPercent);
        c.apre_sotto = chance(flagPercent);
        c.unisce_sotto = chance(flagPercent);
        c.fine_ramo_sotto = chance(flagPercent);
        c.fine_ramo_sopra = chance(flagPercent);
        c.segno_contatti = chance(20);
    };
    int converted = 0;
    for (int round = 0; round < 20000; ++round) {
        LadderGrid grid;
        if (round % 2 == 0) {
            // One to fourteen rows, with cells for every column of each row.
            grid.n_righe = 1 + int(rng() % 14);
            grid.celle.resize(std::size_t(grid.n_righe) * kGridColumns);
            for (Cella_KOP& c : grid.celle)
                scramble(c, 12);
        } else {
            const std::vector<std::string>& rows = good[rng() % good.size()];
            grid.n_righe = int(rows.size());
            for (const std::string& row : rows) {
                const std::vector<Cella_KOP> cells = brenvik::converter::test::sketchRow(row);
                grid.celle.insert(grid.celle.end(), cells.begin(), cells.end());
            }
            // Half of the edits scramble the cell. A quarter change only its code. The rest flip
            // one flag: fine_ramo_sopra in 1/8 of edits, fine_ramo_sotto or apre_sotto in 1/16
            // each.
            for (int e = 1 + int(rng() % 3); e > 0; --e) {
                Cella_KOP& c = grid.celle[rng() % grid.celle.size()];
                if (chance(50))
                    scramble(c, 30);
                else if (chance(50))
                    c.codice = pick(codes);
                else
                    (chance(50) ? c.fine_ramo_sopra : chance(50) ? c.fine_ramo_sotto : c.apre_sotto) ^= 1;
            }
        }
        const ConversionOutcome out = convertGrid(grid);
        converted += out.kind == ConversionOutcome::Kind::Converted;
        ASSERT_NO_FATAL_FAILURE(expectSound(out, "round " + std::to_string(round)));
    }
    // Only the sketched half of the 20000 rounds is expected to supply most of these conversions.
    EXPECT_GT(converted, 1000) << "the changed diagrams should often still convert";
}

// Cut, shuffled and garbled versions of good files.
TEST(ConverterFuzz, DamagedFilesAlwaysEndWithAToken) {
    const std::string good = kopFile({"H I0.0 I0.1+a /I0.2 -+p --> =Q0.0+a", ". . M0.0+u - -+s _19 =Q0.1+u",
                                      "H I0.3 --> CTU:C4", "H I0.4 --> CTUR:3", "H LSCR:S0.1 _19 #", "H"});
    // Every seventh prefix length from 0, so the empty text is tried too.
    for (std::size_t cut = 0; cut < good.size(); cut += 7)
        ASSERT_NO_FATAL_FAILURE(
            expectSound(convertLadder(good.substr(0, cut)), "cut at " + std::to_string(cut)));

    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string bad = good;
        const int edits = 1 + int(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = rng() % bad.size();
            // Overwrite with any byte, erase up to 39 characters, insert up to 39 characters
            // copied from elsewhere, or overwrite with one of the 15 listed characters.
            switch (rng() % 4) {
            case 0:
                bad[at] = char(rng());
                break;
            case 1:
                bad.erase(at, rng() % 40);
                break;
            case 2:
                bad.insert(at, bad.substr(rng() % bad.size(), rng() % 40));
                break;
            default:
                bad[at] = "0123456789-\r\n\"#"[rng() % 15];
                break;
            }
            // Keeps the text non-empty so the next rng() % bad.size() never divides by zero.
            if (bad.empty()) bad = "\r\n";
        }
        ASSERT_NO_FATAL_FAILURE(expectSound(convertLadder(bad), "round " + std::to_string(round)));
    }
}

} // namespace
