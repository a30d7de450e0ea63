#pragma once
// The presenter and its two byte copies beside VastelMP's own executable. Each copy runs as a
// process of its own with its own options file, which is why copies are files and not just a
// second start of the same program.
//
// The state a window shows always follows the disk: a copy that could not be made or removed
// is reported, and the buttons keep saying what the folder really holds.

#include <filesystem>
#include <string>

namespace zr90 {

inline constexpr const char* kPresenterCopyErrorCaption = "Error";

class PresenterCopies {
  public:
    explicit PresenterCopies(std::filesystem::path programDir) : dir_(std::move(programDir)) {}

    // "TarsilVizor", "TarsilVizor2", "TarsilVizor3" for copies 1..3; empty for others.
    static std::string programName(int copy);

    std::filesystem::path programPath(int copy) const { return dir_ / programName(copy); }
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
};

} // namespace zr90
