// The JSON writer and the number texts: escaping, nesting, numbers, and what a reader makes of
// the result (nlohmann's reader and printf are the references).
#include "platform/Json.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <random>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/NumberText.h"

namespace {

std::string Quoted(std::string_view s) {
    std::string out;
    eng::AppendJsonString(out, s);
    return out;
}

// Copying the bytes with memcpy gives the float with exactly these bits without breaking the
// aliasing rules. Every pattern is accepted, so random input also yields infinities, NaNs and
// subnormals; a caller that can't use them must filter them.
float FloatOfBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The format must hold a star precision and one double, as in "%.*g". The star takes its int
// before the value, which is why digits is passed ahead of v.
std::string Printf(const char* format, double v, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, digits, v);
    return buf;
}

} // namespace

TEST(Json, TextsAreEscapedAndBrokenUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    // One replacement character stands for the longest piece that could still have begun a valid
    // sequence. E2 80 before x is such a piece and gives one, while in ED A0 80 the A0 can't
    // follow ED, so each of the three bytes gives its own. The control-byte row passes its length
    // because a plain literal would end at its leading NUL.
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
        {"\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80", "\"\xC3\xA9 \xE2\x80\x94 \xF0\x9F\x98\x80\""},
        {"\xFF", "\"\xEF\xBF\xBD\""},                                 // never a lead byte
        {"\x80x", "\"\xEF\xBF\xBDx\""},                               // a lone continuation byte
        {"\xC3", "\"\xEF\xBF\xBD\""},                                 // cut at the end
        {"\xE2\x80x", "\"\xEF\xBF\xBDx\""},                           // cut before a plain byte
        {"\xE2\x80\xC3\xA9", "\"\xEF\xBF\xBD\xC3\xA9\""},             // the breaking byte starts afresh
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                 // overlong
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a surrogate
        {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // past U+10FFFF
    };
    // The expected texts are the literals above. The reference dump only labels a failure, in pure
    // ASCII so that broken bytes stay legible.
    for (const Case& c : cases)
        EXPECT_EQ(Quoted(c.in), c.out)
            << nlohmann::json(c.in).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

TEST(Json, TextsMatchTheReferenceWriterOnAnyBytes) {
    // Bytes drawn mostly from around the UTF-8 boundaries, where the cases differ.
    const unsigned char pool[] = {'a',  '"',  '\\', 0x00, 0x1F, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                  0xC0, 0xC2, 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    // The fixed seed repeats the same strings on every run, so a failure can be reproduced.
    std::mt19937 random(27);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 6, enough for a whole four-byte sequence with stray bytes around
        // it.
        std::string s(random() % 7, ' ');
        for (char& c : s)
            c = static_cast<char>(pool[random() % sizeof pool]);
        // The third argument leaves valid multi-byte characters unescaped, as the writer under
        // test does, and the replace handler stops the reference from throwing on broken UTF-8.
        const std::string expected =
            nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ASSERT_EQ(Quoted(s), expected)
            << nlohmann::json(s).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    }
}

TEST(Json, NestedValuesReadBack) {
    eng::JsonWriter w;
    // The chain never writes a comma itself, so the separators come from the writer's own state.
    // The empty object and empty array inside "Rings" check that closing a container restores the
    // state of the one around it.
    w.BeginObject()
        .Field("name", "Pole (2)")
        .Field("active", true)
        .NullField("BlockConnectedPole")
        .Key("position")
        .BeginArray()
        .Value(0.5f)
        .Value(-1.25f)
        .Value(3.0f)
        .EndArray()
        .Key("Rings")
        .BeginArray()
        .BeginObject()
        .Field("slot", 0)
        .Field("Colour", "Red")
        .EndObject()
        .BeginObject()
        .EndObject()
        .BeginArray()
        .EndArray()
        .EndArray()
        .Key("frame")
        .Value(std::uint64_t(1) << 40)
        .Key("screen")
        .Raw("[390,844]")
        .EndObject();
    EXPECT_EQ(w.text(),
              R"j({"name":"Pole (2)","active":true,"BlockConnectedPole":null,"position":[0.5,-1.25,3.0],)j"
              R"j("Rings":[{"slot":0,"Colour":"Red"},{},[]],"frame":1099511627776,"screen":[390,844]})j");
    // With exceptions switched off, a parse error comes back as a discarded value, which the next
    // line turns into an ordinary test failure.
    const nlohmann::json back = nlohmann::json::parse(w.text(), nullptr, false);
    ASSERT_FALSE(back.is_discarded());
    EXPECT_EQ(back["position"][2].get<double>(), 3.0);
    // The text "3.0" keeps its fraction so that a reader sees a floating-point number; a bare 3
    // would be read as an integer.
    EXPECT_TRUE(back["position"][2].is_number_float());
    EXPECT_EQ(back["Rings"][0]["Colour"], "Red");
    EXPECT_EQ(back["frame"].get<std::uint64_t>(), std::uint64_t(1) << 40);
}

TEST(Json, NumbersAreShortAndReadBackAsTheSameValue) {
    struct Case {
        double v;
        bool isFloat;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // isFloat picks the overload. A float gets enough digits to read back as itself, so a third
    // becomes 0.33333334, whereas the double 0.1 + 0.2 is shortened to 0.3. Infinities and NaN
    // have no JSON form and become null.
    const Case cases[] = {
        {0.0, true, "0.0"},
        {-0.0, true, "-0.0"},
        {0.1, true, "0.1"},
        {0.123, true, "0.123"}, // a dump's rounded position
        {-2.5, true, "-2.5"},
        {1170.0, true, "1170.0"},
        {1.0 / 3.0, true, "0.33333334"},
        {0.7, true, "0.7"},
        {1.0f / 7.0f, true, "0.14285715"},
        {16777216.0, true, "16777216.0"},
        {3.0e38, true, "3e+38"},
        {1.0e-7, true, "1e-07"},
        {inf, true, "null"},
        {0.1 + 0.2, false, "0.3"},
        {1234.56789012345, false, "1234.56789012345"},
        {1e300, false, "1e+300"},
        {-inf, false, "null"},
        {std::numeric_limits<double>::quiet_NaN(), false, "null"},
    };
    for (const Case& c : cases) {
        eng::JsonWriter w;
        if (c.isFloat)
            w.Value(float(c.v));
        else
            w.Value(c.v);
        EXPECT_EQ(w.text(), c.text) << c.v;
    }
    // Every float reads back as itself.
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        const float f = FloatOfBits(std::uint32_t(random()));
        // These would be written as null, which the reader can't convert to a number.
        if (!std::isfinite(f)) continue;
        eng::JsonWriter w;
        w.Value(f);
        // The reader yields a double, so the result is narrowed again before it is compared with
        // the original float.
        ASSERT_EQ(float(nlohmann::json::parse(w.text()).get<double>()), f) << w.text();
    }
}

TEST(NumberText, GeneralFormIsPrintfs) {
    // The table gathers values where %g changes form or rounds. At six digits 0.0001 stays fixed
    // but 0.00001 becomes 1e-05, and 9999999 rounds up to 1e+07 yet prints in full at seven.
    // 0.3125 at three digits is an exact tie.
    const float table[] = {0,
                           1,
                           -1,
                           0.5,
                           1080,
                           137.5,
                           1e7,
                           9999999,
                           9999999.5,
                           99999995.0f,
                           0.0001,
                           0.00001,
                           2.5e-05,
                           123456789.0f,
                           1e-45,
                           3.4028e38,
                           1.0 / 3.0,
                           0.1f,
                           -0.0,
                           1.0625,
                           1234.5625,
                           0.3125,
                           1e15,
                           1e16,
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
    for (int digits : {1, 3, 6, 7, 9})
        for (float v : table)
            EXPECT_EQ(eng::GeneralText(v, digits), Printf("%.*g", v, digits)) << v << " " << digits;
    // Floats are exact to nine digits, whole ranges of them.
    std::mt19937 random(7);
    for (int i = 0; i < 50000; ++i) {
        // Non-finite patterns are not skipped here, so the spellings of infinities and NaNs are
        // compared with printf's too.
        const float f = FloatOfBits(std::uint32_t(random()));
        for (int digits : {7, 9})
            ASSERT_EQ(eng::GeneralText(f, digits), Printf("%.*g", f, digits)) << f;
    }
}

TEST(NumberText, PaddedIsPrintfs) {
    struct Case {
        long long v;
        int width;
        const char* text;
    };
    // The width is a minimum that counts the minus sign, with zeros going between sign and digits:
    // -5 at width 3 is "-05". Longer numbers are never cut, so 123 at width 2 stays whole.
    const Case cases[] = {{0, 2, "00"},
                          {7, 2, "07"},
                          {42, 2, "42"},
                          {123, 2, "123"},
                          {5, 4, "0005"},
                          {-5, 3, "-05"},
                          {-123, 2, "-123"},
                          {2027, 4, "2027"},
                          {9, 0, "9"},
                          {-9, 1, "-9"},
                          {1LL << 40, 1, "1099511627776"}};
    for (const Case& c : cases) {
        // The leading x shows that the function appends and leaves earlier text alone.
        std::string out = "x";
        eng::AppendPadded(out, c.v, c.width);
        EXPECT_EQ(out, std::string("x") + c.text) << c.v;
    }
}
