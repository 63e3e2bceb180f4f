/*
 * Builds the form that edits one control point's settings on a private copy. Most rows come from
 * tables that pair a caption with a member pointer, so one loop makes, fills and registers the
 * edits through fields_, which later writes them back. The wall and path lists sit outside
 * fields_, so StoreControls reads them itself. The chosen path also decides which of the three
 * strength edits are in use.
 */
#include "dialogs/control_point_dialog.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

#include "dialogs/fixed_list.h"
#include "dialogs/hint_caption.h"
#include "engine/factory_dialog_rules.h"

namespace vm {

namespace {

using CP = TControlPointSettings;

// One spin edit of the form. The member pointer names the field without an object, so the tables
// can be constant and fields_ applies it to the dialog's own copy_.
struct SpinRow {
  const char* caption;
  const char* name;
  TValueParam CP::*field;
  const char* hint;
};

const SpinRow kLimitRows[] = {
    {"Min. Velocity X: ", "MinVelocityX", &CP::MinVelocityX, "Minimum x distance a control point can move per cycle."},
    {"Min. Velocity Y: ", "MinVelocityY", &CP::MinVelocityY, "Minimum y distance a control point can move per cycle."},
    {"Max. Velocity X: ", "MaxVelocityX", &CP::MaxVelocityX, "Maximum x distance a control point can move per cycle."},
    {"Max. Velocity Y: ", "MaxVelocityY", &CP::MaxVelocityY, "Maximum y distance a control point can move per cycle."},
    {"Min. Tether X: ", "MinTetherX", &CP::MinTetherX,
     "For control point one: minimum x distance from factory.@For control point two: minimum x distance from control "
     "point one."},
    {"Min. Tether Y: ", "MinTetherY", &CP::MinTetherY,
     "For control point one: minimum y distance from factory.@For control point two: minimum y distance from control "
     "point one."},
    {"Max. Tether X: ", "MaxTetherX", &CP::MaxTetherX,
     "For control point one: maximum x distance from factory.@For control point two: maximum x distance from control "
     "point one."},
    {"Max. Tether Y: ", "MaxTetherY", &CP::MaxTetherY,
     "For control point one: maximum y distance from factory.@For control point two: maximum y distance from control "
     "point one."},
    {"Mag. Channel: ", "MagneticChannel", &CP::MagneticChannel, "Magnetic channel which effects this control point."},
    {"Mag. Effect: ", "MagneticEffect", &CP::MagneticEffect, "The percentage of magnetic effect 0 - 100."},
};

// These rows appear in table order below the location rows, which the constructor adds by hand
// because each has an Offset check box under it. A row added here or in kLimitRows is shown and
// stored without further code.
const SpinRow kStartRows[] = {
    {"Friction X: ", "FrictionX", &CP::FrictionX, "Friction per cycle in x axis."},
    {"Friction Y: ", "FrictionY", &CP::FrictionY, "Friction per cycle in y axis."},
    {"Velocity X: ", "VelocityX", &CP::VelocityX, "Velocity in x axis when starting and reacting to wall."},
    {"Velocity Y: ", "VelocityY", &CP::VelocityY, "Velocity in y axis when starting and reacting to wall."},
    {"Life: ", "Life", &CP::Life, "Number of cycles to run before restarting control point."},
};

}  // namespace

// fields_ holds a reference to copy_, and each Param call reads its start value from there, so
// copy_ has to be filled from settings before the first row is made. The initialiser list does
// that ahead of the body.
ControlPointDialog::ControlPointDialog(QWidget* parent, const TControlPointSettings& settings)
    : SettingsDialog(parent, QStringLiteral("Control Point"), QStringLiteral("control_point.html")), copy_(settings) {
  auto* columns = new QHBoxLayout;
  auto* start = new QGroupBox(QStringLiteral("Start Settings"), this);
  auto* startForm = new QFormLayout(start);
  startForm->addRow(QStringLiteral("Location X: "), fields_.Param("LocX", &CP::LocX, "Starting x location."));
  startForm->addRow(fields_.Check("Offset", "LocXOffset", &CP::LocXOffset,
                                  "On means x position from factory.  Off means absolute x position."));
  startForm->addRow(QStringLiteral("Location Y: "), fields_.Param("LocY", &CP::LocY, "Starting y location."));
  startForm->addRow(fields_.Check("Offset", "LocYOffset", &CP::LocYOffset,
                                  "On means y position from factory.  Off means absolute y position."));
  for (const SpinRow& r : kStartRows)
    startForm->addRow(QLatin1String(r.caption), fields_.Param(r.name, r.field, r.hint));
  columns->addWidget(start);

  auto* limits = new QGroupBox(QStringLiteral("Limits and Control"), this);
  auto* limitForm = new QFormLayout(limits);
  for (const SpinRow& r : kLimitRows)
    limitForm->addRow(QLatin1String(r.caption), fields_.Param(r.name, r.field, r.hint));
  columns->addWidget(limits);

  auto* right = new QVBoxLayout;
  auto* reactions = new QGroupBox(QStringLiteral("Reactions"), this);
  auto* reactionForm = new QFormLayout(reactions);
  wallReaction_ = MakeFixedList(this, "WallReactionMode", kWallReactionNames, copy_.WallReactionMode,
                                "Different reactions when the control point hits the canvas edge.");
  reactionForm->addRow(QStringLiteral("Wall Reactions"), wallReaction_);
  right->addWidget(reactions);
  auto* paths = new QGroupBox(QStringLiteral("Paths"), this);
  auto* pathForm = new QFormLayout(paths);
  path_ = MakeFixedList(this, "PathCorrection", kPathCorrectionNames, copy_.PathCorrection,
                        "Different adjustments to make to the control point each cycle.");
  pathForm->addRow(path_);
  constexpr TValueParam CP::*kPathFields[] = {&CP::PathCorrStrength1, &CP::PathCorrStrength2, &CP::PathCorrStrength3};
  constexpr const char* kPathNames[] = {"PathCorrStrength1", "PathCorrStrength2", "PathCorrStrength3"};
  for (int i = 0; i < 3; ++i) {
    // Made without a hint: what a strength means depends on the chosen path, so
    // UpdatePathParameters supplies the text.
    pathParams_[i] = fields_.Param(kPathNames[i], kPathFields[i], "");
    pathForm->addRow(new HintCaption(pathParams_[i], paths), pathParams_[i]);
  }
  pathForm->addRow(QStringLiteral("Mix: "), fields_.Param("PathCorrMix", &CP::PathCorrMix,
                                                          "The percent to consider the path adjustment. 0 - 100."));
  right->addWidget(paths);
  right->addStretch();
  columns->addLayout(right);
  Body()->addLayout(columns);
  // The list already has its start value when the signal is connected, so the first state has to
  // be set by a direct call.
  UpdatePathParameters();
  connect(path_, &QComboBox::currentIndexChanged, this, &ControlPointDialog::UpdatePathParameters);
}

// A disabled edit keeps the hint it had and its value.
void ControlPointDialog::UpdatePathParameters() {
  const int path = path_->currentIndex();
  for (int i = 0; i < 3; ++i) {
    // currentIndex is -1 when nothing is selected, so the index is checked before it reaches the
    // caption table. An empty caption marks a strength the path does not use: a path with captions
    // for the first two only leaves those edits in use and disables the third.
    const std::string_view caption = path >= 0 && path < kPathCorrections ? kPathParamCaptions[path][i] : "";
    pathParams_[i]->SetInUse(!caption.empty());
    if (!caption.empty()) SetHint(pathParams_[i], caption);
  }
}

// fields_.Store covers the edits made by Param and Check; the two lists are not registered there.
// Each list's present byte goes along with it, because a list without a selection has no index
// that fits a byte.
void ControlPointDialog::StoreControls() {
  fields_.Store();
  copy_.WallReactionMode = SelectedByte(wallReaction_, copy_.WallReactionMode);
  copy_.PathCorrection = SelectedByte(path_, copy_.PathCorrection);
}

}  // namespace vm
