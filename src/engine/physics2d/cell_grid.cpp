// Filing ids in the cells of a sparse chunked grid, and finding them again.
#include "engine/physics2d/cell_grid.hpp"

#include <algorithm>
#include <cmath>

namespace tw::engine {
CellGrid::CellGrid(float cellSize)
    : cellSize_(cellSize),
      cellsPerUnit_(1 / cellSize),
      // Blocks of 128 bytes and their doublings, up to crowds of a quarter million ids.
      spillPool_(std::make_unique<std::pmr::unsynchronized_pool_resource>(std::pmr::pool_options{
          .max_blocks_per_chunk = 0, .largest_required_pool_block = 1 << 20})) {}

uint64_t CellGrid::KeyOf(int32_t chunkX, int32_t chunkY) {
  return (uint64_t{static_cast<uint32_t>(chunkX)} << 32) | static_cast<uint32_t>(chunkY);
}

void CellGrid::Cell::Add(uint32_t id, std::pmr::memory_resource& pool) {
  if (spill_ == nullptr && count_ < kInline) {
    inline_[count_++] = id;
    return;
  }
  // Room for a crowd at once, so that a queue building up at an exit does not grow it one
  // doubling at a time.
  constexpr uint32_t kFirstSpill = 32;
  if (spill_ == nullptr)
    MoveToSpill(kFirstSpill, pool);
  else if (count_ == capacity_)
    MoveToSpill(2 * capacity_, pool);
  spill_[count_++] = id;
}

bool CellGrid::Cell::Remove(uint32_t id, std::pmr::memory_resource& pool) {
  // Order within a cell does not matter: the last id takes the place of the removed one.
  uint32_t* ids = spill_ ? spill_ : inline_.data();
  uint32_t* end = ids + count_;
  uint32_t* found = std::find(ids, end, id);
  if (found == end) return false;
  *found = ids[--count_];
  if (count_ == 0 && spill_ != nullptr) FreeSpill(pool);
  return true;
}

void CellGrid::Cell::MoveToSpill(uint32_t capacity, std::pmr::memory_resource& pool) {
  auto* block =
      static_cast<uint32_t*>(pool.allocate(capacity * sizeof(uint32_t), alignof(uint32_t)));
  std::copy_n(ids().data(), count_, block);
  if (spill_ != nullptr) FreeSpill(pool);
  spill_ = block;
  capacity_ = capacity;
}

void CellGrid::Cell::FreeSpill(std::pmr::memory_resource& pool) {
  pool.deallocate(spill_, capacity_ * sizeof(uint32_t), alignof(uint32_t));
  spill_ = nullptr;
  capacity_ = 0;
}

void CellGrid::Insert(uint32_t id, const CellRange& cells) {
  VisitCells<true>(*this, cells, [this, id](Chunk& chunk, size_t cell, int32_t, int32_t) {
    if (chunk.ids++ == 0) ++usedChunks_;
    chunk.cells[cell].Add(id, *spillPool_);
  });
}

void CellGrid::Remove(uint32_t id, const CellRange& cells) {
  VisitCells<false>(*this, cells, [this, id](Chunk& chunk, size_t cell, int32_t, int32_t) {
    if (!chunk.cells[cell].Remove(id, *spillPool_)) return;
    if (--chunk.ids == 0) --usedChunks_;
  });
}

void CellGrid::DropEmptyChunks() {
  constexpr size_t kKeptEmptyChunks = 256;
  if (chunks_.size() - usedChunks_ <= std::max(kKeptEmptyChunks, 4 * usedChunks_)) return;
  std::erase_if(chunks_, [](const auto& entry) { return entry.second->ids == 0; });
}

}  // namespace tw::engine
