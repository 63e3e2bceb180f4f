#pragma once
// Scoped use of the safe save's test hooks: a forced temporary name and
// named (not anonymous) temporary files, restored when the scope ends.

#include <string>

#include "platform/file_io.h"

namespace vm::test {

class SaveHooks {
 public:
  explicit SaveHooks(const std::string& forcedName = {}, bool anonymous = true) {
    ForceTemporaryNameForTest(forcedName);
    UseAnonymousTemporaryFilesForTest(anonymous);
  }
  ~SaveHooks() {
    ForceTemporaryNameForTest({});
    UseAnonymousTemporaryFilesForTest(true);
  }
  SaveHooks(const SaveHooks&) = delete;
  SaveHooks& operator=(const SaveHooks&) = delete;
};

// A name of the temporary pattern, for planting things where a save goes.
inline constexpr const char* kForcedTemporaryName = ".vistamill-1-00000000000000aa.tmp";

}  // namespace vm::test
