// Controllo_Processo: the contract every plant model fulfils, whatever the plant. Sixteen-character
// input and output strings, one Change raised only for a new change text, user gestures on named
// elements, timers through the shared TimerService, optional speed and analog values.
#pragma once

#include "common/core/timer_service.h"
#include "simulator/cpu/core/plc_ports.h"

#include <functional>
#include <optional>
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

// How the window colours the symbol and address cells of an I/O row. Auto takes the kind from the
// address: "I..." input, "Q..." output, "AIW..."/"AQW..." analog, empty plain.
enum class IoCellKind { Auto, Plain, Input, Output, Analog };

// The colour of an analog row (palette numbers of the classic 16-colour palette, or the system's
// tooltip colour, whose rows keep the comment's default text colour).
enum class AnalogShade { LightRed12, LightMagenta13, LightYellow14, ToolTip };

// One row of a plant's I/O assignment table: symbol, address ("I0.3", "Q1.0", "AIW0", or empty for
// a row that carries only its number) and comment, as the window's grid shows them (bytes, cp1252).
struct IoRow {
    std::string simbolo;
    std::string indirizzo;
    std::string commento;
    IoCellKind kind = IoCellKind::Auto;
    AnalogShade shade = AnalogShade::LightYellow14; // analog rows only
    bool symbolStyled = false;     // the symbol cell in a style of its own (the valve coils' rows)
    bool symbolBottomLeft = false; // the symbol cell's text at its lower left corner
};

// A plant's I/O assignment, declared once by the plant and read by the window and the tests.
struct IoTable {
    int commentWidthTwips = 3300; // width of the comment column
    std::vector<IoRow> rows;
};

// The kind of a speed setting, which also says how its value arrives.
enum class SpeedKind {
    Factor,     // a fractional factor (e.g. ME_Speed, 1 to 10)
    IntervalMs, // a timer interval in whole milliseconds
    Step,       // a step in twips per tick (fractional)
    Text,       // an interval that arrives as its decimal text
};

// One named speed setting of a plant and its present (always valid) value.
struct SpeedSetting {
    std::string name;
    SpeedKind kind;
    double value;
};

// Val_AI and Val_AQ as a plant that exchanges analog values itself sees them (volts).
class AnalogPort {
public:
    virtual ~AnalogPort() = default;
    virtual void setAnalogInput(int index, float volts) = 0; // Val_AI(index), 0..2
    virtual float analogOutput(int index) const = 0;         // Val_AQ(index), 0..1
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

    // ---- Value controls (spinners, set points) drawn on the plant ----
    // Sets the control named `element` to `value`, as the user's spinner would; false, changing
    // nothing, for a name the plant does not know or a value it refuses.
    virtual bool setValue(std::string_view element, double value);
    // The present value of the control named `element`; nullopt for an unknown name.
    virtual std::optional<double> value(std::string_view element) const;

    // ---- Typed speed settings (declared by the plant, written by its window's sliders) ----
    const std::vector<SpeedSetting>& speedSettings() const { return speeds_; }
    // Sets the named setting. Zero, negative, infinite or not-a-number values (and intervals below
    // one millisecond) are refused: false, the previous value stays, the plant hears nothing.
    bool setSpeed(std::string_view name, double value);
    // A setting whose value arrives as text ("400"): refused like setSpeed when the text is no
    // plain decimal number.
    bool setSpeedText(std::string_view name, std::string_view text);
    // The setting's present value; 0 for an unknown name.
    double speed(std::string_view name) const;

    // ---- Analog values ----
    // Values the window hands into Val_AI with the inputs (volts; index 0 = AIW0, 1 = AIW2,
    // 2 = AIW4); empty for plants that hand none. Read by Invia_Ingressi, so they travel only
    // while the plant drives the inputs.
    virtual std::vector<float> analogInputs() const { return {}; }
    // The plant window gives a plant its direct analog link while it is open (nullptr: none).
    // Values written with writeAnalogInput before that are sent when the link arrives.
    void attachAnalog(AnalogPort* port);

protected:
    // Declares a speed setting with its initial value; called by the plant's constructor.
    void declareSpeed(std::string name, SpeedKind kind, double initial);
    // Called after a speed setting took a new valid value.
    virtual void speedChanged(const SpeedSetting&) {}

    // Writes Val_AI(index) at once, whatever the simulator check box says (plants that exchange
    // their analog values themselves); kept and sent on attachAnalog when not linked yet.
    void writeAnalogInput(int index, float volts);
    // Val_AQ(index) through the analog link; 0 while none is attached.
    float readAnalogOutput(int index) const;

    // Drives the actuators from the new, already stored, sixteen-character output string.
    virtual void driveOutputs(const std::string& uscite) = 0;

    // The text whose change raises Change: the input string, followed by whatever a plant adds
    // (analog values of the mixers and the elevator).
    virtual std::string changeText() const { return ingressi_; }

    // Stores `inputs` as the input string and announces the change text.
    void publishInputs(std::string_view inputs);
    // Raises Change when changeText() differs from the text last announced (the first always does).
    void announce();
    // Raises Change when `text` differs from the text last announced: for plants that announce
    // texts of their own (e.g. the input string, then the input string with a suffix).
    void announceText(std::string text);
    void repaint() {
        if (Repaint) Repaint();
    }

    TimerService& timers_;

private:
    std::string ingressi_;
    std::string uscite_ = std::string(kStatoLength, '0');
    std::string lastAnnounced_;
    bool announcedOnce_ = false;
    std::vector<SpeedSetting> speeds_;
    AnalogPort* analog_ = nullptr;
    std::vector<std::pair<int, float>> pendingAnalog_;
};

} // namespace brenvik
