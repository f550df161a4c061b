// The CSV reader and writer, and the channel table's import rules beyond what
// the command-line tests show.
#include "cli/ChannelCsv.h"
#include "cli/Csv.h"
#include "model/ChannelRecord.h"
#include "model/RunState.h"

#include <QtTest>

using namespace corvane;

class ChannelCsvTest : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("records");
        QTest::addColumn<QString>("error");
        QTest::newRow("CR LF, no final break") << "a,b\r\nc,d" << QList<QStringList>{{"a", "b"}, {"c", "d"}} << "";
        QTest::newRow("LF alone") << "a,b\nc,d\n" << QList<QStringList>{{"a", "b"}, {"c", "d"}} << "";
        QTest::newRow("quoted comma, quote and break")
            << "\"x,y\",\"say \"\"hi\"\"\",\"two\r\nlines\"\r\n"
            << QList<QStringList>{{"x,y", "say \"hi\"", "two\r\nlines"}} << "";
        QTest::newRow("empty fields") << ",,\r\n" << QList<QStringList>{{"", "", ""}} << "";
        QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + "a\r\n" << QList<QStringList>{{"a"}} << "";
        QTest::newRow("quote left open") << "a\r\n\"b,c\r\n" << QList<QStringList>{} << "record 2: a quote is not closed";
        QTest::newRow("text after a quote") << "\"a\"b,c\r\n" << QList<QStringList>{} << "record 1: text after a closing quote";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, records);
        QFETCH(QString, error);
        const Csv::Table table = Csv::Parse(text);
        QCOMPARE(table.error, error);
        if (error.isEmpty()) {
            QCOMPARE(table.records, records);
        }
    }

    void formatQuotesOnlyWhereNeeded()
    {
        QCOMPARE(Csv::FormatRecord({"plain", "a,b", "say \"hi\"", ""}),
                 QStringLiteral("plain,\"a,b\",\"say \"\"hi\"\"\",\r\n"));
        const QStringList fields = {"x\ny", "\"", ","};
        QCOMPARE(Csv::Parse(Csv::FormatRecord(fields)).records, QList<QStringList>{fields});
    }

    // Rows may come in any order and leave channels out; a spreadsheet's
    // lower-case words, blanks and blank lines are accepted.
    void importTakesWhatASpreadsheetWrites()
    {
        RunState state;
        BuildDefaultImage(state);
        Image image = state.image;
        const QString csv = ChannelCsv::Header().join(',') + "\n\n"
            + " 4 ,150.5,151,dmr,05,05,lock3,high,2,yes,16,yes,no,yes\n";
        QStringList errors;
        QVERIFY(ChannelCsv::Import(image, csv, errors));
        QVERIFY(errors.isEmpty());
        ChannelRecord four(image, 3);
        QCOMPARE(four.RxFrequency(), std::string("150.50000"));
        QCOMPARE(four.TxFrequency(), std::string("151.00000"));
        QCOMPARE(four.SignallingType(), 3);
        QCOMPARE(four.RxCode(3), std::string("05"));
        QCOMPARE(four.LockToneIndex(), 2);
        QCOMPARE(four.PowerLevel(), 2);
        QCOMPARE(four.TimeSlot(), 1);
        QVERIFY(four.Encryption() && four.Emergency() && !four.Narrow() && four.Courtesy());
        QCOMPARE(four.Key(), 16);
        for (int k : {0, 1, 2, 4, 19}) {
            QVERIFY(std::equal(image.begin() + RecordOffset(k), image.begin() + RecordOffset(k + 1),
                               state.image.begin() + RecordOffset(k)));
        }
    }

    void importRefuses_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("errors");
        const QString ok = "160.61000,160.61000,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no";
        QTest::newRow("wrong header") << 0 << QString() << QStringList{"row 1: the header must be: " + ChannelCsv::Header().join(',')};
        QTest::newRow("channel out of range") << 0 << "21," + ok
                                              << QStringList{"row 2, column \"channel\": \"21\" is not a channel from 1 to 20"};
        QTest::newRow("channel twice") << 0 << "1," + ok + "\n1," + ok
                                       << QStringList{"row 3, column \"channel\": channel 1 has a row already"};
        QTest::newRow("missing cell") << 0 << "1,160.61000" << QStringList{"row 2: 2 cells, expected 14"};
        QTest::newRow("not a number") << 0 << "1,16O.61000" + ok.mid(9)
                                      << QStringList{"row 2, column \"RX frequency\": \"16O.61000\" is not a frequency in MHz (up to five decimals)"};
        QTest::newRow("six decimals") << 0 << "1,160.610001" + ok.mid(9)
                                      << QStringList{"row 2, column \"RX frequency\": \"160.610001\" is not a frequency in MHz (up to five decimals)"};
        QTest::newRow("band 4 below its limits") << 4 << "1,700,860.6125,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no"
                                                 << QStringList{"row 2, column \"RX frequency\": Data must be in the range of  764- 870"};
        QTest::newRow("DMR colour code 16") << 0 << "1,160.61,160.61,DMR,16,00,LOCK1,LOW,1,no,1,no,no,no"
                                            << QStringList{"row 2, column \"RX code\": \"16\": Illegal DMR Color Code...Must be 00-15"};
        QTest::newRow("P25 lower case") << 0 << "1,160.61,160.61,P25,2a3,296,LOCK1,LOW,1,no,1,no,no,no"
                                        << QStringList{"row 2, column \"RX code\": \"2a3\": Illegal NAC Code...Must be 0-9,A-F"};
        QTest::newRow("band 3 narrow rule") << 3 << "1,460.6125,465,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no"
                                            << QStringList{"row 2, column \"narrow\": a transmit frequency up to 470 MHz must be narrow band"};
        QTest::newRow("switch word") << 0 << "1," + ok.left(ok.size() - 2) + "maybe"
                                     << QStringList{"row 2, column \"courtesy\": \"maybe\" is not yes or no"};
    }

    void importRefuses()
    {
        QFETCH(int, band);
        QFETCH(QString, rows);
        QFETCH(QStringList, errors);
        RunState state;
        state.bandIndex = band;
        BuildDefaultImage(state);
        Image image = state.image;
        const QString header = rows.isEmpty() ? QStringLiteral("channel,RX,TX") : ChannelCsv::Header().join(',');
        QStringList found;
        QVERIFY(!ChannelCsv::Import(image, header + "\r\n" + rows + "\r\n", found));
        QCOMPARE(found, errors);
        QVERIFY(image == state.image);
    }
};

QTEST_GUILESS_MAIN(ChannelCsvTest)
#include "tst_channelcsv.moc"
