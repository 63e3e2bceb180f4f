// A module with one factory for every function-generator and texture effect
// (and the P6 variants of the textures) renders through the real
// vistamill-render program without a factory error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/factory_reset.h"
#include "engine/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Builds one module in memory with a factory per table entry, saves it, and has the separate
// renderer program load and draw it for three cycles. Each entry gives an effect number and the
// text for that effect's sixth parameter; the other settings are shared by all factories. Kinds
// listed twice run once with empty text and once with values. The verdict comes from the
// renderer's exit status and its captured error output.
struct EffectLevel {
  int kind;
  const char* p6;
};

TEST(RenderFunctionResultEffects, EveryKindRendersWithoutAFactoryError) {
  const std::vector<EffectLevel> levels = {
      {2, ""},
      {3, ""},
      {4, ""},
      {12, ""},
      {13, ""},
      {20, ""},
      {22, ""},
      {23, ""},
      {24, ""},
      {25, ""},
      {26, ""},
      {27, ""},
      {28, ""},
      {29, ""},
      {30, ""},
      {39, ""},
      {39, "500 250"},
      {40, ""},
      {41, ""},
      {42, ""},
      {42, "3"},
      {43, ""},
      {43, "10 990"},
      {44, ""},
      {45, ""},
      {50, ""},
      {51, ""},
      {53, ""},
      {53, "3 3 100 200 300"},
      {54, ""},
      {56, ""},
  };
  test::TempDir dir;
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, 64, 48);
  for (const EffectLevel& level : levels) {
    // Every entry gets its own factory in the same module, so one run covers the whole table.
    m.FactoryList.push_back(MakeNewFactory());
    TFactoryRecord& rec = m.FactoryList.back()->rec();
    TFactorySettings& s = rec.Settings;
    s.DrawMode = 7;  // "Filled Box"
    s.NameEdit.set(std::to_string(level.kind));
    s.Effect1Type[0] = static_cast<std::uint8_t>(level.kind);
    // Sizes, scales and periods a user would give: no zero divisor anywhere.
    s.Effect1Percent1.value[0] = 10;
    s.Effect1Percent2.value[0] = 10;
    s.Effect1Percent3.value[0] = 6;
    s.Effect1Percent4.value[0] = 20;
    s.Effect1Percent5.value[0] = 5;
    s.Effect1Percent6[0].set(level.p6);
    rec.Point[0].LocX.value = 5;
    rec.Point[0].LocY.value = 6;
    rec.Point[1].LocX.value = 40;
    rec.Point[1].LocY.value = 30;
    // The reset comes after the settings and points are filled in, so it works on their final
    // values.
    ResetFactory(m, *m.FactoryList.back());
  }
  const std::string module = dir.File("effects.vmd");
  ASSERT_TRUE(m.SaveModuleFile(module));

  const std::string err = dir.File("stderr.txt");
  const std::string cmd = std::string(VISTAMILL_RENDER_EXE) + " " + module + " --cycles 3 --seed 5 --out " +
                          dir.File("out.bmp") + " 2>" + err;
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream messages;
  messages << in.rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 0) << messages.str();
  // The error text is searched as well as the status, so a factory error fails the test even if
  // the program exits with 0.
  EXPECT_EQ(messages.str().find("exception in factory"), std::string::npos) << messages.str();
}

}  // namespace
}  // namespace vm
