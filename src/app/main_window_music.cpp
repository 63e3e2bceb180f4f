// File > Play Along: the window's part (app/music/play_along.h plays).

#include <QStatusBar>

#include "app/interactive_window.h"
#include "app/main_window.h"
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
  const QString track = dialogs_->ChooseOpenFile(this, FileKind::SoundTrack);
  if (track.isEmpty()) return;
  interactive_->Refresh();  // the map of the module as it is now
  if (!View().Running) runner_->Post([](Module& m) { RunModule(m); });
  status_->showMessage(QStringLiteral("Reading %1...").arg(track));
  playAlong_->Start(track, interactive_->Map());
}

}  // namespace vm
