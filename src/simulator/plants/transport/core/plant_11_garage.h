// Plant 11, automatic car park: control ctr_Garage. Two sliding barriers, each moved by an opening
// and a closing contactor through 100 ms timers, with their limit switches; six bays, one entering
// and one leaving car animated by the plant, photocells, presence switches and the free-place
// display. Barriers and lamps obey only the PLC program.
#pragma once

#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <array>
#include <memory>

namespace brenvik {

class ctr_Garage : public Controllo_Processo {
public:
    static constexpr const char* kRest = "0001000100010001";
    static constexpr int kTickMs = 100; // every timer of the plant
    static constexpr int kBays = 6;
    // Speed setting "ME_Speed" (twips per tick): barrier step = value, car step = value + 0.8; it
    // reads 1 until the window sets it, while the steps keep their creation values 100 and 80.
    static constexpr int kDefaultSpeed = 1;
    // Bars: left edge of shS0 (slides right to open) and shS1 (slides left to open).
    static constexpr double kEntryBarClosed = 660, kEntryBarOpen = 1800;
    static constexpr double kExitBarClosed = 2940, kExitBarOpen = 1740;
    // The entering car's home at the entry, and the leaving car's stop at the exit (tops).
    static constexpr double kEntryHomeLeft = 960, kEntryHomeTop = 4500;
    static constexpr double kExitLeft = 3600, kExitStopTop = 1500;

    enum class MotorPicture { Off, Running, Tripped };
    // Where the leaving car is: none, from its bay to the aisle, along the exit lane, waiting at
    // SQ4, driving out through the exit.
    enum class Leaving { None, ToAisle, ToExit, AtExit, Out };

    explicit ctr_Garage(TimerService& timers);
    ~ctr_Garage() override;

    // Element names: "SB1", "SB2" push buttons: Press/Release, and Click on SB1 assigns a bay;
    // "FR1", "FR2" (the pictures of motors M1 and M2): Click trips or resets the thermal relay;
    // "P1".."P6" a parked car: Click sends it to the exit; "cmdIng" ("Nuovo Ingresso") and
    // "cmdReset" ("Reset"): Click.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    // "Nuovo Ingresso": calls a car to the entry (only while the button is enabled).
    void nuovoIngresso();
    // "Reset": the empty car park with both barriers closed; the rest inputs are published.
    void reset();

    double passoSbarra() const { return Passo_Sbarra; }
    double passoAuto() const { return Passo_Auto; }
    double entryBarLeft() const { return entryBar_; }
    double exitBarLeft() const { return exitBar_; }
    bool bayOccupied(int bay) const { return bay >= 1 && bay <= kBays && Stato_Posti[bay]; }
    // A parked car imgM(bay) is shown: the bay is occupied and its car has not set off.
    bool bayCarVisible(int bay) const {
        return bayOccupied(bay) && !(Uscita_In_Corso && bay == Posto_Uscita);
    }
    int postiOccupati() const { return Posti_Occupati; }
    int postiLiberi() const { return kBays - Posti_Occupati; } // etPosti
    bool occupato() const { return Posti_Occupati >= kBays; }  // etInf "OCCUPATO" (else "LIBERO")
    int postoIngresso() const { return Posto_Ingresso; }
    int postoUscita() const { return Posto_Uscita; }
    bool ingressoInCorso() const { return Ingresso_In_Corso; }
    bool uscitaInCorso() const { return Uscita_In_Corso; }
    bool nuovoIngressoEnabled() const { return cmdIngEnabled_; }
    // The entering car imgM(0) and the leaving car imgMOut: shown, left, top.
    bool enteringCarVisible() const { return enteringVisible_; }
    double enteringCarLeft() const { return enteringLeft_; }
    double enteringCarTop() const { return enteringTop_; }
    bool leavingCarVisible() const { return leavingVisible_; }
    double leavingCarLeft() const { return leavingLeft_; }
    double leavingCarTop() const { return leavingTop_; }
    Leaving leaving() const { return leaving_; }
    bool entryStallTeal() const { return entryStallTeal_; }
    bool exitStallTeal() const { return exitStallTeal_; }
    bool thermalTripped(int motor) const { return motor == 1 ? Intervento_FR1 : Intervento_FR2; }
    MotorPicture motorPicture(int motor) const { return motor == 1 ? m1_ : m2_; }
    // Contactors KM1..KM4 (n = 1..4): coil red and auxiliary contact closed while energised.
    const Contactor& km(int n) const { return km_.at(static_cast<std::size_t>(n - 1)); }
    // Lamps HL1..HL6 (n = 1..6); before the first output write HL1 and HL4 show lit.
    bool lampLit(int n) const { return lamps_.at(static_cast<std::size_t>(n - 1)); }
    bool buttonPressed(int n) const { return n == 1 ? sb1_.pressed() : sb2_.pressed(); }

    // Bay car positions (left, top) of imgM(1..6).
    static double bayLeft(int bay);
    static double bayTop(int bay);

protected:
    void driveOutputs(const std::string& uscite) override;
    void speedChanged(const SpeedSetting& s) override;

private:
    void contactor(int n, char c);
    void tickEntryOpen();
    void tickEntryClose();
    void tickExitOpen();
    void tickExitClose();
    void tickEnterLane();
    void tickEnterBay();
    void tickOutToAisle();
    void tickOutToExit();
    void tickOut();
    void assignBay();
    void sendOut(int bay);
    void thermal(int motor);
    void countBays();
    void publish();
    void setIn(int k, char c) { setCharAt(Ingressi_Correnti, k, c); }

    std::string Ingressi_Correnti;
    double Passo_Sbarra = 100;
    double Passo_Auto = 80;
    std::array<bool, 9> Stato_Posti{};
    int Posti_Occupati = 0;
    int Posto_Ingresso = 0;
    int Posto_Uscita = 0;
    bool Auto_Chiamata = false;
    bool Ingresso_In_Corso = false;
    bool Uscita_In_Corso = false;
    bool Intervento_FR1 = false;
    bool Intervento_FR2 = false;

    double entryBar_ = kEntryBarClosed;
    double exitBar_ = kExitBarClosed;
    bool enteringVisible_ = false;
    double enteringLeft_ = kEntryHomeLeft;
    double enteringTop_ = kEntryHomeTop;
    bool leavingVisible_ = false;
    double leavingLeft_ = 0;
    double leavingTop_ = 0;
    Leaving leaving_ = Leaving::None;
    bool entryStallTeal_ = false;
    bool exitStallTeal_ = false;
    bool cmdIngEnabled_ = true;
    MotorPicture m1_ = MotorPicture::Off;
    MotorPicture m2_ = MotorPicture::Off;
    std::array<Contactor, 4> km_{Contactor{6}, Contactor{7}, Contactor{15}, Contactor{14}};
    std::array<bool, 6> lamps_{true, false, false, true, false, false};
    PushButton sb1_{1, Contact::NormallyOpen};
    PushButton sb2_{9, Contact::NormallyOpen};
    ChangedOnlyOutputs outputs_{10};

    std::unique_ptr<Timer> timSBIOpen;
    std::unique_ptr<Timer> timSBIClose;
    std::unique_ptr<Timer> timSBUOpen;
    std::unique_ptr<Timer> timSBUClose;
    std::unique_ptr<Timer> Timer1;
    std::unique_ptr<Timer> Timer2;
    std::unique_ptr<Timer> timOut0;
    std::unique_ptr<Timer> timOut1;
    std::unique_ptr<Timer> timOut2;
};

// Window of frmGar: its speed slider (1-10, 8 at load, applied at load) sets ME_Speed to ten times
// its position.
ProcessoParams plant11Window();

} // namespace brenvik
