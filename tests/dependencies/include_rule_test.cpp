// Every #include in src/ follows the folders' dependency rule written in src/DEPENDENCIES.md,
// or is one of the exceptions listed in that file's tables. The tables are read from the document
// itself, so the rule and its exceptions have one home. tests/, bench/ and fuzz/ are not checked:
// a test or a benchmark may build any part of the game it exercises.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kSourceRoot = fs::path(BRAINROTS_TEST_DIR).parent_path() / "src";
const fs::path kRuleDocument = kSourceRoot / "DEPENDENCIES.md";

// The layers, lowest first. The four modes share the top layer; scenes/ and app/ are the
// composition root above them.
enum class Layer { Platform, Foundation, Ads, Mode, Root };

std::optional<Layer> LayerOf(const std::string& folder) {
    static const std::map<std::string, Layer> layers = {
        {"platform", Layer::Platform}, {"foundation", Layer::Foundation},
        {"ads", Layer::Ads},           {"menu", Layer::Mode},
        {"steal", Layer::Mode},        {"plant", Layer::Mode},
        {"ambience", Layer::Mode},     {"scenes", Layer::Root},
        {"app", Layer::Root}};
    auto it = layers.find(folder);
    if (it == layers.end()) return std::nullopt;
    return it->second;
}

std::string FirstFolder(const std::string& path) { return path.substr(0, path.find('/')); }
bool IsHeader(const std::string& path) { return path.ends_with(".h"); }

// An exception from the document: `file` (from src/) may include `target`.
struct Exception {
    std::string file;
    std::string target;
    std::string reason;
    int documentLine = 0;
};

// What the rule says of `file` (a path from src/) including `target` (as written in the
// directive), when `listed` says whether the pair is in the document's tables: the broken rule,
// or nothing when the include is allowed.
std::optional<std::string> BrokenRule(const std::string& file, const std::string& target, bool listed) {
    const std::optional<Layer> from = LayerOf(FirstFolder(file));
    if (!from) return std::nullopt;  // not a folder the rule speaks of
    if (target.find('/') == std::string::npos || !LayerOf(FirstFolder(target)))
        return "a header of the game is included by its path from src/ (\"folder/file.h\")";
    const Layer to = *LayerOf(FirstFolder(target));
    const bool sameFolder = FirstFolder(file) == FirstFolder(target);

    if (from == Layer::Root) return std::nullopt;  // the composition root includes every folder
    if (to == Layer::Root) return "only scenes/ and app/ include scenes/ and app/";
    if (from == Layer::Platform) {
        if (to == Layer::Platform) return std::nullopt;
        return "the platform never includes game headers";
    }
    if (sameFolder || to == Layer::Platform) return std::nullopt;
    // Naming a type is no dependency on its code: any game folder may include another's fwd.h.
    if (target.ends_with("/fwd.h")) return std::nullopt;
    if (IsHeader(file)) {
        if (to > *from || (to == Layer::Mode && from == Layer::Mode))
            return std::string(
                       from == Layer::Mode && to == Layer::Mode
                           ? "menu, steal, plant and ambience never include each other"
                           : "a folder includes only the folders below it (platform <- foundation <- ads <- modes)") +
                   "; a header names another folder's types through that folder's fwd.h";
        if (!listed)
            return "a header names another folder's types through that folder's fwd.h (or is listed as needing the "
                   "complete type)";
        return std::nullopt;
    }
    if (to < *from) return std::nullopt;
    if (listed) return std::nullopt;
    if (from == Layer::Mode && to == Layer::Mode)
        return "menu, steal, plant and ambience never include each other (a call from one mode into another is "
               "listed in src/DEPENDENCIES.md with its reason)";
    return "a folder includes only the folders below it (platform <- foundation <- ads <- menu, steal, plant, "
           "ambience)";
}

std::string Trim(std::string s) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// The text of a table cell written as `code`, or nothing.
std::optional<std::string> CodeCell(const std::string& cell) {
    const std::string t = Trim(cell);
    if (t.size() < 2 || t.front() != '`' || t.back() != '`') return std::nullopt;
    return t.substr(1, t.size() - 2);
}

// The rows of the document's tables: | `src/file` | `target` | reason |
std::vector<Exception> ReadExceptions(std::istream& in) {
    std::vector<Exception> out;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        const std::string t = Trim(line);
        if (t.size() < 2 || t.front() != '|' || t.back() != '|') continue;
        std::vector<std::string> cells;
        std::string::size_type start = 1;
        for (std::string::size_type bar; (bar = t.find('|', start)) != std::string::npos; start = bar + 1)
            cells.push_back(t.substr(start, bar - start));
        if (cells.size() != 3) continue;
        const std::optional<std::string> file = CodeCell(cells[0]);
        const std::optional<std::string> target = CodeCell(cells[1]);
        if (!file || !target || !file->starts_with("src/")) continue;
        out.push_back({file->substr(4), *target, Trim(cells[2]), n});
    }
    return out;
}

struct Include {
    std::string file;  // from src/
    int line = 0;
    std::string target;
};

// The #include directives of a file; quoted ones, and bracketed ones that name a src/ folder.
std::vector<Include> ReadIncludes(const fs::path& path, const std::string& name) {
    std::vector<Include> out;
    std::ifstream in(path);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        std::string t = Trim(line);
        if (!t.starts_with("#")) continue;
        t = Trim(t.substr(1));
        if (!t.starts_with("include")) continue;
        t = Trim(t.substr(7));
        if (t.empty() || (t[0] != '"' && t[0] != '<')) continue;
        const auto end = t.find(t[0] == '"' ? '"' : '>', 1);
        if (end == std::string::npos) continue;
        const std::string target = t.substr(1, end - 1);
        if (t[0] == '<' && !LayerOf(FirstFolder(target))) continue;  // a system or library header
        out.push_back({name, n, target});
    }
    return out;
}

std::vector<std::string> SourceFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext == ".h" || ext == ".cpp") files.push_back(fs::relative(entry.path(), kSourceRoot).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<Exception> DocumentExceptions() {
    std::ifstream in(kRuleDocument);
    EXPECT_TRUE(in) << "cannot read " << kRuleDocument;
    return ReadExceptions(in);
}

bool Listed(const std::vector<Exception>& exceptions, const std::string& file, const std::string& target) {
    return std::any_of(exceptions.begin(), exceptions.end(),
                       [&](const Exception& e) { return e.file == file && e.target == target; });
}

TEST(IncludeRule, RuleTable) {
    struct Case {
        const char* file;
        const char* target;
        bool listed;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/core/world.cpp", "platform/core/log.h", false, true},
        {"platform/core/world.cpp", "foundation/constants.h", false, false},
        {"platform/core/world.cpp", "steal/fwd.h", false, false},
        {"platform/headless/runner.cpp", "app/cli.h", false, false},
        {"foundation/spash.cpp", "platform/core/world.h", false, true},
        {"foundation/spash.cpp", "ads/ads_manager.h", false, false},
        {"foundation/player_brainrot.cpp", "plant/game_manager_plant.h", false, false},
        {"foundation/player_brainrot.cpp", "plant/game_manager_plant.h", true, true},
        {"foundation/player_brainrot.h", "plant/fwd.h", false, true},
        {"ads/ads_object.cpp", "foundation/scene_ui.h", false, true},
        {"ads/ads_manager.cpp", "menu/main_menu_handler.h", false, false},
        {"menu/daily_reward7.cpp", "ads/ads_manager.h", false, true},
        {"steal/house.cpp", "steal/house_contents.h", false, true},
        {"steal/house.cpp", "scenes/gameplay_scene.h", false, false},
        {"steal/player_brainrot.cpp", "plant/game_manager_plant.h", false, false},
        {"steal/weapon_collider.cpp", "plant/brainrot_health.h", true, true},
        {"ambience/get_camera_reference.cpp", "steal/game_manager_steal.h", false, false},
        // Headers: another folder's types by its fwd.h; a full header only below and listed.
        {"plant/game_manager_plant.h", "steal/fwd.h", false, true},
        {"plant/game_manager_plant.h", "steal/brainlet_for_purchase.h", false, false},
        {"plant/game_manager_plant.h", "steal/brainlet_for_purchase.h", true, false},
        {"menu/item_row.h", "foundation/constants.h", false, false},
        {"menu/item_row.h", "foundation/constants.h", true, true},
        {"foundation/brainrot_labels.h", "steal/house.h", true, false},
        {"steal/house.h", "steal/house_contents.h", false, true},
        {"steal/house.h", "platform/ui/ui.h", false, true},
        // Paths are written from src/.
        {"steal/house.cpp", "house.h", false, false},
        {"steal/house.cpp", "tests/temp_folder.h", false, false},
        // The composition root includes everything.
        {"scenes/gameplay_scene.cpp", "ambience/ambience_objects.h", false, true},
        {"app/main.cpp", "scenes/scene_list.h", false, true},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> broken = BrokenRule(c.file, c.target, c.listed);
        EXPECT_EQ(!broken.has_value(), c.allowed)
            << c.file << " including " << c.target << (c.listed ? " (listed)" : "") << ": "
            << broken.value_or("allowed");
    }
}

TEST(IncludeRule, DocumentRowsAreRead) {
    std::istringstream doc(
        "| file | includes | why |\n"
        "|---|---|---|\n"
        "| `src/steal/weapon_collider.cpp` | `plant/brainrot_health.h` | the weapon hits a plant-mode brainrot |\n"
        "Some text | `src/not/a_row.cpp` |\n");
    const std::vector<Exception> rows = ReadExceptions(doc);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].file, "steal/weapon_collider.cpp");
    EXPECT_EQ(rows[0].target, "plant/brainrot_health.h");
    EXPECT_EQ(rows[0].reason, "the weapon hits a plant-mode brainrot");
    EXPECT_EQ(rows[0].documentLine, 3);
}

// The check itself: every include of every file under src/.
TEST(IncludeRule, EveryIncludeInSrcFollowsTheRule) {
    const std::vector<Exception> exceptions = DocumentExceptions();
    std::size_t checked = 0;
    for (const std::string& file : SourceFiles()) {
        for (const Include& inc : ReadIncludes(kSourceRoot / file, file)) {
            ++checked;
            if (const auto broken = BrokenRule(inc.file, inc.target, Listed(exceptions, inc.file, inc.target)))
                ADD_FAILURE() << "src/" << inc.file << ":" << inc.line << ": #include \"" << inc.target
                              << "\": " << *broken;
        }
    }
    EXPECT_GT(checked, 0u) << "no include found under " << kSourceRoot;
}

// The tables hold only what the code needs: each row names a real include, with a reason; a row
// for a header only lets it reach a folder below; a row for a .cpp is a call between folders.
TEST(IncludeRule, EveryListedExceptionIsUsedAndExplained) {
    const std::vector<Exception> exceptions = DocumentExceptions();
    EXPECT_FALSE(exceptions.empty()) << kRuleDocument << " lists no exception: is its table still in the form "
                                     << "| `src/file` | `folder/file.h` | reason |?";
    std::set<std::pair<std::string, std::string>> seen;
    for (const Exception& e : exceptions) {
        const std::string where = kRuleDocument.string() + ":" + std::to_string(e.documentLine) + ": ";
        EXPECT_TRUE(seen.insert({e.file, e.target}).second) << where << "listed twice";
        EXPECT_FALSE(e.reason.empty()) << where << "src/" << e.file << " -> " << e.target << " gives no reason";
        EXPECT_FALSE(BrokenRule(e.file, e.target, true).has_value())
            << where << "the rule allows no exception here: " << BrokenRule(e.file, e.target, true).value_or("");
        EXPECT_TRUE(BrokenRule(e.file, e.target, false).has_value())
            << where << "src/" << e.file << " -> " << e.target << " follows the rule anyway: the row is not needed";
        const std::vector<Include> includes = ReadIncludes(kSourceRoot / e.file, e.file);
        EXPECT_TRUE(
            std::any_of(includes.begin(), includes.end(), [&](const Include& i) { return i.target == e.target; }))
            << where << "src/" << e.file << " does not include \"" << e.target << "\" (any more): remove the row";
    }
}

// The word that starts `text` (letters, digits, underscores).
std::string Word(const std::string& text) {
    std::string::size_type i = 0;
    while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
    return text.substr(0, i);
}

// What a folder's fwd.h declares ("class Name;") or its headers define ("class Name {",
// "class Name : public ..."), as "class Name" with its namespace, for lines at the start of a line.
std::set<std::string> Declarations(const fs::path& path, bool definitionsOnly) {
    std::set<std::string> out;
    std::ifstream in(path);
    std::string line, ns;
    while (std::getline(in, line)) {
        if (line.starts_with("namespace ") && line.ends_with("{")) {
            ns = Word(line.substr(10)) + "::";
            continue;
        }
        if (line.starts_with("}")) {
            ns.clear();
            continue;
        }
        for (const std::string key : {"class ", "struct "}) {
            if (!line.starts_with(key)) continue;
            const std::string name = Word(line.substr(key.size()));
            std::string rest = line.substr(key.size() + name.size());
            if (rest.starts_with(" final")) rest = rest.substr(6);
            rest = Trim(rest);
            const bool declares = rest == ";";
            const bool defines = rest.empty() || rest.starts_with("{") ||
                                 (rest.starts_with(":") && !rest.starts_with("::"));
            if (!name.empty() && (definitionsOnly ? defines : declares)) out.insert(Trim(key) + " " + ns + name);
        }
    }
    return out;
}

TEST(IncludeRule, EachGameFolderNamesItsOwnTypesInFwdH) {
    for (const char* folder : {"foundation", "ads", "menu", "steal", "plant", "ambience"}) {
        const fs::path fwd = kSourceRoot / folder / "fwd.h";
        ASSERT_TRUE(fs::exists(fwd)) << "src/" << folder << " has no fwd.h";
        std::set<std::string> defined;
        for (const auto& entry : fs::directory_iterator(kSourceRoot / folder))
            if (entry.path().extension() == ".h" && entry.path().filename() != "fwd.h")
                defined.merge(Declarations(entry.path(), true));
        const std::set<std::string> declared = Declarations(fwd, false);
        EXPECT_FALSE(declared.empty()) << fwd << " declares nothing";
        for (const std::string& name : declared)
            EXPECT_TRUE(defined.count(name)) << fwd << ": \"" << name << "\" is defined in no header of src/" << folder
                                             << " (renamed, moved, or class/struct changed?)";
    }
}

}  // namespace
