#include "platform/render/shader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"

namespace vesk {
namespace {
std::uint32_t g_shaderSerial = 0;

// The result is a view into the same characters, so the text must outlive it. Taking off the
// carriage return lets files with Windows line ends parse like the others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// substr clamps to the length of s, so a text shorter than the prefix just compares unequal.
bool StartsWith(std::string_view s, std::string_view p) {
    return s.substr(0, p.size()) == p;
}

bool ParseState(std::string_view key, std::string_view value, RenderState& st, int& queue) {
    if (key == "blend") {
        if (value == "opaque")
            st.Blend = BlendMode::Opaque;
        else if (value == "alpha")
            st.Blend = BlendMode::Alpha;
        else if (value == "additive")
            st.Blend = BlendMode::Additive;
        else if (value == "premultiplied")
            st.Blend = BlendMode::Premultiplied;
        else
            return false;
    } else if (key == "cull") {
        if (value == "back")
            st.Cull = CullMode::Back;
        else if (value == "front")
            st.Cull = CullMode::Front;
        else if (value == "off")
            st.Cull = CullMode::Off;
        else
            return false;
    } else if (key == "zwrite") {
        if (value == "on")
            st.ZWrite = true;
        else if (value == "off")
            st.ZWrite = false;
        else
            return false;
    } else if (key == "colorwrite") {
        if (value == "on")
            st.ColorWrite = true;
        else if (value == "off")
            st.ColorWrite = false;
        else
            return false;
    } else if (key == "ztest") {
        if (value == "lequal")
            st.ZTest = DepthTest::LessEqual;
        else if (value == "less")
            st.ZTest = DepthTest::Less;
        else if (value == "always")
            st.ZTest = DepthTest::Always;
        else if (value == "greater")
            st.ZTest = DepthTest::Greater;
        else if (value == "gequal")
            st.ZTest = DepthTest::GreaterEqual;
        else if (value == "equal")
            st.ZTest = DepthTest::Equal;
        else
            return false;
    } else if (key == "queue") {
        try {
            queue = std::stoi(std::string(value));
        } catch (const std::exception&) {
            return false;
        }
    } else {
        return false;
    }
    return true;
}

// The state of one FromSource call. includeCount runs on through nested files and all three parts,
// so every expanded file gets its own source number and 0 stays with the shader's own text.
struct Parser {
    const Shader::IncludeReader& includes;
    std::string* error;
    std::string name;
    std::vector<std::string> included;
    int includeCount = 0;

    bool Fail(const std::string& what) {
        // error may be null, in which case the caller learns of the failure only from the result.
        if (error) *error = name + ": " + what;
        return false;
    }

    // Appends `text` to out, expanding includes; `source` is the #line source-string number.
    bool Expand(std::string_view text, int source, int firstLine, std::string& out, int depth) {
        int line = firstLine;
        std::size_t pos = 0;
        while (pos <= text.size()) {
            std::size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(pos, end - pos);
            std::string_view t = Trim(raw);
            if (StartsWith(t, "#include")) {
                std::string_view rest = Trim(t.substr(8));
                if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"')
                    return Fail("line " + std::to_string(line) + ": #include needs a quoted file name");
                std::string file(rest.substr(1, rest.size() - 2));
                // The shader's own text has depth 0, so nested files may reach depth 9, but an
                // #include met there fails, even for a file already taken in.
                if (depth > 8) return Fail("includes nested too deeply at " + file);
                if (std::find(included.begin(), included.end(), file) == included.end()) {
                    // Recorded before the file is expanded, so files that include each other come
                    // to an end: the second mention turns into an empty line, which keeps the line
                    // count.
                    included.push_back(file);
                    std::string inc;
                    if (!includes || !includes(file, inc))
                        return Fail("cannot read the included file " + file);
                    const int src = ++includeCount;
                    out += "#line 1 " + std::to_string(src) + "\n";
                    if (!Expand(inc, src, 1, out, depth + 1)) return false;
                    out += "#line " + std::to_string(line + 1) + " " + std::to_string(source) + "\n";
                } else {
                    out += "\n";
                }
            } else if (StartsWith(t, "#version")) {
                out += "\n";  // the version line is added when a variant is assembled
            } else {
                out.append(raw.data(), raw.size());
                out += '\n';
            }
            ++line;
            if (end == text.size()) break;
            pos = end + 1;
        }
        return true;
    }
};
}  // namespace

std::unique_ptr<Shader> Shader::FromSource(std::string name, std::string_view source,
                                           const IncludeReader& includes, std::string* error) {
    std::unique_ptr<Shader> s(new Shader());
    s->_name = name;
    Parser p{includes, error, name, {}, 0};
    // Split into sections first, handling the vesk pragmas; includes are expanded per section.
    enum Section { Common = 0, Vertex = 1, Fragment = 2 };
    std::string sections[3];
    int sectionStart[3] = {1, 0, 0};
    Section cur = Common;
    int line = 1;
    std::size_t pos = 0;
    while (pos <= source.size()) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view raw = source.substr(pos, end - pos);
        std::string_view t = Trim(raw);
        if (StartsWith(t, "#pragma vesk")) {
            auto w = Words(t.substr(12));
            // The comma runs Fail for its message and then returns null; the half-built shader is
            // freed on the way out.
            if (w.empty()) return p.Fail("line " + std::to_string(line) + ": empty vesk pragma"), nullptr;
            if (w[0] == "vertex" || w[0] == "fragment") {
                Section next = w[0] == "vertex" ? Vertex : Fragment;
                if (!sections[next].empty() || sectionStart[next] != 0)
                    return p.Fail("line " + std::to_string(line) + ": second " + std::string(w[0]) +
                                  " section"),
                           nullptr;
                cur = next;
                sectionStart[cur] = line + 1;
            } else if (w[0] == "tags") {
                for (std::size_t i = 1; i < w.size(); ++i) {
                    auto eq = w[i].find('=');
                    if (eq == std::string_view::npos || eq == 0)
                        return p.Fail("line " + std::to_string(line) + ": tag needs Key=Value"), nullptr;
                    // Splits at the first '=', so a value may hold further ones but no spaces,
                    // because the words were cut at blanks.
                    s->_tags.emplace_back(std::string(w[i].substr(0, eq)), std::string(w[i].substr(eq + 1)));
                }
            } else if (w[0] == "keywords") {
                for (std::size_t i = 1; i < w.size(); ++i) {
                    std::string kw(w[i]);
                    // A keyword's index is its bit in the variant mask, so a repeated name must
                    // not take a second place.
                    if (std::find(s->_keywords.begin(), s->_keywords.end(), kw) != s->_keywords.end())
                        continue;
                    s->_keywords.push_back(kw);
                }
                if (static_cast<int>(s->_keywords.size()) > kMaxKeywords)
                    return p.Fail("more than " + std::to_string(kMaxKeywords) + " keywords"), nullptr;
            } else if (w[0] == "default") {
                // The count includes the word "default" and the name: 3 words leave one number,
                // stored as a float, and 6 leave four, stored as a vector.
                if (w.size() != 3 && w.size() != 6)
                    return p.Fail("line " + std::to_string(line) +
                                  ": default needs a name and 1 or 4 numbers"),
                           nullptr;
                float v[4] = {0, 0, 0, 0};
                for (std::size_t i = 2; i < w.size(); ++i) {
                    try {
                        v[i - 2] = std::stof(std::string(w[i]));
                    } catch (const std::exception&) {
                        return p.Fail("line " + std::to_string(line) + ": bad number " + std::string(w[i])),
                               nullptr;
                    }
                }
                if (w.size() == 3)
                    s->_defaults.SetFloat(w[1], v[0]);
                else
                    s->_defaults.SetVector(w[1], glm::vec4(v[0], v[1], v[2], v[3]));
            } else if (w[0] == "state") {
                for (std::size_t i = 1; i < w.size(); ++i) {
                    auto eq = w[i].find('=');
                    if (eq == std::string_view::npos ||
                        !ParseState(w[i].substr(0, eq), w[i].substr(eq + 1), s->_state, s->_queue))
                        return p.Fail("line " + std::to_string(line) + ": bad state " + std::string(w[i])),
                               nullptr;
                }
            } else {
                return p.Fail("line " + std::to_string(line) + ": unknown vesk pragma " + std::string(w[0])),
                       nullptr;
            }
            sections[cur] += '\n';
        } else {
            sections[cur].append(raw.data(), raw.size());
            sections[cur] += '\n';
        }
        ++line;
        if (end == source.size()) break;
        pos = end + 1;
    }
    if (sectionStart[Vertex] == 0) return p.Fail("no '#pragma vesk vertex' section"), nullptr;
    if (sectionStart[Fragment] == 0) return p.Fail("no '#pragma vesk fragment' section"), nullptr;
    // The order must match Section. The common part has to come first, because its list of
    // included files is the starting point for both stages.
    std::string* outs[3] = {&s->_common, &s->_vertex, &s->_fragment};
    std::vector<std::string> commonIncludes;
    for (int i = 0; i < 3; ++i) {
        *outs[i] = "#line " + std::to_string(sectionStart[i]) + " 0\n";
        // A file included by the common part is in both stages already; the stages include apart.
        if (i > 0) p.included = commonIncludes;
        if (!p.Expand(sections[i], 0, sectionStart[i], *outs[i], 0)) return nullptr;
        if (i == 0) commonIncludes = p.included;
    }
    // Kept parallel to _keywords, so entry i of either list belongs to bit i of the mask.
    for (auto& k : s->_keywords) s->_keywordIds.push_back(ShaderProperty::Id(k));
    // Counted up before use, so the first shader gets 1; a source that fails to parse returns
    // earlier and takes no number.
    s->_serial = ++g_shaderSerial;
    return s;
}

std::string_view Shader::Tag(std::string_view key) const {
    // The first tag with the key wins when a source repeats it. A missing key and a key with
    // nothing after the '=' look the same to the caller.
    for (auto& [k, v] : _tags)
        if (k == key) return v;
    return {};
}

std::string Shader::VariantDefines(std::uint32_t mask) const {
    std::string d;
    if (mask & kInstancingBit) d += "#define INSTANCING_ON 1\n";
    if (mask & kShadowsBit) d += "#define SHADOWS_ON 1\n";
    if (mask & kShadowCasterBit) d += "#define SHADOW_CASTER 1\n";
    // With keywords A, B and C, bits 0 and 2 of the mask add defines for A and C.
    for (std::size_t i = 0; i < _keywords.size(); ++i)
        if (mask & (1u << i)) d += "#define " + _keywords[i] + " 1\n";
    return d;
}

std::string Shader::Assemble(ShaderStage stage, std::uint32_t mask) const {
    // GLSL ES 3.00 wants #version at the very start, which is why Expand blanks any such line in
    // the sources. The defines come before the common part so that its #if tests see them.
    std::string src = "#version 300 es\n";
    src += stage == ShaderStage::Vertex ? "#define VESK_VERTEX 1\n" : "#define VESK_FRAGMENT 1\n";
    src += VariantDefines(mask);
    src += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    src += _common;
    src += stage == ShaderStage::Vertex ? _vertex : _fragment;
    return src;
}

PropertySet& Shader::Globals() {
    // Never deleted, so it can still be used while other static objects are being destroyed at
    // exit.
    static PropertySet* g = new PropertySet();
    return *g;
}

const Shader* Shader::Find(std::string_view name) {
    return ShaderLibrary::Current().Find(name);
}

ShaderLibrary& ShaderLibrary::Current() {
    static ShaderLibrary* lib = new ShaderLibrary();
    return *lib;
}

void ShaderLibrary::SetDirectory(std::string dir) {
    _dir = std::move(dir);
    // Names that failed before may exist in the new folder, so they get another try. Shaders
    // already loaded stay and are still found by name.
    _failed.clear();
}

bool ShaderLibrary::ReadFile(const std::string& name, std::string& text) const {
    // Refuses every name containing two dots in a row, even "a..b". On failure text is left
    // untouched.
    if (_dir.empty() || name.find("..") != std::string::npos) return false;
    std::ifstream in(std::filesystem::path(_dir) / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

const Shader* ShaderLibrary::Load(std::string_view name, std::string* error) {
    // A name already held is returned without reading the file again. Unlike Find, this does not
    // look at _failed, so a direct call retries a shader that failed before.
    for (auto& s : _shaders)
        if (s->Name() == name) return s.get();
    std::string text;
    if (!ReadFile(std::string(name) + ".glsl", text)) {
        if (error)
            *error = _dir.empty() ? "shader " + std::string(name) + ": no shader folder set"
                                  : "shader " + std::string(name) + ": cannot read " + _dir + "/" +
                                        std::string(name) + ".glsl";
        return nullptr;
    }
    // Include names are taken relative to the shader folder, not to the file that includes them,
    // and need their full file name.
    auto reader = [this](const std::string& file, std::string& out) { return ReadFile(file, out); };
    auto s = Shader::FromSource(std::string(name), text, reader, error);
    if (!s) return nullptr;
    // The list may move its unique_ptrs as it grows, but the shaders stay where they are, so
    // pointers handed out earlier remain good.
    _shaders.push_back(std::move(s));
    return _shaders.back().get();
}

const Shader* ShaderLibrary::Find(std::string_view name) {
    for (auto& s : _shaders)
        if (s->Name() == name) return s.get();
    // Remembering failures keeps a caller that asks every frame from reading the disk and logging
    // the same error each time. Loaded shaders are searched first, so a later successful Load or
    // Add makes the name available again.
    for (auto& f : _failed)
        if (f == name) return nullptr;
    std::string error;
    const Shader* s = Load(name, &error);
    if (!s) {
        Log::Error(error);
        _failed.emplace_back(name);
    }
    return s;
}

const Shader* ShaderLibrary::Add(std::unique_ptr<Shader> shader) {
    // shader must not be null. When the name is taken, the shader passed in is destroyed on
    // return, so callers have to go on with the returned pointer.
    for (auto& s : _shaders)
        if (s->Name() == shader->Name()) {
            // Replacing would leave materials pointing at a dead shader; keep the first.
            Log::Warning("shader " + shader->Name() + " is already in the library; the new one is ignored");
            return s.get();
        }
    _shaders.push_back(std::move(shader));
    return _shaders.back().get();
}

std::vector<std::string> ShaderLibrary::ListShaderFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (_dir.empty()) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(_dir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".glsl") continue;
        std::string rel = std::filesystem::relative(e.path(), _dir, ec).generic_string();
        // Drops the 5 characters of ".glsl", which leaves the name Load expects: "fx/glow.glsl"
        // becomes "fx/glow", while "common.inc.glsl" becomes "common.inc" and is skipped below.
        rel.resize(rel.size() - 5);
        // Files named *.inc.glsl or in no section form are includes, not shaders.
        if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".inc") == 0) continue;
        out.push_back(rel);
    }
    // Directory iteration has no fixed order; sorting gives the same list on each run.
    std::sort(out.begin(), out.end());
    return out;
}

void ShaderLibrary::Clear() {
    // Destroys the shaders, so every pointer from Find, Load or Add dangles afterwards; whatever
    // holds one must let go of it first. The folder stays set.
    _shaders.clear();
    _failed.clear();
}

}  // namespace vesk
