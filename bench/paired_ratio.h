#pragma once
// Paired timing against a reference loop written in the benchmark itself: each
// benchmark iteration runs the project's work and then the reference, timing
// both, so the two see the same machine load. The benchmark's own time is the
// project's (manual time); the counters are the medians of the two times and
// of the paired ratios, which do not depend on how busy the machine is. The
// times are the process's CPU time (all its threads), which a busy machine
// does not stretch by taking the core away; work spread over several cores
// is timed by the wall clock instead.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace vm {

// TimesReference: project time / reference time (lower is better).
// RateOfReference: reference time / project time, the share of the
// reference's rate the project reaches (higher is better).
enum class PairedRatio { TimesReference, RateOfReference };

enum class PairedClock { ProcessCpu, Wall };

inline double NowMs(PairedClock clock) {
  timespec t{};
  clock_gettime(clock == PairedClock::ProcessCpu ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1.0e3 + t.tv_nsec / 1.0e6;
}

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
PairedMedians RunPaired(benchmark::State& state, PairedRatio kind, Project project, Reference reference,
                        PairedClock clock = PairedClock::ProcessCpu) {
  std::vector<double> projectMs, referenceMs, ratios;
  for (auto _ : state) {
    const double t0 = NowMs(clock);
    project();
    const double t1 = NowMs(clock);
    reference();
    const double t2 = NowMs(clock);
    const double p = t1 - t0, r = t2 - t1;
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
