// Draws a scene with the Pixmura control and saves it as a BMP file:
//   draw_scene PICTURES OUT.bmp
// PICTURES is the folder of the sample pictures: examples/ in the sources, or
// share/pixmura/examples where the host program is installed.
#include <pixmura/pixmura.hpp>
#include <pixmura/platform/raster/surface_pictures.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace pixmura;
using platform::Variant;

// The container's side: a form that the control draws on. All the control asks
// of the object it draws on is a readable property "hDC", its device context.
class Form final : public platform::DispatchObject {
 public:
  Form(std::int32_t width, std::int32_t height, platform::ColorRef backColor)
      : surface_(width, height, backColor) {
    addMember("hDC", 1, platform::InvokeKind::PropertyGet, [this](std::span<Variant>) {
      return Variant::Long(platform::valueOf(surface_.hDC()));
    });
  }

  // Paints a picture file at (x, y), as a host paints its form.
  void paintPicture(const std::string& file, std::int32_t x, std::int32_t y) {
    platform::Surface picture;
    picture.assign(platform::LoadPicture(file));
    platform::bitBlt(surface_.hDC(), x, y, picture.pixelWidth(), picture.pixelHeight(),
                     picture.hDC(), 0, 0, platform::RasterOp::SrcCopy);
  }

  void save(const std::string& file) const { platform::SavePicture(surface_, file); }

 private:
  platform::Surface surface_;
};

void drawScene(const std::string& pictures, const std::string& out) {
  auto form = std::make_shared<Form>(320, 200, platform::rgb(40, 90, 200));
  form->paintPicture(pictures + "/background.bmp", 0, 0);

  Pixmura px;  // a new control: SpriteOrder by time, no drawing target yet
  px.SetNewObject(form);
  px.SpriteOrder(ocOrderByNumber);
  px.LoadBitmap(1, pictures + "/red_tile.bmp");
  px.LoadBitmap(2, pictures + "/blue_tile.bmp");
  px.LoadSprite(1, pictures + "/ball.bmp");  // its mask is ball.msk
  px.ShowBitmap(2, 60, 50);
  px.ShowBitmap(1, 90, 80);                  // bitmap 1 lies above bitmap 2
  px.ShowSprite(1, 40, 40);
  px.ShowSprite(1, 100, 60);                 // moved: the background at (40, 40) is back

  // A sprite made from a picture: white becomes transparent.
  const std::string ship =
      (std::filesystem::path(out).parent_path() / "draw_scene_ship.bmp").string();
  px.ConvertToSprite(pictures + "/ship.bmp", ship);
  px.LoadSprite(2, ship);
  px.ShowSprite(2, 200, 110);

  try {
    px.ShowSprite(9, 0, 0);
  } catch (const platform::AutomationError& e) {
    std::printf("%d %s\n", e.Number(), e.Description().c_str());  // 1001 Sprite Nr. 9 doesn't exist!
  }
  form->save(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: draw_scene PICTURES OUT.bmp\n");
    return 2;
  }
  try {
    drawScene(argv[1], argv[2]);
    std::printf("wrote %s\n", argv[2]);
    return 0;
  } catch (const platform::AutomationError& e) {
    std::fprintf(stderr, "draw_scene: %d: %s\n", e.Number(), e.Description().c_str());
    return 1;
  }
}
