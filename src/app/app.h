#pragma once
#include "app/app_options.h"

namespace vesk {

/// Runs the game with parsed options; returns the process exit code.
int RunApp(const AppOptions& options, const char* argv0);

}  // namespace vesk
