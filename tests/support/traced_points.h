#pragma once
// The positions the detail trace lists: one "x1 y1: " line per level a
// working pixel passed, so a pixel written after one level gives its
// plotting position in order.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace vm::test {

using Points = std::vector<std::pair<int, int>>;

inline Points TracedPoints(const std::vector<std::string>& trace) {
  Points points;
  for (const std::string& line : trace) {
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "                x1 y1: %d %d", &x, &y) == 2) points.emplace_back(x, y);
  }
  return points;
}

}  // namespace vm::test
