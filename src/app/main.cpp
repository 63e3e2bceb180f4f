// vistamill: the desktop program.

#include <cstdio>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/start_options.h"
#include "app/vistamill_application.h"

int main(int argc, char** argv) {
  vm::VistamillApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  vm::StartOptions options;
  QString error;
  bool help = false;
  if (!vm::ParseStartOptions(args, options, error, help)) {
    std::fprintf(stderr, "vistamill: %s\n%s", qPrintable(error), qPrintable(vm::StartUsage()));
    return 2;
  }
  if (help) {
    std::fputs(qPrintable(vm::StartUsage()), stdout);
    return 0;
  }
  vm::InstallWindowFont();
  vm::MainWindow window(options);
  window.show();
  return app.exec();
}
