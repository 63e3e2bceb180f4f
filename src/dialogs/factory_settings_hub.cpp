/*
 * Opens the settings dialogs of one factory, each on a copy of one block of its record. A click
 * reads the block afresh, runs the matching dialog modally and writes the block back only after an
 * accepted result, so the record itself carries changes from one dialog to the next. Dialogs with
 * a preview also get a scene taken at the click. The factory and its record are held by reference
 * and must outlive the hub.
 */
#include "dialogs/factory_settings_hub.h"

#include <QGridLayout>
#include <QPushButton>

#include "dialogs/colors_dialog.h"
#include "dialogs/control_point_dialog.h"
#include "dialogs/draw_settings_dialog.h"
#include "dialogs/general_settings_dialog.h"
#include "dialogs/help_request.h"
#include "dialogs/magnetics_dialog.h"
#include "engine/factory_dialog_rules.h"
#include "state/module.h"
#include "model/factory.h"
#include "runner/factory_preview.h"

namespace vm {

namespace {

// Copy-and-confirm on one block of the record: get() reads the block of a
// record, put() writes a block into one. The dialog is made on the copy and
// gives it back with its controls stored; with a scene it shows the factory
// with the copy in place beside its controls.
template <typename Dialog, typename Get, typename Put, typename... Extra>
void EditBlock(QWidget* parent, TFactoryRecord& rec, const FactoryPreviewScene* scene, Get get, Put put,
               Extra&&... extra) {
  // Read at the click, not when the hub opens: general and draw settings share r.Settings, so an
  // older copy would undo what the other dialog had kept.
  auto block = get(rec);
  const bool ok = EditWorkingCopy(block, [&](decltype(block)& copy) {
    Dialog dialog(parent, copy, extra...);
    // The preview calls this with a record of its own; put writes just the edited block into it,
    // and the factory's record stays as it was until the dialog is accepted.
    if (scene) dialog.AttachPreview(*scene, [&dialog, put](TFactoryRecord& r) { put(r, dialog.Settings()); });
    const bool accepted = dialog.exec() == QDialog::Accepted;
    copy = dialog.Settings();
    return accepted;
  });
  if (ok) put(rec, block);
}

}  // namespace

FactorySettingsHub::FactorySettingsHub(QWidget* parent, Module& module, TFactory& factory)
    : QDialog(parent), module_(module) {
  setWindowTitle(QStringLiteral("Factory Settings"));
  setFixedSize(449, 159);
  AddHelpKey(this, QStringLiteral("factory_settings.html"));
  auto* grid = new QGridLayout(this);
  TFactoryRecord& rec = factory.rec();
  const auto add = [&](const char* caption, int row, int column, auto open) {
    auto* button = new QPushButton(QLatin1String(caption), this);
    button->setObjectName(QLatin1String(caption));
    // A focused push button in a dialog would otherwise take over Enter; switched off here so that
    // Enter goes to Ok.
    button->setAutoDefault(false);
    grid->addWidget(button, row, column);
    connect(button, &QPushButton::clicked, this, open);
  };
  // The previews start from the factory as it is when the dialog opens,
  // with what earlier dialogs of this hub have kept.
  const auto previewed = [this, &factory](auto edit) {
    return [this, &factory, edit] {
      // edit runs its dialog modally, so this local scene lives until the dialog has closed.
      const FactoryPreviewScene scene = TakePreviewScene(module_, factory);
      edit(&scene);
    };
  };
  const auto settings = [](const TFactoryRecord& r) { return r.Settings; };
  const auto putSettings = [](TFactoryRecord& r, const TFactorySettings& s) { r.Settings = s; };
  add("General Settings...", 0, 0, previewed([=, this, &rec](const FactoryPreviewScene* scene) {
        EditBlock<GeneralSettingsDialog>(this, rec, scene, settings, putSettings);
      }));
  add("Draw Settings...", 1, 0, previewed([=, this, &rec](const FactoryPreviewScene* scene) {
        EditBlock<DrawSettingsDialog>(this, rec, scene, settings, putSettings);
      }));
  for (int point = 0; point < 2; ++point) {
    const char* caption = point == 0 ? "Control Point 1..." : "Control Point 2...";
    // point is captured by value because the click comes after the loop has ended; point 1 gives
    // grid row 1 and Point[1], captioned Control Point 2.
    add(caption, point, 1, previewed([this, &rec, point](const FactoryPreviewScene* scene) {
          EditBlock<ControlPointDialog>(
              this, rec, scene, [point](const TFactoryRecord& r) { return r.Point[point]; },
              [point](TFactoryRecord& r, const TControlPointSettings& p) { r.Point[point] = p; });
        }));
  }
  add("Colors...", 0, 2, [this, &rec] {
    EditBlock<ColorsDialog>(
        this, rec, nullptr, [](const TFactoryRecord& r) { return r.Colors; },
        [](TFactoryRecord& r, const TColorSettings& c) { r.Colors = c; }, module_);
  });
  add("Magnetics...", 1, 2, [this, &rec] {
    EditBlock<MagneticsDialog>(
        this, rec, nullptr, [](const TFactoryRecord& r) { return r.Magnetics; },
        [](TFactoryRecord& r, const TMagneticSettings& m) { r.Magnetics = m; });
  });
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("Ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(ok, 2, 1);
}

void OpenFactorySettingsHub(QWidget* parent, Module& module, TFactory& factory) {
  FactorySettingsHub hub(parent, module, factory);
  // The result is not used: blocks kept by the inner dialogs are already in the record, so leaving
  // the hub with Escape undoes nothing.
  hub.exec();
}

}  // namespace vm
