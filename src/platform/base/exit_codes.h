#pragma once

namespace vesk {

/// Process exit codes of the game binary and its tools.
enum class ExitCode : int {
    Done = 0,
    BadCommandLine = 1,
    BadContent = 2,  ///< broken content or settings file
    RuntimeError = 3,
};

}  // namespace vesk
