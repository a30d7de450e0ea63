/*
 * Builds the settings block and the data table on SharedBlock, adding size checks and turning each
 * BlockError into the message lines to show. Every function returns an Attached holding the error,
 * the wrapper block when there is no error, and the messages otherwise. Settings are created
 * exclusively and reset, so a second running instance is refused; the data table is created or
 * reused with its contents.
 */
#include "core/SharedBlocks.h"

#include <limits>

namespace zr90 {

Attached<SettingsBlock> createSettingsBlock() {
    Attached<SettingsBlock> result;
    auto block = SharedBlock::createExclusive(kSettingsBlockName, sizeof(SharedSettings),
                                              result.error);
    // Only the creating instance resets the settings; AlreadyExists means another instance runs
    // and its block is left untouched.
    switch (result.error) {
    case BlockError::None: {
        result.block = std::make_unique<SettingsBlock>(std::move(block));
        resetSharedSettings(result.block->settings());
        break;
    }
    case BlockError::AlreadyExists:
        result.messages = {kMsgAlreadyRunning};
        break;
    case BlockError::MapFailed:
        result.messages = {kMsgSettingsMap};
        break;
    default:
        // Any other error gets both the handle and the map message.
        result.messages = {kMsgSettingsHandle, kMsgSettingsMap};
        break;
    }
    return result;
}

Attached<SettingsBlock> openSettingsBlock() {
    Attached<SettingsBlock> result;
    auto block = SharedBlock::open(kSettingsBlockName, SharedBlock::Access::ReadWrite,
                                   result.error);
    // The block's own size is used when opening, so one smaller than SharedSettings is turned into
    // MapFailed.
    if (block && block->size() < sizeof(SharedSettings)) {
        result.error = BlockError::MapFailed; // not a settings block: never read past it
        block.reset();
    }
    switch (result.error) {
    case BlockError::None:
        result.block = std::make_unique<SettingsBlock>(std::move(block));
        break;
    case BlockError::MapFailed:
        result.messages = {kMsgSettingsMap};
        break;
    default:
        result.messages = {kMsgSettingsHandle, kMsgSettingsMap};
        break;
    }
    return result;
}

Attached<DataTableBlock> createDataTable(int tabSize) {
    Attached<DataTableBlock> result;
    // Refuses non-positive sizes and any tabSize whose byte count tabSize * sizeof(Tabela) would
    // overflow size_t.
    if (tabSize <= 0 ||
        static_cast<std::size_t>(tabSize) > std::numeric_limits<std::size_t>::max() / sizeof(Tabela)) {
        result.error = BlockError::CreateFailed;
        result.messages = {kMsgTableCreate};
        return result;
    }
    // A table held by a running process is reused with its records and grown when smaller.
    auto block = SharedBlock::createOrReuse(kDataTableName,
                                            static_cast<std::size_t>(tabSize) * sizeof(Tabela),
                                            result.error);
    if (result.error == BlockError::None)
        result.block = std::make_unique<DataTableBlock>(std::move(block));
    else if (result.error == BlockError::MapFailed)
        result.messages = {kMsgTableMap};
    else
        result.messages = {kMsgTableCreate};
    return result;
}

Attached<DataTableBlock> openDataTable(SharedBlock::Access access) {
    Attached<DataTableBlock> result;
    auto block = SharedBlock::open(kDataTableName, access, result.error);
    // A table must hold at least one whole record to be used.
    if (block && block->size() < sizeof(Tabela)) {
        result.error = BlockError::MapFailed;
        block.reset();
    }
    if (result.error == BlockError::None)
        result.block = std::make_unique<DataTableBlock>(std::move(block));
    else if (result.error == BlockError::MapFailed)
        result.messages = {kMsgTableMap};
    else
        result.messages = {kMsgTableOpen};
    return result;
}

} // namespace zr90
