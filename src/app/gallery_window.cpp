/*
 * Lists the modules of a folder as icon items and reports the path of the one the user activates.
 * ExamplesIn finds the files and Describe parses each of them while the dialog is being built, so
 * the texts are complete from the start. The icons begin as one grey placeholder and are replaced
 * as ExampleThumbnails signals Ready. Its index is used directly as a list row, so the paths
 * handed to it must keep the order of the items.
 */
#include "app/gallery_window.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QVBoxLayout>
#include <vector>

#include "app/app_settings.h"
#include "app/example_thumbnails.h"
#include "model/module_file.h"
#include "qt_support/latin1.h"
#include "state/module.h"

namespace vm {
namespace {

struct Example {
  QString path;
  QString title, creator, description;
};

// What the header says of a module, read without opening it.
Example Describe(const QString& path) {
  // The base name serves as title until the header supplies a non-empty one: "a.b.vmd" becomes
  // "a.b". A file that cannot be opened is still listed under it.
  Example e{path, QFileInfo(path).completeBaseName(), {}, {}};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return e;
  const QByteArray bytes = file.readAll();
  TModuleHeader header{};
  TModuleTrailer trailer{};
  ApplyNewModuleDefaults(header, trailer);
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  const ParsedModule parsed = ParseModule({data, static_cast<std::size_t>(bytes.size())}, header, trailer);
  if (!parsed.header.ModTitle.str().empty()) e.title = FromRecordText(parsed.header.ModTitle.str());
  e.creator = FromRecordText(parsed.header.ModCreator.str());
  e.description = FromRecordText(parsed.header.ModDescription.str());
  return e;
}

std::vector<Example> ExamplesIn(const QString& folder) {
  std::vector<Example> examples;
  // The empty name stands for the folder itself, so its modules come before those of gallery, each
  // group sorted by name. A missing subfolder adds nothing.
  for (const QString& sub : {QString(), QStringLiteral("gallery")}) {
    const QDir dir(QDir(folder).filePath(sub));
    for (const QString& name : dir.entryList({QStringLiteral("*.vmd")}, QDir::Files, QDir::Name))
      examples.push_back(Describe(dir.filePath(name)));
  }
  return examples;
}

}  // namespace

GalleryWindow::GalleryWindow(const QString& examplesFolder, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Examples"));
  setWindowTitle(QStringLiteral("Examples"));
  list_ = new QListWidget(this);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(ExampleThumbnails::kSize, ExampleThumbnails::kSize * 3 / 4));
  list_->setGridSize(QSize(ExampleThumbnails::kSize + 24, ExampleThumbnails::kSize * 3 / 4 + 56));
  list_->setResizeMode(QListView::Adjust);
  list_->setMovement(QListView::Static);
  list_->setWordWrap(true);
  list_->setUniformItemSizes(true);
  QPixmap waiting(list_->iconSize());
  waiting.fill(QColor(64, 64, 64));
  QStringList files;
  for (const Example& e : ExamplesIn(examplesFolder)) {
    // Passing list_ as parent appends the item and gives the list ownership of it.
    auto* item = new QListWidgetItem(QIcon(waiting), e.creator.isEmpty() ? e.title : e.title + '\n' + e.creator, list_);
    item->setData(Qt::UserRole, e.path);
    item->setToolTip(e.description);
    files << e.path;
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  // The list lays out as many columns as the window has room for; the window
  // opens at the size it was last left at.
  resize(AppSettings::ExamplesWindowSize(QSize(5 * (ExampleThumbnails::kSize + 24) + 40, 620)));
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    emit Chosen(item->data(Qt::UserRole).toString());
  });
  thumbnails_ = std::make_unique<ExampleThumbnails>(files);
  connect(thumbnails_.get(), &ExampleThumbnails::Ready, this, [this](int index, const QImage& picture) {
    if (QListWidgetItem* item = list_->item(index)) item->setIcon(QIcon(QPixmap::fromImage(picture)));
    ++pictures_;
  });
}

// Defined here because unique_ptr needs the complete ExampleThumbnails type to delete it, and the
// header only declares it.
GalleryWindow::~GalleryWindow() = default;

// Closing the dialog hides it too, so the size is stored for the constructor to read next time.
void GalleryWindow::hideEvent(QHideEvent* event) {
  AppSettings::SetExamplesWindowSize(size());
  QDialog::hideEvent(event);
}

}  // namespace vm
