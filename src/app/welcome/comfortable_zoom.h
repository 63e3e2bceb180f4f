#pragma once
// The zoom a first window opens at: the largest whole zoom at which the
// canvas takes about half the screen, no more than two thirds of it either
// way (so that a canvas a little under half a screen still doubles), and at
// least 1.

#include <QSize>

namespace vm {

int ComfortableZoom(QSize canvas, QSize screen, int maxZoom);

}  // namespace vm
