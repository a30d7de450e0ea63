/*
 * Takes an exclusive instance lock, then creates the shared settings block, or opens an existing
 * one when the lock is held but the block already exists. When the lock already exists, no block
 * is attached, so `settings()` falls back to the private zero-filled record and measurement is not
 * offered.
 */
#include "main/project/InstanceSettings.h"

namespace zr90 {

namespace {

constexpr const char* kInstanceLockName = "VastelMP";

} // namespace

InstanceSettings InstanceSettings::acquire() {
    InstanceSettings result;
    BlockError lockError = BlockError::None;
    result.instanceLock_ = SharedBlock::createExclusive(kInstanceLockName, 1, lockError);
    // Other lock errors do not stop the attempt, but they leave `instanceLock_` null.
    if (lockError == BlockError::AlreadyExists) {
        result.messages_ = {kMsgAlreadyRunning};
        return result;
    }
    auto attached = createSettingsBlock();
    // An existing block is opened only when this process holds the lock.
    if (attached.error == BlockError::AlreadyExists && result.instanceLock_) {
        // Held, but by no VastelMP: the acquisition and presenters of one that has left.
        auto opened = openSettingsBlock();
        if (opened.ok()) {
            result.block_ = std::move(opened.block);
            result.attached_ = true;
            return result;
        }
        // A failed open replaces the creation messages with its own.
        attached.messages = std::move(opened.messages);
    }
    result.messages_ = std::move(attached.messages);
    if (attached.ok())
        result.block_ = std::move(attached.block);
    return result;
}

} // namespace zr90
