/*
 * Builds the form for a factory's magnetic settings from two tables, one of numeric parameters and
 * one of switches. Each row names a member of the settings struct; fields_ makes a control for
 * that member of copy_ and writes it back when the dialog stores its controls. A further member of
 * either kind needs only a table row.
 */
#include "dialogs/magnetics_dialog.h"

#include <QBoxLayout>
#include <QFormLayout>

namespace vm {

namespace {

// The rows carry no range or digit count, so fields_.Param is called without them.
struct SpinRow {
  const char* caption;
  const char* name;
  TValueParam TMagneticSettings::*field;
  const char* hint;
};
const SpinRow kSpinRows[] = {
    {"Channel: ", "Channel", &TMagneticSettings::Channel, "The magnetic channel to use."},
    {"Strength: ", "Strength", &TMagneticSettings::Strength, "The strength of the magnetic effects."},
    {"Life On Cycles:", "LifeOn", &TMagneticSettings::LifeOn,
     "The number of cycles the magnetic effect will be on before turning off."},
    {"Life Off Cycles:", "LifeOff", &TMagneticSettings::LifeOff,
     "The number of cycles the magnetic effect will be off before turning back on."},
    {"Distance Fade: ", "FadeDistance", &TMagneticSettings::FadeDistance,
     "If not zero then the distance at which the magnetic effect will become nil."},
};

struct CheckRow {
  const char* caption;
  const char* name;
  // Named by member, so the constant table needs no settings object.
  std::uint8_t TMagneticSettings::*field;
  const char* hint;
};
const CheckRow kCheckRows[] = {
    {"Attract to control point", "AttractToCPoint", &TMagneticSettings::AttractToCPoint,
     "The magnetic pull will be to control point one rather then the factory."},
    {"Radius Pull", "RadiusPull", &TMagneticSettings::RadiusPull,
     "Pull to the edge of the distance fade rather than the center."},
    {"Allow Negitive Pull", "AllowNegPull", &TMagneticSettings::AllowNegPull,
     "Allow the magnetic pull to calculate to a negitive value."},
    {"Pull Beyond Center", "PullBeyondCenter", &TMagneticSettings::PullBeyondCenter,
     "Allow the magnetic pull to pull beyond the center."},
    {"Even XY Distribution", "EvenXYDistribution", &TMagneticSettings::EvenXYDistribution,
     "Evenly distribute the magnetic pull."},
};

}  // namespace

// Works on its own copy, so the caller's block stays unchanged while the dialog is open; the
// result is read through Settings().
MagneticsDialog::MagneticsDialog(QWidget* parent, const TMagneticSettings& settings)
    : SettingsDialog(parent, QStringLiteral("Magnetics"), QStringLiteral("magnetics.html")), copy_(settings) {
  auto* form = new QFormLayout;
  for (const SpinRow& r : kSpinRows) form->addRow(QLatin1String(r.caption), fields_.Param(r.name, r.field, r.hint));
  // A check box carries its own caption and so takes the whole form row.
  for (const CheckRow& r : kCheckRows) form->addRow(fields_.Check(r.caption, r.name, r.field, r.hint));
  Body()->addLayout(form);
}

}  // namespace vm
