// The system clipboard: the host installs how text reaches it (the browser's clipboard, the
// window's); without one the text is only kept, which the headless host's scripts read back.
#pragma once
#include <functional>
#include <string>

namespace eng::Clipboard {

using Sink = std::function<void(const std::string& text)>;
void SetSink(Sink sink);
// Puts the text on the clipboard.
void Put(const std::string& text);
// The text last put, whatever the host did with it.
const std::string& Last();

} // namespace eng::Clipboard
