/*
 * Checks what a new factory contains and how its record behaves as plain bytes. MakeNewFactory
 * returns the owner of the record, which rec() exposes; marker colour and font are held by the
 * factory itself, outside the record. DuplicateRecord and PString are checked for the bytes that
 * ordinary field access would not show.
 */
#include "model/records.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/factory.h"

namespace vm {
namespace {

TEST(NewFactory, HasTheDocumentedDefaults) {
  auto f = MakeNewFactory();
  // The reference points into the factory, so f has to live as long as r is used. The unary plus
  // below makes a copy of each number and prints a byte as a number, not as a character.
  const TFactoryRecord& r = f->rec();
  EXPECT_EQ(+r.Settings.Version, 21);
  EXPECT_EQ(r.Settings.NameEdit.str(), "000");
  EXPECT_EQ(+r.Settings.Active, 1);
  EXPECT_EQ(+r.Settings.ActiveOnLButtonDown, 1);
  EXPECT_EQ(+r.Settings.Dragable, 1);
  EXPECT_EQ(+r.Settings.DrawMode, 2);
  EXPECT_EQ(+r.Settings.DrawsPerCycle.value, 1);
  EXPECT_EQ(+r.Settings.LifeOn.value, 1);
  EXPECT_EQ(+r.Settings.DrawStrength1.value, 1);
  EXPECT_EQ(+r.Settings.Symmetry.value, 0);  // the dialog's 1..20 applies only when it closes with Ok
  EXPECT_EQ(+r.Point[0].LocX.value, -10);
  EXPECT_EQ(+r.Point[0].LocY.value, -10);
  EXPECT_EQ(+r.Point[1].LocX.value, 10);
  EXPECT_EQ(+r.Point[1].LocY.value, 10);
  // Only the start positions differ between the points; these defaults hold for each of them.
  for (const auto& p : r.Point) {
    EXPECT_EQ(+p.LocXOffset, 1);
    EXPECT_EQ(+p.VelocityX.value, 4);
    EXPECT_EQ(+p.MaxVelocityY.value, 10);
    EXPECT_EQ(+p.MaxTetherX.value, 9999);
    EXPECT_EQ(+p.MagneticEffect.value, 100);
    EXPECT_EQ(+p.PathCorrStrength1.value, 50);
    EXPECT_EQ(+p.PathCorrMix.value, 100);
    EXPECT_EQ(+p.WallReactionMode, 1);
  }
  EXPECT_EQ(+r.Colors.Element[0], 0x000000FFu);
  EXPECT_EQ(+r.Colors.Element[1], 0x00FF0000u);
  EXPECT_EQ(+r.Colors.Element[6], 0x000000FFu);
  EXPECT_EQ(+r.Colors.Hilight, 0x00FFFFFFu);
  EXPECT_EQ(+r.Colors.Life.value, 600);
  EXPECT_EQ(+r.Colors.BlendColors, 1);
  EXPECT_EQ(+r.Magnetics.LifeOn.value, 1);
  EXPECT_EQ(f->MarkerColor, 0x00C0C0C0u);
  EXPECT_EQ(f->FontName, "Arial");
  EXPECT_EQ(f->FontPoints, 8);
}

TEST(NewFactory, EveryValueControlIsZero) {
  auto f = MakeNewFactory();
  const auto& s = f->rec().Settings;
  // Looks at the raw bytes, so every field of the control is covered, including any added later.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&s.LifeStart.control);
  for (std::size_t i = 0; i < sizeof(TValueControl); ++i) ASSERT_EQ(bytes[i], 0);
  for (const auto& c : s.Effect1ObjectVal4.control) EXPECT_EQ(c.ValueChangeType, 0);
}

TEST(DuplicateRecord, CopiesAllFiveBlocks) {
  auto a = MakeNewFactory();
  auto b = MakeNewFactory();
  a->rec().Settings.NameEdit.set("ABC");
  // Reserved bytes belong to no named setting, so a copy made field by field could miss them.
  a->rec().Point[1].Reserved[5] = 77;
  a->rec().Magnetics.Reserved[100] = 9;
  DuplicateRecord(a->rec(), b->rec());
  EXPECT_EQ(std::memcmp(&a->rec(), &b->rec(), sizeof(TFactoryRecord)), 0);
}

TEST(PString, KeepsTheBytesBehindTheLength) {
  PString<12> s{};
  s.set("abcdef");
  // Only the length and the first two characters change; the c of the longer text stays behind
  // them and would be saved with the record.
  s.set("xy");
  EXPECT_EQ(s.str(), "xy");
  EXPECT_EQ(+s.chars[2], 'c');
  // Text beyond the capacity is cut, so the length becomes 12, not 40.
  s.set(std::string(40, 'z'));
  EXPECT_EQ(+s.len, 12);
  s.len = 200;  // a corrupt length reads as the capacity
  EXPECT_EQ(s.str().size(), 12u);
}

}  // namespace
}  // namespace vm
