// A second floor of the start-up benchmark: the least window that draws text,
// which costs the font set-up every text program pays for.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Zhukor"));
    window.resize(688, 446);
    window.show();
    return application.exec();
}
