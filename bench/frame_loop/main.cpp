// bench_frame_loop: the cost of the frame loop with many small behaviours, and the launch time.
//
// Each component updates every frame (adds the frame's delta to a timer and compares it) and, once per
// second of game time, asks for a delayed call of 0.5 s and resumes a routine that waits 1 s. Phases are
// staggered so that about N/60 components do their once-a-second work in any one frame. Every case runs in
// a fresh process so peaks and heap growth do not mix.
//
// Usage:
//   bench_frame_loop                      all cases, a table and one greppable line per case
//   bench_frame_loop --run N [--warmup W] [--frames F]   one case in this process (for profilers)
//   bench_frame_loop --launch             launch to the end of the first frame, in this process
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kCases[] = {100, 1000, 10000};
constexpr int kDefaultWarmup = 120;
constexpr int kDefaultFrames = 600;
constexpr int kLaunchRuns = 5;
constexpr double kTargetUsPerComponent = 0.08;
constexpr double kTargetBytesPerComponent = 1024;
constexpr double kTargetLaunchMs = 20;

// Work done in the measured frames, to show the load really ran.
long gDelayedCalls = 0;
long gResumes = 0;

class Ticker : public hs::Component {
  public:
    explicit Ticker(float phase) : phase_(phase), timer_(phase) {}

    void Start() override { StartCoroutine(Loop()); }
    void Update() override {
        timer_ += hs::Time::deltaTime();
        if (timer_ >= 1.0f) {
            timer_ -= 1.0f;
            Invoke(&Ticker::Fire, 0.5f);
        }
    }
    void Fire() { ++gDelayedCalls; }

  private:
    hs::Routine Loop() {
        co_await hs::WaitForSeconds{1.0f - phase_};
        for (;;) {
            co_await hs::WaitForSeconds{1.0f};
            ++gResumes;
        }
    }

    float phase_;
    float timer_;
};

int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// A "VmXxx:  123 kB" figure of /proc/self/status, in KiB.
long StatusKiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    size_t keyLength = std::strlen(key);
    while (std::getline(in, line)) {
        if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength && line[keyLength] == ':')
            return std::strtol(line.c_str() + keyLength + 1, nullptr, 10);
    }
    return -1;
}

size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// Milliseconds from the kernel's record of the process start to now; the record has clock-tick
// resolution (usually 10 ms), so this only bounds what the monotonic figures show.
double MsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    // Fields after the name start at 3 (state); starttime is field 22.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    double startSeconds = std::strtod(field.c_str(), nullptr) / static_cast<double>(sysconf(_SC_CLK_TCK));
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return (static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - startSeconds) * 1000.0;
}

double Microseconds(SteadyClock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// ---- the cases, each run in its own process ------------------------------------------------------------

int RunCase(int n, int warmup, int frames) {
    hs::Runtime& rt = hs::Runtime::Get();
    rt.RunFrame();  // the empty runtime's own lists exist before the baseline
    long rssBefore = StatusKiB("VmRSS");
    size_t heapBefore = HeapInUse();

    for (int i = 0; i < n; ++i) {
        float phase = static_cast<float>(i % 60) / 60.0f;
        hs::GameObject::Create("Ticker")->AddComponent<Ticker>(phase);
    }
    long rssCreated = StatusKiB("VmRSS");
    size_t heapCreated = HeapInUse();

    // The first frame starts every routine; after a second each component has a delayed call pending too.
    for (int i = 0; i < warmup; ++i) rt.RunFrame();
    long rssWarm = StatusKiB("VmRSS");
    size_t heapWarm = HeapInUse();

    gDelayedCalls = 0;
    gResumes = 0;
    std::vector<double> us(static_cast<size_t>(frames));
    for (auto& u : us) {
        auto begin = SteadyClock::now();
        rt.RunFrame();
        u = Microseconds(SteadyClock::now() - begin);
    }
    double mean = 0;
    for (double u : us) mean += u;
    mean /= frames;
    std::sort(us.begin(), us.end());
    double p95 = us[static_cast<size_t>(std::max(0, (frames * 95 + 99) / 100 - 1))];

    std::printf(
        "frame_loop N=%d us_per_frame=%.2f p95_us_per_frame=%.2f us_per_component=%.4f "
        "bytes_per_component=%.0f "
        "bytes_per_component_created=%.0f heap_bytes_per_component=%.0f "
        "heap_bytes_per_component_created=%.0f "
        "peak_kib=%ld rss_before_kib=%ld frames=%d delayed_calls=%ld resumes=%ld expected_each=%ld\n",
        n, mean, p95, mean / n, (rssWarm - rssBefore) * 1024.0 / n, (rssCreated - rssBefore) * 1024.0 / n,
        static_cast<double>(heapWarm - heapBefore) / n, static_cast<double>(heapCreated - heapBefore) / n,
        StatusKiB("VmHWM"), rssBefore, frames, gDelayedCalls, gResumes, static_cast<long>(n) * frames / 60);
    return 0;
}

int RunLaunch(SteadyClock::time_point mainStart, int64_t execNs) {
    hs::Runtime::Get().RunFrame();
    int64_t endNs = MonotonicNs();
    double mainToFrame = Microseconds(SteadyClock::now() - mainStart);
    double fromStart = MsSinceProcessStart();
    std::printf("frame_loop launch main_to_frame_us=%.1f exec_to_frame_us=%.1f starttime_to_frame_ms=%.0f\n",
                mainToFrame, execNs > 0 ? (endNs - execNs) / 1000.0 : -1.0, fromStart);
    return 0;
}

// ---- the driver of the cases ---------------------------------------------------------------------------

using Figures = std::map<std::string, std::string>;

// Runs this program again with `args` and returns its output line split into key=value pairs. The
// child stamps the monotonic clock just before exec, so its launch figure includes exec and loading.
Figures RunChild(std::vector<std::string> args) {
    Figures figures;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return figures;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        for (auto& a : args) {
            if (a == "@now") a = std::to_string(MonotonicNs());
        }
        std::vector<char*> argv;
        std::string self = "bench_frame_loop";
        argv.push_back(self.data());
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream words(out);
    std::string word;
    while (words >> word) {
        size_t eq = word.find('=');
        if (eq != std::string::npos) figures[word.substr(0, eq)] = word.substr(eq + 1);
    }
    figures["line"] = out.substr(0, out.find('\n'));
    return figures;
}

double Number(const Figures& f, const char* key) {
    auto it = f.find(key);
    return it == f.end() ? -1 : std::strtod(it->second.c_str(), nullptr);
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

int RunAll() {
    std::printf("Frame loop, fixed clock 1/60 s, %d warm-up + %d measured frames; one object per component\n",
                kDefaultWarmup, kDefaultFrames);
    std::printf("\n%8s %12s %12s %12s %12s %12s %10s %12s\n", "N", "us/frame", "p95 us", "us/comp",
                "B/comp rss", "B/comp heap", "peak KiB", "calls/resumes");
    std::vector<Figures> cases;
    for (int n : kCases) {
        Figures f = RunChild({"--run", std::to_string(n)});
        cases.push_back(f);
        std::printf("%8d %12.1f %12.1f %12.4f %12.0f %12.0f %10.0f %7.0f/%-7.0f (expected %.0f each)\n", n,
                    Number(f, "us_per_frame"), Number(f, "p95_us_per_frame"), Number(f, "us_per_component"),
                    Number(f, "bytes_per_component"), Number(f, "heap_bytes_per_component"),
                    Number(f, "peak_kib"), Number(f, "delayed_calls"), Number(f, "resumes"),
                    Number(f, "expected_each"));
    }
    const Figures& large = cases.back();
    std::printf("\nTargets at N=%d: us/component <= %.2f: %.4f %s; bytes/component <= %.0f: %.0f %s\n",
                kCases[std::size(kCases) - 1], kTargetUsPerComponent, Number(large, "us_per_component"),
                Verdict(Number(large, "us_per_component") <= kTargetUsPerComponent), kTargetBytesPerComponent,
                Number(large, "bytes_per_component"),
                Verdict(Number(large, "bytes_per_component") <= kTargetBytesPerComponent));

    std::vector<double> execMs, mainMs, statMs;
    for (int i = 0; i < kLaunchRuns; ++i) {
        Figures f = RunChild({"--launch", "@now"});
        execMs.push_back(Number(f, "exec_to_frame_us") / 1000.0);
        mainMs.push_back(Number(f, "main_to_frame_us") / 1000.0);
        statMs.push_back(Number(f, "starttime_to_frame_ms"));
    }
    std::sort(execMs.begin(), execMs.end());
    std::sort(mainMs.begin(), mainMs.end());
    std::sort(statMs.begin(), statMs.end());
    size_t mid = execMs.size() / 2;
    std::printf(
        "Launch to first frame (empty scene, %d launches, median [max]): exec %.2f ms [%.2f], main %.3f ms "
        "[%.3f], kernel start time %.0f ms [%.0f] (tick resolution); target <= %.0f ms: %s\n\n",
        kLaunchRuns, execMs[mid], execMs.back(), mainMs[mid], mainMs.back(), statMs[mid], statMs.back(),
        kTargetLaunchMs, Verdict(execMs.back() <= kTargetLaunchMs && statMs.back() <= kTargetLaunchMs));

    for (const Figures& f : cases) std::printf("%s\n", f.at("line").c_str());
    std::printf(
        "frame_loop launch exec_to_frame_ms=%.2f main_to_frame_ms=%.3f starttime_to_frame_ms=%.0f "
        "target_ms=%.0f\n",
        execMs[mid], mainMs[mid], statMs[mid], kTargetLaunchMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto mainStart = SteadyClock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--launch")
        return RunLaunch(mainStart, args.size() > 1 ? std::strtoll(args[1].c_str(), nullptr, 10) : 0);
    if (!args.empty() && args[0] == "--run" && args.size() > 1) {
        int warmup = kDefaultWarmup, frames = kDefaultFrames;
        for (size_t i = 2; i + 1 < args.size(); i += 2) {
            if (args[i] == "--warmup") warmup = std::atoi(args[i + 1].c_str());
            if (args[i] == "--frames") frames = std::max(1, std::atoi(args[i + 1].c_str()));
        }
        return RunCase(std::max(1, std::atoi(args[1].c_str())), warmup, frames);
    }
    if (!args.empty()) {
        std::fprintf(stderr, "usage: bench_frame_loop [--run N [--warmup W] [--frames F] | --launch]\n");
        return 2;
    }
    return RunAll();
}
