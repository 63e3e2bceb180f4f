#pragma once
// Module (.vmd) and factory (.fac) file images: raw records one after another.
// Parsing and serialising work on bytes in memory; file access and applying a
// parsed module to the live one are the module's business.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/records.h"

namespace vm {

constexpr int kCurrentVersion = 21;
constexpr int kMaxLoadedCanvasSide = 4096;
// Files of version 20 or older carry no factory count: reading stops after
// this many records.
constexpr int kMaxUncountedFactories = 32000;

struct ParsedModule {
  TModuleHeader header;
  std::vector<TFactoryRecord> factories;
  TModuleTrailer trailer;
  bool headerComplete = false;
  bool trailerComplete = false;
  // Factories announced by FactoryCount that the file did not hold in full.
  int missingFactories = 0;
  // A counted file (version 21 on) whose FactoryCount is negative: it holds
  // no factories that can be read.
  bool negativeFactoryCount = false;
};

// Reads a module image. The header and trailer start as the given records, so
// a short file keeps whatever could not be read, as the live records do. Factory records start as new-factory defaults; reading stops
// at the first one that is not complete. Files of version 20 or older carry
// no count: records are read until one is incomplete.
ParsedModule ParseModule(std::span<const std::uint8_t> bytes, const TModuleHeader& baseHeader,
                         const TModuleTrailer& baseTrailer);

// The check both front ends make before a module file is opened: true when
// the bytes plainly are no Vistamill module of any version, so that opening
// them is refused before the current module is touched. Deliberately
// conservative: a module file starts with its version, every version so far
// is 1 to 21, and a file of any other kind (pictures, text, archives) starts
// with bytes that read as a version below 1 or above
// kMaxPlausibleModuleVersion. A version newer than this program's counts only
// with a whole header whose canvas size can be opened and whose factory count
// fits the file. Anything else opens, however damaged (short files and
// incomplete records open as far as they go).
constexpr int kMaxPlausibleModuleVersion = 999;
bool IsPlainlyNotAModule(std::span<const std::uint8_t> bytes);

// The size of the largest file the format allows after this header: the
// header, the factory records it counts (kMaxUncountedFactories without a
// count) and the trailer. Whatever a longer file holds past that is never read.
std::uint64_t LargestModuleFileSize(const TModuleHeader& header);

// One factory record from a factory file; false when the file is too short.
bool ParseFactory(std::span<const std::uint8_t> bytes, TFactoryRecord& out);

std::vector<std::uint8_t> SerializeModule(const TModuleHeader& header,
                                          const std::vector<const TFactoryRecord*>& factories,
                                          const TModuleTrailer& trailer);

std::vector<std::uint8_t> SerializeFactory(const TFactoryRecord& rec);

}  // namespace vm
