/*
 * Turns the command line into StartOptions in one pass from left to right, and words the usage
 * text and the notice about extra files. An option with a value uses up the argument after it, and
 * what is no option is a file. The first bad argument ends the pass with a message, leaving in
 * options what was read before it.
 */
#include "app/start_options.h"

#include <QUrl>

#include "platform/quoted_text.h"

namespace vm {
namespace {

// An argument in a message, escaped and cut as every outside text is.
QString QuotedArgument(const QString& argument) { return QString::fromStdString(Quoted(argument.toStdString())); }

}  // namespace

QString StartUsage() {
  return QStringLiteral(
      "Usage: vistamill [MODULE.vmd] [options]\n"
      "\n"
      "Opens MODULE at start as File > Open Module does (a module with AutoRun starts running).\n"
      "Of several files (a file manager's selection) the first is opened and a notice names the others.\n"
      "\n"
      "Options:\n"
      "  --seed S       use S instead of the clock whenever the module reseeds from the time of day\n"
      "  --cycles N     stop the module after N cycles\n"
      "  --grab FILE    with --cycles: once stopped, save the canvas as the window shows it (PNG) and quit\n"
      "  --no-about     do not show the About box at start\n"
      "  --help         show this text\n"
      "  --version      show the version\n");
}

bool ParseStartOptions(const QStringList& args, StartOptions& options, QString& error, bool& help) {
  help = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Moves i past the value it takes, so the loop does not read it again as an option or a file.
    auto value = [&](QString& out) {
      if (i + 1 >= args.size()) {
        error = QStringLiteral("%1 needs a value").arg(a);
        return false;
      }
      out = args[++i];
      return true;
    };
    QString v;
    if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
      // Parsing goes on, so a bad argument after --help still returns false.
      help = true;
    } else if (a == QLatin1String("--version")) {
      options.version = true;
    } else if (a == QLatin1String("--no-about")) {
      options.showAbout = false;
    } else if (a == QLatin1String("--seed")) {
      if (!value(v)) return false;
      bool ok = false;
      // Read wider than the 32 bits kept: 4294967296 arrives whole and is refused, where a cast
      // alone would make it 0.
      const qulonglong s = v.toULongLong(&ok);
      if (!ok || s > 0xFFFFFFFFull) {
        error = QStringLiteral("--seed wants a number from 0 to 4294967295, not %1").arg(QuotedArgument(v));
        return false;
      }
      options.seed = static_cast<std::uint32_t>(s);
    } else if (a == QLatin1String("--cycles")) {
      if (!value(v)) return false;
      bool ok = false;
      const int n = v.toInt(&ok);
      // Zero is refused because a cycleLimit of 0 stands for no limit.
      if (!ok || n < 1) {
        error = QStringLiteral("--cycles wants a positive number, not %1").arg(QuotedArgument(v));
        return false;
      }
      options.cycleLimit = n;
    } else if (a == QLatin1String("--grab")) {
      if (!value(options.grabFile)) return false;
    } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
      // A lone "-" is too short for this branch and counts as a file.
      error = QStringLiteral("unknown option %1").arg(QuotedArgument(a));
      return false;
    } else {
      // A launcher may hand over file:// URLs instead of paths.
      const QUrl url(a);
      const QString file = url.isLocalFile() ? url.toLocalFile() : a;
      if (options.module.isEmpty())
        options.module = file;
      else
        options.notOpened << file;
    }
  }
  // Tested after the loop, so --grab and --cycles may come in either order.
  if (!options.grabFile.isEmpty() && options.cycleLimit == 0) {
    error = QStringLiteral("--grab needs --cycles");
    return false;
  }
  return true;
}

QString NotOpenedNotice(const StartOptions& options) {
  if (options.notOpened.isEmpty()) return {};
  // Both texts go in with one arg call, so a "%2" within a file name is not replaced.
  return QStringLiteral("Vistamill opens one module at a time: it opened %1.\n\nNot opened: %2.")
      .arg(options.module, options.notOpened.join(QStringLiteral(", ")));
}

}  // namespace vm
