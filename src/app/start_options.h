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
  QStringList notOpened;              // further files given (a file manager's selection): named in a notice
  std::optional<std::uint32_t> seed;  // replaces every reseed from the clock
  int cycleLimit = 0;                 // > 0: stop after this many cycles
  QString grabFile;                   // with a cycle limit: save the shown canvas as PNG and quit
  bool showAbout = true;              // the About box at start
  bool welcome = true;                // without a module: the ways in over the canvas
  bool version = false;               // --version: print the version and quit
};

// Parses the arguments (without the program name). False with a message on
// bad arguments; --help sets help. A file may be given as a path or as a
// file:// URL. Of several files the first is the module; the others are
// kept in notOpened.
bool ParseStartOptions(const QStringList& args, StartOptions& options, QString& error, bool& help);
QString StartUsage();
// The notice shown at start when more files were given than one: which one
// was opened and which were not. Empty when there were none.
QString NotOpenedNotice(const StartOptions& options);

}  // namespace vm
