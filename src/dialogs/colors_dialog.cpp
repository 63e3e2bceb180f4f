/*
 * Lets the user edit a copy of the colour settings and see the colour table they produce. Values
 * pass from the copy into the swatches and spin edits once, in the constructor. From then on
 * ReCalc carries them the other way: StoreControls writes the controls into the copy,
 * RecalcColorRange works on that copy, and the preview repaints from its ColorArray. Picking a
 * colour ends in ReCalc too, while a typed variance or life shows in the preview only at the next
 * ReCalc.
 */
#include "dialogs/colors_dialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "engine/color_range.h"
#include "state/module.h"

namespace vm {

namespace {

// A Colour holds red in its lowest byte, then green, then blue, the reverse of the usual RRGGBB
// notation: 0xFF8000 gives red 0, green 128, blue 255. FromQColor packs the bytes in the same
// order, so the two must change together.
QColor ToQColor(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
Colour FromQColor(const QColor& c) {
  return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) | (static_cast<Colour>(c.blue()) << 16);
}

constexpr SpinLimits kVarianceLimits{0, 255};
constexpr const char* kVarianceHint = "Select the amount of color variance per cycle 0 - 255.";
constexpr const char* kSwatchHint = "Double click to change color.";

// Used instead of fields_.Param because the variances are plain 16-bit numbers without a value
// control, and seven of them are array elements, which a pointer to member cannot name.
SpinEdit* VarianceEdit(QWidget* parent, const QString& name, std::int16_t value) {
  auto* edit = new SpinEdit(parent, kVarianceLimits, 3);
  edit->setObjectName(name);
  SetHint(edit, kVarianceHint);
  edit->SetValue(value);
  return edit;
}

}  // namespace

ColorSwatch::ColorSwatch(QWidget* parent, Colour colour) : QPushButton(parent) {
  setFixedSize(41, 25);
  setAutoDefault(false);
  SetHint(this, kSwatchHint);
  SetValue(colour);
}

void ColorSwatch::SetValue(Colour colour) {
  // Keeps only the three colour bytes, so Value() has a zero top byte whatever was passed in.
  colour_ = colour & 0xFFFFFF;
  setStyleSheet(
      QStringLiteral("QPushButton { background: %1; border: 1px solid gray; }").arg(ToQColor(colour_).name()));
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
  // The button handles the release first, so it is no longer drawn as pressed when a slot of
  // Released opens a modal colour dialog.
  QPushButton::mouseReleaseEvent(event);
  emit Released();
}

ColorsDialog::ColorsDialog(QWidget* parent, const TColorSettings& settings, Module& module)
    : SettingsDialog(parent, QStringLiteral("Colors"), QStringLiteral("colors.html")),
      copy_(settings),
      module_(module) {
  preview_ = new QWidget(this);
  preview_->setObjectName(QStringLiteral("PaintBox1"));
  preview_->setFixedSize(409, 57);
  // The preview is a plain QWidget without a paint method of its own; eventFilter does its
  // painting.
  preview_->installEventFilter(this);
  Body()->addWidget(preview_);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Color"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Variance"), this), 1, 0);
  for (int i = 0; i < 7; ++i) {
    elements_[i] = new ColorSwatch(this, copy_.Element[i]);
    elements_[i]->setObjectName(QStringLiteral("Element%1").arg(i + 1));
    variances_[i] = VarianceEdit(this, QStringLiteral("Variance%1").arg(i + 1), copy_.Variance[i]);
    grid->addWidget(elements_[i], 0, i + 1);
    grid->addWidget(variances_[i], 1, i + 1);
  }
  hilight_ = new ColorSwatch(this, copy_.Hilight);
  hilight_->setObjectName(QStringLiteral("Hilight"));
  hilightVariance_ = VarianceEdit(this, QStringLiteral("HilightVariance"), copy_.HilightVariance);
  grid->addWidget(new QLabel(QStringLiteral("Hilight"), this), 2, 0);
  grid->addWidget(hilight_, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Variance"), this), 2, 2);
  grid->addWidget(hilightVariance_, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("Life On Cycles:"), this), 3, 0, 1, 2);
  grid->addWidget(fields_.Param("Life", &TColorSettings::Life, "Number of cycles it takes to use all colors in range.",
                                {1, 32000}, 5),
                  3, 2, 1, 2);
  grid->addWidget(fields_.Check("Blend Colors", "BlendColors", &TColorSettings::BlendColors,
                                "On blends colors, off results in hard color change."),
                  3, 4, 1, 2);
  auto* recalc = new QPushButton(QStringLiteral("ReCalc"), this);
  recalc->setObjectName(QStringLiteral("ReCalc"));
  recalc->setAutoDefault(false);
  SetHint(recalc, "Recalculate the color range sample.");
  connect(recalc, &QPushButton::clicked, this, &ColorsDialog::ReCalc);
  grid->addWidget(recalc, 3, 6, 1, 2);
  Body()->addLayout(grid);

  for (ColorSwatch* swatch : elements_)
    connect(swatch, &ColorSwatch::Released, this, [this, swatch] { ChooseSwatchColour(swatch); });
  connect(hilight_, &ColorSwatch::Released, this, [this] { ChooseSwatchColour(hilight_); });
  // Must come last, since it reads every control created above. It also builds the table for the
  // first paint.
  ReCalc();
}

void ColorsDialog::StoreControls() {
  for (int i = 0; i < 7; ++i) {
    copy_.Element[i] = elements_[i]->Value();
    copy_.Variance[i] = variances_[i]->Value();
  }
  copy_.Hilight = hilight_->Value();
  copy_.HilightVariance = hilightVariance_->Value();
  fields_.Store();
}

void ColorsDialog::ReCalc() {
  // The range is computed from the copy, so the controls have to be stored first.
  StoreControls();
  RecalcColorRange(module_.Rng, copy_);
  preview_->update();
}

// The colour dialog offers the seven range colours as its custom colours.
void ColorsDialog::ChooseSwatchColour(ColorSwatch* swatch) {
  for (int i = 0; i < 7; ++i) QColorDialog::setCustomColor(i, ToQColor(elements_[i]->Value()));
  const QColor chosen = QColorDialog::getColor(ToQColor(swatch->Value()), this, QStringLiteral("Color"));
  // Cancelling the colour dialog returns an invalid colour; the swatch and the table then stay as
  // they are.
  if (!chosen.isValid()) return;
  swatch->SetValue(FromQColor(chosen));
  ReCalc();
}

// The preview: one line two pixels wide per table entry, top to bottom.
bool ColorsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched != preview_ || event->type() != QEvent::Paint) return SettingsDialog::eventFilter(watched, event);
  QPainter painter(preview_);
  for (int i = 0; i < kColorArraySize; ++i)
    painter.fillRect(2 * i, 0, 2, preview_->height(), ToQColor(copy_.ColorArray[i]));
  // Returning true ends the handling of this paint event. Entry 10, for example, has filled x 20
  // and 21.
  return true;
}

}  // namespace vm
