#pragma once
// File > Examples...: the bundled modules as pictures with their titles and
// credits. The window is usable at once; the pictures arrive as the core
// draws them in the background. Double click or Enter opens a module.

#include <QDialog>
#include <memory>

class QListWidget;

namespace vm {

class ExampleThumbnails;

class GalleryWindow : public QDialog {
  Q_OBJECT
 public:
  // The modules of the folder and of its gallery/ subfolder.
  GalleryWindow(const QString& examplesFolder, QWidget* parent);
  ~GalleryWindow() override;

  QListWidget* List() const { return list_; }
  // The pictures drawn so far.
  int PicturesShown() const { return pictures_; }

 signals:
  void Chosen(const QString& modulePath);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QListWidget* list_;
  std::unique_ptr<ExampleThumbnails> thumbnails_;
  int pictures_ = 0;
};

}  // namespace vm
