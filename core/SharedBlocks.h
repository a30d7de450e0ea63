#pragma once
// The two named blocks of a measurement, "Ustawienia" and "Tablica_Danych", with the texts each
// failure is reported with. The functions only return the texts; every program shows them its
// own way (a message box, standard error, a status line).

#include "core/SharedBlock.h"
#include "core/SharedSettings.h"
#include "core/Tabela.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zr90 {

inline constexpr const char* kSettingsBlockName = "Ustawienia";
inline constexpr const char* kDataTableName = "Tablica_Danych";

inline constexpr const char* kMsgAlreadyRunning = "Aplikacja zostala już raz uruchomiona";
inline constexpr const char* kMsgSettingsHandle = "Nie udało się utworzyć uchwytu do ustawien";
inline constexpr const char* kMsgSettingsMap = "Nie udało się zmapować ustawien do pamięci";
inline constexpr const char* kMsgTableCreate = "Nie udało się utworzyć uchwytu do tablicy danych";
inline constexpr const char* kMsgTableOpen = "Nie udało się utowrzyć uchwytu do tablicy danych";
inline constexpr const char* kMsgTableMap = "Nie udało się zmapować tablicy danych do pamięci";

// The settings block as one process sees it.
class SettingsBlock {
public:
    explicit SettingsBlock(std::unique_ptr<SharedBlock> block) : block_(std::move(block)) {}
    SharedSettings& settings() const { return *static_cast<SharedSettings*>(block_->data()); }
    SharedBlock& block() const { return *block_; }

private:
    std::unique_ptr<SharedBlock> block_;
};

// The data table as one process sees it: as many whole records as its view holds.
class DataTableBlock {
public:
    explicit DataTableBlock(std::unique_ptr<SharedBlock> block) : block_(std::move(block)) {}
    int recordCount() const { return static_cast<int>(block_->size() / sizeof(Tabela)); }
    std::span<Tabela> records() const {
        return {static_cast<Tabela*>(block_->data()), static_cast<std::size_t>(recordCount())};
    }
    bool readOnly() const { return block_->readOnly(); }

private:
    std::unique_ptr<SharedBlock> block_;
};

template <typename Block>
struct Attached {
    std::unique_ptr<Block> block; // null on failure
    BlockError error = BlockError::None;
    std::vector<std::string> messages;
    bool ok() const { return block != nullptr; }
};

// VastelMP at start: creates "Ustawienia" and fills in its reset values. A block held by a
// running instance is left untouched and reported as kMsgAlreadyRunning.
Attached<SettingsBlock> createSettingsBlock();

// Sondex and TarsilVizor: attach to the running instance's settings block.
Attached<SettingsBlock> openSettingsBlock();

// VastelMP at START: the table of tabSize records. While an acquisition process still holds
// the previous measurement's table, that table is taken over (grown when it is too small).
Attached<DataTableBlock> createDataTable(int tabSize);

// Sondex (read/write) and the viewers (read-only) attach to the current table.
Attached<DataTableBlock> openDataTable(SharedBlock::Access access);

} // namespace zr90
