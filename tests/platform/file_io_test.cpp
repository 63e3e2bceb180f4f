#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace vm {
namespace {

// Modules on threads of their own may write one file at once (the wallpaper
// always has the same name): every write succeeds, no temporary file is left
// behind, and the file is one writer's bytes, whole.
TEST(WriteFileSafely, WritesOfOneFileFromSeveralThreadsAtOnceLeaveOneWholeFile) {
  constexpr int kThreads = 8, kWrites = 10;
  constexpr std::size_t kSize = 200000;
  test::TempDir dir;
  const std::string path = dir.File("vmswall.bmp");
  std::vector<std::string> failures(kThreads);
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      const std::vector<std::uint8_t> bytes(kSize, static_cast<std::uint8_t>('A' + t));
      start.arrive_and_wait();
      for (int i = 0; i < kWrites; ++i)
        if (const FileResult r = WriteFileSafely(path, bytes); !r) failures[t] += r.message + "\n";
    });
  for (std::thread& t : threads) t.join();

  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(failures[t], "") << "writer " << t;
  const std::vector<std::uint8_t> written = test::ReadBytes(path);
  ASSERT_EQ(written.size(), kSize);
  EXPECT_GE(written[0], 'A');
  EXPECT_LT(written[0], 'A' + kThreads);
  EXPECT_EQ(std::count(written.begin(), written.end(), written[0]), static_cast<std::ptrdiff_t>(kSize))
      << "the file mixes the bytes of several writers";
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) left.push_back(entry.path().string());
  EXPECT_EQ(left, std::vector<std::string>{path});
}

}  // namespace
}  // namespace vm
