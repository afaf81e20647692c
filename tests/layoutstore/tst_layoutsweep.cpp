#include "LayoutFixtures.h"
#include "RecordingWindow.h"

#include "layoutstore/LayoutRecord.h"

#include <QTest>

// The slow sweep over the first-session layout file, on its own so that a
// quick run can leave it out (ctest -LE slow).
class tst_LayoutSweep : public QObject
{
    Q_OBJECT

private slots:
    void survivesEveryTruncationAndByteChange();
};

// Any damage gives an error or a layout that writes and reads back alike.
void tst_LayoutSweep::survivesEveryTruncationAndByteChange()
{
    RecordingWindow window;
    const QByteArray good = LayoutFixtures::firstSession(true);
    LayoutRecord stored;
    LayoutFixtures::storedRecord(stored, window);
    auto check = [&](const QByteArray &data) { return LayoutFixtures::holdsUp(data, stored, window); };

    for (qsizetype size = 0; size < good.size(); ++size)
        QVERIFY2(check(good.left(size)), qPrintable(QStringLiteral("cut at %1").arg(size)));
    // Every bit flipped, every byte cleared, set and moved by one; the fuzz
    // folder's sweep tries all 255 other values of every byte.
    const int changes[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0xff};
    for (qsizetype at = 0; at < good.size(); ++at) {
        QList<char> values = {0, char(0xff), char(good[at] + 1), char(good[at] - 1)};
        for (int change : changes)
            values.append(char(good[at] ^ change));
        for (char value : values) {
            QByteArray changed = good;
            changed[at] = value;
            if (!check(changed))
                QFAIL(qPrintable(QStringLiteral("byte %1 set to %2").arg(at).arg(quint8(value))));
        }
    }
}

QTEST_MAIN(tst_LayoutSweep)
#include "tst_layoutsweep.moc"
