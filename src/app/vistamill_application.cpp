#include "app/vistamill_application.h"

namespace vm {

VistamillApplication::VistamillApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Vistamill"));
  setOrganizationName(QStringLiteral("Vistamill"));
  // No application display name: the window manager would append it to a
  // caption that already starts with the product name.
}

bool VistamillApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    return false;
  }
}

}  // namespace vm
