// The shader texts the module keeps: comments, indentation and blank lines gone, every line
// that the compiler or its preprocessor reads kept as a line of its own.
#include <gtest/gtest.h>

#include <string>

#include "platform/gfx/GlslText.h"

namespace {

std::string Squeezed(std::string_view in) {
    std::string out(eng::gfx::SqueezeGlsl(in, nullptr), '\0');
    eng::gfx::SqueezeGlsl(in, out.data());
    return out;
}

TEST(GlslText, CommentsIndentationAndBlankLinesGoLinesStay) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"\n\n  \n", ""},
        {"void main() {\n    gl_FragColor = vec4(1.0);\n}\n",
         "void main() {\ngl_FragColor = vec4(1.0);\n}\n"},
        {"uniform vec2 u_grow; // reach, in pixels\n", "uniform vec2 u_grow;\n"},
        {"    // a whole line of comment\nfloat x;", "float x;\n"},
        {"#ifdef EDGE\n  #define K 2\n#endif\n", "#ifdef EDGE\n#define K 2\n#endif\n"},
        {"vec3  n =\t a  /  b;  \r\n", "vec3 n = a / b;\n"},
        {"float a = 1.0;// no blank before\n", "float a = 1.0;\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Squeezed(c.in), c.out) << c.in;
}

TEST(GlslText, TheCompiledTextIsTheSqueezedSource) {
    constexpr const char* text = eng::gfx::Glsl<R"(
// lights
uniform vec3 u_eye;   // where the camera is
void main() {
    gl_Position = vec4(u_eye, 1.0);
}
)">;
    EXPECT_STREQ(text, "uniform vec3 u_eye;\nvoid main() {\ngl_Position = vec4(u_eye, 1.0);\n}\n");
}

} // namespace
