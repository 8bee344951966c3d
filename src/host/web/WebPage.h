// What the game asks of the page around it: the console, the vibration API, the address's
// parameters, the loading screen, the canvas's place, the audio unlock and the test API.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ringlet::web {

void PageLog(bool error, const char* text);
// navigator.vibrate, once the player has touched the page (before that browsers refuse it
// with a console complaint).
void PageVibrate(int milliseconds);
// ?level=N of the page's address: N when it is a whole number from 1 to `levels`, else 0 (an
// error line says why when there was a parameter).
int PageLevelParameter(int levels);
// ?daily=DATE as given, if the address has it.
std::optional<std::string> PageDailyParameter();
// The page's address without its parameters.
std::string PageAddress();
void PageCopyToClipboard(const std::string& text);
// ?ad.KEY=VALUE parameters of the page's address as "KEY=VALUE" texts: the stand-in ad
// clients' settings (docs/scripting.md, Ads).
std::vector<std::string> PageAdParameters();
// Replaces the loading screen with a message; the game does not start.
void PageFail(const char* message);
// The loading screen goes; the page notes the time of the first drawn frame.
void PageFirstFrameDrawn();
// The canvas's box in CSS pixels (left, top, width, height) and the device pixel ratio.
void PageCanvasBox(double* box, double* pixelRatio);
// The safe-area insets the browser reports (env(safe-area-inset-*)), in CSS pixels: top,
// right, bottom, left. A page drawn under a notch (viewport-fit=cover) keeps its controls inside.
void PageSafeInsets(double* insets);
// pagehide reaches WebHost::OnPageHide (beforeunload is not sent on phones, pagehide is).
void PageWatchUnload();
// Resumes the audio contexts on the first touch, click or key (browsers start them suspended
// and let them run only from such a gesture).
void PageUnlockAudioOnGesture();
// window.ringlet: state(), polePoint(i), controls(), prefs() and friends, for tests and tools.
void PageInstallApi();

} // namespace ringlet::web
