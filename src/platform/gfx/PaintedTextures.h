// Textures of pictures painted by code: painted and uploaded the first time one is drawn, kept
// while the picture lives. Needs the GL context the renderer uses.
#pragma once
#include <vector>

#include "platform/PaintedPicture.h"

namespace eng::gfx {

class PaintedTextures {
  public:
    PaintedTextures() = default;
    ~PaintedTextures();
    PaintedTextures(const PaintedTextures&) = delete;
    PaintedTextures& operator=(const PaintedTextures&) = delete;

    // The texture of `picture` (0 for an empty one). Paints it when it is new.
    unsigned Get(const PaintedPictureRef& picture);
    // Whether the painted picture (already got) covers every pixel it is drawn over: nothing
    // drawn under it then shows.
    bool Opaque(const PaintedPictureRef& picture) const;
    // Frees the textures of pictures nobody holds any more.
    void DropUnused();
    size_t size() const { return textures_.size(); }

  private:
    struct Entry {
        const PaintedPicture* key = nullptr; // the address it was painted from
        std::weak_ptr<const PaintedPicture> picture;
        unsigned texture = 0;
        bool opaque = false;
    };
    // A dozen at most (the backdrops and their previews): a walk is as quick as a hash.
    std::vector<Entry> textures_;
    std::vector<Entry>::iterator Find(const PaintedPicture* key);
    std::vector<Entry>::const_iterator Find(const PaintedPicture* key) const;
};

} // namespace eng::gfx
