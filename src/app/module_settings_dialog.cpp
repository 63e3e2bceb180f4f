/*
 * Edits a working copy of the module's header and trailer, together with the program's image
 * folder, in one modal form. Small helpers create each control with its name, hint and starting
 * value, and the constructor arranges them. WriteBack is the mirror of the constructor and moves
 * every control's value back into the copy. A new setting therefore needs a member, a control with
 * its starting value, a place in a layout and a line in WriteBack.
 */
#include "app/module_settings_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "qt_support/latin1.h"

namespace vm {
namespace {

// The control is created without a parent. It gets one, and with it an owner, when the constructor
// puts it in a layout that ends up in the dialog.
QSpinBox* SpinEdit(const char* name, const char* hint, int value) {
  auto* spin = new QSpinBox;
  spin->setObjectName(QString::fromLatin1(name));
  spin->setRange(-32768, 32767);  // no limits beyond the stored 16 bits
  // The range has to be set before the value: a new QSpinBox spans 0 to 99, so a stored 500 set
  // first would be clamped to 99.
  spin->setValue(value);
  if (*hint) spin->setToolTip(QString::fromLatin1(hint));
  return spin;
}

// Any non-zero byte counts as checked, matching the way Flag reduces the box to 1 or 0 on the way
// back.
QCheckBox* CheckBox(const char* caption, const char* name, const char* hint, std::uint8_t value) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(value != 0);
  if (*hint) box->setToolTip(QString::fromLatin1(hint));
  return box;
}

QLineEdit* Edit(const char* name, const char* hint, const std::string& text, int maxLength) {
  auto* edit = new QLineEdit(FromRecordText(text));
  edit->setObjectName(QString::fromLatin1(name));
  // Longer stored text is cut to maxLength here, so the control and later WriteBack hold the
  // shortened text.
  edit->setMaxLength(maxLength);
  if (*hint) edit->setToolTip(QString::fromLatin1(hint));
  return edit;
}

// The cast loses nothing, because SpinEdit limits each box to -32768..32767, the range of int16_t.
std::int16_t Value16(const QSpinBox* spin) { return static_cast<std::int16_t>(spin->value()); }
std::uint8_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

ModuleSettingsDialog::ModuleSettingsDialog(const ModuleSettingsCopy& copy, const QString& imageFolder, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("Module Settings"));
  // A reference, not a copy: the starting values below are read straight from the caller's header.
  const TModuleHeader& h = copy.header;
  screenUpdateRate_ =
      SpinEdit("ScreenUpdateRate", "How frequently to update the screen (in cycles).", h.ScreenUpdateRate);
  autoResetTimer_ = SpinEdit("AutoResetTimer", "Time interval to reset the module.", h.AutoResetTimer);
  autoResetRate_ = SpinEdit("AutoResetRate", "Frequency to reset the module.", h.AutoResetRate);
  autoSaveRate_ = SpinEdit("AutoSaveRate", "Frequency that an image will be saved to disk.", h.AutoSaveRate);
  autoSaveName_ =
      Edit("AutoSaveName", "The first three characters of the image name that will be automatically saved to disk.",
           h.AutoSaveName.str(), 3);
  autoWallpaperRate_ =
      SpinEdit("AutoWallpaperRate", "Frequency that the image will become the desktop wallpaper.", h.AutoWallpaperRate);
  autoRun_ = CheckBox("Automatically run when loaded", "AutoRun",
                      "When the module is loaded it will automatically start running.", h.AutoRun);
  autoInteractive_ =
      CheckBox("Automatically show interactive dialog", "AutoInteractive",
               "Automatically show the interactive dialog when the module is loaded.", h.AutoInteractive);
  autoColor_ = CheckBox("Automatically show color dialog", "AutoColor",
                        "Automatically show the color dialog when the module is loaded.", h.AutoColor);
  generalTrace_ = CheckBox("General Trace", "GeneralTrace", "Turns on the general trace option.", h.GeneralTrace);
  detailTrace_ = CheckBox("Detail Trace", "DetailTrace", "Turns on the detail trace option.", h.DetailTrace);
  disableAutoRangeCalc_ =
      CheckBox("Disable auto range calc", "DisableAutoRangeCalc",
               "Keeps the steps of the interactive scroll bars instead of fitting them to the value's range.",
               h.DisableAutoRangeCalc);

  auto* numbers = new QFormLayout;
  numbers->addRow(QStringLiteral("Screen Update Rate: "), screenUpdateRate_);
  numbers->addRow(QStringLiteral("Auto Reset Timer: "), autoResetTimer_);
  numbers->addRow(QStringLiteral("Auto Reset Rate: "), autoResetRate_);
  numbers->addRow(QStringLiteral("Auto Save Rate: "), autoSaveRate_);
  numbers->addRow(QStringLiteral("Auto Save Name: "), autoSaveName_);
  numbers->addRow(QStringLiteral("Auto Wallpaper Rate: "), autoWallpaperRate_);
  auto* checks = new QVBoxLayout;
  // The order of this list is the order of the boxes on screen; a box left out would belong to no
  // layout.
  for (QCheckBox* box : {autoRun_, autoInteractive_, autoColor_, generalTrace_, detailTrace_, disableAutoRangeCalc_})
    checks->addWidget(box);
  checks->addStretch();

  auto* descGroup = new QGroupBox(QStringLiteral("Interactive Descriptions"));
  auto* descForm = new QFormLayout;
  auto* descBox = new QWidget;
  descBox->setLayout(descForm);
  // The sixteen descriptions are stored in two arrays of eight, the first in the header and the
  // second in the trailer. Index 7 reads InteractDesc[7] and is labelled "Desc 8"; index 8 reads
  // InteractDesc2[0] and is labelled "Desc 9".
  for (int i = 0; i < 16; ++i) {
    const std::string text = i < 8 ? copy.header.InteractDesc[i].str() : copy.trailer.InteractDesc2[i - 8].str();
    // Kept in a named variable so that the bytes behind constData outlive the call; Edit makes its
    // own QString from them.
    const QByteArray name = QStringLiteral("Desc%1").arg(i + 1).toLatin1();
    desc_[i] = Edit(name.constData(), "Descriptions for the interactive controls.", text, 12);
    descForm->addRow(QStringLiteral("Desc %1").arg(i + 1), desc_[i]);
  }
  auto* scroll = new QScrollArea;
  scroll->setWidget(descBox);
  // Lets the form follow the width of the scroll area, so that the edits stretch with the dialog.
  // The sixteen rows scroll instead of making the dialog taller.
  scroll->setWidgetResizable(true);
  scroll->setMinimumHeight(150);
  auto* descLayout = new QVBoxLayout(descGroup);
  descLayout->addWidget(scroll);

  // The image folder is the program's, not the module's: every module's
  // auto-saved series goes there.
  imageFolder_ = new QLineEdit(imageFolder);
  imageFolder_->setObjectName(QStringLiteral("ImageFolder"));
  imageFolder_->setToolTip(QStringLiteral("Folder of the automatically saved images (for every module)."));
  auto* browse = new QPushButton(QStringLiteral("Browse..."));
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this, QString(), imageFolder_->text());
    // An empty result means the folder dialog was cancelled; the path already in the edit then
    // stays.
    if (!dir.isEmpty()) imageFolder_->setText(dir);
  });
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(imageFolder_);
  folderRow->addWidget(browse);
  // Position 0 puts the label in front of the edit and the button that were added before it.
  folderRow->insertWidget(0, new QLabel(QStringLiteral("Image Folder: ")));

  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  // Neither button checks or stores anything. They only end exec with a result, and the values
  // wait in the controls for WriteBack.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addLayout(numbers);
  top->addLayout(checks);
  // Installing this layout on the dialog gives the widgets of the nested layouts their parent, so
  // they are deleted with the dialog.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(folderRow);
  layout->addWidget(descGroup);
  layout->addWidget(buttons);
}

// Overwrites the edited fields whatever way the dialog was closed and leaves the other fields of
// the copy as they were. Controls the user did not touch are written too, so flags come back as 0
// or 1 and over-long text comes back shortened.
void ModuleSettingsDialog::WriteBack(ModuleSettingsCopy& copy, QString& imageFolder) const {
  TModuleHeader& h = copy.header;
  h.ScreenUpdateRate = Value16(screenUpdateRate_);
  h.AutoResetTimer = Value16(autoResetTimer_);
  h.AutoResetRate = Value16(autoResetRate_);
  h.AutoSaveRate = Value16(autoSaveRate_);
  h.AutoSaveName.set(ToRecordText(autoSaveName_->text()));
  h.AutoWallpaperRate = Value16(autoWallpaperRate_);
  h.AutoRun = Flag(autoRun_);
  h.AutoInteractive = Flag(autoInteractive_);
  h.AutoColor = Flag(autoColor_);
  h.GeneralTrace = Flag(generalTrace_);
  h.DetailTrace = Flag(detailTrace_);
  h.DisableAutoRangeCalc = Flag(disableAutoRangeCalc_);
  for (int i = 0; i < 16; ++i) {
    const std::string text = ToRecordText(desc_[i]->text());
    // The same split as in the constructor: row 16 has index 15 and goes to InteractDesc2[7]. Both
    // places must change together.
    if (i < 8)
      h.InteractDesc[i].set(text);
    else
      copy.trailer.InteractDesc2[i - 8].set(text);
  }
  // The folder is handed back exactly as typed; whether it exists is not checked here.
  imageFolder = imageFolder_->text();
}

}  // namespace vm
