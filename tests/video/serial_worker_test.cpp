// The encoder's thread: jobs run in the order handed in, and the first
// failure drops the rest and is what every later call returns.

#include "video/serial_worker.h"

#include <gtest/gtest.h>

#include <vector>

namespace vm {
namespace {

TEST(SerialWorker, RunsJobsInOrderAndStopsAtTheFirstFailure) {
  for (int failing : {-1, 0, 5, 19}) {
    std::vector<int> ran;  // written on the worker's thread, read after Drain
    SerialWorker worker(2);
    FileResult handed;
    int i = 0;
    for (; i < 20 && handed; ++i)
      handed = worker.Add([&ran, i, failing] {
        ran.push_back(i);
        return i == failing ? FileResult::Fail("job " + std::to_string(i)) : FileResult{};
      });
    const FileResult drained = worker.Drain();
    const int expectRan = failing < 0 ? 20 : failing + 1;
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(expectRan)) << "failing " << failing;
    for (int k = 0; k < expectRan; ++k) EXPECT_EQ(ran[k], k);
    if (failing < 0) {
      EXPECT_TRUE(drained);
      EXPECT_TRUE(handed);
    } else {
      EXPECT_EQ(drained.message, "job " + std::to_string(failing));
      EXPECT_TRUE(worker.Add([] { return FileResult{}; }).message == drained.message);
    }
  }
}

}  // namespace
}  // namespace vm
