#pragma once
// Shared libraries opened at run time, by soname, for work only some runs do
// (a video, a sound track): a process that never needs them never pays for
// loading them and the libraries they pull in. They stay loaded for the rest
// of the process.

#include <initializer_list>
#include <string>
#include <vector>

namespace vm {

class LoadedLibraries {
 public:
  // Opens every soname, resolving all their symbols now; false, with reason
  // naming the library and the loader's words, when one cannot be opened.
  bool Open(std::initializer_list<std::string> sonames, std::string& reason);

  // Sets fn to the function called name in the libraries opened; false, with
  // reason saying so, when none of them has it.
  template <class F>
  bool Find(F& fn, const char* name, std::string& reason) const {
    fn = reinterpret_cast<F>(Symbol(name));
    if (!fn) reason = std::string("the function ") + name + " is missing from the libraries";
    return fn != nullptr;
  }

 private:
  void* Symbol(const char* name) const;

  std::vector<void*> handles_;
};

}  // namespace vm
