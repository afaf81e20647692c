#include <QTest>
class DocumentFileTest : public QObject { Q_OBJECT };
QTEST_MAIN(DocumentFileTest)
#include "DocumentFileTest.moc"
