#pragma once

#include <cstdio>

#include "cli/render_options.h"

namespace vm {

class HeadlessHost;

// Opens, runs and writes as the options say; returns the exit status
// (0 success, 1 an input or output failed). Problems go to err as one line.
int RunRender(const RenderOptions& options, HeadlessHost& host, std::FILE* err);

}  // namespace vm
