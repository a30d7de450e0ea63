/*
 * Finds, creates and removes the presenter's numbered copies. Copy 1 is always the presenter
 * beside the programs. Copies 2 and 3 are looked for beside the programs and then in the user's
 * folder; if neither has one, a new copy goes where the writability flag chooses. create copies
 * the presenter's bytes there and, for a copy in the user's folder, writes a desktop entry, which
 * remove deletes with the copy. File system failures come back through error codes as messages.
 */
#include "main/project/PresenterCopies.h"

#include "main/project/PresenterCopyEntry.h"
#include "main/project/UserDataHome.h"

#include <fstream>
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

fs::path PresenterCopies::userCopiesDir() {
    const fs::path data = userDataHome();
    // With no known data folder the empty path is passed on, and programPath then treats the setup
    // as having no user folder.
    return data.empty() ? data : data / "zr90" / "presenters";
}

fs::path PresenterCopies::programPath(int copy) const {
    const fs::path beside = dir_ / programName(copy);
    // Copy 1, or any copy when there is no user folder, is always beside the programs.
    if (copy == 1 || userDir_.empty())
        return beside;
    const fs::path mine = userDir_ / programName(copy);
    std::error_code ec;
    // symlink_status also sees a dangling link, so any entry with the name counts as present.
    if (fs::exists(fs::symlink_status(beside, ec)))
        return beside;
    if (fs::exists(fs::symlink_status(mine, ec)))
        return mine;
    return besidePrograms_ ? beside : mine;
}

fs::path PresenterCopies::programPath(const std::string& name) const {
    for (int copy = 1; copy <= 3; ++copy)
        if (name == programName(copy))
            return programPath(copy);
    return dir_ / name;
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
    // An existing copy counts as done, without being compared with the presenter.
    if (exists(copy))
        return {true, {}};
    const fs::path source = programPath(1);
    const fs::path target = programPath(copy);
    std::error_code ec;
    if (!fs::is_regular_file(source, ec))
        return {false, "Cannot create " + name + ": " + programName(1) + " not found"};
    // Reached only when the name holds something that is not a regular file, such as a folder or a
    // dangling link.
    if (fs::exists(fs::symlink_status(target, ec)))
        return {false, "Cannot create " + name + ": the name is taken by something else"};
    // Folders are created only for the user's place. An error here shows up as the copy failure
    // below.
    if (target.parent_path() != dir_)
        fs::create_directories(target.parent_path(), ec);
    // The copy keeps the presenter's permissions, so it can be started like the presenter.
    if (!fs::copy_file(source, target, fs::copy_options::none, ec)) {
        std::error_code ignored;
        fs::remove(target, ignored); // never leave half a program behind
        return {false, "Cannot create " + name + ": " + ec.message()};
    }
    // The desktop's menu can only find a copy outside the programs' folder through an entry.
    if (!applicationsDir_.empty() && target.parent_path() == userDir_) {
        const std::string entry = presenterCopyEntry(copy, target);
        fs::create_directories(applicationsDir_, ec);
        // An empty entry writes no file, though the applications folder may already have been
        // created.
        if (!entry.empty())
            std::ofstream(applicationsDir_ / presenterCopyEntryName(copy), std::ios::trunc) << entry;
    }
    return {true, {}};
}

PresenterCopies::Outcome PresenterCopies::remove(int copy) const {
    if (copy != 2 && copy != 3)
        return {exists(copy), "Cannot delete a presenter copy " + std::to_string(copy)};
    const fs::path target = programPath(copy);
    std::error_code ec;
    fs::remove(target, ec);
    // The desktop entry is removed only once the program is gone, so a copy that stays keeps its
    // entry.
    if (!ec && !applicationsDir_.empty() && target.parent_path() == userDir_) {
        std::error_code ignored;
        fs::remove(applicationsDir_ / presenterCopyEntryName(copy), ignored);
    }
    if (ec) {
        std::error_code ignored;
        // After a failed removal, present reports whether anything still holds the name.
        return {fs::exists(fs::symlink_status(target, ignored)),
                "Cannot delete " + programName(copy) + ": " + ec.message()};
    }
    return {false, {}};
}

} // namespace zr90
