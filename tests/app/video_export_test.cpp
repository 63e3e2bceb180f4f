// File > Export Video through the main window: the copy of the module makes
// the video the renderer makes of the saved module with the same seed, the
// window's module is left as it was, Cancel and failures leave no file.

#include "app/video_export.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QSpinBox>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "app/export_video_dialog.h"
#include "app/main_window.h"
#include "engine/module_files.h"
#include "support/temp_dir.h"
#include "test_window.h"

namespace vm {

// Answers the export question with a prepared request and accepts it. Other questions keep the
// answers of ScriptedDialogs.
class ExportDialogs : public test::ScriptedDialogs {
 public:
  bool AskVideoExport(QWidget*, VideoExportRequest& r) override {
    r = request;
    return true;
  }
  // Set this before executing ExportVideo, as it is copied out at the moment of the question.
  VideoExportRequest request;
};

class VideoExportTest : public QObject {
  Q_OBJECT

  ExportDialogs* dialogs = nullptr;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<test::TempDir> dir;

  QString File(const char* name) { return QString::fromStdString(dir->File(name)); }
  std::vector<std::uint8_t> ModuleBytes() {
    return test::Read(*window, [](Module& m) { return ModuleFileBytes(m); });
  }

 private slots:
  void init() {
    dir = std::make_unique<test::TempDir>();
    QVERIFY(test::OpenTestWindow(window));
    auto script = std::make_unique<ExportDialogs>();
    // The window takes ownership of the script in SetDialogs, so the plain pointer is taken first
    // and is good until the window is reset.
    dialogs = script.get();
    window->SetDialogs(std::move(script));
    window->Execute(Command::ResizeCanvas);
    window->Execute(Command::AddFactory);
    window->Execute(Command::AddFactory);
    window->Settle();
  }
  void cleanup() {
    // The window goes before the directory, so its files are not removed while it still exists.
    window.reset();
    dir.reset();
  }

  void theVideoIsTheRendersOfTheSavedModuleWithTheExportsSeed() {
    // These values are repeated as options on the renderer's command line below: 9 cycles, a frame
    // every 3, 10 frames a second, scale 2 and seed 42. Change both together, or the two videos
    // differ.
    dialogs->request = VideoExportRequest{File("export.gif"), 9, 3, VideoSettings{10, 2}, 42};
    // Taken before the export, the bytes serve twice: to show that the window's module did not
    // change, and as the module file given to the renderer.
    const std::vector<std::uint8_t> before = ModuleBytes();
    window->Execute(Command::ExportVideo);
    window->Settle();
    // The export goes on after the command returns, so the test waits up to 30 seconds for the
    // file and then for the progress dialog to go.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(File("export.gif")), 30000);
    QTRY_VERIFY(window->findChildren<QProgressDialog*>().isEmpty());
    QVERIFY(dialogs->messages.isEmpty());
    QVERIFY(ModuleBytes() == before);  // the window's module is the copy's source, unchanged

    test::WriteBytes(dir->File("m.vmd"), before);
    const std::string render = std::string(VISTAMILL_RENDER_EXE) + " " + dir->File("m.vmd") +
                               " --seed 42 --cycles 9 --every 3 --fps 10 --scale 2 --video " + dir->File("render.gif");
    QCOMPARE(std::system(render.c_str()), 0);
    // The videos are compared byte for byte, so a difference in encoding fails the test just as a
    // difference in the frames does.
    QVERIFY(test::ReadBytes(dir->File("export.gif")) == test::ReadBytes(dir->File("render.gif")));
  }

  void aFailingExportIsReportedWithTheFileAndTheReason() {
    // The directory no/such was never created, so the file cannot be opened for writing.
    dialogs->request = VideoExportRequest{File("no/such/v.mp4"), 4, 1, VideoSettings{}, 1};
    window->Execute(Command::ExportVideo);
    window->Settle();
    QTRY_COMPARE(dialogs->messages.size(), 1);
    QCOMPARE(dialogs->messages[0],
             QStringLiteral("Cannot write \"%1\": No such file or directory").arg(File("no/such/v.mp4")));
  }

  // First checks that a request passes through the dialog unchanged, then that bad values are
  // refused with a reason, and last that good ones are accepted.
  void theDialogAcceptsOnlyWhatMakesAVideo() {
    ExportVideoDialog dialog(VideoExportRequest{File("v.webm"), 40, 4, VideoSettings{25, 4}, 7}, window.get());
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("File"));
    auto* fps = dialog.findChild<QSpinBox*>(QStringLiteral("Fps"));
    auto* every = dialog.findChild<QSpinBox*>(QStringLiteral("Every"));
    auto* problem = dialog.findChild<QLabel*>(QStringLiteral("Problem"));
    const VideoExportRequest shown = dialog.Request();
    QCOMPARE(shown.file, File("v.webm"));
    QCOMPARE(shown.cycles, 40);
    QCOMPARE(shown.every, 4);
    QCOMPARE(shown.video.fps, 25);
    QCOMPARE(shown.video.scale, 4);
    QCOMPARE(shown.seed, 7u);
    struct Refused {
      QString file;
      int fps, every;
    };
    // Each case breaks one thing: an ending that is no video format here, 60 frames a second for a
    // GIF, and a frame every 41 cycles when there are 40.
    for (const Refused& r :
         {Refused{File("v.avi"), 25, 4}, Refused{File("v.gif"), 60, 4}, Refused{File("v.mp4"), 25, 41}}) {
      file->setText(r.file);
      fps->setValue(r.fps);
      every->setValue(r.every);
      // Without clearing, the reason given for the previous case would pass for this one.
      problem->clear();
      dialog.accept();
      QVERIFY2(!problem->text().isEmpty(), qPrintable(r.file));
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    file->setText(File("v.gif"));
    // A GIF at 50 frames a second is accepted where 60 was refused above.
    fps->setValue(50);
    every->setValue(1);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  void cancelLeavesNoFile() {
    {
      // A million cycles keep the export busy long enough to be cancelled midway. The inner block
      // destroys the job before the directory is examined.
      VideoExport job(ModuleBytes(), {}, VideoExportRequest{File("long.webm"), 1000000, 1, VideoSettings{}, 1});
      // Waiting for a first frame makes sure that Cancel meets an export already at work, not one
      // that has yet to begin.
      QTRY_VERIFY(job.FramesDone() > 0);
      job.Cancel();
      QTRY_VERIFY(job.Done());
      QVERIFY(!job.Result());
    }
    // The whole directory must be empty, which also rules out a partial file under another name.
    QVERIFY(std::filesystem::is_empty(dir->path()));
  }
};

}  // namespace vm

QTEST_MAIN(vm::VideoExportTest)
#include "video_export_test.moc"
