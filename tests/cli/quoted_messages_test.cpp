// No message echoes a file's or an argument's raw bytes: every reader that
// quotes outside text escapes its control characters and cuts a long quote,
// so that a downloaded file cannot put escape sequences or a megabyte of
// text on the user's terminal.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "cli/frame_pattern.h"
#include "cli/headless_host.h"
#include "cli/render_options.h"
#include "engine/module_files.h"
#include "engine/session.h"
#include "state/module.h"
#include "support/recording_host.h"
#include "support/render_process.h"

namespace vm {
namespace {

// Terminal escapes (a title change, a clear screen, a C1 introducer) around
// a megabyte of text, with no blank so that it is one word of a line.
const std::string kHostile = "\x1b]0;owned\x07" + std::string(1 << 20, 'A') +
                             "\x1b[2J\xc2\x9b"
                             "31m";
// The same escapes in a name short enough for a file.
const std::string kHostileName =
    "\x1b]0;owned\x07name\x1b[2J\xc2\x9b"
    "31m";

// One row of the table. `message` feeds the hostile text to a single reader and returns the raw
// message that reader gave, so one test body can put the same checks to parsers, file openers and
// the real program alike.
struct ReaderCase {
  const char* reader;
  bool cut;  // false: the text is a file name, shown whole
  std::function<std::string(const std::string& hostile, const test::TempDir& dir)> message;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row by its reader;
// without it the parameter would be printed as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.reader; }

// Expects the parse to fail and returns its error text. EXPECT is used because the ASSERT macros
// return without a value and so don't compile in a function that returns a string.
std::string OptionError(const std::vector<std::string>& args) {
  RenderOptions options;
  std::string error;
  EXPECT_FALSE(ParseRenderOptions(args, options, error));
  return error;
}

std::string SessionError(const std::string& text) {
  Session session;
  const FileResult r = ParseSession(text, session);
  EXPECT_FALSE(r);
  return r.message;
}

// Puts the hostile text in the name of a file that exists, so the message has to quote a path.
// `bytes` must be content that `open` refuses; the caller picks the opener, which lets module and
// factory files share these steps.
template <class Open>
std::string OpenError(const std::string& hostile, const test::TempDir& dir, std::vector<std::uint8_t> bytes,
                      Open open) {
  const std::string path = dir.File(hostile + ".vmd");
  test::WriteBytes(path, bytes);
  test::RecordingHost host;
  Module m(host);
  const FileResult r = open(m, path);
  EXPECT_FALSE(r);
  return r.message;
}

std::string Option(const char* option, const std::string& hostile) { return OptionError({option, hostile}); }

const ReaderCase kReaders[] = {
    {"recording line", true,
     [](const std::string& h, const test::TempDir&) {
       return SessionError("vistamill-session 1\n" + h + "\nend 1\n");
     }},
    {"recording event", true,
     [](const std::string& h, const test::TempDir&) {
       // The text stands where an event's name, such as "clear", belongs. Having no blank, it
       // fills just that one field.
       return SessionError("vistamill-session 1\nevent 1 " + h + " 0 0 0 0 0\nend 1\n");
     }},
    {"recording replayed", true,
     [](const std::string& h, const test::TempDir& dir) {
       // This row goes through the whole program: the text travels in the recording file, which
       // keeps the command line short, and the message comes back from stderr with its line end.
       const std::string module = test::SaveNewModule(dir, 0, 8, 8);
       const std::string recording = dir.File("bad.vmr");
       const std::string text = "vistamill-session 1\nseed 1\n" + h + "\nend 1\n";
       test::WriteBytes(recording, std::vector<std::uint8_t>(text.begin(), text.end()));
       return test::RunRenderer(module + " --replay " + recording, dir).err;
     }},
    {"frame pattern", true,
     [](const std::string& h, const test::TempDir&) {
       std::string error;
       EXPECT_FALSE(FramePattern::Parse(h + "%d.txt", error));
       return error;
     }},
    {"--cycles", true, [](const std::string& h, const test::TempDir&) { return Option("--cycles", h); }},
    {"--seed", true, [](const std::string& h, const test::TempDir&) { return Option("--seed", h); }},
    {"--random", true, [](const std::string& h, const test::TempDir&) { return Option("--random", h); }},
    {"--interactive", true, [](const std::string& h, const test::TempDir&) { return Option("--interactive", h); }},
    {"--every", true, [](const std::string& h, const test::TempDir&) { return Option("--every", h); }},
    {"--fps", true, [](const std::string& h, const test::TempDir&) { return Option("--fps", h); }},
    {"--scale", true, [](const std::string& h, const test::TempDir&) { return Option("--scale", h); }},
    {"--thumbnail", true, [](const std::string& h, const test::TempDir&) { return Option("--thumbnail", h); }},
    {"unknown option", true, [](const std::string& h, const test::TempDir&) { return OptionError({"-" + h}); }},
    {"module file", false,
     [](const std::string& h, const test::TempDir& dir) {
       // The file is there and can be read, but its two bytes are no module, so it is the content
       // that gets refused while the message quotes the name.
       return OpenError(h, dir, {'n', 'o'}, [](Module& m, const std::string& p) { return OpenModuleFile(m, p); });
     }},
    {"factory file", false,
     [](const std::string& h, const test::TempDir& dir) {
       return OpenError(h, dir, {'n', 'o'}, [](Module& m, const std::string& p) { return OpenFactoryFile(m, p); });
     }},
    {"--out", false, [](const std::string& h, const test::TempDir&) { return Option("--out", h + ".txt"); }},
    {"--video", false, [](const std::string& h, const test::TempDir&) { return Option("--video", h + ".avi"); }},
    {"a module's message", false,
     [](const std::string& h, const test::TempDir& dir) {
       const std::string file = dir.File("messages.txt");
       std::FILE* f = std::fopen(file.c_str(), "w");
       HeadlessHost(f).ShowMessage(h, "Information");
       // Closing flushes the buffered message; read any earlier, the file could still be empty.
       std::fclose(f);
       const std::vector<std::uint8_t> bytes = test::ReadBytes(file);
       std::string line(bytes.begin(), bytes.end());
       // The host ends its message with a newline. It is checked and taken off here, since the
       // test counts any byte below 0x20 as an unescaped control character.
       EXPECT_EQ(line.back(), '\n');
       line.pop_back();
       return line;
     }},
};

class EachReader : public testing::TestWithParam<ReaderCase> {};

INSTANTIATE_TEST_SUITE_P(Messages, EachReader, testing::ValuesIn(kReaders), [](const auto& info) {
  std::string name;
  // GoogleTest accepts only letters, digits and underscores in these names, and each must be
  // unique: "--out" becomes "out" and "a module's message" becomes "amodulesmessage". A new row
  // must still differ from the others once its punctuation is gone.
  for (const char c : std::string(info.param.reader))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

TEST_P(EachReader, EscapesControlCharactersAndCutsTheQuote) {
  test::TempDir dir;
  const ReaderCase& c = GetParam();
  // Rows that cut get the megabyte; the file name rows get the short text, which has to come back
  // whole.
  std::string message = c.message(c.cut ? kHostile : kHostileName, dir);
  if (!message.empty() && message.back() == '\n') message.pop_back();  // the renderer's line
  ASSERT_FALSE(message.empty());
  // ASSERT stops at the first bad byte, so a reader that escapes nothing gives one failure and not
  // one for each byte.
  for (std::size_t i = 0; i < message.size(); ++i) {
    const auto b = static_cast<unsigned char>(message[i]);
    ASSERT_TRUE(b >= 0x20 && b != 0x7f) << "a control character at " << i << " of " << message.substr(0, 300);
    // UTF-8 encodes the C1 controls U+0080 to U+009F as 0xc2 followed by 0x80 to 0x9f. The pair
    // 0xc2 0x9b in the hostile text would be caught here, while 0xc2 0xa0, a no-break space,
    // passes.
    ASSERT_FALSE(b == 0xc2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) < 0xa0)
        << "a C1 control at " << i << " of " << message.substr(0, 300);
  }
  // What the escapes stand for is still there to see.
  EXPECT_NE(message.find("\\x1b]0;owned\\x07"), std::string::npos) << message.substr(0, 300);
  if (c.cut) {
    // The limit covers the whole message, wording included, against more than a million bytes put
    // in. The dots before the closing quote show the reader that text was left out.
    EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
    EXPECT_NE(message.find("...\""), std::string::npos) << message.substr(0, 300);
  } else {
    EXPECT_NE(message.find("name\\x1b[2J\\u009b31m"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace vm
