/*
 * Checks how the log keeps its own bounded list of lines while passing them on to a host. The host
 * is declared before the log, so it outlives the pointer the log was given.
 */
#include "state/trace_log.h"

#include <gtest/gtest.h>

#include <string>

#include "support/recording_host.h"

namespace vm {
namespace {

TEST(TraceLogTest, EveryLineReachesTheHostBeyondTheWindowsLimit) {
  test::RecordingHost host;
  TraceLog log;
  log.SetHost(&host);
  for (int i = 1; i <= 2500; ++i) log.Add("Cycle: " + std::to_string(i));
  EXPECT_EQ(log.Lines().size(), 2001u);
  ASSERT_EQ(host.trace.size(), 2500u);  // the renderer's trace file has no limit
  EXPECT_EQ(host.trace.front(), "Cycle: 1");
}

TEST(TraceLogTest, CutsLinesAt255CharactersAndKeepsLeadingBlanks) {
  test::RecordingHost host;
  TraceLog log;
  log.SetHost(&host);
  // The prefix has 13 characters, so of 313 only 242 of the x's remain; the host gets the same cut
  // line.
  log.Add("    Factory: " + std::string(300, 'x'));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].size(), 255u);
  EXPECT_EQ(log.Lines()[0].substr(0, 13), "    Factory: ");
  EXPECT_EQ(host.trace[0], log.Lines()[0]);
}

TEST(TraceLogTest, ClearingAnEmptyLogDoesNothing) {
  TraceLog log;
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
  log.Add("Cycle: 1");
  // Clears a filled log as well, so the first clear must leave it usable.
  log.Clear();
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace vm
