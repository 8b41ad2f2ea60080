// The cylinder engine on the virtual clock, run through all five plants where they share a rule
// and through the plant that shows it otherwise: stroke tick counts and limit characters, air off
// and on, the coil rules, both dispatch modes, manual buttons, the panel and the speed settings.
#include "simulator/plants/cylinders/core/plant_04_pist1.h"
#include "simulator/plants/cylinders/core/plant_05_cicloq.h"
#include "simulator/plants/cylinders/core/plant_06_pist3.h"
#include "simulator/plants/cylinders/core/plant_07_pist4.h"
#include "simulator/plants/cylinders/core/plant_15_pist32.h"

#include "common/core/virtual_clock.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace brenvik {
namespace {

using Factory = std::unique_ptr<CylinderPlant> (*)(TimerService&);
template <class P> std::unique_ptr<CylinderPlant> make(TimerService& t) { return std::make_unique<P>(t); }

// An output string with "1" at the given characters (1..16).
std::string outs(std::initializer_list<int> ones) {
    std::string s(16, '0');
    for (int k : ones)
        s[static_cast<std::size_t>(k - 1)] = '1';
    return s;
}

// What every plant has for its first cylinder: the air, set and reset characters (0: none) of
// its outputs and the two limit characters of its inputs.
struct PlantCase {
    const char* name;
    Factory factory;
    int air, set, reset;
    int minus, plus;
};

const PlantCase kPlants[] = {
    {"04", &make<Pist_1>, 1, 2, 3, 2, 3},      {"05", &make<CicloQ>, 1, 2, 3, 5, 6},
    {"06", &make<Pist_3>, 1, 2, 3, 1, 2},      {"07", &make<Pist_4>, 9, 1, 2, 1, 2},
    {"15", &make<ctr_Pist_32>, 1, 2, 0, 1, 2},
};

TEST(CylinderPlant, TheCoilRowsOfEachIoTableHaveTheirSymbolCellInAStyleOfItsOwn) {
    const std::pair<Factory, int> coils[] = {{&make<Pist_1>, 3},
                                             {&make<CicloQ>, 5},
                                             {&make<Pist_3>, 7},
                                             {&make<Pist_4>, 9},
                                             {&make<ctr_Pist_32>, 4}};
    VirtualClock clock;
    for (const auto& [factory, count] : coils) {
        const std::unique_ptr<CylinderPlant> p = factory(clock);
        const IoGrid grid = Assegna_IO(p->ioTable());
        int styled = 0;
        for (std::size_t r = 1; r < grid.text.size(); ++r) {
            const bool coil = grid.text[r][1].find('Y') == 1;
            EXPECT_EQ(grid.symbolStyled[r], coil) << grid.text[r][1];
            EXPECT_EQ(grid.rowKind[r], coil ? IoCellKind::Output : grid.rowKind[r]);
            styled += coil;
        }
        EXPECT_EQ(styled, count) << p->def().rest;
    }
}

struct Rig {
    VirtualClock clock;
    std::unique_ptr<CylinderPlant> p;
    std::vector<std::string> changes;

    explicit Rig(Factory f) : p(f(clock)) {
        p->Change = [this] { changes.push_back(p->statoIngressi()); };
    }
    void ticks(int n) { clock.advanceMs(static_cast<std::int64_t>(n) * p->def().tickMs); }
    char in(int k) const { return p->statoIngressi()[static_cast<std::size_t>(k - 1)]; }
};

TEST(CylinderPlant, EveryPlantStartsAtRestWithItsPistonsAtTheMinusEnd) {
    for (const PlantCase& c : kPlants) {
        SCOPED_TRACE(c.name);
        Rig r(c.factory);
        EXPECT_EQ(r.p->statoIngressi(), r.p->def().rest);
        EXPECT_FALSE(r.p->airOn());
        for (int i = 0; i < r.p->cylinderCount(); ++i) {
            EXPECT_EQ(r.p->pistonPosition(i), r.p->def().cylinders[static_cast<std::size_t>(i)].min);
            EXPECT_EQ(r.p->pistonState(i), CylinderPlant::PistonState::AtMinus);
            EXPECT_FALSE(r.p->valveSet(i));
            EXPECT_EQ(r.in(r.p->def().cylinders[static_cast<std::size_t>(i)].minusChar), '1');
        }
    }
}

TEST(CylinderPlant, AFullStrokeTakes34TicksOpeningTheLeftEndOnTheFirstAndClosingTheOtherOnTheLast) {
    for (const PlantCase& c : kPlants) {
        SCOPED_TRACE(c.name);
        Rig r(c.factory);
        r.p->setStatoUscite(outs({c.air, c.set}));
        EXPECT_EQ(r.in(c.minus), '1'); // a coil only starts the stroke timer
        r.ticks(1);
        EXPECT_EQ(r.in(c.minus), '0');
        EXPECT_EQ(r.p->pistonState(0), CylinderPlant::PistonState::Between);
        r.ticks(32);
        EXPECT_EQ(r.in(c.plus), '0');
        r.ticks(1);
        EXPECT_EQ(r.in(c.plus), '1');
        EXPECT_EQ(r.p->pistonPosition(0), r.p->def().cylinders[0].max);
        EXPECT_EQ(r.p->pistonState(0), CylinderPlant::PistonState::AtPlus);
        EXPECT_FALSE(r.p->strokeRunning(0));

        // Back: the reset coil, or the dropped coil of a monostable valve.
        r.p->setStatoUscite(c.reset ? outs({c.air, c.reset}) : outs({c.air}));
        r.ticks(1);
        EXPECT_EQ(r.in(c.plus), '0');
        r.ticks(33);
        EXPECT_EQ(r.in(c.minus), '1');
        EXPECT_EQ(r.p->pistonPosition(0), r.p->def().cylinders[0].min);
        EXPECT_EQ(r.p->statoIngressi(), r.p->def().rest);
    }
}

TEST(CylinderPlant, StrokeTicksFollowEachPlantsInterval) {
    Rig p07(&make<Pist_4>);
    p07.p->setStatoUscite(outs({9, 1}));
    p07.clock.advanceMs(34 * 80 - 1);
    EXPECT_EQ(p07.in(2), '0');
    p07.clock.advanceMs(1);
    EXPECT_EQ(p07.in(2), '1'); // 2.72 s
}

TEST(CylinderPlant, APistonLandingExactlyOnItsBoundStaysBetweenForOneMoreTick) {
    Rig r(&make<Pist_1>); // 660-twip stroke: the 33rd step of 20 lands on Max
    r.p->setStatoUscite(outs({1, 2}));
    r.ticks(33);
    EXPECT_EQ(r.p->pistonPosition(0), 1080.0f);
    EXPECT_EQ(r.p->pistonState(0), CylinderPlant::PistonState::Between);
    EXPECT_EQ(r.in(3), '0');
    r.ticks(1);
    EXPECT_EQ(r.in(3), '1');
}

TEST(CylinderPlant, AirOffStopsAPistonWhereItStandsAndAirOnTakesItOnTowardsItsValvesEnd) {
    Rig r(&make<Pist_3>);
    r.p->setStatoUscite(outs({1, 2}));
    r.ticks(10);
    const float halfway = r.p->pistonPosition(0);
    r.p->setStatoUscite(outs({2}));
    EXPECT_FALSE(r.p->airOn());
    EXPECT_FALSE(r.p->supplyPressurised());
    EXPECT_FALSE(r.p->plusChamberPressurised(0));
    EXPECT_FALSE(r.p->minusChamberPressurised(0));
    r.ticks(50);
    EXPECT_EQ(r.p->pistonPosition(0), halfway);
    EXPECT_EQ(r.p->pistonState(0), CylinderPlant::PistonState::Between);
    EXPECT_EQ(r.in(1), '0');
    EXPECT_EQ(r.in(2), '0');

    // A valve switched without air moves only the valve; the air then sends the piston back.
    r.p->setStatoUscite(outs({3}));
    EXPECT_FALSE(r.p->valveSet(0));
    EXPECT_TRUE(r.p->resetButtonLit(0));
    r.ticks(50);
    EXPECT_EQ(r.p->pistonPosition(0), halfway);
    r.p->setStatoUscite(outs({1, 3}));
    EXPECT_TRUE(r.p->minusChamberPressurised(0));
    r.ticks(11); // the tenth lands exactly on Min
    EXPECT_EQ(r.p->pistonPosition(0), 360.0f);
    EXPECT_EQ(r.in(1), '1');
    // Cylinders already at the end their valve points to stay put.
    EXPECT_FALSE(r.p->strokeRunning(1));
    EXPECT_FALSE(r.p->strokeRunning(2));
}

TEST(CylinderPlant, ACoilOfTheOtherSideReversesAPistonFromWhereItStands) {
    Rig r(&make<Pist_3>);
    r.p->setStatoUscite(outs({1, 2}));
    r.ticks(10); // 560
    r.p->setStatoUscite(outs({1, 3}));
    r.ticks(1);
    EXPECT_EQ(r.p->pistonPosition(0), 540.0f);
    EXPECT_FALSE(r.p->extending(0));
    // The coil dropping to "0" leaves a bistable valve where it is.
    r.p->setStatoUscite(outs({1}));
    EXPECT_FALSE(r.p->valveSet(0));
    EXPECT_FALSE(r.p->resetButtonLit(0));
    r.ticks(10);
    EXPECT_EQ(r.in(1), '1');
}

TEST(CylinderPlant, WhenBothCoilsOfAValveRiseInOneWriteTheOneDispatchedLaterWins) {
    for (const PlantCase& c : kPlants) {
        if (!c.reset) continue;
        SCOPED_TRACE(c.name);
        Rig r(c.factory);
        r.p->setStatoUscite(outs({c.air, c.set}));
        r.ticks(40);
        r.p->setStatoUscite(outs({c.air, c.set, c.reset}));
        EXPECT_FALSE(r.p->valveSet(0));
        EXPECT_TRUE(r.p->setButtonLit(0));
        EXPECT_TRUE(r.p->resetButtonLit(0));
        r.ticks(40);
        EXPECT_EQ(r.in(c.minus), '1');
    }
    // Plant 05 dispatches 2Y2 after 2Y1 as well.
    Rig r(&make<CicloQ>);
    r.p->setStatoUscite(outs({1, 4, 5}));
    EXPECT_FALSE(r.p->valveSet(1));
}

TEST(CylinderPlant, Plant07SwitchesTheAirBeforeAnyValveCoilOfTheSameWrite) {
    Rig r(&make<Pist_4>);
    r.p->setStatoUscite(outs({9, 1, 7}));
    EXPECT_TRUE(r.p->airOn());
    EXPECT_TRUE(r.p->strokeRunning(0));
    EXPECT_TRUE(r.p->strokeRunning(3));
    EXPECT_FALSE(r.p->strokeRunning(1));
    // Characters 13 to 16 are never looked at.
    r.p->setStatoUscite(outs({9, 1, 7, 13, 14, 15, 16}));
    EXPECT_EQ(r.p->statoUscite(), outs({9, 1, 7, 13, 14, 15, 16}));
}

TEST(CylinderPlant, ChangedOnlyDispatchRunsEveryRoutineOnTheFirstWriteAndThenOnlyChangedCharacters) {
    Rig r(&make<Pist_3>);
    // Air switched on by hand; the first write runs every routine, "0" included: the air goes off.
    r.p->gesture("0Y1", Gesture::Press);
    EXPECT_TRUE(r.p->airOn());
    r.p->setStatoUscite(outs({}));
    EXPECT_FALSE(r.p->airOn());
    EXPECT_FALSE(r.p->distributorButtonLit());
    // The same write again runs nothing: a valve set by hand stays set.
    r.p->gesture("1Y1", Gesture::Press);
    r.p->gesture("1Y1", Gesture::Release);
    EXPECT_TRUE(r.p->valveSet(0));
    EXPECT_FALSE(r.p->setButtonLit(0));
    r.p->setStatoUscite(outs({}));
    EXPECT_TRUE(r.p->valveSet(0));
    // Lamps: each follows its own character.
    r.p->setStatoUscite(outs({8, 13}));
    EXPECT_TRUE(r.p->lampLit(0));
    EXPECT_TRUE(r.p->lampLit(5));
    EXPECT_FALSE(r.p->lampLit(1));
    EXPECT_EQ(r.p->def().lamps[5].colour, LampColour::Red);
}

TEST(CylinderPlant, TheDistributorButtonReleasedAgainstAHeldOutputLeavesTheAirOffUntilTheOutputRisesAgain) {
    Rig r(&make<Pist_3>);
    r.p->setStatoUscite(outs({1}));
    r.p->gesture("0Y1", Gesture::Press);
    r.p->gesture("0Y1", Gesture::Release);
    EXPECT_FALSE(r.p->airOn());
    r.p->setStatoUscite(outs({1}));
    EXPECT_FALSE(r.p->airOn());
    r.p->setStatoUscite(outs({}));
    r.p->setStatoUscite(outs({1}));
    EXPECT_TRUE(r.p->airOn());
}

TEST(CylinderPlant, RedriveAllRunsEveryRoutineAtEveryWriteSoAManualActionLastsUntilTheNextWrite) {
    Rig r(&make<Pist_1>);
    r.p->setStatoUscite(outs({1}));
    r.p->gesture("0Y1", Gesture::Press);
    r.p->gesture("0Y1", Gesture::Release);
    EXPECT_FALSE(r.p->airOn());
    r.p->setStatoUscite(outs({1}));
    EXPECT_TRUE(r.p->airOn());

    // A valve set by hand stays set (bistable); its button returns to the PLC's picture.
    r.p->gesture("1Y1", Gesture::Press);
    EXPECT_TRUE(r.p->setButtonLit(0));
    r.p->setStatoUscite(outs({1}));
    EXPECT_FALSE(r.p->setButtonLit(0));
    EXPECT_TRUE(r.p->valveSet(0));
    r.ticks(34);
    EXPECT_EQ(r.in(3), '1');
}

TEST(CylinderPlant, RewritingTheOutputsEveryScanNeverRestartsARunningStroke) {
    for (const PlantCase& c : kPlants) {
        SCOPED_TRACE(c.name);
        Rig r(c.factory);
        const int tick = r.p->def().tickMs;
        // Outputs written every 10 ms with the coil held: the stroke keeps its own countdown.
        std::int64_t elapsed = 0;
        while (r.in(c.plus) == '0' && elapsed < 100 * tick) {
            r.p->setStatoUscite(outs({c.air, c.set}));
            r.clock.advanceMs(10);
            elapsed += 10;
        }
        EXPECT_EQ(elapsed, 34 * tick);
    }
}

TEST(CylinderPlant, AMonostableValveFollowsItsCoilAndSpringsBackWhenItDrops) {
    Rig r(&make<ctr_Pist_32>);
    r.p->setStatoUscite(outs({1, 2}));
    r.ticks(10);
    r.p->setStatoUscite(outs({1}));
    EXPECT_FALSE(r.p->valveSet(0));
    r.ticks(1);
    EXPECT_FALSE(r.p->extending(0));
    EXPECT_EQ(r.in(1), '0');
    EXPECT_EQ(r.in(2), '0');
    r.ticks(10);
    EXPECT_EQ(r.in(1), '1');

    // Without air the coil moves only the valve; if it drops before the air comes, nothing moves.
    r.p->setStatoUscite(outs({3}));
    EXPECT_TRUE(r.p->valveSet(1));
    r.p->setStatoUscite(outs({}));
    r.p->setStatoUscite(outs({1}));
    r.ticks(5);
    EXPECT_EQ(r.p->pistonPosition(1), 2580.0f);
    r.p->setStatoUscite(outs({4}));
    r.p->setStatoUscite(outs({1, 4}));
    r.ticks(34);
    EXPECT_EQ(r.in(6), '1');
    EXPECT_EQ(r.p->pistonState(2), CylinderPlant::PistonState::AtPlus);
}

TEST(CylinderPlant, AMonostableManualButtonEnergisesItsCoilOnlyWhileHeld) {
    Rig r(&make<ctr_Pist_32>);
    r.p->setStatoUscite(outs({1}));
    r.p->gesture("1Y1", Gesture::Press);
    r.ticks(5);
    EXPECT_TRUE(r.p->extending(0));
    r.p->gesture("1Y1", Gesture::Release);
    EXPECT_FALSE(r.p->setButtonLit(0));
    r.ticks(10);
    EXPECT_EQ(r.in(1), '1');
    // Released against a PLC character held at "1": the valve springs back until it rises again.
    r.p->setStatoUscite(outs({1, 2}));
    r.p->gesture("1Y1", Gesture::Press);
    r.p->gesture("1Y1", Gesture::Release);
    r.p->setStatoUscite(outs({1, 2}));
    EXPECT_FALSE(r.p->valveSet(0));
    // A reset button does not exist on a monostable valve.
    EXPECT_FALSE(r.p->gesture("1Y2", Gesture::Press));
}

TEST(CylinderPlant, PanelDevicesChangeOnlyTheirOwnCharacter) {
    struct Device {
        const char* plant;
        Factory factory;
        const char* element;
        int k;
        char held; // pushed, or after the first click
    };
    const Device devices[] = {
        {"06", &make<Pist_3>, "SB1", 8, '1'},       {"06", &make<Pist_3>, "SB3", 10, '0'},
        {"06", &make<Pist_3>, "SB4", 11, '0'},      {"07", &make<Pist_4>, "SB4", 12, '1'},
        {"15", &make<ctr_Pist_32>, "SB4", 11, '1'}, {"04", &make<Pist_1>, "SB3", 6, '0'},
        {"05", &make<CicloQ>, "SB3", 2, '0'},       {"05", &make<CicloQ>, "SB4", 10, '0'},
        {"05", &make<CicloQ>, "SB1", 3, '1'},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(std::string(d.plant) + " " + d.element);
        Rig r(d.factory);
        std::string held = r.p->def().rest;
        held[static_cast<std::size_t>(d.k - 1)] = d.held;
        ASSERT_TRUE(r.p->gesture(d.element, Gesture::Press));
        EXPECT_TRUE(r.p->held(d.element));
        EXPECT_EQ(r.p->statoIngressi(), held);
        ASSERT_TRUE(r.p->gesture(d.element, Gesture::Release));
        EXPECT_EQ(r.p->statoIngressi(), r.p->def().rest);
        EXPECT_EQ(r.changes, (std::vector<std::string>{held, r.p->def().rest}));
    }
    const Device toggles[] = {
        {"06", &make<Pist_3>, "SB5", 12, '0'}, {"06", &make<Pist_3>, "SA", 7, '1'},
        {"07", &make<Pist_4>, "SB5", 13, '0'}, {"07", &make<Pist_4>, "SA", 14, '1'},
        {"04", &make<Pist_1>, "SA", 1, '1'},   {"05", &make<CicloQ>, "SB5", 9, '0'},
    };
    for (const Device& d : toggles) {
        SCOPED_TRACE(std::string(d.plant) + " " + d.element);
        Rig r(d.factory);
        std::string after = r.p->def().rest;
        after[static_cast<std::size_t>(d.k - 1)] = d.held;
        // Holding the mushroom changes only its picture.
        r.p->gesture(d.element, Gesture::Press);
        r.p->gesture(d.element, Gesture::Release);
        EXPECT_EQ(r.p->statoIngressi(), r.p->def().rest);
        ASSERT_TRUE(r.p->gesture(d.element, Gesture::Click));
        EXPECT_EQ(r.p->statoIngressi(), after);
        ASSERT_TRUE(r.p->gesture(d.element, Gesture::Click));
        EXPECT_EQ(r.p->statoIngressi(), r.p->def().rest);
    }
}

// Character k (1..16) of the address "I0.3", "Q1.2" ...
int characterOf(const std::string& address) { return (address[1] - '0') * 8 + (address[3] - '0') + 1; }

LampColour colourOf(const std::string& comment) {
    if (comment.find("Blu") != std::string::npos) return LampColour::Blue;
    if (comment.find("Verde") != std::string::npos) return LampColour::Green;
    return LampColour::Red;
}

TEST(CylinderPlant, EveryPushButtonAndEveryLampWorksAsItsOwnIoRowSays) {
    for (const PlantCase& c : kPlants) {
        VirtualClock clock;
        const IoTable& table = c.factory(clock)->ioTable();
        int buttons = 0;
        int lamps = 0;
        for (const IoRow& row : table.rows) {
            SCOPED_TRACE(std::string(c.name) + " " + row.simbolo);
            const int k = characterOf(row.indirizzo);
            Rig r(c.factory);
            if (row.commento.rfind("Pulsante (N", 0) == 0) {
                // Normally open rests at "0" and closes while pressed; normally closed the other
                // way.
                ++buttons;
                const bool nc = row.commento.rfind("Pulsante (NC)", 0) == 0;
                const char rest = nc ? '1' : '0';
                const char operated = nc ? '0' : '1';
                std::string expected = r.p->def().rest;
                EXPECT_EQ(r.in(k), rest);
                if (row.simbolo == "SB5") {
                    // The emergency mushroom latches on the click that follows its release.
                    r.p->gesture(row.simbolo, Gesture::Press);
                    r.p->gesture(row.simbolo, Gesture::Release);
                    EXPECT_EQ(r.in(k), rest);
                    ASSERT_TRUE(r.p->gesture(row.simbolo, Gesture::Click));
                } else {
                    ASSERT_TRUE(r.p->gesture(row.simbolo, Gesture::Press));
                }
                expected[static_cast<std::size_t>(k - 1)] = operated;
                EXPECT_EQ(r.p->statoIngressi(), expected);
            } else if (row.indirizzo[0] == 'Q' && row.simbolo.rfind("HL", 0) == 0) {
                // The lamp of the row, and no other, lights, in the colour its comment names.
                ++lamps;
                std::string uscite(kStatoLength, '0');
                uscite[static_cast<std::size_t>(k - 1)] = '1';
                r.p->setStatoUscite(uscite);
                const std::vector<LampDef>& defs = r.p->def().lamps;
                for (std::size_t j = 0; j < defs.size(); ++j) {
                    const bool own = row.simbolo == defs[j].name;
                    EXPECT_EQ(r.p->lampLit(static_cast<int>(j)), own) << defs[j].name;
                    if (own) {
                        EXPECT_EQ(defs[j].colour, colourOf(row.commento));
                    }
                }
            }
        }
        EXPECT_EQ(buttons, 5) << c.name;
        EXPECT_EQ(lamps, static_cast<int>(c.factory(clock)->def().lamps.size())) << c.name;
    }
}

TEST(CylinderPlant, TheEmergencyAndTheSelectorStopOrStartNothing) {
    Rig r(&make<Pist_3>);
    r.p->setStatoUscite(outs({1, 2}));
    r.p->gesture("SB5", Gesture::Click);
    r.p->gesture("SA", Gesture::Click);
    EXPECT_TRUE(r.p->emergencyLatched());
    EXPECT_TRUE(r.p->selectorOn());
    r.ticks(34);
    EXPECT_EQ(r.in(2), '1');
    EXPECT_EQ(r.in(12), '0');
    EXPECT_FALSE(r.p->gesture("SB9", Gesture::Press));
    EXPECT_FALSE(r.p->gesture("SB1", Gesture::DoubleClick));
}

TEST(CylinderPlant, ChangeIsRaisedOnlyForANewInputString) {
    Rig r(&make<Pist_3>);
    r.p->setStatoUscite(outs({1, 2}));
    EXPECT_TRUE(r.changes.empty());
    r.ticks(34);
    // The first tick opens a0, the last closes a1; the ticks between announce nothing new.
    EXPECT_EQ(r.changes, (std::vector<std::string>{"0010100001110000", "0110100001110000"}));
    // A coil of the end the piston stands at: one clamping tick, no new string.
    r.p->setStatoUscite(outs({1}));
    r.p->setStatoUscite(outs({1, 2}));
    r.ticks(1);
    EXPECT_FALSE(r.p->strokeRunning(0));
    EXPECT_EQ(r.changes.size(), 2u);
}

TEST(CylinderPlant, TheSpeedFactorScalesEveryStrokeAndRefusesValuesThatAreNotPositive) {
    Rig r(&make<Pist_3>);
    ASSERT_TRUE(r.p->setSpeed(CylinderPlant::kSpeed, 10));
    r.p->setStatoUscite(outs({1, 2}));
    r.ticks(3);
    EXPECT_EQ(r.in(2), '0');
    r.ticks(1);
    EXPECT_EQ(r.in(2), '1'); // four ticks at 200 twips

    for (float bad :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(r.p->setSpeed(CylinderPlant::kSpeed, bad));
        EXPECT_EQ(r.p->speedFactor(), 10.0f);
    }
    // A change during a stroke applies from the next tick.
    ASSERT_TRUE(r.p->setSpeed(CylinderPlant::kSpeed, 1));
    r.p->setStatoUscite(outs({1, 3}));
    r.ticks(1);
    EXPECT_EQ(r.p->pistonPosition(0), 1010.0f);
    ASSERT_TRUE(r.p->setSpeed(CylinderPlant::kSpeed, 2.5f));
    r.ticks(1);
    EXPECT_EQ(r.p->pistonPosition(0), 960.0f);
}

TEST(CylinderPlant, EachStrokeHasItsOwnSpinnerInThePlantsThatShowThem) {
    Rig r(&make<CicloQ>);
    ASSERT_TRUE(r.p->setStrokeSpinner(0, 9));
    ASSERT_TRUE(r.p->setSpeed(CylinderPlant::kSpeed, 10));
    EXPECT_EQ(r.p->strokeStep(0), 1800.0f);
    EXPECT_EQ(r.p->strokeStep(1), 200.0f);
    r.p->setStatoUscite(outs({1, 2, 4}));
    r.ticks(1);
    EXPECT_EQ(r.in(6), '1'); // A out in one tick, clamped
    EXPECT_EQ(r.p->pistonPosition(0), 1080.0f);
    EXPECT_EQ(r.p->pistonPosition(1), 2690.0f); // B at its own step
    // Out of range, or a stroke the plant does not have: refused, nothing changes.
    const std::pair<int, int> refused[] = {{1, 0}, {1, 10}, {-1, 5}, {4, 5}};
    for (auto [stroke, value] : refused)
        EXPECT_FALSE(r.p->setStrokeSpinner(stroke, value));
    EXPECT_EQ(r.p->strokeSpinner(1), 1);
    // The plants with one step for every stroke have no spinners.
    Rig p06(&make<Pist_3>);
    EXPECT_FALSE(p06.p->setValue("UpDP0", 5));
}

} // namespace
} // namespace brenvik
