// Painted pictures as GL textures.
#include "platform/gfx/PaintedTextures.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

namespace eng::gfx {

PaintedTextures::~PaintedTextures() {
    for (Entry& entry : textures_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
}

std::vector<PaintedTextures::Entry>::iterator PaintedTextures::Find(const PaintedPicture* key) {
    return std::find_if(textures_.begin(), textures_.end(), [key](const Entry& e) { return e.key == key; });
}

std::vector<PaintedTextures::Entry>::const_iterator PaintedTextures::Find(const PaintedPicture* key) const {
    return std::find_if(textures_.begin(), textures_.end(), [key](const Entry& e) { return e.key == key; });
}

// A cached texture is returned without being bound, while a new one is left bound to
// GL_TEXTURE_2D, so a caller has to bind the result itself before drawing. A null picture, a side
// of zero or less or a missing painter gives 0 and leaves the cache as it was.
unsigned PaintedTextures::Get(const PaintedPictureRef& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0 || !picture->paint) return 0;
    auto it = Find(picture.get());
    if (it != textures_.end()) {
        // Same address, same picture only while the one we painted is alive.
        if (!it->picture.expired()) return it->texture;
        // The painted picture has died and a new one stands at its address: the stale entry goes
        // first, so that Find meets one entry per address.
        if (it->texture) glDeleteTextures(1, &it->texture);
        textures_.erase(it);
    }
    const int w = picture->width, h = picture->height;
    std::vector<std::uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
    picture->paint(rgba, w, h);
    // The painter gets the vector itself and may resize it, while glTexImage2D reads w x h x 4
    // bytes. Nothing is stored after a mismatch, so the next Get paints again.
    if (rgba.size() != size_t(w) * size_t(h) * 4) return 0;

    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Any size: WebGL 1 allows no mipmaps and no repeat on a texture whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One alpha byte (3, 7, 11, ...) below 255 settles it and ends the scan.
    bool opaque = true;
    for (size_t i = 3; i < rgba.size() && opaque; i += 4)
        opaque = rgba[i] == 255;
    // The reference kept here is weak, so the cache does not keep a picture alive.
    textures_.push_back({picture.get(), picture, tex, opaque});
    return tex;
}

bool PaintedTextures::Opaque(const PaintedPictureRef& picture) const {
    auto it = picture ? Find(picture.get()) : textures_.end();
    return it != textures_.end() && !it->picture.expired() && it->opaque;
}

void PaintedTextures::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->picture.expired()) {
            if (it->texture) glDeleteTextures(1, &it->texture);
            // erase hands back the entry after the removed one; stepping on as well would skip it.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace eng::gfx
