// wiringcheck: fails the build when a component of a converted folder looks
// a service up at the moment of the call instead of taking it when its scene
// is wired (docs/architecture.md, "Wiring").
//
//   wiringcheck --root <source tree> --folders <list file>
//
// The list file names the converted folders, one a line ("level/main",
// "store"; '#' starts a comment). In the files under them a service lookup
// (Voxtel::Manager::Get<...> / Has<...>, a port's Port<...>::Get(),
// Wiring::Locate<...>) may stand only in install and wiring code:
//
//   - a file whose name ends in "Install" or "Wiring" (LevelWiring.cpp), or
//   - the body of a function whose name begins with Install, Wire, PartsOf
//     or Declare (PlayScene::Install, GamePlay_Main::Wire, the registry
//     lists' DeclareServices), lambdas inside it included.
//
// Comments and string literals are not read. Everything outside the listed
// folders is not its business. Exit status 1 with one line per lookup.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The text with comments, string and character literals blanked out
// (newlines kept, so offsets and line numbers stay).
std::string Code(const std::string& text) {
    std::string out = text;
    enum class In { Code, Line, Block, String, Char, Raw } in = In::Code;
    std::string rawEnd;
    for (size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (in) {
            case In::Code:
                if (c == '/' && next == '/') {
                    in = In::Line;
                    out[i] = ' ';
                } else if (c == '/' && next == '*') {
                    in = In::Block;
                    out[i] = ' ';
                } else if (c == 'R' && next == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
                    const size_t open = text.find('(', i + 2);
                    if (open == std::string::npos) break;
                    rawEnd = ")" + text.substr(i + 2, open - i - 2) + "\"";
                    in = In::Raw;
                    i = open;
                } else if (c == '"') {
                    in = In::String;
                } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
                    in = In::Char;  // (a digit separator 1'000 is not a literal)
                }
                break;
            case In::Line:
                if (c == '\n') in = In::Code;
                else out[i] = ' ';
                break;
            case In::Block:
                if (c == '*' && next == '/') {
                    out[i] = out[i + 1] = ' ';
                    ++i;
                    in = In::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
            case In::String:
            case In::Char:
                if (c == '\\') {
                    out[i] = ' ';
                    if (i + 1 < out.size() && text[i + 1] != '\n') out[++i] = ' ';
                } else if ((in == In::String && c == '"') || (in == In::Char && c == '\'') || c == '\n') {
                    in = In::Code;
                } else {
                    out[i] = ' ';
                }
                break;
            case In::Raw:
                if (text.compare(i, rawEnd.size(), rawEnd) == 0) {
                    i += rawEnd.size() - 1;
                    in = In::Code;
                } else if (c != '\n') {
                    out[i] = ' ';
                }
                break;
        }
    }
    return out;
}

bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The name of the function whose body the '{' at `brace` opens, or empty
// when it opens something else (a class, a namespace, a block, an
// initialiser).
std::string FunctionNameBefore(const std::string& code, size_t brace) {
    size_t i = brace;
    auto skipSpace = [&] {
        while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1]))) --i;
    };
    // Trailing words: const, override, final, noexcept, mutable.
    for (;;) {
        skipSpace();
        size_t end = i;
        while (i > 0 && IsIdent(code[i - 1])) --i;
        const std::string word = code.substr(i, end - i);
        if (word == "const" || word == "override" || word == "final" || word == "noexcept" || word == "mutable") continue;
        i = end;
        break;
    }
    skipSpace();
    if (i == 0 || code[i - 1] != ')') return {};
    int depth = 0;
    size_t j = i;
    while (j > 0) {
        --j;
        if (code[j] == ')') ++depth;
        else if (code[j] == '(' && --depth == 0) break;
    }
    if (depth != 0) return {};
    i = j;
    skipSpace();
    const size_t end = i;
    while (i > 0 && IsIdent(code[i - 1])) --i;
    const std::string name = code.substr(i, end - i);
    static const char* const kNotFunctions[] = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype"};
    for (const char* keyword : kNotFunctions)
        if (name == keyword) return {};
    return name;
}

bool IsWiringFunction(const std::string& name) {
    for (const char* prefix : {"Install", "Wire", "PartsOf", "Declare"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool IsWiringFile(const fs::path& path) {
    const std::string stem = path.stem().string();
    for (const std::string suffix : {"Install", "Wiring"})
        if (stem.size() >= suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) return true;
    return false;
}

struct Finding {
    std::string path;
    int line = 0;
    std::string lookup;
    std::string function;
};

// The lookups of one file that stand outside install and wiring code.
std::vector<Finding> Check(const fs::path& file, const std::string& shownPath) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string code = Code(buffer.str());

    // Where each function body begins and ends (outermost functions only:
    // lambdas and blocks belong to the function around them).
    struct Body {
        size_t begin, end;
        std::string name;
    };
    std::vector<Body> bodies;
    std::vector<std::optional<size_t>> open;  // per '{': the index of the body it opens
    int functionDepth = -1;                     // the depth of the open function body, -1 outside
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '{') {
            if (functionDepth < 0) {
                const std::string name = FunctionNameBefore(code, i);
                if (!name.empty()) {
                    bodies.push_back({i, code.size(), name});
                    open.push_back(bodies.size() - 1);
                    functionDepth = static_cast<int>(open.size());
                    continue;
                }
            }
            open.push_back(std::nullopt);
        } else if (code[i] == '}' && !open.empty()) {
            if (static_cast<int>(open.size()) == functionDepth) {
                bodies[*open.back()].end = i;
                functionDepth = -1;
            }
            open.pop_back();
        }
    }

    static const std::regex kLookup(
        R"((\bManager\s*::\s*(Get|Has)\s*<)|(\bPort\s*<[^;{}]*?>\s*::\s*Get\s*\()|(\bWiring\s*::\s*Locate\s*<))");
    std::vector<Finding> findings;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), kLookup); it != std::sregex_iterator(); ++it) {
        const size_t at = static_cast<size_t>(it->position());
        std::string function;
        for (const Body& body : bodies)
            if (at > body.begin && at < body.end) function = body.name;
        if (IsWiringFunction(function)) continue;
        Finding finding;
        finding.path = shownPath;
        finding.line = static_cast<int>(std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
        // The lookup as written: up to the closing '>' of its key type, or
        // the port's Get.
        size_t end = at + static_cast<size_t>(it->length());
        if (code[end - 1] == '<') {
            for (int depth = 1; end < code.size() && depth > 0; ++end) {
                if (code[end] == '<') ++depth;
                else if (code[end] == '>') --depth;
            }
        } else {
            --end;  // the port's '('
        }
        std::string lookup = code.substr(at, end - at);
        lookup.erase(std::remove_if(lookup.begin(), lookup.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
                     lookup.end());
        finding.lookup = lookup;
        finding.function = function;
        findings.push_back(std::move(finding));
    }
    return findings;
}

std::vector<std::string> ReadFolders(const fs::path& list) {
    std::vector<std::string> folders;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r/") + 1);
        if (!line.empty()) folders.push_back(line);
    }
    return folders;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path root, list;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--root") root = argv[i + 1];
        else if (flag == "--folders") list = argv[i + 1];
        else {
            std::cerr << "wiringcheck: unknown argument " << flag << "\n";
            return 2;
        }
    }
    if (root.empty() || list.empty() || argc % 2 == 0) {
        std::cerr << "usage: wiringcheck --root <source tree> --folders <list file>\n";
        return 2;
    }
    if (!fs::exists(list)) {
        std::cerr << "wiringcheck: no folder list " << list << "\n";
        return 2;
    }
    std::vector<Finding> findings;
    for (const std::string& folder : ReadFolders(list)) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir)) {
            std::cerr << "wiringcheck: " << folder << " (in " << list.filename().string() << ") is not a folder\n";
            return 2;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            if (IsWiringFile(file)) continue;
            auto found = Check(file, fs::relative(file, root).generic_string());
            findings.insert(findings.end(), found.begin(), found.end());
        }
    }
    for (const Finding& f : findings)
        std::cerr << "wiringcheck: lookup at the call: " << f.path << ":" << f.line << " " << f.lookup << " in "
                  << (f.function.empty() ? std::string("(no function)") : f.function) << "\n";
    if (!findings.empty()) {
        std::cerr << "wiringcheck: " << findings.size()
                  << " lookups outside install and wiring code: take the collaborator in Wire from the parts "
                     "(docs/architecture.md, \"Wiring\")\n";
        return 1;
    }
    return 0;
}
