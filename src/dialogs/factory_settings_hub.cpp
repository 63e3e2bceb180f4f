#include "dialogs/factory_settings_hub.h"

#include <QGridLayout>
#include <QPushButton>

#include "dialogs/colors_dialog.h"
#include "dialogs/control_point_dialog.h"
#include "dialogs/draw_settings_dialog.h"
#include "dialogs/general_settings_dialog.h"
#include "dialogs/magnetics_dialog.h"
#include "engine/factory_dialog_rules.h"
#include "state/module.h"
#include "model/factory.h"

namespace vm {

namespace {

// Copy-and-confirm on one block: get() reads the factory's block, set() writes
// the confirmed copy back. The dialog is made on the copy and gives it back
// with its controls stored.
template <typename Dialog, typename Get, typename Set, typename... Extra>
void EditBlock(QWidget* parent, Get get, Set set, Extra&&... extra) {
  auto block = get();
  const bool ok = EditWorkingCopy(block, [&](decltype(block)& copy) {
    Dialog dialog(parent, copy, extra...);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    copy = dialog.Settings();
    return accepted;
  });
  if (ok) set(block);
}

}  // namespace

FactorySettingsHub::FactorySettingsHub(QWidget* parent, Module& module, TFactory& factory)
    : QDialog(parent), module_(module) {
  setWindowTitle(QStringLiteral("Factory Settings"));
  setFixedSize(449, 159);
  auto* grid = new QGridLayout(this);
  TFactoryRecord& rec = factory.rec();
  const auto add = [&](const char* caption, int row, int column, auto open) {
    auto* button = new QPushButton(QLatin1String(caption), this);
    button->setObjectName(QLatin1String(caption));
    button->setAutoDefault(false);
    grid->addWidget(button, row, column);
    connect(button, &QPushButton::clicked, this, open);
  };
  const auto settings = [&rec] { return rec.Settings; };
  const auto setSettings = [&rec](const TFactorySettings& s) { rec.Settings = s; };
  add("General Settings...", 0, 0, [=, this] { EditBlock<GeneralSettingsDialog>(this, settings, setSettings); });
  add("Draw Settings...", 1, 0, [=, this] { EditBlock<DrawSettingsDialog>(this, settings, setSettings); });
  for (int point = 0; point < 2; ++point) {
    const char* caption = point == 0 ? "Control Point 1..." : "Control Point 2...";
    add(caption, point, 1, [this, &rec, point] {
      EditBlock<ControlPointDialog>(
          this, [&rec, point] { return rec.Point[point]; },
          [&rec, point](const TControlPointSettings& p) { rec.Point[point] = p; });
    });
  }
  add("Colors...", 0, 2, [this, &rec] {
    EditBlock<ColorsDialog>(
        this, [&rec] { return rec.Colors; }, [&rec](const TColorSettings& c) { rec.Colors = c; }, module_);
  });
  add("Magnetics...", 1, 2, [this, &rec] {
    EditBlock<MagneticsDialog>(
        this, [&rec] { return rec.Magnetics; }, [&rec](const TMagneticSettings& m) { rec.Magnetics = m; });
  });
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("Ok"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  grid->addWidget(ok, 2, 1);
}

void OpenFactorySettingsHub(QWidget* parent, Module& module, TFactory& factory) {
  FactorySettingsHub hub(parent, module, factory);
  hub.exec();
}

}  // namespace vm
