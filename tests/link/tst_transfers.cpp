// The send and receive protocols against a scripted port: every failure the
// repeater can produce, with the exact messages, and what is left behind.
#include "link/LinkRig.h"

#include "ui/modRegistry.h"
#include "link/Transfers.h"

#include <QMdiSubWindow>
#include <QProgressBar>
#include <QtTest>

using namespace corvane;
using namespace corvane::test;

namespace {

// One scripted answer: the port hands back these bytes once the transfer has written `written`
// bytes, after a further delayMs.
struct Reply {
    int written;
    QByteArray bytes;
    // receive() passes running totals here, so later pieces of one answer arrive after earlier
    // ones.
    int delayMs = 0;
};
using Replies = QList<Reply>;

// The repeater stalls for `ms` before image byte `before`.
struct Gap {
    // Index into the image, not into the answer, which starts with one extra ready byte.
    int before;
    int ms;
};
using Gaps = QList<Gap>;

const QString kCable = QStringLiteral("Make Sure Programming Cable is Connected to Programming Port On Corvane");
// The cable prompt is the same text with OK and Cancel for both directions; only its title tells
// send from receive.
const QString kSendCable = Box(kCable, QStringLiteral("Send Data To Corvane"), Buttons::OkCancel);
const QString kReceiveCable = Box(kCable, QStringLiteral("Receive Data"), Buttons::OkCancel);
const QString kNotResponding = Box(QStringLiteral("Corvane Not Responding!"));
const QString kTimeOut = Box(QStringLiteral("Corvane Time Out!"));
const QString kPortError = Box(QStringLiteral("Error Opening Com Port"));
// The checksum box, like the wrong-protocol box in send_data, carries the application title and a
// critical icon.
const QString kChecksumError = Box(QStringLiteral("Check Sum Error!"), kAppTitle, Buttons::Ok, Icon::Critical);

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values) {
        // Each value keeps only its low 8 bits through the char cast, so 0xA7 becomes one byte.
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

// Bytes written when block k (0..5) has been sent completely.
constexpr int AfterBlock(int k) { return 1 + 64 * (k + 1); }

// Block acknowledges for blocks 0..count-1.
Replies Acks(int count)
{
    Replies replies;
    for (int k = 0; k < count; ++k) {
        // Block k's acknowledge is released at AfterBlock(k) bytes: 65 after block 0, 129 after
        // block 1, up to 385 after block 5, the command byte plus 384 image bytes.
        replies.append({AfterBlock(k), Bytes({0x06})});
    }
    return replies;
}

// Records every value of the progress bar once the progress window appears.
class ProgressWatch {
public:
    explicit ProgressWatch(QMdiArea& area)
    {
        QObject::connect(&area, &QMdiArea::subWindowActivated, &area, [this](QMdiSubWindow* sub) {
            // Ignores the null sent when no window is active, other windows, and any progress
            // window after the first, so one transfer's bar is watched.
            if (!sub || sub->widget()->objectName() != QLatin1String("frmProgressBar") || bar_) {
                return;
            }
            bar_ = sub->widget()->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
            // The bar is the connection's context, so recording stops when the bar is destroyed
            // with its window.
            QObject::connect(bar_, &QProgressBar::valueChanged, bar_, [this, sub](int value) {
                values << value;
                // One caption per value, read at that moment, so a title change during the
                // transfer would show in the list.
                captions << sub->windowTitle();
            });
        });
    }
    QList<int> values;
    QStringList captions;

private:
    QProgressBar* bar_ = nullptr;
};

// Thirteen values: 0, then 1 to 12, the series both directions must report.
QList<int> ZeroToTwelve()
{
    QList<int> values;
    for (int v = 0; v <= 12; ++v) {
        values << v;
    }
    return values;
}

// Band 1 (byte 2 = 0x06 has bits 2 and 4; the lowest wins), five channels,
// odd bytes everywhere else, and a correct checksum.
Image ReceivedImage()
{
    Image image{};
    for (std::size_t i = 0; i < kConfigSize; ++i) {
        // The uint8_t cast keeps i*7+3 modulo 256, e.g. byte 100 holds 703 - 512 = 191.
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    }
    // Byte 0 holds the channel count, 5 here, which receive() expects in channelCount.
    image[0] = 5;
    image[2] = 0x06;
    // Computed last, after every edit, so the image is valid as sent; receive_data breaks it by
    // flipping one bit.
    image[kChecksumIndex] = ImageChecksum(image);
    return image;
}

QByteArray Wire(const Image& image)
{
    // Only the first kConfigSize bytes travel; receive() expects image[384] to survive, so that
    // byte lies outside what is received.
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(kConfigSize));
}

}  // namespace

// Registered so that QTest data columns can hold these lists.
Q_DECLARE_METATYPE(Replies)
Q_DECLARE_METATYPE(Gaps)

class TransferTest : public QObject {
    Q_OBJECT

private:
    // What every outcome leaves: the port closed, no window of the command
    // open, the link free for the next transfer.
    static void VerifyEnded(LinkRig& rig)
    {
        QVERIFY(!rig.port.IsOpen());
        QVERIFY(!rig.link.Busy());
        QCOMPARE(rig.area->subWindowList().size(), 0);
    }

private slots:
    void send_data()
    {
        QTest::addColumn<Replies>("replies");
        // failWriteAt is the written count at which the port fails, -1 for never; written is how
        // many bytes the port accepted in the end.
        QTest::addColumn<int>("failWriteAt");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("written");

        const QString success = Box(QStringLiteral("Send Data Successful"), QStringLiteral("Send Data"));
        // After all 385 bytes: status 0x06, then checksum 0xA7, the value the send computes for
        // the default image.
        const Replies final = {{AfterBlock(5), Bytes({0x06, 0xA7})}};

        // The command 0x1C echoed back, then 0x06 as the ready answer, both in one read.
        QTest::newRow("echo and ready together") << (Replies{{1, Bytes({0x1C, 0x06})}} + Acks(6) + final) << -1
                                                 << QStringList{kSendCable, success} << 385;
        // The ready byte follows the echo 150 ms later and is still waited for.
        QTest::newRow("ready after the echo") << (Replies{{1, Bytes({0x1C})}, {1, Bytes({0x06}), 150}} + Acks(6) + final)
                                              << -1 << QStringList{kSendCable, success} << 385;
        // 0x06 arrives at 33 bytes, mid block 0, and Acks(6).mid(1) drops the usual block 0
        // acknowledge, so that early byte must serve as it, read once the block is complete.
        QTest::newRow("acknowledge arriving mid-block is read after it")
            << (Replies{{1, Bytes({0x06})}, {33, Bytes({0x06})}} + Acks(6).mid(1) + final) << -1
            << QStringList{kSendCable, success} << 385;
        // A status other than 0x15 passes, 0x42 here.
        QTest::newRow("any status but refusal is accepted")
            << (Replies{{1, Bytes({0x06})}} + Acks(6) + Replies{{AfterBlock(5), Bytes({0x42, 0xA7})}}) << -1
            << QStringList{kSendCable, success} << 385;
        // Rows that fail before the image leave written at 1, the command byte alone.
        QTest::newRow("echo twice") << Replies{{1, Bytes({0x1C, 0x1C})}} << -1
                                    << QStringList{kSendCable, kNotResponding} << 1;
        QTest::newRow("refusal as ready") << Replies{{1, Bytes({0x15})}} << -1
                                          << QStringList{kSendCable, kNotResponding} << 1;
        QTest::newRow("no ready answer") << Replies{} << -1 << QStringList{kSendCable, kTimeOut} << 1;
        QTest::newRow("echo without ready") << Replies{{1, Bytes({0x1C})}} << -1
                                            << QStringList{kSendCable, kTimeOut} << 1;
        // Refused at AfterBlock(2) = 193 bytes, so blocks 3 to 5 are never written.
        QTest::newRow("block 2 refused") << (Replies{{1, Bytes({0x06})}} + Acks(2) + Replies{{AfterBlock(2), Bytes({0x15})}})
                                         << -1
                                         << QStringList{kSendCable, Box(QStringLiteral("Error Sending Data To Corvane!"))}
                                         << AfterBlock(2);
        QTest::newRow("block 0 unanswered") << Replies{{1, Bytes({0x06})}} << -1 << QStringList{kSendCable, kTimeOut}
                                            << AfterBlock(0);
        // 0x15 with the right checksum gives the wrong-protocol box, not the checksum box.
        QTest::newRow("refusal with a correct checksum")
            << (Replies{{1, Bytes({0x06})}} + Acks(6) + Replies{{AfterBlock(5), Bytes({0x15, 0xA7})}}) << -1
            << QStringList{kSendCable,
                           Box(QStringLiteral("Wrong Protocol Detected!  Check Corvane Model # and Programming Signaling."),
                               kAppTitle, Buttons::Ok, Icon::Critical)}
            << 385;
        QTest::newRow("wrong final checksum")
            << (Replies{{1, Bytes({0x06})}} + Acks(6) + Replies{{AfterBlock(5), Bytes({0x06, 0xA6})}}) << -1
            << QStringList{kSendCable, kChecksumError} << 385;
        // A status without its checksum byte times out waiting for the second byte.
        QTest::newRow("one final byte only")
            << (Replies{{1, Bytes({0x06})}} + Acks(6) + Replies{{AfterBlock(5), Bytes({0x06})}}) << -1
            << QStringList{kSendCable, kTimeOut} << 385;
        // The port fails at 100 bytes, inside block 1 (bytes 65 to 128), and the send reports a
        // sending error with 100 written.
        QTest::newRow("port fails mid-block") << (Replies{{1, Bytes({0x06})}} + Acks(6) + final) << 100
                                              << QStringList{kSendCable, Box(QStringLiteral("Error Sending Data To Corvane!"))}
                                              << 100;
    }

    void send()
    {
        QFETCH(Replies, replies);
        QFETCH(int, failWriteAt);
        QFETCH(QStringList, boxes);
        QFETCH(int, written);

        LinkRig rig;
        BuildDefaultImage(rig.state);
        rig.state.image[kChecksumIndex] = 0;  // stale: the send must recompute it
        // A send must leave the saved flag false; it is checked again below.
        rig.state.saved = false;
        for (const Reply& r : replies) {
            rig.port.Reply(r.written, r.bytes, r.delayMs);
        }
        rig.port.failWriteAt = failWriteAt;
        // Shortens the pause between bytes so these rows run quickly; sendPaceAndProgress keeps
        // the default pace.
        rig.link.times.bytePause = 1;

        Image expected = rig.state.image;
        expected[kChecksumIndex] = 0xA7;
        int windowsAtMessage = -1;
        // Keeps the subwindow count at the last message shown, the one that ends the transfer.
        rig.dialogs.onMessage = [&](const Message&) { windowsAtMessage = rig.area->subWindowList().size(); };

        const bool ok = SendImage(rig.link, *rig.area);

        QCOMPARE(Boxes(rig.dialogs), boxes);
        QCOMPARE(ok, boxes.last().startsWith(QLatin1String("Send Data Successful")));
        QCOMPARE(rig.port.written.size(), written);
        // Every row writes the command byte 0x1C first.
        QCOMPARE(rig.port.written.at(0), '\x1C');
        // The image bytes sent are a prefix of the wire image with the new checksum, e.g. 192
        // bytes when block 2 is refused at 193 written.
        QVERIFY(rig.port.written.mid(1) == Wire(expected).left(written - 1));
        QCOMPARE(rig.port.calls.count(QStringLiteral("clear")), 1);
        // Every answer is read with a whole number of blocks sent.
        for (int at : rig.port.readsAt) {
            // at % 64 == 1 means the command byte plus whole blocks, e.g. 1, 65 or 385; a read
            // after 100 bytes would fail here.
            QCOMPARE(at % 64, 1);
        }
        QVERIFY(rig.state.image == expected);
        QVERIFY(!rig.state.saved);
        // A failure while the blocks go out is told with the progress window
        // still open; the final answer is awaited with it closed.
        QCOMPARE(windowsAtMessage, written > 1 && written < 385 ? 1 : 0);
        VerifyEnded(rig);
    }

    // At the protocol's own pace: no byte follows the previous one in less
    // than 10 ms, and the progress window counts 0 and then 1 to 12.
    void sendPaceAndProgress()
    {
        LinkRig rig;
        BuildDefaultImage(rig.state);
        rig.port.Reply(1, Bytes({0x06}));
        for (const Reply& r : Acks(6)) {
            rig.port.Reply(r.written, r.bytes);
        }
        // The final answer is held back 20 ms.
        rig.port.Reply(AfterBlock(5), Bytes({0x06, 0xA7}), 20);
        int windowsAtMessage = -1;
        rig.dialogs.onMessage = [&](const Message&) { windowsAtMessage = rig.area->subWindowList().size(); };
        ProgressWatch watch(*rig.area);

        QVERIFY(SendImage(rig.link, *rig.area));

        QCOMPARE(rig.port.writeTimes.size(), 385);
        // From i = 2: the gap between the command byte and the first image byte is not held to 10
        // ms here.
        for (int i = 2; i < rig.port.writeTimes.size(); ++i) {
            QVERIFY2(rig.port.writeTimes[i] - rig.port.writeTimes[i - 1] >= 10.0, qPrintable(QString::number(i)));
        }
        // The last byte of a block is paced too: its answer is read only
        // after the pause that follows it.
        for (int r = 0; r < rig.port.readsAt.size(); ++r) {
            const int at = rig.port.readsAt[r];
            // at == 1 is the ready read after the command byte, which is not part of a block.
            if (at > 1) {
                QVERIFY2(rig.port.readTimes[r] - rig.port.writeTimes[at - 1] >= 10.0, qPrintable(QString::number(at)));
            }
        }
        QCOMPARE(watch.values, ZeroToTwelve());
        QCOMPARE(watch.captions.first(), QStringLiteral("Sending Data to Corvane"));
        QCOMPARE(windowsAtMessage, 0);
        VerifyEnded(rig);
    }

    void sendOpenFailsOrCancelled_data()
    {
        QTest::addColumn<bool>("openFails");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("port cannot be opened") << true << QStringList{kPortError};
        QTest::newRow("cable prompt cancelled") << false << QStringList{kSendCable};
    }

    void sendOpenFailsOrCancelled()
    {
        QFETCH(bool, openFails);
        QFETCH(QStringList, boxes);
        // Both directions share the table; a cancelled receive shows the receive cable prompt
        // instead.
        for (const bool send : {true, false}) {
            LinkRig rig;
            BuildDefaultImage(rig.state);
            rig.state.image[kChecksumIndex] = 0;  // stale, and stays so: nothing was sent
            const Image before = rig.state.image;
            rig.port.openFails = openFails;
            // Cancel answers the cable prompt; when the open fails no prompt is shown and the
            // answer is left unused.
            rig.dialogs.answers = {Answer::Cancel};
            QVERIFY(!(send ? SendImage(rig.link, *rig.area) : ReceiveImage(rig.link, *rig.area)));
            QStringList expected = boxes;
            if (!send && !openFails) {
                expected = {kReceiveCable};
            }
            QCOMPARE(Boxes(rig.dialogs), expected);
            // Nothing is written in either case, and the stale checksum is not recomputed.
            QVERIFY(rig.port.written.isEmpty());
            QVERIFY(rig.state.image == before);
            VerifyEnded(rig);
        }
    }

    void receive_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<Gaps>("gaps");
        QTest::addColumn<QStringList>("boxes");

        const QString success = Box(QStringLiteral("Receive Data Successful"), QStringLiteral("Receive Data"));
        const QByteArray image = Wire(ReceivedImage());
        Image corrupt = ReceivedImage();
        // Flipping bit 4 of one byte leaves the stored checksum wrong for the rest.
        corrupt[100] ^= 0x10;

        QTest::newRow("echo, ready and image together") << (Bytes({0x1A, 0x06}) + image) << Gaps{}
                                                        << QStringList{kReceiveCable, success};
        // A ready byte with no echo before it is accepted too.
        QTest::newRow("ready without echo, 400 ms before byte 0") << (Bytes({0x06}) + image) << Gaps{{0, 400}}
                                                               << QStringList{kReceiveCable, success};
        // 800 ms in all: the time-out starts again for every byte.
        QTest::newRow("400 ms before bytes 0 and 200") << (Bytes({0x06}) + image) << Gaps{{0, 400}, {200, 400}}
                                                       << QStringList{kReceiveCable, success};
        QTest::newRow("echo twice") << Bytes({0x1A, 0x1A}) << Gaps{} << QStringList{kReceiveCable, kNotResponding};
        QTest::newRow("wrong ready") << Bytes({0x15}) << Gaps{} << QStringList{kReceiveCable, kNotResponding};
        QTest::newRow("echo without ready") << Bytes({0x1A}) << Gaps{} << QStringList{kReceiveCable, kTimeOut};
        QTest::newRow("no answer") << QByteArray() << Gaps{} << QStringList{kReceiveCable, kTimeOut};
        // 700 ms before byte 200 exceeds the per-byte time-out, while the 400 ms gaps above pass.
        QTest::newRow("gap before byte 200")
            << (Bytes({0x06}) + image) << Gaps{{200, 700}}
            << QStringList{kReceiveCable, Box(QStringLiteral("Corvane Time Out Error!"))};
        QTest::newRow("wrong checksum") << (Bytes({0x06}) + Wire(corrupt)) << Gaps{}
                                        << QStringList{kReceiveCable, kChecksumError};
    }

    void receive()
    {
        QFETCH(QByteArray, answer);
        QFETCH(Gaps, gaps);
        QFETCH(QStringList, boxes);

        LinkRig rig;
        // Band 2 in state and settings; a successful receive must change both to band 1, a failed
        // one keep them.
        rig.state.bandIndex = 2;
        BuildDefaultImage(rig.state);
        // Index 384 lies outside what is received and must keep 0x5A either way.
        rig.state.image[384] = 0x5A;
        modRegistry::SaveBand(2);
        const Image before = rig.state.image;
        const bool wasSaved = rig.state.saved;

        // The answer byte comes first, so image byte n is answer byte n + 1.
        qsizetype from = 0;
        int at = 0;
        // Worked for gaps {0,400},{200,400}: the ready byte at 0 ms, answer bytes 1 to 200 (image
        // 0 to 199) at 400 ms, the rest from image byte 200 at 800 ms.
        for (const Gap& gap : gaps) {
            rig.port.Reply(1, answer.mid(from, gap.before + 1 - from), at);
            from = gap.before + 1;
            at += gap.ms;
        }
        rig.port.Reply(1, answer.mid(from), at);
        ProgressWatch watch(*rig.area);
        int windowsAtMessage = -1;
        rig.dialogs.onMessage = [&](const Message&) { windowsAtMessage = rig.area->subWindowList().size(); };

        // Taken before the receive so the origin time can be bounded on both sides.
        const auto started = std::chrono::system_clock::now();
        const bool ok = ReceiveImage(rig.link, *rig.area);

        QCOMPARE(Boxes(rig.dialogs), boxes);
        // A received image comes from the repeater, at the time it arrived.
        QCOMPARE(rig.state.origin.kind, ok ? ImageOrigin::Kind::Repeater : ImageOrigin::Kind::StartUp);
        QVERIFY(!ok || (rig.state.origin.received >= started && rig.state.origin.received <= std::chrono::system_clock::now()));
        QCOMPARE(ok, boxes.last().startsWith(QLatin1String("Receive Data Successful")));
        // Only the receive command 0x1A is written, even on success.
        QCOMPARE(rig.port.written, Bytes({0x1A}));
        // A receive leaves the saved flag as it found it.
        QCOMPARE(rig.state.saved, wasSaved);
        // The progress window is closed before the checksum is judged, but is
        // still open when a missing byte is reported.
        QCOMPARE(windowsAtMessage, boxes.last().contains(QLatin1String("Time Out Error!")) ? 1 : 0);
        if (ok) {
            Image expected = ReceivedImage();
            expected[384] = 0x5A;
            QVERIFY(rig.state.image == expected);
            // Channels and band come from bytes 0 and 2 of the received image, and the new band is
            // saved to the settings too.
            QCOMPARE(rig.state.channelCount, 5);
            QCOMPARE(rig.state.bandIndex, 1);
            QCOMPARE(modRegistry::GetSetting(QStringLiteral("FreqBand"), QStringLiteral("Band"), QString()),
                     QStringLiteral("1"));
            QCOMPARE(watch.values, ZeroToTwelve());
            QCOMPARE(watch.captions.first(), QStringLiteral("Receiving Data from Corvane"));
        } else {
            QVERIFY(rig.state.image == before);
            // A failed receive keeps the default image's single channel.
            QCOMPARE(rig.state.channelCount, 1);
            QCOMPARE(rig.state.bandIndex, 2);
            QCOMPARE(modRegistry::GetSetting(QStringLiteral("FreqBand"), QStringLiteral("Band"), QString()),
                     QStringLiteral("2"));
        }
        VerifyEnded(rig);
    }

    void receiveWithoutBandBitsKeepsBand()
    {
        LinkRig rig;
        rig.state.bandIndex = 3;
        BuildDefaultImage(rig.state);
        const float lower = rig.state.bandLower;
        Image image = ReceivedImage();
        // No band bits in byte 2; the checksum is recomputed so only the band byte differs.
        image[2] = 0x00;
        image[kChecksumIndex] = ImageChecksum(image);
        rig.port.Reply(1, Bytes({0x06}) + Wire(image));

        QVERIFY(ReceiveImage(rig.link, *rig.area));
        QCOMPARE(rig.state.bandIndex, 3);
        // Both the band index and its lower edge stay as they were.
        QCOMPARE(rig.state.bandLower, lower);
        QCOMPARE(modRegistry::GetSetting(QStringLiteral("FreqBand"), QStringLiteral("Band"), QString()),
                 QStringLiteral("3"));
    }

    // Unsaved data is replaced only on Yes, asked before anything else.
    void receiveOverUnsavedDataAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No") << int(Answer::No);
        QTest::newRow("Yes") << int(Answer::Yes);
    }

    void receiveOverUnsavedDataAsksFirst()
    {
        QFETCH(int, answer);
        LinkRig rig;
        BuildDefaultImage(rig.state);
        rig.state.saved = false;
        const Image before = rig.state.image;
        rig.port.Reply(1, Bytes({0x06}) + Wire(ReceivedImage()));
        // One answer only: it goes to the unsaved-data question, asked before the port is touched.
        rig.dialogs.answers = {Answer(answer)};

        const bool ok = ReceiveImage(rig.link, *rig.area);

        const QString question = Box(QStringLiteral("Current Data Not Saved!\r\nLoad New Data Anyway?"),
                                     QStringLiteral("Data Not Saved"), Buttons::YesNo, Icon::Exclamation);
        // No is the default button, so pressing Enter keeps the current data.
        QCOMPARE(rig.dialogs.messages.first().defaultButton, Answer::No);
        if (Answer(answer) == Answer::No) {
            QVERIFY(!ok);
            QCOMPARE(Boxes(rig.dialogs), QStringList{question});
            QVERIFY(rig.state.image == before);
            QVERIFY(!rig.state.saved);
            // On No the port is never opened.
            QVERIFY(rig.port.calls.isEmpty());
        } else {
            QVERIFY(ok);
            QCOMPARE(Boxes(rig.dialogs).first(), question);
            QCOMPARE(Boxes(rig.dialogs).at(1), kReceiveCable);
        }
        VerifyEnded(rig);
    }

    // A transfer after a failed one runs normally, and a transfer started
    // while another waits leaves the running one alone.
    void transfersFollowEachOther()
    {
        LinkRig rig;
        BuildDefaultImage(rig.state);
        // No reply is scripted, so this first receive fails with a time-out.
        QVERIFY(!ReceiveImage(rig.link, *rig.area));  // no answer

        // The answer waits 100 ms, long enough for the 20 ms timer to fire while the receive is
        // running.
        rig.port.Reply(1, Bytes({0x06}) + Wire(ReceivedImage()), 100);
        bool nestedStarted = true;
        QTimer::singleShot(20, [&] {
            // Both nested attempts must refuse to start while the link is busy.
            nestedStarted = SendImage(rig.link, *rig.area) || ReceiveImage(rig.link, *rig.area);
        });
        QVERIFY(ReceiveImage(rig.link, *rig.area));
        QVERIFY(!nestedStarted);
        // Two opens: the failed receive and the running one; the nested calls never opened the
        // port.
        QCOMPARE(rig.port.calls.count(QStringLiteral("open")), 2);
        VerifyEnded(rig);
    }
};

QTEST_MAIN(TransferTest)
#include "tst_transfers.moc"
