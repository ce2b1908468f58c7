// Test support: a snapshot of a folder tree, each entry's kind and each
// file's bytes, so that a test can show every byte an operation changed and
// every byte it left alone, and that an operation that failed or was
// interrupted changed nothing. Standard library only.
#ifndef RIGPRINT_TESTING_TREE_SNAPSHOT_H_
#define RIGPRINT_TESTING_TREE_SNAPSHOT_H_

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace test_support {

// The entries of a tree by their path below its root ('/' between levels),
// each with what tree_of records for it.
using Tree = std::map<std::string, std::string>;

// Every entry below `root`: a file's bytes, "<dir>" for a folder, "->
// target" for a symbolic link (not followed), "<other>" for anything else
// (a FIFO is never opened). A file that cannot be opened, as one another
// program holds without sharing on Windows, shows as empty.
inline Tree tree_of(const std::filesystem::path& root) {
  Tree entries;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(root)) {
    std::string name = entry.path().lexically_relative(root).generic_string();
    if (entry.is_symlink()) {
      entries[name] = "-> " + std::filesystem::read_symlink(entry).string();
    } else if (entry.is_directory()) {
      entries[name] = "<dir>";
    } else if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      entries[name].assign(std::istreambuf_iterator<char>(in),
                           std::istreambuf_iterator<char>());
    } else {
      entries[name] = "<other>";
    }
  }
  return entries;
}

// `tree` with `changes` made: each entry of `changes` is an entry's new
// bytes, or "" for an entry gone.
inline Tree changed(Tree tree, const Tree& changes) {
  for (const auto& [name, bytes] : changes) {
    if (bytes.empty()) {
      tree.erase(name);
    } else {
      tree[name] = bytes;
    }
  }
  return tree;
}

}  // namespace test_support

#endif  // RIGPRINT_TESTING_TREE_SNAPSHOT_H_
