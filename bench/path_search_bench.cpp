// Speed of the board's path search on open boards from 16 × 16 to 2048 × 2048 and on a large
// board with walls, against the Boost Graph Library's breadth-first search computing the same
// distances on the same board, and against one streaming pass over the tile array (the memory
// floor: what any search must at least do to every tile).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/breadth_first_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/visitors.hpp>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "game/battle/board/game_board.hpp"
#include "support/bench_results.hpp"

namespace {

using tw::game::BoardSize;
using tw::game::GameBoard;
using tw::game::GameTile;
using tw::game::GameTileContentType;

constexpr int kLargest = 2048;
constexpr double kWallShare = 0.2;
constexpr uint32_t kWallSeed = 20'48;

// A board laid out without definitions: one destination in the middle and, when asked, a seeded
// share of walls elsewhere.
struct BenchBoard {
  tw::engine::World world;
  GameBoard* board = nullptr;

  BenchBoard(int side, double wallShare) {
    board = &world.CreateObject("Board").AddComponent<GameBoard>();
    board->LayOutBare({side, side});
    std::mt19937 random(kWallSeed);
    std::bernoulli_distribution isWall(wallShare);
    for (GameTile& tile : board->tiles())
      if (wallShare > 0 && isWall(random)) tile.SetBareContentType(GameTileContentType::Wall);
    GameTile& middle = *board->GetTile(tw::engine::Vec3Int{side / 2, side / 2, 0});
    middle.SetBareContentType(GameTileContentType::Destination);
  }
};

// The same board as a graph: an edge from every tile that does not block to each neighbour, so
// that blocked tiles are reached but never left, as the board's search does. The library's
// general graph (a vector of out-edges per vertex) is the baseline of the goal; its compressed
// sparse row graph, built once and never edited, is measured beside it.
using AdjacencyGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
using CompressedGraph = boost::compressed_sparse_row_graph<boost::directedS>;

template <typename Graph>
struct BoardGraph {
  Graph graph;
  uint32_t source = 0;

  explicit BoardGraph(const GameBoard& board) {
    std::span<const GameTile> tiles = board.tiles();
    std::vector<std::pair<uint32_t, uint32_t>> edges;
    edges.reserve(tiles.size() * 4);
    auto indexOf = [&](const GameTile* tile) { return static_cast<uint32_t>(tile - tiles.data()); };
    for (const GameTile& tile : tiles) {
      if (tile.ContentType() == GameTileContentType::Destination) source = indexOf(&tile);
      if (tile.BlocksPath()) continue;
      for (const GameTile* next : {tile.north(), tile.south(), tile.east(), tile.west()})
        if (next) edges.emplace_back(indexOf(&tile), indexOf(next));
    }
    if constexpr (std::is_same_v<Graph, CompressedGraph>)
      graph = Graph(boost::edges_are_unsorted_multi_pass, edges.begin(), edges.end(), tiles.size());
    else
      graph = Graph(edges.begin(), edges.end(), tiles.size());
  }

  void Distances(std::vector<int32_t>& distance,
                 std::vector<boost::default_color_type>& colour) const {
    std::fill(distance.begin(), distance.end(), GameTile::kNoPath);
    distance[source] = 0;
    boost::breadth_first_search(graph, source,
                                boost::visitor(boost::make_bfs_visitor(boost::record_distances(
                                                   distance.data(), boost::on_tree_edge())))
                                    .color_map(colour.data()));
  }
};

// Both searches agree on every tile before anything is timed.
bool SameDistances(const GameBoard& board, const std::vector<int32_t>& distance) {
  std::span<const GameTile> tiles = board.tiles();
  for (size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i].distance != distance[i]) return false;
  return true;
}

std::vector<int32_t> BglDistances(const GameBoard& board) {
  BoardGraph<CompressedGraph> graph(board);
  std::vector<int32_t> distance(board.tiles().size());
  std::vector<boost::default_color_type> colour(distance.size());
  graph.Distances(distance, colour);
  return distance;
}

void SetTileCount(benchmark::State& state, const GameBoard& board) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(board.tiles().size()));
}

void RunBoardSearch(benchmark::State& state, double wallShare) {
  BenchBoard bench(static_cast<int>(state.range(0)), wallShare);
  GameBoard& board = *bench.board;
  board.FindPaths();
  if (!SameDistances(board, BglDistances(board))) {
    state.SkipWithError("the board's search and the graph library's disagree");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(board.FindPaths());
  SetTileCount(state, board);
}

template <typename Graph>
void RunGraphSearch(benchmark::State& state, double wallShare) {
  BenchBoard bench(static_cast<int>(state.range(0)), wallShare);
  GameBoard& board = *bench.board;
  BoardGraph<Graph> graph(board);
  std::vector<int32_t> distance(board.tiles().size());
  std::vector<boost::default_color_type> colour(distance.size());
  board.FindPaths();
  graph.Distances(distance, colour);
  if (!SameDistances(board, distance)) {
    state.SkipWithError("the board's search and the graph library's disagree");
    return;
  }
  for (auto _ : state) {
    graph.Distances(distance, colour);
    benchmark::DoNotOptimize(distance.data());
  }
  SetTileCount(state, board);
}

void PathSearch(benchmark::State& state) { RunBoardSearch(state, 0); }
void PathSearchWalls(benchmark::State& state) { RunBoardSearch(state, kWallShare); }
void BglBreadthFirst(benchmark::State& state) { RunGraphSearch<AdjacencyGraph>(state, 0); }
void BglBreadthFirstWalls(benchmark::State& state) {
  RunGraphSearch<AdjacencyGraph>(state, kWallShare);
}
void BglCompressedBreadthFirst(benchmark::State& state) {
  RunGraphSearch<CompressedGraph>(state, 0);
}

// One pass that clears every tile's path: the least a search must write.
void StreamingPass(benchmark::State& state) {
  BenchBoard bench(static_cast<int>(state.range(0)), 0);
  std::span<GameTile> tiles = bench.board->tiles();
  for (auto _ : state) {
    for (GameTile& tile : tiles) tile.ClearPath();
    benchmark::DoNotOptimize(tiles.data());
    benchmark::ClobberMemory();
  }
  SetTileCount(state, *bench.board);
}

void OpenSizes(benchmark::internal::Benchmark* bench) {
  for (int side : {16, 256, 1024, kLargest}) bench->Arg(side);
  bench->Unit(benchmark::kMicrosecond)->UseRealTime();
}
void LargestOnly(benchmark::internal::Benchmark* bench) {
  bench->Arg(kLargest)->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(PathSearch)->Apply(OpenSizes);
BENCHMARK(BglBreadthFirst)->Apply(OpenSizes);
BENCHMARK(StreamingPass)->Apply(OpenSizes);
BENCHMARK(PathSearchWalls)->Apply(LargestOnly);
BENCHMARK(BglBreadthFirstWalls)->Apply(LargestOnly);
BENCHMARK(BglCompressedBreadthFirst)->Apply(OpenSizes);

}  // namespace

int main(int argc, char** argv) {
  const std::string largest = fmt::format("/{}/real_time", kLargest);
  return tw::bench::RunBenchmarks(
      argc, argv,
      {{"path_search", "PathSearch" + largest, "BglBreadthFirst" + largest, 0.1},
       {"path_search_floor", "PathSearch" + largest, "StreamingPass" + largest, 5.0}});
}
