/*
 * Runs the app with the parsed options, or prints the parser's text and returns its exit code.
 */
#include <cstdio>

#include "app/app.h"

int main(int argc, char** argv) {
    vesk::ParseResult parsed = vesk::ParseAppOptions(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return vesk::RunApp(*parsed.options, argv[0]);
}
