// The desktop integration as the program and a Qt desktop see it: the file
// types through QMimeDatabase (XDG_DATA_DIRS holds the installed XML, see
// CMakeLists.txt), the thumbnailer and desktop entries, the start with
// several files, and the settings and folders, which follow XDG.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

#include "app/app_settings.h"
#include "app/main_window.h"
#include "app/scripted_dialogs.h"
#include "app/start_options.h"
#include "app/vistamill_application.h"
#include "engine/factory_reset.h"
#include "engine/module_files.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace vm {
namespace {

// Checks the desktop integration from several sides: entry files are read from the source data
// folder and compared, MIME lookups go through Qt's database, start options are parsed in-process,
// and the real program runs as a child process. The tests share one home folder, emptied once at
// the start, and some leave files in it or change what the folder lookups return. Their order
// therefore matters, and a test that alters a lookup puts it back for those after it.
const QString kDataSrc = QStringLiteral(VISTAMILL_DATA_SRC);

// The key=value lines of one group of a freedesktop entry file.
QMap<QString, QString> EntryGroup(const QString& path, const QString& group) {
  // Walks the file once, remembering the last group header seen, and keeps pairs only while that
  // header is the wanted group. A file that cannot be opened gives an empty map, so the callers'
  // lookups yield empty strings and their comparisons fail.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QMap<QString, QString> keys;
  QString current;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      // Strips both brackets: "[Desktop Entry]" has 15 characters, and mid(1, 13) leaves "Desktop
      // Entry".
      current = line.mid(1, line.size() - 2);
    } else if (current == group && line.contains(QLatin1Char('='))) {
      // Splits at the first '=' only, so a value may contain more of them. A key that occurs twice
      // in the group keeps its last value.
      const qsizetype eq = line.indexOf(QLatin1Char('='));
      keys.insert(line.left(eq), line.mid(eq + 1));
    }
  }
  return keys;
}

// Freedesktop lists may end with a semicolon; skipping empty parts makes "a;b;" give two items,
// not three.
QStringList ListValue(const QString& value) { return value.split(QLatin1Char(';'), Qt::SkipEmptyParts); }

}  // namespace

// Qt Test calls initTestCase first and then the other private slots in the order they are
// declared, which the shared home folder relies on.
class DesktopIntegrationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Every folder of this test's own (CMakeLists.txt points XDG there).
    const QString home = QDir::homePath();
    // Must stay ahead of the recursive delete: if the environment does not point the home at the
    // test's own folder, QVERIFY returns here and nothing is removed.
    QVERIFY(home.endsWith(QStringLiteral("integration-home")));
    QDir(home).removeRecursively();
    QVERIFY(QDir().mkpath(home));
  }

  void mimeXmlIsWellFormed() {
    QFile file(kDataSrc + QStringLiteral("/vistamill-mime.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList types;
    // atEnd() also becomes true on malformed XML, so the loop ends either way and hasError() below
    // tells the two apart.
    while (!xml.atEnd()) {
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("mime-type"))
        types << xml.attributes().value(QLatin1String("type")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(types, (QStringList{"application/x-vistamill-module", "application/x-vistamill-factory"}));
  }

  void mimeDatabaseMapsBothExtensions() {
    QMimeDatabase db;
    struct Case {
      const char* file;
      const char* type;
      const char* comment;
    };
    for (const Case& c : {Case{"one.vmd", "application/x-vistamill-module", "Vistamill module"},
                          Case{"ONE.VMD", "application/x-vistamill-module", "Vistamill module"},
                          Case{"spiral.fac", "application/x-vistamill-factory", "Vistamill factory"},
                          Case{"SPIRAL.FAC", "application/x-vistamill-factory", "Vistamill factory"}}) {
      // MatchExtension goes by the name alone, so none of these files has to exist. The upper-case
      // names check that the patterns ignore case.
      const QMimeType type = db.mimeTypeForFile(QString::fromLatin1(c.file), QMimeDatabase::MatchExtension);
      QCOMPARE(type.name(), QString::fromLatin1(c.type));
      QCOMPARE(type.comment(), QString::fromLatin1(c.comment));
      // The icon name is the type with its slash turned into a dash, such as
      // application-x-vistamill-module.
      QCOMPARE(type.iconName(), QString::fromLatin1(c.type).replace(QLatin1Char('/'), QLatin1Char('-')));
      QCOMPARE(type.genericIconName(), QStringLiteral("image-x-generic"));
    }
  }

  void desktopEntryOpensModules() {
    const auto entry =
        EntryGroup(kDataSrc + QStringLiteral("/org.vistamill.Vistamill.desktop"), QStringLiteral("Desktop Entry"));
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("vistamill %F"));
    QVERIFY(ListValue(entry.value(QStringLiteral("Categories"))).contains(QStringLiteral("Graphics")));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("org.vistamill.Vistamill"));
    QMimeDatabase db;
    const QStringList types = ListValue(entry.value(QStringLiteral("MimeType")));
    QVERIFY(types.contains(QStringLiteral("application/x-vistamill-module")));
    // Every type the entry lists must be known to the database, which catches a name that differs
    // between the entry and the installed types.
    for (const QString& type : types) QVERIFY2(db.mimeTypeForName(type).isValid(), qPrintable(type));
  }

  void thumbnailerEntryRunsTheRenderer() {
    const auto entry =
        EntryGroup(kDataSrc + QStringLiteral("/vistamill.thumbnailer"), QStringLiteral("Thumbnailer Entry"));
    QCOMPARE(entry.value(QStringLiteral("TryExec")), QStringLiteral("vistamill-render"));
    // The desktop replaces %i with the input path, %s with the wanted size and %o with the output
    // path, so this line has to match the options the renderer accepts.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("vistamill-render %i --thumbnail %s --out %o"));
    QCOMPARE(ListValue(entry.value(QStringLiteral("MimeType"))), QStringList{"application/x-vistamill-module"});
  }

  void severalFilesGiveTheFirstAndNameTheOthers() {
    StartOptions o;
    QString error;
    bool help = false;
    // The 3 belongs to --seed and must not count as a file. The first bare argument becomes the
    // module, and the remaining ones are kept in their order.
    QVERIFY(ParseStartOptions({"a.vmd", "--seed", "3", "b.vmd", "c.fac"}, o, error, help));
    QCOMPARE(o.module, QStringLiteral("a.vmd"));
    QCOMPARE(o.notOpened, (QStringList{"b.vmd", "c.fac"}));
    const QString notice = NotOpenedNotice(o);
    QVERIFY(notice.contains(QStringLiteral("a.vmd")));
    QVERIFY(notice.contains(QStringLiteral("b.vmd, c.fac")));
    StartOptions one;
    QVERIFY(ParseStartOptions({"a.vmd"}, one, error, help));
    QVERIFY(one.notOpened.isEmpty());
    QVERIFY(NotOpenedNotice(one).isEmpty());
  }

  void aFileUrlIsAPath() {
    StartOptions o;
    QString error;
    bool help = false;
    // Percent escapes are decoded, %20 to a space, and the conversion applies to the files that
    // are not opened as well as to the first.
    QVERIFY(ParseStartOptions({"file:///tmp/my%20module.vmd", "file:///tmp/b.vmd"}, o, error, help));
    QCOMPARE(o.module, QStringLiteral("/tmp/my module.vmd"));
    QCOMPARE(o.notOpened, QStringList{"/tmp/b.vmd"});
  }

  void versionOption() {
    StartOptions o;
    QString error;
    bool help = false;
    QVERIFY(ParseStartOptions({"--version"}, o, error, help));
    QVERIFY(o.version);
    // After the in-process parse, the real program must print its version and end by itself; the
    // 20 s limit keeps a hang from blocking the test.
    QProcess program;
    program.start(QStringLiteral(VISTAMILL_EXE), {QStringLiteral("--version")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().startsWith("vistamill "));
  }

  void theWindowOpensTheFirstAndShowsTheNotice() {
    auto owned = std::make_unique<test::ScriptedDialogs>();
    // Ownership moves to the window below, so a plain pointer is taken first to read the recorded
    // messages later.
    test::ScriptedDialogs* dialogs = owned.get();
    StartOptions options;
    options.showAbout = false;
    options.module = QStringLiteral(VISTAMILL_SOURCE_DIR "/examples/first.vmd");
    options.notOpened = QStringList{QStringLiteral("second.vmd"), QStringLiteral("third.vmd")};
    MainWindow window(options, std::move(owned));
    window.show();
    // Keeps processing events for up to 10 s until one message is recorded. The indexing on the
    // next line depends on it.
    QTRY_COMPARE_WITH_TIMEOUT(dialogs->messages.size(), 1, 10000);
    QVERIFY(dialogs->messages[0].contains(QStringLiteral("second.vmd, third.vmd")));
    window.Settle();
    QVERIFY2(window.windowTitle().startsWith(QStringLiteral("Vistamill - first.vmd")),
             qPrintable(window.windowTitle()));
  }

  void helpAndExamplesAreFoundFromTheBuildTree() {
    QCOMPARE(AppSettings::HelpFolder(), QDir(QStringLiteral(VISTAMILL_SOURCE_DIR "/docs/help")).absolutePath());
    QCOMPARE(AppSettings::ExamplesFolder(), QDir(QStringLiteral(VISTAMILL_SOURCE_DIR "/examples")).absolutePath());
  }

  void installedHelpAndExamplesComeFirst() {
    // DATADIR/vistamill as an install lays it out beside this program's folder.
    const QString share =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral(VISTAMILL_DATA_FROM_BIN));
    // The folder must not exist beforehand, because the cleanup below deletes it with everything
    // in it. The check precedes the guard, so a failure here leaves an existing folder alone.
    QVERIFY(!QFileInfo::exists(share));
    // Runs on every way out, including a failed QVERIFY, which returns early. rmdir removes only
    // an empty folder, so a parent that holds anything else stays.
    const auto removeShare = qScopeGuard([&] {
      QDir(share).removeRecursively();
      QDir().rmdir(QFileInfo(share).absolutePath());  // share/, when this test made it
    });
    // One empty file in each folder is enough here; with them in place, both lookups must stop
    // returning the source tree's folders.
    for (const QString& file : {QStringLiteral("help/index.html"), QStringLiteral("examples/first.vmd")}) {
      QVERIFY(QDir().mkpath(QFileInfo(share + QLatin1Char('/') + file).absolutePath()));
      QFile f(share + QLatin1Char('/') + file);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(AppSettings::HelpFolder(), QDir(share + QStringLiteral("/help")).absolutePath());
    QCOMPARE(AppSettings::ExamplesFolder(), QDir(share + QStringLiteral("/examples")).absolutePath());
  }

  void settingsAndFoldersFollowXdg() {
    const QString home = QDir::homePath();
    // Settings: $XDG_CONFIG_HOME/Vistamill/Vistamill.conf.
    AppSettings::SetWallpaperCommand(QStringLiteral("feh --bg-fill %f"));
    // QSettings objects for the same organisation and application share their pending values
    // within a process, so this sync() puts the command on disk before the file is looked for.
    QSettings(QStringLiteral("Vistamill"), QStringLiteral("Vistamill")).sync();
    QVERIFY(QFileInfo::exists(home + QStringLiteral("/config/Vistamill/Vistamill.conf")));
    // Data (the wallpaper file): $XDG_DATA_HOME/Vistamill/Vistamill.
    QCOMPARE(AppSettings::DataFolder(), home + QStringLiteral("/data/Vistamill/Vistamill"));
    // Auto-saved images: the user's pictures folder, as xdg-user-dirs says.
    QCOMPARE(AppSettings::ImageFolder(), home + QStringLiteral("/Pictures/Vistamill"));
    QFile dirs(home + QStringLiteral("/config/user-dirs.dirs"));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // Closing flushes the buffered line to disk; until then the lookup below might not see it.
    dirs.close();
    QCOMPARE(AppSettings::ImageFolder(), home + QStringLiteral("/Bilder/Vistamill"));
    // The next test runs with the same home and expects the images under Pictures, so the
    // redirection to Bilder has to go.
    QVERIFY(dirs.remove());
  }

  void nothingIsWrittenBesideTheProgram() {
    // The real program runs a module that auto-saves every cycle: the images
    // go to the pictures folder, none beside the program.
    const QString home = QDir::homePath();
    test::RecordingHost host;
    Module m(host);
    m.canvas.CreateImageBuffer(0, 40, 30);
    m.Header.AutoRun = 1;
    m.Header.AutoSaveRate = 1;
    m.Header.AutoSaveName.set("xdg");
    m.FactoryList.push_back(MakeNewFactory());
    ResetFactory(m, *m.FactoryList.back());
    const QString module = home + QStringLiteral("/saving.vmd");
    QVERIFY(SaveModuleFile(m, module.toStdString()));

    QProcess program;
    // Passes the child's output through to the test's own, where it can be read when the run
    // fails.
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(VISTAMILL_EXE),
                  {module, QStringLiteral("--cycles"), QStringLiteral("3"), QStringLiteral("--grab"),
                   home + QStringLiteral("/grab.png"), QStringLiteral("--no-about")});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), 0);
    const QStringList saved =
        QDir(home + QStringLiteral("/Pictures/Vistamill")).entryList({QStringLiteral("xdg*")}, QDir::Files);
    // Without this check the last comparison would prove little: a run that saved no image at all
    // would also leave none beside the program.
    QVERIFY2(!saved.isEmpty(), "no auto-saved image in the pictures folder");
    const QString programDir = QFileInfo(QStringLiteral(VISTAMILL_EXE)).absolutePath();
    QCOMPARE(QDir(programDir).entryList({QStringLiteral("xdg*")}, QDir::Files), QStringList{});
  }
};

}  // namespace vm

// The application object must exist before the first window is made and outlive the test. qExec
// returns 0 only when nothing failed, and that value becomes the exit status.
int main(int argc, char** argv) {
  vm::VistamillApplication app(argc, argv);
  vm::DesktopIntegrationTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "desktop_integration_test.moc"
