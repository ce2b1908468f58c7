// One report into a string stream, the way the ALL form prints each setup:
// the setup file is found and read, the track's description file is read
// for the header, and the report is formatted. The trees are those of
// bench/run: one track T of N setups, half IndyCar and half NASCAR, with
// upper- or lower-case names. The time per report should not grow with N.
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "report/setup_file.h"
#include "testing/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The setup name, as the ALL form passes it, of setup `i` of `n`.
std::string setup_name(int i, int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%c%05d", i < n / 2 ? 'I' : 'N',
                i < n / 2 ? i : i - n / 2);
  return name;
}

// A folder holding the tree of `n` setups, made the working directory
// while it lives.
class Tree {
 public:
  Tree(int n, bool lower)
      : folder_("rigprint-bench-"), inside_(make(n, lower)) {
    // The host layer remembers a directory only once it has stood
    // unchanged for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

 private:
  // Writes the tree into the folder and gives the folder.
  const fs::path& make(int n, bool lower) {
    const fs::path track = folder_.path() / (lower ? "tracks/t" : "TRACKS/T");
    test_support::write_file(track / (lower ? "t.txt" : "T.TXT"),
                             "FNAME Test Speedway\r\n");
    const std::string indycar = test_support::read_file(
        fs::path(RIGPRINT_EXAMPLES) / "TRACKS/MICHIGAN/ACE.STG");
    const std::string nascar = test_support::read_file(
        fs::path(RIGPRINT_EXAMPLES) / "TRACKS/ATLANTA/ACE.STG");
    for (int i = 0; i < n; ++i) {
      std::string name = setup_name(i, n) + ".STG";
      if (lower) {
        for (char& c : name) c = static_cast<char>(std::tolower(c));
      }
      test_support::write_file(track / name, i < n / 2 ? indycar : nascar);
    }
    return folder_.path();
  }

  test_support::TempFolder folder_;
  test_support::ScopedCurrentDirectory inside_;
};

void BM_OneReport(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  Tree tree(n, state.range(1) != 0);
  std::ostringstream out;
  int i = 0;
  for (auto _ : state) {
    out.str(std::string());
    if (!report::print_setup(out, "T", setup_name(i, n))) {
      state.SkipWithError("a setup could not be opened");
      break;
    }
    benchmark::DoNotOptimize(out.tellp());
    i = (i + 7919) % n;  // all over the directory, not in its order
  }
  state.SetLabel(state.range(1) ? "lower case" : "upper case");
}
BENCHMARK(BM_OneReport)
    ->ArgNames({"setups", "lower"})
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
