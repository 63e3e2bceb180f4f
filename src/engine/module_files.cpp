// Open and save of modules, factories and images for the live module.

#include "engine/module_files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/factory_reset.h"
#include "engine/run_commands.h"
#include "model/module_file.h"
#include "platform/host.h"
#include "platform/quoted_text.h"
#include "state/module.h"

namespace vm {
namespace {

constexpr const char* kNoticeCaption = "Vistamill";
// What CheckModuleFile reads of a file: the header is more than enough.
constexpr std::size_t kModuleHeadSize = sizeof(TModuleHeader);

// Sizes a stored module may carry but a canvas cannot have are brought into
// range: not positive gives 100 (what saving writes for a tiny canvas), more
// than 4096 gives 4096.
std::int16_t LoadableCanvasSide(std::int16_t side) {
  // For example, -3 and 0 give 100, 5 stays 5 and 5000 gives 4096. The result of the minimum never
  // exceeds side, so the cast back to 16 bits loses nothing.
  if (side <= 0) return 100;
  return static_cast<std::int16_t>(std::min<int>(side, kMaxLoadedCanvasSide));
}

}  // namespace

// Works on a whole file or just its head. Passing means only that the bytes are not plainly
// something else; a truncated module can still pass and is reported after parsing.
FileResult CheckModuleBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return FileResult::Fail("Cannot open module " + QuotedFileName(path) + ": the file is empty");
  if (IsPlainlyNotAModule(bytes))
    return FileResult::Fail("Cannot open module " + QuotedFileName(path) + ": it is not a Vistamill module");
  return {};
}

FileResult CheckModuleFile(const std::string& path) {
  std::vector<std::uint8_t> head;
  if (FileResult r = ReadFileHead(path, kModuleHeadSize, head); !r) return r;
  return CheckModuleBytes(path, head);
}

// The module is handed on only once the read has succeeded, so a read error cannot disturb it.
FileResult OpenModuleFile(Module& m, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (FileResult r = ReadWholeFile(path, bytes); !r) return r;
  return OpenModuleBytes(m, path, bytes);
}

// Each step limits the next: the head is checked, then the size on disk is compared with both
// limits, and only then is the rest read. With maxBytes 1000000 and a header that allows 50000, a
// file of 60000 bytes is refused and a smaller one is read up to 50000.
FileResult OpenModuleFileWithin(Module& m, const std::string& path, std::uint64_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (FileResult r = ReadFileHead(path, kModuleHeadSize, bytes); !r) return r;
  if (FileResult r = CheckModuleBytes(path, bytes); !r) return r;
  // The error_code form reports a failure here as a FileResult instead of throwing.
  std::error_code ec;
  const std::uint64_t size = std::filesystem::file_size(path, ec);
  if (ec) return FileResult::Fail("Cannot open module " + QuotedFileName(path) + ": " + ec.message());
  auto refuse = [&](const std::string& why) {
    return FileResult::Fail("Cannot open module " + QuotedFileName(path) + ": at " + std::to_string(size) +
                            " bytes it is larger than " + why);
  };
  std::uint64_t limit = maxBytes;
  // The header can only be used for a size limit when all of it was read. A shorter file is held
  // to maxBytes alone.
  if (bytes.size() == sizeof(TModuleHeader)) {
    TModuleHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    const std::uint64_t largest = LargestModuleFileSize(header);
    if (size > largest) return refuse("a module of its header can be (" + std::to_string(largest) + " bytes)");
    limit = std::min(limit, largest);
  }
  // Tested after the header's limit, so a file over both limits gets the message about its header.
  if (size > maxBytes) return refuse("the " + std::to_string(maxBytes) + " bytes read here");
  // At most the limit, should the file grow meanwhile.
  if (FileResult r = ReadFileHead(path, limit, bytes); !r) return r;
  return OpenModuleBytes(m, path, bytes);
}

// Checks and parses everything first, then replaces the live state in order: header, canvas,
// DrawBox, factories, trailer, interactive values. After the check it returns success; later
// shortcomings are shown as messages, not returned as failures.
FileResult OpenModuleBytes(Module& m, const std::string& path, std::span<const std::uint8_t> bytes) {
  if (FileResult r = CheckModuleBytes(path, bytes); !r) return r;

  // A short header keeps the bytes the live header has after New Module.
  TModuleHeader baseHeader = m.Header;
  TModuleTrailer baseTrailer = m.Trailer;
  // Applied to the copies, so the live settings stay as they are while the file is parsed.
  vm::ApplyNewModuleDefaults(baseHeader, baseTrailer);
  ParsedModule parsed = ParseModule(bytes, baseHeader, baseTrailer);

  // The live module changes from here on, which is why checking and parsing come before it.
  NewModule(m);
  m.ModuleFileName = path;
  m.host().SetCaption(CaptionText(m));
  m.Header = parsed.header;
  if (m.Header.ModuleVersion > kCurrentVersion)
    m.host().ShowMessage("This module was designed with a newer version of Vistamill, it may not work completely.",
                      kNoticeCaption);

  // Only the canvas gets the corrected size. The header keeps the stored numbers, which the
  // message below quotes, until ModuleFileBytes writes the real canvas size over them.
  const std::int16_t width = LoadableCanvasSide(m.Header.SavedCanvasWidth);
  const std::int16_t height = LoadableCanvasSide(m.Header.SavedCanvasHeight);
  if (width != m.Header.SavedCanvasWidth || height != m.Header.SavedCanvasHeight)
    m.host().ShowMessage("The canvas size stored in " + QuotedFileName(path) + " (" +
                             std::to_string(m.Header.SavedCanvasWidth) + " x " +
                             std::to_string(m.Header.SavedCanvasHeight) + ") is out of range; it opens as " +
                             std::to_string(width) + " x " + std::to_string(height) + ".",
                         kNoticeCaption);
  m.canvas.FreeImageBuffer(0);
  m.canvas.CreateImageBuffer(0, width, height);
  // Start from the canvas size, so a host that leaves these values alone still gives
  // PositionDrawBox a usable area.
  int clientW = m.canvas.CanvasWidth, clientH = m.canvas.CanvasHeight;
  m.host().ClientSize(clientW, clientH);
  // Has to come before the loop, because each marker is computed from the DrawBox corner.
  PositionDrawBox(m, clientW, clientH);

  for (const TFactoryRecord& rec : parsed.factories) {
    auto f = std::make_unique<TFactory>();
    f->rec() = rec;
    // The stored offset is DrawBox minus marker. With DrawBoxLeft 20 and an offset of -30 the
    // marker goes to 50, and saving turns that back into 20 - 50 = -30.
    f->Left = m.DrawBoxLeft - rec.Settings.MarkerOffsetX;
    f->Top = m.DrawBoxTop - rec.Settings.MarkerOffsetY;
    m.FactoryList.push_back(std::move(f));
    // f is empty after the move, so the factory is reached through the list.
    ResetFactory(m, *m.FactoryList.back());
  }
  m.Trailer = parsed.trailer;

  // The sixteen positions are stored in two halves. For i = 3, Position[3] comes from the header
  // and Position[11] from the trailer.
  for (int i = 0; i < 8; ++i) {
    m.Interactive.Position[i] = m.Header.InteractivePos[i];
    m.Interactive.Position[i + 8] = m.Trailer.InteractivePos2[i];
  }
  for (auto& label : m.Interactive.ValueLabel) label.clear();
  for (int i = 0; i < kMasterColorCount; ++i) m.Interactive.MasterColor[i] = m.Header.MasterColors[i];
  // The host is notified after the factories, positions and colours are all in place, so it can
  // read the new state.
  m.host().InteractiveChanged();
  m.host().FactoriesChanged();
  m.host().InvalidateWindow();

  if (parsed.negativeFactoryCount)
    m.host().ShowMessage("The module " + QuotedFileName(path) + " holds no readable factories: its factory count is " +
                             std::to_string(parsed.header.FactoryCount) + ". It was opened without them.",
                         kNoticeCaption);
  // Files of version 20 or older carry no count: their list ends with the
  // record that cannot be read, so only a short header makes them incomplete.
  const bool counted = parsed.header.ModuleVersion > 20;
  // With a complete header, a version 20 file that lacks factories opens silently, while a version
  // 21 file gets the notice.
  if (!parsed.headerComplete || (counted && (!parsed.trailerComplete || parsed.missingFactories > 0))) {
    std::string what = "The module " + QuotedFileName(path) + " is incomplete";
    if (parsed.missingFactories > 0)
      what += ": " + std::to_string(parsed.missingFactories) + " of its factories could not be read";
    m.host().ShowMessage(what + ". It was opened as far as it goes.", kNoticeCaption);
  }
  return {};
}

// ModuleFileBytes updates the live header, trailer and marker offsets first, so those changes
// remain even if the write fails.
FileResult SaveModuleFile(Module& m, const std::string& path) { return WriteFileSafely(path, ModuleFileBytes(m)); }

// The reverse of OpenModuleBytes: gathers the live state into the header, trailer and records,
// then serializes them. This is why the module is not const.
std::vector<std::uint8_t> ModuleFileBytes(Module& m) {
  m.Header.ModuleVersion = kCurrentVersion;
  // A side of 9 is stored as 100, a side of 10 as 10. The live canvas keeps its size.
  m.Header.SavedCanvasWidth = m.canvas.CanvasWidth < 10 ? 100 : m.canvas.CanvasWidth;
  m.Header.SavedCanvasHeight = m.canvas.CanvasHeight < 10 ? 100 : m.canvas.CanvasHeight;
  for (int i = 0; i < 8; ++i) {
    m.Header.InteractivePos[i] = m.Interactive.Position[i];
    m.Trailer.InteractivePos2[i] = m.Interactive.Position[i + 8];
  }
  for (int i = 0; i < kMasterColorCount; ++i) m.Header.MasterColors[i] = m.Interactive.MasterColor[i];
  m.Header.FactoryCount = static_cast<std::int16_t>(m.FactoryList.size());
  // These pointers borrow from FactoryList, which must not change until SerializeModule returns.
  std::vector<const TFactoryRecord*> records;
  for (const auto& f : m.FactoryList) {
    f->rec().Settings.MarkerOffsetX = static_cast<std::int16_t>(m.DrawBoxLeft - f->Left);
    f->rec().Settings.MarkerOffsetY = static_cast<std::int16_t>(m.DrawBoxTop - f->Top);
    records.push_back(&f->rec());
  }
  return SerializeModule(m.Header, records, m.Trailer);
}

FileResult OpenFactoryFile(Module& m, const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (FileResult r = ReadWholeFile(path, bytes); !r) return r;
  return OpenFactoryBytes(m, path, bytes);
}

// Parses into a factory that is not yet in the list, so an incomplete file leaves the module
// unchanged.
FileResult OpenFactoryBytes(Module& m, const std::string& path, std::span<const std::uint8_t> bytes) {
  auto f = std::make_unique<TFactory>();
  if (!ParseFactory(bytes, f->rec()))
    return FileResult::Fail("Cannot open factory " + QuotedFileName(path) + ": it is not a complete factory file (" +
                            std::to_string(bytes.size()) + " of " + std::to_string(sizeof(TFactoryRecord)) + " bytes)");
  if (f->rec().Settings.Version > kCurrentVersion)
    m.host().ShowMessage("This factory was designed with a newer version of Vistamill, it may not work completely.",
                      kNoticeCaption);
  // Uses the current DrawBox, so the marker lands at its stored place on this module's canvas.
  f->Left = m.DrawBoxLeft - f->rec().Settings.MarkerOffsetX;
  f->Top = m.DrawBoxTop - f->rec().Settings.MarkerOffsetY;
  m.FactoryList.push_back(std::move(f));
  ResetFactory(m, *m.FactoryList.back());
  m.host().FactoriesChanged();
  return {};
}

// Refreshes the stored offsets from the marker's present position before serializing; otherwise a
// marker moved since loading would be saved at its old place.
FileResult SaveFactoryFile(Module& m, TFactory& f, const std::string& path) {
  f.rec().Settings.MarkerOffsetX = static_cast<std::int16_t>(m.DrawBoxLeft - f.Left);
  f.rec().Settings.MarkerOffsetY = static_cast<std::int16_t>(m.DrawBoxTop - f.Top);
  return WriteFileSafely(path, SerializeFactory(f.rec()));
}

FileResult SaveImageFile(const Module& m, const std::string& path) {
  // Without this buffer there is no memory block to write, so the save stops before it touches the
  // file.
  if (!m.canvas.Exists(0)) return FileResult::Fail("Cannot save " + QuotedFileName(path) + ": there is no canvas");
  return WriteFileSafely(path, m.canvas.Block(0));
}

}  // namespace vm
