/*
 * Collects the settings of a video export in a form and lets the dialog close with OK only once
 * they fit together. The constructor fills the widgets from an initial request, and Request builds
 * a new one from whatever they hold at that moment. OK passes through accept, which checks such a
 * request and either shows one problem and stays open or ends the dialog. A caller therefore reads
 * Request after the dialog was accepted.
 */
#include "app/export_video_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

namespace vm {
namespace {

// The range is set before the value, since a new QSpinBox stops at 99 and would cut a larger value
// down. An initial value outside lo to hi is clamped, not refused.
QSpinBox* SpinBox(int lo, int hi, int value, const char* name) {
  auto* box = new QSpinBox;
  box->setRange(lo, hi);
  box->setValue(value);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

constexpr int kScales[] = {1, 2, 4};

}  // namespace

ExportVideoDialog::ExportVideoDialog(const VideoExportRequest& initial, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Export Video"));
  file_ = new QLineEdit(initial.file);
  file_->setObjectName(QStringLiteral("File"));
  auto* browse = new QPushButton(QStringLiteral("Browse..."));
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getSaveFileName(
        this, QString(), file_->text(),
        QStringLiteral("MP4 video, H.264 (*.mp4);;WebM video, VP9 (*.webm);;Animated GIF (*.gif)"));
    // A cancelled file dialog returns an empty string, which must not wipe the name already
    // entered.
    if (!chosen.isEmpty()) file_->setText(chosen);
  });
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(file_);
  fileRow->addWidget(browse);

  cycles_ = SpinBox(1, std::numeric_limits<int>::max(), initial.cycles, "Cycles");
  every_ = SpinBox(1, std::numeric_limits<int>::max(), initial.every, "Every");
  fps_ = SpinBox(1, kMaxVideoFps, initial.video.fps, "Fps");
  scale_ = new QComboBox;
  scale_->setObjectName(QStringLiteral("Scale"));
  for (int s : kScales) {
    scale_->addItem(QStringLiteral("%1x").arg(s), s);
    // The item just added is the last one, so a scale of 4 selects index 2. A scale not in kScales
    // leaves the first item, 1x, selected.
    if (s == initial.video.scale) scale_->setCurrentIndex(scale_->count() - 1);
  }
  seed_ = SpinBox(0, std::numeric_limits<int>::max(), static_cast<int>(initial.seed), "Seed");
  // No widget edits the map; it is kept only so that Request can hand it back unchanged.
  map_ = initial.map;
  track_ = new QLineEdit(initial.track);
  track_->setObjectName(QStringLiteral("Track"));
  track_->setPlaceholderText(QStringLiteral("none: a silent video"));
  track_->setToolTip(QStringLiteral("A sound track: the bars follow it (Help > Music), the video carries it and "
                                    "lasts as long as it"));
  auto* browseTrack = new QPushButton(QStringLiteral("Browse..."));
  connect(browseTrack, &QPushButton::clicked, this, [this] {
    const QString chosen = QFileDialog::getOpenFileName(
        this, QString(), track_->text(),
        QStringLiteral("Sound Tracks (*.wav *.flac *.mp3 *.ogg *.oga *.opus *.m4a *.aac);;All Files (*)"));
    if (!chosen.isEmpty()) track_->setText(chosen);
  });
  auto* trackRow = new QHBoxLayout;
  trackRow->addWidget(track_);
  trackRow->addWidget(browseTrack);
  // A track decides how long the video is.
  connect(track_, &QLineEdit::textChanged, this, [this](const QString& t) { cycles_->setEnabled(t.isEmpty()); });
  // The line edit got its text before the connection was made, so the starting state has to be set
  // by hand.
  cycles_->setEnabled(initial.track.isEmpty());
  problem_ = new QLabel;
  problem_->setObjectName(QStringLiteral("Problem"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("File:"), fileRow);
  form->addRow(QStringLiteral("Cycles:"), cycles_);
  form->addRow(QStringLiteral("One frame every:"), every_);
  form->addRow(QStringLiteral("Frames per second:"), fps_);
  form->addRow(QStringLiteral("Scale:"), scale_);
  form->addRow(QStringLiteral("Seed:"), seed_);
  form->addRow(QStringLiteral("Sound track:"), trackRow);
  auto* note = new QLabel(
      QStringLiteral("The video is made by a copy of the module as it was last saved, run afresh with this seed; "
                     "the module in the window runs on."));
  note->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &ExportVideoDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &ExportVideoDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
}

// Checks nothing, so it may return settings that accept would refuse. With a track set, cycles
// still carries the number in the disabled box.
VideoExportRequest ExportVideoDialog::Request() const {
  VideoExportRequest r;
  r.file = file_->text();
  r.cycles = cycles_->value();
  r.every = every_->value();
  r.video = VideoSettings{fps_->value(), scale_->currentData().toInt()};
  r.seed = static_cast<std::uint32_t>(seed_->value());
  r.track = track_->text();
  r.map = map_;
  return r;
}

// The first rule that fails gives the message, and only the last branch closes the dialog. The GIF
// frame rate is tested here because the spin box allows up to kMaxVideoFps whatever the file name
// says. Without a track, one frame every 10 cycles of 5 is refused, while every 5 of 5 passes;
// with a track the cycle count is not compared.
void ExportVideoDialog::accept() {
  const VideoExportRequest r = Request();
  const std::optional<VideoFormat> format = VideoFormatOf(r.file.toStdString());
  if (!format)
    problem_->setText(QStringLiteral("The file must end in .mp4, .webm or .gif."));
  else if (*format == VideoFormat::Gif && !r.track.isEmpty())
    problem_->setText(QStringLiteral("A GIF has no sound: choose .mp4 or .webm for a video with its track."));
  else if (*format == VideoFormat::Gif && r.video.fps > kMaxGifFps)
    problem_->setText(QStringLiteral("A GIF shows at most %1 frames per second.").arg(kMaxGifFps));
  else if (r.track.isEmpty() && r.every > r.cycles)
    problem_->setText(QStringLiteral("One frame every %1 cycles of %2 makes no frame.").arg(r.every).arg(r.cycles));
  else
    QDialog::accept();
}

}  // namespace vm
