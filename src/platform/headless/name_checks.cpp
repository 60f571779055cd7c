/*
 * Checks a parsed scenario file against the component registry and appends what it finds to the
 * file's own error list, without running a line. A first pass looks at the order of lines, and a
 * second visits each line's command and hands the types, methods and paths in it to small lambdas
 * that share one error helper. The type check comes first in each chain, because method and field
 * names can only be looked up on a known type. A final sort brings the findings of both passes
 * into line order.
 */
#include "platform/headless/name_checks.h"

#include <algorithm>
#include <initializer_list>

#include "platform/anim/animator.h"
#include "platform/core/component.h"
#include "platform/headless/inspect.h"
#include "platform/headless/overloaded.h"

void ValidateNames(ScenarioParseResult& file) {
    auto error = [&](const ScenarioLine& line, std::string message) {
        file.errors.push_back({file.file, line.line, std::move(message), line.source});
    };
    // Before `start` only the lines of the device and the outside world may stand (the table of
    // forms says which); they set what the game finds when it starts.
    for (const ScenarioLine& line : file.lines) {
        // The scan ends at the first `start`; in a file without one, every line is tested.
        if (std::holds_alternative<StartLine>(line.command)) break;
        if (!line.anywhere)
            error(line,
                  "this line needs a running game: put `start` before it (before `start` only the device "
                  "and outside-world lines may stand)");
    }
    // Returns null once the unknown type is reported, so callers stop there and one misspelt type
    // does not also produce a method or field error.
    auto checkType = [&](const ScenarioLine& line, const std::string& name) -> const ComponentType* {
        const ComponentType* t = ComponentRegistry::Find(name);
        if (!t) {
            auto near = NearestNames(name, Inspector::TypeNames());
            std::string hint;
            for (auto& n : near) hint += (hint.empty() ? "" : ", ") + n;
            error(line, "unknown type \"" + name + "\"" + (hint.empty() ? "" : "; did you mean: " + hint + "?"));
        }
        return t;
    };
    auto checkMethod = [&](const ScenarioLine& line, const ComponentType& t, const std::string& method) {
        auto names = Inspector::MethodNamesOf(t);
        if (std::find(names.begin(), names.end(), method) != names.end()) return;
        auto near = NearestNames(method, names);
        std::string hint;
        for (auto& n : near) hint += (hint.empty() ? "" : ", ") + n;
        error(line, "unknown method \"" + t.name + "." + method + "\"" +
                        (hint.empty() ? "" : "; did you mean: " + hint + "?"));
    };
    auto checkPath = [&](const ScenarioLine& line, const ScenarioPath& p) {
        const ComponentType* t = checkType(line, p.root);
        // Only the first step after the root is looked up: in `A.b.c` that is `b`, and `c` is not
        // examined. An unknown root was already reported by checkType.
        if (!t || p.steps.empty() || p.steps[0].IsIndex()) return;
        // An animator's parameters by name exist only on the live animator: checked when read.
        if (t == &Animator::StaticType()) return;
        auto fields = Inspector::FieldNamesOf(*t);
        auto statics = Inspector::StaticNamesOf(*t);
        const std::string& f = p.steps[0].field;
        // Names accepted on any component type, whatever its own fields are. They are not among
        // the suggestions built below.
        static const std::vector<std::string> objectNames{
            "name", "tag", "layer", "activeSelf", "activeInHierarchy", "position", "eulerAngles", "children"};
        for (const std::vector<std::string>* list :
             std::initializer_list<const std::vector<std::string>*>{&fields, &statics, &objectNames})
            if (std::find(list->begin(), list->end(), f) != list->end()) return;
        // Without an index on the root, a registered type name may stand as the first step; with
        // `rootIndex` 0 or more the same name is reported as an unknown field.
        if (p.rootIndex < 0 && ComponentRegistry::Find(f)) return;
        std::vector<std::string> all = fields;
        all.insert(all.end(), statics.begin(), statics.end());
        auto near = NearestNames(f, all);
        std::string hint;
        for (auto& n : near) hint += (hint.empty() ? "" : ", ") + n;
        error(line,
              "unknown field \"" + p.root + "." + f + "\"" + (hint.empty() ? "" : "; did you mean: " + hint + "?"));
    };
    // An operand that is not a path holds no name to look up and passes.
    auto checkOperand = [&](const ScenarioLine& line, const ScenarioOperand& op) {
        if (auto* p = std::get_if<ScenarioPathValue>(&op)) checkPath(line, p->path);
    };
    for (const ScenarioLine& line : file.lines) {
        // Command kinds without a lambda of their own fall to the generic one at the end and are
        // accepted unchecked, so a new kind that carries names needs its own entry here.
        std::visit(Overloaded{
                       [&](const PressLine& l) {
                           if (auto* t = checkType(line, l.type)) checkMethod(line, *t, l.method);
                       },
                       [&](const CallLine& l) {
                           // The arguments are checked even when the type is unknown, so one call
                           // line can yield several errors.
                           if (auto* t = checkType(line, l.type)) checkMethod(line, *t, l.method);
                           for (auto& a : l.arguments)
                               if (auto* p = std::get_if<ScenarioPathValue>(&a)) checkPath(line, p->path);
                       },
                       [&](const PressFieldLine& l) { checkPath(line, l.path); },
                       [&](const SetFieldLine& l) { checkPath(line, l.path); },
                       [&](const ExpectFieldLine& l) {
                           checkPath(line, l.path);
                           checkOperand(line, l.value.operand);
                       },
                       [&](const ExpectPrefLine& l) { checkOperand(line, l.value.operand); },
                       [&](const ExpectCountLine& l) { checkType(line, l.type); },
                       [&](const ExpectPlayedLine& l) { checkPath(line, l.path); },
                       [&](const KeepFieldLine& l) { checkPath(line, l.path); },
                       [&](const TeleportLine& l) {
                           if (auto* p = std::get_if<ScenarioPath>(&l.target)) checkPath(line, *p);
                       },
                       [&](const TouchWorldLine& l) {
                           if (auto* p = std::get_if<ScenarioPath>(&l.target)) checkPath(line, *p);
                       },
                       [&](const TouchLine& l) {
                           if (l.widget) checkPath(line, *l.widget);
                       },
                       [](const auto&) {},
                   },
                   line.command);
    }
    std::stable_sort(file.errors.begin(), file.errors.end(),
                     [](const ScenarioError& a, const ScenarioError& b) { return a.line < b.line; });
}
