// Controllo_Processo: the contract every plant model fulfils, whatever the plant. Sixteen-character
// input and output strings, one Change raised only for a new change text, user gestures on named
// elements, timers through the shared TimerService, optional speed and analog values.
#pragma once

#include "common/core/timer_service.h"
#include "simulator/cpu/core/plc_ports.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brenvik {

// Length of Stato_Ingressi and Stato_Uscite: I0.0..I1.7 or Q0.0..Q1.7, bit 0 of byte 0 first.
inline constexpr std::size_t kStatoLength = 16;

// Returns `stato` cut or padded with "0" to exactly sixteen characters; other characters stay.
std::string normaliseStato(std::string_view stato);

// A user gesture on a named element of a plant (push button, relay, contactor, selector ...).
enum class Gesture { Press, Release, Click, DoubleClick };

// One row of a plant's I/O assignment table: symbol, address ("I0.3", "Q1.0", or empty for a row
// that carries only its number) and comment, as the window's grid shows them (bytes, cp1252).
struct IoRow {
    std::string simbolo;
    std::string indirizzo;
    std::string commento;
};

// A plant's I/O assignment, declared once by the plant and read by the window and the tests.
struct IoTable {
    int commentWidthTwips = 3300; // width of the comment column
    std::vector<IoRow> rows;
};

class Controllo_Processo : public PlantOutputPort {
public:
    explicit Controllo_Processo(TimerService& timers, std::string restInputs);
    ~Controllo_Processo() override;
    Controllo_Processo(const Controllo_Processo&) = delete;
    Controllo_Processo& operator=(const Controllo_Processo&) = delete;

    // Raised (no arguments) inside the call that caused it, only when the change text differs
    // from the last one announced; the handler reads statoIngressi() (and analog values).
    std::function<void()> Change;
    // Raised after anything visible changed (outputs written, gesture handled, timer step), for
    // views only; never part of the PLC link.
    std::function<void()> Repaint;

    // Input property (Stato_Ingressi). Setting it only stores it (no drive, no Change).
    std::string statoIngressi() const { return ingressi_; }
    void setStatoIngressi(std::string_view stato) { ingressi_ = normaliseStato(stato); }

    // Output property (Stato_Uscite). Writing normalises to sixteen characters, stores, and drives
    // the plant's actuators before returning (a contact that follows raises Change inside it).
    std::string statoUscite() const override { return uscite_; }
    void setStatoUscite(const std::string& stato) override;

    // A gesture on the element named `element` (the I/O table's symbol, e.g. "SB1", "FR", "KM2").
    // Returns false, changing nothing, for a name or gesture the plant does not know.
    virtual bool gesture(std::string_view element, Gesture g);

    // The plant's I/O assignment table.
    virtual const IoTable& ioTable() const = 0;

    // Optional speed setting (plants with motion); plants without one report hasSpeed() false.
    virtual bool hasSpeed() const { return false; }
    virtual int speed() const { return 0; }
    virtual void setSpeed(int) {}

    // Analog values the plant feeds into Val_AI, in volts (index 0 = AIW0, 1 = AIW2, 2 = AIW4);
    // empty for plants that feed none. Read by the window together with the input string.
    virtual std::vector<float> analogInputs() const { return {}; }
    // Analog output values (Val_AQ, volts) handed to a plant that follows them; others ignore it.
    virtual void setAnalogOutputs(float aq0, float aq1) {
        (void)aq0;
        (void)aq1;
    }

protected:
    // Drives the actuators from the new, already stored, sixteen-character output string.
    virtual void driveOutputs(const std::string& uscite) = 0;

    // The text whose change raises Change: the input string, followed by whatever a plant adds
    // (analog values of the mixers and the elevator).
    virtual std::string changeText() const { return ingressi_; }

    // Stores `inputs` as the input string and announces the change text.
    void publishInputs(std::string_view inputs);
    // Raises Change when changeText() differs from the text last announced (the first always does).
    void announce();
    void repaint() {
        if (Repaint) Repaint();
    }

    TimerService& timers_;

private:
    std::string ingressi_;
    std::string uscite_ = std::string(kStatoLength, '0');
    std::string lastAnnounced_;
    bool announcedOnce_ = false;
};

} // namespace brenvik
