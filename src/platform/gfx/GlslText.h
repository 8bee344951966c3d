// Shader texts as the module keeps them: without their comments, indentation and blank lines.
#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace eng::gfx {

// Writes `in` with every `//` comment, every line's leading and trailing blanks and every empty
// line left out, and each run of blanks inside a line as one space; lines stay lines, so the
// preprocessor's reads as before. Returns the length; writes nothing when `out` is null.
constexpr size_t SqueezeGlsl(std::string_view in, char* out) {
    size_t n = 0;
    bool blank = true, spaced = false;
    for (size_t i = 0; i <= in.size(); ++i) {
        const char c = i < in.size() ? in[i] : '\n';
        if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i + 1 < in.size() && in[i + 1] != '\n')
                ++i; // the comment, up to its line's end
            continue;
        }
        if (c == '\n') {
            if (!blank) {
                if (out) out[n] = '\n';
                ++n;
            }
            blank = true;
            spaced = false;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            spaced = !blank;
        } else {
            if (spaced) {
                if (out) out[n] = ' ';
                ++n;
                spaced = false;
            }
            if (out) out[n] = c;
            ++n;
            blank = false;
        }
    }
    return n;
}

// A string literal as a template argument.
template <size_t N> struct GlslSource {
    char text[N]{};
    consteval GlslSource(const char (&s)[N]) {
        for (size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

template <GlslSource S> struct SqueezedGlsl {
    static constexpr size_t size = SqueezeGlsl(std::string_view(S.text, sizeof S.text - 1), nullptr);
    static constexpr std::array<char, size + 1> text = [] {
        std::array<char, size + 1> out{};
        SqueezeGlsl(std::string_view(S.text, sizeof S.text - 1), out.data());
        return out;
    }();
};

// Glsl<R"(...)"> is the squeezed text, made when the game is compiled.
template <GlslSource S> inline constexpr const char* Glsl = SqueezedGlsl<S>::text.data();

} // namespace eng::gfx
