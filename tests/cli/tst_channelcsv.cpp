// The CSV reader and writer, and the channel table's import rules beyond what
// the command-line tests show.
#include "files/csv/ChannelCsv.h"
#include "files/csv/Csv.h"
#include "files/csv/SpreadsheetCells.h"
#include "model/ChannelRecord.h"
#include "model/RunState.h"

#include <QtTest>

#include <algorithm>

using namespace corvane;

// Each slot is self-contained and uses no shared state. The data-driven slots take their cases
// from the matching _data slot.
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
        QTest::newRow("quote left open") << "a\r\n\"b,c\r\n" << QList<QStringList>{} << "line 2: a quote is not closed";
        QTest::newRow("text after a quote") << "x\n\n\"a\"b,c\r\n" << QList<QStringList>{} << "line 3: text after a closing quote";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, records);
        QFETCH(QString, error);
        const Csv::Table table = Csv::Parse(text);
        QCOMPARE(table.error, error);
        // Records are compared only when no error is expected. After an error, whatever records
        // were gathered are not checked.
        if (error.isEmpty()) {
            QCOMPARE(table.records, records);
        }
    }

    // Only fields holding a comma or a quote, and in the round trip also a line break, get quotes,
    // with inner quotes doubled. An empty field stays empty, and each record ends in CR LF.
    void formatQuotesOnlyWhereNeeded()
    {
        QCOMPARE(Csv::FormatRecord({"plain", "a,b", "say \"hi\"", ""}),
                 QStringLiteral("plain,\"a,b\",\"say \"\"hi\"\"\",\r\n"));
        const QStringList fields = {"x\ny", "\"", ","};
        QCOMPARE(Csv::Parse(Csv::FormatRecord(fields)).records, QList<QStringList>{fields});
    }

    // type 0 to 4 goes to SpreadsheetCells::Code, and -1 to Switch. A code that cannot be brought
    // to its entry's form is returned as typed. Examples: "67.05" stays "67.05", and "23.5" stays
    // "23.5". Switch words other than the known ones are also left unchanged.
    void spreadsheetCells_data()
    {
        QTest::addColumn<int>("type");  // -1: a switch
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("entry");
        // A tone is padded to three digits and one decimal, so "67" becomes "067.0". A decimal
        // comma is read as a point.
        QTest::newRow("tone as a whole number") << 0 << "67" << "067.0";
        QTest::newRow("tone with one decimal") << 0 << "69.3" << "069.3";
        QTest::newRow("tone with a decimal comma") << 0 << "69,3" << "069.3";
        QTest::newRow("tone as exported") << 0 << "067.0" << "067.0";
        QTest::newRow("tone with two decimals: no entry") << 0 << "67.05" << "67.05";
        QTest::newRow("DCS code as a number") << 1 << "23" << "023";
        QTest::newRow("DCS code with a fraction: no entry") << 1 << "23.5" << "23.5";
        QTest::newRow("RAN") << 2 << "7" << "007";
        QTest::newRow("colour code") << 3 << "5" << "05";
        // A NAC is upper-cased and padded to three digits, so "2a" becomes "02A". A non-hex value
        // is kept as typed.
        QTest::newRow("NAC in lower case, zeros lost") << 4 << "2a" << "02A";
        QTest::newRow("NAC not hex") << 4 << "2G3" << "2G3";
        QTest::newRow("TRUE") << -1 << "TRUE" << "yes";
        QTest::newRow("German FALSE") << -1 << "FALSCH" << "no";
        QTest::newRow("x") << -1 << " x " << "yes";
        QTest::newRow("empty") << -1 << "" << "no";
        QTest::newRow("0") << -1 << "0" << "no";
        QTest::newRow("other") << -1 << "maybe" << "maybe";
    }

    void spreadsheetCells()
    {
        QFETCH(int, type);
        QFETCH(QString, cell);
        QFETCH(QString, entry);
        QCOMPARE(type < 0 ? SpreadsheetCells::Switch(cell) : SpreadsheetCells::Code(type, cell), entry);
    }

    // Commas and semicolons are counted outside quotes. In the first row they tie at two each (one
    // and one in the header), and the tie gives a comma. In the tab row, two tabs beat one comma.
    void separators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("commas") << "a,b;c\r\n1;2,3" << QChar(',');
        QTest::newRow("semicolons, decimal commas") << "a;b;c\r\n1,5;2;3" << QChar(';');
        QTest::newRow("tabs") << "a\tb\tc,d\n" << QChar('\t');
        QTest::newRow("quoted separators do not count") << "\"a;b;c\",d\n" << QChar(',');
    }

    void separators()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QCOMPARE(Csv::DetectSeparator(text), separator);
    }

    // Rows may come in any order and leave channels out; a spreadsheet's
    // lower-case words, blanks and blank lines are accepted, and a frequency
    // is read as the channel window's box reads it.
    void importTakesWhatASpreadsheetWrites()
    {
        RunState state;
        BuildDefaultImage(state);
        Image image = state.image;
        const QString csv = ChannelCsv::Header().join(',') + "\n\n"
            + " 4 ,150 .5,151,dmr,05,05,lock3,high,2,yes,16,yes,no,yes\n";
        QStringList errors;
        QVERIFY(ChannelCsv::Import(image, csv, errors));
        QVERIFY(errors.isEmpty());
        ChannelRecord four(image, 3);
        QCOMPARE(four.RxFrequency(), std::string("150.50000"));
        QCOMPARE(four.TxFrequency(), std::string("151.00000"));
        // DMR maps to type 3. Of the indexes the import gives, "lock3" becomes lock tone index 2
        // and time slot "2" becomes 1. These are one less than what is written.
        QCOMPARE(four.SignallingType(), 3);
        QCOMPARE(four.RxCode(3), std::string("05"));
        QCOMPARE(four.LockToneIndex(), 2);
        QCOMPARE(four.PowerLevel(), 2);
        QCOMPARE(four.TimeSlot(), 1);
        QVERIFY(four.Encryption() && four.Emergency() && !four.Narrow() && four.Courtesy());
        QCOMPARE(four.Key(), 16);
        // Channels with no row must keep every byte of the default image, including the last
        // record, index 19.
        for (int k : {0, 1, 2, 4, 19}) {
            QVERIFY(std::equal(image.begin() + RecordOffset(k), image.begin() + RecordOffset(k + 1),
                               state.image.begin() + RecordOffset(k)));
        }
    }

    // Export then import changes no byte of any image: the fuzzing seeds
    // (cut or padded to 384 bytes, as a file is opened) and random images.
    void exportImportKeepsEveryByte_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Both seed folders must exist and hold files, and every file becomes one row named after
        // its folder and file.
        for (const char* folder : {"seeds", "seeds-windows"}) {
            const QDir seeds(QStringLiteral(CORVANE_FUZZ_DIR "/") + QLatin1String(folder));
            const QStringList names = seeds.entryList(QDir::Files, QDir::Name);
            QVERIFY(!names.isEmpty());
            for (const QString& name : names) {
                QFile file(seeds.filePath(name));
                QVERIFY(file.open(QIODevice::ReadOnly));
                QTest::addRow("%s/%s", folder, qPrintable(name)) << file.readAll();
            }
        }
        // The fixed seed 17 gives the same 200 images on every run. kConfigSize / 4 words are
        // filled, for example 384 / 4 = 96.
        QRandomGenerator random(17);
        for (int i = 0; i < 200; ++i) {
            QByteArray bytes(kConfigSize, '\0');
            random.fillRange(reinterpret_cast<quint32*>(bytes.data()), kConfigSize / 4);
            QTest::addRow("random %d", i) << bytes;
        }
        // A CTCSS tone out of the list, 067.1, shows and exports as the
        // list's first entry, 067.0, and imports as no change.
        RunState state;
        BuildDefaultImage(state);
        state.image[RecordOffset(0) + 10] = 0x06;
        state.image[RecordOffset(0) + 11] = 0x71;
        QTest::addRow("RX tone 067.1") << QByteArray(reinterpret_cast<const char*>(state.image.data()), kConfigSize);
    }

    void exportImportKeepsEveryByte()
    {
        QFETCH(QByteArray, bytes);
        // A longer seed is cut to kConfigSize bytes, and a shorter one is padded with zeros, as a
        // file is opened.
        bytes.resize(kConfigSize, '\0');
        Image image{};
        std::copy(bytes.begin(), bytes.end(), image.begin());
        const Image before = image;
        QStringList errors;
        // Export is imported straight back into the same image. Any refusal prints its errors as
        // the failure message.
        QVERIFY2(ChannelCsv::Import(image, ChannelCsv::Export(image), errors), qPrintable(errors.join('\n')));
        QVERIFY(image == before);
    }

    void importRefuses_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("errors");
        // ok holds the 13 cells after the channel number. With a channel in front, a row has the
        // 14 cells the import expects.
        const QString ok = "160.61000,160.61000,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no";
        QTest::newRow("wrong header") << 0 << QString()
                                      << QStringList{"line 1: fields separated by \",\"; missing columns \"RX frequency\", "
                                                     "\"TX frequency\", \"signalling type\", \"RX code\", \"TX code\", "
                                                     "\"lock tone\", \"power\", \"time slot\", \"encryption\", \"key\", "
                                                     "\"emergency\", \"narrow\", \"courtesy\"; unknown columns \"RX\", \"TX\"; "
                                                     "the header must be: " + ChannelCsv::Header().join(',')};
        QTest::newRow("channel out of range") << 0 << "21," + ok
                                              << QStringList{"line 2, column \"channel\": \"21\" is not a channel from 1 to 20"};
        QTest::newRow("channel twice") << 0 << "1," + ok + "\n1," + ok
                                       << QStringList{"line 3, column \"channel\": channel 1 has a row already"};
        QTest::newRow("missing cell") << 0 << "1,160.61000" << QStringList{"line 2: 2 cells, expected 14"};
        // mid(9) drops "160.61000", which is nine characters, from ok. The bad RX frequency
        // therefore takes its place, and every other cell stays valid.
        QTest::newRow("not a number") << 0 << "1,16O.61000" + ok.mid(9)
                                      << QStringList{"line 2, column \"RX frequency\": \"16O.61000\" is not a frequency in MHz (up to five decimals)"};
        QTest::newRow("six decimals") << 0 << "1,160.610001" + ok.mid(9)
                                      << QStringList{"line 2, column \"RX frequency\": \"160.610001\" is not a frequency in MHz (up to five decimals)"};
        QTest::newRow("band 4 below its limits") << 4 << "1,700,860.6125,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no"
                                                 << QStringList{"line 2, column \"RX frequency\": Data must be in the range of  764- 870"};
        QTest::newRow("DMR colour code 16") << 0 << "1,160.61,160.61,DMR,16,00,LOCK1,LOW,1,no,1,no,no,no"
                                            << QStringList{"line 2, column \"RX code\": Illegal DMR Color Code...Must be 00-15"};
        QTest::newRow("P25 NAC not hex") << 0 << "1,160.61,160.61,P25,2G3,296,LOCK1,LOW,1,no,1,no,no,no"
                                         << QStringList{"line 2, column \"RX code\": Illegal NAC Code...Must be 0-9,A-F"};
        QTest::newRow("tone a number names no entry") << 0 << "1,160.61,160.61,CTCSS,66,69.3,682.5,LOW,1,no,1,no,no,no"
                                                      << QStringList{"line 2, column \"RX code\": \"066.0\" is not a CTCSS tone of the list"};
        QTest::newRow("lock tone of neither type") << 0 << "1,160.61,160.61,NXDN,001,050,LOCK5,LOW,1,no,1,no,no,no"
                                                   << QStringList{"line 2, column \"lock tone\": \"LOCK5\" is not a lock tone "
                                                                  "of NXDN (LOCK1, LOCK2, LOCK3, LOCK4)"};
        QTest::newRow("line numbers count blank lines and breaks in quotes")
            << 0 << "\r\n\"1\",160.61,160.61,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,\"no\"\r\n\r\n2,160.61,160.61,CTCSS,067.0,069.3,682.5,\"L\nOW\",1,no,1,no,no,no\r\n3,160.61,160.61,CTCSS,067.0,069.3,682.5,LOW,1,no,17,no,no,no"
            << QStringList{"line 5, column \"power\": \"L\nOW\" is not LOW, MID or HIGH",
                           "line 7, column \"key\": \"17\" is not a key from 1 to 16"};
        QTest::newRow("band 3 narrow rule") << 3 << "1,460.6125,465,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no"
                                            << QStringList{"line 2, column \"narrow\": a transmit frequency up to 470 MHz must be narrow band"};
        // As in the channel window, the rule holds also for a refused frequency.
        QTest::newRow("band 3 narrow rule, refused frequency")
            << 3 << "1,460.6125,400,CTCSS,067.0,069.3,682.5,LOW,1,no,1,no,no,no"
            << QStringList{"line 2, column \"TX frequency\": Data must be in the range of  450- 530",
                           "line 2, column \"narrow\": a transmit frequency up to 470 MHz must be narrow band"};
        QTest::newRow("type") << 0 << "1,160.61,160.61,FM,067.0,069.3,682.5,LOW,1,no,1,no,no,no"
                              << QStringList{"line 2, column \"signalling type\": \"FM\" is not one of CTCSS, DCS, NXDN, DMR, P25"};
        // left(size - 2) drops the final "no", so "maybe" becomes the courtesy cell.
        QTest::newRow("switch word") << 0 << "1," + ok.left(ok.size() - 2) + "maybe"
                                     << QStringList{"line 2, column \"courtesy\": \"maybe\" is not yes or no (nor TRUE/FALSE, 1/0, x/empty)"};
    }

    // An empty rows value means the wrong header "channel,RX,TX". The import must return false and
    // report exactly the listed errors. The image must stay byte for byte as built, so a refused
    // import changes nothing.
    void importRefuses()
    {
        QFETCH(int, band);
        QFETCH(QString, rows);
        QFETCH(QStringList, errors);
        RunState state;
        state.bandIndex = band;
        BuildDefaultImage(state);
        Image image = state.image;
        // Rows and header are joined with CR LF, and a final break is added.
        const QString header = rows.isEmpty() ? QStringLiteral("channel,RX,TX") : ChannelCsv::Header().join(',');
        QStringList found;
        QVERIFY(!ChannelCsv::Import(image, header + "\r\n" + rows + "\r\n", found));
        QCOMPARE(found, errors);
        QVERIFY(image == state.image);
    }
};

QTEST_GUILESS_MAIN(ChannelCsvTest)
#include "tst_channelcsv.moc"
