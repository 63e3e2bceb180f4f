// A module with one factory of every draw type renders through the real
// vistamill-render program without a factory error.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "draw/draw_types.h"
#include "engine/factory_reset.h"
#include "engine/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// s1 to s5 go to DrawStrength1 to 5 and s6 to the text of DrawStrength6.
struct TypeParams {
  int s1, s2, s3, s4, s5;
  const char* s6;
};

// Parameters a user would give each type; the rest draw with the defaults.
TypeParams ParamsFor(int type) {
  // Listed types need values of their own, such as a file name, a text or a formula. The text of
  // type 38 is looked for in the output at the end of the test, so change both together.
  switch (type) {
    case 21:
      return {50, 0, 0, 0, 0, ""};
    case 22:
    case 23:
    case 24:
      return {2, 0, 0, 0, 0, ""};
    case 29:
      return {1, 0, 0, 0, 0, "pic.bmp"};
    case 32:
      return {16000, 16000, 1, 3, 7, "EFERDFESAAEF"};
    case 33:
      return {7, 10, 0, 0, 0, ""};
    case 34:
      return {0, 3, 10, 0, 0, "A2/ F T60 A2/ F"};
    case 36:
      return {16000, 16000, 0, 0, 0, "0.11030 -0.67030"};
    case 38:
      return {0, 0, 0, 0, 0, "All draw types drawn"};
    case 39:
      return {20, 1000, 10, 0, 0, ""};
    case 40:
      return {10, 50, 0, 0, 0, ""};
    default:
      return {1, 1, 1, 1, 1, ""};
  }
}

TEST(RenderDrawTypes, AModuleWithEveryDrawTypeRendersWithoutAFactoryError) {
  test::TempDir dir;
  test::RecordingHost host;
  // This second module exists just to write a bitmap beside the module file. It is saved as
  // PIC.BMP while type 29 asks for pic.bmp, so on a case-sensitive file system the lookup has to
  // ignore case.
  Module image(host);
  image.canvas.CreateImageBuffer(0, 4, 3);
  image.canvas.WritePixel(0, 1, 1, 200, 10, 10);
  ASSERT_TRUE(image.SaveImageFile(dir.File("PIC.BMP")));

  Module m(host);
  m.canvas.CreateImageBuffer(0, 64, 48);
  for (int type = 0; type < kDrawTypes; ++type) {
    m.FactoryList.push_back(MakeNewFactory());
    TFactoryRecord& rec = m.FactoryList.back()->rec();
    rec.Settings.DrawMode = static_cast<std::uint8_t>(type);
    // The type number is the factory's name, so a message that names the factory tells which type
    // it came from.
    rec.Settings.NameEdit.set(std::to_string(type));
    const TypeParams p = ParamsFor(type);
    rec.Settings.DrawStrength1.value = static_cast<std::int16_t>(p.s1);
    rec.Settings.DrawStrength2.value = static_cast<std::int16_t>(p.s2);
    rec.Settings.DrawStrength3.value = static_cast<std::int16_t>(p.s3);
    rec.Settings.DrawStrength4.value = static_cast<std::int16_t>(p.s4);
    rec.Settings.DrawStrength5.value = static_cast<std::int16_t>(p.s5);
    rec.Settings.DrawStrength6.set(p.s6);
    // The box from (5, 6) to (40, 30) lies inside the 64 x 48 canvas.
    rec.Point[0].LocX.value = 5;
    rec.Point[0].LocY.value = 6;
    rec.Point[1].LocX.value = 40;
    rec.Point[1].LocY.value = 30;
    // Reset comes after the settings and points are filled in, so it works on the finished
    // factory.
    ResetFactory(m, *m.FactoryList.back());
  }
  const std::string module = dir.File("all.vmd");
  ASSERT_TRUE(m.SaveModuleFile(module));

  const std::string err = dir.File("stderr.txt");
  // std::system returns just a status, so stderr goes to a file and is read back for the checks.
  const std::string cmd = std::string(VISTAMILL_RENDER_EXE) + " " + module + " --cycles 3 --seed 5 --out " +
                          dir.File("out.png") + " 2>" + err;
  const int status = std::system(cmd.c_str());
  std::ifstream in(err);
  std::stringstream messages;
  messages << in.rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 0) << messages.str();
  EXPECT_EQ(messages.str().find("exception in factory"), std::string::npos) << messages.str();
  // Finding the message of type 38 shows that factories really ran; a renderer that skipped them
  // all would pass the two checks above.
  EXPECT_NE(messages.str().find("vistamill: All draw types drawn"), std::string::npos) << messages.str();
}

}  // namespace
}  // namespace vm
