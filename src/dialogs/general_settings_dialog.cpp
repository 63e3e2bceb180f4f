/*
 * Builds the general settings form from two tables and writes it back into the dialog's own copy
 * of the settings. The constructor turns each table row into a control bound through fields_ to a
 * member of copy_, then adds the end life, the name and the description by hand. StoreControls is
 * the way back and has to cover both the bound controls and those three. The settings passed in
 * are only copied, so the caller reads the result from Settings().
 */
#include "dialogs/general_settings_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "qt_support/latin1.h"
#include "dialogs/hint.h"
#include "dialogs/memo_edit.h"
#include "dialogs/spin_edit.h"

namespace vm {

namespace {

// Given to MemoEdit as its limit; it must not exceed what the record's Description holds, or the
// end of a typed text would be lost on storing.
constexpr int kDescriptionLength = 255;

// The member pointer picks the field, so one loop can build and bind a control for every row.
struct ParamRow {
  const char* caption;
  const char* name;
  TValueParam TFactorySettings::*field;
  SpinLimits limits;
  int digits;
  const char* hint;
};

// Column 1 then column 2, top to bottom.
const ParamRow kParamRows[] = {
    {"Life Start:", "LifeStart", &TFactorySettings::LifeStart, kNoLimits, 6,
     "At what cycle number will this factory start."},
    {"Life On:", "LifeOn", &TFactorySettings::LifeOn, kNoLimits, 6,
     "How many cycles this factory will remain on before turning off."},
    {"Life Off:", "LifeOff", &TFactorySettings::LifeOff, kNoLimits, 6,
     "How many cycles this factory will remain off before turning back on."},
    {"Draws per: ",
     "DrawsPerCycle",
     &TFactorySettings::DrawsPerCycle,
     {0, 9999},
     4,
     "How many drawing rounds will be preformed per cycle."},
    {"Symmetry:", "Symmetry", &TFactorySettings::Symmetry, {1, 20}, 6, "The number of symmetical drawing to preform."},
    {"History: ", "HistoryLength", &TFactorySettings::HistoryLength, kNoLimits, 6,
     "The number of history draws to track before erasing can occur."},
    {"Tile X: ", "Tilex", &TFactorySettings::Tilex, kNoLimits, 6, "Size in x axis to tile the drawing."},
    {"Tile Y: ", "TileY", &TFactorySettings::TileY, kNoLimits, 6, "Size in the y axis to tile."},
};

// The same for the check boxes, whose fields are single bytes.
struct SwitchRow {
  const char* caption;
  const char* name;
  std::uint8_t TFactorySettings::*field;
  const char* hint;
};

const SwitchRow kSwitchRows[] = {
    {"Active", "Active", &TFactorySettings::Active, "Determines if the factory will run when module is running."},
    {"Active On Left Button", "ActiveOnLButtonDown", &TFactorySettings::ActiveOnLButtonDown,
     "Determines if the factory will run when selected with left mouse button."},
    {"Factory is dragable", "Dragable", &TFactorySettings::Dragable, "Determines if the factory can be moved."},
    {"Toggle Active on Click", "ToggleActiveOnClick", &TFactorySettings::ToggleActiveOnClick,
     "A click on the factory switches it between running and not running.@Hold Ctrl to click without switching."},
    {"Push Button on Click", "PushButtonOnClick", &TFactorySettings::PushButtonOnClick,
     "A click on the factory makes it draw one round, like pressing a button.@Hold Ctrl to click without drawing."},
    {"Paint Link on Click", "PaintLinkOnClick", &TFactorySettings::PaintLinkOnClick,
     "A click on the factory switches its paint link on or off: while linked it runs@and follows the strokes painted "
     "with the mouse. Hold Ctrl to click without switching."},
    {"Mirror Horizontal", "MirrorHorz", &TFactorySettings::MirrorHorz, "Mirror all drawing horizontally."},
    {"Mirror Vertical", "MirrorVert", &TFactorySettings::MirrorVert, "Mirror all drawing vertically."},
    {"Flip X/Y", "FlipXY", &TFactorySettings::FlipXY, "Mirror and flip the x and y axis of both control points."},
    {"Buffered Writes", "BufferWrites", &TFactorySettings::BufferWrites,
     "When selected buffer all writes for the cycle.@This will slow down processing, but may be needed to @achieve "
     "some effects."},
    {"Hide on drag", "HideOnDrag", &TFactorySettings::HideOnDrag,
     "When selected will cause the factory to be hidden when it is dragged."},
    {"Ignore Interactive settings", "IgnoreInteractive", &TFactorySettings::IgnoreInteractive,
     "Don't use any of the interactive settings for this factory."},
};

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QLatin1String(text), parent); }

}  // namespace

GeneralSettingsDialog::GeneralSettingsDialog(QWidget* parent, const TFactorySettings& settings)
    : SettingsDialog(parent, QStringLiteral("General Settings"), QStringLiteral("general_settings.html")),
      copy_(settings) {
  auto* group = new QGroupBox(QStringLiteral("General Settings"), this);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const ParamRow& r : kParamRows) {
    SpinEdit* edit = fields_.Param(r.name, r.field, r.hint, r.limits, r.digits);
    // Five rows to a pair of columns, the edit to the right of its caption. Index 4 (Symmetry)
    // lands in row 4, column 0, and index 5 (History) in row 0, column 2. Index 7 ends in row 2,
    // which leaves rows 3 and 4 for End Life and Name below; a ninth table row would fall on End
    // Life.
    const int column = row < 5 ? 0 : 2;
    grid->addWidget(Caption(group, r.caption), row % 5, column);
    grid->addWidget(edit, row % 5, column + 1);
    ++row;
  }
  // End Life goes in and out as a plain value, not through fields_, so this load and the store in
  // StoreControls must be kept in step.
  totalLife_ = new SpinEdit(group);
  totalLife_->setObjectName(QStringLiteral("TotalLife"));
  SetHint(totalLife_, "Cycle count at which point this factory will be completely shut down.");
  totalLife_->SetValue(copy_.TotalLife);
  grid->addWidget(Caption(group, "End Life:"), 3, 2);
  grid->addWidget(totalLife_, 3, 3);
  name_ = new QLineEdit(FromRecordText(copy_.NameEdit.str()), group);
  name_->setObjectName(QStringLiteral("NameEdit"));
  // This also cuts a longer text already in the field, so the next store writes the short name.
  name_->setMaxLength(3);
  SetHint(name_, "Three character name of the factory.");
  grid->addWidget(Caption(group, "Name"), 4, 2);
  grid->addWidget(name_, 4, 3);
  int line = 0;
  for (const SwitchRow& r : kSwitchRows) grid->addWidget(fields_.Check(r.caption, r.name, r.field, r.hint), line++, 4);
  grid->addWidget(Caption(group, "Description"), 6, 0);
  description_ = new MemoEdit(FromRecordText(copy_.Description.str()), kDescriptionLength, group);
  description_->setObjectName(QStringLiteral("Description"));
  // Tab then leaves the memo. MemoEdit counts the key as typing nothing, so a full memo still lets
  // it through.
  description_->setTabChangesFocus(true);
  SetHint(description_, "User defined description of the factory.");
  // Five rows high and four columns wide: rows 7 to 11 under the parameters, ending level with the
  // last of the twelve switches in column 4.
  grid->addWidget(description_, 7, 0, 5, 4);
  Body()->addWidget(group);
}

// Runs for Ok and Cancel alike, from SettingsDialog::done, so it writes to nothing but copy_ and
// leaves it to the caller whether the copy counts.
void GeneralSettingsDialog::StoreControls() {
  fields_.Store();
  copy_.TotalLife = totalLife_->Value();
  copy_.NameEdit.set(ToRecordText(name_->text()));
  // The memo holds at most 255 characters; PString cuts the rest.
  copy_.Description.set(ToRecordText(description_->toPlainText()));
}

}  // namespace vm
