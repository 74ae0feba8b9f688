// Uses the installed library as its users do: a control, a bitmap, a target.
#include <pixmura/pixmura.hpp>

#include <cstdio>
#include <memory>

int main() {
  auto control = std::make_unique<pixmura::Pixmura>();
  control->SpriteOrder(pixmura::ocOrderByNumber);
  try {
    control->ShowBitmap(1, 0, 0);
  } catch (const pixmura::platform::AutomationError& e) {
    std::printf("%d %s\n", e.Number(), e.Description().c_str());
    return control->SpriteOrder() == pixmura::ocOrderByNumber ? 0 : 1;
  }
  return 1;
}
