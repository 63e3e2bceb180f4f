// Modules share nothing: eight different modules, each run alone and then all
// at once on threads of their own (each with its own host), paint the same
// canvas bytes and leave the same trace and messages. Under ThreadSanitizer the
// run together also shows that no cycle reads or writes memory another
// module's cycle writes, the fractal helper threads included.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <exception>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "engine/cycle_driver.h"
#include "engine/run_commands.h"
#include "engine_fixture.h"
#include "model/factory.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

using test::Control;

constexpr int kCycles = 5;
constexpr std::uint32_t kSeed = 11;

// Destinations and value types by their list index.
constexpr std::uint8_t kNewRgb = 1, kSRgbAdd = 4, kWRgbAdd = 5, kWRgbMul = 13, kWRgbMix = 28;
constexpr std::uint8_t kModifierMix = 9;
constexpr std::uint8_t kBounceLowToHigh = 3, kRandom = 13, kWrapJitter = 14;

// A factory whose control points start at the given canvas positions and
// move with the given velocity, bouncing off the walls at random.
TFactoryRecord& AddFactory(Module& m, const char* name, std::uint8_t drawMode, int x1, int y1, int x2, int y2,
                           std::int16_t velocity = 3) {
  m.FactoryList.push_back(MakeNewFactory());
  TFactory& f = *m.FactoryList.back();
  f.Left = static_cast<std::int16_t>(x1);
  f.Top = static_cast<std::int16_t>(y1);
  TFactoryRecord& rec = f.rec();
  rec.Settings.NameEdit.set(name);
  rec.Settings.DrawMode = drawMode;
  const int start[2][2] = {{x1, y1}, {x2, y2}};
  for (int i = 0; i < 2; ++i) {
    TControlPointSettings& p = rec.Point[i];
    p.LocX.value = static_cast<std::int16_t>(start[i][0]);
    p.LocY.value = static_cast<std::int16_t>(start[i][1]);
    p.LocXOffset = p.LocYOffset = 0;
    p.VelocityX.value = velocity;
    p.VelocityY.value = static_cast<std::int16_t>(-velocity);
    p.MaxVelocityX.value = p.MaxVelocityY.value = velocity;
    p.MinVelocityX.value = p.MinVelocityY.value = static_cast<std::int16_t>(-velocity);
    if (velocity == 0) p.WallReactionMode = 0;
  }
  return rec;
}

void SetDrawParams(TFactorySettings& s, std::array<std::int16_t, 5> p, const char* p6 = "") {
  s.DrawStrength1.value = p[0];
  s.DrawStrength2.value = p[1];
  s.DrawStrength3.value = p[2];
  s.DrawStrength4.value = p[3];
  s.DrawStrength5.value = p[4];
  s.DrawStrength6.set(p6);
}

// Effect level `level` (0-9): its kind, parameters and a destination that
// turns the function value into colour.
void SetLevel(TFactorySettings& s, int level, std::uint8_t kind, std::array<std::int16_t, 5> p, std::uint8_t destination,
              std::array<std::int16_t, 3> amounts, const char* p6 = "") {
  s.Effect1Type[level] = kind;
  s.Effect1Percent1.value[level] = p[0];
  s.Effect1Percent2.value[level] = p[1];
  s.Effect1Percent3.value[level] = p[2];
  s.Effect1Percent4.value[level] = p[3];
  s.Effect1Percent5.value[level] = p[4];
  s.Effect1Percent6[level].set(p6);
  s.Effect1ObjectType[level] = destination;
  s.Effect1ObjectVal1.value[level] = amounts[0];
  s.Effect1ObjectVal2.value[level] = amounts[1];
  s.Effect1ObjectVal3.value[level] = amounts[2];
}

// Seven colours spread from `base`; flat bands or blended ramps, varied at
// every restart of a colour life of `life` cycles.
void SetColours(TColorSettings& c, Colour base, Colour step, std::int16_t life, bool blend, std::int16_t variance) {
  for (int i = 0; i < 7; ++i) {
    c.Element[i] = base + step * static_cast<Colour>(i);
    c.Variance[i] = variance;
  }
  c.Hilight = 0x00F0E8E0u;
  c.HilightVariance = variance;
  c.Life.value = life;
  c.BlendColors = blend ? 1 : 0;
}

// Outlines that a history of three cycles draws again as erases, one of them
// in four rotated copies, one pen width bouncing.
void OutlinesWithHistory(Module& m) {
  TFactoryRecord& line = AddFactory(m, "lin", 2, 5, 5, 60, 40);
  line.Settings.DrawStrength1.value = 2;
  line.Settings.HistoryLength.value = 3;
  line.Settings.Symmetry.value = 4;
  SetColours(line.Colors, 0x00203040u, 0x00101010u, 7, true, 20);
  TFactoryRecord& ellipse = AddFactory(m, "ell", 3, 20, 10, 80, 60, 2);
  ellipse.Settings.HistoryLength.value = 2;
  ellipse.Settings.DrawStrength1.control = Control(kBounceLowToHigh, 1, 4, 3);
  SetColours(ellipse.Colors, 0x00A04020u, 0x00041008u, 5, false, 0);
  TFactoryRecord& box = AddFactory(m, "box", 4, 40, 30, 90, 70, 4);
  box.Settings.DrawStrength1.value = 3;
  box.Settings.DrawsPerCycle.value = 2;
}

// Filled shapes in flipped and mirrored copies, through three levels of
// noise, pattern and fractional Brownian motion.
void MirroredFilledShapesThroughNoise(Module& m) {
  TFactoryRecord& ellipse = AddFactory(m, "fel", 6, 4, 6, 40, 30);
  ellipse.Settings.MirrorHorz = 1;
  SetLevel(ellipse.Settings, 0, 39, {10, 10, 4, 5, 5}, kWRgbAdd, {200, -150, 100});
  SetLevel(ellipse.Settings, 1, 22, {8, 8, 3, 0, 0}, kWRgbMul, {500, 700, 900});
  TFactoryRecord& circle = AddFactory(m, "fci", 8, 30, 20, 70, 60);
  circle.Settings.FlipXY = 1;
  circle.Settings.MirrorVert = 1;
  SetLevel(circle.Settings, 0, 43, {10, 10, 500, 2000, 4}, kSRgbAdd, {90, 40, -60});
  circle.Settings.Effect1FuncResultModType[0] = kModifierMix;
  circle.Settings.Effect1FuncResultModVal.value[0] = 400;
  SetColours(circle.Colors, 0x00305070u, 0x00080400u, 4, true, 30);
  TFactoryRecord& sphere = AddFactory(m, "sph", 9, 50, 10, 90, 50, 2);
  sphere.Settings.Symmetry.value = 3;
  SetLevel(sphere.Settings, 2, 42, {10, 10, 500, 100, 100}, kWRgbMix, {300, 300, 300});
}

// A Mandelbrot over a canvas large enough that its counts are computed on
// helper threads, a Julia set beside it, then a blur and a colour filter
// over the fractal.
void FractalsOnHelperThreads(Module& m) {
  TFactoryRecord& mandelbrot = AddFactory(m, "man", 35, 0, 0, 159, 119, 0);
  SetDrawParams(mandelbrot.Settings, {16000, 16000, 0, 0, 0});
  mandelbrot.Settings.DrawStrength3.control = Control(kWrapJitter, 0, 40, 5);
  SetColours(mandelbrot.Colors, 0x00102040u, 0x00201008u, 3, false, 40);
  TFactoryRecord& julia = AddFactory(m, "jul", 36, 100, 60, 150, 110, 2);
  SetDrawParams(julia.Settings, {16000, 16000, 0, 0, 0}, "0.11030 -0.67030");
  TFactoryRecord& filter = AddFactory(m, "blr", 7, 10, 10, 90, 70, 5);
  SetLevel(filter.Settings, 0, 31, {0, 0, 0, 0, 0}, 0, {0, 0, 0});
  SetLevel(filter.Settings, 1, 20, {30, 0, 0, 0, 0}, kWRgbAdd, {-100, 50, 150});
}

// A backdrop that the pixel-moving draw types storm, shrink, shift and
// sharpen, read from the snapshot buffer.
void PixelsMovedOverABackdrop(Module& m) {
  TFactoryRecord& backdrop = AddFactory(m, "bak", 7, 0, 0, 95, 71, 0);
  SetLevel(backdrop.Settings, 0, 12, {5, 7, 0, 0, 0}, kNewRgb, {255, 128, 64});
  SetColours(backdrop.Colors, 0x00604020u, 0x00081018u, 6, true, 10);
  backdrop.Settings.DrawsPerCycle.control = Control(kRandom, 0, 2);
  TFactoryRecord& storm = AddFactory(m, "stm", 21, 10, 10, 70, 50);
  storm.Settings.DrawStrength1.value = 300;
  TFactoryRecord& shrink = AddFactory(m, "shr", 22, 20, 5, 80, 65, 2);
  shrink.Settings.DrawStrength1.value = 3;
  shrink.Settings.BufferWrites = 1;
  TFactoryRecord& shift = AddFactory(m, "shf", 27, 0, 30, 95, 60, 1);
  shift.Settings.DrawStrength1.value = 4;
  SetLevel(shift.Settings, 0, 32, {0, 0, 0, 0, 0}, 0, {0, 0, 0});
  SetLevel(shift.Settings, 1, 34, {0, 0, 0, 0, 0}, 0, {0, 0, 0});
}

// A turtle program, a quadratic-map fractal from a fixed code and the
// pattern generator, tiled.
void TurtleAndPatterns(Module& m) {
  TFactoryRecord& turtle = AddFactory(m, "tur", 34, 40, 35, 60, 50, 2);
  SetDrawParams(turtle.Settings, {0, 3, 10, 0, 0}, "A2/ F T60 A2/ F");
  SetColours(turtle.Colors, 0x00C08040u, 0x00000810u, 2, false, 0);
  TFactoryRecord& quadratic = AddFactory(m, "qua", 32, 0, 0, 60, 45, 1);
  SetDrawParams(quadratic.Settings, {16000, 16000, 1, 3, 7}, "EFERDFESAAEF");
  quadratic.Colors.Life.value = 3;
  TFactoryRecord& pattern = AddFactory(m, "pat", 33, 50, 40, 95, 71, 1);
  SetDrawParams(pattern.Settings, {7, 10, 0, 0, 0});
  pattern.Settings.Tilex.value = 16;
  pattern.Settings.TileY.value = 12;
}

// Cellular automata and a cell function over a checkered box, kept as a
// history of two cycles.
void CellularAutomata(Module& m) {
  TFactoryRecord& checker = AddFactory(m, "chk", 7, 0, 0, 95, 71, 0);
  SetLevel(checker.Settings, 0, 22, {8, 8, 0, 0, 0}, kWRgbAdd, {200, -150, 100});
  TFactoryRecord& life = AddFactory(m, "ca3", 7, 10, 10, 70, 60, 2);
  SetLevel(life.Settings, 0, 46, {1, 1, 0, 0, 0}, 0, {0, 0, 0});
  life.Settings.HistoryLength.value = 2;
  TFactoryRecord& eight = AddFactory(m, "ca8", 7, 30, 20, 90, 70, 3);
  SetLevel(eight.Settings, 0, 47, {0, -100, 0, 100, 3}, 0, {0, 0, 0});
  SetLevel(eight.Settings, 1, 48, {2, 3, 4, 100, 100}, kWRgbAdd, {100, 100, -100},
           "0 0 1 1 2 2 3 3 -1 1 1 2 2 3 3 0 0 -1");
}

// Shaded high-lights in flat colour bands, the pen width drawn at random,
// a feather brush and the line fades.
void ShadedHighlightsInBands(Module& m) {
  const std::uint8_t types[] = {11, 13, 16, 17, 20};
  int i = 0;
  for (std::uint8_t type : types) {
    const std::string name = "h" + std::to_string(type);
    TFactoryRecord& h = AddFactory(m, name.c_str(), type, 5 + 15 * i, 5 + 8 * i, 40 + 10 * i, 45 + 5 * i,
                                   static_cast<std::int16_t>(1 + i % 3));
    h.Settings.DrawStrength1.control = Control(kRandom, 1, 4);
    SetColours(h.Colors, 0x00204080u + 0x00100000u * static_cast<Colour>(i), 0x00100808u, 3, false, 50);
    ++i;
  }
  TFactoryRecord& feather = AddFactory(m, "fea", 40, 48, 36, 60, 50, 3);
  SetDrawParams(feather.Settings, {10, 50, 0, 0, 0});
  AddFactory(m, "llf", 30, 0, 0, 95, 71, 4).Settings.DrawStrength1.value = 1;
  AddFactory(m, "slf", 31, 95, 0, 0, 71, 4).Settings.DrawStrength1.value = 2;
}

// Aggregation grown on a magnetic backdrop, dots pulled towards it, and a
// message shown by a factory that is on only in the third cycle.
void AggregationAndMagnetics(Module& m) {
  TFactoryRecord& magnet = AddFactory(m, "mag", 7, 0, 0, 95, 71, 0);
  SetLevel(magnet.Settings, 0, 22, {8, 8, 0, 0, 0}, kWRgbAdd, {100, 200, -50});
  magnet.Magnetics.Channel.value = 1;
  magnet.Magnetics.Strength.value = 100;
  magnet.Magnetics.LifeOn.value = 1000;
  TFactoryRecord& dla = AddFactory(m, "dla", 39, 20, 10, 80, 60, 1);
  SetDrawParams(dla.Settings, {30, 1000, 100, 1, 0});
  for (int i = 0; i < 2; ++i) {
    TFactoryRecord& dot = AddFactory(m, i == 0 ? "do1" : "do2", 1, 10 + 40 * i, 60, 50, 10 + 30 * i, 5);
    dot.Point[0].MagneticChannel.value = 1;
    dot.Point[1].MagneticChannel.value = 1;
    dot.Settings.DrawsPerCycle.value = 4;
    SetColours(dot.Colors, 0x00FF8000u >> i, 0x00000C0Cu, 4, true, 25);
  }
  TFactoryRecord& message = AddFactory(m, "msg", 38, 0, 0, 10, 10, 0);
  message.Settings.DrawStrength6.set("Grown");
  message.Settings.LifeStart.value = 2;
  message.Settings.LifeOn.value = 1;
  message.Settings.LifeOff.value = 100;
}

struct ModuleCase {
  const char* name;
  int width, height;
  bool trace;
  void (*build)(Module&);
};

const ModuleCase kModules[] = {
    {"outlines with history", 96, 72, true, OutlinesWithHistory},
    {"mirrored filled shapes through noise", 96, 72, false, MirroredFilledShapesThroughNoise},
    {"fractals on helper threads", 160, 120, false, FractalsOnHelperThreads},
    {"pixels moved over a backdrop", 96, 72, true, PixelsMovedOverABackdrop},
    {"turtle and patterns", 96, 72, false, TurtleAndPatterns},
    {"cellular automata", 96, 72, false, CellularAutomata},
    {"shaded high-lights in bands", 96, 72, true, ShadedHighlightsInBands},
    {"aggregation and magnetics", 96, 72, false, AggregationAndMagnetics},
};
constexpr int kModuleCount = static_cast<int>(std::size(kModules));

// What a module leaves after its cycles.
struct Outcome {
  std::vector<std::uint8_t> canvas;  // image buffer 0's block, a BMP file
  std::vector<std::string> messages, trace;
  std::string failure;  // what escaped a cycle, if anything
};

// Builds the module on the calling thread and runs it: everything it touches
// is its own, as for a runner's worker.
Outcome RunOnThisThread(const ModuleCase& c) {
  Outcome out;
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, c.width, c.height);
  m.FixedClockSeed = kSeed;
  m.Header.GeneralTrace = c.trace ? 1 : 0;
  c.build(m);
  try {
    RunModule(m);
    for (int i = 0; i < kCycles; ++i) RunCycle(m);
  } catch (const std::exception& e) {
    out.failure = e.what();
  } catch (...) {
    out.failure = "an error that is no std::exception";
  }
  out.canvas = m.canvas.Block(0);
  out.messages = host.messages;
  out.trace = host.trace;
  return out;
}

std::vector<std::uint8_t> BlankCanvas(const ModuleCase& c) {
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, c.width, c.height);
  return m.canvas.Block(0);
}

TEST(ParallelModules, EachModuleOnItsOwnThreadPaintsWhatItPaintsAlone) {
  std::vector<Outcome> alone;
  for (const ModuleCase& c : kModules) alone.push_back(RunOnThisThread(c));

  // Each module must draw, and draw its own picture, or the comparison
  // below would prove nothing.
  for (int i = 0; i < kModuleCount; ++i) {
    const ModuleCase& c = kModules[i];
    ASSERT_EQ(alone[i].failure, "") << c.name;
    EXPECT_EQ(alone[i].messages, (i == kModuleCount - 1 ? std::vector<std::string>{"Grown"}
                                                        : std::vector<std::string>{}))
        << c.name;
    EXPECT_NE(alone[i].trace.empty(), c.trace) << c.name;
    EXPECT_TRUE(alone[i].canvas != BlankCanvas(c)) << c.name << " drew nothing";
    for (int j = 0; j < i; ++j)
      EXPECT_TRUE(alone[i].canvas != alone[j].canvas) << c.name << " drew what " << kModules[j].name << " drew";
  }

  // All at once: every thread waits for the others before it builds and
  // runs its module, so that their cycles overlap.
  std::vector<Outcome> together(kModuleCount);
  std::latch start(kModuleCount);
  std::vector<std::thread> threads;
  for (int i = 0; i < kModuleCount; ++i)
    threads.emplace_back([&, i] {
      start.arrive_and_wait();
      together[i] = RunOnThisThread(kModules[i]);
    });
  for (std::thread& t : threads) t.join();

  for (int i = 0; i < kModuleCount; ++i) {
    const ModuleCase& c = kModules[i];
    EXPECT_EQ(together[i].failure, alone[i].failure) << c.name;
    EXPECT_EQ(together[i].messages, alone[i].messages) << c.name;
    EXPECT_EQ(together[i].trace, alone[i].trace) << c.name;
    EXPECT_TRUE(together[i].canvas == alone[i].canvas) << c.name << " drew another picture beside the others";
  }
}

}  // namespace
}  // namespace vm
