// File > Examples...: the window lists the bundled modules at once with their
// titles, pictures arrive from background threads and are cached, a double
// click opens the module, and closing while pictures are drawn is clean.

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>

#include "app/example_thumbnails.h"
#include "app/gallery_window.h"
#include "app/main_window.h"
#include "test_window.h"

namespace vm {

class GalleryTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

 private slots:
  void init() {
    QStandardPaths::setTestModeEnabled(true);
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).removeRecursively();
    QVERIFY(test::OpenTestWindow(window));
  }
  void cleanup() { window.reset(); }

  void listsTheExamplesAtOnceAndDrawsTheirPictures() {
    window->Execute(Command::Examples);
    GalleryWindow* gallery = window->Gallery();
    QVERIFY(gallery);
    QListWidget* list = gallery->List();
    QVERIFY(list->count() >= 40);
    // Each example shows the title and credits its module carries.
    int titled = 0;
    for (int i = 0; i < list->count(); ++i) {
      const QString base = QFileInfo(list->item(i)->data(Qt::UserRole).toString()).completeBaseName();
      if (list->item(i)->text() != base && list->item(i)->text().contains('\n')) ++titled;
    }
    QVERIFY(titled >= 40);
    QTRY_VERIFY_WITH_TIMEOUT(gallery->PicturesShown() >= 3, 30000);
    // A drawn picture is kept under the hash of the module's bytes.
    QFile first(list->item(0)->data(Qt::UserRole).toString());
    QVERIFY(first.open(QIODevice::ReadOnly));
    const QString cached = ExampleThumbnails::CacheFile(first.readAll());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(cached), 30000);
  }

  void activatingAnExampleOpensIt() {
    window->Execute(Command::Examples);
    QListWidget* list = window->Gallery()->List();
    QListWidgetItem* item = list->item(list->count() - 1);
    const QString path = item->data(Qt::UserRole).toString();
    emit list->itemActivated(item);
    window->Settle();
    QCOMPARE(QString::fromStdString(window->View().ModuleFileName), path);
    QTRY_VERIFY(!window->Gallery());
  }

  void closingWhilePicturesAreDrawnIsClean() {
    window->Execute(Command::Examples);
    window->Gallery()->close();
    QTRY_VERIFY(!window->Gallery());
  }
};

}  // namespace vm

QTEST_MAIN(vm::GalleryTest)
#include "gallery_test.moc"
