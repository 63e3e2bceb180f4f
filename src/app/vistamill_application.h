#pragma once
// The application object. Its event delivery is the application's exception
// handler: an exception that escapes an event handler is discarded, so the
// handler ends silently and the program goes on.

#include <QApplication>

namespace vm {

class VistamillApplication : public QApplication {
  Q_OBJECT
 public:
  VistamillApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace vm
