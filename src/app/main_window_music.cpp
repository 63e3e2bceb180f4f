// File > Play Along and Play Along Live: the window's part (app/music/
// plays and hears).

#include <QStatusBar>

#include "app/interactive_window.h"
#include "app/main_window.h"
#include "app/music/live_play_along.h"
#include "app/music/play_along.h"
#include "app/run_status_bar.h"
#include "audio/music_bars.h"
#include "engine/run_commands.h"

namespace vm {

void MainWindow::PlayAlongCommand() {
  if (!playAlong_) {
    playAlong_ = new PlayAlong(*runner_, this);
    connect(interactive_, &InteractiveWindow::MapChanged, playAlong_, &PlayAlong::SetMap);
    connect(interactive_, &InteractiveWindow::MapProblem, this,
            [this](const QString& message) { status_->showMessage(message, 8000); });
    connect(playAlong_, &PlayAlong::Started, this, [this](const QString& track, const QString& notice) {
      interactive_->SetFollowing(true);
      status_->showMessage(notice.isEmpty() ? QStringLiteral("Playing along with %1").arg(track) : notice);
    });
    connect(playAlong_, &PlayAlong::Failed, this,
            [this](const QString& message) { dialogs_->Message(this, message, QStringLiteral("Play Along")); });
    connect(playAlong_, &PlayAlong::Finished, this, [this] {
      interactive_->SetFollowing(false);
      status_->showMessage(QStringLiteral("Play Along ended"), 5000);
    });
    connect(playAlong_, &PlayAlong::NothingFollows, this,
            [this] { status_->showMessage(QString::fromLatin1(kNothingFollowsTheMusic), 15000); });
  }
  // The same command stops a track that plays.
  if (playAlong_->Active()) {
    playAlong_->Stop();
    return;
  }
  if (livePlayAlong_) livePlayAlong_->Stop();  // one source moves the bars at a time
  const QString track = dialogs_->ChooseOpenFile(this, FileKind::SoundTrack);
  if (track.isEmpty()) return;
  interactive_->Refresh();  // the map of the module as it is now
  if (!View().Running) runner_->Post([](Module& m) { RunModule(m); });
  status_->showMessage(QStringLiteral("Reading %1...").arg(track));
  playAlong_->Start(track, interactive_->Map());
}

LivePlayAlong& MainWindow::PlayingAlongLive() {
  if (livePlayAlong_) return *livePlayAlong_;
  livePlayAlong_ = new LivePlayAlong(*runner_, this);
  connect(interactive_, &InteractiveWindow::MapChanged, livePlayAlong_, &LivePlayAlong::SetMap);
  connect(livePlayAlong_, &LivePlayAlong::Started, this, [this](const QString& input) {
    interactive_->SetFollowing(true);
    status_->showMessage(QStringLiteral("Playing along with the sound input \"%1\"").arg(input));
  });
  connect(livePlayAlong_, &LivePlayAlong::Failed, this,
          [this](const QString& message) { dialogs_->Message(this, message, QStringLiteral("Play Along Live")); });
  connect(livePlayAlong_, &LivePlayAlong::Finished, this, [this] {
    interactive_->SetFollowing(false);
    status_->showMessage(QStringLiteral("Play Along Live ended"), 5000);
  });
  connect(livePlayAlong_, &LivePlayAlong::NothingFollows, this,
          [this] { status_->showMessage(QString::fromLatin1(kNothingFollowsTheMusic), 15000); });
  return *livePlayAlong_;
}

void MainWindow::PlayAlongLiveCommand() {
  LivePlayAlong& live = PlayingAlongLive();
  // The same command stops hearing.
  if (live.Active()) {
    live.Stop();
    return;
  }
  if (playAlong_) playAlong_->Stop();  // one source moves the bars at a time
  interactive_->Refresh();             // the map of the module as it is now
  live.Start(interactive_->Map());
  if (live.Active() && !View().Running) runner_->Post([](Module& m) { RunModule(m); });
}

}  // namespace vm
