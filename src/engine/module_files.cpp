// Open and save of modules, factories and images for the live module.

#include <algorithm>
#include <string>

#include "engine/factory_reset.h"
#include "engine/module.h"
#include "model/module_file.h"
#include "platform/host.h"

namespace vm {
namespace {

constexpr const char* kNoticeCaption = "Vistamill";

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// Sizes a stored module may carry but a canvas cannot have are brought into
// range: not positive gives 100 (what saving writes for a tiny canvas), more
// than 4096 gives 4096.
std::int16_t LoadableCanvasSide(std::int16_t side) {
  if (side <= 0) return 100;
  return static_cast<std::int16_t>(std::min<int>(side, kMaxLoadedCanvasSide));
}

}  // namespace

FileResult Module::OpenModuleFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (FileResult r = ReadWholeFile(path, bytes); !r) return r;
  return OpenModuleBytes(path, bytes);
}

FileResult Module::OpenModuleBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return FileResult::Fail("Cannot open module " + Quoted(path) + ": the file is empty");

  // A short header keeps the bytes the live header has after New Module.
  TModuleHeader baseHeader = Header;
  TModuleTrailer baseTrailer = Trailer;
  vm::ApplyNewModuleDefaults(baseHeader, baseTrailer);
  ParsedModule parsed = ParseModule(bytes, baseHeader, baseTrailer);
  if (parsed.header.ModuleVersion < 1)
    return FileResult::Fail("Cannot open module " + Quoted(path) + ": it is not a Vistamill module");

  NewModule();
  ModuleFileName = path;
  host_.SetCaption(CaptionText());
  Header = parsed.header;
  if (Header.ModuleVersion > kCurrentVersion)
    host_.ShowMessage("This module was designed with a newer version of Vistamill, it may not work completely.",
                      kNoticeCaption);

  const std::int16_t width = LoadableCanvasSide(Header.SavedCanvasWidth);
  const std::int16_t height = LoadableCanvasSide(Header.SavedCanvasHeight);
  if (width != Header.SavedCanvasWidth || height != Header.SavedCanvasHeight)
    host_.ShowMessage("The canvas size stored in " + Quoted(path) + " (" + std::to_string(Header.SavedCanvasWidth) +
                          " x " + std::to_string(Header.SavedCanvasHeight) + ") is out of range; it opens as " +
                          std::to_string(width) + " x " + std::to_string(height) + ".",
                      kNoticeCaption);
  canvas.FreeImageBuffer(0);
  canvas.CreateImageBuffer(0, width, height);
  int clientW = canvas.CanvasWidth, clientH = canvas.CanvasHeight;
  host_.ClientSize(clientW, clientH);
  PositionDrawBox(clientW, clientH);

  for (const TFactoryRecord& rec : parsed.factories) {
    auto f = std::make_unique<TFactory>();
    f->rec() = rec;
    f->Left = DrawBoxLeft - rec.Settings.MarkerOffsetX;
    f->Top = DrawBoxTop - rec.Settings.MarkerOffsetY;
    FactoryList.push_back(std::move(f));
    ResetFactory(*this, *FactoryList.back());
  }
  Trailer = parsed.trailer;

  for (int i = 0; i < 8; ++i) {
    Interactive.Position[i] = Header.InteractivePos[i];
    Interactive.Position[i + 8] = Trailer.InteractivePos2[i];
  }
  for (auto& label : Interactive.ValueLabel) label.clear();
  for (int i = 0; i < kMasterColorCount; ++i) Interactive.MasterColor[i] = Header.MasterColors[i];
  host_.InteractiveChanged();
  host_.FactoriesChanged();
  host_.InvalidateWindow();

  if (!parsed.headerComplete || !parsed.trailerComplete || parsed.missingFactories > 0) {
    std::string what = "The module " + Quoted(path) + " is incomplete";
    if (parsed.missingFactories > 0)
      what += ": " + std::to_string(parsed.missingFactories) + " of its factories could not be read";
    host_.ShowMessage(what + ". It was opened as far as it goes.", kNoticeCaption);
  }
  return {};
}

FileResult Module::SaveModuleFile(const std::string& path) {
  Header.ModuleVersion = kCurrentVersion;
  Header.SavedCanvasWidth = canvas.CanvasWidth < 10 ? 100 : canvas.CanvasWidth;
  Header.SavedCanvasHeight = canvas.CanvasHeight < 10 ? 100 : canvas.CanvasHeight;
  for (int i = 0; i < 8; ++i) {
    Header.InteractivePos[i] = Interactive.Position[i];
    Trailer.InteractivePos2[i] = Interactive.Position[i + 8];
  }
  for (int i = 0; i < kMasterColorCount; ++i) Header.MasterColors[i] = Interactive.MasterColor[i];
  Header.FactoryCount = static_cast<std::int16_t>(FactoryList.size());
  std::vector<const TFactoryRecord*> records;
  for (const auto& f : FactoryList) {
    f->rec().Settings.MarkerOffsetX = static_cast<std::int16_t>(DrawBoxLeft - f->Left);
    f->rec().Settings.MarkerOffsetY = static_cast<std::int16_t>(DrawBoxTop - f->Top);
    records.push_back(&f->rec());
  }
  return WriteFileSafely(path, SerializeModule(Header, records, Trailer));
}

FileResult Module::OpenFactoryFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (FileResult r = ReadWholeFile(path, bytes); !r) return r;
  auto f = std::make_unique<TFactory>();
  if (!ParseFactory(bytes, f->rec()))
    return FileResult::Fail("Cannot open factory " + Quoted(path) + ": it is not a complete factory file (" +
                            std::to_string(bytes.size()) + " of " + std::to_string(sizeof(TFactoryRecord)) + " bytes)");
  if (f->rec().Settings.Version > kCurrentVersion)
    host_.ShowMessage("This factory was designed with a newer version of Vistamill, it may not work completely.",
                      kNoticeCaption);
  f->Left = DrawBoxLeft - f->rec().Settings.MarkerOffsetX;
  f->Top = DrawBoxTop - f->rec().Settings.MarkerOffsetY;
  FactoryList.push_back(std::move(f));
  ResetFactory(*this, *FactoryList.back());
  host_.FactoriesChanged();
  return {};
}

FileResult Module::SaveFactoryFile(TFactory& f, const std::string& path) {
  f.rec().Settings.MarkerOffsetX = static_cast<std::int16_t>(DrawBoxLeft - f.Left);
  f.rec().Settings.MarkerOffsetY = static_cast<std::int16_t>(DrawBoxTop - f.Top);
  return WriteFileSafely(path, SerializeFactory(f.rec()));
}

FileResult Module::SaveImageFile(const std::string& path) const {
  if (!canvas.Exists(0)) return FileResult::Fail("Cannot save " + Quoted(path) + ": there is no canvas");
  return WriteFileSafely(path, canvas.Block(0));
}

}  // namespace vm
