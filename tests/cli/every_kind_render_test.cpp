// Every draw type and every effect kind, each in a factory of its own with
// parameters that make it do its work, renders through the real
// vistamill-render program without a factory error and changes the picture;
// a module holding all of them renders byte for byte the same twice with one
// seed.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "draw/draw_types.h"
#include "effects/effect_table.h"
#include "engine/factory_reset.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/temp_dir.h"
#include "engine/module_files.h"

namespace vm {
namespace {

// All renders share the seed and the number of cycles, so two pictures can differ through their
// modules alone.
constexpr int kSeed = 5;
constexpr int kCycles = 3;
constexpr int kCanvasW = 64, kCanvasH = 48;
// The draw mode of the backdrop, and of effect cases that name no other.
constexpr int kFilledBox = 7;
constexpr int kMandelbrot = 35;
constexpr int kWRgbAdd = 5;  // destination: working colour += V × F
constexpr const char* kMessageText = "Every kind drawn";

enum class Family { Draw, Effect };

// One row of the table. Rows are filled by position and the later fields have defaults, so
// {F::Draw, 1, {5}} is complete and the parameters left out are 0. A row with a variant has to
// spell out the fields before it.
struct KindCase {
  Family family;
  int index;
  std::array<std::int16_t, 5> p;  // DrawStrength1..5 or Effect1Percent1..5
  const char* p6 = "";
  // Why the picture is the same as with kind 0 in its place; null: it must differ.
  const char* unchangedBecause = nullptr;
  int drawMode = kFilledBox;  // the draw type of an effect case
  const char* variant = "";   // tells apart two cases of one kind
};

// The index goes straight into the name table, so it must be a valid kind. TagOf looks for the
// opening quote written here.
std::string NameOf(const KindCase& k) {
  const std::string_view name = k.family == Family::Draw ? kDrawTypeNames[k.index] : kEffectNames[k.index];
  return std::string(k.family == Family::Draw ? "draw type " : "effect kind ") + std::to_string(k.index) + " \"" +
         std::string(name) + "\"" + k.variant;
}

// The factory name (three characters at most): "D29", "E39", lower case for
// a second case of the same kind ("e39").
std::string CodeOf(const KindCase& k) {
  // The capital or small letter tells two cases of one kind apart, so a third case of the same
  // kind would share a name with the second.
  const bool variant = k.variant[0] != '\0';
  const char family = k.family == Family::Draw ? (variant ? 'd' : 'D') : (variant ? 'e' : 'E');
  // Two digits are written each time, so type 7 gives "D07". An index of 100 or more would not fit
  // this form.
  return family + std::string(1, static_cast<char>('0' + k.index / 10)) + static_cast<char>('0' + k.index % 10);
}

constexpr const char* kNoEffect = "without effect levels the box is drawn back as it was";

const std::vector<KindCase>& Cases() {
  // Built once on first use and not changed afterwards, so tests may keep pointers to the rows.
  static const std::vector<KindCase> cases = [] {
    using F = Family;
    std::vector<KindCase> c = {
        {F::Draw, 0, {}, "", "it is no draw type"},
        {F::Draw, 1, {5}},
        {F::Draw, 2, {2}},
        {F::Draw, 3, {2}},
        {F::Draw, 4, {2}},
        {F::Draw, 5, {1}},
        {F::Draw, 6, {2}},
        {F::Draw, 7, {1}},
        {F::Draw, 8, {1}},
        {F::Draw, 9, {1}},
        {F::Draw, 10, {1}},
        {F::Draw, 21, {50}},
        {F::Draw, 22, {3}},
        {F::Draw, 23, {3}},
        {F::Draw, 24, {3}},
        {F::Draw, 25, {3}},
        {F::Draw, 26, {3}},
        {F::Draw, 27, {3}},
        {F::Draw, 28, {}, "", kNoEffect},
        {F::Draw, 29, {1}, "pic.bmp"},
        {F::Draw, 29, {0, 1, 1, 1, 3}, "pic.bmp", nullptr, kFilledBox, " as an image series"},
        {F::Draw, 30, {1}},
        {F::Draw, 31, {1}},
        {F::Draw, 32, {16000, 16000, 1, 3, 7}, "EFERDFESAAEF"},
        {F::Draw, 32, {16000, 16000, 1, 3, 7}, "", nullptr, kFilledBox, " searching its coefficients"},
        {F::Draw, 33, {7, 10}},
        {F::Draw, 34, {0, 3, 10}, "A2/ F T60 A2/ F"},
        {F::Draw, 35, {16000, 16000, 0}},
        {F::Draw, 36, {16000, 16000, 0}, "0.11030 -0.67030"},
        {F::Draw, 37, {}},
        {F::Draw, 38, {}, kMessageText, "it shows a message and draws nothing"},
        {F::Draw, 39, {100, 1000, 100, 1}},
        {F::Draw, 40, {10, 50, 0}},

        {F::Effect, 0, {}, "", "it is no effect"},
        {F::Effect, 1, {}, "", "it passes the pixel on as it is"},
        {F::Effect, 2, {500}},
        {F::Effect, 3, {500}},
        {F::Effect, 4, {500}},
        {F::Effect, 5, {4, 0, 0}},
        {F::Effect, 6, {100}},
        {F::Effect, 7, {3, 3}},
        {F::Effect, 8, {10}},
        {F::Effect, 9, {10}},
        {F::Effect, 10, {10}},
        {F::Effect, 11, {10}},
        {F::Effect, 12, {5, 7}},
        {F::Effect, 13, {5, 7}},
        {F::Effect, 14, {4, 0, 2, 0}},
        {F::Effect, 15, {5, 0, 0, 0}},
        {F::Effect, 16, {20, 0, 2, 0}},
        {F::Effect, 17, {1, 100, 1000, 1000}},
        {F::Effect, 18, {2, 0}},
        {F::Effect, 19, {4, 50, 1}},
        {F::Effect, 20, {30}},
        {F::Effect, 21, {40, 30}},
        {F::Effect, 22, {8, 8, 3}},
        {F::Effect, 23, {32, 24, 15, 5}},
        {F::Effect, 24, {32, 24, 12, 4}},
        {F::Effect, 25, {10, 10, 40, 30, 3}},
        {F::Effect, 26, {6, 2}},
        {F::Effect, 27, {6, 2}},
        {F::Effect, 28, {32, 24, 4}},
        {F::Effect, 29, {32, 24, 4}},
        {F::Effect, 30, {3, 2}},
        {F::Effect, 31, {4}},
        {F::Effect, 32, {}},
        {F::Effect, 33, {}},
        {F::Effect, 34, {3}},
        {F::Effect, 35, {50, 0}},
        {F::Effect, 36, {90, 0, 0, 0}},
        {F::Effect, 37, {50, 50, 0, 0}},
        {F::Effect, 38, {50, 50, 0, 0}},
        {F::Effect, 39, {10, 10, 4, 5, 5}},
        {F::Effect, 39, {10, 10, 4, 5, 5}, "500 250", nullptr, kFilledBox, " with custom noise"},
        {F::Effect, 40, {}},
        {F::Effect, 41, {}},
        {F::Effect, 42, {10, 10, 500, 100, 100}},
        {F::Effect, 42, {10, 10, 500, 100, 100}, "3", nullptr, kFilledBox, " with more iterations"},
        {F::Effect, 43, {10, 10, 500, 2000, 4}},
        {F::Effect, 43, {10, 10, 500, 2000, 4}, "10 990", nullptr, kFilledBox, " with custom noise"},
        {F::Effect, 44, {1, 1}},
        {F::Effect, 45, {1, 1}},
        {F::Effect, 46, {0, 20, 10, 100}},
        {F::Effect, 47, {0, -100, 0, 100, 3}},
        {F::Effect, 48, {2, 3, 4, 100, 100}, "0 0 1 1 2 2 3 3 -1 1 1 2 2 3 3 0 0 -1"},
        {F::Effect, 49, {32, 24, 2, 2}},
        {F::Effect, 50, {4}},
        {F::Effect, 51, {1, 1}},
        {F::Effect, 52, {20}},
        {F::Effect, 53, {8, 8, 6, 20, 0}},
        {F::Effect, 53, {8, 8, 6, 20, 0}, "3 3 100 200 300", nullptr, kFilledBox, " with a custom pattern"},
        {F::Effect, 54, {300, 600}},
        {F::Effect, 55, {16, 12, 0, 0}},
        {F::Effect, 56, {}, "", nullptr, kMandelbrot},
        {F::Effect, 57, {0}},
        {F::Effect, 58, {10, 10, 40, 30, 0}},
    };
    // The shaded types take a pen width; the master colours no parameter.
    for (int type = 11; type <= 20; ++type) c.push_back({F::Draw, type, {2}});
    // These kinds and the shaded types complete the table. The test of all kinds together fails if
    // an index has no row, so a new kind needs one here.
    for (int kind = 59; kind <= 66; ++kind) c.push_back({F::Effect, kind, {}});
    return c;
  }();
  return cases;
}

// Adds a factory with its name and two corners and leaves the rest at the defaults. Callers fill
// in the settings and then call ResetFactory themselves. Coordinates must fit in 16 bits.
void AddFactory(Module& m, const std::string& name, int x1, int y1, int x2, int y2) {
  m.FactoryList.push_back(MakeNewFactory());
  TFactoryRecord& rec = m.FactoryList.back()->rec();
  rec.Settings.NameEdit.set(name);
  rec.Point[0].LocX.value = static_cast<std::int16_t>(x1);
  rec.Point[0].LocY.value = static_cast<std::int16_t>(y1);
  rec.Point[1].LocX.value = static_cast<std::int16_t>(x2);
  rec.Point[1].LocY.value = static_cast<std::int16_t>(y2);
}

// The level-1 effect with its parameters and a destination that turns F into
// colour, so the function-result kinds show on the canvas too.
void SetEffect(TFactorySettings& s, int kind, const std::array<std::int16_t, 5>& p, const char* p6) {
  // Element 0 of each array is the first effect level; the other levels stay as the new factory
  // has them.
  s.Effect1Type[0] = static_cast<std::uint8_t>(kind);
  s.Effect1Percent1.value[0] = p[0];
  s.Effect1Percent2.value[0] = p[1];
  s.Effect1Percent3.value[0] = p[2];
  s.Effect1Percent4.value[0] = p[3];
  s.Effect1Percent5.value[0] = p[4];
  s.Effect1Percent6[0].set(p6);
  s.Effect1ObjectType[0] = kWRgbAdd;
  // The three values differ and one is negative, so a result F moves the colour channels by
  // different amounts and not all the same way.
  s.Effect1ObjectVal1.value[0] = 200;
  s.Effect1ObjectVal2.value[0] = -150;
  s.Effect1ObjectVal3.value[0] = 100;
}

// A checkered box over the whole canvas, drawn first in every cycle: screen
// content for the filters, the automata and DLA, and a magnet on channel 1.
void AddBackdrop(Module& m) {
  // The far corner belongs to the box, hence width and height less one.
  AddFactory(m, "bak", 0, 0, kCanvasW - 1, kCanvasH - 1);
  TFactoryRecord& rec = m.FactoryList.back()->rec();
  rec.Settings.DrawMode = kFilledBox;
  SetEffect(rec.Settings, 22, {8, 8, 0, 0, 0}, "");
  rec.Magnetics.Channel.value = 1;
  rec.Magnetics.Strength.value = 100;
  rec.Magnetics.LifeOn.value = 1000;
  ResetFactory(m, *m.FactoryList.back());
}

// As a baseline just the kind becomes 0; box, colours, name and parameters stay. A difference
// between the two pictures therefore comes from the kind itself.
void AddCase(Module& m, const KindCase& k, bool asBaseline) {
  // The box stays inside the canvas with a margin, so the backdrop is visible around it and a kind
  // may also draw outside its box.
  AddFactory(m, CodeOf(k), 6, 5, 57, 42);
  TFactoryRecord& rec = m.FactoryList.back()->rec();
  // Mid tones, other than the backdrop's, that a colour change cannot clamp
  // away, and a short colour life so the iteration counts pick varied colours.
  for (int i = 0; i < 7; ++i) rec.Colors.Element[i] = 0x00508CB4u + 0x00081020u * static_cast<Colour>(i);
  rec.Colors.Hilight = 0x00F0E0D0u;
  rec.Colors.Life.value = 3;
  TFactorySettings& s = rec.Settings;
  // For a draw type, 0 replaces the draw mode. For an effect the draw mode stays and 0 replaces
  // the effect, so the same shape is drawn without it.
  const int index = asBaseline ? 0 : k.index;
  if (k.family == Family::Draw) {
    s.DrawMode = static_cast<std::uint8_t>(index);
    s.DrawStrength1.value = k.p[0];
    s.DrawStrength2.value = k.p[1];
    s.DrawStrength3.value = k.p[2];
    s.DrawStrength4.value = k.p[3];
    s.DrawStrength5.value = k.p[4];
    s.DrawStrength6.set(k.p6);
  } else {
    s.DrawMode = static_cast<std::uint8_t>(k.drawMode);
    SetEffect(s, index, k.p, k.p6);
  }
  ResetFactory(m, *m.FactoryList.back());
}

// The bitmaps "Bitmap" loads beside the module: a single image and a series
// of three, each with the black key colour at (0, 0).
const std::vector<std::string> kBitmapFiles = {"PIC.BMP", "PIC00001.BMP", "PIC00002.BMP", "PIC00003.BMP"};

// One image is saved four times, with pixel (1, 1) repainted before each save so that the files of
// the series differ.
void WriteBitmaps(const std::filesystem::path& dir) {
  test::RecordingHost host;
  Module image(host);
  image.canvas.CreateImageBuffer(0, 5, 4);
  image.canvas.WritePixel(0, 3, 2, 10, 220, 30);
  image.canvas.WritePixel(0, 4, 3, 240, 240, 240);
  for (std::size_t i = 0; i < kBitmapFiles.size(); ++i) {
    // Red runs 200, 160, 120, 80 while blue runs 0, 40, 80, 120. Red would fall below 0 from a
    // seventh file on.
    image.canvas.WritePixel(0, 1, 1, static_cast<std::int16_t>(200 - 40 * i), 10, static_cast<std::int16_t>(40 * i));
    EXPECT_TRUE(SaveImageFile(image, (dir / kBitmapFiles[i]).string()));
  }
}

// Writes the module of the given cases and the bitmaps. The master colours
// are set, so the master colour kinds recolour.
std::string WriteModule(const std::filesystem::path& dir, const std::string& file,
                        const std::vector<const KindCase*>& cases, bool asBaseline) {
  // The bitmaps must lie beside the module. Writing the baseline into the same directory writes
  // them again with the same content.
  WriteBitmaps(dir);
  test::RecordingHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, kCanvasW, kCanvasH);
  for (int i = 0; i < kMasterColorCount; ++i)
    m.Header.MasterColors[i] = 0x00102030u * static_cast<Colour>(i + 1) + 0x00400000u;
  // Factories are added in drawing order: the backdrop has to come before the cases that work on
  // its pixels.
  AddBackdrop(m);
  for (const KindCase* k : cases) AddCase(m, *k, asBaseline);
  const std::string path = (dir / file).string();
  EXPECT_TRUE(SaveModuleFile(m, path));
  return path;
}

struct Rendered {
  // Stays -1 when the program was ended by a signal and so has no exit code.
  int exitCode = -1;
  std::vector<std::string> messages;  // stderr, one line each
  std::vector<std::uint8_t> bmp;
};

// Runs the renderer as a separate process and gathers what the checks need. The stderr file is
// named after the output, so renders in one directory need different output names.
Rendered Render(const std::string& module, const std::string& out) {
  Rendered r;
  const std::string command = std::string(VISTAMILL_RENDER_EXE) + " " + module + " --cycles " +
                              std::to_string(kCycles) + " --seed " + std::to_string(kSeed) + " --out " + out;
  const std::string err = out + ".stderr";
  const int status = std::system((command + " 2>" + err).c_str());
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  for (std::string line; std::getline(in, line);) r.messages.push_back(line);
  r.bmp = test::ReadBytes(out);
  return r;
}

// The lines a clean run may print are the texts of its message boxes, and
// each of those is shown; the rest are listed.
std::string UnexpectedMessages(const Rendered& r, const std::vector<std::string>& expected) {
  // Looks both ways: lines that were printed but not expected, and texts that were expected but
  // not printed. An empty result means a clean run. With "Every kind drawn" expected, the line
  // "vistamill: Every kind drawn" is accepted, and its absence is listed as missing.
  std::string unexpected;
  for (const std::string& line : r.messages) {
    bool known = false;
    for (const std::string& e : expected) known = known || line == "vistamill: " + e;
    if (!known) unexpected += "  " + line + "\n";
  }
  for (const std::string& e : expected) {
    bool shown = false;
    for (const std::string& line : r.messages) shown = shown || line == "vistamill: " + e;
    if (!shown) unexpected += "  (missing) vistamill: " + e + "\n";
  }
  return unexpected;
}

// Keeps the module and its bitmap where the test's scratch directory does not
// remove them, and says how to run it again.
std::string KeepForRerun(const std::filesystem::path& dir, const std::string& module, const std::string& tag,
                         const Rendered& r) {
  // With an error code the file functions do not throw, so a failed copy cannot replace the report
  // of the failure being described.
  std::error_code ec;
  const std::filesystem::path kept = std::filesystem::path(::testing::TempDir()) / ("vistamill-failed-" + tag);
  // The tag keeps failures of different cases in directories of their own. A later failure of the
  // same case overwrites the files.
  std::filesystem::create_directories(kept, ec);
  std::filesystem::copy_file(module, kept / std::filesystem::path(module).filename(),
                             std::filesystem::copy_options::overwrite_existing, ec);
  for (const std::string& bitmap : kBitmapFiles)
    std::filesystem::copy_file(dir / bitmap, kept / bitmap, std::filesystem::copy_options::overwrite_existing, ec);
  const std::string keptModule = (kept / std::filesystem::path(module).filename()).string();
  std::ostringstream s;
  s << "module " << keptModule << " (written as " << module << "), seed " << kSeed << ", " << kCycles
    << " cycles\nre-run: " << VISTAMILL_RENDER_EXE << " " << keptModule << " --cycles " << kCycles << " --seed "
    << kSeed << " --out out.bmp\nexit code " << r.exitCode << "; messages:\n";
  for (const std::string& line : r.messages) s << "  " << line << "\n";
  return s.str();
}

// A test name of letters, digits and underscores: "Effect39_Turbulence_F".
std::string TagOf(const KindCase& k) {
  // The tag begins with the kind and its number; the name follows from the opening quote on,
  // together with the variant, which keeps two cases of one kind apart.
  std::string tag = (k.family == Family::Draw ? "Draw" : "Effect") + std::to_string(k.index);
  const std::string name = NameOf(k);
  // Starting with a gap puts an underscore before the first word. A run of other characters gives
  // one underscore, and a closing quote at the end gives none, because an underscore is written
  // just before the next letter or digit.
  bool gap = true;
  for (char ch : name.substr(name.find('"'))) {
    // Plain ASCII ranges do not depend on the locale, as googletest takes just ASCII letters,
    // digits and underscores in these names.
    const bool alnum = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (alnum && gap) tag += '_';
    if (alnum) tag += ch;
    gap = !alnum;
  }
  return tag;
}

// Draw type 38 is the one kind in the table that shows a message box, so its text is expected once
// for each of its cases.
std::vector<std::string> ExpectedMessages(const std::vector<const KindCase*>& cases) {
  std::vector<std::string> expected;
  for (const KindCase* k : cases)
    if (k->family == Family::Draw && k->index == 38) expected.push_back(k->p6);
  return expected;
}

// googletest finds this by its argument type, so it must stay in the namespace of KindCase.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const KindCase& k, std::ostream* os) { *os << NameOf(k); }

// The kinds whose factories the unexpected lines name.
std::string KindsNamedIn(const std::string& unexpected) {
  std::string kinds;
  // Relies on messages that carry the factory name in parentheses, such as "(E39)". The
  // parentheses keep a code from matching inside another word.
  for (const KindCase& k : Cases())
    if (unexpected.find("(" + CodeOf(k) + ")") != std::string::npos) kinds += "  " + NameOf(k) + "\n";
  return kinds;
}

class RenderEveryKind : public ::testing::TestWithParam<KindCase> {};

// Renders the case, then the same module with kind 0 in its place, and compares the pictures. They
// must differ unless the row gives a reason why they are equal.
TEST_P(RenderEveryKind, RendersWithoutAnErrorAndDoesItsWork) {
  const KindCase& k = GetParam();
  test::TempDir dir;
  const std::string tag = TagOf(k);
  const std::string module = WriteModule(dir.path(), tag + ".vmd", {&k}, false);
  const Rendered r = Render(module, dir.File(tag + ".bmp"));
  const std::string unexpected = UnexpectedMessages(r, ExpectedMessages({&k}));
  // Checked before the comparison, because the picture of a failed run says nothing about the
  // kind. FAIL ends the test here.
  if (r.exitCode != 0 || !unexpected.empty() || r.bmp.empty())
    FAIL() << NameOf(k) << " did not render cleanly; unexpected:\n"
           << unexpected << KeepForRerun(dir.path(), module, tag, r);

  const std::string baselineModule = WriteModule(dir.path(), tag + "-none.vmd", {&k}, true);
  const Rendered baseline = Render(baselineModule, dir.File(tag + "-none.bmp"));
  // The baseline must render as well, or a missing picture would count as a difference.
  ASSERT_EQ(baseline.exitCode, 0) << KeepForRerun(dir.path(), baselineModule, tag + "-none", baseline);
  if (k.unchangedBecause == nullptr) {
    EXPECT_TRUE(r.bmp != baseline.bmp) << NameOf(k) << " drew the same picture as a factory without it\n"
                                       << KeepForRerun(dir.path(), module, tag, r);
  } else {
    // A reason in the table is a claim that is tested too: such a kind has to give the baseline's
    // picture exactly.
    EXPECT_TRUE(r.bmp == baseline.bmp) << NameOf(k) << " changed the picture, though " << k.unchangedBecause << "\n"
                                       << KeepForRerun(dir.path(), module, tag, r);
  }
}

// The tags become the test names, and googletest needs them unique, so two rows of one kind need
// different variants.
INSTANTIATE_TEST_SUITE_P(AllKinds, RenderEveryKind, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return TagOf(info.param); });

TEST(RenderEveryKindTogether, AModuleWithEveryKindRendersCleanlyAndTheSameWithOneSeed) {
  test::TempDir dir;
  std::vector<const KindCase*> all;
  // The rows stay in the static table, so these pointers are good for the whole test.
  for (const KindCase& k : Cases()) all.push_back(&k);
  std::array<bool, kDrawTypes> drawn{};
  std::array<bool, kEffectKinds> applied{};
  // Chooses the array by family and marks the index in it. Nothing checks the index here, so each
  // row must stay below kDrawTypes or kEffectKinds.
  for (const KindCase* k : all) (k->family == Family::Draw ? drawn[k->index] : applied[k->index]) = true;
  // Makes a kind added to the program without a row in the table fail by name.
  for (int i = 0; i < kDrawTypes; ++i) EXPECT_TRUE(drawn[i]) << "no case of draw type " << i;
  for (int i = 0; i < kEffectKinds; ++i) EXPECT_TRUE(applied[i]) << "no case of effect kind " << i;
  const std::string module = WriteModule(dir.path(), "every-kind.vmd", all, false);

  const Rendered first = Render(module, dir.File("first.bmp"));
  const std::string unexpected = UnexpectedMessages(first, ExpectedMessages(all));
  // With all kinds in one module the failing one is not obvious, so the report picks out the
  // factories named in the messages.
  if (first.exitCode != 0 || !unexpected.empty() || first.bmp.empty())
    FAIL() << "the module of every kind did not render cleanly; unexpected:\n"
           << unexpected << "failing kinds:\n"
           << KindsNamedIn(unexpected) << KeepForRerun(dir.path(), module, "every-kind", first);

  // Renders the same file again in a new process, so nothing is carried over from the first run
  // and the seed alone has to fix the result.
  const Rendered second = Render(module, dir.File("second.bmp"));
  // The messages must also come in the same order and number, not just the same picture.
  EXPECT_EQ(second.messages, first.messages);
  EXPECT_TRUE(second.bmp == first.bmp) << "two runs with seed " << kSeed << " drew different pictures\n"
                                       << KeepForRerun(dir.path(), module, "every-kind", second);
}

}  // namespace
}  // namespace vm
