// Start-up to the main window on screen, beside a bare Qt window (a program
// that shows one empty QWidget of the same size): each run starts the
// program afresh, and the time ends when its first top-level window is
// mapped and shows its own pixels at a point of its client area (the colour
// a first, untimed run found there). Needs an X server with no other client
// mapping windows:
//   tests/e2e/with-xvfb.sh ./build/bench/bench_startup
#include <benchmark/benchmark.h>

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct XConnection {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;

    XConnection()
    {
        int screenNumber = 0;
        c = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c) != 0)
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&it);
        root = it.data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
    }
    ~XConnection() { xcb_disconnect(c); }
    bool ok() const { return c != nullptr && xcb_connection_has_error(c) == 0; }

    void drain()
    {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c))
            std::free(e);
    }

    // The next window mapped on the root that is not override-redirect (a
    // tooltip or a menu), or none before the deadline.
    std::optional<xcb_window_t> waitForMap(Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
                const bool mapped = (e->response_type & 0x7F) == XCB_MAP_NOTIFY;
                const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(e);
                const xcb_window_t window = map->window;
                const bool plain = mapped && map->override_redirect == 0;
                std::free(e);
                if (plain)
                    return window;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

    std::optional<uint32_t> pixel(xcb_window_t window, int x, int y)
    {
        xcb_get_image_reply_t *reply = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(x),
                          static_cast<int16_t>(y), 1, 1, 0xFFFFFFFFu),
            nullptr);
        if (reply == nullptr)
            return std::nullopt;
        uint32_t value = 0;
        const uint8_t *data = xcb_get_image_data(reply);
        if (xcb_get_image_data_length(reply) >= 4)
            value = static_cast<uint32_t>(data[0] | (data[1] << 8) | (data[2] << 16));
        std::free(reply);
        return value;
    }
};

constexpr int ProbeX = 6;
constexpr int ProbeY = 6;

struct Child {
    pid_t pid = 0;
    explicit Child(const std::vector<std::string> &arguments)
    {
        std::vector<char *> argv;
        argv.reserve(arguments.size() + 1);
        for (const std::string &a : arguments)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            pid = 0;
    }
    ~Child()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

// Seconds from the start of the program to its window showing `expected` at
// the probe point; with no colour given, waits a while and gives the colour.
std::optional<double> startOnce(XConnection &x, const std::vector<std::string> &program,
                                std::optional<uint32_t> expected, uint32_t *found)
{
    x.drain();
    const Clock::time_point start = Clock::now();
    Child child(program);
    if (child.pid == 0)
        return std::nullopt;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    const std::optional<xcb_window_t> window = x.waitForMap(deadline);
    if (!window)
        return std::nullopt;
    if (!expected) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::optional<uint32_t> colour = x.pixel(*window, ProbeX, ProbeY);
        if (!colour)
            return std::nullopt;
        *found = *colour;
        return 0.0;
    }
    while (Clock::now() < deadline) {
        if (x.pixel(*window, ProbeX, ProbeY) == expected)
            return std::chrono::duration<double>(Clock::now() - start).count();
    }
    return std::nullopt;
}

// One connection for the whole run: an X server resets when its last client
// leaves, and would then refuse the next for a moment.
XConnection &connection()
{
    static XConnection x;
    return x;
}

void startUp(benchmark::State &state, const std::vector<std::string> &program)
{
    XConnection &x = connection();
    if (!x.ok()) {
        state.SkipWithError("no X server (run under tests/e2e/with-xvfb.sh)");
        return;
    }
    uint32_t colour = 0;
    if (!startOnce(x, program, std::nullopt, &colour)) {
        state.SkipWithError("the program showed no window");
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = startOnce(x, program, colour, nullptr);
        if (!seconds) {
            state.SkipWithError("the window did not show its pixels");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RegisterBenchmark("startup/bare_qt_window", startUp,
                                 std::vector<std::string>{TOLVARO_BARE_WINDOW})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(20);
    benchmark::RegisterBenchmark("startup/tolvaro", startUp,
                                 std::vector<std::string>{TOLVARO_PROGRAM})
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(20);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
