#pragma once
// A broken content file. The message reads "file: json.path: problem" (the path is left out for a
// problem with the file as a whole); the app logs it as one line and exits with code 2.
#include <stdexcept>
#include <string>

namespace vesk {

class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string path, std::string problem);

    const std::string& File() const { return _file; }
    /// Where in the document, e.g. "templates[2].components[0].speed"; empty for the whole file.
    const std::string& Path() const { return _path; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _file;
    std::string _path;
    std::string _problem;
};

}  // namespace vesk
