// Plant 10's temperature model: steam heats the mixture, cold inflows and the steam's absence
// cool it, never below 20 degrees; the thermostat BT closes when the set point is reached.
#pragma once

namespace brenvik {

class MixTemperature {
public:
    static constexpr float kFloor = 20; // degrees; also the temperature of an emptied tank
    static constexpr int kSetPointMin = 20;
    static constexpr int kSetPointMax = 80;

    // One temperature tick (timVap): moves the shown temperature by the steam and the two
    // inflows, copies it into Temperatura and returns the thermostat: set point <= temperature.
    bool tick(bool steam, bool inflow1, bool inflow2);
    // The spinner's new set point; a value outside 20..80 is refused (false, nothing changes).
    bool setSetPoint(int degrees);
    // A draining tick that found the tank empty: the shown temperature starts again from 20.
    void resetShown() { shown_ = kFloor; }

    float shown() const { return shown_; }            // etT: where the next tick starts from
    float temperatura() const { return Temperatura; } // published as AIW2
    int setPoint() const { return Set_Point; }
    // One volt per ten degrees.
    float temperatureVolts() const;
    float setPointVolts() const;

private:
    float shown_ = kFloor;
    float Temperatura = kFloor;
    int Set_Point = 50;
    int Conta_Vapore = 0;
    int Conta_Carico_P1 = 0;
    int Conta_Carico_P2 = 0;
    int Conta_Raffreddamento = 0;
};

} // namespace brenvik
