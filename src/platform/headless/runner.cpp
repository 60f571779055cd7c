// The scenario runner's entry: reads and checks every file, then plays them one by one.
//
// All files are parsed and their names checked (name_checks.h) before any of them runs, so a typo
// in the last file costs no play-through of the first; a file that does not read stops everything
// with 2. Each file is then played on its own (game_process.h) and reported as PASS or FAIL.
#include "platform/headless/runner.h"

#include <algorithm>
#include <iostream>

#include "platform/headless/game_process.h"
#include "platform/headless/name_checks.h"
#include "platform/headless/scenario.h"

int RunScenarioFiles(const std::vector<std::string>& files, const RunnerOptions& options) {
    std::vector<ScenarioParseResult> parsed;
    bool bad = false;
    for (const std::string& f : files) {
        ScenarioParseResult r = ParseScenarioFile(f);
        if (r.ok()) ValidateNames(r);
        for (const ScenarioError& e : r.errors) std::cout << FormatScenarioError(e) << std::endl;
        if (!r.ok()) bad = true;
        parsed.push_back(std::move(r));
    }
    if (bad) return 2;
    int worst = 0;
    int passed = 0, failed = 0;
    for (const ScenarioParseResult& file : parsed) {
        int r = RunFile(file, options);
        if (r == 0) {
            ++passed;
            std::cout << "PASS " << file.file << std::endl;
        } else {
            ++failed;
            std::cout << "FAIL " << file.file << std::endl;
        }
        worst = std::max(worst, r);
    }
    return worst;
}
