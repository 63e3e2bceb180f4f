#pragma once
// Paired timing against a reference loop written in the benchmark itself: each
// benchmark iteration runs the project's work and then the reference, timing
// both, so the two see the same machine load. The benchmark's own time is the
// project's (manual time); the counters are the medians of the two times and
// of the paired ratios, which do not depend on how busy the machine is.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace vm {

// TimesReference: project time / reference time (lower is better).
// RateOfReference: reference time / project time, the share of the
// reference's rate the project reaches (higher is better).
enum class PairedRatio { TimesReference, RateOfReference };

inline double MedianOf(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2.0;
}

struct PairedMedians {
  double projectMs, referenceMs;
};

template <class Project, class Reference>
PairedMedians RunPaired(benchmark::State& state, PairedRatio kind, Project project, Reference reference) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> projectMs, referenceMs, ratios;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    project();
    const Clock::time_point t1 = Clock::now();
    reference();
    const Clock::time_point t2 = Clock::now();
    const double p = std::chrono::duration<double, std::milli>(t1 - t0).count();
    const double r = std::chrono::duration<double, std::milli>(t2 - t1).count();
    state.SetIterationTime(p / 1000.0);
    projectMs.push_back(p);
    referenceMs.push_back(r);
    ratios.push_back(kind == PairedRatio::TimesReference ? p / r : r / p);
  }
  const PairedMedians medians{MedianOf(projectMs), MedianOf(referenceMs)};
  state.counters["project_ms"] = medians.projectMs;
  state.counters["reference_ms"] = medians.referenceMs;
  state.counters[kind == PairedRatio::TimesReference ? "x_reference" : "of_reference_rate"] = MedianOf(ratios);
  return medians;
}

}  // namespace vm
