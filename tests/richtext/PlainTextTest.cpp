#include <QTest>
class PlainTextTest : public QObject { Q_OBJECT };
QTEST_MAIN(PlainTextTest)
#include "PlainTextTest.moc"
