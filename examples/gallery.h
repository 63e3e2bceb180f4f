#pragma once
// The bundled gallery: modules made from recipes by vistamill-make-examples.

#include <string>
#include <vector>

#include "engine/module_recipe.h"

namespace vm {

struct GalleryModule {
  std::string name;  // the file is gallery/NAME.vmd
  ModuleRecipe recipe;
};

const std::vector<GalleryModule>& Gallery();

// The picture the "Bitmap" modules stamp, written beside them: gallery/NAME.
extern const char* const kGalleryBitmapName;
// Paints that picture into image buffer 0 of a module.
void PaintGalleryBitmap(Module& m);

}  // namespace vm
