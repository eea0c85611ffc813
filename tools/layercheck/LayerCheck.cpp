// layercheck: the build's check of the include graph (see docs/architecture.md,
// "Layers"). It reads every source file below the folders it is given and
// fails (exit 1) when
//   - a file of a lower layer includes a file of a higher one,
//   - the sub-folders include each other in a circle
//     (board/shot -> board/queue -> board/shot), or
//   - a layer's library links a library of a higher layer (--links).
//
// A unit of the graph is a sub-folder of a top folder ("board/shot"); a file
// that lies directly in a top folder is a unit of its own ("platform/Pollable",
// its .h and .cpp together). An include is found as the compiler finds it: a
// quoted one beside the including file first ("../../level/x.h", "Grid.h"),
// then from the repository top; an angle-bracket one from the repository top
// (<level/x.h>). What resolves to no file of a checked folder (system
// headers, generated files) is not read.
//
//   layercheck --root <source dir> [--exemptions <file>]
//              --layer <name>=<dir>[,<dir>...] ...   (lowest first)
//              [--top <dir>...]                       (above every layer: tools, game)
//              [--links <file>]                       (what each layer's library links)
//
// The links file has one line per library, "name=dep,dep,...", as the build
// writes it from the libraries' link properties (a "$<LINK_ONLY:dep>" entry
// counts as dep). Libraries that are not layers (system packages) are not
// checked.
//
// A folder belongs to the layer of the longest listed directory that holds it.
// The exemption file lists known circles still being taken apart, one a line:
//   board/*              every include between two sub-folders of board/
//   level/goal -> level/main   one edge
// Exempt edges are left out of the circle search only; the layer order holds
// for them too.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <queue>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::string name;
    std::vector<std::string> dirs;
};

struct Site {
    std::string file;  // relative to the root
    int line = 0;
    std::string include;  // the included file, relative to the root
    std::string written;  // as the include line spells it, when that differs
};

struct Options {
    fs::path root;
    std::optional<fs::path> exemptions;
    std::vector<Layer> layers;
    std::vector<std::string> top;
    std::optional<fs::path> links;
};

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, by))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

bool IsSource(const fs::path& p) {
    const auto ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// "board/shot/ShotFlight.cpp" -> "board/shot"; "platform/Pollable.h" -> "platform/Pollable".
std::string UnitOf(const std::string& relative) {
    auto parts = Split(relative, '/');
    if (parts.size() >= 3) return parts[0] + "/" + parts[1];
    if (parts.size() == 2) return parts[0] + "/" + fs::path(parts[1]).stem().string();
    return relative;
}

bool Under(const std::string& path, const std::string& dir) {
    return path == dir || (path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/');
}

class Checker {
public:
    explicit Checker(Options options) : o_(std::move(options)) {}

    int Run() {
        ReadExemptions();
        Scan();
        int failures = CheckLayers();
        failures += CheckCircles();
        failures += CheckLinks();
        ReportStaleExemptions();
        if (failures) {
            std::cerr << "layercheck: " << failures << " problem" << (failures == 1 ? "" : "s")
                      << " in the include graph (docs/architecture.md, \"Layers\", says how to read them)\n";
            return 1;
        }
        size_t edgeCount = 0;
        for (const auto& [from, to] : edges_) edgeCount += to.size();
        std::cout << "layercheck: " << units_.size() << " units, " << edgeCount << " include edges, layers in order, no circles";
        if (o_.links) std::cout << ", links in order";
        if (!folderExemptions_.empty() || !edgeExemptions_.empty())
            std::cout << " (" << folderExemptions_.size() + edgeExemptions_.size() << " temporary exemptions)";
        std::cout << "\n";
        return 0;
    }

private:
    // The rank of the layer a path lies in (higher = above), or nullopt.
    std::optional<int> RankOf(const std::string& path, std::string* layerName = nullptr) const {
        size_t best = 0;
        std::optional<int> rank;
        for (size_t i = 0; i < o_.layers.size(); ++i)
            for (const auto& dir : o_.layers[i].dirs)
                if (Under(path, dir) && dir.size() >= best) {
                    best = dir.size();
                    rank = static_cast<int>(i);
                    if (layerName) *layerName = o_.layers[i].name;
                }
        for (const auto& dir : o_.top)
            if (Under(path, dir) && dir.size() >= best) {
                best = dir.size();
                rank = static_cast<int>(o_.layers.size());
                if (layerName) *layerName = dir;
            }
        return rank;
    }

    bool Scanned(const std::string& relative) const { return RankOf(relative).has_value(); }

    // The file an include line names, relative to the root, as the compiler
    // finds it; empty when it is no file below the root.
    std::string Resolve(const std::string& from, const std::string& written, bool quoted) const {
        std::vector<fs::path> candidates;
        if (quoted) candidates.push_back(fs::path(from).parent_path() / written);
        candidates.push_back(fs::path(written));
        for (const auto& candidate : candidates) {
            const std::string relative = candidate.lexically_normal().generic_string();
            if (relative.empty() || relative.rfind("..", 0) == 0 || fs::path(relative).is_absolute()) continue;
            if (fs::is_regular_file(o_.root / relative)) return relative;
        }
        return "";
    }

    void Scan() {
        static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^">]+)[">])re");
        std::vector<std::string> dirs = o_.top;
        for (const auto& layer : o_.layers) dirs.insert(dirs.end(), layer.dirs.begin(), layer.dirs.end());
        std::set<std::string> files;
        for (const auto& dir : dirs) {
            const fs::path base = o_.root / dir;
            if (!fs::exists(base)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(base)) {
                if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
                files.insert(fs::relative(entry.path(), o_.root).generic_string());
            }
        }
        for (const auto& file : files) {
            const std::string from = UnitOf(file);
            units_.insert(from);
            std::ifstream in(o_.root / file);
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string written = m[2].str();
                const bool quoted = m[1].str() == "\"";
                const std::string target = Resolve(file, written, quoted);
                if (target.empty() || Split(target, '/').size() < 2 || !Scanned(target)) continue;
                const std::string to = UnitOf(target);
                if (to == from) continue;
                units_.insert(to);
                auto& sites = sites_[{from, to}];
                if (sites.empty()) edges_[from].insert(to);
                const bool plain = quoted && written == target;
                sites.push_back({file, number, target, plain ? "" : (quoted ? "\"" + written + "\"" : "<" + written + ">")});
            }
        }
    }

    void ReadExemptions() {
        if (!o_.exemptions) return;
        std::ifstream in(*o_.exemptions);
        if (!in) {
            std::cerr << "layercheck: cannot read the exemption list " << o_.exemptions->string() << "\n";
            std::exit(2);
        }
        std::string line;
        while (std::getline(in, line)) {
            line = Trim(line.substr(0, line.find('#')));
            if (line.empty()) continue;
            if (auto arrow = line.find("->"); arrow != std::string::npos) {
                edgeExemptions_.insert({Trim(line.substr(0, arrow)), Trim(line.substr(arrow + 2))});
            } else if (line.size() > 2 && line.compare(line.size() - 2, 2, "/*") == 0) {
                folderExemptions_.insert(line.substr(0, line.size() - 2));
            } else {
                std::cerr << "layercheck: " << o_.exemptions->string() << ": not an exemption: \"" << line
                          << "\" (write \"folder/*\" or \"unit -> unit\")\n";
                std::exit(2);
            }
        }
    }

    bool Exempt(const std::string& from, const std::string& to) const {
        if (edgeExemptions_.count({from, to})) return true;
        for (const auto& folder : folderExemptions_)
            if (Under(from, folder) && Under(to, folder)) return true;
        return false;
    }

    static std::string Where(const std::vector<Site>& sites) {
        const Site& s = sites.front();
        std::string text = s.file + ":" + std::to_string(s.line) + " includes " + s.include;
        if (!s.written.empty()) text += " (written " + s.written + ")";
        if (sites.size() > 1) text += " (and " + std::to_string(sites.size() - 1) + " more)";
        return text;
    }

    int CheckLayers() const {
        int failures = 0;
        for (const auto& [edge, sites] : sites_) {
            std::string fromLayer, toLayer;
            auto fromRank = RankOf(edge.first, &fromLayer);
            auto toRank = RankOf(edge.second, &toLayer);
            if (!fromRank || !toRank || *toRank <= *fromRank) continue;
            ++failures;
            std::cerr << "layercheck: layer order: " << edge.first << " (layer " << fromLayer << ") includes "
                      << edge.second << " (layer " << toLayer << ", higher)\n"
                      << "    " << Where(sites) << "\n";
        }
        return failures;
    }

    // The layer's index of a library name, or nullopt when it is no layer.
    std::optional<int> LayerIndex(const std::string& library) const {
        for (size_t i = 0; i < o_.layers.size(); ++i)
            if (o_.layers[i].name == library) return static_cast<int>(i);
        return std::nullopt;
    }

    int CheckLinks() const {
        if (!o_.links) return 0;
        std::ifstream in(*o_.links);
        if (!in) {
            std::cerr << "layercheck: cannot read the link list " << o_.links->string() << "\n";
            std::exit(2);
        }
        static const std::regex linkOnly(R"re(^\$<LINK_ONLY:(.+)>$)re");
        int failures = 0;
        std::set<std::pair<std::string, std::string>> reported;
        std::string line;
        while (std::getline(in, line)) {
            line = Trim(line);
            const auto eq = line.find('=');
            if (line.empty() || eq == std::string::npos) continue;
            const std::string library = Trim(line.substr(0, eq));
            const auto rank = LayerIndex(library);
            if (!rank) continue;
            for (std::string dep : Split(line.substr(eq + 1), ',')) {
                dep = Trim(dep);
                std::smatch m;
                if (std::regex_match(dep, m, linkOnly)) dep = m[1].str();
                const auto depRank = LayerIndex(dep);
                if (!depRank || *depRank <= *rank || !reported.insert({library, dep}).second) continue;
                ++failures;
                std::cerr << "layercheck: link order: " << library << " links " << dep << " (a higher layer)\n"
                          << "    the target_link_libraries (or DEPS) of " << library << " in its CMakeLists.txt\n";
            }
        }
        return failures;
    }

    // Tarjan's strongly connected components over the non-exempt edges.
    std::vector<std::vector<std::string>> Components() const {
        std::map<std::string, int> index, low;
        std::set<std::string> onStack;
        std::vector<std::string> stack;
        std::vector<std::vector<std::string>> components;
        int counter = 0;
        std::function<void(const std::string&)> visit = [&](const std::string& v) {
            index[v] = low[v] = counter++;
            stack.push_back(v);
            onStack.insert(v);
            if (auto it = edges_.find(v); it != edges_.end()) {
                for (const auto& w : it->second) {
                    if (Exempt(v, w)) continue;
                    if (!index.count(w)) {
                        visit(w);
                        low[v] = std::min(low[v], low[w]);
                    } else if (onStack.count(w)) {
                        low[v] = std::min(low[v], index[w]);
                    }
                }
            }
            if (low[v] != index[v]) return;
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            } while (w != v);
            if (component.size() > 1) {
                std::sort(component.begin(), component.end());
                components.push_back(std::move(component));
            }
        };
        for (const auto& unit : units_)
            if (!index.count(unit)) visit(unit);
        return components;
    }

    // The shortest circle through start inside one component.
    std::vector<std::string> ShortestCircle(const std::string& start, const std::set<std::string>& inside) const {
        std::map<std::string, std::string> parent;
        std::queue<std::string> queue;
        queue.push(start);
        while (!queue.empty()) {
            std::string v = queue.front();
            queue.pop();
            auto it = edges_.find(v);
            if (it == edges_.end()) continue;
            for (const auto& w : it->second) {
                if (!inside.count(w) || Exempt(v, w)) continue;
                if (w == start) {
                    std::vector<std::string> circle{start};
                    for (std::string at = v; at != start; at = parent[at]) circle.insert(circle.begin() + 1, at);
                    circle.push_back(start);
                    return circle;
                }
                if (parent.count(w)) continue;
                parent[w] = v;
                queue.push(w);
            }
        }
        return {};
    }

    int CheckCircles() const {
        int failures = 0;
        for (const auto& component : Components()) {
            ++failures;
            const std::set<std::string> inside(component.begin(), component.end());
            auto circle = ShortestCircle(component.front(), inside);
            std::string path;
            for (size_t i = 0; i < circle.size(); ++i) path += (i ? " -> " : "") + circle[i];
            std::cerr << "layercheck: include circle: " << path << "\n";
            for (size_t i = 0; i + 1 < circle.size(); ++i)
                std::cerr << "    " << Where(sites_.at({circle[i], circle[i + 1]})) << "\n";
            if (component.size() + 1 > circle.size()) {
                std::string all;
                for (const auto& unit : component) all += (all.empty() ? "" : ", ") + unit;
                std::cerr << "    (the circle is part of a larger tangle: " << all << ")\n";
            }
        }
        return failures;
    }

    // Exemptions that nothing needs any more are named so they get removed.
    void ReportStaleExemptions() const {
        for (const auto& [from, to] : edgeExemptions_)
            if (!sites_.count({from, to}))
                std::cout << "layercheck: note: the exemption \"" << from << " -> " << to
                          << "\" names an include that is gone; remove it from the list\n";
        for (const auto& folder : folderExemptions_) {
            // Would the folder be free of circles without its exemption?
            Checker probe(*this);
            probe.folderExemptions_.erase(folder);
            bool tangled = false;
            for (const auto& component : probe.Components())
                if (Under(component.front(), folder)) tangled = true;
            if (!tangled)
                std::cout << "layercheck: note: no circle is left inside " << folder << "/; remove \"" << folder
                          << "/*\" from the exemption list\n";
        }
    }

    Options o_;
    std::set<std::string> units_;
    std::map<std::string, std::set<std::string>> edges_;
    std::map<std::pair<std::string, std::string>, std::vector<Site>> sites_;
    std::set<std::pair<std::string, std::string>> edgeExemptions_;
    std::set<std::string> folderExemptions_;
};

int Usage() {
    std::cerr << "usage: layercheck --root <dir> [--exemptions <file>] --layer <name>=<dir>[,<dir>...]... "
                 "[--top <dir>...] [--links <file>]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        auto value = next();
        if (!value) return Usage();
        if (arg == "--root") {
            o.root = *value;
        } else if (arg == "--exemptions") {
            o.exemptions = fs::path(*value);
        } else if (arg == "--layer") {
            auto eq = value->find('=');
            if (eq == std::string::npos) return Usage();
            o.layers.push_back({value->substr(0, eq), Split(value->substr(eq + 1), ',')});
        } else if (arg == "--top") {
            o.top.push_back(*value);
        } else if (arg == "--links") {
            o.links = fs::path(*value);
        } else {
            return Usage();
        }
    }
    if (o.root.empty() || o.layers.empty()) return Usage();
    try {
        return Checker(std::move(o)).Run();
    } catch (const std::exception& e) {
        std::cerr << "layercheck: " << e.what() << "\n";
        return 2;
    }
}
