#pragma once
// Shared by the fuzz targets: a scratch folder for the whole process and quiet logging.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk::fuzz {

/// A folder made once per process and emptied on every call.
const std::filesystem::path& EmptyScratchDir();
/// Turns the log's console output off once (the targets provoke warnings by design).
void QuietLog();
/// The input as text, and the two parts around its first NUL byte (`second` empty without one).
std::string_view AsText(const std::uint8_t* data, std::size_t size);
void SplitAtNul(std::string_view text, std::string_view& first, std::string_view& second, bool& hadNul);
void WriteBytes(const std::filesystem::path& p, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& p);
/// The source tree's assets folder (content the content targets load beside the input).
std::filesystem::path SourceAssetsDir();

}  // namespace vesk::fuzz
