/*
 * Carries out parsed scenario lines against a headless game and stops at the first one that fails,
 * printing the line, what was expected and what was found. Run feeds lines to Execute, which calls
 * Check; Check visits the command, acts or compares, and returns an Outcome, and Execute repeats
 * it with frames between when the line has a `within`. Setup handles lines that come before the
 * game starts, with preferences written to a store in the given directory. Mark lines record
 * positions in the log, event, report, sound and address lists, and later checks count from there.
 * Kept values and device state come in through the constructor, and ScenarioDeviceState turns the
 * latter into JSON and back between processes.
 */
#include "platform/headless/line_runner.h"

#include <cmath>
#include <functional>
#include <iostream>

#include "platform/analytics/analytics.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/headless/input_lines.h"
#include "platform/headless/inspect.h"
#include "platform/headless/overloaded.h"
#include "platform/headless/service_lines.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui.h"

namespace {

using Outcome = LineRunner::Outcome;

// Equality is exact because CompareValue has already brought both sides to the same precision.
// Contains and NotContains have no numeric meaning and give false here; CompareValue settles them
// on the text before it gets this far.
bool CompareNumbers(double found, ScenarioCompare op, double want) {
    switch (op) {
        case ScenarioCompare::Equal: return found == want;
        case ScenarioCompare::NotEqual: return found != want;
        case ScenarioCompare::Less: return found < want;
        case ScenarioCompare::LessEqual: return found <= want;
        case ScenarioCompare::Greater: return found > want;
        case ScenarioCompare::GreaterEqual: return found >= want;
        default: return false;
    }
}

// An equality is left unmarked: a wanted 5 reads "5", while other comparisons put their word in
// front of the value.
std::string Describe(ScenarioCompare op, const std::string& value) {
    if (op == ScenarioCompare::Equal) return value;
    return std::string(ScenarioCompareWord(op)) + " " + value;
}


// Counts matching indexes from `from` up to size - 1. A start at or past the end gives 0, so a
// mark set at the end of a list with nothing added since counts nothing.
int CountMatches(std::size_t from, std::size_t size, const std::function<bool(std::size_t)>& match) {
    int n = 0;
    for (std::size_t i = from; i < size; ++i)
        if (match(i)) ++n;
    return n;
}

Outcome FromInputLine(const InputLineOutcome& o) { return o.ok ? Outcome::Pass() : Outcome::Fail(o.expected, o.found); }

// Words the wanted value without resolving it: a kept value stays "$name" and a path "@path". That
// makes it usable where the found side is missing and no comparison took place; the failures of
// CompareValue show the resolved text instead.
std::string Expected(const ScenarioCheckValue& v) {
    std::string text = std::visit(Overloaded{[](const ScenarioLiteral& l) { return l.text; },
                                             [](const ScenarioKeptValue& k) { return "$" + k.name; },
                                             [](const ScenarioPathValue& p) { return "@" + p.path.text; },
                                             [](const ScenarioAbsent&) { return std::string("absent"); }},
                                  v.operand);
    return Describe(v.compare, text);
}

// The return after the switch covers a number outside the enum, which C++ lets an enum variable
// hold.
NetworkReachability ToReachability(ScenarioReachability r) {
    switch (r) {
        case ScenarioReachability::None: return NetworkReachability::NotReachable;
        case ScenarioReachability::Carrier: return NetworkReachability::ReachableViaCarrierDataNetwork;
        case ScenarioReachability::Local: return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Changes the store in memory terms only as far as its setters do; both callers follow it with a
// save. A fractional value is narrowed to float, since that is the type setFloat is given, so
// checks on it have to compare at float precision.
void WritePref(PreferenceStore& store, const SetPrefLine& l) {
    std::visit(Overloaded{[&](int v) { store.setInt(l.key, v); },
                          [&](double v) { store.setFloat(l.key, static_cast<float>(v)); },
                          [&](const std::string& v) { store.setString(l.key, v); }},
               l.value);
}

// The live value of a preference as text, with whether it is a number; none when absent.
std::optional<std::string> PrefText(const std::string& key, bool* numeric = nullptr) {
    PreferenceStore& store = PreferenceStore::Current();
    auto value = store.lookup(key);
    if (!value) return std::nullopt;
    // Written just when the key exists, so a caller that reads the flag has to initialise it, as
    // ExpectPref does with false. Int and float count as numbers; a string does not, even if it
    // holds digits.
    if (numeric) *numeric = !std::holds_alternative<std::string>(*value);
    return std::visit(Overloaded{[](int v) { return std::to_string(v); }, [](float v) { return FormatFloat(v); },
                                 [](const std::string& v) { return v; }},
                      *value);
}

// Tells whether a button's stored argument is the one a press line names. The stored type decides
// how the text is read: numbers are parsed and compared by value, bools and strings must match
// letter for letter, and objects are matched through their described name. A button without an
// argument never matches a given one, nor does a null object.
bool ArgumentMatches(const CallArg& arg, const ScenarioLiteral& want) {
    return std::visit(Overloaded{[&](std::monostate) { return false; },
                                 [&](long long i) {
                                     auto w = ParseScenarioNumber(want.text);
                                     return w && *w == static_cast<double>(i);
                                 },
                                 [&](double d) {
                                     auto w = ParseScenarioNumber(want.text);
                                     // Both sides are narrowed to float. A float 0.1 widened to
                                     // double is 0.10000000149..., which differs from the double
                                     // parsed from "0.1"; after narrowing the two are equal.
                                     return w && static_cast<float>(*w) == static_cast<float>(d);
                                 },
                                 [&](bool b) { return want.text == (b ? "true" : "false"); },
                                 [&](const std::string& s) { return s == want.text; },
                                 [&](Object* o) { return o && arg.describe() == "object '" + want.text + "'"; }},
                      arg.value);
}

}  // namespace

// ---- the device between processes ----

nlohmann::json ScenarioDeviceState::ToJson() const {
    nlohmann::json j;
    j["reachability"] = reachability;
    // The key is left out when no clock is set, and FromJson reads its absence as nothing to
    // change.
    if (clockMicros) j["clock"] = *clockMicros;
    j["memory"] = memoryMb;
    j["focused"] = focused;
    j["services"] = services;
    return j;
}

// A missing key leaves the member as it was, so a partial object updates just what it names. A
// value of an unfitting type, such as a string for the memory size, makes the JSON library throw.
void ScenarioDeviceState::FromJson(const nlohmann::json& j) {
    reachability = j.value("reachability", reachability);
    if (j.contains("clock")) clockMicros = j["clock"].get<std::int64_t>();
    memoryMb = j.value("memory", memoryMb);
    focused = j.value("focused", focused);
    if (j.contains("services")) services = j["services"];
}

void ScenarioDeviceState::Apply() const {
    Device::SetReachability(static_cast<NetworkReachability>(reachability));
    Device::SetSystemMemorySize(memoryMb);
    // The reset comes first so that a state without a clock leaves none over from an earlier
    // setting; with one, SetLocal then puts it in place.
    DeviceClock::Reset();
    if (clockMicros) DeviceClock::SetLocal(DateTime{*clockMicros, false});
    ImportServiceState(services);
}

// Reads back what the game may have changed while it ran. Focus is not read, because focus lines
// write it into this state themselves. The clock is set from here on even if no line set one, so a
// later Apply starts from the moment of the capture.
void ScenarioDeviceState::Capture() {
    reachability = static_cast<int>(Application::internetReachability());
    memoryMb = SystemInfo::systemMemorySize();
    clockMicros = DeviceClock::Now().micros;
    services = ExportServiceState();
}

// ---- running lines ----

LineRunner::LineRunner(const ScenarioParseResult& file, const RunnerOptions& options,
                       std::map<std::string, std::string>& kept, ScenarioDeviceState& device)
    : host(options.makeHost ? options.makeHost() : std::make_unique<HeadlessHost>()),
      file_(file),
      options_(options),
      kept_(kept),
      device_(device) {}

// Returns false when a line failed, and then leaves `stop` untouched. True means either the end,
// with `stop` equal to the number of lines, or a restart or kill line, with `stop` at that line's
// index. With a restart at index 2, `stop` is 2 and going on means calling again with first = 3;
// calling with 2 would meet the same restart again. The two flags are written just for those
// lines, so the caller has to initialise them.
bool LineRunner::Run(std::size_t first, std::size_t& stop, bool& killed, bool& restarted) {
    for (std::size_t i = first; i < file_.lines.size(); ++i) {
        const ScenarioLine& line = file_.lines[i];
        if (options_.verbose)
            std::cout << "[" << FormatFloat(Time::time) << "] " << file_.file << ":" << line.line << ": " << line.source
                      << std::endl;
        // Has to be tested before Execute: Check lets both commands pass without doing anything,
        // so the run would carry on in the same process.
        if (std::holds_alternative<RestartLine>(line.command) || std::holds_alternative<KillLine>(line.command)) {
            killed = std::holds_alternative<KillLine>(line.command);
            restarted = !killed;
            stop = i;
            return true;
        }
        if (!Report(line, Execute(line))) return false;
    }
    stop = file_.lines.size();
    return true;
}

// Runs the first `count` lines, or all of them if there are fewer. Lines without a case of their
// own go straight to Check and not through Execute, so a `within` on them is not waited for.
bool LineRunner::Setup(std::size_t count, const std::string& dataDir) {
    for (std::size_t i = 0; i < count && i < file_.lines.size(); ++i) {
        const ScenarioLine& line = file_.lines[i];
        Outcome out = std::visit(Overloaded{
                                     [&](const SetPrefLine& l) {
                                         // The store lives just for this line, so it has to be
                                         // saved before the lambda ends or the change would go
                                         // with it. It is opened on dataDir because the running
                                         // game's current store is not the one to use at this
                                         // point.
                                         PreferenceStore store(dataDir);
                                         WritePref(store, l);
                                         store.save();
                                         return Outcome::Pass();
                                     },
                                     [&](const FocusLine& l) {
                                         // Just remembered here; the same line in Check also tells
                                         // the host.
                                         device_.focused = l.focused;
                                         return Outcome::Pass();
                                     },
                                     // Nothing is on the screen before the game starts.
                                     [&](const AdsCloseLine&) { return Outcome::Pass(); },
                                     [&](const auto&) { return Check(line); },
                                 },
                                 line.command);
        if (!Report(line, out)) return false;
    }
    return true;
}

// Runs one line outside the sequence of Run and prints a failure without the file and line heading
// that Report adds. Restart and kill lines pass here with no effect, as acting on them is left to
// Run.
bool LineRunner::RunTyped(const ScenarioLine& line) {
    Outcome out = Execute(line);
    if (out.ok) return true;
    if (!out.expected.empty()) std::cout << "  expected: " << out.expected << "\n";
    std::cout << "  found:    " << out.found << std::endl;
    return false;
}

bool LineRunner::Report(const ScenarioLine& line, const Outcome& out) {
    if (out.ok) return true;
    std::cout << file_.file << ":" << line.line << ": " << line.source << "\n";
    // Some failures, such as a line that is not available yet, have nothing to expect and leave
    // this text empty; the row is then dropped.
    if (!out.expected.empty()) std::cout << "  expected: " << out.expected << "\n";
    std::cout << "  found:    " << out.found << std::endl;
    return false;
}

// Zero or a negative count runs no frame.
void LineRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) host->Frame();
}

Outcome LineRunner::Execute(const ScenarioLine& line) {
    // A check that may wait: frames pass until it holds, failing after `within` seconds.
    Outcome out = Check(line);
    // The first try happens before any frame passes, so a check that already holds costs no game
    // time.
    if (out.ok || !line.within) return out;
    // Seconds become frames at 60 a second, rounded up: 0.5 gives 30, and 0.01 gives 0.6 and so 1.
    // The small subtraction absorbs floating point error, since a product of 6.000000000000001
    // would otherwise round up to 7 frames instead of 6.
    const int frames = static_cast<int>(std::ceil(*line.within * 60.0 - 1e-9));
    for (int i = 0; i < frames; ++i) {
        host->Frame();
        // The whole line is carried out again after each frame, so a command that acts would act
        // again. The outcome is replaced each time, which makes a final failure show the last
        // value found and not the first.
        out = Check(line);
        if (out.ok) return out;
    }
    out.expected += " within " + FormatDouble(*line.within) + " s";
    return out;
}

// ---- values ----

std::optional<std::string> LineRunner::OperandText(const ScenarioOperand& op, std::string& error) {
    // Turns an operand into the text to compare with. An empty result means it could not be
    // resolved, and `error` is filled in just then. Paths are resolved at the moment of the call,
    // so under a `within` the wanted value can change from frame to frame.
    return std::visit(Overloaded{
                          [&](const ScenarioLiteral& l) -> std::optional<std::string> { return l.text; },
                          [&](const ScenarioKeptValue& k) -> std::optional<std::string> {
                              auto it = kept_.find(k.name);
                              if (it == kept_.end()) {
                                  error = "nothing kept as $" + k.name;
                                  return std::nullopt;
                              }
                              return it->second;
                          },
                          [&](const ScenarioPathValue& p) -> std::optional<std::string> {
                              InspectResult r = Inspector::Resolve(p.path);
                              if (!r.node) {
                                  error = r.error;
                                  return std::nullopt;
                              }
                              return Inspector::Print(*r.node);
                          },
                          [&](const ScenarioAbsent&) -> std::optional<std::string> { return "absent"; },
                      },
                      op);
}

// Compares a found value (numeric or text) with a check value.
Outcome LineRunner::CompareValue(const std::string& found, bool foundNumeric, const ScenarioCheckValue& want) {
    std::string error;
    std::optional<std::string> wantText = OperandText(want.operand, error);
    if (!wantText) return Outcome::Fail("a value", error);
    const ScenarioCompare op = want.compare;
    // Comes before the numeric branch, so containment works on the printed text of numbers too: a
    // found 120 contains "2".
    if (op == ScenarioCompare::Contains || op == ScenarioCompare::NotContains) {
        const bool has = found.find(*wantText) != std::string::npos;
        // One test serves both directions: Contains passes when the text is there, NotContains
        // when it is not.
        if (has == (op == ScenarioCompare::Contains)) return Outcome::Pass();
        return Outcome::Fail(Describe(op, "\"" + *wantText + "\""), "\"" + found + "\"");
    }
    if (foundNumeric) {
        auto f = ParseScenarioNumber(found);
        auto w = ParseScenarioNumber(*wantText);
        // If either side does not parse as a number, control falls through to the text comparison.
        // A found 3 against "none" is therefore simply unequal, and an ordering such as Less ends
        // in the last failure below.
        if (f && w) {
            // Compare at the precision the value was stored with: floats print in shortest form.
            double fw = *w;
            // A point or exponent on either side means float precision for both. A wanted
            // 0.30000001 and a found 0.3 round to the same float and count as equal.
            if (found.find_first_of(".eE") != std::string::npos || wantText->find_first_of(".eE") != std::string::npos)
                fw = static_cast<double>(static_cast<float>(*w));
            double ff = static_cast<double>(static_cast<float>(*f));
            if (found.find_first_of(".eE") == std::string::npos &&
                wantText->find_first_of(".eE") == std::string::npos) {
                // Two whole numbers are compared as doubles instead. As floats, 16777217 would
                // become 16777216 and the two would wrongly pass as equal.
                ff = *f;
                fw = *w;
            }
            if (CompareNumbers(ff, op, fw)) return Outcome::Pass();
            return Outcome::Fail(Describe(op, *wantText), found);
        }
    }
    if (op == ScenarioCompare::Equal || op == ScenarioCompare::NotEqual) {
        if ((found == *wantText) == (op == ScenarioCompare::Equal)) return Outcome::Pass();
        return Outcome::Fail(Describe(op, *wantText), found);
    }
    // Reached by ordering comparisons where at least one side is not a number; text has no order
    // here, so the message asks for a number.
    return Outcome::Fail(Describe(op, *wantText) + " (a number)", found);
}

// Judges a count in three ways, tried in this order. A negated line needs zero and ignores
// `times`; a given `times` must be met exactly, so 2 found with 1 wanted fails; with neither, one
// or more is enough.
Outcome LineRunner::Times(int n, std::optional<int> times, bool negated, const std::string& what) {
    if (negated) {
        if (n == 0) return Outcome::Pass();
        return Outcome::Fail("no " + what, std::to_string(n));
    }
    if (times) {
        if (n == *times) return Outcome::Pass();
        return Outcome::Fail(what + " " + std::to_string(*times) + " times", std::to_string(n) + " times");
    }
    if (n > 0) return Outcome::Pass();
    return Outcome::Fail(what, "none");
}

// Checks the parameters the line lists and ignores others the record has, so an empty list matches
// any record. The lookup returns the value's text and whether it is numeric, which lets
// CompareValue apply the same precision rules as elsewhere.
bool LineRunner::ParamsMatch(
    const std::vector<ScenarioParam>& want,
    const std::function<std::optional<std::pair<std::string, bool>>(const std::string&)>& lookup) {
    for (const ScenarioParam& p : want) {
        auto have = lookup(p.name);
        // A parameter the record lacks is a mismatch, not an error, so the search goes on with the
        // next record.
        if (!have) return false;
        ScenarioCheckValue cv;
        cv.operand = p.value;
        if (!CompareValue(have->first, have->second, cv).ok) return false;
    }
    return true;
}

// ---- the lines ----

Outcome LineRunner::NotYet(const ScenarioLine& line) { return Outcome::Fail("", "not available yet: " + line.source); }

// Carries out one command, whether it acts or checks. The visit picks the lambda that takes the
// exact type ahead of the generic one at the end. A new command type therefore compiles without a
// case here and lands in that last lambda, where it is offered to the service lines and otherwise
// fails as not available.
Outcome LineRunner::Check(const ScenarioLine& line) {
    return std::visit(
        Overloaded{
            [&](const StartLine&) { return Outcome::Fail("", "the game is already running"); },
            [&](const RestartLine&) { return Outcome::Pass(); },
            [&](const KillLine&) { return Outcome::Pass(); },
            [&](const LoadLine& l) {
                // The load happens at the start of the next frame; the line returns once the
                // scene has run that first frame.
                if (!World::Get().RequestLoadScene(l.scene))
                    return Outcome::Fail("a scene of the build", "no scene \"" + l.scene + "\"");
                Frames(1);
                return Outcome::Pass();
            },
            [&](const WaitLine& l) {
                // Rounds to the nearest frame, unlike the upward rounding of `within`: 0.01 s is
                // 0.6 and gives 1 frame, while 0.005 s is 0.3 and gives none.
                Frames(static_cast<int>(std::llround(l.seconds * 60.0)));
                return Outcome::Pass();
            },
            [&](const FramesLine& l) {
                Frames(l.count);
                return Outcome::Pass();
            },
            [&](const SetReachabilityLine& l) {
                // Stored twice on purpose of use: Device serves the game now running, and device_
                // is the state that can be carried to another process. The clock and memory lines
                // below do the same, and dropping either half would leave the two disagreeing.
                device_.reachability = static_cast<int>(ToReachability(l.reachability));
                Device::SetReachability(ToReachability(l.reachability));
                return Outcome::Pass();
            },
            [&](const SetClockLine& l) {
                DateTime t = DateTime::FromFields(l.clock.year, l.clock.month, l.clock.day, l.clock.hour,
                                                  l.clock.minute, l.clock.second, false);
                DeviceClock::SetLocal(t);
                device_.clockMicros = t.micros;
                return Outcome::Pass();
            },
            [&](const SetMemoryLine& l) {
                device_.memoryMb = l.megabytes;
                Device::SetSystemMemorySize(l.megabytes);
                return Outcome::Pass();
            },
            [&](const SetPrefLine& l) {
                WritePref(PreferenceStore::Current(), l);
                // Saved at once, so the value does not depend on the game saving its preferences
                // later.
                PreferenceStore::Save();
                return Outcome::Pass();
            },
            [&](const SetFieldLine& l) {
                InspectResult r = Inspector::Resolve(l.path);
                if (!r.node) return Outcome::Fail("a field at " + l.path.text, r.error);
                std::string error;
                if (!Inspector::Assign(*r.node, l.value.text, &error)) return Outcome::Fail("a settable field", error);
                return Outcome::Pass();
            },
            [&](const FocusLine& l) {
                device_.focused = l.focused;
                host->Focus(l.focused);
                return Outcome::Pass();
            },
            [&](const PressLine& l) { return Press(l); },
            [&](const PressFieldLine& l) { return PressField(l); },
            [&](const CallLine& l) { return Call(l); },
            [&](const ExpectSceneLine& l) {
                const std::string now = SceneManager::ActiveSceneName();
                // Comparing the match with the negation flag covers both forms: a matching scene
                // passes a plain line and fails a negated one, and a different scene does the
                // reverse.
                if ((now == l.scene) != l.negated) return Outcome::Pass();
                return Outcome::Fail(l.negated ? "not scene " + l.scene : "scene " + l.scene, "scene " + now);
            },
            [&](const ExpectPrefLine& l) { return ExpectPref(l); },
            [&](const ExpectTextLine& l) {
                bool shown = false;
                std::vector<std::string> texts;
                for (Text* t : FindObjectsOfType<Text>()) {
                    if (!t->enabled()) continue;
                    texts.push_back("\"" + t->text + "\"");
                    // The whole text has to be equal, unlike log checks, which accept a part. The
                    // loop goes on after a hit so that a failure can list all the enabled texts it
                    // saw.
                    if (t->text == l.text) shown = true;
                }
                if (shown != l.negated) return Outcome::Pass();
                std::string all;
                for (auto& s : texts) all += (all.empty() ? "" : ", ") + s;
                return Outcome::Fail((l.negated ? "no text \"" : "text \"") + l.text + "\"",
                                     all.empty() ? "no active text" : all);
            },
            [&](const ExpectLogLine& l) {
                const auto& lines = Log::Lines();
                const std::size_t dropped = Log::Dropped();
                // The mark counts lines since the start of the process, but the list holds just
                // those not yet dropped, so the mark is shifted by the number dropped. A mark of
                // 120 with 100 dropped starts at index 20. A mark of 50 with 100 dropped starts at
                // 0, and 50 of the lines after the mark are gone.
                const std::size_t from = marks_.log > dropped ? marks_.log - dropped : 0;
                int n = CountMatches(from, lines.size(),
                                     [&](std::size_t i) { return lines[i].text.find(l.text) != std::string::npos; });
                // A line found is found; a count or an absence needs every line, and the bound
                // of the record may have dropped some: never miss them silently.
                if (dropped > marks_.log && (l.negated || l.times || n == 0))
                    return Outcome::Fail(
                        "log \"" + l.text + "\" among every line since " +
                            (marks_.log > 0 ? "the mark" : "the process started"),
                        std::to_string(dropped - marks_.log) +
                            " of those lines were dropped by the log record's bound (it keeps the last " +
                            std::to_string(Log::RecordLimit()) + " lines): put a mark nearer the check");
                return Times(n, l.times, l.negated, "log \"" + l.text + "\"");
            },
            [&](const ExpectFieldLine& l) {
                InspectResult r = Inspector::Resolve(l.path);
                if (!r.node) {
                    // A path that ends at none prints as none.
                    return CompareValue("none", false, l.value).ok ? Outcome::Pass()
                                                                   : Outcome::Fail(Expected(l.value), r.error);
                }
                return CompareValue(Inspector::Print(*r.node), Inspector::IsNumeric(*r.node), l.value);
            },
            [&](const ExpectCountLine& l) {
                const ComponentType* type = ComponentRegistry::Find(l.type);
                // An unknown type is a failure of its own. Treated as a count of 0, a mistyped
                // name would satisfy a line that expects none.
                if (!type) return Outcome::Fail("a known type", l.type);
                return CompareValue(std::to_string(Inspector::ActiveComponents(*type).size()), true, l.value);
            },
            [&](const ExpectTimescaleLine& l) { return CompareValue(FormatFloat(Time::timeScale), true, l.value); },
            [&](const MarkLine&) {
                // The log mark is a running total because old lines may be dropped from its list;
                // the others are list sizes and serve directly as the index of the first later
                // entry.
                marks_.log = Log::Written();
                marks_.events = Analytics::Events().size();
                marks_.reports = Analytics::Reports().size();
                marks_.plays = AudioPlayRecord::Entries().size();
                marks_.urls = Device::OpenedUrls().size();
                return Outcome::Pass();
            },
            [&](const ExpectEventLine& l) {
                const auto& events = Analytics::Events();
                int n = CountMatches(marks_.events, events.size(), [&](std::size_t i) {
                    if (events[i].name != l.name) return false;
                    return ParamsMatch(l.params,
                                       [&](const std::string& name) -> std::optional<std::pair<std::string, bool>> {
                                           // With duplicate names, the first parameter in the list
                                           // is the one compared.
                                           for (auto& p : events[i].params)
                                               if (p.name == name) return std::make_pair(p.value, p.numeric);
                                           return std::nullopt;
                                       });
                });
                return Times(n, l.times, l.negated, "event " + l.name);
            },
            [&](const ExpectAttributionLine& l) {
                const auto& reports = Analytics::Reports();
                int n = CountMatches(marks_.reports, reports.size(), [&](std::size_t i) {
                    const AttributionReport& r = reports[i];
                    return ParamsMatch(l.params,
                                       [&](const std::string& name) -> std::optional<std::pair<std::string, bool>> {
                                           // The fixed names are tried before the extras, so an
                                           // extra with one of these names is not reached. Revenue
                                           // alone is marked numeric; extras are compared as text,
                                           // where "1.0" and "1" differ.
                                           if (name == "network") return std::make_pair(r.network, false);
                                           if (name == "mediation") return std::make_pair(r.mediation, false);
                                           if (name == "revenue") return std::make_pair(FormatDouble(r.revenue), true);
                                           if (name == "currency") return std::make_pair(r.currency, false);
                                           for (auto& [k, v] : r.extra)
                                               if (k == name) return std::make_pair(v, false);
                                           return std::nullopt;
                                       });
                });
                return Times(n, l.times, false, "attribution report");
            },
            [&](const ExpectPlayedLine& l) {
                InspectResult r = Inspector::Resolve(l.path);
                if (!r.node) return Outcome::Fail("a clip at " + l.path.text, r.error);
                // The play record identifies clips by text, so the reference is printed and
                // matched against it. Two clips that print alike cannot be told apart.
                const std::string clip = Inspector::Print(*r.node);
                if (clip == "none") return Outcome::Fail("a clip at " + l.path.text, "none");
                const auto& plays = AudioPlayRecord::Entries();
                int n = CountMatches(marks_.plays, plays.size(), [&](std::size_t i) { return plays[i].clip == clip; });
                return Times(n, l.times, l.negated, "played " + clip);
            },
            [&](const ExpectUrlLine& l) {
                const auto& urls = Device::OpenedUrls();
                int n = CountMatches(marks_.urls, urls.size(), [&](std::size_t i) { return urls[i] == l.address; });
                std::string all;
                // Collected from the mark onwards, so that a failure shows what was opened
                // instead.
                for (std::size_t i = marks_.urls; i < urls.size(); ++i) all += (all.empty() ? "" : ", ") + urls[i];
                if (n > 0) return Outcome::Pass();
                return Outcome::Fail("url " + l.address, all.empty() ? "no address opened" : all);
            },
            [&](const ExpectQualityLine& l) {
                return CompareValue(std::to_string(QualitySettings::GetQualityLevel()), true, l.value);
            },
            [&](const ExpectQuitLine&) {
                if (Device::QuitRequested()) return Outcome::Pass();
                return Outcome::Fail("a request to quit", "none");
            },
            [&](const KeepPrefLine& l) {
                // Keeping under a name already in use replaces the earlier value. A missing
                // preference is kept as "absent", while an unresolved path in the next case is
                // kept as "none".
                kept_[l.name] = PrefText(l.key).value_or("absent");
                return Outcome::Pass();
            },
            [&](const KeepFieldLine& l) {
                InspectResult r = Inspector::Resolve(l.path);
                kept_[l.name] = r.node ? Inspector::Print(*r.node) : "none";
                return Outcome::Pass();
            },
            // The player's hands: input_lines.cpp.
            [&](const AxisLine& l) { return FromInputLine(RunInputLine(l)); },
            [&](const ButtonLine& l) { return FromInputLine(RunInputLine(l)); },
            [&](const TouchLine& l) { return FromInputLine(RunInputLine(l)); },
            [&](const KeyLine& l) { return FromInputLine(RunInputLine(l)); },
            [&](const TouchWorldLine& l) { return FromInputLine(RunInputLine(l)); },
            [&](const TeleportLine& l) { return FromInputLine(RunInputLine(l)); },
            [&](const ScreenshotLine& l) {
                std::string error;
                if (host->Screenshot(l.file, error)) return Outcome::Pass();
                return Outcome::Fail("a frame written to " + l.file, error);
            },
            [&](const auto&) {
                // The result has three meanings: no value, the command is not a service line; an
                // empty text, it succeeded; any other text, the reason it failed.
                if (std::optional<std::string> r = RunServiceLine(line.command))
                    return r->empty() ? Outcome::Pass() : Outcome::Fail("", *r);
                return NotYet(line);
            },
        },
        line.command);
}

// Presence is settled before values are compared. A check for absence looks at whether the key
// exists, so a preference that holds the string "absent" still counts as present.
Outcome LineRunner::ExpectPref(const ExpectPrefLine& l) {
    bool numeric = false;
    std::optional<std::string> have = PrefText(l.key, &numeric);
    if (std::holds_alternative<ScenarioAbsent>(l.value.operand)) {
        // NotEqual asks for the key to be present; whatever other comparison comes with an absent
        // operand asks for it to be missing.
        const bool wantAbsent = l.value.compare != ScenarioCompare::NotEqual;
        if (!have == wantAbsent) return Outcome::Pass();
        return Outcome::Fail(wantAbsent ? l.key + " absent" : l.key + " present", have ? *have : "absent");
    }
    if (!have) return Outcome::Fail(Expected(l.value), "absent");
    return CompareValue(*have, numeric, l.value);
}

// ---- buttons and calls ----

std::vector<LineRunner::Candidate> LineRunner::PressableButtons() {
    // Gives one candidate for each action, so a button with two actions appears twice, and a
    // button with none does not appear.
    std::vector<Candidate> out;
    for (Button* b : FindObjectsOfType<Button>()) {
        if (!b->enabled() || !b->interactable) continue;
        for (const ButtonAction& a : b->actions()) out.push_back({b, a});
    }
    return out;
}

// Finds a button by what it calls, not by its name or place. Candidates are narrowed by type,
// method and, if given, argument; the first one left is pressed.
Outcome LineRunner::Press(const PressLine& l) {
    const ComponentType* type = ComponentRegistry::Find(l.type);
    std::vector<Candidate> matching;
    for (Candidate& c : PressableButtons()) {
        bool typeFits = c.action.typeName == l.type;
        // Besides the recorded type name, a target that is an instance of the named type fits, so
        // a line may name a base class. If the registry does not know the type, the recorded name
        // alone decides.
        if (!typeFits && type && c.action.target) typeFits = type->isInstance(c.action.target);
        if (!typeFits || c.action.method != l.method) continue;
        if (l.argument && !ArgumentMatches(c.action.argument, *l.argument)) continue;
        matching.push_back(c);
    }
    if (matching.empty())
        return Outcome::Fail("an active, interactable button that calls " + l.type + "." + l.method +
                                 (l.argument ? " " + l.argument->text : ""),
                             "none");
    // Candidates whose arguments are described alike are taken as interchangeable. If one would
    // pass 1 and another 2, the line fails and lists both instead of picking one by order.
    if (!l.argument) {
        // Several that differ only by argument: the line must say which.
        for (const Candidate& c : matching) {
            if (c.action.argument.describe() != matching[0].action.argument.describe()) {
                std::string list;
                for (const Candidate& m : matching) list += (list.empty() ? "" : ", ") + m.action.argument.describe();
                return Outcome::Fail("one button (add the argument)", "buttons with arguments " + list);
            }
        }
    }
    // The press goes to the button, not to the single action that matched.
    matching[0].button->Press();
    return Outcome::Pass();
}

Outcome LineRunner::PressField(const PressFieldLine& l) {
    InspectResult r = Inspector::Resolve(l.path);
    if (!r.node) return Outcome::Fail("a button at " + l.path.text, r.error);
    Object* o = Inspector::AsObject(*r.node);
    // A cast of null gives null, so a path that stands for no object runs through the steps below
    // and ends in the failure with its printed value.
    Button* b = dynamic_cast<Button*>(o);
    if (!b) {
        GameObject* go = dynamic_cast<GameObject*>(o);
        if (!go)
            if (auto* c = dynamic_cast<Component*>(o)) go = c->gameObject();
        // A path that ends at an object, or at another component of it, stands for the button on
        // that same object.
        if (go) b = go->GetComponent<Button>();
    }
    if (!b) return Outcome::Fail("a button at " + l.path.text, Inspector::Print(*r.node));
    // Checked here because the path can lead to a button that a player could not press;
    // PressableButtons filters its own list in a similar way.
    if (!b->isActiveAndEnabled() || !b->interactable)
        return Outcome::Fail("an active, interactable button at " + l.path.text, "inactive or not interactable");
    b->Press();
    return Outcome::Pass();
}

// Calls a reflected method by name. Target, method and argument count are settled first, then the
// arguments are converted one by one to the declared kinds, and nothing is invoked unless all of
// them fit.
Outcome LineRunner::Call(const CallLine& l) {
    const ComponentType* type = ComponentRegistry::Find(l.type);
    if (!type) return Outcome::Fail("a known type", l.type);
    Component* target = Inspector::Root(*type, l.index);
    if (!target) return Outcome::Fail("an active " + l.type, "none");
    const MethodInfo* m = ReflectionOf(*target).findMethod(l.method);
    if (!m) return Outcome::Fail("a method " + l.type + "." + l.method, "none");
    // The counts must be equal; parameters are not filled in with defaults.
    if (m->params.size() != l.arguments.size())
        return Outcome::Fail(std::to_string(m->params.size()) + " argument(s)", std::to_string(l.arguments.size()));
    std::vector<CallArg> args;
    for (std::size_t i = 0; i < l.arguments.size(); ++i) {
        CallArg a;
        const ParamKind kind = m->params[i];
        std::string error;
        bool ok = std::visit(Overloaded{[&](const ScenarioLiteral& lit) {
                                            switch (kind) {
                                                case ParamKind::Int: {
                                                    // A number is tried first, and names come into play
                                                    // just when the text is not one.
                                                    if (auto v = ParseScenarioInt(lit.text)) {
                                                        a.value = static_cast<long long>(*v);
                                                        return true;
                                                    }
                                                    // An enum parameter takes its member names too.
                                                    const auto names = i < m->paramEnumNames.size()
                                                                           ? m->paramEnumNames[i]
                                                                           : std::span<const std::string_view>{};
                                                    for (std::size_t k = 0; k < names.size(); ++k)
                                                        if (names[k] == lit.text) {
                                                            // The member's position in the list is passed as its
                                                            // value: with names A, B and C, the text "C" becomes
                                                            // 2.
                                                            a.value = static_cast<long long>(k);
                                                            return true;
                                                        }
                                                    if (!names.empty()) {
                                                        std::string all;
                                                        for (std::string_view n : names)
                                                            all += (all.empty() ? "" : ", ") + std::string(n);
                                                        error = "\"" + lit.text + "\" is not a number nor one of " +
                                                                all;
                                                    }
                                                    return false;
                                                }
                                                case ParamKind::Float: {
                                                    auto v = ParseScenarioNumber(lit.text);
                                                    if (!v) return false;
                                                    a.value = *v;
                                                    return true;
                                                }
                                                case ParamKind::Bool:
                                                    if (lit.text != "true" && lit.text != "false") return false;
                                                    a.value = lit.text == "true";
                                                    return true;
                                                case ParamKind::String: a.value = lit.text; return true;
                                                case ParamKind::Object:
                                                    // An object cannot be written as a literal, apart
                                                    // from "none" for a null reference; others are given
                                                    // as a path.
                                                    if (lit.text != "none") return false;
                                                    a.value = static_cast<Object*>(nullptr);
                                                    return true;
                                            }
                                            return false;
                                        },
                                        [&](const ScenarioPathValue& p) {
                                            InspectResult res = Inspector::Resolve(p.path);
                                            if (!res.node) {
                                                error = res.error;
                                                return false;
                                            }
                                            if (kind == ParamKind::Object) {
                                                a.value = Inspector::AsObject(*res.node);
                                                return true;
                                            }
                                            // A path's value is passed on as text, so apart from
                                            // objects it fits just a string parameter. A path to a
                                            // number given for an int parameter is refused.
                                            a.value = Inspector::Print(*res.node);
                                            return kind == ParamKind::String;
                                        }},
                             l.arguments[i]);
        if (!ok)
            return Outcome::Fail("argument " + std::to_string(i + 1) + " of " + l.method + " fitting its type",
                                 error.empty() ? "it does not" : error);
        args.push_back(std::move(a));
    }
    std::string error;
    bool ok = true;
    // The lambda works on local variables by reference and `ok` is read right after, so it has to
    // run before SafeCall returns. A false result comes from invoke itself, with the reason in
    // `error`.
    World::SafeCall(target, l.method.c_str(), [&] { ok = m->invoke(target, args, &error); });
    if (!ok) return Outcome::Fail("a call of " + l.type + "." + l.method, error);
    return Outcome::Pass();
}
