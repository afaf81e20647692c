// Measures start-up as the user sees it: from starting a program to its first
// window being mapped with its event loop answering. The answer is the
// window's reply to a _NET_WM_PING, which the program sends only once it gets
// round to its event queue after showing the window.
//
//   startup_probe RUNS PROGRAM
//
// Prints one line per run (milliseconds to mapped, to answering, and the CPU
// time the program used) and the median of the answers. Needs an X display without a window manager.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The next event, or nullptr after `timeoutMs`.
xcb_generic_event_t *nextEvent(xcb_connection_t *connection, int timeoutMs)
{
    if (xcb_generic_event_t *event = xcb_poll_for_event(connection))
        return event;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0)
        return nullptr;
    return xcb_poll_for_event(connection);
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const char *program = argv[2];

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Maps of top-level windows, and the ping replies, which go to the root
    // window's structure listeners.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");

    std::vector<double> answered;
    for (int run = 0; run < runs; ++run) {
        std::string directory = (std::filesystem::temp_directory_path() / "startup-probe-XXXXXX").string();
        if (!mkdtemp(directory.data()))
            return 2;
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(directory.c_str()) != 0)
                _exit(127);
            execl(program, program, static_cast<char *>(nullptr));
            _exit(127);
        }

        xcb_window_t window = XCB_WINDOW_NONE;
        double mapped = -1;
        double answer = -1;
        while (answer < 0) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(nextEvent(connection, 30000),
                                                                             &std::free);
            if (!event)
                break;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
                window = reinterpret_cast<xcb_map_notify_event_t *>(event.get())->window;
                mapped = millisecondsSince(start);
                xcb_client_message_event_t message{};
                message.response_type = XCB_CLIENT_MESSAGE;
                message.format = 32;
                message.window = window;
                message.type = protocols;
                message.data.data32[0] = ping;
                message.data.data32[1] = XCB_CURRENT_TIME;
                message.data.data32[2] = window;
                xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char *>(&message));
                xcb_flush(connection);
            } else if (type == XCB_CLIENT_MESSAGE) {
                auto *reply = reinterpret_cast<xcb_client_message_event_t *>(event.get());
                if (reply->type == protocols && reply->data.data32[0] == ping
                    && reply->data.data32[2] == window)
                    answer = millisecondsSince(start);
            }
        }
        kill(pid, SIGKILL);
        rusage usage{};
        wait4(pid, nullptr, 0, &usage);
        // CPU time up to the kill, a little past the answer: on a busy
        // machine it varies less than the elapsed time.
        const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
                           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
        std::filesystem::remove_all(directory);
        if (answer < 0) {
            std::fprintf(stderr, "%s: no answering window\n", program);
            return 1;
        }
        std::printf("run %d: mapped %.1f ms, answering %.1f ms, cpu %.1f ms\n", run + 1, mapped, answer, cpu);
        answered.push_back(answer);
    }
    std::sort(answered.begin(), answered.end());
    std::printf("median %.1f ms\n", answered[answered.size() / 2]);
    xcb_disconnect(connection);
    return 0;
}
