#include "main/project/PresenterCopies.h"

#include <system_error>

namespace zr90 {

namespace fs = std::filesystem;

std::string PresenterCopies::programName(int copy) {
    switch (copy) {
    case 1:
        return "TarsilVizor";
    case 2:
        return "TarsilVizor2";
    case 3:
        return "TarsilVizor3";
    default:
        return {};
    }
}

bool PresenterCopies::exists(int copy) const {
    if (programName(copy).empty())
        return false;
    std::error_code ec;
    return fs::is_regular_file(programPath(copy), ec);
}

PresenterCopies::Outcome PresenterCopies::create(int copy) const {
    if (copy != 2 && copy != 3)
        return {false, "Cannot create a presenter copy " + std::to_string(copy)};
    const std::string name = programName(copy);
    if (exists(copy))
        return {true, {}};
    const fs::path source = programPath(1);
    const fs::path target = programPath(copy);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        return {false, "Cannot create " + name + ": " + programName(1) + " not found"};
    if (fs::exists(fs::symlink_status(target, ec)))
        return {false, "Cannot create " + name + ": the name is taken by something else"};
    // The copy keeps the presenter's permissions, so it can be started like the presenter.
    if (!fs::copy_file(source, target, fs::copy_options::none, ec)) {
        std::error_code ignored;
        fs::remove(target, ignored); // never leave half a program behind
        return {false, "Cannot create " + name + ": " + ec.message()};
    }
    return {true, {}};
}

PresenterCopies::Outcome PresenterCopies::remove(int copy) const {
    if (copy != 2 && copy != 3)
        return {exists(copy), "Cannot delete a presenter copy " + std::to_string(copy)};
    const fs::path target = programPath(copy);
    std::error_code ec;
    fs::remove(target, ec);
    if (ec) {
        std::error_code ignored;
        return {fs::exists(fs::symlink_status(target, ignored)),
                "Cannot delete " + programName(copy) + ": " + ec.message()};
    }
    return {false, {}};
}

} // namespace zr90
