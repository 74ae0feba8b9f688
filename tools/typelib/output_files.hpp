#pragma once
// The writer's files change only when their content does, so that what the
// build makes from them is not made again for nothing.
#include <filesystem>
#include <string_view>

namespace pixmura::tools {

void writeIfChanged(const std::filesystem::path& file, std::string_view content);
// Moves the freshly written `written` over `file`, or drops it when `file`
// already holds the same bytes.
void keepIfChanged(const std::filesystem::path& written, const std::filesystem::path& file);

}  // namespace pixmura::tools
