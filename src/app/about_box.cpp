/*
 * Paints a fixed-size frameless dialog by hand around a picture drawn by a small module in memory.
 * The constructor renders that picture once, before the dialog can appear, and every repaint
 * reuses the stored image. A mouse press, a key or the optional timer ends the dialog through
 * accept().
 */
#include "app/about_box.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "canvas/canvas.h"
#include "state/module.h"
#include "model/factory.h"
#include "platform/silent_host.h"
#include "engine/cycle_driver.h"
#include "engine/run_commands.h"

namespace vm {
namespace {

constexpr int kWidth = 321, kHeight = 113;
constexpr int kPictureSize = 97;
constexpr int kSelfCloseMs = 2500;

// The picture is drawn off screen: nothing to show, nothing to ask.
}  // namespace

// Runs the module on the calling thread, so the constructor waits until the last cycle is drawn.
QImage AboutBox::RenderPicture(int size) {
  SilentHost host;
  Module m(host);
  m.canvas.CreateImageBuffer(0, size, size);
  PositionDrawBox(m, size, size);
  m.FixedClockSeed = 21;
  const std::uint8_t drawModes[] = {2, 4, 6};
  for (std::uint8_t mode : drawModes) {
    auto f = MakeNewFactory();
    f->rec().Settings.DrawMode = mode;
    m.FactoryList.push_back(std::move(f));
  }
  try {
    RunModule(m);
    // Stops after 150 cycles or as soon as Running turns false, which bounds the number of cycles
    // the caller waits for.
    for (int i = 0; i < 150 && m.Running; ++i) RunCycle(m);
  } catch (...) {
    // Whatever was drawn so far is the picture.
  }
  QImage image(size, size, QImage::Format_RGB888);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const RGB p = m.canvas.ReadPixel(0, x, y);
      image.setPixelColor(x, y, QColor(p.r, p.g, p.b));
    }
  return image;
}

AboutBox::AboutBox(QWidget* parent, bool closesByItself)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), picture_(RenderPicture(kPictureSize)) {
  setObjectName(QStringLiteral("AboutBox"));
  setFixedSize(kWidth, kHeight);
  // The size is already fixed here, so rect().center() is (160, 56) and the box lands centred.
  // With no screen at all the position is left to the window system.
  if (const QScreen* s = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
    move(s->geometry().center() - rect().center());
  // With this as receiver, Qt drops the call if the dialog is destroyed first.
  if (closesByItself) QTimer::singleShot(kSelfCloseMs, this, &QDialog::accept);
}

void AboutBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::black);
  // A raised panel's bevel.
  p.setPen(QColor(96, 96, 96));
  p.drawLine(0, 0, kWidth - 1, 0);
  p.drawLine(0, 0, 0, kHeight - 1);
  p.setPen(QColor(32, 32, 32));
  // Drawn after the light lines, so the dark colour wins the two corners they share, top right and
  // bottom left.
  p.drawLine(0, kHeight - 1, kWidth - 1, kHeight - 1);
  p.drawLine(kWidth - 1, 0, kWidth - 1, kHeight - 1);
  // 8 + 97 + 8 = 113, so the picture has equal margins above and below.
  p.drawImage(QPoint(8, 8), picture_);

  QFont name(QStringLiteral("Arial"));
  name.setPixelSize(27);
  name.setBold(true);
  p.setFont(name);
  const QPoint at(120, 50);
  p.setPen(Qt::black);
  p.drawText(at + QPoint(4, 4), QStringLiteral("Vistamill"));
  p.setPen(Qt::white);
  p.drawText(at, QStringLiteral("Vistamill"));
  QFont version(QStringLiteral("Arial"));
  version.setPixelSize(13);
  p.setFont(version);
  p.drawText(QPoint(122, 80), QStringLiteral("Version 2.1"));
}

void AboutBox::mousePressEvent(QMouseEvent*) { accept(); }

void AboutBox::keyPressEvent(QKeyEvent*) { accept(); }

}  // namespace vm
