// The ladder canvas's sprite set: 32 x 32 pixel pictures with transparency (480 x 480 twips at
// 15 twips per pixel), each element's wire on pixel row 21, drawn once with QPainter.
#pragma once

#include <QImage>

#include <optional>

namespace brenvik::ladder {

constexpr int kTwipsPerPixel = 15;
constexpr int kSpritePixels = 32;
constexpr int kWireRow = 21;

enum class Sprite {
    IN_IMG, // blank, the only opaque sprite
    LO_IMG,
    TI_IMG,
    Net_point_IMG,
    CNA_IMG,
    CNC_IMG,
    CNAI_IMG,
    CNCI_IMG,
    CP_IMG,
    CN_IMG,
    CNOT_IMG,
    BU_IMG,
    BUI_IMG,
    BJMP_IMG,
    SET_IMG,
    RESET_IMG,
    LSCR_IMG,
    SCRE_IMG,
    LBL_IMG,
    TIM_IMG,
    CU_IMGa,
    CU_IMGb,
    CUD_IMGa,
    CUD_IMGb,
    CUD_IMGc,
    ico_ab_a,
    ico_ab_b,
    ico_ba_a,
    ico_ba_b,
    // palette-only pictures, never painted on the canvas
    gomma,
    Del_net_IMG,
    Ins_net_IMG,
    COAB_Image,
    COBA_Image,
    TIM_IMG_ICO,
    CU_IMG,
    CUD_IMG,
    Ins_net_DRAG, // the drag icon of "Inserisci Segmento"
    Count
};

// An element or piece sprite.
const QImage& spriteImage(Sprite s);
// Black digit 0..9 in the sprite's bottom-right corner (NUM_0_IMG .. NUM_9_IMG).
const QImage& blackDigit(int d);
// Red digit 0..9 in the top middle (ZERO_rosso .. NOVE_rosso).
const QImage& redDigit(int d);
// Red digit 0..9 of the set/reset count, 3 x 5 pixels in the sprite's top-left corner.
const QImage& countDigit(int d);
// Red capital letter of C, F, I, M, N, O, Q, R, S, T in the top middle; nullptr for others.
const QImage* redLetter(char letter);
// Red capital letter of F, N, O, R, T, 5 x 5 near the top middle: the timer type, painted inside
// the top of the timer box; nullptr for others.
const QImage* timerTypeLetter(char letter);
// The red point (PUNTO_rosso).
const QImage& redPoint();

// The sprite an element code is drawn with; nothing for codes without one.
std::optional<Sprite> spriteForCode(int code);

} // namespace brenvik::ladder
