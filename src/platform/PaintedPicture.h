// A picture painted by code while the game runs (a backdrop, a preview of one), on demand.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A renderer asks for the pixels the first time it draws the picture and keeps its texture for
// as long as the picture lives; a host that draws nothing never paints it. Share one picture
// between every scene that shows it, so it is painted and uploaded once.
struct PaintedPicture {
    int width = 0, height = 0;
    // Fills `rgba` (width x height x 4 bytes, top row first, premultiplied alpha).
    std::function<void(std::vector<std::uint8_t>& rgba, int width, int height)> paint;
};
using PaintedPictureRef = std::shared_ptr<const PaintedPicture>;

} // namespace eng
