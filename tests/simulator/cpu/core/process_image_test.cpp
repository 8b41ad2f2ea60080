// Special bits and their clocks, the scan time, potentiometers, analog channels and the
// plant link's output merge inside MEND.
#include "plc_test_support.h"

#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/plant_link.h"
#include "simulator/cpu/core/stati_snapshot.h"

#include <cmath>

namespace brenvik {
namespace {

TEST(SpecialMemory, FirstScanBitAndScanToggleFollowTheScans) {
    Sim s("LD SM0.1\n= Q0.0\nLD SM0.6\n= Q0.1");
    ASSERT_TRUE(s.start());
    s.scans(1);
    expectOperands(s, {{"Q0.0", 1}, {"Q0.1", 1}, {"SM0.1", 0}, {"SM0.0", 1}});
    s.scans(1);
    expectOperands(s, {{"Q0.0", 0}, {"Q0.1", 0}});
    s.scans(1);
    EXPECT_EQ(s.read("Q0.1"), 1);
}

TEST(SpecialMemory, ClockBitsToggleOnlyWhileRunning) {
    Sim s("NOP");
    ASSERT_TRUE(s.start());
    s.advanceMs(500);
    EXPECT_EQ(s.read("SM0.5"), 1);
    s.advanceMs(500);
    EXPECT_EQ(s.read("SM0.5"), 0);
    s.advanceMs(29000);
    EXPECT_EQ(s.read("SM0.4"), 1);
    s.stop();
    s.advanceMs(60000);
    EXPECT_EQ(s.read("SM0.4"), 1);
    s.start(); // SM_Set clears the bits, the clock states carry on
    EXPECT_EQ(s.read("SM0.4"), 0);
}

TEST(SpecialMemory, DivisionByZeroFlagStaysUntilRun) {
    Sim s("LD SM0.0\n/I VW0 VW2\n+I +1 VW4");
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(s.read("SM1.3"), 1);
    s.cpu.memory().Mem_VW[0] = 1;
    s.scans(1);
    EXPECT_EQ(s.read("SM1.3"), 1);
    s.stop();
    s.start();
    EXPECT_EQ(s.read("SM1.3"), 0);
}

TEST(ScanTime, MeasuredOnTheInjectedClockFromLineZeroToMend) {
    Sim s("NOP\nNOP");
    ASSERT_TRUE(s.start());
    s.lines(2);
    s.clock.advance(12'400);
    s.scans(1);
    EXPECT_EQ(s.cpu.Tempo_Ciclo, 12);
    s.scans(1);
    EXPECT_EQ(s.cpu.Tempo_Ciclo, 0);
}

TEST(Inputs, RowChangesReachTheLiveBitsAtOnceAndTheImageAtLineZero) {
    Sim s("NOP");
    s.setInputByte(1, 0b1000'0001);
    const Byte_IP& ib1 = s.cpu.memory().IP_Ing[1];
    EXPECT_EQ(ib1.Bit_Fisico[7], 1);
    EXPECT_EQ(ib1.Valore, 129);
    EXPECT_EQ(ib1.Testo_Bit, "10000001");
    EXPECT_EQ(ib1.Bit_Immagine[7], 0);
    ASSERT_TRUE(s.start()); // Run reads the image
    EXPECT_EQ(ib1.Bit_Immagine[7], 1);
}

TEST(Inputs, StoredRowPropertiesReachTheByteAsTheyStand) {
    Sim s("NOP");
    LedI row(s.clock);
    s.cpu.setInputRows(&row, nullptr);
    row.setStato_I("1x1");
    row.setStato_IB(77);
    row.setStato_BitI("abc");
    s.cpu.SI_Change(0);
    const Byte_IP& ib0 = s.cpu.memory().IP_Ing[0];
    EXPECT_EQ(ib0.Bit_Fisico[0], 1);
    EXPECT_EQ(ib0.Bit_Fisico[1], 0);
    EXPECT_EQ(ib0.Bit_Fisico[2], 1);
    EXPECT_EQ(ib0.Valore, 77);
    EXPECT_EQ(ib0.Testo_Bit, "abc");
    ASSERT_TRUE(s.start());
    EXPECT_EQ(s.read("I0.2"), 1);
    EXPECT_EQ(s.cpu.memory().IP_Ing[1].Testo_Bit, "00000000"); // no row: all off
}

// What the element-state window shows of IB0, IB1, QB0 and QB1: bit string and value, which
// must be the same byte.
std::vector<std::pair<std::string, std::string>> byteBoxes(const PlcSimulation& s) {
    const StatiSnapshot shown = takeStatiSnapshot(s.cpu.memory(), StatiSelection{});
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 0; r < 4; ++r)
        rows.emplace_back(shown[stati::ioBits(r)], shown[stati::ioValue(r)]);
    return rows;
}

void expectBoxesAgree(const PlcSimulation& s, const std::string& when) {
    for (const auto& [bits, value] : byteBoxes(s))
        EXPECT_EQ(bits, reversedText(static_cast<std::uint8_t>(std::stoi(value)))) << when << ": " << value;
}

TEST(Outputs, BothBoxesOfEveryByteShowTheSameValueRunningSteppingAndAfterStop) {
    Sim s("LD SM0.0\n= Q0.0\n= Q0.3\n= Q0.6\n= Q1.1\nBIW VB1 QB1\nNOP");
    s.cpu.memory().Mem_VB[1] = 72;
    s.setInputByte(0, 25);
    ASSERT_TRUE(s.start(RunMode::Step));
    for (int line = 0; line <= s.code.N_Righe; ++line) { // BIW writes QB1 at once
        s.step();
        expectBoxesAgree(s, "after line " + std::to_string(line));
    }
    using Rows = std::vector<std::pair<std::string, std::string>>;
    const Rows on = {{"00011001", "25"}, {"00000000", "0"}, {"01001001", "73"}, {"01001000", "72"}};
    const Rows off = {{"00011001", "25"}, {"00000000", "0"}, {"00000000", "0"}, {"00000000", "0"}};
    EXPECT_EQ(byteBoxes(s), on);
    s.stop(); // STOP clears the output bytes, their text with them
    EXPECT_EQ(byteBoxes(s), off);

    ASSERT_TRUE(s.start());
    s.scans(2);
    EXPECT_EQ(byteBoxes(s), on);
    s.stop();
    EXPECT_EQ(byteBoxes(s), off);
}

TEST(Potentiometers, SetTheByteValuesOfSMB28AndSMB29) {
    PlcSimulation s;
    s.setPot(1, 200);
    s.setPot(0, 999);
    EXPECT_EQ(s.read("SMB29"), 200);
    EXPECT_EQ(s.read("SMB28"), 255);
    EXPECT_EQ(s.read("SM29.3"), 0); // the bits are not written
}

TEST(AnalogChannels, ConvertEvery20msWhileRunningInTheChosenUnits) {
    Sim s("NOP");
    s.cpu.Val_AI = {5.0f, 2.34567f, 1e12f};
    s.cpu.memory().Mem_AQW[0] = 16000;
    s.advanceMs(100);
    EXPECT_EQ(s.read("AIW0"), 0); // stopped: nothing converts
    ASSERT_TRUE(s.start());
    s.advanceMs(20);
    expectOperands(s, {{"AIW0", 16000}, {"AIW2", 7506}, {"AIW4", 2147483647}});
    EXPECT_FLOAT_EQ(s.cpu.Val_AQ[0], 5.0f);
    s.cpu.aiMilliAmpere = true;
    s.cpu.aqMilliAmpere = true;
    s.cpu.Val_AI[2] = std::nanf("");
    s.advanceMs(20);
    expectOperands(s, {{"AIW0", 8000}, {"AIW4", 0}});
    EXPECT_FLOAT_EQ(s.cpu.Val_AQ[0], 10.0f);
}

TEST(AnalogChannels, ProgramReadsInputsAndWritesOutputs) {
    Sim s("LD SM0.0\nMOVW AIW2 VW0\nMOVW +8000 AQW2");
    s.cpu.Val_AI[1] = 10.0f;
    ASSERT_TRUE(s.start());
    s.advanceMs(20);
    s.scans(1);
    s.advanceMs(20);
    EXPECT_EQ(s.read("VW0"), 32000);
    EXPECT_FLOAT_EQ(s.cpu.Val_AQ[1], 2.5f);
}

TEST(PlantLink, MergeOverwritesOnlyAsFarAsTheStringReaches) {
    const std::string q0 = "10000000", q1 = "00100000";
    EXPECT_EQ(mergeOutputString(std::string(16, '0'), q0, q1), "1000000000100000");
    EXPECT_EQ(mergeOutputString("0000000000000000XY", q0, q1), "1000000000100000XY");
    EXPECT_EQ(mergeOutputString("01010", q0, q1), "10000");
    EXPECT_EQ(mergeOutputString("0101010101", q0, q1), "1000000000");
}

// A plant whose contactor Q0.0 closes an auxiliary contact on I0.5 as soon as it is written.
struct FakePlant : PlantOutputPort {
    std::string out = std::string(16, '0');
    std::function<void()> onWrite;
    int writes = 0;
    std::string statoUscite() const override { return out; }
    void setStatoUscite(const std::string& s) override {
        out = s;
        ++writes;
        if (onWrite) onWrite();
    }
};

TEST(PlantLink, PlantReactsInsideMendAndTheNextScanSeesItsInput) {
    Sim s("LD I0.0\nO I0.5\n= Q0.0\nLD I0.5\n= Q1.2");
    FakePlant plant;
    plant.onWrite = [&] { s.setInput("I0.5", plant.out[0] == '1'); };
    for (auto& row : s.sq)
        row.change = [&] { SQ_Change(s.cpu, &plant); };
    s.cpu.Processo_Num = 8;
    s.cpu.Processo_Aperto = true;
    ASSERT_TRUE(s.start());
    s.scans(1);
    EXPECT_EQ(plant.writes, 0);
    s.setInput("I0.0", true);
    s.scans(1);
    EXPECT_EQ(plant.out, "1000000000000000");
    EXPECT_EQ(s.cpu.memory().IP_Ing[0].Bit_Fisico[5], 1); // before MEND returned
    s.setInput("I0.0", false);
    s.scans(1);
    EXPECT_EQ(plant.out, "1000000000100000");
    const int writes = plant.writes;
    s.scans(3);
    EXPECT_EQ(plant.writes, writes); // unchanged outputs write nothing
    s.stop();
    EXPECT_EQ(plant.out, std::string(16, '0'));

    s.cpu.Processo_Aperto = false;
    s.start();
    s.setInput("I0.0", true);
    s.scans(2);
    EXPECT_EQ(plant.out, std::string(16, '0'));
}

} // namespace
} // namespace brenvik
