// The preference store, its saved text form and the file and memory back ends.
#include "Prefs.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <pwd.h>
#endif

#include "Log.h"
#include "NumberText.h"

namespace eng {

// ---------------------------------------------------------------------------------------------
// Saved text form
// ---------------------------------------------------------------------------------------------
namespace {

// First field of the saved text. SalvagePreferences also uses it to tell a header from a damaged
// first line.
constexpr std::string_view kHeader = "RINGLET-PREFS";
// A text with another number is refused whole, by decoding and salvaging alike, so raising it
// makes existing savings unreadable unless both learn the old form too.
constexpr int kVersion = 1;

// For each byte value, the remainder after its eight bits are shifted out, in the reflected
// CRC-32. Crc32() can then take a whole byte per step; the table is worked out while compiling.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

constexpr char kHex[] = "0123456789ABCDEF";

// Highest digit first and always eight of them, zeros included, because ParseHex32 takes no other
// length.
void AppendHex32(std::string& out, std::uint32_t v) {
    for (int shift = 28; shift >= 0; shift -= 4)
        out.push_back(kHex[(v >> shift) & 0xFu]);
}

// Upper case only, as written: each saving has exactly one spelling, so any changed byte is damage.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::uint32_t> ParseHex32(std::string_view s) {
    // The fixed length also means that eight digits of four bits fill v exactly, so the shift
    // below cannot lose any.
    if (s.size() != 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
        int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        v = (v << 4) | static_cast<std::uint32_t>(d);
    }
    return v;
}

// A space would split a field, a newline would end the line and a percent sign begins an escape,
// so none of them may stand as itself in a key or text. Control bytes and those from 0x7F up are
// escaped as well.
bool IsPlain(unsigned char b) {
    return b > 0x20 && b < 0x7F && b != '%';
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (unsigned char b : bytes) {
        if (IsPlain(b)) {
            out.push_back(static_cast<char>(b));
        } else {
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0xFu]);
        }
    }
}

// Undoes AppendEscaped: a%20b becomes "a b". A raw byte that AppendEscaped would have escaped, or
// a broken escape, refuses the whole field instead of giving a guess.
std::optional<std::string> Unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b == '%') {
            // Both digits must lie inside the field: a lone %4 has size 2, so 0 + 2 is already
            // past the end.
            if (i + 2 >= s.size()) return std::nullopt;
            int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if (IsPlain(b)) {
            out.push_back(static_cast<char>(b));
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Takes the whole field or nothing: 12x stops early and is refused, and a number too large for Int
// comes back as an error instead of wrapping. Leading spaces and a plus sign are refused too.
template <class Int> std::optional<Int> ParseDecimal(std::string_view s) {
    Int v{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// The header's revision field: "r" and a decimal number above 0.
std::optional<std::uint64_t> RevisionField(std::string_view field) {
    if (field.size() < 2 || field[0] != 'r') return std::nullopt;
    const auto n = ParseDecimal<std::uint64_t>(field.substr(1));
    // EncodePreferences leaves the field out for revision 0, so a written r0 cannot be a sound
    // header.
    if (!n || *n == 0) return std::nullopt;
    return n;
}

// Splits on single spaces; empty fields stay (an empty key or text is an empty field).
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t space = line.find(' ', start);
        // Two spaces in a row give an empty field between them. Without that an entry with an
        // empty text, which ends in a space, would have two fields and ParseEntry would refuse it.
        fields.push_back(line.substr(start, space == std::string_view::npos ? space : space - start));
        if (space == std::string_view::npos) break;
        start = space + 1;
    }
    return fields;
}

// One entry line: "<type> <key> <value>".
std::optional<std::pair<std::string, PreferenceValue>> ParseEntry(std::string_view line) {
    const auto fields = SplitFields(line);
    if (fields.size() != 3 || fields[0].size() != 1) return std::nullopt;
    auto key = Unescape(fields[1]);
    if (!key) return std::nullopt;
    PreferenceValue value;
    switch (fields[0][0]) {
    case 'i': {
        auto v = ParseDecimal<std::int32_t>(fields[2]);
        if (!v) return std::nullopt;
        value = *v;
        break;
    }
    // Floats travel as their bit pattern, so they come back exactly, with no rounding through
    // decimal text.
    case 'f': {
        auto bits = ParseHex32(fields[2]);
        if (!bits) return std::nullopt;
        float f;
        std::memcpy(&f, &*bits, sizeof f);
        value = f;
        break;
    }
    case 's': {
        auto v = Unescape(fields[2]);
        if (!v) return std::nullopt;
        value = std::move(*v);
        break;
    }
    default:
        return std::nullopt;
    }
    return std::make_pair(std::move(*key), std::move(value));
}

} // namespace

// Writes a header, one line per entry and an end line with the entry count and checksum. One
// integer level of 5 at revision 3 gives the lines "RINGLET-PREFS 1 r3", "i level 5" and "end 1"
// with eight hex digits. The same values and revision must give the same text, since Save()
// compares encodings to see whether values changed.
std::string EncodePreferences(const PreferenceMap& values, std::uint64_t revision) {
    std::string out;
    out.append(kHeader).append(" ").append(std::to_string(kVersion));
    if (revision > 0) out.append(" r").append(std::to_string(revision));
    out.push_back('\n');
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            out.append("i ");
            AppendEscaped(out, key);
            out.append(" ").append(std::to_string(*i));
        } else if (const auto* f = std::get_if<float>(&value)) {
            std::uint32_t bits;
            std::memcpy(&bits, f, sizeof bits);
            out.append("f ");
            AppendEscaped(out, key);
            out.push_back(' ');
            AppendHex32(out, bits);
        } else {
            out.append("s ");
            AppendEscaped(out, key);
            out.push_back(' ');
            AppendEscaped(out, std::get<std::string>(value));
        }
        out.push_back('\n');
    }
    // Taken before the end line is added, so it covers the header and entries with their newlines;
    // DecodePreferences sums exactly the same stretch.
    const std::uint32_t crc = Crc32(out);
    out.append("end ").append(std::to_string(values.size())).push_back(' ');
    AppendHex32(out, crc);
    out.push_back('\n');
    return out;
}

// All or nothing: the header and version come first, then the end line, then the checksum, and
// only then the entries. On failure values is empty and error says why; SalvagePreferences is
// there for picking out single lines.
DecodedPreferences DecodePreferences(std::string_view text) {
    DecodedPreferences result;
    auto fail = [&](std::string why) {
        result.values.clear();
        result.error = std::move(why);
        return result;
    };
    if (text.empty()) return fail("empty");

    const std::size_t headerEnd = text.find('\n');
    // Without a newline headerEnd is npos and the whole text counts as the header, so a file cut
    // right after its header is called truncated, not foreign.
    const std::string_view header = text.substr(0, headerEnd);
    const auto headerFields = SplitFields(header);
    if (headerFields.size() < 2 || headerFields.size() > 3 || headerFields[0] != kHeader)
        return fail("not a preference file");
    const auto version = ParseDecimal<int>(headerFields[1]);
    if (!version) return fail("not a preference file");
    // Tested before the end line and checksum, because another version may shape those differently
    // and would otherwise be reported as damage.
    if (*version != kVersion) return fail("unsupported version " + std::string(headerFields[1]));
    if (headerFields.size() == 3) {
        const auto revision = RevisionField(headerFields[2]);
        if (!revision) return fail("not a preference file");
        result.revision = *revision;
    }

    // Every saving ends with its end line and a newline; a cut anywhere loses or changes it.
    if (headerEnd == std::string_view::npos || text.back() != '\n') return fail("truncated");
    // Starts the search before the final newline to find the one that opens the last line. With a
    // header line alone nothing is found, npos + 1 wraps to 0, and the next test calls the text
    // truncated.
    const std::size_t lastStart = text.rfind('\n', text.size() - 2) + 1;
    if (lastStart <= headerEnd) return fail("truncated");
    const auto endFields = SplitFields(text.substr(lastStart, text.size() - 1 - lastStart));
    if (endFields.size() != 3 || endFields[0] != "end") return fail("truncated");
    const auto count = ParseDecimal<std::size_t>(endFields[1]);
    const auto crc = ParseHex32(endFields[2]);
    if (!count || !crc) return fail("bad end line");
    if (Crc32(text.substr(0, lastStart)) != *crc) return fail("bad checksum");

    std::size_t pos = headerEnd + 1;
    int lineNumber = 1;
    while (pos < lastStart) {
        ++lineNumber;
        const std::size_t eol = text.find('\n', pos);
        auto entry = ParseEntry(text.substr(pos, eol - pos));
        pos = eol + 1;
        if (!entry) return fail("bad line " + std::to_string(lineNumber));
        // emplace leaves an existing key alone and says so, which is how a repeated key is
        // noticed.
        if (!result.values.emplace(std::move(entry->first), std::move(entry->second)).second)
            return fail("duplicate key on line " + std::to_string(lineNumber));
    }
    if (result.values.size() != *count)
        return fail("entry count " + std::to_string(result.values.size()) + " where the end line says " +
                    std::to_string(*count));
    return result;
}

// Reads line by line with no regard to the checksum or the entry count, for texts that
// DecodePreferences has refused. Of two entries with one key the first stands. Lines that do not
// parse are listed by number, counting from 1.
SalvagedPreferences SalvagePreferences(std::string_view text) {
    SalvagedPreferences result;
    std::size_t pos = 0;
    int lineNumber = 0;
    while (pos < text.size()) {
        ++lineNumber;
        const std::size_t eol = text.find('\n', pos);
        const bool whole = eol != std::string_view::npos;
        const std::string_view line = text.substr(pos, whole ? eol - pos : std::string_view::npos);
        pos = whole ? eol + 1 : text.size();
        // The header and the end line carry no value; a line without its newline was cut. A
        // later version's lines may mean something else: none of them is taken.
        if (lineNumber == 1 && line.substr(0, kHeader.size()) == kHeader) {
            const auto fields = SplitFields(line);
            // The same header rules as in DecodePreferences; a first line that does not begin with
            // the header word at all is instead tried as an entry below.
            if (fields.size() >= 2 && fields.size() <= 3 && fields[0] == kHeader &&
                fields[1] == std::to_string(kVersion) && (fields.size() == 2 || RevisionField(fields[2])))
                continue;
            for (int n = 1; pos <= text.size() && n > 0; ++lineNumber) {
                result.droppedLines.push_back(lineNumber);
                const std::size_t next = text.find('\n', pos);
                if (next == std::string_view::npos) break;
                pos = next + 1;
            }
            return result;
        }
        // No entry can be lost by this: an entry has a single letter before its first space.
        if (whole && line.substr(0, 4) == "end ") continue;
        // A line cut short may still parse to a wrong value: "i level 12" could be what is left of
        // "i level 123". So a line without its newline is not even tried.
        auto entry = whole ? ParseEntry(line) : std::nullopt;
        if (!entry) {
            result.droppedLines.push_back(lineNumber);
            continue;
        }
        result.values.emplace(std::move(entry->first), std::move(entry->second));
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// File back end
// ---------------------------------------------------------------------------------------------
namespace {

// Reads errno, so it must run before any other call that may change it; the callers build the
// message first and close or unlink afterwards.
std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// "prefs.txt" gives ".", "/prefs.txt" gives "/" and "/a/prefs.txt" gives "/a", so the result can
// always be opened as a folder.
std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// mkdir -p; the folders are the user's own, so nobody else may look in.
bool MakeFolders(const std::string& folder, std::string& error) {
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash: "/a/b" makes "/a" and then "/a/b".
        // The last round finds no slash and takes the whole path.
        pos = folder.find('/', pos + 1);
        const std::string part = folder.substr(0, pos);
        if (part.empty()) continue;
        // A name that already exists is accepted without asking whether it is a folder; if it is a
        // plain file, creating something inside it fails later and is reported there.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = ErrnoText("cannot create folder", part);
            return false;
        }
    }
    return true;
}

// write may take fewer bytes than it was given, so the rest is offered again until none is left. A
// call broken off by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes text to a new file of its own in the same folder ("<path>.tmp-XXXXXX", created
// exclusively, so two writers never share one), syncs it and renames it over path; on failure
// the old file stands.
bool ReplaceFile(const std::string& path, std::string_view text, std::string& error) {
    std::string temp = path + ".tmp-XXXXXX";
    // mkstemp writes the name it chose into temp, so the messages, the rename and the unlink calls
    // below all mean the real file.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = ErrnoText("cannot create", temp);
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The temp file must be on disk before it takes the old file's name, or a power cut
    // could leave the new name pointing at an empty file.
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        error = ErrnoText("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // close can be the first to report a failed write, so it counts as one. The descriptor is not
    // closed again after a failure.
    if (::close(fd) != 0) {
        error = ErrnoText("cannot write", temp);
        ::unlink(temp.c_str());
        return false;
    }
    // Within one folder the rename swaps the files in a single step: a reader finds the old saving
    // or the new one, never a half-written one.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = ErrnoText("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// The file a path names once its symbolic links are followed (the last one may name a file
// that does not exist yet): a saving through a link replaces the link's target, and the link
// stays. A loop of links, or one too long, is left as it is for the rename to report.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        // One byte more than the link's reported length, so a target that has grown since fills
        // the buffer and is told from one that fits. Where the system reports no length, 255 is
        // tried.
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        // readlink adds no terminating zero and cuts silently, so a full buffer may hold only part
        // of the target; the link is then left as it is.
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder, not from the working directory:
        // /home/prefs.txt pointing to data/p.txt means /home/data/p.txt.
        path = target[0] == '/' ? target : ParentFolder(path) + "/" + target;
    }
    return path;
}

} // namespace

// The one lock of a preference file: flock on "<file>.lock" beside it, taken without waiting.
// Stores of one process on one file share it, so only another process is kept out.
class FileLock {
  public:
    // The map keeps weak references, so the lock lasts as long as some store holds it and is taken
    // anew after that. Sharing is needed: flock would refuse a second descriptor on the same file
    // even within this process.
    static std::shared_ptr<FileLock> Take(const std::string& lockPath) {
        static std::map<std::string, std::weak_ptr<FileLock>> held;
        if (auto lock = held[lockPath].lock()) return lock;
        auto lock = std::make_shared<FileLock>();
        lock->fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lock->fd_ >= 0 && ::flock(lock->fd_, LOCK_EX | LOCK_NB) == 0) {
            lock->ours_ = true;
        } else if (lock->fd_ >= 0 && errno == EWOULDBLOCK) {
            lock->ours_ = false;
        } else {
            // No lock to be had (a folder that cannot be written): nobody else can save there
            // either, and the saves will say so.
            lock->ours_ = true;
        }
        held[lockPath] = lock;
        return lock;
    }
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // Closing the descriptor gives up the flock, and the system does the same for a process that
    // is killed, so no stale lock can stay. The lock file itself is left in place.
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ours() const { return ours_; }

  private:
    int fd_ = -1;
    bool ours_ = false;
};

// The first setting that yields something wins: the file named outright, the XDG data folder,
// HOME, the user database, and at last a file in the working directory.
std::string DefaultPreferenceFilePath() {
    auto env = [](const char* name) -> std::string {
        const char* v = std::getenv(name);
        return v ? v : "";
    };
    if (std::string file = env("RINGLET_PREFS_FILE"); !file.empty()) return file;
    // Relative XDG paths are to be ignored, as the base-directory rules say.
    if (std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/')
        return xdg + "/ringlet/prefs.txt";
    std::string home = env("HOME");
#ifndef __EMSCRIPTEN__
    if (home.empty())
        if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
#endif
    if (home.empty()) return "ringlet-prefs.txt";
    return home + "/.local/share/ringlet/prefs.txt";
}

PreferenceFileBackend::PreferenceFileBackend(std::string path, const WallClock* clock)
    : path_(std::move(path)), clock_(clock) {}

PreferenceFileBackend::~PreferenceFileBackend() = default;

// The current saving can be opened through a link, so its path is used as given. The last good one
// lies beside the link's target, where Write() puts it, and so needs the links followed first.
std::string PreferenceFileBackend::PathOf(Copy copy) const {
    return copy == Copy::Current ? path_ : FollowLinks(path_) + ".last";
}

// The first call takes the lock and sweeps up; later calls repeat the same answer. The lock is
// named after the link's target, so two links to one file compete for one lock.
PreferenceBackend::Claim PreferenceFileBackend::Ownership() {
    if (!lock_) {
        const std::string target = FollowLinks(path_);
        const std::string folder = ParentFolder(target);
        std::string ignored;
        // A failure is not reported here: opening the lock file then fails as well, Take() counts
        // the lock as ours, and Write() meets the same folder error and reports it.
        MakeFolders(folder, ignored);
        lock_ = FileLock::Take(target + ".lock");
        if (lock_->ours()) {
            // Nobody else writes here: the temp files a killed save left behind can go.
            const std::string prefix = FileName(target) + ".tmp-";
            if (DIR* d = ::opendir(folder.c_str())) {
                // The names are gathered first and removed after the listing is closed, so the
                // folder does not change while it is being read.
                std::vector<std::string> stale;
                while (const dirent* entry = ::readdir(d))
                    if (std::string_view(entry->d_name).substr(0, prefix.size()) == prefix)
                        stale.emplace_back(folder + "/" + entry->d_name);
                ::closedir(d);
                for (const auto& f : stale)
                    ::unlink(f.c_str());
            }
        }
    }
    return lock_->ours() ? Claim::Ours : Claim::Another;
}

PreferenceBackend::ReadResult PreferenceFileBackend::Read(Copy copy) {
    const std::string path = PathOf(copy);
    ReadResult r;
    auto failed = [&](std::string why) {
        r.status = ReadResult::Status::Failed;
        r.text.clear();
        r.error = std::move(why);
        return r;
    };
    // Non-blocking, so a pipe in the file's place cannot hang the start.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that some part of the path is a plain file, so no saving can exist below
        // it either.
        if (errno == ENOENT || errno == ENOTDIR) return r; // Missing: a fresh store
        return failed(ErrnoText("cannot open", path));
    }
    struct stat info {};
    // Asks about the opened descriptor, not the path, so the answer holds for the very thing that
    // is read below. If fstat fails, info is still all zero and the message says "not a plain
    // file".
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return failed(path + (folder ? " is a folder" : " is not a plain file"));
    }
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const std::string why = ErrnoText("cannot read", path);
            ::close(fd);
            return failed(why);
        }
        r.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // An existing but empty file is Found with an empty text, which DecodePreferences refuses as
    // "empty"; only an absent file counts as missing.
    r.status = ReadResult::Status::Found;
    return r;
}

// Gives the base name, ".bad-", and a stamp of the form YYYYMMDD-HHMMSS. The padding keeps the
// stamp 15 characters long, which the sorting in SetAside() relies on. Without a clock the
// system's is used.
std::string DamagedCopyStem(const std::string& base, const WallClock* clock) {
    static const SystemWallClock systemClock;
    const DateTime t = (clock ? *clock : systemClock).Now();
    std::string name = base + ".bad-";
    AppendPadded(name, t.year, 4);
    for (int field : {t.month, t.day})
        AppendPadded(name, field, 2);
    name.push_back('-');
    for (int field : {t.hour, t.minute, t.second})
        AppendPadded(name, field, 2);
    return name;
}

// The last good saving is written before the current one is replaced, so a stop at any point
// between leaves a complete saving under one of the two names. A null lastGood leaves the ".last"
// file as it is.
bool PreferenceFileBackend::Write(std::string_view text, const std::string* lastGood, std::string& error) {
    const std::string target = FollowLinks(path_);
    const std::string folder = ParentFolder(target);
    if (!MakeFolders(folder, error)) return false;
    if (lastGood && !ReplaceFile(target + ".last", *lastGood, error)) return false;
    if (!ReplaceFile(target, text, error)) return false;
    // The renames live in the folder: sync it so the new names survive a power cut.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        error = ErrnoText("cannot open folder", folder);
        return false;
    }
    // If this fails the new text is already in place but may not outlast a power cut, so false is
    // returned and the store keeps its changes marked as unsaved.
    const bool synced = ::fsync(dir) == 0;
    if (!synced) error = ErrnoText("cannot sync folder", folder);
    ::close(dir);
    return synced;
}

// The text is not needed here: the file itself is renamed, which keeps every byte of it, and
// afterwards nothing stands under the current name.
PreferenceBackend::SetAsideResult PreferenceFileBackend::SetAside(std::string_view) {
    const std::string target = FollowLinks(path_);
    const std::string stem = DamagedCopyStem(target, clock_);
    // A second damage within the same second gets a name of its own too.
    std::string bad = stem;
    struct stat info {};
    // rename would silently replace an earlier copy, so a free name is looked for first: the stem,
    // then "-2", "-3" and so on. lstat also notices a link that points nowhere.
    for (int n = 2; ::lstat(bad.c_str(), &info) == 0; ++n)
        bad = stem + "-" + std::to_string(n);
    if (::rename(target.c_str(), bad.c_str()) != 0) return {false, ErrnoText("cannot rename", target)};

    // Only the newest few stay; their names sort by time.
    const std::string folder = ParentFolder(target);
    const std::string prefix = FileName(target) + ".bad-";
    std::vector<std::string> kept;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(d))
            if (std::string_view(entry->d_name).substr(0, prefix.size()) == prefix)
                kept.emplace_back(entry->d_name);
        ::closedir(d);
    }
    std::sort(kept.begin(), kept.end(), [&](const std::string& a, const std::string& b) {
        // "-2" after the same second's first copy: compare the stamps, then the numbers.
        const std::string_view sa(a), sb(b);
        // The stamp has eight digits of date, a dash and six of time, 15 characters in all.
        // Comparing it alone keeps the added numbers out of the order in time.
        const auto stampA = sa.substr(prefix.size(), 15), stampB = sb.substr(prefix.size(), 15);
        if (stampA != stampB) return stampA < stampB;
        // Within one second the shorter name is the earlier: "-2" comes before "-10", which plain
        // text order would turn round.
        if (a.size() != b.size()) return a.size() < b.size();
        return a < b;
    });
    // Written as a sum because the sizes are unsigned: kept.size() - kKeptDamaged would wrap to a
    // huge number when there are fewer files than that. The oldest come first in the list and are
    // the ones removed.
    for (std::size_t i = 0; i + kKeptDamaged < kept.size(); ++i)
        ::unlink((folder + "/" + kept[i]).c_str());
    return {true, bad};
}

// ---------------------------------------------------------------------------------------------
// Memory back end
// ---------------------------------------------------------------------------------------------
PreferenceBackend::ReadResult MemoryPreferenceBackend::Read(Copy copy) {
    ReadResult r;
    if (storage_->unreadable) {
        r.status = ReadResult::Status::Failed;
        r.error = "the memory store is set to fail reads";
        return r;
    }
    const auto& text = copy == Copy::Current ? storage_->text : storage_->lastGood;
    if (text) {
        r.status = ReadResult::Status::Found;
        r.text = *text;
    }
    return r;
}

bool MemoryPreferenceBackend::Write(std::string_view text, const std::string* lastGood, std::string& error) {
    if (storage_->refuseWrites) {
        error = "the memory store is set to refuse writes";
        return false;
    }
    // Kept only when given, as in the file back end, so an older last good saving outlives a save
    // that brings none.
    if (lastGood) storage_->lastGood = *lastGood;
    storage_->text = std::string(text);
    ++storage_->writes;
    return true;
}

// Clearing the text leaves the current saving missing, just as the rename does for a file.
PreferenceBackend::SetAsideResult MemoryPreferenceBackend::SetAside(std::string_view text) {
    storage_->setAside.emplace_back(text);
    storage_->text.reset();
    return {true, "memory (set aside " + std::to_string(storage_->setAside.size()) + ")"};
}

std::unique_ptr<PreferenceBackend> MakeDefaultPreferenceBackend() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserPreferenceBackend>();
#else
    return std::make_unique<PreferenceFileBackend>(DefaultPreferenceFilePath());
#endif
}

// ---------------------------------------------------------------------------------------------
// Store
// ---------------------------------------------------------------------------------------------
PreferenceStore::PreferenceStore(std::unique_ptr<PreferenceBackend> backend) : backend_(std::move(backend)) {
    // Before anything is read: a copy that is not the owner must not move the owner's files.
    CheckOwnership();
    // Load() may set canSave_ to false but never back to true, so what CheckOwnership() found
    // stands.
    Load();
}

void PreferenceStore::CheckOwnership() {
    // Once settled, the answer stays for the life of the store and the message below is logged
    // only once.
    if (owned_ || usedByAnother_) return;
    switch (backend_->Ownership()) {
    case PreferenceBackend::Claim::Ours:
        owned_ = true;
        break;
    case PreferenceBackend::Claim::Another:
        usedByAnother_ = true;
        canSave_ = false;
        Logger::Info("Another Ringlet is using this saving; this one will not save");
        break;
    case PreferenceBackend::Claim::Pending:
        // Neither flag is set, so the next Save() asks again.
        break;
    }
}

namespace {
using Copy = PreferenceBackend::Copy;
using Status = PreferenceBackend::ReadResult::Status;

std::string LineList(const std::vector<int>& lines) {
    std::string out;
    constexpr std::size_t kShown = 10;
    for (std::size_t i = 0; i < lines.size() && i < kShown; ++i)
        out += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > kShown) out += " and " + std::to_string(lines.size() - kShown) + " more";
    return out;
}
} // namespace

// A sound current saving is taken as it is and a damaged one goes to LoadDamaged(). One that is
// missing or cannot be read falls back on the last good saving, but only when it is missing may
// this store save again.
void PreferenceStore::Load() {
    auto current = backend_->Read(Copy::Current);
    if (current.status == Status::Found) {
        auto decoded = DecodePreferences(current.text);
        if (decoded.ok()) {
            values_ = std::move(decoded.values);
            revision_ = decoded.revision;
            // Keeps the exact bytes on disk: the next Save() hands them to the back end as the
            // last good saving.
            soundText_ = std::move(current.text);
            return;
        }
        LoadDamaged(current.text, decoded.error);
        return;
    }

    auto last = backend_->Read(Copy::LastGood);
    auto lastDecoded = last.status == Status::Found ? DecodePreferences(last.text) : DecodedPreferences{};
    const bool lastSound = last.status == Status::Found && lastDecoded.ok();
    if (current.status == Status::Missing) {
        // dirty_ is not touched, so a run that changes nothing creates no file.
        if (last.status == Status::Missing) return; // a fresh store
        if (!lastSound) {
            // Nothing to lose: the last good saving is only used in place of the current one.
            Logger::Error("Preferences in " + backend_->Describe() +
                          " are missing and the last good save in " + backend_->Describe(Copy::LastGood) +
                          " cannot be used (" +
                          (last.status == Status::Failed ? last.error : lastDecoded.error) +
                          "); starting with empty preferences");
            return;
        }
        values_ = std::move(lastDecoded.values);
        revision_ = lastDecoded.revision;
        // Makes the next Flush(), at the latest the one in the destructor, write the current
        // saving again. soundText_ is not set, so that save leaves the last good file alone.
        dirty_ = true;
        Logger::Error("Preferences in " + backend_->Describe() + " are missing; the last good save in " +
                      backend_->Describe(Copy::LastGood) + " is used");
        return;
    }

    // Unreadable is not damaged: the file may hold the player's progress, so it is neither
    // moved nor written over, and this run keeps its values in memory.
    canSave_ = false;
    std::string line = "Preferences in " + backend_->Describe() + " cannot be read (" + current.error + ")";
    if (lastSound) {
        values_ = std::move(lastDecoded.values);
        line += "; the last good save in " + backend_->Describe(Copy::LastGood) + " is used";
    }
    Logger::Error(line + "; playing on with preferences kept in memory only, nothing is written over it");
}

// Puts the damaged saving out of the way first, then fills the values from the last good one or,
// failing that, from the lines that still parse. The log line grows along the way and is written
// once at the end.
void PreferenceStore::LoadDamaged(const std::string& text, const std::string& why) {
    std::string line = "Preferences in " + backend_->Describe() + " are damaged (" + why + ")";
    // Moving the file would pull it away from the copy that owns it, so a store that does not own
    // the saving only reports.
    const auto aside = usedByAnother_
                           ? PreferenceBackend::SetAsideResult{false, "another Ringlet is using it"}
                           : backend_->SetAside(text);
    if (aside.kept) {
        line += ", kept as " + aside.where;
    } else {
        // The damaged copy is the only evidence of what the player had: it stays where it is.
        canSave_ = false;
        line += ", could not be kept aside (" + aside.where + ") and is not written over";
    }

    auto last = backend_->Read(Copy::LastGood);
    auto lastDecoded = last.status == Status::Found ? DecodePreferences(last.text) : DecodedPreferences{};
    if (last.status == Status::Found && lastDecoded.ok()) {
        values_ = std::move(lastDecoded.values);
        revision_ = lastDecoded.revision;
        // The last good text, not the damaged one, becomes the text that Save() may pass on, so a
        // damaged saving never takes the last good one's place.
        soundText_ = std::move(last.text);
        line += "; the last good save in " + backend_->Describe(Copy::LastGood) + " is used";
    } else {
        line += "; the last good save in " + backend_->Describe(Copy::LastGood) + " is " +
                (last.status == Status::Missing  ? std::string("missing")
                 : last.status == Status::Failed ? "unreadable (" + last.error + ")"
                                                 : "damaged too (" + lastDecoded.error + ")");
        // Whatever still parses, the current saving first, is better than level 1.
        SalvagedPreferences salvaged = SalvagePreferences(text);
        // Counted before the merge so that the log can tell the two sources apart. emplace in the
        // loop below then adds only keys the current saving did not yield.
        const std::size_t fromCurrent = salvaged.values.size();
        if (last.status == Status::Found)
            for (auto& [key, value] : SalvagePreferences(last.text).values)
                salvaged.values.emplace(key, std::move(value));
        values_ = std::move(salvaged.values);
        line += "; kept " + std::to_string(fromCurrent) + " entries that still read";
        if (values_.size() > fromCurrent)
            line += " and " + std::to_string(values_.size() - fromCurrent) + " more from the last good save";
        line += salvaged.droppedLines.empty()
                    ? std::string(", dropped no line")
                    : ", dropped line" + std::string(salvaged.droppedLines.size() > 1 ? "s " : " ") +
                          LineList(salvaged.droppedLines);
    }
    if (!canSave_) line += "; playing on with preferences kept in memory only";
    Logger::Error(line);
    // The recovered values are in memory only and the current file has been moved away, so they
    // need writing even if the game changes nothing more.
    dirty_ = canSave_;
}

// The last chance to write changes. A failure here can only be logged, so a host that must know
// the outcome should call Flush() itself first.
PreferenceStore::~PreferenceStore() {
    Flush();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // No conversion between types: a key holding the float 3 gives the default here, and the
    // stored float stays. GetFloat and GetString do the same.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// A new value may have another type than the old one and simply takes its place. Storing an equal
// value still marks the store as changed.
void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    auto it = values_.find(key);
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}
void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Says that the key exists, whatever its type, so a true here does not promise that a typed read
// finds more than its default.
bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key changes nothing and so must not cause a save; DeleteAll() always
    // marks the store as changed.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save() {
    // A claim that was pending when the store was made may be settled by now, and if another copy
    // won it, canSave_ turns false before anything is written.
    CheckOwnership();
    // Said once: when the saving could not be read, or when another copy turned out to own it.
    if (!canSave_) return false;
    const bool revisions = backend_->KeepsRevisions();
    if (revisions) {
        // Another copy saved since this one last read or wrote: its saving is newer than
        // anything this one could write, so it is taken instead.
        auto stored = backend_->Read(Copy::Current);
        auto decoded = stored.status == Status::Found ? DecodePreferences(stored.text) : DecodedPreferences{};
        // A stored text that is damaged or unreadable does not stop the save. An equal revision is
        // this store's own: at 4 it writes over 4 but takes over 5, giving up its unsaved changes.
        if (stored.status == Status::Found && decoded.ok() && decoded.revision > revision_) {
            values_ = std::move(decoded.values);
            revision_ = decoded.revision;
            soundText_ = std::move(stored.text);
            dirty_ = false;
            Logger::Info("Preferences in " + backend_->Describe() +
                         " were saved meanwhile by another Ringlet; those newer ones are used");
            return true;
        }
    }
    const std::uint64_t revision = revisions ? revision_ + 1 : 0;
    // Carries the new revision, so it could never equal the saving on disk; the comparison below
    // therefore encodes the values once more under the old revision.
    std::string text = EncodePreferences(values_, revision);
    std::string error;
    // The saving on disk becomes the last good one, unless it holds these very values already.
    const bool sameValues =
        soundText_ && *soundText_ == (revisions ? EncodePreferences(values_, revision_) : text);
    // Points into soundText_, so soundText_ must stay as it is until the back end has returned.
    const std::string* lastGood = soundText_ && !sameValues ? &*soundText_ : nullptr;
    if (!backend_->Write(text, lastGood, error)) {
        // Only the first failure in a row is logged. dirty_, revision_ and soundText_ keep their
        // state, so a later Flush() tries again from the same footing.
        if (!lastSaveFailed_)
            Logger::Error("Preferences could not be saved to " + backend_->Describe() + " (" + error +
                          "); they are kept in memory and saved again later");
        lastSaveFailed_ = true;
        return false;
    }
    if (lastSaveFailed_) Logger::Info("Preferences saved again to " + backend_->Describe());
    lastSaveFailed_ = false;
    // Only after a successful write does this text count as the saving on disk, and with it the
    // new revision.
    soundText_ = std::move(text);
    revision_ = revision;
    dirty_ = false;
    return true;
}

// True also when there was nothing to write. Save() itself writes even when nothing has changed,
// so this is the cheaper call for regular use.
bool PreferenceStore::Flush() {
    return dirty_ ? Save() : true;
}

} // namespace eng
