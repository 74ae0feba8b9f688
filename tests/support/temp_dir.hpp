#pragma once
// A fresh folder for one test, removed with everything in it afterwards; and the
// screen's twips per pixel set for one test.
#include <filesystem>
#include <string>

namespace pixmura::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

class ScopedTwipsPerPixel {
 public:
  ScopedTwipsPerPixel(float x, float y);
  ~ScopedTwipsPerPixel();
  ScopedTwipsPerPixel(const ScopedTwipsPerPixel&) = delete;
  ScopedTwipsPerPixel& operator=(const ScopedTwipsPerPixel&) = delete;

 private:
  float oldX_;
  float oldY_;
};

}  // namespace pixmura::testing
