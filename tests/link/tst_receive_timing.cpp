// The repeater sets the pace of a receive: a pause of 490 ms before image
// bytes is still in time, a single gap of 520 ms is not. With only 10 and
// 20 ms to spare, this test runs alone, so the rest of the suite does not
// delay the program by more than that.
#include "link/ProgramOnEmulator.h"

using namespace corvane;
using namespace corvane::test;

class ReceiveTimingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { modRegistry::SaveBand(0); }

    void receive_data()
    {
        AddReceiveColumns();
        QTest::newRow("490 ms between bytes") << "slow-every=64" << 490 << -1
                                              << Box("Receive Data Successful", "Receive Data") << "receive ok"
                                              << false;
        QTest::newRow("one 520 ms gap") << "stall-before=200" << 520 << -1 << Box("Corvane Time Out Error!")
                                        << "receive ok" << false;
    }

    void receive() { ReceiveCurrentRow(); }
};

QTEST_MAIN(ReceiveTimingTest)
#include "tst_receive_timing.moc"
