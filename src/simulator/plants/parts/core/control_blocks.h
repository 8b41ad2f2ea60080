// Building blocks of the plant controls: momentary push button, latching thermal relay, contactor,
// lamp and the changed-only output decoder. Plants hold them as members; each block edits one
// character of the plant's working input string (Ingressi_Locali) and the plant then publishes it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brenvik {

// Whether a contact rests open (NO: "0" at rest) or closed (NC: "1" at rest).
enum class Contact { NormallyOpen, NormallyClosed };

// Pulsante_Momentaneo: pressed while the mouse is down on it.
class PushButton {
public:
    // `position` is the input character 1..16 the button drives.
    PushButton(int position, Contact kind) : position_(position), kind_(kind) {}

    // Sets the pressed picture and the button's character ("1" for NO, "0" for NC).
    void press(std::string& ingressi);
    // Sets the released picture and puts the character back to rest.
    void release(std::string& ingressi);

    bool pressed() const { return pressed_; }
    int position() const { return position_; }
    Contact kind() const { return kind_; }

private:
    int position_;
    Contact kind_;
    bool pressed_ = false;
};

// Rele_Termico: each click toggles Termico_Intervenuto; tripped opens its NC contact ("0").
class ThermalRelay {
public:
    explicit ThermalRelay(int position) : position_(position) {}

    void click(std::string& ingressi);

    bool tripped() const { return Termico_Intervenuto; }
    int position() const { return position_; }

private:
    int position_;
    bool Termico_Intervenuto = false;
};

// A contactor with its coil marker and its NO auxiliary contact (an input character).
class Contactor {
public:
    explicit Contactor(int auxPosition) : auxPosition_(auxPosition) {}

    // Contactor setter: "0" de-energises, any other character (also none) energises; the picture,
    // the coil marker, the flag and the auxiliary character follow.
    void set(char s, std::string& ingressi);
    // Forced opening by a double click (plant 00): picture and auxiliary contact open, the coil
    // marker keeps its colour, the flag is left as it was.
    void forceOpen(std::string& ingressi);

    bool energised() const { return Eccitato; }         // the contactor's flag
    bool showsClosed() const { return closedPicture_; } // energised picture
    bool coilRed() const { return coilRed_; }           // coil marker red (else white)
    bool auxClosed() const { return auxClosed_; }
    int auxPosition() const { return auxPosition_; }

private:
    int auxPosition_;
    bool Eccitato = false;
    bool closedPicture_ = false;
    bool coilRed_ = false;
    bool auxClosed_ = false;
};

// A signal lamp: lit only by "1".
class Lamp {
public:
    void set(char s) { lit_ = (s == '1'); }
    bool lit() const { return lit_; }

private:
    bool lit_ = false;
};

// The changed-only variant of the output write: Uscite_Prec(1..n), all empty at creation, so the
// first write calls every setter.
class ChangedOnlyOutputs {
public:
    explicit ChangedOnlyOutputs(int n) : Uscite_Prec(static_cast<std::size_t>(n)) {}

    // For k = 1..n in order: calls `setter(k, c)` when character k differs from Uscite_Prec(k).
    void apply(const std::string& uscite, const std::function<void(int k, char c)>& setter);

private:
    std::vector<std::optional<char>> Uscite_Prec;
};

// Character k (1..16) of a sixteen-character state string; "0" when the string is shorter.
char charAt(const std::string& stato, int k);
// Sets character k (1..16), growing the string with "0" when it is shorter.
void setCharAt(std::string& stato, int k, char c);

} // namespace brenvik
