// Plant 09, electric gate: contactors, the travel timers, limit switches and the operator's
// elements.
#include "simulator/plants/level_gate/core/plant_09_gate.h"

#include <algorithm>

namespace brenvik {

namespace {
// These are the input character positions of SQ1, SQ2 and FR within Ingressi_Locali.
constexpr int kSQ1 = 1, kSQ2 = 3, kFR = 6;
} // namespace

// Ingressi_Locali starts at kRest and is the working copy of the inputs. Every handler edits it
// and then publishes it whole.
Ctr_Canc::Ctr_Canc(TimerService& timers) : Controllo_Processo(timers, kRest), Ingressi_Locali(kRest) {
    TimChiudi = timers_.createTimer(kTickMs, [this] { tickClose(); });
    timApri = timers_.createTimer(kTickMs, [this] { tickOpen(); });
}

Ctr_Canc::~Ctr_Canc() = default;

void Ctr_Canc::publish() { publishInputs(Ingressi_Locali); }

void Ctr_Canc::driveOutputs(const std::string& uscite) {
    // Output positions map as 1 to the photocell supply, 2 to HL4, 3 to KM1 (close), 4 to KM2
    // (open), and 5 to 7 to HL1 to HL3 through the index k-5.
    outputs_.apply(uscite, [this](int k, char c) {
        switch (k) {
        case 1:
            beamShown_ = (c == '1');
            break; // Alimentazione_Fotocellula
        case 2:
            hl4_ = (c == '1');
            break; // Lampada_HL4
        case 3:
            Contattore_KM1(c);
            break;
        case 4:
            Contattore_KM2(c);
            break;
        default:
            hl_[static_cast<std::size_t>(k - 5)].set(c);
            break;
        }
    });
}

void Ctr_Canc::Contattore_KM1(char c) {
    const bool on = (c == '1');
    // The contactor's set also writes its state into Ingressi_Locali.
    km1_.set(on ? '1' : '0', Ingressi_Locali);
    if (on)
        motorPicture_ = MotorPicture::Running;
    else
        motorPicture_ = Termico_Intervenuto ? MotorPicture::Tripped : MotorPicture::Stopped;
    // The closing travel runs only while KM1 is on. Releasing it leaves the gate where it stands.
    TimChiudi->setEnabled(on);
    publish();
}

void Ctr_Canc::Contattore_KM2(char c) {
    const bool on = (c == '1');
    km2_.set(on ? '1' : '0', Ingressi_Locali);
    if (on)
        motorPicture_ = MotorPicture::Running;
    else
        motorPicture_ = Termico_Intervenuto ? MotorPicture::Tripped : MotorPicture::Stopped;
    timApri->setEnabled(on);
    publish();
}

void Ctr_Canc::tickClose() {
    // The position before the step is used for the limit test. SQ1 and the open marker are
    // released at once when closing starts.
    const int x = Posizione_Cancello;
    shA_ = false;
    setCharAt(Ingressi_Locali, kSQ1, '1');
    // The gate moves kStep toward kMinPosition per tick and never goes past it.
    Posizione_Cancello = std::max(x - kStep, kMinPosition);
    // SQ2 opens ('0') once the pre-step position is under kClosedReference + 20. Closing never
    // resets it; only tickOpen puts SQ2 back to '1'.
    if (x < kClosedReference + 20) {
        shC_ = true;
        setCharAt(Ingressi_Locali, kSQ2, '0');
    }
    publish();
    repaint();
}

void Ctr_Canc::tickOpen() {
    const int x = Posizione_Cancello;
    Posizione_Cancello = std::min(x + kStep, kMaxPosition);
    shC_ = false;
    setCharAt(Ingressi_Locali, kSQ2, '1');
    // This mirrors the closing limit: SQ1 opens once the pre-step position exceeds kOpenReference
    // - 30, and only tickClose resets it.
    if (x > kOpenReference - 30) {
        shA_ = true;
        setCharAt(Ingressi_Locali, kSQ1, '0');
    }
    publish();
    repaint();
}

bool Ctr_Canc::gesture(std::string_view element, Gesture g) {
    const bool press = g == Gesture::Press;
    if (element == "FR") {
        // Only a Click toggles the thermal relay; any other gesture on FR returns false.
        if (g != Gesture::Click) return false;
        // Tripping stops nothing; a reset shows the stopped motor even while it runs.
        Termico_Intervenuto = !Termico_Intervenuto;
        // FR is normally closed, so a tripped relay writes '0' to its input.
        motorPicture_ = Termico_Intervenuto ? MotorPicture::Tripped : MotorPicture::Stopped;
        setCharAt(Ingressi_Locali, kFR, Termico_Intervenuto ? '0' : '1');
    } else if (g != Gesture::Press && g != Gesture::Release) {
        return false;
    } else if (element == "SA_0") {
        // The label "0" of the key selector only publishes.
    } else {
        PushButton* button = element == "SA_1"   ? &sa1_
                             : element == "SA_2" ? &sa2_
                             : element == "SB1"  ? &sb1_
                             : element == "SB2"  ? &sb2_
                             : element == "SB3"  ? &sb3_
                             : element == "SQ3"  ? &edge_
                             : element == "B"    ? &beam_
                                                 : nullptr;
        // Names that match no element are refused without publishing anything.
        if (!button) return false;
        // Without its supply the beam area is hidden and cannot be interrupted; a beam held
        // when the supply went off can still be let go.
        if (button == &beam_ && press && !beamShown_) return false;
        if (press)
            button->press(Ingressi_Locali);
        else
            button->release(Ingressi_Locali);
        // The key selector shows position 1 or 2 while the matching contact is held, and goes back
        // to Zero on release.
        if (button == &sa1_) key_ = press ? KeySelector::One : KeySelector::Zero;
        if (button == &sa2_) key_ = press ? KeySelector::Two : KeySelector::Zero;
    }
    // Every accepted gesture publishes the whole local input string and repaints, even when
    // nothing changed, as with SA_0.
    publish();
    repaint();
    return true;
}

bool Ctr_Canc::buttonPressed(std::string_view name) const {
    if (name == "SB1") return sb1_.pressed();
    if (name == "SB2") return sb2_.pressed();
    if (name == "SB3") return sb3_.pressed();
    return false;
}

const IoTable& Ctr_Canc::ioTable() const {
    // The table is built once on first use and shared by every instance.
    static const IoTable table{3700,
                               {
                                   {"SQ1", "I0.0", "Fine Corsa (NC) apertura cancello"},
                                   {"B", "I0.1", "Contatto (NO) fotocellula"},
                                   {"SQ2", "I0.2", "Fine Corsa (NC) Chiusura cancello"},
                                   {"KM1a", "I0.3", "Contatto ausiliario (NO) Contattore KM1"},
                                   {"KM2a", "I0.4", "Contatto ausiliario (NO) Contattore KM2"},
                                   {"FR", "I0.5", "Contatto (NC) rel\xE8 termico Motore"},
                                   {"SQ3", "I0.6", "Contatto (NC) Costa pneumatica di sicurezza"},
                                   {"SA_1", "I0.7", "Contatto (NO) Selettore a chiave Posiz. 1"},
                                   {"SA_2", "I1.0", "Contatto (NO) Selettore a chiave Posiz. 2"},
                                   {"SB1", "I1.1", "Pulsante (NO) "},
                                   {"SB2", "I1.2", "Pulsante (NO) Telecomando"},
                                   {"SB3", "I1.3", "Pulsante (NC) "},
                                   {"VacB", "Q0.0", "Alimentazione Fotocellula B"},
                                   {"HL4", "Q0.1", "Lampada Gialla Segnalazione Movimento"},
                                   {"KM1", "Q0.2", "Contattore Chiusura Cancello"},
                                   {"KM2", "Q0.3", "Contattore Apertura Cancello"},
                                   {"HL1", "Q0.4", "Lampada Verde"},
                                   {"HL2", "Q0.5", "Lampada Gialla"},
                                   {"HL3", "Q0.6", "Lampada Blu "},
                               }};
    return table;
}

ProcessoParams plant09Window() {
    ProcessoParams params;
    params.caption = " 09-Automazione Cancello Elettrico.";
    params.closedHeightTwips = 3555;
    params.openHeightTwips = 5565;
    params.ioCheckCaption = " Assegn. I/O";
    params.layout = {6030,
                     {0, 0, 6075, 3135},
                     {4800, 2820, 1215, 255},
                     {5100, 60, 855, 375},
                     {5100, 540, 855, 375},
                     {0, 3180, 6015, 1995}};
    // As with plant 08, the PLC window is placed below the plant window.
    params.plcPlacement = PlcPlacement::BelowPlant;
    return params;
}

} // namespace brenvik
