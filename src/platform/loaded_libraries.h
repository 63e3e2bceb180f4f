#pragma once
// Shared libraries opened at run time, by soname, for work only some runs do
// (a video, a sound track): a process that never needs them never pays for
// loading them and the libraries they pull in. They stay loaded for the rest
// of the process.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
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

// A table of functions (a struct of function pointers) from libraries
// opened at run time, loaded at its first use and kept: resolve finds every
// function of the table in the libraries, false with the reason when one is
// missing.
template <class Functions>
class LoadedFunctions {
 public:
  using Resolve = bool (*)(const LoadedLibraries& libraries, Functions& functions, std::string& failure);

  // what: the libraries as messages name them ("FFmpeg's libraries").
  LoadedFunctions(std::string what, std::initializer_list<std::string> sonames, Resolve resolve)
      : what_(std::move(what)) {
    if (libraries_.Open(sonames, failure_)) resolve(libraries_, functions_, failure_);
  }

  // The functions; null, with the reason, when they could not be loaded.
  const Functions* Get(std::string& reason) const {
    if (failure_.empty()) return &functions_;
    reason = what_ + " cannot be loaded: " + failure_;
    return nullptr;
  }
  // The functions, where a caller has had Get succeed first: anything else is
  // a fault of the program, which ends it with the reason.
  const Functions& Loaded() const {
    if (!failure_.empty()) {
      std::fprintf(stderr, "%s cannot be loaded: %s\n", what_.c_str(), failure_.c_str());
      std::abort();
    }
    return functions_;
  }

 private:
  std::string what_;
  LoadedLibraries libraries_;
  Functions functions_{};
  std::string failure_;  // empty when every function was found
};

}  // namespace vm
