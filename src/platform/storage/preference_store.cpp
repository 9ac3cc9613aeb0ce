#include "platform/storage/preference_store.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"

namespace vesk {
namespace fs = std::filesystem;

PreferenceStore::PreferenceStore(fs::path file) : _file(std::move(file)), _paths(_file) {}

PreferenceStore::ReadOutcome PreferenceStore::ReadStore(const fs::path& p,
                                                        std::map<std::string, Value, std::less<>>& out,
                                                        std::string& problem) const {
    out.clear();
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        problem = p.string() + " is a folder, not a file";
        return ReadOutcome::Unreadable;
    }
    std::string text;
    bool missing = false;
    if (!ReadWholeFile(p, text, problem, missing))
        return missing ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        problem = text.empty() ? "the file is empty" : "not valid JSON";
        return ReadOutcome::Corrupt;
    }
    if (!j.is_object()) {
        problem = "not a JSON object";
        return ReadOutcome::Corrupt;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& v = it.value();
        if (v.is_string()) {
            out.emplace(it.key(), v.get<std::string>());
        } else if (v.is_number_integer()) {
            // Unsigned and signed 64-bit values both land here; only ints are ours.
            if (v.is_number_unsigned()
                    ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                       v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
                problem = "value of \"" + it.key() + "\" is out of the int range";
                return ReadOutcome::Corrupt;
            }
            out.emplace(it.key(), static_cast<int>(v.get<std::int64_t>()));
        } else if (v.is_number_float()) {
            // A number past the float range would become an infinity that saves as null, which
            // no longer reads; it is as broken as an int out of its range.
            const double d = v.get<double>();
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
                problem = "value of \"" + it.key() + "\" is out of the float range";
                return ReadOutcome::Corrupt;
            }
            out.emplace(it.key(), static_cast<float>(d));
        } else {
            problem = "value of \"" + it.key() + "\" is not a string or a number";
            return ReadOutcome::Corrupt;
        }
    }
    return ReadOutcome::Ok;
}

bool PreferenceStore::SetAside(const fs::path& p, fs::path& movedTo) const {
    for (int n = 1; n < 100000; ++n) {
        fs::path candidate(p.string() + ".corrupt-" + std::to_string(n));
        std::error_code ec;
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        if (std::rename(p.c_str(), candidate.c_str()) != 0) return false;
        movedTo = candidate;
        return true;
    }
    return false;
}

PreferenceLoadReport PreferenceStore::Load() {
    PreferenceLoadReport report;
    _loaded = true;
    _values.clear();
    _fileIsGood = false;
    _fileMustStay = false;
    if (!Persistent()) return report;

    // The file first, then the backup; a broken one is moved aside before the next is tried.
    const fs::path candidates[2] = {_file, BackupPathOf(_file)};
    for (int i = 0; i < 2; ++i) {
        const fs::path& p = candidates[i];
        std::string problem;
        ReadOutcome r = ReadStore(p, _values, problem);
        if (r == ReadOutcome::Ok) {
            report.source = i == 0 ? PreferenceSource::File : PreferenceSource::Backup;
            _fileIsGood = i == 0;
            if (i == 1)
                Log::Warning("preferences: " + _file.string() + " is missing or unusable; using the backup " +
                             p.string());
            return report;
        }
        if (r == ReadOutcome::Missing) continue;
        if (r == ReadOutcome::Unreadable) {
            Log::Warning("preferences: " + problem);
            continue;
        }
        fs::path movedTo;
        if (SetAside(p, movedTo)) {
            report.setAside.push_back(movedTo);
            Log::Warning("preferences: " + p.string() + " cannot be read as a store (" + problem +
                         "); moved to " + movedTo.string());
        } else {
            if (i == 0) _fileMustStay = true;
            Log::Warning("preferences: " + p.string() + " cannot be read as a store (" + problem +
                         ") and could not be moved aside; it is left untouched");
        }
    }
    _values.clear();
    return report;
}

bool PreferenceStore::HasKey(std::string_view key) {
    EnsureLoaded();
    return _values.find(key) != _values.end();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it != _values.end())
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it != _values.end())
        if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it != _values.end()) {
        if (auto* f = std::get_if<float>(&it->second)) return *f;
        if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
    }
    return fallback;
}

std::optional<std::string> PreferenceStore::ValueText(std::string_view key) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    if (auto* i = std::get_if<int>(&it->second)) return std::to_string(*i);
    return nlohmann::json(static_cast<double>(std::get<float>(it->second))).dump();
}

std::optional<std::string> PreferenceStore::BackupString(std::string_view key) const {
    if (!Persistent()) return std::nullopt;
    std::map<std::string, Value, std::less<>> backup;
    std::string problem;
    if (ReadStore(BackupPathOf(_file), backup, problem) != ReadOutcome::Ok) return std::nullopt;
    auto it = backup.find(key);
    if (it == backup.end()) return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return std::nullopt;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    // A text set again (the saved record, every few seconds) is written over its old storage.
    auto it = _values.find(key);
    if (it != _values.end())
        if (auto* text = std::get_if<std::string>(&it->second)) {
            text->assign(value);
            return;
        }
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    EnsureLoaded();
    _values.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    // JSON has no infinity or NaN: such a value would be written as null and make the whole
    // file unreadable on the next start. The key keeps what it had.
    if (!std::isfinite(value)) {
        Log::Warning("preferences: \"" + std::string(key) + "\" not set, the value is not a finite number");
        return;
    }
    _values.insert_or_assign(std::string(key), Value(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    EnsureLoaded();
    auto it = _values.find(key);
    if (it != _values.end()) _values.erase(it);
}

void PreferenceStore::DeleteAll() {
    EnsureLoaded();
    _values.clear();
}

namespace {

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF),
/// which the JSON library writes as it stands.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    auto cont = [&](std::size_t k) { return k < n && (at(k) & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char c = at(i);
        if (c < 0x80) {
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(i + 1)) return false;
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(i + 1) || !cont(i + 2)) return false;
            const unsigned char c1 = at(i + 1);
            if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return false;
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return false;
            const unsigned char c1 = at(i + 1);
            if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return false;
            i += 4;
        } else {
            return false;
        }
    }
    return true;
}


}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned>(c));
                    out += u;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

std::string PreferenceStore::Serialize() {
    std::string out;
    SerializeInto(out);
    return out;
}

void PreferenceStore::SerializeInto(std::string& out) {
    EnsureLoaded();
    // The store is saved every few seconds while coins come in: the usual case (every text UTF-8)
    // is written by hand, as the JSON library would indent it; anything else goes through the
    // library, which replaces the bad bytes.
    bool plain = true;
    for (const auto& [k, v] : _values) {
        const auto* s = std::get_if<std::string>(&v);
        if (!IsUtf8(k) || (s && !IsUtf8(*s))) {
            plain = false;
            break;
        }
    }
    if (plain) {
        out.clear();
        if (_values.empty()) {
            out += "{}\n";
            return;
        }
        out += "{\n";
        bool first = true;
        for (const auto& [k, v] : _values) {
            if (!first) out += ",\n";
            first = false;
            out += "  ";
            AppendJsonString(out, k);
            out += ": ";
            if (const auto* s = std::get_if<std::string>(&v)) {
                AppendJsonString(out, *s);
            } else if (const auto* i = std::get_if<int>(&v)) {
                char digits[24];
                std::snprintf(digits, sizeof digits, "%d", *i);
                out += digits;
            } else {
                const double d = static_cast<double>(std::get<float>(v));
                if (!std::isfinite(d)) {
                    out += "null";
                } else {
                    char digits[64];
                    const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, d);
                    out.append(digits, static_cast<std::size_t>(end - digits));
                }
            }
        }
        out += "\n}\n";
        return;
    }
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : _values) {
        if (auto* s = std::get_if<std::string>(&v))
            j[k] = *s;
        else if (auto* i = std::get_if<int>(&v))
            j[k] = *i;
        else
            j[k] = static_cast<double>(std::get<float>(v));
    }
    try {
        out = j.dump(2) + "\n";
    } catch (const nlohmann::json::type_error&) {
        // Text that is not UTF-8 cannot be stored as JSON; keep everything else rather than fail
        // the whole save.
        Log::Warning("preferences: a key or value is not valid UTF-8; its bad bytes are saved as U+FFFD");
        out = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    }
}

bool PreferenceStore::Save() {
    ++_saveCalls;
    EnsureLoaded();
    _lastError.clear();
    if (!Persistent()) return true;
    if (_fileMustStay) {
        _lastError = _file.string() + " is broken and could not be moved aside; not replacing it";
        ++_failedSaves;
        Log::Error("preferences: not saved: " + _lastError + " (progress stays in memory only)");
        return false;
    }
    std::error_code ec;
    std::string error;
    if (fs::is_directory(_file, ec)) {
        error = _file.string() + " is a folder, not a file";
    } else {
        SerializeInto(_text);
        error = WriteFileAtomically(_paths, _text, _fileIsGood, _hook);
    }
    if (!error.empty()) {
        _lastError = error;
        ++_failedSaves;
        Log::Error("preferences: not saved: " + error + " (progress stays in memory only)");
        return false;
    }
    _fileIsGood = true;
    return true;
}

namespace {
std::unique_ptr<PreferenceStore>& CurrentSlot() {
    static std::unique_ptr<PreferenceStore>* slot =
        new std::unique_ptr<PreferenceStore>(new PreferenceStore());
    return *slot;
}
}  // namespace

PreferenceStore& PreferenceStore::Current() {
    return *CurrentSlot();
}

void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    CurrentSlot() = store ? std::move(store) : std::make_unique<PreferenceStore>();
}

}  // namespace vesk
