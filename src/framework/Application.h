#pragma once
// placeholder until the application object lands
#include <QString>
class Application
{
public:
    static void setHint(const QString &) {}
    static QString longHint(const QString &hint) { return hint.section(QLatin1Char('|'), 1); }
};
