/*
 * Checks how strongly magnets pull a point and when a magnet is switched on. Each test starts from
 * one magnet that takes part, changes a few of its switches and asks At() for the pull, which is
 * summed over the factory list. The expected numbers follow from the strength, shared between the
 * axes by the offset from the centre and cut to whole numbers. The life tests load the phases with
 * ReloadMagneticLife first, then read the pull and advance in turn.
 */
#include "engine/magnetics.h"

#include <gtest/gtest.h>

#include "engine/factory_reset.h"
#include "engine_fixture.h"
#include "effects/magnetic_pull.h"

namespace vm {
namespace {

struct Pull {
  int dx, dy;
  bool operator==(const Pull&) const = default;
};
// It stands in the same namespace as Pull so that argument-dependent lookup finds it when gtest
// prints a failed comparison.
std::ostream& operator<<(std::ostream& os, const Pull& p) { return os << "(" << p.dx << ", " << p.dy << ")"; }

// A magnet on channel 1 at (100, 100), strength 5, no fade, all switches off,
// taking part (active, on phase, magnet on).
struct Magnetics : test::EngineFixture {
  Magnetics() { MakeMagnet(factory(), 100, 100); }
  void MakeMagnet(TFactory& f, int x, int y) {
    PlaceFactory(f, x, y);
    TFactoryRecord& r = f.rec();
    r.Settings.IsActive = 1;
    r.Settings.ShutDown = 0;
    // A count above zero puts the factory in its on phase; MagLifeOnLeft does the same for the
    // magnet. Tests that advance the magnet's life reload it first, so this 10 does not affect
    // them.
    r.Settings.LifeOnLeft = 10;
    r.Magnetics.Channel.value = 1;
    r.Magnetics.Strength.value = 5;
    r.Magnetics.FadeDistance.value = 0;
    r.Magnetics.MagLifeOnLeft = 10;
  }
  TMagneticSettings& magnet() { return factory().rec().Magnetics; }
  Pull At(int x, int y, int channel = 1, int effect = 100) {
    const MagneticPullXY p = MagneticPull(module, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                          static_cast<std::int16_t>(channel), static_cast<std::int16_t>(effect));
    return {p.dx, p.dy};
  }
};

// Without AllowNegPull the sign is dropped but not the size: 10 to the right of the centre gives
// 5, not -5 and not 0.
TEST_F(Magnetics, ConstantStrengthPullsTowardTheCentre) {
  EXPECT_EQ(At(110, 100), (Pull{5, 0}));
  EXPECT_EQ(At(90, 100), (Pull{5, 0}));  // never negative without AllowNegPull
  magnet().AllowNegPull = 1;
  EXPECT_EQ(At(110, 100), (Pull{-5, 0}));
  EXPECT_EQ(At(90, 100), (Pull{5, 0}));
}

TEST_F(Magnetics, PullStopsAtTheCentreUnlessAllowedBeyond) {
  // The point is 2 from the centre, so a pull of 5 would overshoot and is cut to 2.
  EXPECT_EQ(At(102, 100), (Pull{2, 0}));
  magnet().PullBeyondCenter = 1;
  EXPECT_EQ(At(102, 100), (Pull{5, 0}));
}

TEST_F(Magnetics, FadeDistance) {
  magnet().Strength.value = 10;
  magnet().FadeDistance.value = 50;
  // The factor 0.2 is strength 10 over fade distance 50. At 60 away the fade has reached zero, and
  // with RadiusPull the pull grows with distance instead: 40 x 0.2 = 8.
  EXPECT_EQ(At(140, 100), (Pull{2, 0}));  // (50 - 40) x 0.2
  EXPECT_EQ(At(160, 100), (Pull{0, 0}));
  magnet().RadiusPull = 1;
  EXPECT_EQ(At(140, 100), (Pull{8, 0}));
}

TEST_F(Magnetics, EvenDistributionLosesToTheFloat) {
  magnet().EvenXYDistribution = 1;
  // An even share would be the full strength of 5 on both axes; the expected 4 shows that the
  // float result falls just short of 5 and is truncated.
  EXPECT_EQ(At(110, 130), (Pull{4, 4}));
  magnet().EvenXYDistribution = 0;
  // The offset is (10, 30) and the distance 31.6, so the shares are 5 x 10 / 31.6 = 1.6 and 5 x 30
  // / 31.6 = 4.7, cut to 1 and 4.
  EXPECT_EQ(At(110, 130), (Pull{1, 4}));
}

// A distance of 0 would divide by zero, so 1 is used. A proportional pull is then 5 x 0 = 0, while
// an even one is 5 on both axes.
TEST_F(Magnetics, PointOnTheCentreUsesDistanceOne) {
  magnet().PullBeyondCenter = 1;
  EXPECT_EQ(At(100, 100), (Pull{0, 0}));
  magnet().EvenXYDistribution = 1;
  EXPECT_EQ(At(100, 100), (Pull{5, 5}));
}

// Half of 5 is 2.5, which becomes 2, and -2.5 becomes -2: the cut goes toward zero, not downward.
TEST_F(Magnetics, EffectScalesEachComponentTruncating) {
  EXPECT_EQ(At(110, 100, 1, 50), (Pull{2, 0}));
  magnet().AllowNegPull = 1;
  EXPECT_EQ(At(110, 100, 1, 50), (Pull{-2, 0}));
  EXPECT_EQ(At(110, 100, 1, 0), (Pull{0, 0}));
}

// Channels 0 and -1 do not pull even when the point asks for that same channel; only a positive
// one is seen to work.
TEST_F(Magnetics, OnlyMagnetsOnTheChannelPull) {
  EXPECT_EQ(At(110, 100, 2), (Pull{0, 0}));
  magnet().Channel.value = 0;
  EXPECT_EQ(At(110, 100, 0), (Pull{0, 0}));
  magnet().Channel.value = -1;
  EXPECT_EQ(At(110, 100, -1), (Pull{0, 0}));
}

TEST_F(Magnetics, AttractToControlPointUsesItsDrawnPosition) {
  magnet().AttractToCPoint = 1;
  point(0).DrawX = 50;
  point(0).DrawY = 50;
  point(0).CurX = 100;
  point(0).CurY = 100;
  // Measured from the drawn point (50, 50) the offset is (10, 0). Measured from (100, 100) it
  // would have a part on both axes, so the two positions cannot be confused.
  EXPECT_EQ(At(60, 50), (Pull{5, 0}));
}

TEST_F(Magnetics, PullsAddOverTheFactoryList) {
  module.FactoryList.push_back(MakeNewFactory());
  MakeMagnet(factory(1), 100, 120);
  // The factor is about 0.22, which turns the offsets 10 and 20 into 2.2 and 4.5, cut to 2 and 4.
  EXPECT_EQ(At(110, 100), (Pull{5 + 2, 0 + 4}));  // (10, 20) away from the second: f = 5 / 22.36
}

// Each condition is broken alone and restored before the next, so that each is shown to stop the
// pull by itself.
TEST_F(Magnetics, OnlyFactoriesThatTakePartPull) {
  TFactorySettings& s = factory().rec().Settings;
  s.IsActive = 0;
  EXPECT_EQ(At(110, 100), (Pull{0, 0}));
  s.IsActive = 1;
  s.ShutDown = 1;
  EXPECT_EQ(At(110, 100), (Pull{0, 0}));
  s.ShutDown = 0;
  s.LifeOnLeft = 0;
  EXPECT_EQ(At(110, 100), (Pull{0, 0}));
}

TEST_F(Magnetics, LifeSwitchesTheMagnetOnAndOff) {
  magnet().LifeOn.value = 2;
  magnet().LifeOff.value = 3;
  ReloadMagneticLife(factory());
  std::string pattern;
  for (int cycle = 0; cycle < 10; ++cycle) {
    // The pull is read before the advance, so the first character shows the phase just loaded. Two
    // cycles on and three off repeat with a period of five.
    pattern += At(110, 100).dx != 0 ? '1' : '0';
    AdvanceMagneticLife(factory());
  }
  EXPECT_EQ(pattern, "1100011000");
}

// With LifeOff 0 the on phase starts again as soon as it ends, without a gap of one cycle. With
// LifeOn 0 the off phase follows itself in the same way.
TEST_F(Magnetics, LifeOffZeroStaysOnAndLifeOnZeroNeverPulls) {
  magnet().LifeOn.value = 1;
  magnet().LifeOff.value = 0;
  ReloadMagneticLife(factory());
  for (int cycle = 0; cycle < 4; ++cycle) {
    EXPECT_EQ(At(110, 100), (Pull{5, 0}));
    AdvanceMagneticLife(factory());
  }
  magnet().LifeOn.value = 0;
  magnet().LifeOff.value = 2;
  ReloadMagneticLife(factory());
  for (int cycle = 0; cycle < 6; ++cycle) {
    EXPECT_EQ(At(110, 100), (Pull{0, 0}));
    AdvanceMagneticLife(factory());
  }
}

}  // namespace
}  // namespace vm
