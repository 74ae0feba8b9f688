#pragma once
// The screen's twips per pixel, process-wide. 15 by default; tests set others.

namespace pixmura::platform::Screen {

float TwipsPerPixelX();
float TwipsPerPixelY();
void setTwipsPerPixel(float x, float y);

}  // namespace pixmura::platform::Screen
