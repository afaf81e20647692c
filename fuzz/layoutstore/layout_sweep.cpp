// Every truncation of the Copy-used first-session file, and every other value
// of each of its bytes, through the layout check. With a directory argument,
// writes the fixtures there as fuzzing seeds instead.

#include "LayoutCheck.h"
#include "LayoutFixtures.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc > 1) {
        const QDir seeds(QString::fromLocal8Bit(argv[1]));
        for (bool used : {false, true}) {
            QFile file(seeds.filePath(used ? QStringLiteral("copy-used") : QStringLiteral("unused")));
            if (!file.open(QIODevice::WriteOnly))
                return 1;
            file.write(LayoutFixtures::firstSession(used));
        }
        return 0;
    }

    const QByteArray good = LayoutFixtures::firstSession(true);
    for (qsizetype size = 0; size <= good.size(); ++size)
        LayoutCheck::run(good.left(size));
    for (qsizetype at = 0; at < good.size(); ++at) {
        for (int value = 0; value < 256; ++value) {
            QByteArray changed = good;
            changed[at] = char(value);
            LayoutCheck::run(changed);
        }
    }
    std::printf("%lld truncations and %lld changed bytes read\n", qint64(good.size()) + 1,
                qint64(good.size()) * 256);
    return 0;
}
