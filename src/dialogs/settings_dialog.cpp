/*
 * Provides the frame the settings dialogs share: a column for their controls, a preview beside it
 * when one is attached, a hint line and the two buttons. A derived dialog fills the body and
 * overrides StoreControls, which is called here to bring its working copy up to date. With a
 * preview attached, an edit raises Changed, which starts a short delay, and its end stores the
 * controls and restarts the preview. An event filter on the child widgets keeps the hint line on
 * the control under the mouse or with the focus.
 */
#include "dialogs/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/help_request.h"
#include "dialogs/hint.h"
#include "dialogs/preview_canvas.h"
#include "dialogs/spin_edit.h"
#include "dialogs/value_control_dialog.h"
#include "engine/value_control_dialog_rules.h"

namespace vm {

namespace {

constexpr const char* kNoHint = "Point at a control to read what it does; F1 opens the help on this dialog.";
constexpr int kHintLines = 2;
// Typing a number is several changes; the preview starts over once they pause.
constexpr int kPreviewDelayMs = 150;

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent, const QString& caption, const QString& helpPage) : QDialog(parent) {
  setWindowTitle(caption);
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  body_ = new QVBoxLayout;
  side_ = new QVBoxLayout;
  row->addLayout(body_);
  row->addLayout(side_);
  outer->addLayout(row);
  hintText_ = QLatin1String(kNoHint);
  hintLine_ = new QLabel(hintText_, this);
  hintLine_->setObjectName(QStringLiteral("HintLine"));
  // The line takes the dialog's width and never widens it; a hint takes up
  // to two lines and a longer one is cut at its end (the tooltip has it whole).
  hintLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  hintLine_->setFrameShape(QFrame::StyledPanel);
  // With a line spacing of 16 and a frame of 1 this gives 32 + 2 + 4 = 38 pixels. The fixed height
  // keeps the dialog from jumping as hints of one and two lines alternate.
  hintLine_->setFixedHeight(kHintLines * hintLine_->fontMetrics().lineSpacing() + 2 * hintLine_->frameWidth() + 4);
  outer->addWidget(hintLine_);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setObjectName(QStringLiteral("Ok"));
  cancel->setObjectName(QStringLiteral("Cancel"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  outer->addLayout(buttons);
  // The dialog keeps the size its contents ask for and follows them when that changes.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  AddHelpKey(this, helpPage);
  previewDelay_.setSingleShot(true);
  previewDelay_.setInterval(kPreviewDelayMs);
  connect(&previewDelay_, &QTimer::timeout, this, &SettingsDialog::RestartPreview);
}

// Ok and Cancel both end here and the controls are stored for either; the result tells them apart.
// The delay is stopped before the preview, so no pending restart can set it going again.
void SettingsDialog::done(int result) {
  StoreControls();
  previewDelay_.stop();
  if (preview_) preview_->Stop();
  QDialog::done(result);
}

void SettingsDialog::ConnectValueControl(SpinEdit* edit, std::function<TValueControl()> get,
                                         std::function<void(TValueControl)> set) {
  connect(edit, &SpinEdit::DoubleClicked, this, [this, edit, get, set = std::move(set)] {
    if (!edit->isEnabled()) return;
    TValueControl control = get();
    if (!EditValueControl(this, control, edit->Limits(), edit->Value())) return;
    set(control);
    ShowValueSources();
    emit Changed();
  });
  // Moved only now, after the handler above has taken its own copy of get.
  valueEdits_.emplace_back(edit, std::move(get));
  ShowValueSources();
}

void SettingsDialog::ShowValueSources() {
  for (const auto& [edit, get] : valueEdits_) {
    // Type 0 and types from kValueTypes up clear the source; the check also guards the index into
    // the names.
    const int type = get().ValueChangeType;
    edit->SetSource(type > 0 && type < kValueTypes ? HintText(kValueTypeNames[type]) : QString());
  }
  if (hintSource_) ShowHintOf(hintSource_);
}

// Call this once the dialog's controls exist: WatchChanges connects just the children present now,
// and RestartPreview runs StoreControls at once.
void SettingsDialog::AttachPreview(const FactoryPreviewScene& scene, std::function<void(TFactoryRecord&)> writeCopy) {
  preview_ = new PreviewCanvas(this, scene);
  side_->addWidget(preview_);
  side_->addStretch();
  writeCopy_ = std::move(writeCopy);
  WatchChanges();
  // Each start begins the countdown anew, so changes at 0, 100 and 200 ms lead to one restart at
  // 350 ms.
  connect(this, &SettingsDialog::Changed, &previewDelay_, qOverload<>(&QTimer::start));
  RestartPreview();
}

// Every kind of control the dialogs edit their copy with.
void SettingsDialog::WatchChanges() {
  for (auto* edit : findChildren<QLineEdit*>()) connect(edit, &QLineEdit::textChanged, this, &SettingsDialog::Changed);
  for (auto* list : findChildren<QComboBox*>())
    connect(list, &QComboBox::currentIndexChanged, this, &SettingsDialog::Changed);
  for (auto* box : findChildren<QCheckBox*>()) connect(box, &QCheckBox::toggled, this, &SettingsDialog::Changed);
  for (auto* memo : findChildren<QPlainTextEdit*>())
    connect(memo, &QPlainTextEdit::textChanged, this, &SettingsDialog::Changed);
}

void SettingsDialog::RestartPreview() {
  if (!preview_ || !preview_->Preview().Scene().Record) return;
  StoreControls();
  // The edited block goes into a fresh copy of the scene's record, which itself stays as it was
  // while the user tries settings.
  auto record = std::make_unique<TFactoryRecord>(*preview_->Preview().Scene().Record);
  writeCopy_(*record);
  preview_->Show(*record);
}

void SettingsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The line's width is known now.
  ShowHintOf(focusWidget());
  if (watchingHints_) return;
  watchingHints_ = true;
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::FocusIn:
      ShowHintOf(w);
      break;
    case QEvent::Leave:
      // Off a control, the line returns to the one with the focus, or to the general text if there
      // is none.
      ShowHintOf(focusWidget());
      break;
    case QEvent::ToolTipChange:
      if (w == hintSource_) ShowHintOf(w);
      break;
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void SettingsDialog::ShowHintOf(QWidget* w) {
  hintSource_ = w;
  auto* edit = qobject_cast<SpinEdit*>(w);
  const QString hint = edit ? edit->HintWithSource() : w ? w->toolTip() : QString();
  QString text = HintOnOneLine(hint);
  if (text.trimmed().isEmpty()) text = QLatin1String(kNoHint);
  hintText_ = text;
  hintLine_->setToolTip(hint);
  hintLine_->setText(FitHint(text, hintLine_->fontMetrics(), hintLine_->contentsRect().width(), kHintLines));
}

}  // namespace vm
