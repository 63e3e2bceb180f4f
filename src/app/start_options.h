#pragma once
// What the command line asks of a start: the module to open and, for
// reproducible runs (the desktop smoke test), a fixed seed, a cycle limit and
// a picture of the canvas as the screen shows it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace vm {

struct StartOptions {
  QString module;                     // opened at start as Open Module does
  std::optional<std::uint32_t> seed;  // replaces every reseed from the clock
  int cycleLimit = 0;                 // > 0: stop after this many cycles
  QString grabFile;                   // with a cycle limit: save the shown canvas as PNG and quit
  bool showAbout = true;              // the About box at start
};

// Parses the arguments (without the program name). False with a message on
// bad arguments; --help sets help.
bool ParseStartOptions(const QStringList& args, StartOptions& options, QString& error, bool& help);
QString StartUsage();

}  // namespace vm
