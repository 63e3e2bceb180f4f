#include "platform/loaded_libraries.h"

#include <dlfcn.h>

namespace vm {

bool LoadedLibraries::Open(std::initializer_list<std::string> sonames, std::string& reason) {
  for (const std::string& soname : sonames) {
    // Local: the names of one set of libraries never stand in for another's.
    void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      reason = why ? why : soname + " cannot be loaded";
      return false;
    }
    handles_.push_back(handle);
  }
  return true;
}

void* LoadedLibraries::Symbol(const char* name) const {
  for (void* handle : handles_)
    if (void* symbol = dlsym(handle, name)) return symbol;
  return nullptr;
}

}  // namespace vm
