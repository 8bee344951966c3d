// The hosts' one option table: each option once with its help, each host taking its own rows,
// and the pages that list or use options saying the same as the table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/app/HostOptions.h"

using namespace ringlet::app;

namespace {

// Reads a file below RINGLET_SOURCE_DIR, or below the working directory when that is unset. A file
// that can't be opened gives an empty string, which the callers take as the signal to skip.
std::string ReadSource(const std::string& path) {
    const char* dir = std::getenv("RINGLET_SOURCE_DIR");
    std::ifstream in(std::string(dir ? dir : ".") + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name, then a space and the argument only if the row has one. The argument must point to a
// string, empty for a plain flag, since its first character is read.
std::string Spelled(const HostOption& row) {
    return std::string(row.name) + (*row.argument ? " " : "") + row.argument;
}

// A row's hosts are bits, so one row can belong to several hosts. The set drops the table's order,
// which lets a page list the options in any order.
std::set<std::string> Rows(HostKind host) {
    std::set<std::string> out;
    for (const HostOption& row : HostOptionTable())
        if (row.hosts & host) out.insert(Spelled(row));
    return out;
}

bool Takes(HostKind host, const std::string& name) {
    for (const HostOption& row : HostOptionTable())
        if ((row.hosts & host) && name == row.name) return true;
    return false;
}

} // namespace

TEST(HostOptions, EachOptionIsOneRowWithItsHelpAndJoinsItsHostsUsage) {
    std::set<std::string> names;
    for (const HostOption& row : HostOptionTable()) {
        // Insert reports false in its second member when the name is already there, which is how a
        // repeated row shows.
        EXPECT_TRUE(names.insert(row.name).second) << "twice in the table: " << row.name;
        EXPECT_EQ(std::string(row.name).rfind("--", 0), 0u) << row.name;
        EXPECT_NE(*row.help, '\0') << row.name;
        EXPECT_NE(row.hosts & kEveryHost, 0u) << row.name << " belongs to no host";
        for (HostKind host : {kHeadless, kDesktop}) {
            const std::string usage = HostUsage(host);
            // The spaces around the spelling make it match as a whole entry, so an option whose
            // name merely begins another's isn't taken as listed.
            const bool listed = usage.find("  " + Spelled(row) + " ") != std::string::npos &&
                                usage.find(row.help) != std::string::npos;
            // Comparing the two truths checks both directions: a host's own row must be in its
            // usage, and a row of the other host must not be.
            EXPECT_EQ(listed, (row.hosts & host) != 0) << row.name << " in the usage of host " << host;
        }
    }
}

TEST(HostOptions, EachHostTakesItsOwnRowsAndRefusesTheOthers) {
    struct Case {
        HostKind host;
        std::vector<std::string> args;
        const char* error; // empty: taken
    };
    // The -h case shows that asking for help doesn't stop the parsing: the unknown option after it
    // is still refused. The second clock case names a day that February doesn't have.
    const Case cases[] = {
        {kHeadless,
         {"--seconds", "2", "--trace", "--clock", "03/04/2030 05:06:07", "--ad", "rewarded.watch=5"},
         ""},
        {kHeadless, {"--size", "390x844"}, "unknown option --size"},
        {kHeadless, {"--prefs", "p.txt"}, ""},
        {kDesktop, {"--seconds", "2"}, "unknown option --seconds"},
        {kDesktop,
         {"--script", "s.script", "--quit-after", "2"},
         "--quit-after is for runs without a script"},
        {kHeadless, {"--ad", "rewarded.fill=3"}, "ad setting rewarded.fill takes a fill rate from 0 to 1"},
        {kHeadless, {"--clock", "02/30/2030 00:00:00"}, "--clock takes"},
        {kHeadless, {"-h", "--bogus"}, "unknown option --bogus"},
        {kEveryHost, {"--help"}, ""},
    };
    for (const Case& c : cases) {
        for (HostKind host : {kHeadless, kDesktop}) {
            // The case's host is a mask, so a kEveryHost case runs once for each host and the
            // others for one only.
            if (!(c.host & host)) continue;
            HostOptions o;
            std::string error;
            const bool ok = ParseHostOptions(host, c.args, o, error);
            EXPECT_EQ(ok, !*c.error) << c.args[0] << ": " << error;
            if (*c.error) {
                EXPECT_NE(error.find(c.error), std::string::npos) << error;
            }
        }
    }
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions(
        kHeadless, {"--ad", "consent.region=eea", "--ad", "rewarded.watch=5", "--seed", "3"}, o, error));
    // A repeated --ad adds to the list in the order given instead of replacing the earlier
    // setting.
    EXPECT_EQ(o.adSettings, (std::vector<std::string>{"consent.region=eea", "rewarded.watch=5"}));
    EXPECT_EQ(o.seed, 3u);
}

// docs/scripting.md's table of `ringlet`'s options: its first column is the table's rows.
TEST(HostOptions, TheScriptingPageListsEveryOptionOfTheHeadlessHostAndNoOther) {
    const std::string text = ReadSource("docs/scripting.md");
    if (text.empty()) GTEST_SKIP() << "docs/scripting.md is not reachable from this test";
    std::set<std::string> documented;
    std::istringstream lines(text);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        // Each second-level heading opens or closes the section. A "###" heading doesn't match the
        // prefix, so subsections stay inside it.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Running `ringlet`";
        if (!inSection || line.rfind("| `--", 0) != 0) continue;
        // The prefix before the dashes is three characters long. In "| `--trace` |" the closing
        // backtick is at 10, so 10 - 3 = 7 characters are taken: "--trace".
        documented.insert(line.substr(3, line.find('`', 3) - 3));
    }
    EXPECT_EQ(documented, Rows(kHeadless));
}

// Every option the README's and the scripting page's commands give a host is one that host takes.
TEST(HostOptions, TheCommandsThePagesShowUseOnlyOptionsOfTheirHost) {
    int commands = 0;
    for (const char* page : {"README.md", "docs/scripting.md"}) {
        const std::string text = ReadSource(page);
        if (text.empty()) GTEST_SKIP() << page << " is not reachable from this test";
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // The space that ends each program name keeps the headless one from matching inside
            // "ringlet-desktop".
            for (const auto& [program, host] :
                 {std::pair<std::string, HostKind>{"src/host/ringlet-desktop ", kDesktop},
                  std::pair<std::string, HostKind>{"src/host/ringlet ", kHeadless}}) {
                const size_t at = line.find(program);
                if (at == std::string::npos) continue;
                ++commands;
                // The command runs to the end of its code span or to the next command.
                std::string command = line.substr(at + program.size());
                // A missing end mark gives npos, the largest value, so min picks whichever mark is
                // present, and with neither the rest of the line is kept.
                command = command.substr(0, std::min(command.find('`'), command.find("&&")));
                std::istringstream words(command);
                for (std::string w; words >> w;) {
                    // Words without the two dashes, such as an option's argument, are passed over.
                    if (w.rfind("--", 0) == 0) {
                        EXPECT_TRUE(Takes(host, w)) << page << ": " << w << " in " << line;
                    }
                }
            }
        }
    }
    // Without this, pages whose commands no longer match the program names would pass with nothing
    // checked.
    EXPECT_GT(commands, 3);
}
