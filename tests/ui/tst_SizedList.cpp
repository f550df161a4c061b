// The shared size hints of a drop-down list must be the ones Qt gives a plain
// list taken through the same steps, and must not carry one list's hints to
// another whose entries differ.
#include "ui/SizedList.h"

#include <QComboBox>
#include <QTest>

using namespace corvane;

namespace {

const QStringList kShort{"1", "2"};
const QStringList kLong{"1", "2", "a much longer entry than the others"};

void CompareHints(const QComboBox& list, const QComboBox& plain)
{
    QCOMPARE(list.sizeHint(), plain.sizeHint());
    QCOMPARE(list.minimumSizeHint(), plain.minimumSizeHint());
}

}  // namespace

class tst_SizedList : public QObject {
    Q_OBJECT

private slots:
    void hintsAsQtGivesThem_data();
    void hintsAsQtGivesThem();
    void entriesChangedBeforeAndAfterShowing();
    void fontChange();
};

void tst_SizedList::hintsAsQtGivesThem_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("none") << QStringList{};
    QTest::newRow("short") << kShort;
    QTest::newRow("long") << kLong;
}

void tst_SizedList::hintsAsQtGivesThem()
{
    QFETCH(QStringList, entries);
    QComboBox plain;
    plain.addItems(entries);
    // Twice: measured, then taken from what was measured.
    for (int i = 0; i < 2; ++i) {
        SizedList list;
        list.addItems(entries);
        CompareHints(list, plain);
    }
}

void tst_SizedList::entriesChangedBeforeAndAfterShowing()
{
    SizedList list;
    QComboBox plain;
    for (QComboBox* each : {static_cast<QComboBox*>(&list), &plain}) {
        each->addItems(kShort);
        each->sizeHint();
        each->addItem(kLong.last());
    }
    // Before the first show Qt keeps what it measured; the show measures again.
    CompareHints(list, plain);
    list.show();
    plain.show();
    CompareHints(list, plain);
    QVERIFY(list.sizeHint().width() > SizedList().sizeHint().width());
    // Once shown, the hints stay, as Qt's do.
    list.removeItem(2);
    plain.removeItem(2);
    CompareHints(list, plain);

    // What one list measured never reaches a list with other entries.
    SizedList fresh;
    fresh.addItems(kShort);
    QComboBox freshPlain;
    freshPlain.addItems(kShort);
    CompareHints(fresh, freshPlain);
}

void tst_SizedList::fontChange()
{
    SizedList list;
    QComboBox plain;
    list.addItems(kLong);
    plain.addItems(kLong);
    const int before = list.sizeHint().width();
    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    plain.setFont(larger);
    CompareHints(list, plain);
    QVERIFY(list.sizeHint().width() > before);
}

QTEST_MAIN(tst_SizedList)
#include "tst_SizedList.moc"
