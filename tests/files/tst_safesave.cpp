#include "files/SafeSave.h"

#include "FlushLog.h"
#include "InChild.h"
#include "SaveTargets.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QString outcomeText(const SafeSave::Result &result)
{
    switch (result.outcome) {
    case SafeSave::Outcome::Saved: return QStringLiteral("saved");
    case SafeSave::Outcome::NotCreated: return u"not created: "_qs + result.reason;
    case SafeSave::Outcome::NotWritten: return u"not written: "_qs + result.reason;
    }
    return QString();
}

} // namespace

class TestSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void replacesOnlyOnceOnTheDisk();
    void newFileTakesTheUsualMode();
    void keepsLinkOwnerAndMode();
    void refuses_data();
    void refuses();
    void failedWriteKeepsTheOldFile();
};

void TestSafeSave::replacesOnlyOnceOnTheDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QVERIFY(TestFiles::write(path, "an older and longer document that must go entirely"));

    const FlushLog flushes(path);
    QCOMPARE(outcomeText(SafeSave::write(path, [] { return QByteArray("new"); })), u"saved"_qs);

    QCOMPARE(TestFiles::read(path), QByteArray("new"));
    const QString missing = flushes.checkSaved();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.rtf"});
}

// A file the program creates is like any other the user makes: readable by
// others as the umask allows, not private to its owner.
void TestSafeSave::newFileTakesTheUsualMode()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("new.rtf"));
    const mode_t mask = ::umask(022);
    const SafeSave::Result result = SafeSave::write(path, [] { return QByteArray("new"); });
    ::umask(mask);
    QCOMPARE(outcomeText(result), u"saved"_qs);
    QCOMPARE(SaveTargets::ownership(path).section(u':', 2), u"644"_qs);
}

// Through a link the file it names is replaced and keeps its mode, and its
// owner and group when root saves over another user's file.
void TestSafeSave::keepsLinkOwnerAndMode()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.rtf"));
    const QString link = dir.filePath(QStringLiteral("link.rtf"));
    QVERIFY(SaveTargets::makeOwnedFile(target, link, "old"));
    const QString before = SaveTargets::ownership(target);

    QCOMPARE(outcomeText(SafeSave::write(link, [] { return QByteArray("new"); })), u"saved"_qs);

    QCOMPARE(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(TestFiles::read(target), QByteArray("new"));
    QCOMPARE(SaveTargets::ownership(target), before);
}

void TestSafeSave::refuses_data()
{
    SaveTargets::addRows();
}

// What cannot be created or replaced is refused before anything is made,
// with the system's reason, and every file stays as it was.
void TestSafeSave::refuses()
{
    QFETCH(QString, name);
    QFETCH(QString, error);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const SaveTargets targets(dir.path());
    QVERIFY(targets.isValid());
    if (name == "device" && !targets.hasDevice())
        QSKIP("only root makes a device node");
    const auto before = SaveTargets::snapshot(dir.path());

    const QString outcome = inUnprivilegedChild([&] {
        bool made = false;
        const SafeSave::Result result = SafeSave::write(dir.filePath(name), [&made] {
            made = true;
            return QByteArray("new");
        });
        return outcomeText(result) + (made ? u" (content made)"_qs : QString());
    });

    QCOMPARE(outcome, u"not created: "_qs + error);
    QCOMPARE(SaveTargets::snapshot(dir.path()), before);
}

// A write that fails half way (here at the file size limit, as on a full
// disk) leaves the old file whole and nothing beside it.
void TestSafeSave::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("doc.rtf"));
    QVERIFY(TestFiles::write(path, "the old document"));
    const auto before = SaveTargets::snapshot(dir.path());

    const QString outcome = inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            return QStringLiteral("<no limit>");
        return outcomeText(SafeSave::write(path, [] { return QByteArray(5000, 'x'); }));
    });

    QCOMPARE(outcome, u"not written: File too large"_qs);
    QCOMPARE(SaveTargets::snapshot(dir.path()), before);
}

QTEST_MAIN(TestSafeSave)
#include "tst_safesave.moc"
