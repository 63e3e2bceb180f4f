#include "cli/render_options.h"

#include <charconv>
#include <limits>

namespace vm {

const char* const kRenderUsage =
    "usage: vistamill-render MODULE.vmd [--cycles N] [--seed S] [--out FILE.bmp|FILE.png]\n"
    "                        [--trace FILE] [--save-module FILE.vmd] [--autosave-dir DIR]\n"
    "                        [--interactive N=POS]...";

namespace {

template <typename T>
bool ParseInteger(const std::string& text, T& out, long long lo, long long hi) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p != end || text.empty() || v < lo || v > hi) return false;
  out = static_cast<T>(v);
  return true;
}

bool EndsWithIgnoringCase(const std::string& s, const std::string& suffix) {
  if (s.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = s[s.size() - suffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

bool ParseRenderOptions(const std::vector<std::string>& args, RenderOptions& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--cycles") {
      if (!value(v)) return false;
      if (!ParseInteger(v, out.cycles, 0, std::numeric_limits<std::int32_t>::max())) {
        error = "--cycles needs a whole number of cycles, not \"" + v + "\"";
        return false;
      }
    } else if (a == "--seed") {
      if (!value(v)) return false;
      std::uint32_t s = 0;
      if (!ParseInteger(v, s, 0, std::numeric_limits<std::uint32_t>::max())) {
        error = "--seed needs a number from 0 to 4294967295, not \"" + v + "\"";
        return false;
      }
      out.seed = s;
    } else if (a == "--out") {
      if (!value(out.out)) return false;
      if (!EndsWithIgnoringCase(out.out, ".bmp") && !EndsWithIgnoringCase(out.out, ".png")) {
        error = "--out must name a .bmp or .png file, not \"" + out.out + "\"";
        return false;
      }
    } else if (a == "--trace") {
      if (!value(out.trace)) return false;
    } else if (a == "--save-module") {
      if (!value(out.saveModule)) return false;
    } else if (a == "--autosave-dir") {
      if (!value(out.autosaveDir)) return false;
    } else if (a == "--interactive") {
      if (!value(v)) return false;
      const std::size_t eq = v.find('=');
      int bar = 0;
      std::int16_t pos = 0;
      if (eq == std::string::npos || !ParseInteger(v.substr(0, eq), bar, 1, 16) ||
          !ParseInteger(v.substr(eq + 1), pos, -32768, 32767)) {
        error = "--interactive needs N=POS with N from 1 to 16 and a 16-bit POS, not \"" + v + "\"";
        return false;
      }
      out.interactive.emplace_back(bar, pos);
    } else if (a.size() > 1 && a[0] == '-' && a != "-") {
      error = "unknown option " + a;
      return false;
    } else if (out.module.empty()) {
      out.module = a;
    } else {
      error = "only one module file can be given (\"" + out.module + "\" and \"" + a + "\")";
      return false;
    }
  }
  if (out.module.empty()) {
    error = "no module file given";
    return false;
  }
  return true;
}

}  // namespace vm
