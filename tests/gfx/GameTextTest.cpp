// Every text the game's code can show has a glyph in the baked atlas: the string
// literals of src/ are read and each character looked up, so a new text with a character the
// atlas lacks (an accent, a dash, a symbol) fails here rather than showing a "?" on a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gfx/Font.h"

using eng::gfx::FontAtlas;

namespace {

struct Literal {
    std::string text; // escapes decoded
    int line = 0;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The string literals of one C++ source, comments, character literals and #include lines
// skipped, escapes decoded; raw strings kept as written.
std::vector<Literal> Literals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    size_t i = 0;
    auto lineStart = [&](size_t at) {
        size_t s = src.rfind('\n', at == 0 ? 0 : at - 1);
        s = s == std::string::npos ? 0 : s + 1;
        while (s < at && (src[s] == ' ' || src[s] == '\t'))
            ++s;
        return s;
    };
    while (i < src.size()) {
        const char c = src[i];
        if (c == '\n') {
            ++line, ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (src.compare(i, 2, "/*") == 0) {
            const size_t end = src.find("*/", i + 2);
            for (size_t k = i; k < std::min(end, src.size()); ++k)
                line += src[k] == '\n';
            i = end == std::string::npos ? src.size() : end + 2;
        } else if (c == '#' && lineStart(i) == i && src.compare(i, 8, "#include") == 0) {
            i = src.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            // A character literal (a digit separator follows a digit and is skipped above).
            for (++i; i < src.size() && src[i] != '\''; ++i)
                if (src[i] == '\\') ++i;
            ++i;
        } else if (c == 'R' && src.compare(i, 2, "R\"") == 0 &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(src[i - 1])))) {
            const size_t open = src.find('(', i);
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = src.find(close, open);
            Literal lit{src.substr(open + 1, end - open - 1), line};
            for (char k : lit.text)
                line += k == '\n';
            out.push_back(lit);
            i = end + close.size();
        } else if (c == '"') {
            Literal lit{"", line};
            for (++i; i < src.size() && src[i] != '"'; ++i) {
                if (src[i] != '\\') {
                    lit.text += src[i];
                    continue;
                }
                const char e = src[++i];
                if (e == 'x') {
                    int v = 0;
                    while (i + 1 < src.size() && HexDigit(src[i + 1]) >= 0)
                        v = v * 16 + HexDigit(src[++i]);
                    lit.text += static_cast<char>(v);
                } else if (e >= '0' && e <= '7') {
                    int v = e - '0';
                    for (int n = 0; n < 2 && i + 1 < src.size() && src[i + 1] >= '0' && src[i + 1] <= '7';
                         ++n)
                        v = v * 8 + (src[++i] - '0');
                    lit.text += static_cast<char>(v);
                } else {
                    const char* from = "ntr0\\\"'?ab";
                    const char* to = "\n\t\r\0\\\"'?\a\b";
                    const char* at = std::char_traits<char>::find(from, 10, e);
                    lit.text += at ? to[at - from] : e;
                }
            }
            out.push_back(lit);
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

// Characters that may stand in a literal without being drawn: line and field breaks of logs
// and files.
bool Layout(char c) {
    return c == '\n' || c == '\t' || c == '\r' || c == '\0';
}

// Texts that are never drawn whole and hold a character outside the atlas, with the reason.
struct Exemption {
    const char* file;
    const char* text;
};
constexpr Exemption kExempt[] = {
    // The moves line the scripts read; the panel draws it in parts, the dot as a picture.
    {"src/level/LevelScore.cpp", " \xC2\xB7 Par "},
    // U+FFFD in the state dumps, for bytes that are not UTF-8; dumps are read, never drawn.
    {"src/platform/Json.cpp", "\xEF\xBF\xBD"},
};

bool Exempt(const std::string& file, const std::string& text) {
    for (const Exemption& e : kExempt)
        if (file == e.file && text == e.text) return true;
    return false;
}

const FontAtlas& Font() {
    static FontAtlas f;
    static bool ok = f.Build();
    EXPECT_TRUE(ok);
    return f;
}

} // namespace

TEST(GameText, LiteralsAreReadAsTheCompilerReadsThem) {
    const auto lits = Literals("// \"no\"\nint a = 'x'; /* \"no\" */ f(\"a\\x41\\n\", R\"(b\"c)\", 1'000);\n"
                               "#include \"no.h\"\ng(\"\\303\\251\");\n");
    ASSERT_EQ(lits.size(), 3u);
    EXPECT_EQ(lits[0].text, "aA\n");
    EXPECT_EQ(lits[0].line, 2);
    EXPECT_EQ(lits[1].text, "b\"c");
    EXPECT_EQ(lits[2].text, "\xC3\xA9");
    EXPECT_EQ(lits[2].line, 4);
}

TEST(GameText, EveryCharacterOfTheGamesTextsIsInTheAtlas) {
    const FontAtlas& font = Font();
    ASSERT_TRUE(font.built());
    const char* dir = std::getenv("RINGLET_SOURCE_DIR");
    const std::filesystem::path root = dir ? dir : RINGLET_SOURCE_DIR;
    int files = 0, literals = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string file = std::filesystem::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        for (const Literal& lit : Literals(text.str())) {
            ++literals;
            std::string drawn;
            for (char c : lit.text)
                if (!Layout(c)) drawn += c;
            if (!font.Covers(drawn) && !Exempt(file, lit.text))
                ADD_FAILURE() << file << ":" << lit.line << ": \"" << lit.text
                              << "\" has a character the font lacks";
        }
    }
    // The walk found the game's sources.
    EXPECT_GT(files, 100);
    EXPECT_GT(literals, 1000);
}
