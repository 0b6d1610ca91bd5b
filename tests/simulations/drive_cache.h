// Generated drives kept in the build tree, so that the tables which replay
// the same drive (ZK7's and ZR7's, one drive under several faults, the tests
// of one suite, each a process of its own) run the writer once. An entry is
// keyed by the writer's arguments and by the sources it runs, so that a
// changed writer is never read from an old entry. The writer fills a folder
// of its own, which is renamed into place whole: a reader sees a finished
// entry or none. A lock file per entry keeps two processes from making the
// same drive at once; its wait is bounded.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace drivecache {

// The files of one drive: the recording, its truth rows and, when asked
// for, its states.
struct Drive
{
    std::string recording, truth, states;
};

constexpr double kLockSeconds = 600.0;  // the slowest drive takes about a minute

inline uint64_t fnv1a(const std::string& text, uint64_t hash = 14695981039346656037ull)
{
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

inline std::string read_text(const std::string& path)
{
    std::ifstream     in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The writer and every module it imports, with the interpreter: what makes
// the bytes of a drive.
inline const std::string& sources()
{
    static const std::string text = [] {
        namespace fs = std::filesystem;
        const fs::path           root = fs::path(TL_SOURCE_DIR) / "tests";
        std::vector<std::string> files = {(root / "emulator" / "norv_codec.py").string()};
        for (const char* folder : {"simulations/trajectory", "simulations/zk7"})
            for (const auto& entry : fs::directory_iterator(root / folder))
                if (entry.path().extension() == ".py")
                    files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        std::string all = TL_PYTHON_PATH;
        for (const std::string& f : files)
            all += "\n" + f + "\n" + read_text(f);
        return all;
    }();
    return text;
}

inline std::string run_command(const std::string& command)
{
    std::string out;
    FILE*       pipe = popen(command.c_str(), "r");
    if (!pipe)
        return "popen failed";
    char   buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, n);
    return pclose(pipe) == 0 ? out : "FAILED\n" + out;
}

// Holds an entry's lock file while it lives.
class Lock
{
public:
    explicit Lock(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {}
    ~Lock()
    {
        if (m_fd >= 0)
            ::close(m_fd);  // releases the lock
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    // "" once held, or why not within kLockSeconds.
    std::string take(const std::string& path)
    {
        if (m_fd < 0)
            return "the drive cache's lock " + path + " did not open: " + std::strerror(errno);
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kLockSeconds);
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return "the drive cache's lock " + path + ": " + std::strerror(errno);
            if (std::chrono::steady_clock::now() > until)
                return "waited " + std::to_string(int(kLockSeconds)) + " s for the drive cache's lock " + path +
                       " (another test making the same drive)";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return "";
    }

private:
    int m_fd;
};

// The drive the writer makes with `arguments` (all but its output files),
// with its states when asked: made now or read from the cache. "" or what
// failed.
inline std::string drive(const std::string& arguments, bool with_states, Drive& out)
{
    namespace fs             = std::filesystem;
    const std::string key    = arguments + (with_states ? " --states" : "");
    char              name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(fnv1a(key, fnv1a(sources()))));
    const fs::path cache = fs::path(TL_BINARY_DIR) / "drive-cache";
    const fs::path entry = cache / name;
    out.recording        = (entry / "drive.bin").string();
    out.truth            = (entry / "truth.bin").string();
    out.states           = with_states ? (entry / "states.bin").string() : "";
    const fs::path keyed = entry / "arguments";
    std::error_code error;
    fs::create_directories(cache, error);
    if (error)
        return "the drive cache " + cache.string() + " could not be made: " + error.message();
    const auto finished = [&]() -> std::string {
        if (!fs::exists(keyed))
            return "missing";
        return read_text(keyed.string()) == key ? "" : "the drive cache's entry " + entry.string() + " holds " +
                                                           read_text(keyed.string()) + ", not " + key;
    };
    std::string found = finished();
    if (found != "missing")
        return found;
    Lock              lock((entry.string() + ".lock"));
    const std::string held = lock.take(entry.string() + ".lock");
    if (!held.empty())
        return held;
    found = finished();  // made while this process waited
    if (found != "missing")
        return found;
    std::string partial = entry.string() + ".partial-XXXXXX";
    if (!::mkdtemp(partial.data()))
        return "the drive cache's folder " + partial + " could not be made: " + std::strerror(errno);
    const fs::path    into   = partial;
    const std::string writer = std::string(TL_SOURCE_DIR) + "/tests/simulations/trajectory/recording_writer.py";
    std::string       failed = run_command(std::string(TL_PYTHON_PATH) + " " + writer + " --out '" +
                                           (into / "drive.bin").string() + "' --truth '" + (into / "truth.bin").string() +
                                           "'" + (with_states ? " --states '" + (into / "states.bin").string() + "'" : "") +
                                           arguments + " 2>&1");
    if (failed.empty()) {
        std::ofstream(into / "arguments", std::ios::binary) << key;
        if (!fs::exists(into / "arguments") || fs::file_size(into / "arguments") != key.size())
            failed = "the drive cache's entry " + into.string() + " could not be written";
        else if (::rename(partial.c_str(), entry.c_str()) != 0)
            failed = "the drive cache's entry " + entry.string() + " could not be put in place: " + std::strerror(errno);
    }
    if (!failed.empty())
        fs::remove_all(into, error);
    return failed;
}

}  // namespace drivecache
