/*
 * Builds argument-vector commands for desktop programs and starts them. spreadsheetCommand and
 * fileManagerCommand resolve each candidate program with findOnPath through command(), trying the
 * candidates in order until one is found. launch then splits a LaunchCommand into the program
 * path, argv[0] and the remaining arguments for the ProcessLauncher, and turns a missing or
 * unstartable command into the caller's failure message.
 */
#include "presenter/DesktopLaunch.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zr90 {

namespace {

std::optional<LaunchCommand> command(std::string_view name, std::string_view pathVariable,
                                     std::vector<std::string> arguments) {
    std::optional<std::filesystem::path> program = findOnPath(name, pathVariable);
    // No command is built when the name is not found, so the caller can fall through to the next
    // program.
    if (!program)
        return std::nullopt;
    LaunchCommand c;
    c.program = program->string();
    // argv[0] is the bare name as asked for, not the path that was found; the arguments are moved
    // in after it.
    c.argv.emplace_back(name);
    for (auto& a : arguments)
        c.argv.push_back(std::move(a));
    return c;
}

std::string absoluteName(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::path a = std::filesystem::absolute(p, ec);
    // If absolute() fails, the path is normalised as given, so a relative name still comes back
    // instead of nothing.
    return (ec ? p : a).lexically_normal().string();
}

} // namespace

std::optional<std::filesystem::path> findOnPath(std::string_view name,
                                                std::string_view pathVariable) {
    if (name.empty() || name.find('/') != std::string_view::npos)
        return std::nullopt;
    std::size_t start = 0;
    // The <= also visits the entry after the last ':'; for "/usr/bin:" that is "/usr/bin" and then
    // an empty entry, which is skipped.
    while (start <= pathVariable.size()) {
        std::size_t end = pathVariable.find(':', start);
        if (end == std::string_view::npos)
            end = pathVariable.size();
        const std::string_view dir = pathVariable.substr(start, end - start);
        start = end + 1;
        if (dir.empty() || dir.front() != '/')
            continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        struct stat st {};
        // Only an existing regular file that this process may execute counts, so a directory with
        // the program's name is passed over.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

std::optional<LaunchCommand> spreadsheetCommand(const std::filesystem::path& file,
                                                std::string_view pathVariable, bool tabText) {
    const std::string name = absoluteName(file);
    std::vector<std::string> calc;
    if (tabText)
        calc.emplace_back(kCalcTabTextImport);
    calc.push_back(name);
    if (auto c = command("localc", pathVariable, calc))
        return c;
    // libreoffice needs --calc before everything else, so it goes in front of the optional filter
    // and the name.
    calc.insert(calc.begin(), "--calc");
    if (auto c = command("libreoffice", pathVariable, calc))
        return c;
    // xdg-open gets only the file name, because the import filter is meant for Calc.
    return command("xdg-open", pathVariable, {name});
}

std::optional<LaunchCommand> fileManagerCommand(const std::filesystem::path& dir,
                                                std::string_view pathVariable) {
    return command("xdg-open", pathVariable, {absoluteName(dir)});
}

std::optional<PresenterMessage> launch(const std::optional<LaunchCommand>& command,
                                       ProcessLauncher& launcher, const PresenterMessage& failure) {
    if (!command || command->argv.empty())
        return failure;
    // argv[0] goes to the launcher separately, so only the entries after it form the argument
    // list.
    const std::vector<std::string> arguments(command->argv.begin() + 1, command->argv.end());
    if (!launcher.start(command->program, command->argv.front(), arguments))
        return failure;
    return std::nullopt;
}

} // namespace zr90
