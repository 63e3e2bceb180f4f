// The picture codec of a program that links Qt's image code.

#include "qt_support/picture_codec.h"

namespace vm {

const PictureCodec* UsedPictureCodec(std::string&) { return &QtPictureCodec(); }

}  // namespace vm
