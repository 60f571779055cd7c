/*
 * Feeds scenario text to the parser and compares the outcome with hand-written values, from single
 * words up to whole files. The tests climb in layers: line splitting, numbers and paths first,
 * then complete lines turned into commands, then error reports, file reading and the table of line
 * forms. Small helpers build the expected tokens, paths and check values, so a table row reads
 * almost like the scenario line it describes. Paths in expected commands come from the path parser
 * itself, so a path defect also shows up in the line tests. No scenario is run here; only the
 * parsed result is examined.
 */
#include "platform/headless/scenario.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// The flag records whether the word stood in double quotes. It is false here, so the word may
// still carry a special meaning in a line, such as `absent`, `within` or a leading `$`.
ScenarioToken Word(std::string text) { return {std::move(text), false}; }
// Takes the text after unescaping and without the surrounding quotes: the source word `"a b"` is
// written here as Quote("a b").
ScenarioToken Quote(std::string text) { return {std::move(text), true}; }

// Parses a path for use inside an expected value. A bad path fails the test but still returns an
// empty path, because gtest's ASSERT macros cannot be used in a function that returns a value.
ScenarioPath Path(std::string_view text) {
    auto path = ParseScenarioPath(text);
    EXPECT_TRUE(path) << path.error;
    // The value is read only after a successful parse, since the failed EXPECT above does not stop
    // the function.
    return path ? *path.value : ScenarioPath{};
}

// Builds the right-hand side of a check. Equal is the default because a line without an operator
// means equality: `expect pref Cash 1000` expects Is(Word("1000")), while `>= 500` needs
// GreaterEqual passed in.
ScenarioCheckValue Is(ScenarioOperand operand, ScenarioCompare compare = ScenarioCompare::Equal) {
    return {compare, std::move(operand)};
}

// Joins the formatted errors, one after another, for use as a failure message. It gives an empty
// string when the parse had none.
std::string Errors(const ScenarioParseResult& result) {
    std::string out;
    for (const auto& error : result.errors) out += FormatScenarioError(error) + "\n";
    return out;
}

// The one line of a one-line file.
ScenarioLine ParseOne(const std::string& text) {
    // The file name is only a label for error messages; the text comes from the second argument
    // and nothing is read from disk.
    const auto result = ParseScenario("one.scenario", text);
    EXPECT_TRUE(result.ok()) << Errors(result);
    EXPECT_EQ(result.lines.size(), 1u) << text;
    // Falls back to an empty line when nothing was parsed, so a failing case is reported by the
    // EXPECTs above instead of indexing an empty vector, and the caller's loop goes on to the next
    // case.
    return result.lines.empty() ? ScenarioLine{} : result.lines[0];
}

// The message of the one error of a one-line file.
std::string ErrorOf(const std::string& text) {
    // Requires exactly one error, so a line that sets off a second, follow-up error fails too. The
    // returned message leaves out the file, the line number and the source text that
    // FormatScenarioError adds.
    const auto result = ParseScenario("one.scenario", text);
    EXPECT_EQ(result.errors.size(), 1u) << text;
    return result.errors.empty() ? "" : result.errors[0].message;
}

// ---- words

TEST(ScenarioTokenizer, SplitsQuotesAndDropsComments) {
    struct Case {
        std::string line;
        std::vector<ScenarioToken> words;
    };
    // A `#` starts a comment only at the beginning of a word outside quotes. So `House#0.Buy` and
    // `tag:Coin#2` keep theirs, `#comment` after a space is dropped, and `"Tap to # start"` stays
    // whole. An empty pair of quotes is still a word, and backslashes are escapes only inside
    // quotes.
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# a whole-line comment", {}},
        {"expect pref Cash 1000", {Word("expect"), Word("pref"), Word("Cash"), Word("1000")}},
        {"  wait\t7.5  ", {Word("wait"), Word("7.5")}},
        {"start # then the splash", {Word("start")}},
        {"call House#0.Buy", {Word("call"), Word("House#0.Buy")}},
        {"teleport tag:Coin#2 #comment", {Word("teleport"), Word("tag:Coin#2")}},
        {R"(expect text "Tap to # start")", {Word("expect"), Word("text"), Quote("Tap to # start")}},
        {R"(set pref Name string "")", {Word("set"), Word("pref"), Word("Name"), Word("string"), Quote("")}},
        {R"(a "" b)", {Word("a"), Quote(""), Word("b")}},
        {R"("say \"hi\"\\ \n\r\t")", {Quote("say \"hi\"\\ \n\r\t")}},
        {R"("$1.5K$" "within" "==" $kept)", {Quote("$1.5K$"), Quote("within"), Quote("=="), Word("$kept")}},
        {R"(path\with\backslashes)", {Word(R"(path\with\backslashes)")}},
    };
    // ASSERT_TRUE guards the dereference on the next line. It also leaves the test at the first
    // line that fails to split, so later rows are not tried in that run.
    for (const auto& c : cases) {
        const auto words = TokenizeScenarioLine(c.line);
        ASSERT_TRUE(words) << c.line << ": " << words.error;
        EXPECT_EQ(*words.value, c.words) << c.line;
    }
}

TEST(ScenarioTokenizer, RejectsBrokenQuoting) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Columns count from 1. In `expect text "a\qb"` the quote is at 13, `a` at 14 and the
    // backslash at 15, which is the column reported for the escape. In `"Play\"` the last quote is
    // escaped and so does not close the word, and a lone backslash at the end of the line also
    // counts as an open quote.
    const Case cases[] = {
        {R"(expect text "Play)", "open quote: the quoted word at column 13 has no closing quote"},
        {R"(expect text "Play\")", "open quote"},
        {R"(expect text "Play\)", "open quote"},
        {R"(expect text "a\qb")", "unknown escape \\q at column 15"},
        {R"(expect text "a"b)", "a closing quote must end the word at column 15"},
        {R"(expect event e level="a b")", "a quote inside a word at column 22"},
        {"wait\x01 1", "control character 0x01 at column 5"},
    };
    for (const auto& c : cases) {
        const auto words = TokenizeScenarioLine(c.line);
        EXPECT_FALSE(words) << c.line;
        // Looks for a part of the message, so a row may give only its telling words, such as "open
        // quote".
        EXPECT_NE(words.error.find(c.message), std::string::npos) << c.line << " gave: " << words.error;
    }
}

// Numbers follow C's decimal notation, including `.5`, `5.` and exponents, but the whole word must
// be used up. Hexadecimal, `inf` and `nan`, which strtod would accept, are refused, as are leading
// spaces and values too large for a double such as `1e999`.
TEST(ScenarioNumbers, ReadAsInC) {
    const std::pair<const char*, double> good[] = {
        {"1000", 1000}, {"-2", -2},       {"0.5", 0.5}, {".5", 0.5}, {"5.", 5},
        {"1e3", 1000},  {"2.5E-1", 0.25}, {"+4", 4},    {"-0", 0},
    };
    for (const auto& [text, value] : good) {
        ASSERT_TRUE(ParseScenarioNumber(text)) << text;
        // Exact comparison is fine here because each expected value, such as 0.25 or 1000, has an
        // exact binary form. `-0` compares equal to 0, so its sign is not tested.
        EXPECT_EQ(*ParseScenarioNumber(text), value) << text;
    }
    for (const char* text :
         {"", "abc", "12abc", "1.2.3", "1e", "e3", ".", "-", "0x10", "inf", "nan", "1e999", " 1", "1,5"})
        EXPECT_FALSE(ParseScenarioNumber(text)) << text;

    // Whole numbers have a stricter grammar than the numbers above: `1e3` and `1.5` are refused
    // even though `1e3` has a whole value, and `99999999999` is refused because it does not fit a
    // 32-bit int.
    EXPECT_EQ(ParseScenarioInt("-2048"), -2048);
    EXPECT_EQ(ParseScenarioInt("+7"), 7);
    for (const char* text : {"", "1.5", "1e3", "12abc", "-", "99999999999", "0x1F"})
        EXPECT_FALSE(ParseScenarioInt(text)) << text;
}

// ---- paths

TEST(ScenarioPaths, ReadRootIndexFieldsAndIndexes) {
    // A step is either a field, with a name and index -1, or an index, with an empty name and a
    // number from 0. These two lambdas keep that convention in one place for the table below.
    auto field = [](std::string name) { return ScenarioPathStep{std::move(name), -1}; };
    auto index = [](int i) { return ScenarioPathStep{"", i}; };
    struct Case {
        std::string text;
        std::string root;
        int rootIndex;
        std::vector<ScenarioPathStep> steps;
    };
    // A rootIndex of -1 means the path had no `#N`; `House#0` gives 0, so the first object and no
    // choice at all stay distinct. Each pair of brackets becomes its own step: `cells[1][12]`
    // gives the field and then two index steps.
    const Case cases[] = {
        {"GameManagerSteal", "GameManagerSteal", -1, {}},
        {"House#3", "House", 3, {}},
        {"GameManagerSteal.coinsText.text", "GameManagerSteal", -1, {field("coinsText"), field("text")}},
        {"RemoteConfigurationSetting.GamePlayAdTime", "RemoteConfigurationSetting", -1, {field("GamePlayAdTime")}},
        {"House#0.slots[2].gameObject.activeInHierarchy",
         "House",
         0,
         {field("slots"), index(2), field("gameObject"), field("activeInHierarchy")}},
        {"Grid.cells[1][12]", "Grid", -1, {field("cells"), index(1), index(12)}},
    };
    for (const auto& c : cases) {
        const auto path = ParseScenarioPath(c.text);
        ASSERT_TRUE(path) << c.text << ": " << path.error;
        EXPECT_EQ(path.value->root, c.root) << c.text;
        EXPECT_EQ(path.value->rootIndex, c.rootIndex) << c.text;
        EXPECT_EQ(path.value->steps, c.steps) << c.text;
        // The path also keeps its original spelling, next to the parsed parts.
        EXPECT_EQ(path.value->text, c.text);
    }
    // In `House#0.slots[2]` the `#0` belongs to the root and is not a step, so steps[0] is `slots`
    // and steps[1] is the `[2]`.
    EXPECT_TRUE(Path("House#0.slots[2]").steps[1].IsIndex());
    EXPECT_FALSE(Path("House#0.slots[2]").steps[0].IsIndex());
}

TEST(ScenarioPaths, RejectMalformedOnes) {
    struct Case {
        std::string text;
        std::string message;
    };
    // `#N` picks an object of the root type and `[N]` an element of a field, so `a.b#1` is an
    // error while `a#1.b` has the right shape. Both take whole numbers from 0, which is why
    // `a[-1]` fails instead of colliding with the -1 that marks a field step.
    const Case cases[] = {
        {"", "empty path"},
        {"a..b", "bad path \"a..b\": a field name is missing after \".\""},
        {"a.", "a field name is missing"},
        {".a", "it must start with a type name"},
        {"[0]", "it must start with a type name"},
        {"a[", "\"[\" has no closing \"]\""},
        {"a[1", "\"[\" has no closing \"]\""},
        {"a[x]", "an index must be a whole number from 0"},
        {"a[-1]", "an index must be a whole number from 0"},
        {"a#", "\"#\" must be followed by a number from 0"},
        {"a#x.b", "\"#\" must be followed by a number from 0"},
        {"a.b#1", "\"#N\" only follows the type at the start"},
        {"a]", "\"]\" without \"[\""},
        {"a[0]b", "expected \".\" or \"[\" after \"]\""},
    };
    for (const auto& c : cases) {
        const auto path = ParseScenarioPath(c.text);
        EXPECT_FALSE(path) << c.text;
        EXPECT_NE(path.error.find(c.message), std::string::npos) << c.text << " gave: " << path.error;
    }
}

// ---- every line form

TEST(ScenarioLines, EveryFormParsesIntoItsCommand) {
    using R = ScenarioReachability;
    using F = ScenarioAdFormat;
    using N = ScenarioAdNetwork;
    using C = ScenarioCompare;
    // `form` is the name ScenarioCommandName gives the line. It consists of the fixed words only,
    // so `set pref Cash int -5` has the form `set pref`. A line form added to the language needs a
    // row here to have its command checked.
    struct Case {
        std::string line;
        std::string form;
        ScenarioCommand command;
    };
    // Quoting decides many rows. Unquoted `absent` after a pref means the key must not exist,
    // while `"absent"` is plain text; for a field even the unquoted word is plain text. `remote
    // clear` is a command, but `remote "clear" absent` names a value. `@Path` refers to another
    // path and `"@x"` does not. Left-out parts get defaults: network Both, index -1 and no count
    // of times. `set online true` becomes Local. In `"name=a b"` the quotes surround the whole
    // pair, so the value counts as quoted.
    const Case cases[] = {
        {"start", "start", StartLine{}},
        {"restart", "restart", RestartLine{}},
        {"kill", "kill", KillLine{}},
        {"load \"Steal Scene\"", "load", LoadLine{"Steal Scene"}},
        {"wait 7.5", "wait", WaitLine{7.5}},
        {"wait 1e3", "wait", WaitLine{1000}},
        {"frames 120", "frames", FramesLine{120}},

        {"set online false", "set online", SetReachabilityLine{R::None}},
        {"set online true", "set online", SetReachabilityLine{R::Local}},
        {"set reachability carrier", "set reachability", SetReachabilityLine{R::Carrier}},
        {"set clock 2028-02-29T23:59:58", "set clock", SetClockLine{{2028, 2, 29, 23, 59, 58}}},
        {"set memory-mb 2048", "set memory-mb", SetMemoryLine{2048}},
        {"set pref Cash int -5", "set pref", SetPrefLine{"Cash", -5}},
        {"set pref Volume float 0.5", "set pref", SetPrefLine{"Volume", 0.5}},
        {"set pref Name string \"Player One\"", "set pref", SetPrefLine{"Name", std::string("Player One")}},
        {"set pref Name string \"\"", "set pref", SetPrefLine{"Name", std::string()}},
        {"set field GameManagerSteal.coinsText.text \"1.5K\"", "set field",
         SetFieldLine{Path("GameManagerSteal.coinsText.text"), Quote("1.5K")}},
        {"set field House#1.price 250", "set field", SetFieldLine{Path("House#1.price"), Word("250")}},
        {"focus false", "focus", FocusLine{false}},
        {"remote GamePlayAdTime 30", "remote", RemoteValueLine{"GamePlayAdTime", 30.0, "30"}},
        {"remote ShowAds true", "remote", RemoteValueLine{"ShowAds", true, "true"}},
        {"remote ShowAds absent", "remote", RemoteAbsentLine{"ShowAds"}},
        {"remote \"clear\" absent", "remote", RemoteAbsentLine{"clear"}},
        {"remote clear", "remote clear", RemoteClearLine{}},
        {"remote unreachable", "remote unreachable", RemoteUnreachableLine{}},
        {"ads fill rewarded 0.5", "ads fill", AdsFillLine{F::Rewarded, 0.5, N::Both}},
        {"ads fill banner 1 second", "ads fill", AdsFillLine{F::Banner, 1, N::Second}},
        {"ads fail-next interstitial 204 mediation", "ads fail-next",
         AdsFailNextLine{F::Interstitial, 204, N::Mediation}},
        {"ads show-fails-next appopen -1", "ads show-fails-next", AdsShowFailsNextLine{F::AppOpen, -1, N::Both}},
        {"ads latency mrec 2.5", "ads latency", AdsLatencyLine{F::Mrec, 2.5, N::Both}},
        {"ads length 30", "ads length", AdsLengthLine{30}},
        {"ads close", "ads close", AdsCloseLine{}},

        {"press Spash.AcceptPrivicy", "press", PressLine{"Spash", "AcceptPrivicy", std::nullopt}},
        {"press House.OnPress_Buy 3", "press", PressLine{"House", "OnPress_Buy", Word("3")}},
        {"press field House#0.buyButton", "press field", PressFieldLine{Path("House#0.buyButton")}},
        {"call Ads_Manager.ShowRewarded", "call", CallLine{"Ads_Manager", -1, "ShowRewarded", {}}},
        {"call House#2.Unlock 5 \"a b\" @Player.transform \"@x\"", "call",
         CallLine{.type = "House",
                  .index = 2,
                  .method = "Unlock",
                  .arguments = {Word("5"), Quote("a b"), ScenarioPathValue{Path("Player.transform")}, Quote("@x")}}},
        {"teleport 1 -2 0.5", "teleport", TeleportLine{ScenarioPoint{1, -2, 0.5}}},
        {"teleport House#1", "teleport", TeleportLine{Path("House#1")}},
        {"teleport tag:BuyBrainrot#0", "teleport", TeleportLine{ScenarioTagTarget{"BuyBrainrot", 0}}},
        {"teleport tag:Finish", "teleport", TeleportLine{ScenarioTagTarget{"Finish", -1}}},
        {"teleport GameManagerSteal.spawnPoint", "teleport", TeleportLine{Path("GameManagerSteal.spawnPoint")}},
        {"axis \"Mouse X\" -0.25", "axis", AxisLine{"Mouse X", -0.25}},
        {"button Jump down", "button", ButtonLine{"Jump", true}},
        {"button Sprint up", "button", ButtonLine{"Sprint", false}},
        {"touch 100 200.5", "touch", TouchLine{100, 200.5, std::nullopt}},
        {"touch InventoryUI.batButton", "touch", TouchLine{0, 0, Path("InventoryUI.batButton")}},
        {"key Escape", "key", KeyLine{"Escape"}},
        {"touch-world 0 1 2", "touch-world", TouchWorldLine{ScenarioPoint{0, 1, 2}}},
        {"touch-world House#0.door", "touch-world", TouchWorldLine{Path("House#0.door")}},

        {"expect scene MainMenu", "expect scene", ExpectSceneLine{"MainMenu", false}},
        {"expect not scene MainMenu", "expect not scene", ExpectSceneLine{"MainMenu", true}},
        {"expect pref Cash 1000", "expect pref", ExpectPrefLine{"Cash", Is(Word("1000"))}},
        {"expect pref Cash >= 500", "expect pref", ExpectPrefLine{"Cash", Is(Word("500"), C::GreaterEqual)}},
        {"expect pref gdprok absent", "expect pref", ExpectPrefLine{"gdprok", Is(ScenarioAbsent{})}},
        {"expect pref Name \"absent\"", "expect pref", ExpectPrefLine{"Name", Is(Quote("absent"))}},
        {"expect pref Name != \"\"", "expect pref", ExpectPrefLine{"Name", Is(Quote(""), C::NotEqual)}},
        {"expect text \"Tap to start\"", "expect text", ExpectTextLine{"Tap to start", false}},
        {"expect no text Loading", "expect no text", ExpectTextLine{"Loading", true}},
        {"expect log \"fetch done\" times 2", "expect log", ExpectLogLine{"fetch done", 2, false}},
        {"expect log \"times\"", "expect log", ExpectLogLine{"times", std::nullopt, false}},
        {"expect no log error", "expect no log", ExpectLogLine{"error", std::nullopt, true}},
        {"expect field Spash.Privicy.activeSelf true", "expect field",
         ExpectFieldLine{Path("Spash.Privicy.activeSelf"), Is(Word("true"))}},
        {"expect field GameManagerSteal.coinsText.text contains K", "expect field",
         ExpectFieldLine{Path("GameManagerSteal.coinsText.text"), Is(Word("K"), C::Contains)}},
        {"expect field Shop.title !contains \"Sold out\"", "expect field",
         ExpectFieldLine{Path("Shop.title"), Is(Quote("Sold out"), C::NotContains)}},
        {"expect field SoundsManager.musicSource.clip @SoundsManager.menuBG", "expect field",
         ExpectFieldLine{Path("SoundsManager.musicSource.clip"), Is(ScenarioPathValue{Path("SoundsManager.menuBG")})}},
        {"expect field Player.name absent", "expect field", ExpectFieldLine{Path("Player.name"), Is(Word("absent"))}},
        {"expect field Money.text \"==\"", "expect field", ExpectFieldLine{Path("Money.text"), Is(Quote("=="))}},
        {"expect count Brainrot 3", "expect count", ExpectCountLine{"Brainrot", Is(Word("3"))}},
        {"expect count Brainrot <= 3", "expect count", ExpectCountLine{"Brainrot", Is(Word("3"), C::LessEqual)}},
        {"expect timescale 0", "expect timescale", ExpectTimescaleLine{Is(Word("0"))}},
        {"expect timescale < 0.5", "expect timescale", ExpectTimescaleLine{Is(Word("0.5"), C::Less)}},
        {"mark", "mark", MarkLine{}},
        {"expect event level_up level=3 \"name=a b\" times 1", "expect event",
         ExpectEventLine{"level_up", {{"level", Word("3")}, {"name", Quote("a b")}}, 1, false}},
        {"expect event ad_shown", "expect event", ExpectEventLine{"ad_shown", {}, std::nullopt, false}},
        {"expect no event ad_shown", "expect no event", ExpectEventLine{"ad_shown", {}, std::nullopt, true}},
        {"expect attribution network=AppLovin revenue=@Ads_Manager.lastRevenue currency=", "expect attribution",
         ExpectAttributionLine{{{"network", Word("AppLovin")},
                                {"revenue", ScenarioPathValue{Path("Ads_Manager.lastRevenue")}},
                                {"currency", Word("")}},
                               std::nullopt}},
        {"expect attribution times 0", "expect attribution", ExpectAttributionLine{{}, 0}},
        {"expect played SoundsManager.coinClip times 2", "expect played",
         ExpectPlayedLine{Path("SoundsManager.coinClip"), 2, false}},
        {"expect not played SoundsManager.menuBG", "expect not played",
         ExpectPlayedLine{Path("SoundsManager.menuBG"), std::nullopt, true}},
        {"expect url \"https://example.com/privacy?a=1\"", "expect url",
         ExpectUrlLine{"https://example.com/privacy?a=1"}},
        {"expect quality 2", "expect quality", ExpectQualityLine{Is(Word("2"))}},
        {"expect quality != 0", "expect quality", ExpectQualityLine{Is(Word("0"), C::NotEqual)}},
        {"expect quit", "expect quit", ExpectQuitLine{}},
        {"keep before pref Cash", "keep", KeepPrefLine{"before", "Cash"}},
        {"keep coins field GameManagerSteal.coins", "keep", KeepFieldLine{"coins", Path("GameManagerSteal.coins")}},
    };
    for (const auto& c : cases) {
        // ParseOne reports a line that fails to parse and hands back an empty one, so the
        // comparisons below may add further failures for the same row; the first one tells the
        // cause.
        const ScenarioLine line = ParseOne(c.line);
        EXPECT_EQ(ScenarioCommandName(line), c.form) << c.line;
        // Comparing the index of the alternative first separates a line read as the wrong kind of
        // command from one whose contents differ.
        EXPECT_EQ(line.command.index(), c.command.index()) << c.line;
        EXPECT_TRUE(line.command == c.command) << c.line;
        // No row in this table ends in `within S`, so a value here would mean the parser took
        // ordinary words for a time limit.
        EXPECT_EQ(line.within, std::nullopt) << c.line;
    }
}

// The time limit is kept on the line and not in the command, so the same check gives an equal
// command with or without it. Zero is allowed, and S takes the same number notation as elsewhere:
// `1e1` gives 10.
TEST(ScenarioLines, ChecksTakeWithinAtTheEnd) {
    const std::pair<std::string, double> cases[] = {
        {"expect scene MainMenu within 1", 1},       {"expect pref Cash >= 500 within 2.5", 2.5},
        {"expect pref gdprok absent within 0", 0},   {"expect log \"saved\" times 2 within 3", 3},
        {"expect event buy price=5 within 1e1", 10}, {"expect quit within 4", 4},
    };
    for (const auto& [text, seconds] : cases) {
        const ScenarioLine line = ParseOne(text);
        EXPECT_EQ(line.within, seconds) << text;
    }
    // The words before `within S` read as they do without it.
    EXPECT_TRUE(ParseOne("expect log \"saved\" times 2 within 3").command ==
                ScenarioCommand(ExpectLogLine{"saved", 2, false}));
    // A quoted "within" is the value itself.
    const ScenarioLine quoted = ParseOne("expect field Hud.label.text \"within\"");
    // The quoted word is taken as the value even though it stands last, where an unquoted `within`
    // would be refused for having no S after it.
    EXPECT_EQ(quoted.within, std::nullopt);
    EXPECT_TRUE(quoted.command == ScenarioCommand(ExpectFieldLine{Path("Hud.label.text"), Is(Quote("within"))}));
}

// `$name` stands for a kept value only when the word is unquoted, so texts such as `"$1.5K$"` need
// no escaping. In an event the quotes cover the whole pair: `price=$before` is a reference, but
// `"label=$before"` holds the literal text `$before`.
TEST(ScenarioLines, KeptValuesAreReferencedWithDollarOnlyUnquoted) {
    const auto result = ParseScenario("kept.scenario",
                                      "keep before pref Cash\n"
                                      "expect pref Cash > $before\n"
                                      "expect pref Cash \"$before\"\n"
                                      "expect field Hud.cash.text \"$1.5K$\"\n"
                                      "expect event buy price=$before \"label=$before\"\n");
    ASSERT_TRUE(result.ok()) << Errors(result);
    // Index 0 is the `keep` line, so the four checks are at 1 to 4. This must be an ASSERT,
    // because the lines below index the vector.
    ASSERT_EQ(result.lines.size(), 5u);
    EXPECT_TRUE(result.lines[1].command ==
                ScenarioCommand(ExpectPrefLine{"Cash", Is(ScenarioKeptValue{"before"}, ScenarioCompare::Greater)}));
    EXPECT_TRUE(result.lines[2].command == ScenarioCommand(ExpectPrefLine{"Cash", Is(Quote("$before"))}));
    EXPECT_TRUE(result.lines[3].command ==
                ScenarioCommand(ExpectFieldLine{Path("Hud.cash.text"), Is(Quote("$1.5K$"))}));
    EXPECT_TRUE(
        result.lines[4].command ==
        ScenarioCommand(ExpectEventLine{
            "buy", {{"price", ScenarioKeptValue{"before"}}, {"label", Quote("$before")}}, std::nullopt, false}));
}

TEST(ScenarioLines, ADollarNameMustBeKeptEarlier) {
    const auto result = ParseScenario("kept.scenario",
                                      "expect pref Cash $before\n"
                                      "keep before pref Cash\n"
                                      "expect pref Cash $befor\n"
                                      "expect pref Cash $\n");
    ASSERT_EQ(result.errors.size(), 3u) << Errors(result);
    EXPECT_EQ(result.errors[0].line, 1);
    EXPECT_NE(result.errors[0].message.find("no value is kept as \"before\" before this line"), std::string::npos);
    EXPECT_EQ(result.errors[1].line, 3);
    EXPECT_NE(result.errors[1].message.find("did you mean: before?"), std::string::npos) << result.errors[1].message;
    EXPECT_EQ(result.errors[2].line, 4);
    EXPECT_NE(result.errors[2].message.find("\"$\" must be followed by the name"), std::string::npos);
}

// The example opens with a comment, so its nine lines give eight commands. It also mixes a plain
// check with one that has a time limit, on the same scene and with opposite meaning.
TEST(ScenarioLines, TheLanguageExampleParses) {
    const auto result = ParseScenario("example.scenario",
                                      R"(# a new player accepts the privacy terms and reaches the menu
start
expect field Spash.Privicy.activeSelf true
expect pref Cash 1000
press Spash.AcceptPrivicy
expect pref gdprok 1
wait 7.5
expect not scene MainMenu
expect scene MainMenu within 1
)");
    ASSERT_TRUE(result.ok()) << Errors(result);
    ASSERT_EQ(result.lines.size(), 8u);
    // The last two commands differ only in the flag for `not`. The limit of 1 second does not
    // appear in this list, since it is held by the line, and it is checked after the loop.
    const std::vector<ScenarioCommand> expected = {
        StartLine{},
        ExpectFieldLine{Path("Spash.Privicy.activeSelf"), Is(Word("true"))},
        ExpectPrefLine{"Cash", Is(Word("1000"))},
        PressLine{"Spash", "AcceptPrivicy", std::nullopt},
        ExpectPrefLine{"gdprok", Is(Word("1"))},
        WaitLine{7.5},
        ExpectSceneLine{"MainMenu", true},
        ExpectSceneLine{"MainMenu", false},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.lines[i].line, static_cast<int>(i) + 2);
        EXPECT_TRUE(result.lines[i].command == expected[i]) << result.lines[i].source;
    }
    // The source keeps the full text of the line, including the `within 1` that was split off from
    // the command.
    EXPECT_EQ(result.lines[7].source, "expect scene MainMenu within 1");
    EXPECT_EQ(result.lines[7].within, 1.0);
}

// ---- errors

TEST(ScenarioErrors, BadLinesSayWhatIsWrong) {
    struct Case {
        std::string line;
        std::string message;
    };
    // Rows give a part of the message, but each line must produce exactly one error. Dates are
    // checked against the real calendar: 2027-02-29 is refused with the range 01..28, while the
    // leap day 2028-02-29 is accepted in the table of valid lines. A wrong first word gives
    // "unknown command", whereas a known first word with a wrong second one gives "unknown line"
    // with nearby forms.
    const Case cases[] = {
        {"expcet scene MainMenu", "unknown command \"expcet\"; did you mean: expect?"},
        {"xyz", "unknown command \"xyz\""},
        {"\"start\"", "a command word is never quoted"},
        {"expect no scene MainMenu", "unknown line \"expect no scene\"; did you mean: expect not scene?"},
        {"set memory 512", "unknown line \"set memory\"; did you mean: set memory-mb?"},
        {"ads foo", "unknown line \"ads foo\"; the ads lines are: ads fill, ads fail-next"},
        {"wait abc", "expected a number for S, got \"abc\""},
        {"wait 12abc", "expected a number for S, got \"12abc\""},
        {"wait -1", "S must not be negative"},
        {"frames 1.5", "expected a whole number for N, got \"1.5\""},
        {"set memory-mb 1e3", "expected a whole number for N"},
        {"expect text \"Play", "open quote"},
        {"wait", "wrong number of words; usage: wait S"},
        {"start now", "wrong number of words; usage: start"},
        {"load Steal Scene", "usage: load SCENE (a word with spaces is written in double quotes)"},
        {"expect field A.b", "usage: expect field PATH [OPERATOR] VALUE"},
        {"expect field A.b hello world", "a text with spaces is written in double quotes"},
        {"expect field A.b ==", "a value must follow =="},
        {"expect field a..b 1", "bad path \"a..b\""},
        {"set online yes", "expected false or true for the flag, got \"yes\""},
        {"set reachability wifi", "expected none, carrier or local"},
        {"button Jump pressed", "expected down or up"},
        {"ads fill video 1", "expected rewarded, interstitial, banner, mrec or appopen for FORMAT"},
        {"ads fill rewared 1", "did you mean: rewarded?"},
        {"ads fill rewarded 1 third", "expected mediation or second for NETWORK"},
        {"ads fill rewarded 1.5", "P is a probability from 0 to 1"},
        {"set pref Cash int 1.5", "expected a whole number for VALUE"},
        {"set pref Cash number 1", "expected int, float or string"},
        {"remote ShowAds maybe", "expected true, false, a number or absent"},
        {"set clock 2027-13-01T00:00:00", "bad clock time \"2027-13-01T00:00:00\": month 13 is not 01..12"},
        {"set clock 2027-02-29T12:00:00", "day 29 is not 01..28"},
        {"set clock 2027-01-01T24:00:00", "hour 24 is not 00..23"},
        {"set clock 2027-1-01T00:00:00", "expected a clock time YYYY-MM-DDTHH:MM:SS"},
        {"expect timescale contains 1", "contains compares texts; this check compares numbers"},
        {"expect timescale < fast", "expected a number for VALUE, got \"fast\""},
        {"expect count Coin 1.5", "expected a whole number for N"},
        {"expect count Coin#1 1", "expected a type name"},
        {"expect quality high", "expected a whole number for N"},
        {"expect pref Cash != absent", "absent takes no operator"},
        {"expect pref Cash 1 within", "within must be followed by S"},
        {"expect pref Cash 1 within soon", "expected a number for S, got \"soon\""},
        {"expect field Hud.label.text \"within\" 1", "a text with spaces is written in double quotes"},
        {"expect log \"x\" within 2 times 3", "within S must end the line"},
        {"wait 1 within 2", "only a check (expect ...) may end with within S"},
        {"expect log \"x\" times", "times must be followed by N"},
        {"expect log \"x\" times -1", "N must not be negative"},
        {"expect no log \"x\" times 1", "usage: expect no log TEXT"},
        {"expect event e level", "expected PARAM=VALUE, got \"level\""},
        {"expect event e =3", "expected PARAM=VALUE"},
        {"expect event e times 1 level=2", "times N must end the check"},
        {"press Spash", "expected Type.Method, got \"Spash\""},
        {"press House#0.Buy", "expected Type.Method, got \"House#0.Buy\""},
        {"call House#x.Buy", "expected Type.Method or Type#N.Method"},
        {"call House.Buy @a..b", "bad path \"a..b\""},
        {"teleport 1 2", "usage: teleport"},
        {"teleport 1 2 z", "expected a number for Z"},
        {"teleport tag:", "a tag name is missing after \"tag:\""},
        {"teleport tag:Coin#", "\"#\" must be followed by a number from 0"},
        {"keep $x pref Cash", "write the name without \"$\""},
        {"keep x prefs Cash", "expected pref or field"},
    };
    for (const auto& c : cases) {
        // ErrorOf fails by itself when the number of errors is not one. With none it returns an
        // empty string, so the search below then fails as well.
        const std::string message = ErrorOf(c.line);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.line << "\n  gave: " << message;
    }
    // The whole message where a suggestion matters.
    EXPECT_EQ(ErrorOf("expcet scene MainMenu"), "unknown command \"expcet\"; did you mean: expect?");
    // Equality is needed here: a search for this text would still succeed if a far-fetched
    // suggestion were added after it.
    EXPECT_EQ(ErrorOf("xyz"), "unknown command \"xyz\"");
}

// One bad line does not stop the parse, so a single run shows the faults of the whole file. Good
// lines are kept next to the errors, which means callers have to look at ok() and not only at
// whether lines were returned.
TEST(ScenarioErrors, EveryBadLineIsReportedWithItsNumber) {
    const std::string text =
        "start\r\n"
        "wiat 1\r\n"
        "\r\n"
        "# wait abc\r\n"
        "frames 1.5\r\n"
        "expect scene MainMenu\r\n"
        "expect text \"open";
    const auto result = ParseScenario("tests/e2e/menu.scenario", text);
    ASSERT_EQ(result.errors.size(), 3u) << Errors(result);
    EXPECT_EQ(result.errors[0].line, 2);
    EXPECT_EQ(result.errors[1].line, 5);
    EXPECT_EQ(result.errors[2].line, 7);
    // The format is file, line and message, then the source line indented by four spaces. The
    // exact match also shows that the carriage return was removed from the source.
    EXPECT_EQ(FormatScenarioError(result.errors[0]),
              "tests/e2e/menu.scenario:2: unknown command \"wiat\"; did you mean: wait?\n    wiat 1");
    EXPECT_EQ(result.errors[2].source, "expect text \"open");
    // The good lines are still there, numbered as in the file.
    ASSERT_EQ(result.lines.size(), 2u);
    EXPECT_EQ(result.lines[0].line, 1);
    EXPECT_EQ(result.lines[1].line, 6);
    EXPECT_EQ(result.lines[1].source, "expect scene MainMenu");
}

TEST(ScenarioErrors, NearestNamesKeepsOnlyCloseOnesNearestFirst) {
    // `coinsText` is listed twice on purpose for the expectations below: a repeated candidate must
    // be suggested only once.
    const std::vector<std::string> fields = {"coins", "coinsText", "cashText", "CoinsTexts", "price", "coinsText"};
    EXPECT_EQ(NearestNames("coinstext", fields), (std::vector<std::string>{"coinsText", "CoinsTexts"}));
    // The optional third argument limits how many names come back; the nearest one is kept.
    EXPECT_EQ(NearestNames("coinstext", fields, 1), (std::vector<std::string>{"coinsText"}));
    // The candidates are given with the Sell name first, yet the Buy name comes out first: it
    // lacks only one letter, while Sell differs in the verb as well. `Start` is too far away to be
    // listed.
    EXPECT_EQ(NearestNames("OnPress_BuyBrainrt", {"OnPress_SellBrainrot", "OnPress_BuyBrainrot", "Start"}),
              (std::vector<std::string>{"OnPress_BuyBrainrot", "OnPress_SellBrainrot"}));
    EXPECT_TRUE(NearestNames("zzz", fields).empty());
    EXPECT_TRUE(NearestNames("", fields).empty());
    // Closeness depends on the length of the word: `key` is only two letters longer than `k`, but
    // that is too much for a one-letter name.
    EXPECT_TRUE(NearestNames("k", {"key", "kill"}).empty());
}

TEST(ScenarioFiles, ReadsAFileAndReportsOneThatCannotBeRead) {
    const TempFolder folder("brainrots-scenario-files");
    const std::filesystem::path& dir = folder.path();
    const std::string file = (dir / "ok.scenario").string();
    // The file starts with a UTF-8 byte order mark, which must be skipped, or the first word would
    // not be `start`. The stream is a temporary, so it is flushed and closed at the end of this
    // statement, before the file is parsed. The `\xBF` escape ends at the `s` because that is not
    // a hex digit; a following letter from a to f would be taken into it.
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBFstart\nwait 1\n";
    const auto ok = ParseScenarioFile(file);
    EXPECT_TRUE(ok.ok()) << Errors(ok);
    EXPECT_EQ(ok.file, file);
    EXPECT_EQ(ok.lines.size(), 2u);

    // A directory is tried as well as a missing file, since a path that exists can still be
    // unreadable as a file.
    for (const std::string& bad : {(dir / "missing.scenario").string(), dir.string()}) {
        const auto result = ParseScenarioFile(bad);
        ASSERT_EQ(result.errors.size(), 1u) << bad;
        EXPECT_EQ(result.errors[0].line, 0);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(result.errors[0].message.rfind("cannot read file: ", 0), 0u) << result.errors[0].message;
        // With no source line to show, the formatted error ends after the message, without the
        // line break and indented text that other errors have.
        EXPECT_EQ(FormatScenarioError(result.errors[0]), bad + ":0: " + result.errors[0].message);
        EXPECT_TRUE(result.lines.empty());
    }
    // The reason after the prefix is the system's own text for a file that does not exist.
    EXPECT_EQ(ParseScenarioFile((dir / "missing.scenario").string()).errors[0].message,
              "cannot read file: No such file or directory");
}

// Where a line may stand comes from the table: the device and outside-world lines anywhere, the
// others only in a running game; every parsed line carries its form's place.
TEST(ScenarioForms, OnlyTheDeviceAndOutsideWorldLinesMayStandAnywhere) {
    const std::vector<std::string> anywhere{"set online",    "set reachability", "set clock",
                                            "set memory-mb", "set pref",         "focus",
                                            "remote",        "remote clear",     "remote unreachable",
                                            "ads fill",      "ads fail-next",    "ads show-fails-next",
                                            "ads latency",   "ads length",       "ads close"};
    for (const ScenarioForm& form : ScenarioForms()) {
        std::string words;
        // Joins the form's words with single spaces, so they can be compared with the names in the
        // list above: {"set", "pref"} becomes `set pref`.
        for (const std::string& w : form.words) words += (words.empty() ? "" : " ") + w;
        const bool listed = std::find(anywhere.begin(), anywhere.end(), words) != anywhere.end();
        // Works in both directions: a form that becomes allowed anywhere without being listed
        // fails, and so does a listed form that loses the flag.
        EXPECT_EQ(form.anywhere, listed) << words;
    }
    // `set field` stands before `start` here and still parses without an error. The parser only
    // copies the form's flag to the line; it does not judge the order, so whoever runs the lines
    // has to use the flag.
    const ScenarioParseResult r = ParseScenario("t", "focus false\nads close\nset field Spash.x 1\nstart\n");
    ASSERT_EQ(r.lines.size(), 4u) << Errors(r);
    EXPECT_TRUE(r.lines[0].anywhere);
    EXPECT_TRUE(r.lines[1].anywhere);
    EXPECT_FALSE(r.lines[2].anywhere);
    EXPECT_FALSE(r.lines[3].anywhere);
}

TEST(ScenarioForms, EveryFormHasAHandlerAndAUniqueWordList) {
    const auto& forms = ScenarioForms();
    // Compares each pair of forms once. Only identical word lists clash; one list may begin with
    // another, as `remote` and `remote clear` do.
    for (size_t i = 0; i < forms.size(); ++i) {
        // The pointer is checked here because a form without a handler would otherwise show up
        // only when a scenario uses that line.
        EXPECT_NE(forms[i].parse, nullptr) << forms[i].Usage();
        for (size_t j = i + 1; j < forms.size(); ++j) EXPECT_NE(forms[i].words, forms[j].words) << forms[j].Usage();
    }
}

}  // namespace
