// The tank of the liquid mixers: whole litres, the liquid's height in twips, the flow pulse of
// each filling line, the level code or level switches, and the level in volts with its text.
#pragma once

#include <string>

namespace brenvik {

// One filling line's flow transducer (Fase_Impulso_Pn, Litri_Erogati(n) and its BF character).
struct FillLine {
    bool fase = false;  // set by a tick that counted a litre, cleared by the tick after it
    bool pulse = false; // the BF character: true for the tick that counted a litre
    int delivered = 0;  // litres since the line's delivery started, never past kMaxDelivered

    // A delivery starts counting from 0 (the pulse phase is kept).
    void restart() { delivered = 0; }
    // A stopped line's pulse ends at once (the phase is kept).
    void stop() { pulse = false; }
};

class MixerTank {
public:
    static constexpr int kCapacity = 160; // "Capacità Max Serbatoio 160 litri"
    // The tank is full here: the largest level whose tenfold still fits sixteen bits. A full
    // tank takes no more liquid, so neither the level nor its volts can wrap.
    static constexpr int kFullLitres = 3276;
    static constexpr int kMaxDelivered = 32767;
    static constexpr float kRisePerFill = 5; // twips of liquid per filling tick
    static constexpr int kDropPerDrain = 10; // twips of liquid per draining tick

    int litres() const { return Livello; }
    float height() const { return height_; }
    bool full() const { return Livello >= kFullLitres; }

    // One filling tick of `line`. Without `supply` (a product missing) or with the tank full the
    // liquid does not rise, no litre counts and the pulse ends. Returns whether a litre counted.
    bool fillTick(FillLine& line, bool supply = true);
    // One draining tick: a litre and 10 twips out, neither below 0.
    void drainTick();
    // The level in volts: litres x 10 / 160 (10 V at 160 litres, more above).
    float volts() const;

private:
    int Livello = 0;
    float height_ = 0;
};

// The two-bit code of the level transducer (BL1 = bit 1, BL2 = bit 0): 0 below `emptyBelow`
// litres, 1 below 80, 2 up to 160, 3 above.
int levelCode(int litres, int emptyBelow);

// A value in volts as the plants show it: pattern "#0.0#" (one or two decimals, rounded), always
// with a point ("0.0", "0.19", "10.0").
std::string voltsText(float volts);

// A number as plain text without a leading blank, as the labels show counts and temperatures.
std::string plainNumber(float v);

} // namespace brenvik
