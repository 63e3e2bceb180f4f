// Libraries opened at run time: a missing library or function is reported by
// name, and a function found is the library's own.

#include "platform/loaded_libraries.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vm {
namespace {

TEST(LoadedLibraries, AMissingLibraryIsNamedInTheReason) {
  LoadedLibraries libraries;
  std::string reason;
  EXPECT_FALSE(libraries.Open({"libm.so.6", "libvistamill-absent.so.1"}, reason));
  EXPECT_NE(reason.find("libvistamill-absent.so.1"), std::string::npos) << reason;
}

TEST(LoadedLibraries, FindsTheFunctionsOfTheLibrariesOpenedAndNamesAMissingOne) {
  LoadedLibraries libraries;
  std::string reason;
  ASSERT_TRUE(libraries.Open({"libm.so.6"}, reason)) << reason;
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(libraries.Find(cosine, "cos", reason)) << reason;
  EXPECT_EQ(cosine(0.5), std::cos(0.5));
  void (*absent)() = nullptr;
  EXPECT_FALSE(libraries.Find(absent, "vistamill_absent_function", reason));
  EXPECT_EQ(absent, nullptr);
  EXPECT_NE(reason.find("vistamill_absent_function"), std::string::npos) << reason;
}

}  // namespace
}  // namespace vm
