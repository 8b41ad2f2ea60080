// Plant 14, four-floor teaching elevator: control ctr_Ascensore. The hoist moves the cabin (and the
// counterweight the other way) while a hoist contactor or a maintenance jog button runs timCab,
// the door drive moves the two leaves through timP; floor switches, door switches, call and cabin
// buttons, the photocell, the load cell (AIW0) and the position transducer (AIW2). Calls, stops,
// door cycles and alarms are all the PLC program's.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <array>
#include <memory>

namespace brenvik {

class ctr_Ascensore : public Controllo_Processo {
public:
    static constexpr const char* kRest = "1110100001000001";
    static constexpr int kCabTickMs = 50;  // timCab
    static constexpr int kDoorTickMs = 50; // timP, ME_SpedP
    static constexpr int kDoorStep = 10;   // twips per door tick, each leaf
    static constexpr double kCabinStart = 1020;
    static constexpr double kCounterweightStart = 4740;
    static constexpr int kLeftLeafClosed = 660, kRightLeafClosed = 1200;
    static constexpr int kLeftLeafOpen = 180, kRightLeafOpen = 1680;
    static constexpr int kDefaultDeltaS = 20; // cabin step, twips per tick
    static constexpr int kDefaultDeltaP = 50; // half window of the floor switches, twips
    static constexpr int kMaxLoad = 10;       // load-cell spinner, volts
    // Reference cabin tops of the ground, first, second and third floor.
    static constexpr std::array<int, 4> kFloorTop{4580, 3380, 2180, 1000};

    // Stato_Porte.
    enum class Doors { Open = 0, Closed = 1, Between = 2 };

    explicit ctr_Ascensore(TimerService& timers);
    ~ctr_Ascensore() override;

    // Element names: "SB1".."SB4" landing call buttons (ground to third floor), "SB5" cabin stop
    // (NC), "SB6".."SB9" cabin buttons (third floor to ground), "B1" the photocell's click area
    // (only while the doors are open far enough): Press/Release; "SA1" the maintenance selector:
    // Click; "cmdSu", "cmdGiu" hoist and "cmdOpen" (closes), "cmdClose" (opens) door jog buttons,
    // only in maintenance: Press/Release; "UpD1+", "UpD1-" the load-cell spinner's arrows: Click.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    // AIW0 the load cell, AIW2 the position transducer, in volts.
    std::vector<float> analogInputs() const override { return {ME_AIW0, ME_AIW2}; }

    // Speed settings "ME_DeltaS" (cabin step, twips per tick), "ME_DeltaP" (floor-switch half
    // window, twips) and "ME_SpedP" (door tick, ms), kept as 16-bit integers.
    int deltaS() const { return Passo_Cabina; }
    int deltaP() const { return Isteresi_Piani; }
    void setPos(bool visible) { ME_POS = visible; } // ME_POS: the position text shown
    // Value control "UpD1", the load-cell spinner: whole volts 0..10; EtCC and AIW0 follow.
    bool setValue(std::string_view element, double value) override;
    std::optional<double> value(std::string_view element) const override;
    int carico() const { return carico_; }

    float aiw0() const { return ME_AIW0; }
    float aiw2() const { return ME_AIW2; }
    const std::string& positionText() const { return EtPos; } // EtPos, the AIW2 display
    double cabinTop() const { return cabinTop_; }
    double counterweightTop() const { return counterweightTop_; }
    int leftLeaf() const { return leftLeaf_; }
    int rightLeaf() const { return rightLeaf_; }
    Doors doors() const { return Stato_Porte; }
    bool photocellAreaShown() const { return leftLeaf_ < 620; } // imgLFC
    bool manutenzione() const { return Manutenzione; }
    bool goingUp() const { return Verso_Cabina == 1; }
    bool doorsOpening() const { return Verso_Porte == 1; }
    bool hoistRunning() const { return timCab->enabled(); }
    bool doorsMoving() const { return timP->enabled(); }
    // Pictures that follow the contactors and the jog buttons: the motor, the arrows, the jogs.
    bool motorRunning() const { return motorRunning_; }
    bool upArrow() const { return upArrow_; }
    bool downArrow() const { return downArrow_; }
    bool jogPressed(std::string_view name) const;
    bool callIndicator() const { return callIndicator_; }
    bool buttonPressed(std::string_view name) const;
    // Lamps HL1..HL10 (n = 1..10).
    bool lampLit(int n) const { return lamps_.at(static_cast<std::size_t>(n - 1)); }
    // The cabin stands within the window of floor k (0 ground .. 3 third): its switch reads "0".
    bool atFloor(int k) const { return charAt(Ingressi_Correnti, k + 1) == '0'; }

protected:
    void driveOutputs(const std::string& uscite) override;
    std::string changeText() const override { return changeText_; }
    void speedChanged(const SpeedSetting& s) override;

private:
    void setCarico(int volts);
    void hoist(bool up, bool on);
    void doorDrive(bool opening, bool on);
    void tickCabin();
    void tickDoors();
    void publish(std::string suffix = {});

    std::string Ingressi_Correnti;
    std::string changeText_;
    int Verso_Cabina = 0;
    int Verso_Porte = 0;
    Doors Stato_Porte = Doors::Closed;
    bool Manutenzione = false;
    int Isteresi_Piani = kDefaultDeltaP;
    int Passo_Cabina = kDefaultDeltaS;
    bool ME_POS = false;
    float ME_AIW0 = 0;
    float ME_AIW2 = 2;
    std::string EtPos;
    int carico_ = 0;

    double cabinTop_ = kCabinStart;
    double counterweightTop_ = kCounterweightStart;
    int leftLeaf_ = kLeftLeafClosed;
    int rightLeaf_ = kRightLeafClosed;
    bool motorRunning_ = false;
    bool upArrow_ = false;
    bool downArrow_ = false;
    std::array<bool, 4> jog_{}; // cmdSu, cmdGiu, cmdOpen, cmdClose
    bool callIndicator_ = false;
    std::array<bool, 10> lamps_{};
    std::array<PushButton, 9> buttons_{
        PushButton{6, Contact::NormallyOpen},    PushButton{7, Contact::NormallyOpen},
        PushButton{8, Contact::NormallyOpen},    PushButton{9, Contact::NormallyOpen},
        PushButton{10, Contact::NormallyClosed}, PushButton{11, Contact::NormallyOpen},
        PushButton{12, Contact::NormallyOpen},   PushButton{13, Contact::NormallyOpen},
        PushButton{14, Contact::NormallyOpen}};
    PushButton photocell_{15, Contact::NormallyOpen};
    ChangedOnlyOutputs outputs_{14};

    std::unique_ptr<Timer> timCab;
    std::unique_ptr<Timer> timP;
};

// Window of frmAsc: the sliders "Velocita' Cabina" (1-5, 2 at load) and "Isteresi FC Piani"
// (1-20, 5 at load), both applied at load, set ME_DeltaS and ME_DeltaP to ten times their
// positions, both on every move.
ProcessoParams plant14Window();

} // namespace brenvik
