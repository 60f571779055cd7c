#pragma once

// Scenario files: scripted play-throughs for the headless host, one command a line
// (design/scenarios.md). This is the parser only: it turns a file into typed lines and reports
// every line it cannot read; running them is the runner's job.
//
// Words: separated by spaces or tabs. A word that starts with `"` runs to the closing quote and may
// hold `\"`, `\\`, `\n`, `\r`, `\t`; `""` is the empty word. A quoted word is always literal: never
// a keyword (`within`, `times`, `absent`, an operator), never `$NAME` or `@PATH`. A `#` that starts
// a word (outside quotes) starts a comment; inside a word it is part of it (`House#0`,
// `tag:Coin#2`).

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Words, numbers, paths

struct ScenarioToken {
    std::string text;
    bool quoted = false;
    bool operator==(const ScenarioToken&) const = default;
};

// A value, or the message that says why there is none.
template <class T>
struct ScenarioParsed {
    std::optional<T> value;
    std::string error;
    explicit operator bool() const { return value.has_value(); }
};

// Splits one line into words; comments and surrounding blanks are dropped. A blank or comment-only
// line gives no words.
ScenarioParsed<std::vector<ScenarioToken>> TokenizeScenarioLine(std::string_view line);

// Numbers written as in C: `1000`, `-2`, `0.5`, `.5`, `1e3`. No hex, no inf/nan, no trailing text.
// The runner converts literal values with these too, so a file reads the same everywhere.
std::optional<double> ParseScenarioNumber(std::string_view text);
std::optional<int> ParseScenarioInt(std::string_view text);

// One step after the root: a field name, or an array/list index.
struct ScenarioPathStep {
    std::string field;  // empty for an index step
    int index = -1;     // >= 0 for an index step
    bool IsIndex() const { return field.empty(); }
    bool operator==(const ScenarioPathStep&) const = default;
};

// `Type`, `Type#N` or `Class.staticField`, then `.field` and `[i]` steps:
// `House#0.slots[2].gameObject.activeInHierarchy`. `Class.staticField` and `Type.field` read the
// same, so the first segment is always the root and the runner decides which it is.
struct ScenarioPath {
    std::string root;
    int rootIndex = -1;  // N of `Type#N`, else -1
    std::vector<ScenarioPathStep> steps;
    std::string text;  // as written (without a leading `@`)
    bool operator==(const ScenarioPath&) const = default;
};

ScenarioParsed<ScenarioPath> ParseScenarioPath(std::string_view text);

// Up to `max` candidates close to `word` by edit distance (case-insensitive, a swap of two
// neighbouring letters counts as one edit), nearest first; far ones are left out. For "did you
// mean" hints on commands, types, methods and fields alike.
std::vector<std::string> NearestNames(const std::string& word, const std::vector<std::string>& candidates,
                                      size_t max = 3);

// ---------------------------------------------------------------------------------------------
// Values of checks

enum class ScenarioCompare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Contains, NotContains };
std::string_view ScenarioCompareWord(ScenarioCompare compare);  // "==", "contains", ...

using ScenarioLiteral = ScenarioToken;  // kept as text; the runner converts it to the field's type
struct ScenarioKeptValue {              // `$NAME`: the value an earlier `keep NAME ...` remembered
    std::string name;
    bool operator==(const ScenarioKeptValue&) const = default;
};
struct ScenarioPathValue {  // `@PATH`: the value at another path
    ScenarioPath path;
    bool operator==(const ScenarioPathValue&) const = default;
};
struct ScenarioAbsent {  // `absent`, only where the form allows it (`expect pref KEY absent`)
    bool operator==(const ScenarioAbsent&) const = default;
};
using ScenarioOperand = std::variant<ScenarioLiteral, ScenarioKeptValue, ScenarioPathValue, ScenarioAbsent>;

struct ScenarioCheckValue {
    ScenarioCompare compare = ScenarioCompare::Equal;  // a bare value means ==
    ScenarioOperand operand;
    bool operator==(const ScenarioCheckValue&) const = default;
};

// `PARAM=VALUE` of event and attribution checks. The VALUE part may be `$NAME` or `@PATH`; a word
// quoted as a whole (`"level=$1"`) is literal.
struct ScenarioParam {
    std::string name;
    ScenarioOperand value;
    bool operator==(const ScenarioParam&) const = default;
};

// A `call` argument: a literal, or `@PATH` for the object or component there.
using ScenarioArgument = std::variant<ScenarioLiteral, ScenarioPathValue>;

// ---------------------------------------------------------------------------------------------
// Device and world

enum class ScenarioReachability { None, Carrier, Local };
enum class ScenarioAdFormat { Rewarded, Interstitial, Banner, Mrec, AppOpen };
enum class ScenarioAdNetwork { Both, Mediation, Second };

struct ScenarioClock {  // device local time, validated (month 1..12, day within the month, ...)
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const ScenarioClock&) const = default;
};

struct ScenarioPoint {
    double x = 0, y = 0, z = 0;
    bool operator==(const ScenarioPoint&) const = default;
};

struct ScenarioTagTarget {  // `tag:TAG` or `tag:TAG#N`
    std::string tag;
    int index = -1;
    bool operator==(const ScenarioTagTarget&) const = default;
};

// ---------------------------------------------------------------------------------------------
// One struct per line form

// Process
struct StartLine {
    bool operator==(const StartLine&) const = default;
};
struct RestartLine {
    bool operator==(const RestartLine&) const = default;
};
struct KillLine {
    bool operator==(const KillLine&) const = default;
};
struct LoadLine {
    std::string scene;
    bool operator==(const LoadLine&) const = default;
};

// Time
struct WaitLine {
    double seconds = 0;
    bool operator==(const WaitLine&) const = default;
};
struct FramesLine {
    int count = 0;
    bool operator==(const FramesLine&) const = default;
};

// Device and outside services
struct SetReachabilityLine {  // `set reachability ...`, and `set online` (false = None, true = Local)
    ScenarioReachability reachability = ScenarioReachability::None;
    bool operator==(const SetReachabilityLine&) const = default;
};
struct SetClockLine {
    ScenarioClock clock;
    bool operator==(const SetClockLine&) const = default;
};
struct SetMemoryLine {
    int megabytes = 0;
    bool operator==(const SetMemoryLine&) const = default;
};
struct SetPrefLine {
    std::string key;
    std::variant<int, double, std::string> value;  // int, float or string, as the line says
    bool operator==(const SetPrefLine&) const = default;
};
struct SetFieldLine {
    ScenarioPath path;
    ScenarioLiteral value;
    bool operator==(const SetFieldLine&) const = default;
};
struct FocusLine {
    bool focused = false;
    bool operator==(const FocusLine&) const = default;
};
struct RemoteValueLine {
    std::string key;
    std::variant<bool, double> value;
    std::string text;  // the number as written, for the runner to tell `5` from `5.0`
    bool operator==(const RemoteValueLine&) const = default;
};
struct RemoteAbsentLine {
    std::string key;
    bool operator==(const RemoteAbsentLine&) const = default;
};
struct RemoteClearLine {
    bool operator==(const RemoteClearLine&) const = default;
};
struct RemoteUnreachableLine {
    bool operator==(const RemoteUnreachableLine&) const = default;
};
struct AdsFillLine {
    ScenarioAdFormat format = ScenarioAdFormat::Rewarded;
    double probability = 0;
    ScenarioAdNetwork network = ScenarioAdNetwork::Both;
    bool operator==(const AdsFillLine&) const = default;
};
struct AdsFailNextLine {
    ScenarioAdFormat format = ScenarioAdFormat::Rewarded;
    int code = 0;
    ScenarioAdNetwork network = ScenarioAdNetwork::Both;
    bool operator==(const AdsFailNextLine&) const = default;
};
struct AdsShowFailsNextLine {
    ScenarioAdFormat format = ScenarioAdFormat::Rewarded;
    int code = 0;
    ScenarioAdNetwork network = ScenarioAdNetwork::Both;
    bool operator==(const AdsShowFailsNextLine&) const = default;
};
struct AdsLatencyLine {
    ScenarioAdFormat format = ScenarioAdFormat::Rewarded;
    double seconds = 0;
    ScenarioAdNetwork network = ScenarioAdNetwork::Both;
    bool operator==(const AdsLatencyLine&) const = default;
};
struct AdsLengthLine {
    double seconds = 0;
    bool operator==(const AdsLengthLine&) const = default;
};
struct AdsCloseLine {
    bool operator==(const AdsCloseLine&) const = default;
};

// Acting as the player
struct PressLine {  // press Type.Method [ARG]
    std::string type;
    std::string method;
    std::optional<ScenarioLiteral> argument;
    bool operator==(const PressLine&) const = default;
};
struct PressFieldLine {
    ScenarioPath path;
    bool operator==(const PressFieldLine&) const = default;
};
struct CallLine {  // call Type.Method [ARG...] / call Type#N.Method [ARG...]
    std::string type;
    int index = -1;
    std::string method;
    std::vector<ScenarioArgument> arguments;
    bool operator==(const CallLine&) const = default;
};
struct TeleportLine {
    // X Y Z; tag:TAG[#N]; or a path, where one without steps is the `Type` / `Type#N` form.
    std::variant<ScenarioPoint, ScenarioTagTarget, ScenarioPath> target;
    bool operator==(const TeleportLine&) const = default;
};
struct AxisLine {
    std::string name;
    double value = 0;
    bool operator==(const AxisLine&) const = default;
};
struct ButtonLine {
    std::string name;
    bool down = false;
    bool operator==(const ButtonLine&) const = default;
};
struct TouchLine {
    double x = 0, y = 0;
    std::optional<ScenarioPath> widget;  // `touch PATH`: at the centre of this widget (or world object)
    bool operator==(const TouchLine&) const = default;
};
struct KeyLine {
    std::string name;
    bool operator==(const KeyLine&) const = default;
};
struct TouchWorldLine {
    std::variant<ScenarioPoint, ScenarioPath> target;
    bool operator==(const TouchWorldLine&) const = default;
};
struct ScreenshotLine {
    std::string file;
    bool operator==(const ScreenshotLine&) const = default;
};

// Checks (`negated` is the `not` / `no` form)
struct ExpectSceneLine {
    std::string scene;
    bool negated = false;
    bool operator==(const ExpectSceneLine&) const = default;
};
struct ExpectPrefLine {
    std::string key;
    ScenarioCheckValue value;  // operand ScenarioAbsent for `expect pref KEY absent`
    bool operator==(const ExpectPrefLine&) const = default;
};
struct ExpectTextLine {
    std::string text;
    bool negated = false;
    bool operator==(const ExpectTextLine&) const = default;
};
struct ExpectLogLine {
    std::string text;
    std::optional<int> times;
    bool negated = false;
    bool operator==(const ExpectLogLine&) const = default;
};
struct ExpectFieldLine {
    ScenarioPath path;
    ScenarioCheckValue value;
    bool operator==(const ExpectFieldLine&) const = default;
};
struct ExpectCountLine {  // a literal is a whole number; contains/!contains are refused
    std::string type;
    ScenarioCheckValue value;
    bool operator==(const ExpectCountLine&) const = default;
};
struct ExpectTimescaleLine {  // a literal is a number; contains/!contains are refused
    ScenarioCheckValue value;
    bool operator==(const ExpectTimescaleLine&) const = default;
};
struct MarkLine {
    bool operator==(const MarkLine&) const = default;
};
struct ExpectEventLine {
    std::string name;
    std::vector<ScenarioParam> params;
    std::optional<int> times;
    bool negated = false;
    bool operator==(const ExpectEventLine&) const = default;
};
struct ExpectAttributionLine {
    std::vector<ScenarioParam> params;
    std::optional<int> times;
    bool operator==(const ExpectAttributionLine&) const = default;
};
struct ExpectPlayedLine {
    ScenarioPath path;
    std::optional<int> times;
    bool negated = false;
    bool operator==(const ExpectPlayedLine&) const = default;
};
struct ExpectUrlLine {
    std::string address;
    bool operator==(const ExpectUrlLine&) const = default;
};
struct ExpectQualityLine {  // a literal is a whole number; contains/!contains are refused
    ScenarioCheckValue value;
    bool operator==(const ExpectQualityLine&) const = default;
};
struct ExpectQuitLine {
    bool operator==(const ExpectQuitLine&) const = default;
};
struct KeepPrefLine {
    std::string name;
    std::string key;
    bool operator==(const KeepPrefLine&) const = default;
};
struct KeepFieldLine {
    std::string name;
    ScenarioPath path;
    bool operator==(const KeepFieldLine&) const = default;
};

using ScenarioCommand = std::variant<
    StartLine, RestartLine, KillLine, LoadLine, WaitLine, FramesLine, SetReachabilityLine, SetClockLine, SetMemoryLine,
    SetPrefLine, SetFieldLine, FocusLine, RemoteValueLine, RemoteAbsentLine, RemoteClearLine, RemoteUnreachableLine,
    AdsFillLine, AdsFailNextLine, AdsShowFailsNextLine, AdsLatencyLine, AdsLengthLine, AdsCloseLine, PressLine,
    PressFieldLine, CallLine, TeleportLine, AxisLine, ButtonLine, TouchLine, KeyLine, TouchWorldLine, ExpectSceneLine,
    ExpectPrefLine, ExpectTextLine, ExpectLogLine, ExpectFieldLine, ExpectCountLine, ExpectTimescaleLine, MarkLine,
    ExpectEventLine, ExpectAttributionLine, ExpectPlayedLine, ExpectUrlLine, ExpectQualityLine, ExpectQuitLine,
    KeepPrefLine, KeepFieldLine, ScreenshotLine>;

struct ScenarioLine {
    int line = 0;        // 1-based
    std::string source;  // the raw line text
    std::string form;    // the words that chose the form, e.g. "expect not scene", "set online"
    ScenarioCommand command;
    bool anywhere = false;         // its form may stand anywhere (ScenarioForm::anywhere)
    std::optional<double> within;  // a check's `within S`
};

// "expect not scene", "wait", ...: how messages name the line.
std::string ScenarioCommandName(const ScenarioLine& line);

// ---------------------------------------------------------------------------------------------
// Parsing a file

struct ScenarioError {
    std::string file;
    int line = 0;  // 0 when the file itself cannot be read
    std::string message;
    std::string source;  // the offending line, empty for line 0
};

// `FILE:LINE: message`, then the offending line indented on the next line.
std::string FormatScenarioError(const ScenarioError& error);

struct ScenarioParseResult {
    std::string file;
    std::vector<ScenarioLine> lines;    // the lines that parsed, in file order
    std::vector<ScenarioError> errors;  // every line that did not, in file order
    bool ok() const { return errors.empty(); }
};

ScenarioParseResult ParseScenario(const std::string& fileName, const std::string& text);
ScenarioParseResult ParseScenarioFile(const std::string& path);

// ---------------------------------------------------------------------------------------------
// Adding a line form
//
// The parser is a table of forms (ScenarioForms()). A line picks the form whose `words` match the
// longest run of its leading unquoted words; the remaining words go to the form's `parse` handler.
// For a check form, a trailing `within S` is taken off first and stored in ScenarioLine::within.
// To add a line: add its struct to ScenarioCommand, write a handler with the ScenarioWords
// helpers, and add a row to the table in scenario.cpp. Existing rows never need to change, so the
// lines they accept keep their meaning.

// Thrown by handlers for a line that does not read; the parser turns it into a ScenarioError.
class ScenarioSyntaxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the parser carries from line to line: the names `keep` has defined so far, so that a
// `$NAME` with no earlier `keep NAME` is an error at parse time.
struct ScenarioParseState {
    std::vector<std::string> keptNames;
};

// The words of one line after the form's own words, with readers that validate as they read and
// throw ScenarioSyntaxError with a clear message (`what` names the placeholder, e.g. "S").
class ScenarioWords {
public:
    ScenarioWords(std::vector<ScenarioToken> words, std::string usage, ScenarioParseState& state);

    size_t Size() const { return words_.size(); }
    const ScenarioToken& operator[](size_t i) const { return words_.at(i); }
    const std::string& Usage() const { return usage_; }

    [[noreturn]] void Fail(const std::string& message) const;
    void RequireSize(size_t size) const;
    void RequireSize(size_t min, size_t max) const;

    bool IsKeyword(size_t i, std::string_view keyword) const;  // unquoted and equal
    std::string Name(size_t i, std::string_view what) const;   // any non-empty word
    double Number(size_t i, std::string_view what) const;
    double Seconds(size_t i, std::string_view what) const;  // a number >= 0
    int Int(size_t i, std::string_view what) const;
    int NonNegativeInt(size_t i, std::string_view what) const;
    bool Bool(size_t i) const;  // true|false
    ScenarioPath Path(size_t i) const;
    ScenarioPoint Point(size_t first) const;  // X Y Z at first, first+1, first+2

    // Index of the word among `choices`, or a failure listing them (with a "did you mean").
    size_t Choice(size_t i, std::initializer_list<std::string_view> choices, std::string_view what) const;

    // The words from `first` to the end: `[OPERATOR] VALUE`.
    struct ValueRules {
        bool allowAbsent = false;  // the word `absent` means ScenarioAbsent
        bool numeric = false;      // a literal must be a number; contains/!contains refused
        bool whole = false;        // with numeric: a literal must be a whole number
        std::string_view what = "VALUE";
    };
    ScenarioCheckValue CheckValue(size_t first, ValueRules rules) const;
    ScenarioOperand Operand(const ScenarioToken& word, bool allowAbsent) const;
    std::vector<ScenarioParam> Params(size_t first) const;  // PARAM=VALUE words to the end

    // Takes a trailing `times N` off the words, if there is one.
    std::optional<int> TakeTimes();
    // Remembers NAME as kept from this line on.
    void Keep(const std::string& name);

private:
    std::vector<ScenarioToken> words_;
    std::string usage_;
    ScenarioParseState& state_;
};

using ScenarioFormHandler = ScenarioCommand (*)(ScenarioWords& words);

struct ScenarioForm {
    std::vector<std::string> words;  // e.g. {"expect", "not", "scene"}
    std::string arguments;           // for usage messages, e.g. "NAME"
    bool check = false;              // may end with `within S`
    ScenarioFormHandler parse = nullptr;
    // A line of the device or the outside world: it may stand anywhere, before `start` too.
    bool anywhere = false;
    std::string Usage() const;  // "expect not scene NAME"
};

const std::vector<ScenarioForm>& ScenarioForms();
