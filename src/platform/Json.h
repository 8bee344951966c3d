// A JSON writer for the game's state dumps: objects, arrays, texts, booleans, integers and
// numbers, written straight into one text with no document built on the way.
#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Members and elements are written in the order given; a member of an object is a Key() and
// then its value (or Field(key, value) for both). Texts are written as UTF-8: a byte sequence
// that is not UTF-8 becomes U+FFFD, so whatever a stored value holds the text stays valid.
// Numbers that are not finite are written as null.
class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    JsonWriter& Null();
    JsonWriter& Value(bool v);
    JsonWriter& Value(std::string_view v);
    JsonWriter& Value(const char* v) { return Value(std::string_view(v)); }
    JsonWriter& Value(const std::string& v) { return Value(std::string_view(v)); }
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonWriter& Value(T v) {
        if constexpr (std::signed_integral<T>)
            return Signed(v);
        else
            return Unsigned(v);
    }
    // A float keeps the fewest digits that read back as the same float (0.1, not
    // 0.100000001490116); a double keeps 15 significant digits. Whole numbers keep a ".0".
    JsonWriter& Value(float v);
    JsonWriter& Value(double v);
    // A value already written as JSON.
    JsonWriter& Raw(std::string_view json);

    template <class T> JsonWriter& Field(std::string_view key, const T& v) {
        Key(key);
        return Value(v);
    }
    JsonWriter& NullField(std::string_view key) {
        Key(key);
        return Null();
    }

    const std::string& text() const { return out_; }
    std::string Take() { return std::move(out_); }

  private:
    void Separate();
    JsonWriter& Signed(long long v);
    JsonWriter& Unsigned(unsigned long long v);
    JsonWriter& Number(double v, int digits);

    std::string out_;
    bool comma_ = false; // a value came last: the next one needs a comma first
};

// v as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view v);

} // namespace eng
