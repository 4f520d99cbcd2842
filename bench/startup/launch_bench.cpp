// Start-up benchmark driver: launches two programs alternately, each with
// KP7Z_EXIT_AFTER_FIRST_PAINT=1 so that it prints `first-paint-ns <N>` (steady clock) and quits
// after painting its main window. Reports per program the median time from spawn to first
// paint and the median peak RSS, then the ratios of the first program to the second.

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Global environment array of POSIX, walked by probeEnvironment to build each child's environment.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// Set to 1 in every child; any entry of the same name already in this process's environment is
// dropped first, so the child sees exactly one.
constexpr std::string_view ProbeVariable = "KP7Z_EXIT_AFTER_FIRST_PAINT";
// Prefix of the stdout line the child must print; the rest of that line must be decimal digits
// only, e.g. "first-paint-ns 5123400000".
constexpr std::string_view ProbeLine = "first-paint-ns ";
// One deadline, counted from just before the spawn, covers both reading the pipes and reaping the
// child.
constexpr auto LaunchTimeout = std::chrono::seconds(30);
// Only printed beside the ratio row; the exit status does not depend on it.
constexpr double TargetRatio = 1.30;

// One successful launch: milliseconds from spawn to first paint, and peak resident memory in MiB.
struct Sample
{
    double milliseconds = 0;
    double mebibytes = 0;
};

// samples holds only timed launches that succeeded; warm-up launches are not kept.
struct Program
{
    std::string path;
    std::string name;
    std::vector<Sample> samples;
};

// "/opt/x/kp7z" gives "kp7z"; a path with no slash is returned whole.
std::string baseName(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::vector<std::string> probeEnvironment()
{
    std::vector<std::string> result;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        // Only an exact "NAME=" entry is dropped; a longer name sharing the prefix, such as
        // NAME_2=..., is kept because the character after the prefix is not '='.
        if (!(text.starts_with(ProbeVariable) && text.size() > ProbeVariable.size() &&
              text[ProbeVariable.size()] == '='))
            result.emplace_back(text);
    }
    result.emplace_back(std::string(ProbeVariable) + "=1");
    return result;
}

// The last few lines of what the child wrote to stderr, to explain a failure.
std::string tail(const std::string &text)
{
    // Trailing newlines are ignored; empty or all-newline text yields an empty string, so the
    // error gets no stderr section.
    const std::size_t last = text.find_last_not_of('\n');
    if (last == std::string::npos)
        return {};
    std::size_t start = last + 1;
    // Walks back over at most six newlines. For "a\nb\n": last is 2, start 3, then 1, then 0, so
    // both lines are kept.
    for (int lines = 0; lines < 6 && start > 0; ++lines) {
        const std::size_t newline = text.rfind('\n', start - 1);
        start = newline == std::string::npos ? 0 : newline;
    }
    if (text[start] == '\n')
        ++start;
    std::string result = "\n    child stderr:";
    // end is clamped to last + 1 so the final line is printed without the trailing newlines.
    for (std::size_t at = start; at <= last;) {
        const std::size_t end = std::min(text.find('\n', at), last + 1);
        result += "\n      " + text.substr(at, end - at);
        at = end + 1;
    }
    return result;
}

// Scans line by line and returns the first line that parses completely; a line with anything after
// the digits, such as a carriage return, is skipped and the search goes on.
std::optional<long long> firstPaintNs(const std::string &output)
{
    std::size_t at = 0;
    while (at < output.size()) {
        const auto end = std::min(output.find('\n', at), output.size());
        const std::string_view line(output.data() + at, end - at);
        if (line.starts_with(ProbeLine)) {
            long long value = 0;
            const auto digits = line.substr(ProbeLine.size());
            const auto [rest, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value);
            if (error == std::errc() && rest == digits.data() + digits.size())
                return value;
        }
        at = end + 1;
    }
    return std::nullopt;
}

// Reads both pipes until they close or the deadline passes. Returns false on timeout.
bool drain(int outFd, int errFd, std::string &out, std::string &err, Clock::time_point deadline)
{
    // Both pipes are read together, since reading only one could leave the child blocked writing
    // to the other once its pipe buffer fills. A closed pipe gets fd -1, which poll ignores.
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string *buffers[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        // The extra millisecond covers the rounding down of duration_cast, so poll does not wake
        // just short of the deadline.
        const int ready = poll(fds, 2, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno == EINTR)
            continue;
        // Zero means poll timed out; any other error is also reported to the caller as a timeout.
        if (ready <= 0)
            return false;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char chunk[4096];
            // A read of 0 is end of file; an error other than EINTR also retires that pipe, while
            // EINTR leaves it open for the next poll.
            const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
            if (got > 0) {
                buffers[i]->append(chunk, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

// Waits for the child until the deadline, then kills it. Returns false on timeout.
bool reap(pid_t pid, int &status, rusage &usage, Clock::time_point deadline)
{
    for (;;) {
        // Polled with WNOHANG every millisecond so the deadline can be enforced; wait4 fills usage
        // with this child's own resource use, including its peak RSS.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid)
            return true;
        if (done < 0 && errno != EINTR)
            return true; // Nothing left to wait for; status is reported as-is.
        // After SIGKILL a blocking wait collects the child so no zombie is left behind.
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

std::optional<Sample> launch(const Program &program, std::string &error)
{
    int outPipe[2];
    int errPipe[2];
    // Close-on-exec keeps the read ends out of the child; dup2 in the child makes descriptors 1
    // and 2 without that flag, so they survive the exec.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return std::nullopt;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Stdin comes from /dev/null so the child cannot wait on terminal input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);

    std::vector<std::string> environment = probeEnvironment();
    std::vector<char *> envp;
    // envp points into the strings of environment, which must stay alive until the spawn returns.
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program.path;
    // argv[0] is the path as given; posix_spawnp searches PATH when it contains no slash.
    char *argv[] = {path.data(), nullptr};

    pid_t pid = 0;
    // Taken before the spawn, so the spawn's own cost counts toward the measured time.
    const Clock::time_point started = Clock::now();
    const int spawnError = posix_spawnp(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write ends, or drain would never see end of file when the child
    // exits.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawnError != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        error = "cannot start: " + std::string(std::strerror(spawnError));
        return std::nullopt;
    }

    const Clock::time_point deadline = started + LaunchTimeout;
    std::string out;
    std::string err;
    const bool drained = drain(outPipe[0], errPipe[0], out, err, deadline);
    int status = 0;
    rusage usage{};
    // A drain timeout kills the child at once; reap then finds its deadline already passed and
    // only collects it.
    if (!drained)
        kill(pid, SIGKILL);
    const bool exited = reap(pid, status, usage, deadline);
    close(outPipe[0]);
    close(errPipe[0]);

    if (!drained || !exited) {
        error = "timed out after 30 s and was killed" + tail(err);
        return std::nullopt;
    }
    if (WIFSIGNALED(status)) {
        error = "killed by signal " + std::to_string(WTERMSIG(status)) + tail(err);
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "exited with status " + std::to_string(WEXITSTATUS(status)) + tail(err);
        return std::nullopt;
    }
    const auto paintedNs = firstPaintNs(out);
    if (!paintedNs) {
        error = "exited without printing a first-paint-ns line" + tail(err);
        return std::nullopt;
    }
    // The child's number is compared with this clock's epoch: started at 5,000,000,000 ns and
    // painted at 5,123,400,000 gives 123.4 ms.
    const long long startedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(started.time_since_epoch()).count();
    if (*paintedNs < startedNs) {
        error = "first-paint-ns lies before the launch; is it the steady clock?";
        return std::nullopt;
    }
    // On Linux ru_maxrss is in kilobytes, so 51200 becomes 50.0 MiB.
    return Sample{static_cast<double>(*paintedNs - startedNs) / 1e6,
                  static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// An even count averages the middle two: {3,1,4,2} sorts to 1,2,3,4 and gives 2.5. main calls it
// only with non-empty lists.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Status 2 marks a usage error, unlike the 1 for failed launches.
int usage(const char *self)
{
    std::fprintf(stderr, "usage: %s [--runs N] PROGRAM_A PROGRAM_B\n", self);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 5;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        // "--runs" given as the last argument falls through to the dash check below and is a usage
        // error.
        if (arg == "--runs" && i + 1 < argc) {
            const std::string_view value(argv[++i]);
            const auto [rest, error] =
                std::from_chars(value.data(), value.data() + value.size(), runs);
            // Rejects trailing characters such as "5x", as well as zero and negative counts.
            if (error != std::errc() || rest != value.data() + value.size() || runs < 1)
                return usage(argv[0]);
        } else if (arg.starts_with("-")) {
            return usage(argv[0]);
        } else {
            // The first program given becomes the numerator of both ratios.
            programs.push_back({std::string(arg), baseName(std::string(arg)), {}});
        }
    }
    if (programs.size() != 2)
        return usage(argv[0]);

    int failures = 0;
    // Prints each launch to stderr; keep is false for warm-ups. Failures are counted, not fatal
    // here.
    auto run = [&failures](Program &program, const char *what, bool keep) {
        std::string error;
        const auto sample = launch(program, error);
        if (!sample) {
            ++failures;
            std::fprintf(stderr, "FAILED %s of %s: %s\n", what, program.path.c_str(),
                         error.c_str());
            return false;
        }
        std::fprintf(stderr, "%-8s %-24s %9.1f ms %8.1f MiB\n", what, program.name.c_str(),
                     sample->milliseconds, sample->mebibytes);
        if (keep)
            program.samples.push_back(*sample);
        return true;
    };

    // One untimed launch each so that both start from a warm file cache.
    for (Program &program : programs) {
        // A failing warm-up ends the benchmark at once, while timed failures are only counted and
        // left out.
        if (!run(program, "warm-up", false))
            return 1;
    }
    // Alternate the order (A B, B A, ...) so neither program always follows the other.
    for (int i = 0; i < runs; ++i) {
        const std::string what = "run " + std::to_string(i + 1);
        // With five runs the order is A B, B A, A B, B A, A B, so A goes first three times.
        const int first = i % 2;
        run(programs[first], what.c_str(), true);
        run(programs[1 - first], what.c_str(), true);
    }

    // Name column at least 16 wide, or the longest name plus two spaces.
    std::size_t width = 16;
    for (const Program &program : programs)
        width = std::max(width, program.name.size() + 2);
    const int nameWidth = static_cast<int>(width);

    std::printf("\nmedian of %d runs", runs);
    if (failures > 0)
        std::printf(" (%d failed launches left out)", failures);
    std::printf("\n");
    std::printf("%-*s%18s%17s\n", nameWidth, "program", "first paint (ms)", "peak RSS (MiB)");
    // A zero stays for a program without samples, which suppresses the ratio row below.
    double time[2] = {0, 0};
    double memory[2] = {0, 0};
    for (int p = 0; p < 2; ++p) {
        const Program &program = programs[static_cast<std::size_t>(p)];
        if (program.samples.empty()) {
            std::printf("%-*s%18s%17s\n", nameWidth, program.name.c_str(), "failed", "failed");
            continue;
        }
        std::vector<double> ms;
        std::vector<double> mib;
        for (const Sample &sample : program.samples) {
            ms.push_back(sample.milliseconds);
            mib.push_back(sample.mebibytes);
        }
        time[p] = median(ms);
        memory[p] = median(mib);
        std::printf("%-*s%18.1f%17.1f\n", nameWidth, program.name.c_str(), time[p], memory[p]);
    }
    if (time[0] > 0 && time[1] > 0 && memory[0] > 0 && memory[1] > 0) {
        std::printf("%-*s%18.2f%17.2f   (target <= %.2f)\n", nameWidth, "ratio", time[0] / time[1],
                    memory[0] / memory[1], TargetRatio);
    }

    // Any failed timed launch makes the exit status 1 even though medians were printed.
    if (failures > 0) {
        std::fprintf(stderr, "%d launch(es) failed\n", failures);
        return 1;
    }
    return 0;
}
