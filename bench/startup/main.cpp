// Start-up through a real X server: the program as built, beside a minimal
// MDI program with the same menus and toolbar, in turns, each started afresh
// under Xvfb with a window manager. The bench watches from outside, as a user
// would see it: it takes a window as drawn when the X server reports damage
// to it (DAMAGE extension), presses a key on the splash through XTEST, and
// takes a program as idle once it has answered a _NET_WM_PING sent after the
// last drawing of its windows, a question only its event loop answers.
//
//   bench_startup [runs [program]]   (15 runs of each kind; the program
//                                     built beside the bench)
//
// Kinds of run:
//   reference  process start -> idle main window
//   later      the key 400 ms after the splash is drawn, as a user reads it:
//              process start -> splash drawn, key -> idle main window, and
//              their sum, the start-up to idle without the user's pause, set
//              against the reference of the same round
//   at-once    the key as soon as the splash is drawn, leaving no time to get
//              ready behind it: process start -> idle main window, all the
//              work start-up does
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

// The bench's own environment, which Spawn copies into every child before applying that child's
// overrides.
extern char** environ;

namespace {

// In a Later run the key goes to the splash this many milliseconds after the splash is first
// drawn, the time a user might take to read it.
constexpr double kKeyDelayMs = 400;
// No drawing for this long and the last ping answered: the start-up is over.
constexpr double kQuietMs = 400;
// A run that has no idle main window this long after its process start stops the measured program
// and ends the whole bench through Fail, reporting how far the start-up got.
constexpr double kGiveUpMs = 15000;

// Milliseconds on the monotonic clock, which changes to the wall clock do not move, so only
// differences between readings mean anything; 2 s and 500,000,000 ns read as 2500.0.
double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The X server and the window manager, ended on the way out, also when the
// bench is interrupted, as is the program being measured.
volatile sig_atomic_t helperCount = 0;
// The pids of the X server and the window manager, in the order main starts them; helperCount says
// how many slots are filled, so a signal between the two starts ends only the server.
pid_t helpers[2] = {};
// The pid of the program in the current Measure run, zero between runs; volatile because the
// signal handler reads it through EndHelpers.
volatile pid_t measured = 0;

// Only sends SIGTERM and never waits, because it also runs inside the signal handler, where kill
// is allowed; the measured program goes first so it does not outlive its display.
void EndHelpers()
{
    if (measured > 0)
        kill(measured, SIGTERM);
    for (sig_atomic_t i = 0; i < helperCount; ++i)
        kill(helpers[i], SIGTERM);
}

// Every unrecoverable error ends here: the message goes to stderr, the children are told to end,
// and the bench exits with status 1.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench_startup: %s\n", what.c_str());
    EndHelpers();
    std::exit(1);
}

// The pid is stored before the count grows, so a signal arriving between the two lines never finds
// a counted slot that is still empty.
void KeepHelper(pid_t pid)
{
    helpers[helperCount] = pid;
    helperCount = helperCount + 1;
}

// Starts argv[0], looked up in PATH, with the bench's environment in which each NAME=value of
// extraEnv replaces any inherited NAME; with quiet, the child's stdout and stderr go to /dev/null.
// A child that cannot be started ends the bench.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv, bool quiet = false)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const std::string& assignment : extraEnv) {
        // The prefix keeps the '=', so "HOME=/tmp/x" removes an inherited "HOME=..." but not a
        // variable whose name merely starts with HOME.
        const std::string name = assignment.substr(0, assignment.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        env.push_back(assignment);
    }
    // The pointers borrow from argv and env, which live until the call returns; posix_spawnp takes
    // non-const arrays, hence the const_cast, and both lists end with the null entry it needs.
    std::vector<char*> args;
    std::vector<char*> envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        Fail("cannot start " + argv[0]);
    return pid;
}

// Waits after SIGTERM, so the process is reaped and its windows are gone before anything else
// starts; clearing measured keeps a later signal from hitting a reused pid.
void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (pid == measured)
        measured = 0;
}

// One connection to the bench's X server, used both to watch the program under test (new windows,
// damage, ping answers on the root) and to act on it (keys through XTEST, pings).
class Display {
public:
    explicit Display(const std::string& name)
    {
        // Retries up to 100 times at 50 ms, about 5 s, because Xvfb has only just been spawned;
        // xcb_connect returns a connection object even when it fails, so each failed one is
        // disconnected and reset.
        for (int i = 0; i < 100; ++i) {
            c_ = xcb_connect(name.c_str(), nullptr);
            if (!xcb_connection_has_error(c_))
                break;
            xcb_disconnect(c_);
            c_ = nullptr;
            usleep(50'000);
        }
        if (!c_)
            Fail("cannot reach the X server " + name);
        // Takes the root of the first screen; Xvfb is started with one screen, screen 0.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c_, &xcb_test_id);
        if (!damage || !damage->present || !xtest || !xtest->present)
            Fail("the X server lacks DAMAGE or XTEST");
        // DAMAGE events have no fixed code: the server gives the extension a base event number and
        // DamageNotify is an offset from it, so Measure compares against this sum.
        damageNotify_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The DAMAGE extension must be told which version the client speaks before any other
        // request to it; the reply itself is not needed and is freed at once.
        free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
        wmProtocols_ = Atom("WM_PROTOCOLS");
        ping_ = Atom("_NET_WM_PING");
        pid_ = Atom("_NET_WM_PID");
        type_ = Atom("_NET_WM_WINDOW_TYPE");
        splashType_ = Atom("_NET_WM_WINDOW_TYPE_SPLASH");
        keycode_ = Keycode(0x61);  // "a"
        // New windows, and the answers to pings, which Qt sends to the root
        // window for those who select its structure events.
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // Substructure events on the root report CreateNotify and DestroyNotify for every
        // top-level window, which Measure uses to attach and drop damage trackers.
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c_);
    }
    ~Display() { xcb_disconnect(c_); }

    xcb_connection_t* c() const { return c_; }
    xcb_window_t root() const { return root_; }

    // Interns the name, creating the atom if it does not exist yet, at the cost of one round trip;
    // a failed reply gives XCB_NONE.
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        free(reply);
        return atom;
    }

    // The first 32-bit value of a window property, if it has one.
    std::optional<uint32_t> Cardinal(xcb_window_t window, xcb_atom_t property)
    {
        // Asks for one 32-bit unit at offset 0, of any type; a missing property comes back with
        // format 0 and no value, so the optional stays empty and never compares equal to a pid or
        // an atom.
        xcb_get_property_reply_t* reply =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, XCB_ATOM_ANY, 0, 1), nullptr);
        std::optional<uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        free(reply);
        return value;
    }

    // The window manager sets _NET_SUPPORTING_WM_CHECK on the root once it manages the screen, so
    // its presence is taken as the window manager being ready.
    bool WindowManagerRuns()
    {
        return Cardinal(root_, Atom("_NET_SUPPORTING_WM_CHECK")).has_value();
    }

    // Focus moves to the window first so the key is delivered there; XTEST then injects a press
    // and a release as if from the real keyboard, which the program cannot tell apart from a
    // user's key.
    void PressKey(xcb_window_t window)
    {
        xcb_set_input_focus(c_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        xcb_test_fake_input(c_, XCB_KEY_PRESS, keycode_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, keycode_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(c_);
    }

    // Builds a _NET_WM_PING the way a window manager sends one: the protocol atom, the serial
    // number in data32[1] and the window in data32[2]; with an empty event mask it reaches only
    // the client that owns the window.
    void Ping(xcb_window_t window, uint32_t number)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = wmProtocols_;
        event.data.data32[0] = ping_;
        event.data.data32[1] = number;
        event.data.data32[2] = window;
        xcb_send_event(c_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(c_);
    }

    uint8_t damageNotify_ = 0;
    xcb_atom_t wmProtocols_ = XCB_NONE;
    xcb_atom_t ping_ = XCB_NONE;
    xcb_atom_t pid_ = XCB_NONE;
    xcb_atom_t type_ = XCB_NONE;
    // Compared with only the first value of _NET_WM_WINDOW_TYPE, so a window that lists another
    // type first is not taken for the splash.
    xcb_atom_t splashType_ = XCB_NONE;

private:
    // Fetches the whole keyboard map and returns the lowest keycode carrying the keysym in any
    // column; X keycodes start at 8, so 0 can stand for none found.
    xcb_keycode_t Keycode(xcb_keysym_t keysym)
    {
        const xcb_setup_t* setup = xcb_get_setup(c_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
        if (!map)
            Fail("no keyboard mapping");
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        xcb_keycode_t found = 0;
        // Row k of the map starts at k * keysyms_per_keycode, e.g. keycode min+3 with 4 columns at
        // index 12; the outer loop stops at the first match.
        for (int k = 0; k < count && !found; ++k)
            for (int s = 0; s < map->keysyms_per_keycode; ++s)
                if (syms[k * map->keysyms_per_keycode + s] == keysym)
                    found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
        free(map);
        if (!found)
            Fail("no key types an a");
        return found;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_keycode_t keycode_ = 0;
};

// The enumerators' values also index the round array in main: Reference 0, AtOnce 1, Later 2.
enum class Kind { Reference, AtOnce, Later };

struct Run {
    double splash = 0;  // process start -> splash drawn
    double idle = 0;    // process start -> idle
    // From the key press to the last ping answer; it stays zero in Reference runs, where no key is
    // sent.
    double keyToIdle = 0;
};

// One per top-level window created during a run, kept in Measure's map under the window's id.
struct Watched {
    xcb_damage_damage_t damage = XCB_NONE;
    bool known = false;  // its owner and type have been looked at
    bool ours = false;   // a window of the program under test
    bool splash = false;
};

// Spawns the program and ends once it is idle. After the key, or from the start in a Reference
// run, every drawing records lastDrawn and pings the main window. Idle means a main window was
// seen, the latest ping has been answered, and nothing has been drawn for kQuietMs.
Run Measure(Display& x, Kind kind, const std::vector<std::string>& argv, const std::vector<std::string>& env)
{
    xcb_connection_t* c = x.c();
    std::map<xcb_window_t, Watched> windows;
    // The clock starts before the spawn, so the exec and the loading of libraries count toward the
    // start-up.
    const double start = NowMs();
    const pid_t pid = Spawn(argv, env);
    // Recorded at once, so an interruption during the run also ends the program.
    measured = pid;

    Run run;
    double lastDrawn = 0;
    double keyAt = 0;
    double keyDue = 0;
    xcb_window_t splash = XCB_NONE;
    xcb_window_t main = XCB_NONE;
    uint32_t pings = 0;
    uint32_t answered = 0;
    double answeredAt = 0;
    // Each drawing gets a higher ping number, and answers count only above the last one, so
    // answered == pings means the latest drawing's ping came back; with pings 1, 2 and 3 sent and
    // answers 1 and 3 received, answered is 3.
    const auto drawnAgain = [&](xcb_window_t window, double now) {
        lastDrawn = now;
        x.Ping(window, ++pings);
    };

    while (true) {
        const double now = NowMs();
        if (now - start > kGiveUpMs) {
            Stop(pid);
            Fail(argv[0] + ": no idle main window after " + std::to_string(static_cast<int>(kGiveUpMs))
                 + " ms (splash " + (splash ? "drawn" : "not seen") + ", main window "
                 + (main ? "drawn" : "not seen") + ", key " + (keyAt > 0 ? "sent" : "not sent") + ", "
                 + std::to_string(answered) + " of " + std::to_string(pings) + " pings answered)");
        }
        // The delayed key of a Later run fires on the first pass of the loop at or after its due
        // time.
        if (keyDue > 0 && keyAt == 0 && now >= keyDue) {
            keyAt = NowMs();
            x.PressKey(splash);
        }
        // Drawing before the key is not pinged, so in key runs the wait for idle starts only with
        // the first drawing after the key.
        const bool started = kind == Kind::Reference || keyAt > 0;
        // answeredAt > 0 demands at least one answer, since pings and answered are both zero
        // before any drawing counts.
        if (started && main != XCB_NONE && answered == pings && answeredAt > 0 && now - lastDrawn >= kQuietMs)
            break;

        xcb_generic_event_t* event = xcb_poll_for_event(c);
        if (!event) {
            if (xcb_connection_has_error(c))
                Fail("lost the X server");
            // Waits at most 1 ms on the connection's socket, so the give-up, key and quiet checks
            // run about every millisecond even when no events come.
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, 1);
            continue;
        }
        const double at = NowMs();
        // The top bit marks events delivered through SendEvent; ping answers arrive that way, so
        // it is masked before the comparison.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            Watched& w = windows[created->window];
            w.damage = xcb_generate_id(c);
            // Every new window, the program's or not, gets a damage object; at NON_EMPTY level the
            // server reports only when the damaged region stops being empty, and the subtract
            // below empties it again so the next drawing reports too.
            xcb_damage_create(c, w.damage, created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            xcb_flush(c);
        } else if (type == x.damageNotify_) {
            const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            auto found = windows.find(damaged->drawable);
            if (found != windows.end()) {
                Watched& w = found->second;
                xcb_damage_subtract(c, w.damage, XCB_NONE, XCB_NONE);
                if (!w.known) {
                    w.known = true;
                    // Owner and type are read once, at the window's first damage, and kept for the
                    // rest of its life.
                    w.ours = x.Cardinal(damaged->drawable, x.pid_) == static_cast<uint32_t>(pid);
                    w.splash = x.Cardinal(damaged->drawable, x.type_) == x.splashType_;
                }
                // Only the first drawing of the program's splash counts: AtOnce presses the key
                // right away, Later schedules it kKeyDelayMs ahead.
                if (w.ours && w.splash && splash == XCB_NONE) {
                    splash = damaged->drawable;
                    run.splash = at - start;
                    if (kind == Kind::AtOnce) {
                        keyAt = NowMs();
                        x.PressKey(splash);
                    } else if (kind == Kind::Later) {
                        keyDue = at + kKeyDelayMs;
                    }
                } else if (w.ours && !w.splash) {
                    if (main == XCB_NONE)
                        main = damaged->drawable;
                    if (kind == Kind::Reference || keyAt > 0)
                        drawnAgain(main, at);
                }
                xcb_flush(c);
            }
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // Only ping answers sent to the root with a number above the last accepted one count,
            // so stale or repeated answers never move answeredAt.
            if (message->type == x.wmProtocols_ && message->data.data32[0] == x.ping_
                && message->data.data32[1] > answered && message->window == x.root()) {
                answered = message->data.data32[1];
                answeredAt = at;
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
        }
        free(event);
    }
    // Idle is the time of the last answer, not the end of the quiet period, so the kQuietMs wait
    // itself is left out.
    run.idle = answeredAt - start;
    run.keyToIdle = keyAt > 0 ? answeredAt - keyAt : 0;
    Stop(pid);
    // Let the windows go before the next program starts.
    for (auto& [window, w] : windows)
        xcb_damage_destroy(c, w.damage);
    xcb_flush(c);
    usleep(200'000);
    while (xcb_generic_event_t* event = xcb_poll_for_event(c))
        free(event);
    return run;
}

// The vector is taken by value, so the caller's order is kept; an even count averages the two
// middle values, e.g. {3, 1, 4, 2} gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The first display number from 90 up that has neither a lock file nor a socket, e.g. ":90".
std::string FreeDisplay()
{
    for (int n = 90; n < 200; ++n) {
        if (!std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock")
            && !std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)))
            return ":" + std::to_string(n);
    }
    Fail("no free display number");
}

}  // namespace

int main(int argc, char* argv[])
{
    // argv[1] gives the number of rounds, at least 1; text that is not a number reads as 0 and
    // becomes 1.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    // The default program and the reference are found beside the bench's own executable, wherever
    // the bench is run from.
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string program = argc > 2 ? std::string(argv[2]) : (here / "corvane").string();
    const std::string reference = (here / "bench_startup_reference").string();
    for (const std::string& path : {program, reference})
        if (!std::filesystem::exists(path))
            Fail(path + " is not built");

    // A home of its own: no settings, recent files or lock of the user's.
    char homeTemplate[] = "/tmp/bench_startup.XXXXXX";
    // mkdtemp replaces the XXXXXX in place and creates the folder readable by its owner only.
    if (!mkdtemp(homeTemplate))
        Fail("cannot make a temporary folder");
    const std::string home = homeTemplate;
    for (const char* sub : {"/config", "/data", "/cache", "/runtime"})
        std::filesystem::create_directories(home + sub);
    // Qt expects XDG_RUNTIME_DIR to be accessible to its owner only and warns otherwise.
    std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);

    for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP})
        std::signal(signal, [](int) {
            EndHelpers();
            _exit(1);
        });
    const std::string display = FreeDisplay();
    // One 24-bit screen with no TCP listener; its output is silenced.
    const pid_t server = Spawn({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {}, true);
    KeepHelper(server);
    // Held in an optional so x.reset() can disconnect before the server is stopped.
    std::optional<Display> x;
    x.emplace(display);
    // Session management off and HOME in the temporary folder, so openbox reads none of the user's
    // configuration.
    const pid_t windowManager = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display, "HOME=" + home}, true);
    KeepHelper(windowManager);
    for (int i = 0; i < 100 && !x->WindowManagerRuns(); ++i)
        usleep(50'000);
    if (!x->WindowManagerRuns())
        Fail("the window manager did not start");

    // QT_QPA_PLATFORM=xcb makes both programs draw through the X server; the XDG folders sit
    // inside the temporary home.
    const std::vector<std::string> env = {
        "DISPLAY=" + display, "QT_QPA_PLATFORM=xcb", "HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config",
        "XDG_DATA_HOME=" + home + "/data", "XDG_CACHE_HOME=" + home + "/cache",
        "XDG_RUNTIME_DIR=" + home + "/runtime"};

    // One of each first, unmeasured: the files they read are then in the
    // page cache for every measured run alike.
    Measure(*x, Kind::Reference, {reference}, env);
    Measure(*x, Kind::AtOnce, {program}, env);

    std::vector<double> refIdle, splash, keyToIdle, ratio, atOnceIdle, atOnceRatio;
    const std::array<Kind, 3> order = {Kind::Reference, Kind::Later, Kind::AtOnce};
    for (int i = 0; i < runs; ++i) {
        std::array<Run, 3> round;
        // The order turns from round to round, so no kind always follows another.
        for (int k = 0; k < 3; ++k) {
            // Round 0 runs Reference, Later, AtOnce; round 1 runs Later, AtOnce, Reference; round
            // 2 runs AtOnce, Reference, Later.
            const Kind kind = order[static_cast<std::size_t>((i + k) % 3)];
            // Each result is stored under its kind's value, whatever order it ran in.
            round[static_cast<std::size_t>(kind)] =
                Measure(*x, kind, {kind == Kind::Reference ? reference : program}, env);
        }
        const Run& ref = round[static_cast<std::size_t>(Kind::Reference)];
        const Run& later = round[static_cast<std::size_t>(Kind::Later)];
        const Run& atOnce = round[static_cast<std::size_t>(Kind::AtOnce)];
        refIdle.push_back(ref.idle);
        splash.push_back(later.splash);
        keyToIdle.push_back(later.keyToIdle);
        // Splash plus key-to-idle leaves out the user's 400 ms pause; e.g. 300 ms + 450 ms against
        // a reference of 500 ms gives 1.50.
        ratio.push_back((later.splash + later.keyToIdle) / ref.idle);
        atOnceIdle.push_back(atOnce.idle);
        atOnceRatio.push_back(atOnce.idle / ref.idle);
    }

    // The connection is closed before the server it talks to is stopped.
    x.reset();
    Stop(windowManager);
    Stop(server);
    std::filesystem::remove_all(home);

    std::vector<double> sum;
    for (std::size_t i = 0; i < splash.size(); ++i)
        sum.push_back(splash[i] + keyToIdle[i]);
    // The larger value picks the format: ratios get two decimals, as in 1.42-1.61, milliseconds
    // one, as in 312.4-355.0.
    const auto range = [](const std::vector<double>& v) {
        char text[64];
        const double low = *std::min_element(v.begin(), v.end());
        const double high = *std::max_element(v.begin(), v.end());
        std::snprintf(text, sizeof text, high < 10 ? "%.2f-%.2f" : "%.1f-%.1f", low, high);
        return std::string(text);
    };
    std::printf("start-up under Xvfb with openbox, %d rounds, medians in ms (range)\n", runs);
    std::printf("  reference: process start -> idle main window      %7.1f  (%s)\n", Median(refIdle),
                range(refIdle).c_str());
    std::printf("  program:   process start -> splash drawn          %7.1f  (%s)\n", Median(splash),
                range(splash).c_str());
    std::printf("             key -> idle main window                %7.1f  (%s)\n", Median(keyToIdle),
                range(keyToIdle).c_str());
    std::printf("             start-up to idle (splash + key)        %7.1f  (%s)\n", Median(sum), range(sum).c_str());
    std::printf("             ... / reference of the round           %7.2f  (%s)\n", Median(ratio),
                range(ratio).c_str());
    std::printf("  key at once: process start -> idle main window    %7.1f  (%s)\n", Median(atOnceIdle),
                range(atOnceIdle).c_str());
    std::printf("             ... / reference of the round           %7.2f  (%s)\n", Median(atOnceRatio),
                range(atOnceRatio).c_str());
    return 0;
}
