/*
 * Data-driven checks of Application's static text helpers and of the messages the error types
 * carry. Each _data function lists an input and the expected output per row. The paired slot
 * fetches the input and compares the helper's result with the expected column through QTEST.
 */
#include "framework/Application.h"
#include "framework/FileCreateError.h"
#include "framework/FileOpenError.h"
#include "framework/ResourceNotFound.h"

#include <QTest>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void titleRule_data();
    void titleRule();
    void reportText_data();
    void reportText();
    void startupErrorText_data();
    void startupErrorText();
    void exceptionMessages();
};

// The expected titles drop the folder, cut at the first full stop and lower all but the first
// letter, which keeps its case. A name starting with a full stop leaves nothing.
void TestApplication::titleRule_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");
    QTest::newRow("upper case with extension") << "EDITOR.EXE"
                                               << "Editor";
    QTest::newRow("cut at the first full stop") << "MyEdit.App.exe"
                                                << "Myedit";
    QTest::newRow("folder dropped") << "/usr/local/bin/MyEdit.App.exe"
                                    << "Myedit";
    QTest::newRow("first keeps its case") << "zhukor"
                                          << "zhukor";
    QTest::newRow("no extension") << "ZHUKOR"
                                  << "Zhukor";
    QTest::newRow("non-Latin") << "ЖУКОР.EXE"
                               << "Жукор";
    QTest::newRow("dot file") << ".hidden"
                              << "";
}

void TestApplication::titleRule()
{
    QFETCH(QString, fileName);
    QTEST(Application::titleFromFileName(fileName), "title");
}

// The rows expect a full stop added only when the last character's code is above '.'. '/' (0x2F)
// and '5' get one, while ',', '!', ')', '"' and space, all below it, and '.' itself do not. An
// empty message stays empty.
void TestApplication::reportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a full stop") << "Failed to Load Stream"
                                             << "Failed to Load Stream.";
    QTest::newRow("full stop kept") << "Done."
                                    << "Done.";
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("closing parenthesis") << "(none)"
                                         << "(none)";
    QTest::newRow("quotation mark") << "Cannot open \"a\""
                                    << "Cannot open \"a\"";
    QTest::newRow("trailing space") << "Oops "
                                    << "Oops ";
    QTest::newRow("comma sorts before the stop") << "a,"
                                                 << "a,";
    QTest::newRow("slash sorts after it") << "a/"
                                          << "a/.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestApplication::reportText()
{
    QFETCH(QString, message);
    QTEST(Application::reportText(message), "shown");
}

// The expected head names the exception type and module and prints the address as sixteen
// upper-case hex digits, with CRLF line ends.
void TestApplication::startupErrorText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    const QString head =
        QStringLiteral("Exception ResourceNotFound in module zhukor at 00000000004A3F10.\r\n");
    QTest::newRow("full stop added") << "Resource TForm1 not found"
                                     << head + "Resource TForm1 not found.\r\n";
    QTest::newRow("full stop kept") << "Bad." << head + "Bad.\r\n";
    // Unlike the default report, anything but a full stop gets one.
    QTest::newRow("exclamation mark") << "Bad!" << head + "Bad!.\r\n";
    // An empty message gets no full stop, only the line end.
    QTest::newRow("empty") << "" << head + "\r\n";
}

void TestApplication::startupErrorText()
{
    QFETCH(QString, message);
    QTEST(Application::startupErrorText(QStringLiteral("ResourceNotFound"), QStringLiteral("zhukor"),
                                        reinterpret_cast<const void *>(quintptr(0x4A3F10)), message),
          "text");
}

void TestApplication::exceptionMessages()
{
    QCOMPARE(ResourceNotFound(QStringLiteral("TForm1")).message(),
             QStringLiteral("Resource TForm1 not found"));
    QCOMPARE(
        FileOpenError(QStringLiteral("/home/a/b.rtf"), QStringLiteral("No such file or directory")).message(),
        QStringLiteral("Cannot open file \"/home/a/b.rtf\". No such file or directory"));
    QCOMPARE(FileCreateError(QStringLiteral("/r/o.txt"), QStringLiteral("Permission denied")).message(),
             QStringLiteral("Cannot create file \"/r/o.txt\". Permission denied"));
    // what() carries the message for code that knows only std::exception.
    const ResourceNotFound error(QStringLiteral("Ж"));
    // The test expects what() to hold UTF-8, so a non-Latin name decoded with fromUtf8 must match.
    QCOMPARE(QString::fromUtf8(static_cast<const std::exception &>(error).what()),
             QStringLiteral("Resource Ж not found"));
}

// QTEST_MAIN supplies main, which creates the application object and runs every slot above.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
