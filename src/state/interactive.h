#pragma once
// The sixteen interactive scroll bars and the eight master colours. They are
// module state (saved with the module); the tool windows only show them and
// forward the user's changes here.

#include <array>
#include <cstdint>
#include <string>

#include "model/records.h"

namespace vm {

constexpr std::int16_t kInteractiveMaxPosition = 32767;
constexpr std::int16_t kInteractiveStartPosition = 50;
constexpr std::int16_t kInteractiveSmallStep = 1;
constexpr std::int16_t kInteractiveLargeStep = 333;
constexpr Colour kMasterColorStart = 0x00FFFFFF;  // white

struct InteractiveState {
  InteractiveState();

  // Scroll bar n is element n - 1. A position loaded from a module may hold any
  // value; InteractiveValue reads it as the scroll bar would show it.
  std::array<std::int16_t, kInteractiveCount> Position{};
  std::array<std::int16_t, kInteractiveCount> SmallStep{};
  std::array<std::int16_t, kInteractiveCount> LargeStep{};
  // The value label beside each bar: the value an Interactive value type
  // computed from it last.
  std::array<std::string, kInteractiveCount> ValueLabel{};
  std::array<Colour, kMasterColorCount> MasterColor{};
};

// The position 0 .. 32767 of scroll bar n (1 .. 16); 0 for any other n.
std::int16_t InteractiveValue(const InteractiveState& s, int n);

// The colour of master colour swatch n (1 .. 8), 0x00BBGGRR; black for any other n.
Colour MasterColor(const InteractiveState& s, int n);

// Puts scroll bar n (1 .. 16) at pos, held to the bar's range; other n are ignored.
void SetInteractivePosition(InteractiveState& s, int n, int pos);

// Sets master colour n (1 .. 8); other n are ignored.
void SetMasterColor(InteractiveState& s, int n, Colour c);

// Run gives every bar its start steps again.
void ResetInteractiveSteps(InteractiveState& s);

// What an Interactive value type leaves on bar n (1 .. 16) after computing
// value for the range min .. max: the label shows the value, and unless
// autoRange is off the steps are set so that one arrow click moves the value by
// about one: small := 32767 div (max - min), large := 25 x small (16-bit).
// With max = min there is no such step and the steps are left as they are.
void ShowInteractiveValue(InteractiveState& s, int n, std::int16_t value, std::int16_t min, std::int16_t max,
                          bool autoRange);

}  // namespace vm
