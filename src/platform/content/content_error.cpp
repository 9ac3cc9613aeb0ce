/*
 * Joins the file, path and problem into one message and also keeps the three parts for separate
 * access.
 */
#include "platform/content/content_error.h"

namespace vesk {

namespace {
std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
    return path.empty() ? file + ": " + problem : file + ": " + path + ": " + problem;
}
}  // namespace

// The base class is initialised first, so the message is composed before the strings are moved
// into the members.
ContentError::ContentError(std::string file, std::string path, std::string problem)
    : std::runtime_error(Compose(file, path, problem)),
      _file(std::move(file)),
      _path(std::move(path)),
      _problem(std::move(problem)) {}

}  // namespace vesk
