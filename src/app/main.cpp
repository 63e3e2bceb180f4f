// vistamill: the desktop program.

#include <cstdio>

#include "app/fonts.h"
#include "app/main_window.h"
#include "app/start_options.h"
#include "app/vistamill_application.h"

int main(int argc, char** argv) {
  // The options are read before the application connects to a display, so
  // --help and bad arguments work without one.
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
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
  if (options.version) {
    std::printf("vistamill %s\n", VISTAMILL_VERSION);
    return 0;
  }
  vm::VistamillApplication app(argc, argv);
  vm::InstallWindowFont();
  vm::MainWindow window(options);
  window.show();
  return app.exec();
}
