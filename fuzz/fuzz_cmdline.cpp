// The command line: the input is the arguments after the program name, separated by NUL bytes.
#include <string>
#include <vector>

#include "app/app_options.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"

namespace vesk::fuzz {

int CommandLine(const std::uint8_t* data, std::size_t size) {
    QuietLog();
    std::vector<std::string> args{"vesk"};
    std::string_view rest = AsText(data, size);
    // The cap counts the program name, so at most 63 arguments come from the input and the rest is
    // ignored.
    while (!rest.empty() && args.size() < 64) {
        std::string_view arg, tail;
        bool more = false;
        SplitAtNul(rest, arg, tail, more);
        args.emplace_back(arg);
        rest = more ? tail : std::string_view();
    }
    std::vector<const char*> argv;
    // Pointers are taken only once args has stopped growing, since a reallocation would move the
    // strings.
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    // The count leaves out the closing null pointer, as main's argc does: two input arguments give
    // 3, with argv[3] null.
    const ParseResult r = ParseAppOptions(static_cast<int>(args.size()), argv.data());
    if (r.options) {
        Require(r.exitCode == 0, "options given together with a non-zero exit code");
    } else {
        Require(r.exitCode == 0 || r.exitCode == 1, "the command line exits with a code other than 0 or 1");
        Require(!r.output.empty(), "the command line stops without saying why");
    }
    return 0;
}

}  // namespace vesk::fuzz
