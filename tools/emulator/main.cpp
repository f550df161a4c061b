// corvane_emulator: a Corvane repeater on a pseudo-terminal.
//
// It opens a pseudo-terminal pair, prints the device path the program should
// use as its first line, and answers the program's send (0x1C) and receive
// (0x1A) requests from a 384-byte image, with a fault chosen on the command
// line. After each exchange it prints one line saying how it ended.
#include "model/Image.h"
#include "model/RunState.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint8_t kSendRequest = 0x1C;
constexpr std::uint8_t kReceiveRequest = 0x1A;
constexpr std::uint8_t kAcknowledge = 0x06;
constexpr std::uint8_t kRefusal = 0x15;

const char* const kUsage =
    "Usage: corvane_emulator [--image FILE.cvn] [--save FILE] [--fault FAULT] [--once] [--stall-ms MS]\n"
    "\n"
    "A Corvane repeater on a pseudo-terminal. The first line printed is the\n"
    "device to give the program, for example:\n"
    "  CORVANE_SERIAL_PORTS=/dev/pts/5 corvane   (then choose port 1)\n"
    "Each exchange ends with one line: \"send ok\", \"receive ok\" or what went wrong.\n"
    "\n"
    "  --image FILE    the repeater's configuration (first 384 bytes of FILE);\n"
    "                  default: the band 0 start-up image\n"
    "  --save FILE     after a successful send, write the received image there\n"
    "  --stall-ms MS   length of the stalls of --fault stall-before and slow-every\n"
    "                  (default 1000)\n"
    "  --once          the fault spoils the first exchange only; the later ones\n"
    "                  run clean, as a repeater does once it is awake again\n"
    "\n"
    "Faults (one at a time):\n"
    "  silent                never answer a request\n"
    "  wrong-ready           answer a request with 0x15 instead of 0x06\n"
    "  junk                  answer a request with line noise before the 0x06\n"
    "  echo                  send the request byte back, then 0x06 30 ms later\n"
    "  hangup-at-request     close the line when a request arrives, before the answer\n"
    "  nak-after=K           send: answer block K (0..5) with 0x15\n"
    "  silent-after=K        send: leave block K (0..5) unanswered\n"
    "  refuse                send: final status 0x15\n"
    "  bad-final-checksum    send: final checksum wrong\n"
    "  short-final           send: final answer of the status byte only\n"
    "  hangup-before-final   send: close the line instead of the final answer\n"
    "  stall-before=N        receive: stop before image byte N for --stall-ms\n"
    "  slow-every=N          receive: wait --stall-ms before image byte 0, N, 2N, ...;\n"
    "                        reports the longest pause it made\n"
    "  bad-image-checksum    receive: image byte 383 wrong\n"
    "  store-other           send: acknowledge the image, but keep one with\n"
    "                        channel 1's RX frequency changed\n"
    "  hangup-after=N        close the line after N image bytes (either way)\n";

// fault holds the name before '=' and faultArg the number after it; -1 means no number was given.
struct Options {
    std::string imagePath;
    std::string savePath;
    std::string fault = "none";
    int faultArg = -1;
    // Milliseconds for the stall-before and slow-every pauses.
    int stallMs = 1000;
    bool once = false;
};

// Returns nullopt for an unknown argument, an option missing its value, an unknown fault, or a
// fault number that is missing, unwanted or out of range; main then prints the usage and exits
// with 2.
std::optional<Options> ParseArgs(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last falls through to the final else and fails.
        const bool hasValue = i + 1 < argc;
        if (arg == "--image" && hasValue) {
            options.imagePath = argv[++i];
        } else if (arg == "--save" && hasValue) {
            options.savePath = argv[++i];
        } else if (arg == "--once") {
            options.once = true;
        } else if (arg == "--stall-ms" && hasValue) {
            // atoi gives 0 for text that is not a number, so a bad value means zero-length stalls.
            options.stallMs = std::atoi(argv[++i]);
        } else if (arg == "--fault" && hasValue) {
            const std::string fault = argv[++i];
            // For nak-after=3 the fault becomes nak-after and faultArg 3; without '=' substr(0,
            // npos) keeps the whole text and faultArg stays -1.
            const auto eq = fault.find('=');
            options.fault = fault.substr(0, eq);
            if (eq != std::string::npos) {
                options.faultArg = std::atoi(fault.c_str() + eq + 1);
            }
        } else {
            return std::nullopt;
        }
    }
    static const char* const kFaults[] = {"none", "silent", "wrong-ready", "junk", "echo", "hangup-at-request",
                                          "nak-after", "silent-after", "refuse", "bad-final-checksum",
                                          "short-final", "hangup-before-final", "stall-before", "slow-every",
                                          "bad-image-checksum", "hangup-after", "store-other"};
    if (std::find(std::begin(kFaults), std::end(kFaults), options.fault) == std::end(kFaults)) {
        return std::nullopt;
    }
    const bool needsArg = options.fault == "nak-after" || options.fault == "silent-after"
        || options.fault == "stall-before" || options.fault == "slow-every" || options.fault == "hangup-after";
    // A fault that needs a number must have one of 0 or more, and any other fault must have none:
    // silent=2 and a bare stall-before both fail.
    if (needsArg != (options.faultArg >= 0)) {
        return std::nullopt;
    }
    // A block number past the last block would leave the fault silently unused.
    if ((options.fault == "nak-after" || options.fault == "silent-after") && options.faultArg > 5) {
        return std::nullopt;
    }
    // A step of 0 would never advance the write loop in GiveImage.
    if (options.fault == "slow-every" && options.faultArg < 1) {
        return std::nullopt;
    }
    return options;
}

// Plays the repeater on the pseudo-terminal master: it waits for request bytes, runs the send or
// receive exchange under the configured fault, and keeps the last accepted image to give out on
// later receives.
class Repeater {
public:
    Repeater(int master, corvane::Image image, Options options)
        : master_(master), image_(image), options_(std::move(options))
    {
    }

    // Loops until reading a request fails; bytes other than the two requests get no reply.
    void Serve()
    {
        for (;;) {
            const std::optional<std::uint8_t> request = Read(-1);
            if (!request) {
                return;
            }
            if (*request == kSendRequest) {
                TakeImage();
            } else if (*request == kReceiveRequest) {
                GiveImage();
            } else {
                // Unknown bytes are not an exchange, so --once does not clear the fault for them.
                continue;
            }
            // With --once the fault is dropped after the first request, whether that exchange
            // failed or not.
            if (options_.once) {
                options_.fault = "none";
            }
        }
    }

private:
    bool Fault(const char* name) const { return options_.fault == name; }

    void Pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

    // One byte, or nothing after timeoutMs (-1: wait for ever).
    std::optional<std::uint8_t> Read(int timeoutMs)
    {
        // A timeout gives 0 and an error -1; both count as no byte.
        pollfd fd{master_, POLLIN, 0};
        const int ready = poll(&fd, 1, timeoutMs);
        if (ready <= 0) {
            return std::nullopt;
        }
        std::uint8_t byte = 0;
        // A failed read also gives nothing, which ends Serve when it waits for a request.
        if (read(master_, &byte, 1) != 1) {
            return std::nullopt;
        }
        return byte;
    }

    // Retries on EINTR until every byte is written; any other error or a zero-byte write drops the
    // rest without notice.
    void Write(const std::uint8_t* bytes, std::size_t count)
    {
        while (count > 0) {
            const ssize_t n = write(master_, bytes, count);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                return;
            }
            bytes += n;
            count -= static_cast<std::size_t>(n);
        }
    }
    void Write(std::uint8_t byte) { Write(&byte, 1); }

    // Flushed at once, so a reader of stdout sees each line as it happens, even through a pipe.
    void Report(const std::string& line)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    // Ends the whole process, not only the exchange, so no later exchange can run.
    [[noreturn]] void HangUp()
    {
        Report("hung up");
        close(master_);
        std::exit(0);
    }

    // The answer to a request; false when the fault ends the exchange here.
    bool AnswerRequest(std::uint8_t request)
    {
        // Only one fault is set, so at most one of these branches applies.
        if (Fault("silent")) {
            Report("request ignored");
            return false;
        }
        if (Fault("hangup-at-request")) {
            HangUp();
        }
        if (Fault("wrong-ready")) {
            Write(kRefusal);
            Report("request refused");
            return false;
        }
        if (Fault("junk")) {
            // The 0x06 comes after noise, yet the exchange stops here, and no image is read or
            // written.
            const std::uint8_t noise[] = {0x00, 0xFF, 0x55, kAcknowledge};
            Write(noise, sizeof noise);
            Report("request answered with noise");
            return false;
        }
        if (Fault("echo")) {
            // The request byte is echoed, then the usual 0x06 follows and the exchange goes on.
            Write(request);
            Pause(30);
        }
        Write(kAcknowledge);
        return true;
    }

    // The program sends: six blocks of 64 bytes, each acknowledged, then the
    // verdict and the checksum of what arrived.
    void TakeImage()
    {
        if (!AnswerRequest(kSendRequest)) {
            return;
        }
        // Zero-initialised and filled byte by byte; on an early stop it is discarded.
        corvane::Image received{};
        std::vector<double> gapsMs;
        // Gaps whose second byte was waiting before the emulator looked:
        // when it arrived is unknown, so they do not count for the shortest.
        std::vector<double> observedGapsMs;
        // Set after each byte: true when nothing else was queued, so the next read actually waited
        // and its gap is a real arrival time.
        bool waited = true;
        Clock::time_point last{};
        // hangup-after=0 hangs up before reading any image byte.
        if (Fault("hangup-after") && options_.faultArg == 0) {
            HangUp();
        }
        for (std::size_t i = 0; i < corvane::kConfigSize; ++i) {
            // Each byte gets 5 seconds; a longer pause ends the exchange and reports the index
            // reached.
            const std::optional<std::uint8_t> byte = Read(5000);
            if (!byte) {
                Report("send stopped at byte " + std::to_string(i));
                return;
            }
            const Clock::time_point now = Clock::now();
            if (i > 0) {
                gapsMs.push_back(std::chrono::duration<double, std::milli>(now - last).count());
                if (waited) {
                    observedGapsMs.push_back(gapsMs.back());
                }
            }
            last = now;
            int queued = 0;
            // FIONREAD reports bytes already buffered; when any are, the next read returns at once
            // and its gap measures the emulator rather than the sender.
            waited = ioctl(master_, FIONREAD, &queued) == 0 && queued == 0;
            received[i] = *byte;
            // hangup-after=N hangs up once N bytes are stored; for N = 64 the first block is never
            // acknowledged.
            if (Fault("hangup-after") && static_cast<int>(i) + 1 == options_.faultArg) {
                HangUp();
            }
            // True after bytes 63, 127, …, 383, so block = i / 64 runs from 0 to 5.
            if ((i + 1) % 64 == 0) {
                const int block = static_cast<int>(i / 64);
                if (Fault("nak-after") && block == options_.faultArg) {
                    Write(kRefusal);
                    Report("send refused after block " + std::to_string(block));
                    return;
                }
                if (Fault("silent-after") && block == options_.faultArg) {
                    Report("send unanswered after block " + std::to_string(block));
                    return;
                }
                Write(kAcknowledge);
            }
        }

        if (Fault("hangup-before-final")) {
            HangUp();
        }
        const std::uint8_t checksum = corvane::ImageChecksum(received);
        // Status, then checksum; flipping all eight bits guarantees the checksum cannot match.
        const std::uint8_t answer[2] = {Fault("refuse") ? kRefusal : kAcknowledge,
                                        static_cast<std::uint8_t>(Fault("bad-final-checksum") ? checksum ^ 0xFF : checksum)};
        Write(answer, Fault("short-final") ? 1 : 2);

        // Sorted so gapsMs[size / 2] is the median: 384 bytes give 383 gaps, and index 191 is the
        // middle one.
        std::sort(gapsMs.begin(), gapsMs.end());
        // min-gap-ms is 0 when every gap followed a byte that was already queued.
        const double shortest = observedGapsMs.empty() ? 0.0
                                                       : *std::min_element(observedGapsMs.begin(), observedGapsMs.end());
        char stats[160];
        std::snprintf(stats, sizeof stats, " median-gap-ms=%.3f min-gap-ms=%.3f unobserved-gaps=%zu",
                      gapsMs[gapsMs.size() / 2], shortest, gapsMs.size() - observedGapsMs.size());
        // The final 0x06 has already gone out, yet an image whose stored checksum byte disagrees
        // with the computed one is still not kept.
        if (Fault("refuse") || checksum != received[corvane::kChecksumIndex]) {
            Report(std::string("send not accepted") + stats);
            return;
        }
        image_ = received;
        if (Fault("store-other")) {
            // A repeater that keeps an image other than the one it acknowledged: only
            // reading the image back shows it.
            image_[corvane::RecordOffset(0) + 4] ^= 0x01;
            image_[corvane::kChecksumIndex] = corvane::ImageChecksum(image_);
        }
        if (!options_.savePath.empty()) {
            // Written only after an image is accepted, and it holds the stored image, store-other
            // change included.
            std::ofstream out(options_.savePath, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(image_.data()), corvane::kConfigSize);
        }
        Report(std::string("send ok") + stats);
    }

    // The program receives: the 384 bytes at once, unless a fault holds them.
    void GiveImage()
    {
        if (!AnswerRequest(kReceiveRequest)) {
            return;
        }
        // A copy, so checksum damage affects this answer only and the kept image stays intact.
        corvane::Image wire = image_;
        if (Fault("bad-image-checksum")) {
            wire[corvane::kChecksumIndex] ^= 0xFF;
        }
        // How many bytes go out before the stall or hangup; all of them by default.
        std::size_t first = corvane::kConfigSize;
        if (Fault("stall-before") || Fault("hangup-after")) {
            // Clamped to 384, so a larger number sends the whole image with no stall at all.
            first = std::min<std::size_t>(static_cast<std::size_t>(options_.faultArg), corvane::kConfigSize);
        }
        if (Fault("slow-every")) {
            // Each stall is timed from the end of the previous write, so the
            // gap the program sees is never shorter than --stall-ms.
            // The longest pause is reported as it happened: a busy machine
            // may hold the emulator up beyond the pause it was given.
            const auto every = static_cast<std::size_t>(options_.faultArg);
            double longestMs = 0;
            // slow-every=100 pauses before bytes 0, 100, 200 and 300, and the last write carries
            // only 84 bytes.
            for (std::size_t i = 0; i < corvane::kConfigSize; i += every) {
                const Clock::time_point start = Clock::now();
                Pause(options_.stallMs);
                longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                Write(wire.data() + i, std::min(every, corvane::kConfigSize - i));
            }
            char pause[64];
            std::snprintf(pause, sizeof pause, " longest-pause-ms=%.1f", longestMs);
            Report(std::string("receive ok") + pause);
            return;
        }
        // stall-before=100 sends bytes 0–98, waits 200 ms, sends byte 99, and then stalls before
        // byte 100.
        if (Fault("stall-before") && first > 1) {
            // The program restarts its time-out when it reads a byte, not
            // when the byte was sent: it has taken the burst before the last
            // byte comes, so the stall it sees is the stall given.
            Write(wire.data(), first - 1);
            Pause(200);
            Write(wire.data() + first - 1, 1);
        } else {
            Write(wire.data(), first);
        }
        if (Fault("hangup-after")) {
            // Let the program take the bytes before the line goes.
            Pause(200);
            HangUp();
        }
        // Reached with bytes left only under stall-before, since hangup-after has already exited.
        if (first < corvane::kConfigSize) {
            Pause(options_.stallMs);
            Write(wire.data() + first, corvane::kConfigSize - first);
        }
        Report("receive ok");
    }

    // The pseudo-terminal master; HangUp closes it.
    int master_;
    // The image given on receive, replaced by each accepted send.
    corvane::Image image_;
    Options options_;
};

}  // namespace

int main(int argc, char** argv)
{
    // Help is given only when it is the single argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const std::optional<Options> options = ParseArgs(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        // Exit code 2 marks usage errors; runtime failures below exit with 1.
        return 2;
    }

    corvane::RunState state;
    // The default start-up image is built first and replaced only when --image is given.
    corvane::BuildDefaultImage(state);
    if (!options->imagePath.empty()) {
        std::ifstream in(options->imagePath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "corvane_emulator: cannot read %s\n", options->imagePath.c_str());
            return 1;
        }
        // Zeroed first, so a file shorter than 384 bytes leaves the rest as 0.
        state.image.fill(0);
        in.read(reinterpret_cast<char*>(state.image.data()), corvane::kConfigSize);
    }

    // O_NOCTTY keeps the pseudo-terminal from becoming the emulator's controlling terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    // grantpt and unlockpt must both succeed before the slave device can be opened.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        std::perror("corvane_emulator: pseudo-terminal");
        return 1;
    }
    const char* device = ptsname(master);
    if (!device) {
        std::perror("corvane_emulator: ptsname");
        return 1;
    }
    // Our own hold on the device: without it the line hangs up whenever the
    // program closes its port, and the next open would find it dead.
    const int hold = open(device, O_RDWR | O_NOCTTY);
    termios raw{};
    if (hold < 0 || tcgetattr(hold, &raw) != 0) {
        std::perror("corvane_emulator: terminal settings");
        return 1;
    }
    // Raw mode at 19200 baud: no echo, line editing or byte translation, so image bytes pass
    // unchanged.
    cfmakeraw(&raw);
    cfsetispeed(&raw, B19200);
    cfsetospeed(&raw, B19200);
    tcsetattr(hold, TCSANOW, &raw);

    // The device path is the first line on stdout, ahead of every exchange report.
    std::printf("%s\n", device);
    std::fflush(stdout);

    // Serve returns only when reading a request fails; the hold on the device is then released.
    Repeater(master, state.image, *options).Serve();
    close(hold);
    return 0;
}
