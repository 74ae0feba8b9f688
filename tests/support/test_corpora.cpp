/*
 * Builds paths to picture test sets below one base folder, and the message that names the same
 * path when a set is missing.
 */
#include "tests/support/test_corpora.hpp"

#include <cstdlib>

namespace pixmura::testing {

namespace {

std::filesystem::path corporaFolder() {
  const char* given = std::getenv("PIXMURA_TEST_CORPORA");
  // An empty variable counts as unset; otherwise the path would be relative to the working
  // directory.
  return given && *given ? std::filesystem::path(given) : std::filesystem::path(PIXMURA_SHARED_DIR);
}

}  // namespace

std::filesystem::path corpusFolder(const std::string& name) { return corporaFolder() / name; }

std::string missingCorpusMessage(const std::string& name) {
  return "the " + name + " test set is not at " + corpusFolder(name).string() +
         "; set PIXMURA_TEST_CORPORA to a folder holding bmpsuite/ (the BMP Suite, with "
         "its reference/ renderings) and pngsuite/ (PngSuite)";
}

}  // namespace pixmura::testing
