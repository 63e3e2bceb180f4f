#pragma once
// A factory as the core sees it: its record and the state of its on-canvas
// marker (position in main-window client coordinates, caption, colours). The
// desktop shell draws the marker from this; the core's marker rules change it.

#include <cstdint>
#include <memory>
#include <string>

#include "model/records.h"

namespace vm {

constexpr int kMarkerSize = 26;
constexpr Colour kMarkerColour = 0x00C0C0C0;  // silver

// What a marker remembers of the mouse gesture in progress.
struct MarkerGesture {
  bool Dragging = false;
  bool IgnoreNextPress = false;
  std::int16_t PressX = 0, PressY = 0;
};

struct TFactory {
  TFactory();

  // The record is 26 KB; it lives on the heap with the marker.
  std::unique_ptr<TFactoryRecord> record;
  TFactoryRecord& rec() { return *record; }
  const TFactoryRecord& rec() const { return *record; }

  int Left = 0;  // marker top-left, main-window client coordinates
  int Top = 0;
  bool Visible = true;
  std::string Caption;
  Colour MarkerColor = kMarkerColour;
  std::string FontName = "Arial";
  int FontPoints = 8;
  Colour FontColor = 0;
  MarkerGesture Gesture;
  // Why an error shut the factory down until its next reset; empty otherwise.
  std::string DisabledReason;
};

// The defaults of a new factory written into a zero-filled record.
void WriteNewFactoryDefaults(TFactoryRecord& rec);

// Creates a factory marker with the new-factory defaults.
std::unique_ptr<TFactory> MakeNewFactory();

// Copies all five blocks of one factory into another.
void DuplicateRecord(const TFactoryRecord& from, TFactoryRecord& to);

}  // namespace vm
