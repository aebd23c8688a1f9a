#include "app/batch/batchoptions.h"

#include <algorithm>
#include <array>

namespace beam {

namespace {

// The options that take a value.
constexpr std::array<const char*, 10> kValued = {"--batch",      "--html",  "--odt", "--pdf",     "--catalogue",
                                                 "--sortaments", "--steel", "--ry",  "--section", "--at"};

// The options that take none.
constexpr std::array<const char*, 7> kFlags = {"--json", "--report", "--short",  "--select",
                                               "--x2",   "--help",   "--version"};

bool IsOption(const std::string& a)
{
    return std::find(kValued.begin(), kValued.end(), a) != kValued.end() ||
        std::find(kFlags.begin(), kFlags.end(), a) != kFlags.end();
}

}  // namespace

bool CheckOptionValues(const std::vector<std::string>& args, std::string& error)
{
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        if (std::find(kValued.begin(), kValued.end(), a) == kValued.end()) continue;
        // An empty name would export nowhere or quietly fall back to the default.
        if (args[i + 1].empty()) {
            error = "Пустое значение у " + a + ".";
            return false;
        }
        // "--batch --json" names no task called "--json": the value was left out
        // (a file of that name is "./--json").
        if (IsOption(args[i + 1])) {
            error = "Нет значения у " + a + ": за ним идёт параметр " + args[i + 1] + ".";
            return false;
        }
        ++i;
    }
    return true;
}

bool CheckOptionCombination(const BatchOptions& opts, std::string& error)
{
    const std::string& userGrade = SteelGradeNames().at(static_cast<std::size_t>(kUserGrade));
    if (!opts.catalogue.empty() && !opts.select)
        error = "--catalogue действует только вместе с --select.";
    else if (opts.ry && opts.steel != userGrade)
        error = "--ry действует только с маркой стали \"" + userGrade + "\" (--steel " + userGrade + ").";
    else if (opts.shortReport && !opts.report)
        error = "--short действует только вместе с --report.";
    return error.empty();
}

}  // namespace beam
