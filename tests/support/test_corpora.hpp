#pragma once
// The public picture test sets (bmpsuite, PngSuite) live outside the project: in
// the folder PIXMURA_TEST_CORPORA names, else in the one chosen when the build
// was configured (../shared beside the checkout).
#include <filesystem>
#include <string>

namespace pixmura::testing {

// The folder of one test set, e.g. corpusFolder("bmpsuite").
std::filesystem::path corpusFolder(const std::string& name);
// Why a test that needs the set skips: where it was looked for and how to give one.
std::string missingCorpusMessage(const std::string& name);

}  // namespace pixmura::testing
