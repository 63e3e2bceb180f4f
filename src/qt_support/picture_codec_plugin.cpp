// The plugin that holds Qt's image code for the renderer, which loads it only
// for a run that writes PNG or reads a picture.

#include "qt_support/picture_codec.h"

extern "C" __attribute__((visibility("default"))) const vm::PictureCodec* vistamill_picture_codec() {
  return &vm::QtPictureCodec();
}
