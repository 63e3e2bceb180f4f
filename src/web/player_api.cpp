// The C functions the browser page calls (web/vistamill.js wraps them).
// Texts come back as UTF-8 in a buffer that lives until the next call of
// the same function; module texts are stored as Latin-1.

#include <emscripten/emscripten.h>

#include <string>
#include <utility>

#include "engine/tool_windows.h"
#include "web/player.h"

namespace {

vm::Player& ThePlayer() {
  static vm::Player player;
  return player;
}

std::string& OpenError() {
  static std::string error;
  return error;
}

std::string Utf8FromLatin1(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

const char* Keep(std::string& buffer, std::string text) {
  buffer = std::move(text);
  return buffer.c_str();
}

}  // namespace

extern "C" {

// Opens a module file image placed at path; 1 when it opened, else 0 and
// vm_open_error says why.
EMSCRIPTEN_KEEPALIVE int vm_open(const char* path, const std::uint8_t* bytes, int size) {
  const vm::FileResult r = ThePlayer().Open(path, std::vector<std::uint8_t>(bytes, bytes + size));
  OpenError() = r ? std::string() : Utf8FromLatin1(r.message);
  return r ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* vm_open_error() { return OpenError().c_str(); }

// Runs the opened module afresh with the seed; 0 when nothing is open.
EMSCRIPTEN_KEEPALIVE int vm_start(std::uint32_t seed) { return ThePlayer().Start(seed) ? 1 : 0; }

// Up to n cycles; the number run.
EMSCRIPTEN_KEEPALIVE int vm_cycles(int n) { return ThePlayer().Cycles(n); }

EMSCRIPTEN_KEEPALIVE int vm_running() {
  const vm::Module* m = ThePlayer().Current();
  return m && m->Running ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vm_set_bar(int n, int pos) { ThePlayer().SetBar(n, static_cast<std::int16_t>(pos)); }

// Bar n (1 to 16): its position, its description, the value label beside it.
EMSCRIPTEN_KEEPALIVE int vm_bar(int n) {
  const vm::Module* m = ThePlayer().Current();
  return m ? vm::InteractiveValue(m->Interactive, n) : 0;
}
EMSCRIPTEN_KEEPALIVE const char* vm_bar_description(int n) {
  static std::string buffer;
  const vm::Module* m = ThePlayer().Current();
  const bool valid = m && n >= 1 && n <= vm::kInteractiveCount;
  return Keep(buffer, valid ? Utf8FromLatin1(vm::InteractiveDescription(*m, n - 1)) : std::string());
}
EMSCRIPTEN_KEEPALIVE const char* vm_bar_label(int n) {
  static std::string buffer;
  const vm::Module* m = ThePlayer().Current();
  const bool valid = m && n >= 1 && n <= vm::kInteractiveCount;
  return Keep(buffer, valid ? Utf8FromLatin1(m->Interactive.ValueLabel[n - 1]) : std::string());
}

// The module's title (0), creator (1) and description (2).
EMSCRIPTEN_KEEPALIVE const char* vm_text(int which) {
  static std::string buffer;
  const vm::Module* m = ThePlayer().Current();
  if (!m) return Keep(buffer, {});
  const vm::TModuleHeader& h = m->Header;
  return Keep(buffer, Utf8FromLatin1(which == 0   ? h.ModTitle.str()
                                     : which == 1 ? h.ModCreator.str()
                                                  : h.ModDescription.str()));
}

EMSCRIPTEN_KEEPALIVE int vm_width() {
  const vm::Module* m = ThePlayer().Current();
  return m ? m->canvas.CanvasWidth : 0;
}
EMSCRIPTEN_KEEPALIVE int vm_height() {
  const vm::Module* m = ThePlayer().Current();
  return m ? m->canvas.CanvasHeight : 0;
}

// The canvas as the BMP file the renderer's --out writes (size in vm_bmp_size).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* vm_bmp() {
  const vm::Module* m = ThePlayer().Current();
  return m && m->canvas.Exists(0) ? m->canvas.Block(0).data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int vm_bmp_size() {
  const vm::Module* m = ThePlayer().Current();
  return m && m->canvas.Exists(0) ? static_cast<int>(m->canvas.Block(0).size()) : 0;
}
// Offset of row y's first pixel in the BMP file (rows bottom-up, B G R).
EMSCRIPTEN_KEEPALIVE int vm_row_offset(int y) {
  const vm::Module* m = ThePlayer().Current();
  return m && y >= 0 && y < m->canvas.CanvasHeight ? static_cast<int>(m->canvas.RowOffset(y)) : -1;
}

// The inclusive rectangle changed since the last call into rect[0..3] (x1,
// y1, x2, y2); 0 when nothing changed.
EMSCRIPTEN_KEEPALIVE int vm_changed(int* rect) {
  const vm::Module* m = ThePlayer().Current();
  vm::CanvasRect r;
  if (!m || !ThePlayer().Host().TakeChanged(m->canvas, r)) return 0;
  rect[0] = r.x1;
  rect[1] = r.y1;
  rect[2] = r.x2;
  rect[3] = r.y2;
  return 1;
}

// The messages the module showed (its factories' errors among them) since
// the last call, one per line.
EMSCRIPTEN_KEEPALIVE const char* vm_messages() {
  static std::string buffer;
  return Keep(buffer, Utf8FromLatin1(ThePlayer().Host().TakeMessages()));
}
}
