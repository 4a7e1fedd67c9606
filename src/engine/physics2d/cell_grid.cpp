// Filing ids in the cells of a sparse chunked grid, and finding them again.
#include "engine/physics2d/cell_grid.hpp"

#include <algorithm>
#include <cmath>

namespace tw::engine {
CellGrid::CellGrid(float cellSize) : cellSize_(cellSize), cellsPerUnit_(1 / cellSize) {}

uint64_t CellGrid::KeyOf(int32_t chunkX, int32_t chunkY) {
  return (uint64_t{static_cast<uint32_t>(chunkX)} << 32) | static_cast<uint32_t>(chunkY);
}

void CellGrid::Cell::Add(uint32_t id) {
  if (spill_.empty() && count_ < kInline) {
    inline_[count_++] = id;
    return;
  }
  if (spill_.empty()) {
    // Room for a crowd at once, so that a queue building up at an exit does not grow it one
    // doubling at a time.
    constexpr size_t kFirstSpill = 32;
    spill_.reserve(kFirstSpill);
    spill_.assign(inline_.begin(), inline_.end());
    count_ = 0;
  }
  spill_.push_back(id);
}

bool CellGrid::Cell::Remove(uint32_t id) {
  // Order within a cell does not matter: the last id takes the place of the removed one.
  if (!spill_.empty()) {
    auto found = std::find(spill_.begin(), spill_.end(), id);
    if (found == spill_.end()) return false;
    *found = spill_.back();
    spill_.pop_back();  // keeps its room for the next crowd
    return true;
  }
  auto end = inline_.begin() + count_;
  auto found = std::find(inline_.begin(), end, id);
  if (found == end) return false;
  *found = inline_[--count_];
  return true;
}

void CellGrid::Insert(uint32_t id, const CellRange& cells) {
  VisitCells<true>(*this, cells, [this, id](Chunk& chunk, size_t cell, int32_t, int32_t) {
    if (chunk.ids++ == 0) ++usedChunks_;
    chunk.cells[cell].Add(id);
  });
}

void CellGrid::Remove(uint32_t id, const CellRange& cells) {
  VisitCells<false>(*this, cells, [this, id](Chunk& chunk, size_t cell, int32_t, int32_t) {
    if (!chunk.cells[cell].Remove(id)) return;
    if (--chunk.ids == 0) --usedChunks_;
  });
}

void CellGrid::DropEmptyChunks() {
  constexpr size_t kKeptEmptyChunks = 256;
  if (chunks_.size() - usedChunks_ <= std::max(kKeptEmptyChunks, 4 * usedChunks_)) return;
  std::erase_if(chunks_, [](const auto& entry) { return entry.second->ids == 0; });
}

}  // namespace tw::engine
