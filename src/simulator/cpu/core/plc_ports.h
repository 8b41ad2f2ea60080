// What the CPU needs of the things around it: the input and output LED rows of the panel and
// the output side of a linked plant. The panel models and the plant models implement these.
#pragma once

#include <cstdint>
#include <string>

namespace brenvik {

// An input LED row (IB0 or IB1) as the CPU reads it.
class InputRowPort {
public:
    virtual ~InputRowPort() = default;
    virtual std::string Stato_I() const = 0;     // 8 characters "0"/"1", bit 0 first
    virtual std::uint8_t Stato_IB() const = 0;   // the byte's value
    virtual std::string Stato_BitI() const = 0;  // 8 characters, bit 7 first
};

// An output LED row (QB0 or QB1) as the CPU writes it. Setting a state that differs from the
// last one announced raises the row's change synchronously, before the setter returns.
class OutputRowPort {
public:
    virtual ~OutputRowPort() = default;
    virtual std::string Stato_Q() const = 0;
    virtual void setStato_Q(const std::string& stato) = 0;
};

// The output property of a linked plant control (a 16-character Stato_Uscite). Writing drives
// the plant at once, before the write returns.
class PlantOutputPort {
public:
    virtual ~PlantOutputPort() = default;
    virtual std::string statoUscite() const = 0;
    virtual void setStatoUscite(const std::string& stato) = 0;
};

} // namespace brenvik
