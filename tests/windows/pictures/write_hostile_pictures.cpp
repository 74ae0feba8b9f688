// Writes the hostile pictures the budget's tests decode into a folder, for the
// differential check to load on every build.
#include <cstdio>
#include <fstream>

#include "tools/hostile_pictures/hostile_pictures.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_hostile_pictures FOLDER\n");
    return 2;
  }
  for (const auto& picture : pixmura::hostile::hostilePictures()) {
    std::ofstream file(std::string(argv[1]) + "/" + picture.name, std::ios::binary);
    file.write(reinterpret_cast<const char*>(picture.file.data()), static_cast<std::streamsize>(picture.file.size()));
    if (!file) return 1;
  }
  return 0;
}
