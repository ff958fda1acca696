// The embedded asset table against plain baselines over the same data:
//   lookup:     perfect hash (one hash, one comparison) vs std::unordered_map<std::string_view, …>
//   get:        AssetTable::get (fresh buffer grown from the compressed size) vs
//               BrotliDecoderDecompress into a buffer already sized to the output
// Every benchmark reports the table's compressed size as a share of the export.
#include <benchmark/benchmark.h>
#include <brotli/decode.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/asset_table.h"
#include "framework/embedded_assets.h"

namespace {

using balcora::assets::AssetTable;
using balcora::assets::CompressedEntry;
using balcora::assets::embedded_asset_table;

struct Corpus {
  std::vector<std::string> paths;  // copies, so no comparison can short-cut on equal pointers
  std::vector<std::size_t> decompressed_sizes;
  std::size_t compressed_total = 0;
  std::size_t decompressed_total = 0;
};

const Corpus& corpus() {
  static const Corpus built = [] {
    Corpus c;
    const AssetTable table{embedded_asset_table};
    for (const CompressedEntry& entry : table.entries()) {
      c.paths.emplace_back(entry.path);
      const std::size_t size = table.get(entry.path).value().size();
      c.decompressed_sizes.push_back(size);
      c.compressed_total += entry.size;
      c.decompressed_total += size;
    }
    return c;
  }();
  return built;
}

void report_share(benchmark::State& state) {
  const Corpus& c = corpus();
  state.counters["compressed_share"] =
      static_cast<double>(c.compressed_total) / static_cast<double>(c.decompressed_total);
  state.counters["files"] = static_cast<double>(c.paths.size());
  char label[96];
  std::snprintf(label, sizeof label, "%zu of %zu bytes compressed", c.compressed_total, c.decompressed_total);
  state.SetLabel(label);
}

void BM_Lookup_PerfectHash(benchmark::State& state) {
  const AssetTable table{embedded_asset_table};
  const auto& paths = corpus().paths;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.find(paths[next]));
    if (++next == paths.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  report_share(state);
}
BENCHMARK(BM_Lookup_PerfectHash);

void BM_Lookup_UnorderedMap(benchmark::State& state) {
  const AssetTable table{embedded_asset_table};
  std::unordered_map<std::string_view, const CompressedEntry*> map;
  for (const CompressedEntry& entry : table.entries()) map.emplace(entry.path, &entry);
  const auto& paths = corpus().paths;
  std::size_t next = 0;
  for (auto _ : state) {
    const auto found = map.find(paths[next]);
    benchmark::DoNotOptimize(found == map.end() ? nullptr : found->second);
    if (++next == paths.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
  report_share(state);
}
BENCHMARK(BM_Lookup_UnorderedMap);

// All entries, round robin, so the rate reflects the export's mix of file sizes.
void BM_Get_AssetTable(benchmark::State& state) {
  const AssetTable table{embedded_asset_table};
  const Corpus& c = corpus();
  std::size_t next = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto got = table.get(c.paths[next]);
    bytes += got->size();
    benchmark::DoNotOptimize(got);
    if (++next == c.paths.size()) next = 0;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  report_share(state);
}
BENCHMARK(BM_Get_AssetTable);

void BM_Get_PlainBrotliPresized(benchmark::State& state) {
  const AssetTable table{embedded_asset_table};
  const Corpus& c = corpus();
  const auto entries = table.entries();
  std::vector<std::uint8_t> buffer;
  std::size_t next = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    buffer.resize(c.decompressed_sizes[next]);
    std::size_t size = buffer.size();
    const BrotliDecoderResult result =
        BrotliDecoderDecompress(entries[next].size, entries[next].data, &size, buffer.data());
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
    bytes += size;
    if (++next == entries.size()) next = 0;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
  report_share(state);
}
BENCHMARK(BM_Get_PlainBrotliPresized);

// The console's lines, and each benchmark's time per iteration kept to print the ratios after.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions, the median stands for the benchmark; without, its one run.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      cpu_ns_[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
  }

  void print_ratio(const char* what, const char* measured, const char* baseline, double target) const {
    const auto m = cpu_ns_.find(measured);
    const auto b = cpu_ns_.find(baseline);
    if (m == cpu_ns_.end() || b == cpu_ns_.end() || b->second <= 0) return;
    const double ratio = m->second / b->second;
    std::printf("%s: %.2f ns beside %.2f ns, ratio %.2f (target at most %.2f: %s)\n", what, m->second, b->second, ratio,
                target, ratio <= target ? "met" : "NOT met");
  }

 private:
  std::map<std::string, double> cpu_ns_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratio("asset lookup, perfect hash / std::unordered_map", "BM_Lookup_PerfectHash", "BM_Lookup_UnorderedMap",
                       1.0);
  benchmark::Shutdown();
  return 0;
}
