#pragma once
// The settings block of this VastelMP: the shared block "Ustawienia" when this is the only
// running instance, otherwise a private block that no other program sees.
//
// A running VastelMP is told apart from the other holders of the block (acquisition processes,
// presenters) by a lock block of its own, "VastelMP", held while it runs. When only those others
// hold "Ustawienia" (a VastelMP left with the light exit and its measurement runs on), the new
// instance attaches to that block as it is, to take control of the running measurement.
//
// A second instance only edits projects and views recordings: starting acquisition processes
// from it would hand them to the first instance's block and devices, so it offers no
// measurement, nor does an instance whose block could not be created or mapped.

#include "core/SharedBlocks.h"
#include "core/SharedSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace zr90 {

class InstanceSettings {
  public:
    // Takes the instance lock, then creates "Ustawienia" (a stale block left by a crash is
    // recreated) and fills in its reset values, or attaches to one that acquisition processes
    // or presenters still hold. Another running VastelMP, or any failure: a zero-filled private
    // block.
    static InstanceSettings acquire();

    // The block was found held by processes of an earlier VastelMP and taken as it is.
    bool attached() const { return attached_; }

    SharedSettings& settings() const { return block_ ? block_->settings() : *private_; }
    bool shared() const { return block_ != nullptr; }
    bool measurementOffered() const { return shared(); }
    // The texts to show, in order; empty when the block was created.
    const std::vector<std::string>& messages() const { return messages_; }

  private:
    std::unique_ptr<SharedBlock> instanceLock_;
    std::unique_ptr<SettingsBlock> block_;
    bool attached_ = false;
    // Until the block is created, and for good when it cannot be: zero-filled.
    std::unique_ptr<SharedSettings> private_ = std::make_unique<SharedSettings>();
    std::vector<std::string> messages_;
};

} // namespace zr90
