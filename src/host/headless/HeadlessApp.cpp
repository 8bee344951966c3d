// The headless front end's two kinds of run.
#include "HeadlessApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "HeadlessHost.h"
#include "host/app/HostOptions.h"
#include "host/app/ScriptedApp.h"
#include "host/runner/ScriptRunner.h"

namespace ringlet::headless {

int RunHeadless(const std::vector<std::string>& args, app::AppDesc app,
                std::function<void(std::string_view)> print) {
    // Line by line, so what was printed is out even when a sanitizer or a signal ends the run.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    app::HostOptions o;
    std::string error;
    if (!app::ParseHostOptions(app::kHeadless, args, o, error) || !app::ApplyHostOptions(o, app, error)) {
        std::fprintf(stderr, "ringlet: %s\n%s", error.c_str(), app::HostUsage(app::kHeadless).c_str());
        return script::kUnreadable;
    }
    if (o.help) {
        std::fputs(app::HostUsage(app::kHeadless).c_str(), stdout);
        return 0;
    }
    if (!o.prefsFile)
        if (const char* env = std::getenv("RINGLET_HEADLESS_PREFS"); env && *env) o.prefsFile = env;

    script::ScriptHooks hooks;
    app::InstallAppHooks(app, hooks);
    if (o.commands) {
        const std::string help = script::ScriptRunner::Help(hooks);
        if (print)
            print(help);
        else
            std::fputs(help.c_str(), stdout);
        return script::kPassed;
    }

    HeadlessOptions ho;
    ho.seed = o.seed;
    ho.prefsFile = o.prefsFile;
    if (o.clock) ho.clockStart = *o.clock;
    ho.trace = o.trace;
    ho.print = std::move(print);
    ho.installScenes = [&app](eng::Engine& e) { app::InstallApp(e, app); };
    HeadlessHost host(std::move(ho));
    script::ScriptRunner runner(host, hooks);

    // What starts: what the command line says, or (without a script) the boot scene. A script
    // without either starts from nothing loaded.
    if (app.start.scene || app.start.level || !o.script) {
        const std::string why = app::OpenStart(host.engine(), app);
        if (!why.empty()) {
            host.Print(app.start.level ? "FAIL " + *app.start.level + ": " + why : "FAIL: " + why);
            return script::kFailed;
        }
    }

    if (o.script) return runner.RunFile(*o.script);

    const int frames = int(std::lround(o.seconds / HeadlessHost::kStep));
    if (!runner.RunFrames(frames, error)) {
        host.Print("FAIL " + error);
        return script::kFailed;
    }
    host.engine().Quit();
    return script::kPassed;
}

} // namespace ringlet::headless
