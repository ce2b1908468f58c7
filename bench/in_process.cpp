// One report into a string stream, the way the ALL form prints each setup:
// the setup file is found and read, the track's description file is read
// for the header, and the report is formatted. The trees are those of
// bench/run: one track T of N setups, half IndyCar and half NASCAR, with
// upper- or lower-case names. The time per report should not grow with N.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "report/setup_file.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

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
  Tree(int n, bool lower) {
    std::string pattern = (fs::temp_directory_path() / "rigprint-bench-XXXXXX");
    root_ = mkdtemp(&pattern[0]) ? pattern : std::string();
    fs::path track = root_ / (lower ? "tracks/t" : "TRACKS/T");
    fs::create_directories(track);
    std::ofstream(track / (lower ? "t.txt" : "T.TXT"), std::ios::binary)
        << "FNAME Test Speedway\r\n";
    std::string indycar =
        read_file(fs::path(RIGPRINT_EXAMPLES) / "TRACKS/MICHIGAN/ACE.STG");
    std::string nascar =
        read_file(fs::path(RIGPRINT_EXAMPLES) / "TRACKS/ATLANTA/ACE.STG");
    for (int i = 0; i < n; ++i) {
      std::string name = setup_name(i, n) + ".STG";
      if (lower) {
        for (char& c : name) c = static_cast<char>(std::tolower(c));
      }
      std::ofstream(track / name, std::ios::binary)
          << (i < n / 2 ? indycar : nascar);
    }
    saved_ = fs::current_path();
    fs::current_path(root_);
    // The host layer remembers a directory only once it has stood
    // unchanged for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }

  ~Tree() {
    fs::current_path(saved_);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

 private:
  fs::path root_;
  fs::path saved_;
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
