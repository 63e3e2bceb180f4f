// The real program in a real X server: Vistamill opens the example module
// under Xvfb, runs a fixed number of cycles with a fixed seed, and grabs its
// window; the canvas it shows must be pixel for pixel what vistamill-render
// draws for the same module, seed and cycle count.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace vm {

// Qt Test runs initTestCase before the test and cleanupTestCase after it, so xvfb and display are
// ready when the window test starts.
class DesktopSmokeTest : public QObject {
  Q_OBJECT

  QProcess xvfb;
  QString display;

 private slots:
  void initTestCase() {
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty()) QSKIP("Xvfb is not installed (scripts/setup installs it)");
    // -displayfd: the server picks a free display and writes its number.
    xvfb.start(server, {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    QVERIFY2(xvfb.waitForStarted(10000), "Xvfb did not start");
    QString number;
    // The number may arrive in pieces, so reading goes on until the line break; a lone 1 could be
    // the start of 10. At 100 waits of up to 100 ms, it gives up after about ten seconds.
    for (int i = 0; i < 100 && !number.contains(QLatin1Char('\n')); ++i) {
      xvfb.waitForReadyRead(100);
      number += QString::fromLatin1(xvfb.readAllStandardOutput());
    }
    QVERIFY2(!number.trimmed().isEmpty(), "Xvfb named no display");
    display = QStringLiteral(":") + number.trimmed();
  }

  void cleanupTestCase() {
    // Also covers a server that was never started because the test was skipped.
    if (xvfb.state() == QProcess::NotRunning) return;
    xvfb.terminate();
    if (!xvfb.waitForFinished(5000)) xvfb.kill();
  }

  void windowShowsWhatTheRendererDraws() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString module = QStringLiteral(VISTAMILL_EXAMPLES_DIR "/first.vmd");
    const QString grab = dir.filePath(QStringLiteral("window.png"));
    const QString reference = dir.filePath(QStringLiteral("render.png"));
    // Both programs get this same list; a different seed or cycle count would make the pictures
    // incomparable.
    const QStringList runArgs{"--seed", "4242", "--cycles", "80"};

    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Home, configuration and data point into the temporary directory, so the user's own settings
    // found there cannot influence the window.
    env.insert(QStringLiteral("HOME"), dir.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(VISTAMILL_EXE), QStringList{module} + runArgs + QStringList{"--grab", grab, "--no-about"});
    QVERIFY2(app.waitForFinished(120000), "vistamill did not finish");
    QCOMPARE(app.exitCode(), 0);

    QProcess render;
    render.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    render.start(QStringLiteral(VISTAMILL_RENDER_EXE), QStringList{module} + runArgs + QStringList{"--out", reference});
    QVERIFY(render.waitForFinished(120000));
    QCOMPARE(render.exitCode(), 0);

    // Both images go to the same format without alpha, so only colours are compared.
    const QImage shown = QImage(grab).convertToFormat(QImage::Format_RGB888);
    const QImage drawn = QImage(reference).convertToFormat(QImage::Format_RGB888);
    // Without this check two unreadable files would pass, as both images would have size 0 x 0 and
    // no differing pixel.
    QVERIFY(!shown.isNull());
    // Equal sizes also keep the loop below inside both images.
    QCOMPARE(shown.size(), drawn.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (shown.pixel(x, y) != drawn.pixel(x, y)) {
          // Every difference is counted, but only the first in row order is kept for the message.
          if (differing++ == 0) first = QPoint(x, y);
        }
    QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at (%2, %3); module %4, seed 4242, "
                                                       "80 cycles")
                                            .arg(differing)
                                            .arg(first.x())
                                            .arg(first.y())
                                            .arg(module)));
  }
};

}  // namespace vm

// This process needs no display of its own, as it only handles images and starts the programs.
QTEST_GUILESS_MAIN(vm::DesktopSmokeTest)
#include "desktop_smoke_test.moc"
