// A preview shown by a thread that is slow to continue once the preview's
// runner has started its worker (a busy machine can park it for a long
// while): the preview still stops after exactly its cycles. The test makes
// the showing thread late on purpose by standing in for pthread_create, which
// the runner's std::thread calls, and sleeping after every thread it starts.
// Its own program: the stand-in would clash with the sanitizers' own.

#include <dlfcn.h>
#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "model/factory.h"
#include "runner/factory_preview.h"
#include "state/module.h"
#include "support/recording_host.h"

namespace {

std::atomic<bool> lateAfterThreadStart{false};

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const Create real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  const int result = real(thread, attr, start, arg);
  // Half a second is thousands of cycles of the preview below.
  if (lateAfterThreadStart.load()) std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return result;
}

namespace vm {
namespace {

using namespace std::chrono_literals;

TEST(FactoryPreview, StopsAfterItsCyclesWhenTheShowingThreadIsLate) {
  test::RecordingHost host;
  Module live(host);
  live.canvas.CreateImageBuffer(0, 120, 90);
  live.FactoryList.push_back(MakeNewFactory());
  live.FactoryList[0]->Left = 60;
  live.FactoryList[0]->Top = 45;
  FactoryPreview preview(TakePreviewScene(live, *live.FactoryList[0]));
  lateAfterThreadStart = true;
  preview.Show(*preview.Scene().Record);
  lateAfterThreadStart = false;
  const auto until = std::chrono::steady_clock::now() + 20s;
  while (preview.CyclesRun() < kPreviewCycles && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(5ms);
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(preview.CyclesRun(), kPreviewCycles);
}

}  // namespace
}  // namespace vm
