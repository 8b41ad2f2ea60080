// The one engine of the electropneumatic cylinder plants: double-acting cylinders moved by stroke
// timers, bistable or monostable 5/2 valves, the air distributor 0V, signal lamps, the operator
// panel and the manual valve buttons. Each plant (04, 05, 06, 07, 15) is this engine plus its data.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brenvik {

// Bistable: a set coil nY1 and a reset coil nY2, the valve keeps its place when they drop.
// Monostable: one coil nY1, the spring returns the valve as soon as it drops.
enum class ValveKind { Bistable, Monostable };

// How a write of the output string reaches the coils and lamps: only the characters that differ
// from the last one handed to their routine (Uscite_Prec), or every routine at every write.
enum class OutputDispatch { ChangedOnly, RedriveAll };

enum class LampColour { Blue, Green, Red, Yellow };

// What an output character drives.
enum class CylinderRoutine { Air, SetCoil, ResetCoil, Lamp };

// One entry of a plant's dispatch table: output character k (1..16) runs `routine` on valve or
// lamp `index` (0-based; unused for Air). The table lists the entries in dispatch order.
struct OutputRoute {
    int k;
    CylinderRoutine routine;
    int index = 0;
};

// One cylinder: its stroke bounds in twips (the piston starts at min) and the input characters of
// its two limit switches.
struct CylinderDef {
    const char* name; // "A", "B" ...
    float min;
    float max;
    int minusChar; // - end switch (closed at min)
    int plusChar;  // + end switch (closed at max)
};

struct LampDef {
    const char* name; // "HL1" ...
    LampColour colour;
};

enum class PanelKind { PushNO, PushNC, Emergency, Selector };

// One operator device: its name (the I/O table's symbol), input character and kind.
struct PanelDef {
    const char* name;
    int k;
    PanelKind kind;
};

// Everything that tells one cylinder plant from another in the model.
struct CylinderPlantDef {
    const char* rest; // rest input string
    int tickMs;       // stroke timer interval
    ValveKind valves;
    OutputDispatch dispatch;
    bool strokeSpinners; // per-stroke speed spinners (1..9) beside the flow regulators
    std::vector<CylinderDef> cylinders;
    std::vector<OutputRoute> routes;
    std::vector<LampDef> lamps;
    std::vector<PanelDef> panel;
    IoTable io;
};

class CylinderPlant : public Controllo_Processo {
public:
    static constexpr int kStepPerFactor = 20; // twips per tick per unit of spinner and factor
    static constexpr int kSpinnerMin = 1;
    static constexpr int kSpinnerMax = 9;

    // Stato_Pistone
    enum class PistonState { AtMinus = 0, AtPlus = 1, Between = 2 };

    CylinderPlant(TimerService& timers, const CylinderPlantDef& def);
    ~CylinderPlant() override;

    // Elements: the panel devices by name ("SB1".."SB4" Press/Release, "SB5" Press/Release hold
    // the mushroom and Click toggles its latch, "SA" Click toggles the selector); the manual coil
    // buttons by coil name ("0Y1" distributor, "nY1" set, "nY2" reset; Press/Release).
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override { return def_.io; }
    const CylinderPlantDef& def() const { return def_; }

    // The speed setting "ME_Speed" (the slider "Pressione Aria") is the factor of every stroke
    // step.
    static constexpr const char* kSpeed = "ME_Speed";
    float speedFactor() const { return static_cast<float>(speed(kSpeed)); }
    // Spinner of stroke k (2(i-1) extends cylinder i, 2(i-1)+1 retracts it), 1..9, also as the
    // value control "UpDPk"; a value or a stroke outside the range is refused and nothing changes.
    bool setStrokeSpinner(int stroke, int value);
    bool setValue(std::string_view element, double value) override;
    std::optional<double> value(std::string_view element) const override;
    int strokeSpinner(int stroke) const;
    // Velocita_Pistone of stroke k in twips per tick: spinner x 20 x factor.
    float strokeStep(int stroke) const;

    int cylinderCount() const { return static_cast<int>(def_.cylinders.size()); }
    float pistonPosition(int i) const { return cyl(i).position; }
    PistonState pistonState(int i) const { return cyl(i).Stato_Pistone; }
    bool extending(int i) const { return cyl(i).Dir_Pistone; }
    bool strokeRunning(int i) const { return cyl(i).timer->enabled(); }
    bool valveSet(int i) const { return cyl(i).Stato_Valvola; }
    bool airOn() const { return Aria_On; }
    // Pipe colours: under pressure (else exhausted). The supply follows the air; a valve sends the
    // air to its + chamber when set, to its - chamber otherwise.
    bool supplyPressurised() const { return Aria_On; }
    bool plusChamberPressurised(int i) const { return Aria_On && cyl(i).Stato_Valvola; }
    bool minusChamberPressurised(int i) const { return Aria_On && !cyl(i).Stato_Valvola; }
    // Pictures of the manual buttons: energised by the last coil character or gesture.
    bool distributorButtonLit() const { return distributorButton_; }
    bool setButtonLit(int i) const { return cyl(i).setButton; }
    bool resetButtonLit(int i) const { return cyl(i).resetButton; }
    bool lampLit(int j) const { return lamps_.at(static_cast<std::size_t>(j)); }
    // Panel: a push button or the mushroom held down, the emergency latch, the selector.
    bool held(std::string_view name) const;
    bool emergencyLatched() const { return Emergenza_On == 0; }
    bool selectorOn() const { return Selettore_On != 0; }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    struct Cylinder {
        float position = 0;
        bool Dir_Pistone = false;
        PistonState Stato_Pistone = PistonState::AtMinus;
        bool Stato_Valvola = false;
        bool setButton = false;
        bool resetButton = false;
        std::unique_ptr<Timer> timer;
    };
    Cylinder& cyl(int i) { return cylinders_.at(static_cast<std::size_t>(i)); }
    const Cylinder& cyl(int i) const { return cylinders_.at(static_cast<std::size_t>(i)); }

    void run(const OutputRoute& r, char c);
    void Bobina_0Y1(char c);
    void setCoil(int i, char c);
    void resetCoil(int i, char c);
    void stroke(int i, bool extend);
    void tick(int i);
    void Segnala_Ingressi();
    const PanelDef* panelDevice(std::string_view name) const;
    bool manualButton(std::string_view element, Gesture g);
    int spinnerIndex(std::string_view element) const;

    const CylinderPlantDef& def_;
    std::string Ingressi;
    std::vector<Cylinder> cylinders_;
    std::vector<bool> lamps_;
    std::vector<int> spinners_;                   // UpDP, two per cylinder
    std::vector<std::optional<char>> Uscite_Prec; // by output character, changed-only dispatch
    std::vector<bool> panelHeld_;                 // by panel device
    bool Aria_On = false;
    bool distributorButton_ = false;
    int Emergenza_On = 1;
    int Selettore_On = 0;
};

// `table` with the symbol cells of its valve coil rows ("0Y1", "1Y1", "1Y2" ...) in their own
// style.
IoTable coilRowsStyled(IoTable table);

// The window of a cylinder plant: its caption, heights and I/O check box caption, and the slider
// "Pressione Aria" (1 to 10) whose every position, the one shown at load included, sets ME_Speed.
ProcessoParams cylinderWindow(std::string caption, int closedHeightTwips, int openHeightTwips,
                              std::string ioCheckCaption, int sliderAtLoad, int largeStep,
                              bool sliderOnSettingsTab);

} // namespace brenvik
