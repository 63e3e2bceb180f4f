#pragma once
// What the program does with an error that escapes a whole command or cycle
// (a factory's own errors are handled per round; a cycle abandoned at its
// deadline is one of these): the command ends where it was, silently, and the
// program goes on, as a desktop application's exception handler does.

namespace vm {

template <class F>
void Discarding(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace vm
