// The sprite artwork: wires, contact bars, coil brackets, boxes and branch pieces drawn pixel by
// pixel, and small bitmap fonts (3 x 5 inside the elements and for the set/reset count, 5 x 7
// for the operand glyphs, 5 x 6 for preset and number digits, 5 x 5 for the timer type).
#include "ladder/ui/ladder_sprites.h"

#include <QPainter>

#include <map>
#include <string>
#include <vector>

namespace brenvik::ladder {

namespace {

using Glyph = std::vector<const char*>;

// Small letters written inside the element pictures.
const std::map<char, Glyph>& smallFont() {
    static const std::map<char, Glyph> f = {
        {'B', {"##.", "#.#", "##.", "#.#", "##."}},           {'C', {"###", "#..", "#..", "#..", "###"}},
        {'D', {"##.", "#.#", "#.#", "#.#", "##."}},           {'E', {"###", "#..", "##.", "#..", "###"}},
        {'F', {"###", "#..", "##.", "#..", "#.."}},           {'I', {"###", ".#.", ".#.", ".#.", "###"}},
        {'J', {"..#", "..#", "..#", "#.#", "###"}},           {'L', {"#..", "#..", "#..", "#..", "###"}},
        {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#"}}, {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
        {'O', {"###", "#.#", "#.#", "#.#", "###"}},           {'P', {"##.", "#.#", "##.", "#..", "#.."}},
        {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},           {'S', {"###", "#..", "###", "..#", "###"}},
        {'T', {"###", ".#.", ".#.", ".#.", ".#."}},           {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
        {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    };
    return f;
}

// Operand letters and digits, 5 x 7.
const std::map<char, Glyph>& bigFont() {
    static const std::map<char, Glyph> f = {
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#", "....#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    };
    return f;
}

// The preset and number digits, 5 x 6: one row shorter than the operand digits, so that a
// preset in the timer box keeps a blank row above the box's bottom border.
const std::map<char, Glyph>& valueFont() {
    static const std::map<char, Glyph> f = {
        {'0', {".###.", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "..##.", ".#...", "#####"}},
        {'3', {"####.", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "####."}},
        {'6', {".###.", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#..."}},
        {'8', {".###.", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", ".###."}},
    };
    return f;
}

// The timer type inside the box, 5 x 5: shorter than the operand glyphs, so that the type, the
// box's IN/PT line and the preset stand one above the other with a free row between them.
const std::map<char, Glyph>& typeFont() {
    static const std::map<char, Glyph> f = {
        {'F', {"#####", "#....", "####.", "#....", "#...."}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", ".###."}},
        {'R', {"####.", "#...#", "####.", "#..#.", "#...#"}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#.."}},
    };
    return f;
}

// The SET/RESET count's digits, 3 x 5.
const std::map<char, Glyph>& countFont() {
    static const std::map<char, Glyph> f = {
        {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
        {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
        {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
        {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", ".#.", ".#."}},
        {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    };
    return f;
}

// Columns of the coil's brackets and of its letter.
constexpr int kCoilLeft = 5;
constexpr int kCoilRight = 19;
constexpr int kCoilLetter = 11;

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kBlue(0, 0, 255);

QImage blankImage(int size = kSpritePixels) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void pixel(QImage& img, int x, int y, const QColor& c) {
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixelColor(x, y, c);
}

void hline(QImage& img, int x0, int x1, int y, const QColor& c = kBlack) {
    for (int x = x0; x <= x1; ++x)
        pixel(img, x, y, c);
}

void vline(QImage& img, int x, int y0, int y1, const QColor& c = kBlack) {
    for (int y = y0; y <= y1; ++y)
        pixel(img, x, y, c);
}

void glyph(QImage& img, const Glyph& g, int x, int y, const QColor& c) {
    for (size_t r = 0; r < g.size(); ++r)
        for (int k = 0; g[r][k] != '\0'; ++k)
            if (g[r][k] == '#') pixel(img, x + k, y + static_cast<int>(r), c);
}

int textWidth(const std::string& text) {
    int w = 0;
    for (char ch : text)
        w += static_cast<int>(std::string(smallFont().at(ch)[0]).size()) + 1;
    return w > 0 ? w - 1 : 0;
}

// Small text with its left edge at x and its top at y.
void text(QImage& img, const std::string& t, int x, int y, const QColor& c = kBlack) {
    for (char ch : t) {
        const Glyph& g = smallFont().at(ch);
        glyph(img, g, x, y, c);
        x += static_cast<int>(std::string(g[0]).size()) + 1;
    }
}

// Small text centred between the columns x0 and x1.
void centredText(QImage& img, const std::string& t, int x0, int x1, int y, const QColor& c = kBlack) {
    text(img, t, x0 + (x1 - x0 + 1 - textWidth(t)) / 2, y, c);
}

void contact(QImage& img, int left, int right) {
    hline(img, 0, left - 1, kWireRow);
    vline(img, left, 14, 28);
    vline(img, right, 14, 28);
    hline(img, right + 1, 31, kWireRow);
}

void slash(QImage& img) {
    for (int k = 0; k <= 12; ++k)
        pixel(img, 19 - (k * 7) / 12, 27 - k, kBlack);
}

// A coil: the wire from column 0 into round brackets from column `l` to column `r`.
void coil(QImage& img, int l, int r) {
    hline(img, 0, l - 1, kWireRow);
    pixel(img, l + 2, 15, kBlack);
    pixel(img, l + 1, 16, kBlack);
    vline(img, l, 17, 25);
    pixel(img, l + 1, 26, kBlack);
    pixel(img, l + 2, 27, kBlack);
    pixel(img, r - 2, 15, kBlack);
    pixel(img, r - 1, 16, kBlack);
    vline(img, r, 17, 25);
    pixel(img, r - 1, 26, kBlack);
    pixel(img, r - 2, 27, kBlack);
}

void rect(QImage& img, int x0, int y0, int x1, int y1, const QColor& c = kBlack) {
    hline(img, x0, x1, y0, c);
    hline(img, x0, x1, y1, c);
    vline(img, x0, y0, y1, c);
    vline(img, x1, y0, y1, c);
}

void rowBox(QImage& img, const std::string& label) {
    hline(img, 0, 3, kWireRow);
    rect(img, 4, 12, 31, 31);
    centredText(img, label, 5, 30, 15);
}

// A palette icon of a box: its outline, its name at the top and its two inputs on the left.
void boxIcon(QImage& img, int left, const std::string& name, int nameTop,
             const std::vector<std::string>& inputs) {
    rect(img, left, 4, 31 - left, 27);
    centredText(img, name, left + 1, 30 - left, nameTop);
    int y = nameTop + 8;
    for (const std::string& input : inputs) {
        text(img, input, left + 2, y);
        y += 7;
    }
}

QImage drawSprite(Sprite s) {
    QImage img = blankImage();
    switch (s) {
    case Sprite::IN_IMG:
        img.fill(Qt::white);
        break;
    case Sprite::LO_IMG:
        hline(img, 0, 31, kWireRow);
        break;
    case Sprite::TI_IMG:
        hline(img, 25, 31, kWireRow);
        break;
    case Sprite::Net_point_IMG:
        for (int y = 19; y <= 23; ++y)
            hline(img, 21, 25, y, kRed);
        break;
    case Sprite::CNA_IMG:
        contact(img, 11, 20);
        break;
    case Sprite::CNC_IMG:
        contact(img, 11, 20);
        slash(img);
        break;
    case Sprite::CNAI_IMG:
        contact(img, 11, 20);
        text(img, "I", 14, 15);
        break;
    case Sprite::CNCI_IMG:
        contact(img, 11, 20);
        slash(img);
        text(img, "I", 12, 23);
        break;
    case Sprite::CP_IMG:
        contact(img, 11, 20);
        text(img, "P", 14, 15);
        break;
    case Sprite::CN_IMG:
        contact(img, 11, 20);
        text(img, "N", 14, 15);
        break;
    case Sprite::CNOT_IMG:
        contact(img, 5, 26);
        text(img, "NOT", 8, 15);
        break;
    // The coils stand in columns 5 to 19: a SET or RESET count stands right of them, in
    // columns 21 to 31 (countDigit).
    case Sprite::BU_IMG:
        coil(img, kCoilLeft, kCoilRight);
        break;
    case Sprite::BUI_IMG:
        coil(img, kCoilLeft, kCoilRight);
        text(img, "I", kCoilLetter, 19);
        break;
    case Sprite::SET_IMG:
        coil(img, kCoilLeft, kCoilRight);
        text(img, "S", kCoilLetter, 19);
        break;
    case Sprite::RESET_IMG:
        coil(img, kCoilLeft, kCoilRight);
        text(img, "R", kCoilLetter, 19);
        break;
    case Sprite::BJMP_IMG:
        coil(img, 8, 28);
        text(img, "JMP", 11, 19);
        break;
    case Sprite::LSCR_IMG:
        rowBox(img, "SCR");
        break;
    case Sprite::SCRE_IMG:
        rowBox(img, "SCRE");
        break;
    case Sprite::LBL_IMG:
        rowBox(img, "LBL");
        break;
    case Sprite::TIM_IMG:
        // Inside the box, from the top: the timer type (rows 12-16), "IN" at the wire and "PT"
        // over the preset (rows 18-22), the preset's digits (rows 24-29, up to four of them from
        // column 5 on); blank rows between them and two blank columns beside the borders keep
        // every text clear of the box and of the others.
        hline(img, 0, 1, kWireRow);
        rect(img, 2, 10, 31, 31);
        text(img, "IN", 5, 18);
        text(img, "PT", 22, 18);
        break;
    // The counter boxes span two or three cells with their borders on columns 2 and 31. The
    // preset stands in the upper half of the reset cell (rows 9-14, up to four digits from
    // column 5 on): "PV" over it, "R" at the reset input's wire below it.
    case Sprite::CU_IMGa:
    case Sprite::CUD_IMGa:
        hline(img, 0, 1, kWireRow);
        hline(img, 2, 31, 14);
        vline(img, 2, 14, 31);
        vline(img, 31, 14, 31);
        text(img, "CU", 5, 19);
        break;
    case Sprite::CUD_IMGb:
        hline(img, 0, 1, kWireRow);
        vline(img, 2, 0, 31);
        vline(img, 31, 0, 31);
        text(img, "CD", 5, 19);
        break;
    case Sprite::CU_IMGb:
    case Sprite::CUD_IMGc:
        hline(img, 0, 1, kWireRow);
        vline(img, 2, 0, 31);
        vline(img, 31, 0, 31);
        hline(img, 2, 31, 31);
        text(img, "PV", 22, 2);
        text(img, "R", 5, 19);
        break;
    case Sprite::ico_ab_a:
        vline(img, 0, kWireRow, 31);
        break;
    case Sprite::ico_ab_b:
        vline(img, 0, 0, kWireRow);
        hline(img, 0, 4, kWireRow);
        break;
    case Sprite::ico_ba_a:
        vline(img, 30, 0, 20);
        break;
    case Sprite::ico_ba_b:
        vline(img, 30, 22, 31);
        break;
    case Sprite::gomma: {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(kBlack);
        p.setBrush(QColor(255, 160, 192));
        p.drawRoundedRect(QRectF(3, 9, 26, 14), 3, 3);
        p.setBrush(QColor(80, 80, 200));
        p.drawRoundedRect(QRectF(3, 9, 9, 14), 3, 3);
        break;
    }
    case Sprite::Del_net_IMG:
        img = blankImage(16);
        for (int k = 2; k <= 13; ++k) {
            pixel(img, k, k, kRed);
            pixel(img, k + 1, k, kRed);
            pixel(img, 15 - k, k, kRed);
            pixel(img, 14 - k, k, kRed);
        }
        break;
    case Sprite::Ins_net_IMG:
        img = blankImage(16);
        for (int k = 6; k <= 9; ++k) {
            hline(img, 2, 13, k, kGreen);
            vline(img, k, 2, 13, kGreen);
        }
        break;
    case Sprite::Ins_net_DRAG:
        // A new network coming in under the one above: the rail, the upper rung, the new head's
        // rung with its start dot, and the green cross of the palette picture.
        vline(img, 2, 1, 30);
        hline(img, 3, 16, 7);
        hline(img, 3, 31, kWireRow, kGreen);
        for (int y = kWireRow - 2; y <= kWireRow + 2; ++y)
            hline(img, 1, 4, y, kRed);
        for (int k = 4; k <= 5; ++k) {
            hline(img, 20, 29, k + 1, kGreen);
            vline(img, k + 20, 1, 10, kGreen);
        }
        break;
    case Sprite::COAB_Image:
        hline(img, 0, 31, 10);
        vline(img, 4, 10, 24);
        hline(img, 4, 31, 24);
        text(img, "ON", 16, 2, kBlue);
        break;
    case Sprite::COBA_Image:
        hline(img, 0, 31, 10);
        vline(img, 27, 10, 24);
        hline(img, 0, 27, 24);
        text(img, "OFF", 2, 2, kBlue);
        break;
    case Sprite::TIM_IMG_ICO:
        boxIcon(img, 3, "TON", 8, {"IN", "PT"});
        break;
    case Sprite::CU_IMG:
        boxIcon(img, 3, "CTU", 8, {"CU", "R"});
        break;
    case Sprite::CUD_IMG:
        boxIcon(img, 1, "CTUD", 7, {"CU", "CD"});
        break;
    case Sprite::Count:
        break;
    }
    return img;
}

QImage drawBigGlyph(char ch, int left, int top, const QColor& c) {
    QImage img = blankImage();
    glyph(img, bigFont().at(ch), left, top, c);
    return img;
}

// The ten digits of `font` in `c`, each alone on a sprite with its top-left corner at (left, top);
// the narrow '1' at `oneLeft`.
std::vector<QImage> digitSprites(const std::map<char, Glyph>& font, int left, int oneLeft, int top,
                                 const QColor& c) {
    std::vector<QImage> v;
    for (char ch = '0'; ch <= '9'; ++ch) {
        QImage img = blankImage();
        glyph(img, font.at(ch), ch == '1' ? oneLeft : left, top, c);
        v.push_back(img);
    }
    return v;
}

} // namespace

const QImage& spriteImage(Sprite s) {
    static const std::vector<QImage> all = [] {
        std::vector<QImage> v;
        for (int k = 0; k < static_cast<int>(Sprite::Count); ++k)
            v.push_back(drawSprite(static_cast<Sprite>(k)));
        return v;
    }();
    return all.at(static_cast<size_t>(s));
}

const QImage& blackDigit(int d) {
    static const std::vector<QImage> all = digitSprites(valueFont(), 27, 26, 25, kBlack);
    return all.at(static_cast<size_t>(d));
}

const QImage& redDigit(int d) {
    static const std::vector<QImage> all = digitSprites(bigFont(), 12, 12, 3, kRed);
    return all.at(static_cast<size_t>(d));
}

const QImage& countDigit(int d) {
    static const std::vector<QImage> all = digitSprites(countFont(), 0, 0, 0, kRed);
    return all.at(static_cast<size_t>(d));
}

const QImage* timerTypeLetter(char letter) {
    static const std::map<char, QImage> all = [] {
        std::map<char, QImage> m;
        for (const auto& [ch, g] : typeFont()) {
            QImage img = blankImage();
            glyph(img, g, 13, 1, kRed);
            m[ch] = img;
        }
        return m;
    }();
    const auto it = all.find(letter);
    return it == all.end() ? nullptr : &it->second;
}

const QImage* redLetter(char letter) {
    static const std::map<char, QImage> all = [] {
        std::map<char, QImage> m;
        for (char ch : std::string("CFIMNOQRST"))
            m[ch] = drawBigGlyph(ch, 13, 3, kRed);
        return m;
    }();
    const auto it = all.find(letter);
    return it == all.end() ? nullptr : &it->second;
}

const QImage& redPoint() {
    static const QImage img = [] {
        QImage i = blankImage();
        hline(i, 11, 13, 10, kRed);
        vline(i, 12, 9, 11, kRed);
        return i;
    }();
    return img;
}

std::optional<Sprite> spriteForCode(int code) {
    switch (code) {
    case 99:
        return Sprite::TI_IMG;
    case 4:
        return Sprite::LO_IMG;
    case 21:
        return Sprite::CNA_IMG;
    case 22:
        return Sprite::CNC_IMG;
    case 23:
        return Sprite::CNAI_IMG;
    case 24:
        return Sprite::CNCI_IMG;
    case 30:
        return Sprite::CP_IMG;
    case 31:
        return Sprite::CN_IMG;
    case 32:
        return Sprite::CNOT_IMG;
    case 41:
        return Sprite::BU_IMG;
    case 42:
        return Sprite::BUI_IMG;
    case 45:
        return Sprite::BJMP_IMG;
    case 220:
        return Sprite::SET_IMG;
    case 221:
        return Sprite::RESET_IMG;
    case 161:
        return Sprite::CU_IMGa;
    case 162:
        return Sprite::CU_IMGb;
    case 171:
        return Sprite::CUD_IMGa;
    case 172:
        return Sprite::CUD_IMGb;
    case 173:
        return Sprite::CUD_IMGc;
    case 190:
    case 191:
    case 192:
    case 193:
        return Sprite::TIM_IMG;
    case 301:
        return Sprite::ico_ab_a;
    case 302:
        return Sprite::ico_ab_b;
    case 311:
        return Sprite::ico_ba_a;
    case 312:
        return Sprite::ico_ba_b;
    case 400:
        return Sprite::LSCR_IMG;
    case 401:
        return Sprite::SCRE_IMG;
    case 410:
        return Sprite::LBL_IMG;
    default:
        return std::nullopt;
    }
}

} // namespace brenvik::ladder
