#pragma once
// The presenter and its two byte copies. Each copy runs as a process of its own with its own
// options file, which is why copies are files and not just a second start of the same program.
//
// The presenter itself is beside VastelMP's own executable. The copies go there too when that
// folder is writable; where the programs are installed in a folder the user cannot write, they
// go into the user's own copies folder (userCopiesDir()), and they are looked up beside the
// programs first, then there.
//
// The state a window shows always follows the disk: a copy that could not be made or removed
// is reported, and the buttons keep saying what the folders really hold.

#include <filesystem>
#include <string>

namespace zr90 {

inline constexpr const char* kPresenterCopyErrorCaption = "Error";

class PresenterCopies {
  public:
    // Copies only ever beside the programs.
    explicit PresenterCopies(std::filesystem::path programDir) : dir_(std::move(programDir)) {}
    // New copies beside the programs when `programDirWritable`, otherwise in `userDir`; a copy
    // made in `userDir` gets a desktop entry in `applicationsDir` (none when it is empty),
    // which goes again with the copy.
    PresenterCopies(std::filesystem::path programDir, std::filesystem::path userDir,
                    bool programDirWritable, std::filesystem::path applicationsDir = {})
        : dir_(std::move(programDir)), userDir_(std::move(userDir)),
          applicationsDir_(std::move(applicationsDir)), besidePrograms_(programDirWritable) {}

    // "TarsilVizor", "TarsilVizor2", "TarsilVizor3" for copies 1..3; empty for others.
    static std::string programName(int copy);

    // "zr90/presenters" in the user's data folder ($XDG_DATA_HOME or ~/.local/share); empty
    // when that is unknown.
    static std::filesystem::path userCopiesDir();

    // Where copy `copy` is, or would be made: beside the programs when it is there or that
    // folder is writable, otherwise in the user's folder.
    std::filesystem::path programPath(int copy) const;
    // The same by program name; a name that is no presenter is taken beside the programs.
    std::filesystem::path programPath(const std::string& name) const;
    bool exists(int copy) const;

    struct Outcome {
        bool present = false; // the copy's name is taken after the operation
        std::string message;  // empty when the operation did what was asked
    };

    // Copy 2 or 3 from the presenter. A copy that is already there is left as it is.
    Outcome create(int copy) const;
    // Removes copy 2 or 3; one that is already gone counts as removed.
    Outcome remove(int copy) const;

  private:
    std::filesystem::path dir_;
    std::filesystem::path userDir_;
    std::filesystem::path applicationsDir_;
    bool besidePrograms_ = true;
};

} // namespace zr90
