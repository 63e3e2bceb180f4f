#pragma once
// A module described as data: the few settings of each factory that decide its
// picture, everything else left at the new-factory defaults. The bundled
// gallery is a table of these and the random module generator makes one from
// its seed, so both stay true to whatever the defaults are when they are
// built.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/records.h"

namespace vm {

struct Module;

// One effect level: the effect and its parameters, the result modifier and
// the destination that applies the function result.
struct LevelRecipe {
  std::uint8_t effect = 0;
  std::array<std::int16_t, 5> p{};
  std::string p6{};
  std::uint8_t destination = 0;
  std::array<std::int16_t, 4> d{};
  std::uint8_t modifier = 0;
  std::int16_t modifierValue = 0;
};

// A control point: where it starts on the canvas, how fast it moves, how far
// it may stray (point 1 from the marker, point 2 from point 1) and what it
// does at the walls; a path correction with its three strengths.
struct PointRecipe {
  std::int16_t x = 0, y = 0;
  std::int16_t vx = 4, vy = 4;
  std::int16_t maxSpeed = 10;
  std::int16_t minTether = 0, tether = 9999;
  std::uint8_t wall = 1;  // "Random Bounce"
  std::uint8_t path = 0;
  std::array<std::int16_t, 3> pathStrength{50, 0, 0};
};

struct FactoryRecipe {
  std::string name{};  // three characters at most
  std::uint8_t draw = 2;
  std::array<std::int16_t, 5> strength{1};
  std::string strength6{};
  std::vector<LevelRecipe> levels{};
  std::array<PointRecipe, 2> points{};
  // The colour range: up to seven elements (the last one repeats), the
  // high-light, and the number of cycles the range takes to run through.
  std::vector<Colour> colours{0x000000FF, 0x00FF0000};
  Colour hilight = 0x00FFFFFF;
  std::int16_t colourLife = 600;
  std::int16_t drawsPerCycle = 1;
  std::int16_t history = 0;   // rounds kept and erased again; 0: none
  std::int16_t symmetry = 0;  // copies around the centre
  std::int16_t tileX = 0, tileY = 0;
  std::uint8_t mirrorHorz = 0, mirrorVert = 0;
  std::int16_t totalLife = 0;  // cycles the factory works in each run; 0: no end
  // Life phases: cycles to wait at the start, then cycles on and off in turn
  // (no off phase: always on).
  std::int16_t lifeStart = 0, lifeOn = 1, lifeOff = 0;
  // Anything beyond the fields above (magnetics, animated values, life phases).
  void (*finish)(TFactoryRecord&) = nullptr;
};

struct ModuleRecipe {
  std::string title{};
  std::string creator{};
  std::string description{};
  int width = 640, height = 480;
  std::vector<FactoryRecipe> factories{};
  std::int16_t autoResetRate = 0;     // restart after this many cycles; 0: never
  std::array<std::string, 8> bars{};  // descriptions of interactive bars 1..8
  std::array<std::int16_t, 8> barPositions{};
  // The swatches of Master Colors; white, as a new module has them, unless set.
  std::array<Colour, kMasterColorCount> masterColours{0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
                                                      0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
};

// Ties a value to interactive bar 1..8 over min..max.
void TieToBar(TValueParam& value, int bar, std::int16_t min, std::int16_t max);
// Lets a value run from min to max and back over the given number of cycles.
void Oscillate(TValueParam& value, std::int16_t min, std::int16_t max, std::int16_t cycles);

// Replaces the module's canvas, header and factories with the recipe's; the
// module runs and shows its bars when opened.
void BuildModule(Module& m, const ModuleRecipe& recipe);

}  // namespace vm
