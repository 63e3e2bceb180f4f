/*
 * Edits a factory's draw type and its effect levels on a private copy of the settings. A single
 * set of level controls serves all levels: LoadLevel fills it from the copy, StoreLevel writes it
 * back, and currentLevel_ says which level is on screen, so storing has to come before that index
 * changes. The Refresh methods turn list choices into enabled edits and hints, while the Choose
 * methods pull numbers into the chosen entry's range. After an effect is picked, the dialog may
 * offer values that make it visible, worked out from the copy after a store.
 */
#include "dialogs/draw_settings_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/fixed_list.h"
#include "dialogs/hint.h"
#include "dialogs/hint_caption.h"
#include "dialogs/spin_edit.h"
#include "draw/draw_type_texts.h"
#include "effects/effect_texts.h"
#include "effects/level_texts.h"
#include "qt_support/latin1.h"

namespace vm {

namespace {

using S = TFactorySettings;

// Member pointers let loops reach the numbered fields by index: entry 0 is DrawStrength1. These
// fields hold one value and one control, whereas the TValueArray fields below carry a control per
// level.
constexpr TValueParam S::*kDrawStrengths[] = {&S::DrawStrength1, &S::DrawStrength2, &S::DrawStrength3,
                                              &S::DrawStrength4, &S::DrawStrength5};
constexpr TValueArray S::*kPercents[] = {&S::Effect1Percent1, &S::Effect1Percent2, &S::Effect1Percent3,
                                         &S::Effect1Percent4, &S::Effect1Percent5};
constexpr TValueArray S::*kObjectVals[] = {&S::Effect1ObjectVal1, &S::Effect1ObjectVal2, &S::Effect1ObjectVal3,
                                           &S::Effect1ObjectVal4};

// A text parameter: window colour while in use, black while disabled.
void SetTextInUse(QLineEdit* edit, bool inUse) {
  edit->setEnabled(inUse);
  edit->setStyleSheet(inUse ? QString() : QStringLiteral("QLineEdit { background: black; color: gray; }"));
}

// The list's hint becomes the chosen entry's text; an entry without one leaves
// the hint as it was.
void SetListHint(QComboBox* list, std::string_view text) {
  if (!text.empty()) SetHint(list, text);
}

// Lays the captions in row 0 and the list and edits in row 1, with the cell above the list left
// free. The column after the last edit takes the spare width. Five edits fill columns 1 to 5,
// column 6 stretches, and the text parameter in row 2 spans all 7.
template <std::size_t N>
QGroupBox* Group(QWidget* parent, const char* title, QComboBox* list, const std::array<SpinEdit*, N>& edits,
                 QLineEdit* text = nullptr) {
  auto* group = new QGroupBox(QLatin1String(title), parent);
  auto* grid = new QGridLayout(group);
  grid->addWidget(list, 1, 0);
  for (std::size_t i = 0; i < N; ++i) {
    grid->addWidget(new HintCaption(edits[i], group), 0, static_cast<int>(i) + 1);
    grid->addWidget(edits[i], 1, static_cast<int>(i) + 1);
  }
  grid->setColumnStretch(static_cast<int>(N) + 1, 1);
  if (text) grid->addWidget(text, 2, 0, 1, static_cast<int>(N) + 2);
  return group;
}

}  // namespace

DrawSettingsDialog::DrawSettingsDialog(QWidget* parent, const TFactorySettings& settings)
    : SettingsDialog(parent, QStringLiteral("Draw Settings"), QStringLiteral("draw_settings.html")), copy_(settings) {
  BuildDrawType();
  BuildLevel();
  // Show: level 0 into the level controls, the draw type and its parameters,
  // then the draw type, effect and destination refreshes. The modifier value
  // keeps its designed state until the first change.
  LoadLevel(0);
  RefreshDrawType();
  RefreshEffect();
  RefreshDestination();
  // Only the user's choices reach these: loading a level blocks the lists'
  // signals, so opening the dialog changes no value.
  connect(drawMode_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::Refresh);
  connect(drawMode_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::ChooseDrawType);
  connect(effectType_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::Refresh);
  connect(effectType_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::ChooseEffect);
  // Qt calls the slots of one signal in the order they were connected. The offer therefore comes
  // after ChooseEffect and is worked out from values already pulled into the new effect's range.
  connect(effectType_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::OfferVisibleEffect);
  connect(modType_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::Refresh);
  connect(objectType_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::Refresh);
  connect(objectType_, &QComboBox::currentIndexChanged, this, &DrawSettingsDialog::WithdrawOffer);
  connect(tabs_, &QTabBar::currentChanged, this, &DrawSettingsDialog::SelectLevel);
}

void DrawSettingsDialog::BuildDrawType() {
  drawMode_ = MakeFixedList(this, "DrawMode", kDrawTypeNames, copy_.DrawMode, "Different drawing types and shapes.");
  for (std::size_t i = 0; i < drawStrength_.size(); ++i) {
    auto* edit = new SpinEdit(this);
    edit->setObjectName(QStringLiteral("DrawStrength%1").arg(i + 1));
    edit->SetValue((copy_.*kDrawStrengths[i]).value);
    // Captured by value, since the lambdas run long after this loop has ended. They write the
    // control straight into copy_, so StoreControls has only the plain value left to store.
    const auto field = kDrawStrengths[i];
    ConnectValueControl(
        edit, [this, field] { return (copy_.*field).control; },
        [this, field](TValueControl c) { (copy_.*field).control = c; });
    drawStrength_[i] = edit;
  }
  drawStrength6_ = new QLineEdit(FromRecordText(copy_.DrawStrength6.str()), this);
  drawStrength6_->setObjectName(QStringLiteral("DrawStrength6"));
  drawStrength6_->setMaxLength(100);
  Body()->addWidget(Group(this, "Drawing Type", drawMode_, drawStrength_, drawStrength6_));
}

// Makes one edit that serves every level. The lambdas read currentLevel_ when they are called, not
// when they are made, so a control chosen after a tab change lands in the level then shown. The
// value itself is left to LoadLevel.
SpinEdit* DrawSettingsDialog::LevelEdit(const char* name, TValueArray S::*field, std::string_view hint) {
  auto* edit = new SpinEdit(this);
  edit->setObjectName(QLatin1String(name));
  edit->SetInUse(true);
  SetHint(edit, hint);
  ConnectValueControl(
      edit, [this, field] { return (copy_.*field).control[currentLevel_]; },
      [this, field](TValueControl c) { (copy_.*field).control[currentLevel_] = c; });
  return edit;
}

void DrawSettingsDialog::BuildLevel() {
  auto* panel = new QGroupBox(this);
  auto* column = new QVBoxLayout(panel);
  auto* descRow = new QHBoxLayout;
  descRow->addWidget(new QLabel(QStringLiteral("Description: "), panel));
  effectDesc_ = new QLineEdit(panel);
  effectDesc_->setObjectName(QStringLiteral("Effect1Desc"));
  effectDesc_->setMaxLength(50);
  SetHint(effectDesc_, "User description area for effect levels.");
  descRow->addWidget(effectDesc_);
  column->addLayout(descRow);

  effectType_ = MakeFixedList(panel, "Effect1Type", kEffectNames, 0, "Different effects and functions.");
  static constexpr const char* kPercentNames[] = {"Effect1Percent1", "Effect1Percent2", "Effect1Percent3",
                                                  "Effect1Percent4", "Effect1Percent5"};
  for (std::size_t i = 0; i < percent_.size(); ++i) percent_[i] = LevelEdit(kPercentNames[i], kPercents[i]);
  percent6_ = new QLineEdit(panel);
  percent6_->setObjectName(QStringLiteral("Effect1Percent6"));
  percent6_->setMaxLength(255);
  column->addWidget(Group(panel, "Effects and Functions", effectType_, percent_, percent6_));

  modType_ = MakeFixedList(panel, "Effect1FuncResultModType", kModifierNames, 0,
                           "Different ways of manipulating a function result value.");
  modVal_ =
      LevelEdit("Effect1FuncResultModVal", &S::Effect1FuncResultModVal, "Additional function result modifing value.");
  column->addWidget(Group(panel, "Function Result Modifiers", modType_, std::array{modVal_}));

  objectType_ =
      MakeFixedList(panel, "Effect1ObjectType", kDestinationNames, 0, "Where to apply the function result value.");
  static constexpr const char* kObjectNames[] = {"Effect1ObjectVal1", "Effect1ObjectVal2", "Effect1ObjectVal3",
                                                 "Effect1ObjectVal4"};
  for (std::size_t i = 0; i < objectVal_.size(); ++i) objectVal_[i] = LevelEdit(kObjectNames[i], kObjectVals[i]);
  column->addWidget(Group(panel, "Destination Control", objectType_, objectVal_));

  visibleOffer_ = new QWidget(panel);
  visibleOffer_->setObjectName(QStringLiteral("VisibleOffer"));
  auto* offerRow = new QHBoxLayout(visibleOffer_);
  offerRow->setContentsMargins(0, 0, 0, 0);
  visibleOfferText_ = new QLabel(visibleOffer_);
  visibleOfferText_->setWordWrap(true);
  offerRow->addWidget(visibleOfferText_, 1);
  auto* makeVisible = new QPushButton(QStringLiteral("Make it visible"), visibleOffer_);
  makeVisible->setObjectName(QStringLiteral("MakeVisible"));
  makeVisible->setAutoDefault(false);
  SetHint(makeVisible, "Sets the destination and the parameter values shown; Cancel still undoes it.");
  connect(makeVisible, &QPushButton::clicked, this, &DrawSettingsDialog::MakeEffectVisible);
  offerRow->addWidget(makeVisible);
  visibleOffer_->hide();
  column->addWidget(visibleOffer_);
  Body()->addWidget(panel);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("LevelSelectTab"));
  // The bar makes its first tab current and signals it. SelectLevel is not connected yet at this
  // point; if it were, it would store the still blank controls over a level of the copy.
  for (int i = 1; i <= kEffectLevels; ++i) tabs_->addTab(QStringLiteral("Level %1").arg(i));
  Body()->addWidget(tabs_);
  auto* shifts = new QHBoxLayout;
  auto* up = new QPushButton(QStringLiteral("<<<<< Shift Up <<<<<"), this);
  auto* down = new QPushButton(QStringLiteral(">>>>> Shift Down >>>>>"), this);
  up->setObjectName(QStringLiteral("ShiftUp"));
  down->setObjectName(QStringLiteral("ShiftDown"));
  up->setAutoDefault(false);
  down->setAutoDefault(false);
  SetHint(up, "Move the current effect up one level.");
  SetHint(down, "Move the current effect down one level.");
  connect(up, &QPushButton::clicked, this, &DrawSettingsDialog::ShiftUp);
  connect(down, &QPushButton::clicked, this, &DrawSettingsDialog::ShiftDown);
  shifts->addWidget(up);
  shifts->addWidget(down);
  Body()->addLayout(shifts);
}

// Puts one level of the copy on screen and makes it the current one. What the controls held before
// is lost unless StoreLevel ran first. The lists change silently, so callers that need enabled
// edits and hints to match call the Refresh methods themselves.
void DrawSettingsDialog::LoadLevel(int level) {
  const EffectLevelForm f = LoadEffectLevel(copy_, level);
  const QSignalBlocker b1(effectType_), b2(modType_), b3(objectType_);
  effectDesc_->setText(FromRecordText(f.Desc));
  // A stored type past the end of the list selects nothing: with 40 entries, 39 picks the last and
  // 40 gives -1. RefreshEffect then takes the effect as unknown and disables its parameters.
  effectType_->setCurrentIndex(f.Type < effectType_->count() ? f.Type : -1);
  for (std::size_t i = 0; i < percent_.size(); ++i) percent_[i]->SetValue(f.Percent[i]);
  percent6_->setText(FromRecordText(f.Percent6));
  modType_->setCurrentIndex(f.ModType < modType_->count() ? f.ModType : -1);
  modVal_->SetValue(f.ModVal);
  objectType_->setCurrentIndex(f.ObjectType < objectType_->count() ? f.ObjectType : -1);
  for (std::size_t i = 0; i < objectVal_.size(); ++i) objectVal_[i]->SetValue(f.ObjectVal[i]);
  currentLevel_ = level;
  ShowValueSources();
  WithdrawOffer();
}

// Gathers the controls into a fresh form and hands it over as a whole, so its fields have to be
// filled here. The stored level is read first because a list may show no selection for a type it
// does not know, and SelectedByte is given the old byte along with the list.
void DrawSettingsDialog::StoreLevel(int level) {
  const EffectLevelForm stored = LoadEffectLevel(copy_, level);
  EffectLevelForm f;
  f.Desc = ToRecordText(effectDesc_->text());
  f.Type = SelectedByte(effectType_, static_cast<std::uint8_t>(stored.Type));
  for (std::size_t i = 0; i < percent_.size(); ++i) f.Percent[i] = percent_[i]->Value();
  f.Percent6 = ToRecordText(percent6_->text());
  f.ModType = SelectedByte(modType_, static_cast<std::uint8_t>(stored.ModType));
  f.ModVal = modVal_->Value();
  f.ObjectType = SelectedByte(objectType_, static_cast<std::uint8_t>(stored.ObjectType));
  for (std::size_t i = 0; i < objectVal_.size(); ++i) f.ObjectVal[i] = objectVal_[i]->Value();
  StoreEffectLevel(f, copy_, level);
}

// The tab bar has already moved when this runs, so the level being left is known only from
// currentLevel_. Refresh follows because LoadLevel blocks the lists' signals.
void DrawSettingsDialog::SelectLevel(int level) {
  StoreLevel(currentLevel_);
  LoadLevel(level);
  Refresh();
}

void DrawSettingsDialog::ShiftUp() { Shift(-1); }
void DrawSettingsDialog::ShiftDown() { Shift(+1); }

// The shown level changes places with its neighbour and stays on screen on
// its new tab.
void DrawSettingsDialog::Shift(int toward) {
  const int target = currentLevel_ + toward;
  if (target < 0 || target >= kEffectLevels) return;
  StoreLevel(currentLevel_);
  SwapEffectLevels(copy_, currentLevel_, target);
  // The controls still show the moved effect while the copy now holds the neighbour at this level,
  // and the tab change below makes SelectLevel store the controls once more. Reloading first makes
  // that store write back what is already there. Moving A from level 0 down over B: the copy
  // becomes B, A; B is loaded; the tab change stores B at 0 and loads A from 1.
  LoadLevel(tabs_->currentIndex());
  tabs_->setCurrentIndex(target);
}

// Only the level on screen needs storing, since SelectLevel stored the others as they were left.
// Value controls do not appear here because their lambdas write to the copy at once.
void DrawSettingsDialog::StoreControls() {
  StoreLevel(currentLevel_);
  copy_.DrawMode = SelectedByte(drawMode_, copy_.DrawMode);
  for (std::size_t i = 0; i < drawStrength_.size(); ++i) (copy_.*kDrawStrengths[i]).value = drawStrength_[i]->Value();
  copy_.DrawStrength6.set(ToRecordText(drawStrength6_->text()));
}

void DrawSettingsDialog::Refresh() {
  RefreshDrawType();
  RefreshEffect();
  RefreshModifier();
  RefreshDestination();
}

void DrawSettingsDialog::RefreshDrawType() {
  const int mode = drawMode_->currentIndex();
  const std::array<bool, 6> used = DrawTypeParamsUsed(mode);
  // Index 0 counts as no draw type, unlike in the effect, modifier and destination lists, where 0
  // is a valid entry. For it, and for no selection, all six parameters are disabled and given
  // empty hints.
  const bool known = mode >= 1 && mode < kDrawTypes;
  if (known) SetListHint(drawMode_, kDrawTypeTexts[mode].Description);
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string_view hint = known && used[i] ? kDrawTypeTexts[mode].ParamHints[i] : "";
    if (i < drawStrength_.size()) {
      drawStrength_[i]->SetInUse(known && used[i]);
      SetHint(drawStrength_[i], hint);
    } else {
      SetTextInUse(drawStrength6_, known && used[i]);
      SetHint(drawStrength6_, hint);
    }
  }
}

void DrawSettingsDialog::RefreshEffect() {
  const int type = effectType_->currentIndex();
  const bool known = type >= 0 && type < kEffectKinds;
  if (known) SetListHint(effectType_, kEffectTexts[type].Hint);
  for (std::size_t i = 0; i < 6; ++i) {
    // The caption does double duty: it is the edit's hint, and an empty one marks a parameter the
    // effect does not use. An unknown effect yields empty captions throughout and so disables all
    // six.
    const std::string_view caption = known ? kEffectTexts[type].Captions[i] : "";
    if (i < percent_.size()) {
      percent_[i]->SetInUse(!caption.empty());
      SetHint(percent_[i], caption);
    } else {
      SetTextInUse(percent6_, !caption.empty());
      SetHint(percent6_, caption);
    }
  }
}

void DrawSettingsDialog::RefreshModifier() {
  const int type = modType_->currentIndex();
  const bool known = type >= 0 && type < kModifierKinds;
  if (known) SetListHint(modType_, kModifierHints[type]);
  const std::string_view caption = known ? kModifierAmountCaptions[type] : "";
  modVal_->SetInUse(!caption.empty());
  SetHint(modVal_, caption);
}

void DrawSettingsDialog::RefreshDestination() {
  const int type = objectType_->currentIndex();
  const bool known = type >= 0 && type < kDestinationKinds;
  if (known) SetListHint(objectType_, kDestinationHints[type]);
  for (std::size_t i = 0; i < objectVal_.size(); ++i) {
    // A disabled value edit is still stored: StoreLevel reads all of them without regard to use.
    const std::string_view caption = known ? kDestinationCaptions[type][i] : "";
    objectVal_[i]->SetInUse(!caption.empty());
    SetHint(objectVal_[i], caption);
  }
}

namespace {

// Lists only what differs, numbered from 1 as the field names are: Percent[1] going from 0 to 50
// reads "parameter 2 = 50". A changed destination decides the opening sentence even when
// parameters change too.
QString OfferText(const EffectLevelForm& from, const EffectLevelForm& to) {
  QStringList changes;
  if (to.ObjectType != from.ObjectType)
    changes << QStringLiteral("destination \"%1\"").arg(FromRecordText(std::string(kDestinationNames[to.ObjectType])));
  for (std::size_t i = 0; i < to.Percent.size(); ++i)
    if (to.Percent[i] != from.Percent[i]) changes << QStringLiteral("parameter %1 = %2").arg(i + 1).arg(to.Percent[i]);
  for (std::size_t i = 0; i < to.ObjectVal.size(); ++i)
    if (to.ObjectVal[i] != from.ObjectVal[i])
      changes << QStringLiteral("destination value %1 = %2").arg(i + 1).arg(to.ObjectVal[i]);
  const QString why = to.ObjectType != from.ObjectType
                          ? QStringLiteral("This effect only computes a value: it shows through a destination.")
                          : QStringLiteral("This effect draws nothing with parameters outside their range.");
  return why + QStringLiteral(" Suggested: ") + changes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

}  // namespace

// The hint text is also where the allowed range comes from. Unused parameters keep their numbers,
// and the sixth is text, so the loop stops at the spin edits.
void DrawSettingsDialog::ChooseDrawType() {
  const int mode = drawMode_->currentIndex();
  if (mode < 1 || mode >= kDrawTypes) return;
  const std::array<bool, 6> used = DrawTypeParamsUsed(mode);
  for (std::size_t i = 0; i < drawStrength_.size(); ++i)
    if (used[i])
      drawStrength_[i]->SetValue(IntoHintRange(kDrawTypeTexts[mode].ParamHints[i], drawStrength_[i]->Value()));
}

void DrawSettingsDialog::ChooseEffect() {
  const int type = effectType_->currentIndex();
  if (type < 0 || type >= kEffectKinds) return;
  for (std::size_t i = 0; i < percent_.size(); ++i)
    percent_[i]->SetValue(IntoHintRange(kEffectTexts[type].Captions[i], percent_[i]->Value()));
}

// Offered when the user picks an effect; the offer goes when the level or
// its destination changes.
void DrawSettingsDialog::OfferVisibleEffect() {
  // VisibleEffectLevel works on the form read from the copy, so the controls go there first,
  // including the numbers ChooseEffect just adjusted. An empty result hides any earlier offer.
  StoreLevel(currentLevel_);
  const EffectLevelForm level = LoadEffectLevel(copy_, currentLevel_);
  const std::optional<EffectLevelForm> visible = VisibleEffectLevel(level);
  if (visible) visibleOfferText_->setText(OfferText(level, *visible));
  visibleOffer_->setVisible(visible.has_value());
}

void DrawSettingsDialog::WithdrawOffer() { visibleOffer_->hide(); }

// The offer as it stands now: the shown controls may have changed since.
void DrawSettingsDialog::MakeEffectVisible() {
  StoreLevel(currentLevel_);
  const std::optional<EffectLevelForm> visible = VisibleEffectLevel(LoadEffectLevel(copy_, currentLevel_));
  if (visible) StoreEffectLevel(*visible, copy_, currentLevel_);
  // Shows the stored result and, through WithdrawOffer, hides the offer. The lists stay silent
  // during the load, so Refresh and Changed follow by hand.
  LoadLevel(currentLevel_);
  Refresh();
  emit Changed();
}

}  // namespace vm
