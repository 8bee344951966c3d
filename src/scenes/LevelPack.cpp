// Unpacking the embedded level set: each level's fields written as the compact level text that
// ParseLevel reads, so the game checks and reads the packed set as it does the files.
#include "scenes/LevelPack.h"

#include <string_view>

namespace {

class Reader {
  public:
    explicit Reader(std::span<const unsigned char> bytes) : bytes_(bytes) {}
    // Past the end every read is 0 and the reader is spent: a cut pack loses its last levels,
    // never reads beyond itself.
    int Byte() {
        if (at_ >= bytes_.size()) {
            spent_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    std::string Text() {
        const int n = Byte();
        if (at_ + size_t(n) > bytes_.size()) {
            spent_ = true;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), size_t(n));
        at_ += size_t(n);
        return text;
    }
    bool spent() const { return spent_; }

  private:
    std::span<const unsigned char> bytes_;
    size_t at_ = 0;
    bool spent_ = false;
};

void Number(std::string& out, std::string_view key, int value) {
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

void Move(std::string& out, int from, int to) {
    out += '[';
    out += std::to_string(from);
    out += ',';
    out += std::to_string(to);
    out += ']';
}

} // namespace

LevelPack::LevelPack(std::span<const unsigned char> bytes) {
    Reader in(bytes);
    std::vector<std::string> colours(size_t(in.Byte()));
    for (std::string& colour : colours)
        colour = '"' + in.Text() + '"';
    auto colour = [&](int index) -> const std::string& {
        static const std::string kNone = "\"\""; // refused by the parser as no colour
        return size_t(index) < colours.size() ? colours[size_t(index)] : kNone;
    };
    const int count = in.Byte() * 256 + in.Byte();
    names_.reserve(size_t(count) * 2);
    for (int level = 0; level < count && !in.spent(); ++level) {
        std::string fileName = in.Text();
        std::string t = "{\"name\":\"" + in.Text() + '"';
        Number(t, "NumberOfColor", in.Byte());
        Number(t, "NumberOfChildInPole", in.Byte());
        const int flags = in.Byte();
        t += flags & 1 ? ",\"hiidenRings\":true" : ",\"hiidenRings\":false";
        t += flags & 2 ? ",\"Training\":true" : ",\"Training\":false";
        Number(t, "extraPoleSlots", in.Byte());
        t += ",\"poles\":[";
        const int poles = in.Byte();
        for (int p = 0; p < poles; ++p) {
            t += p ? ",{\"capacity\":" : "{\"capacity\":";
            t += std::to_string(in.Byte());
            t += ",\"rings\":[";
            const int rings = in.Byte();
            for (int r = 0; r < rings; ++r) {
                if (r) t += ',';
                const int ring = in.Byte();
                if (ring & 128) {
                    t += "{\"colour\":" + colour(ring & 127);
                    t += ",\"cover\":" + colour(in.Byte()) + '}';
                } else {
                    t += colour(ring);
                }
            }
            t += "]}";
        }
        t += ']';
        if (const int blockers = in.Byte(); blockers > 0) {
            t += ",\"blockers\":[";
            for (int b = 0; b < blockers; ++b) {
                t += b ? ",{\"FirstPole\":" : "{\"FirstPole\":";
                t += std::to_string(in.Byte());
                Number(t, "SecondPole", in.Byte());
                Number(t, "index", in.Byte());
                t += '}';
            }
            t += ']';
        }
        if (flags & 4) {
            t += ",\"tutorialGuide\":";
            const int from = in.Byte();
            Move(t, from, in.Byte());
        }
        if (flags & 8) Number(t, "par", in.Byte());
        if (flags & 16) {
            t += ",\"solution\":[";
            const int moves = in.Byte();
            for (int m = 0; m < moves; ++m) {
                if (m) t += ',';
                const int move = in.Byte();
                Move(t, move / 16, move % 16);
            }
            t += ']';
        }
        t += '}';
        if (in.spent()) break;
        names_.push_back(std::move(fileName));
        names_.push_back(std::move(t));
    }
    // The views are taken once every string has its place.
    for (size_t i = 0; i + 1 < names_.size(); i += 2)
        views_.push_back({names_[i], names_[i + 1]});
}
