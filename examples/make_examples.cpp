// Writes the bundled example modules that are built from code rather than
// saved from the window: vistamill-make-examples DIR writes DIR/play.vmd and
// the gallery, DIR/gallery/NAME.vmd with the bitmap its modules stamp, in
// place of the modules the folder held before.

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "engine/module_recipe.h"
#include "engine/run_commands.h"
#include "gallery.h"
#include "model/factory.h"
#include "platform/host.h"
#include "state/module.h"

namespace {

class QuietHost : public vm::THost {
 public:
  void ShowMessage(std::string_view text, std::string_view) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  }
  void PresentRect(const vm::Canvas&, int, int, int, int) override {}
  vm::ClockTime Now() override { return {}; }
};

bool Saved(const vm::FileResult& r) {
  if (!r) std::fprintf(stderr, "%s\n", r.message.c_str());
  return static_cast<bool>(r);
}

vm::TFactory& AddAt(vm::Module& m, const char* name, std::uint8_t drawMode, int x, int y) {
  auto f = vm::MakeNewFactory();
  f->rec().Settings.NameEdit.set(name);
  f->rec().Settings.DrawMode = drawMode;
  f->Left = m.DrawBoxLeft + x;
  f->Top = m.DrawBoxTop + y;
  m.FactoryList.push_back(std::move(f));
  vm::ResetFactory(m, *m.FactoryList.back());
  return *m.FactoryList.back();
}

// "Play me": two factories whose speed and colour life follow the first two
// interactive bars; it runs and shows the bars as soon as it is opened.
bool WriteInteractiveExample(const std::string& path) {
  QuietHost host;
  vm::Module m(host);
  m.canvas.CreateImageBuffer(0, 400, 300);
  PositionDrawBox(m, 400, 300);
  vm::TFactory& lines = AddAt(m, "LIN", 2, 120, 150);
  vm::TFactory& boxes = AddAt(m, "BOX", 4, 280, 150);
  for (vm::TFactory* f : {&lines, &boxes}) {
    for (vm::TControlPointSettings& p : f->rec().Point) {
      vm::TieToBar(p.MaxVelocityX, 1, 2, 30);
      vm::TieToBar(p.MaxVelocityY, 1, 2, 30);
    }
    vm::TieToBar(f->rec().Colors.Life, 2, 50, 1500);
  }
  boxes.rec().Colors.Element[0] = 0x0000FFFF;  // yellow into green
  boxes.rec().Colors.Element[1] = 0x0000FF00;
  m.Header.AutoRun = 1;
  m.Header.AutoInteractive = 1;
  m.Header.InteractDesc[0].set("Speed");
  m.Header.InteractDesc[1].set("Colour life");
  m.Header.ModTitle.set("Play me");
  m.Header.ModCreator.set("The Vistamill project");
  m.Header.ModDescription.set("Move the Speed and Colour life bars of the Interactive Controls while it runs.");
  m.Interactive.Position[0] = 8000;
  m.Interactive.Position[1] = 12000;
  return Saved(SaveModuleFile(m, path));
}

bool WriteGallery(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A module taken out of the gallery goes from the folder too.
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".vmd") std::filesystem::remove(e.path(), ec);
  QuietHost host;
  vm::Module picture(host);
  vm::PaintGalleryBitmap(picture);
  bool ok = Saved(SaveImageFile(picture, dir + "/" + vm::kGalleryBitmapName));
  for (const vm::GalleryModule& g : vm::Gallery()) {
    vm::Module m(host);
    vm::BuildModule(m, g.recipe);
    ok = Saved(SaveModuleFile(m, dir + "/" + g.name + ".vmd")) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vistamill-make-examples DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  const bool play = WriteInteractiveExample(dir + "/play.vmd");
  return WriteGallery(dir + "/gallery") && play ? 0 : 1;
}
