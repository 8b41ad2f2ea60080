// The star-delta board shared by plants 02 (ST) and 03 (ST2): contactors KM1 (line), KM2 (star),
// KM3 (delta) with auxiliary contacts, buttons, thermal relays and lamps, wired by a table; no
// timers and no interlock: the change-over is the PLC program's.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"
#include "simulator/plants/parts/core/control_blocks.h"

#include <vector>

namespace brenvik {

// What motor M1 shows: stopped, running in star or running in delta.
enum class StarDeltaMotor { Stopped, Star, Delta };

// Wiring of a star-delta board: which element sits on which character, and the fixed order in
// which an output write re-drives contactors and lamps.
struct StarDeltaWiring {
    struct Button {
        const char* name; // element name, the I/O table's symbol ("SB1")
        int position;     // input character 1..16
        Contact kind;
    };
    struct Relay {
        const char* name;
        int position;
    };
    struct ContactorSlot {
        const char* name; // "KM1"
        int auxPosition;  // input character of its auxiliary contact
    };
    struct Drive {
        int index;     // contactor index or lamp index
        int character; // output character 1..16
    };
    const char* rest;
    std::vector<Button> buttons;
    std::vector<Relay> relays;
    std::vector<ContactorSlot> contactors; // by KM_Stato index; 0 line, 1 delta, 2 star of M1
    std::vector<const char*> lamps;        // lamp labels by lamp index ("HL1" ...)
    std::vector<Drive> contactorDrives;    // output write, first the contactors in this order
    std::vector<Drive> lampDrives;         // then the lamps in this order
};

// The star-delta board shared by ST and ST2: re-drive-all output write, KM_Stato with an index,
// contactor forcing by double click, and the M1 picture from contactors 0, 1 and 2.
class StarDeltaControl : public Controllo_Processo {
public:
    StarDeltaControl(TimerService& timers, const StarDeltaWiring& wiring);

    // Element names are the I/O table's symbols: buttons Press/Release, thermal relays Click,
    // contactors DoubleClick (toggles against the contactor's flag).
    bool gesture(std::string_view element, Gesture g) override;

    // Contactor setter with an index: "0" opens, anything else closes; its auxiliary contact
    // follows; then the motor pictures are brought up to date and the inputs published.
    void KM_Stato(int index, char s);

    const Contactor& contactor(int index) const { return contactors_.at(static_cast<std::size_t>(index)); }
    const PushButton* button(std::string_view name) const;
    const ThermalRelay* relay(std::string_view name) const;
    // Lamp by its label ("HL1"); nullptr for an unknown label.
    const Lamp* lamp(std::string_view label) const;
    StarDeltaMotor motorM1() const { return motorM1_; }

protected:
    void driveOutputs(const std::string& uscite) override;
    // Brings the motor pictures up to date after a contactor change; ST2 adds motor M2.
    virtual void Aggiorna_Motore();

    std::string Ingressi_Locali;

private:
    const StarDeltaWiring& wiring_;
    std::vector<PushButton> buttons_;
    std::vector<ThermalRelay> relays_;
    std::vector<Contactor> contactors_;
    std::vector<Lamp> lamps_;
    StarDeltaMotor motorM1_ = StarDeltaMotor::Stopped;
};

} // namespace brenvik
