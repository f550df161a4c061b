// The descriptions of the signalling types agree with the codecs, the
// record coding and the code checks, so a type added to the table works
// everywhere or fails here.
#include "model/ChannelColumns.h"
#include "model/ChannelRecord.h"
#include "model/ChannelRules.h"
#include "model/Codecs.h"
#include "model/SignallingTypes.h"

#include <QtTest>

#include <set>

using namespace corvane;

class TestSignallingTypes : public QObject {
    Q_OBJECT

private slots:
    void typeAgreesWithCodecsAndRules_data()
    {
        QTest::addColumn<int>("type");
        for (int t = 0; t < kSignallingTypes; ++t)
            QTest::addRow("%s", SignallingTypes()[static_cast<std::size_t>(t)].name.data()) << t;
    }

    void typeAgreesWithCodecsAndRules()
    {
        QFETCH(int, type);
        const SignallingTypeInfo& info = *SignallingTypeOf(type);
        Image image{};
        ChannelRecord record(image, 4);
        image[RecordOffset(4) + 13] = 0xFF;
        record.SetSignallingType(type);
        QCOMPARE(record.SignallingType(), type);
        QCOMPARE(image[RecordOffset(4) + 13] & kTypeBits, int(info.bits));

        // The defaults are codes the type accepts, stored and shown unchanged.
        for (std::string_view code : {info.defaultRx, info.defaultTx}) {
            QVERIFY(ChannelRules::CodeAccepted(type, code));
            record.SetRxCode(type, code);
            QCOMPARE(record.RxCode(type), std::string(code));
            QCOMPARE(FieldText(record, Column(ChannelControl::mskRX1Code)), std::string(code));
        }
        // A typed code fills its box exactly; every control state names a
        // control the state table may change.
        if (!info.Listed())
            QCOMPARE(modPublics::DecodeCode(type, 0, 0).size(), info.mask.size());
        std::set<ChannelControl> named;
        for (const ControlState& state : info.controls)
            QVERIFY(named.insert(state.control).second);
        QVERIFY(info.lockTones);
    }

    // Out of its list or its box, a stored code shows as the window shows it.
    void fieldTextOfAStrayCode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<QString>("text");
        QTest::newRow("CTCSS 067.1") << int(kCtcss) << 0x06 << 0x71 << "067.0";
        QTest::newRow("DCS 024") << int(kDcs) << 0x00 << 0x24 << "023";
        QTest::newRow("NXDN 1234") << int(kNxdn) << 0x12 << 0x34 << "123";
        QTest::newRow("DMR 123") << int(kDmr) << 0x01 << 0x23 << "12";
        QTest::newRow("P25 BCD") << int(kP25) << 0xAB << 0xCD << "BCD";
    }

    void fieldTextOfAStrayCode()
    {
        QFETCH(int, type);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QString, text);
        Image image{};
        ChannelRecord record(image, 0);
        record.SetSignallingType(type);
        image[RecordOffset(0) + 8] = static_cast<std::uint8_t>(first);
        image[RecordOffset(0) + 9] = static_cast<std::uint8_t>(second);
        QCOMPARE(QString::fromStdString(FieldText(record, Column(ChannelControl::mskTXCode))), text);
    }
};

QTEST_APPLESS_MAIN(TestSignallingTypes)
#include "tst_signallingtypes.moc"
