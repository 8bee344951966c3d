// The scene drawn into the window, and its screenshots.
#include "DesktopView.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ringlet::desktop {

bool DesktopView::Init(const app::AppDesc& app, std::string& error) {
    // The renderer paints its picture atlas as it starts: the pictures go in first.
    if (app.registerPictures) app.registerPictures();
    if (!renderer_.Init()) {
        error = "the renderer could not start (see the error line above)";
        return false;
    }
    return true;
}

void DesktopView::Draw(eng::Engine& engine) {
    drawer_.Build(engine, frame_);
    renderer_.Render(frame_);
}

void DesktopView::Redraw() {
    renderer_.Render(frame_);
}

std::vector<std::uint8_t> DesktopView::Pixels() const {
    std::vector<std::uint8_t> px = eng::gfx::GlRenderer::ReadPixels(frame_.width, frame_.height);
    for (size_t i = 3; i < px.size(); i += 4)
        px[i] = 255;
    return px;
}

bool DesktopView::WritePng(const std::string& path, std::string& error) const {
    const std::vector<std::uint8_t> px = Pixels();
    if (px.empty() ||
        !stbi_write_png(path.c_str(), frame_.width, frame_.height, 4, px.data(), frame_.width * 4)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

} // namespace ringlet::desktop
