// Plant 09, electric gate: control Ctr_Canc. KM1 closes the sliding gate, KM2 opens it, each
// through a 50 ms travel timer; limit switches SQ1 (open) and SQ2 (closed) follow the position.
// The gate has no end stop of its own: stopping it, the safety edge, the photocell and the
// interlock are the PLC program's.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"
#include "simulator/plants/framework/core/plant_window.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <array>
#include <memory>

namespace brenvik {

class Ctr_Canc : public Controllo_Processo {
public:
    static constexpr const char* kRest = "1000011000010000";
    static constexpr int kTickMs = 50;            // TimChiudi, timApri
    static constexpr int kStep = 30;              // twips per tick
    static constexpr int kStartPosition = 1260;   // left edge of the gate picture, closed
    static constexpr int kClosedReference = 1275; // right edge of the left post
    static constexpr int kOpenReference = 3550;   // left edge of the right post minus 50
    static constexpr int kGateWidth = 2325;
    static constexpr int kDrawingWidth = 6075;
    // The gate picture never leaves the drawing: its left edge stays in [kMinPosition,
    // kMaxPosition].
    static constexpr int kMinPosition = 0;
    static constexpr int kMaxPosition = kDrawingWidth - kGateWidth;

    enum class MotorPicture { Stopped, Running, Tripped };
    enum class KeySelector { Zero, One, Two };

    explicit Ctr_Canc(TimerService& timers);
    ~Ctr_Canc() override;

    // Element names: "SA_1", "SA_2" the key selector's labels "1" and "2" (I0.7, I1.0, spring
    // return), "SA_0" its label "0" (publishes only): Press/Release; "SB1" (I1.1, NO), "SB2"
    // remote control (I1.2, NO), "SB3" (I1.3, NC), "SQ3" safety edge (I0.6, NC), "B" photocell
    // beam (I0.1, NO; only while VacB supplies it): Press/Release; "FR" the motor (I0.5): Click.
    bool gesture(std::string_view element, Gesture g) override;
    const IoTable& ioTable() const override;

    int posizioneCancello() const { return Posizione_Cancello; }
    bool termicoIntervenuto() const { return Termico_Intervenuto; }
    MotorPicture motorPicture() const { return motorPicture_; }
    // KM1 closing and KM2 opening contactor: contacts, coil marker and auxiliary contact
    // (I0.3, I0.4), which follow their contactor.
    const Contactor& km1() const { return km1_; }
    const Contactor& km2() const { return km2_; }
    bool closedMarkBright() const { return shC_; } // end mark of SQ2
    bool openMarkBright() const { return shA_; }   // end mark of SQ1
    bool beamShown() const { return beamShown_; }  // VacB: the photocell's beam area
    bool beamInterrupted() const { return beam_.pressed(); }
    bool safetyEdgePressed() const { return edge_.pressed(); }
    KeySelector keySelector() const { return key_; }
    bool buttonPressed(std::string_view name) const;
    bool movementLamp() const { return hl4_; } // HL4 with the beacon
    // Panel lamps HL1 (green), HL2 (yellow), HL3 (blue).
    const Lamp& hl(int n) const { return hl_.at(static_cast<std::size_t>(n - 1)); }

protected:
    void driveOutputs(const std::string& uscite) override;

private:
    void Contattore_KM1(char c);
    void Contattore_KM2(char c);
    void tickClose();
    void tickOpen();
    void publish();

    std::string Ingressi_Locali;
    int Posizione_Cancello = kStartPosition;
    bool Termico_Intervenuto = false;
    MotorPicture motorPicture_ = MotorPicture::Stopped;
    Contactor km1_{4};
    Contactor km2_{5};
    bool shC_ = true;
    bool shA_ = false;
    bool beamShown_ = true;
    bool hl4_ = false;
    KeySelector key_ = KeySelector::Zero;
    PushButton sa1_{8, Contact::NormallyOpen};
    PushButton sa2_{9, Contact::NormallyOpen};
    PushButton sb1_{10, Contact::NormallyOpen};
    PushButton sb2_{11, Contact::NormallyOpen};
    PushButton sb3_{12, Contact::NormallyClosed};
    PushButton beam_{2, Contact::NormallyOpen};
    PushButton edge_{7, Contact::NormallyClosed};
    std::array<Lamp, 3> hl_{};
    ChangedOnlyOutputs outputs_{7};
    std::unique_ptr<Timer> TimChiudi;
    std::unique_ptr<Timer> timApri;
};

// The window description of frmCancello.
ProcessoParams plant09Window();

} // namespace brenvik
