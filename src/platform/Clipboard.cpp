// The clipboard's one sink and the text last put.
#include "platform/Clipboard.h"

namespace eng::Clipboard {

namespace {
Sink& TheSink() {
    static Sink sink;
    return sink;
}
std::string& TheLast() {
    static std::string last;
    return last;
}
} // namespace

void SetSink(Sink sink) {
    TheSink() = std::move(sink);
}

void Put(const std::string& text) {
    TheLast() = text;
    if (TheSink()) TheSink()(text);
}

const std::string& Last() {
    return TheLast();
}

} // namespace eng::Clipboard
