#include "AllowedDifferences.h"

#include <QList>
#include <QRegularExpression>

namespace {

struct Allowance
{
    LayoutDifference::Kind kind;
    // Regular expressions, matched anywhere in the case's name and in the
    // difference's place.
    const char *caseName;
    const char *where;
    const char *reason;
};

// Add a row only with the reason why the candidate's result is right, or
// why the difference cannot be seen or felt, in words a reader can check.
const QList<Allowance> allowances = {};

} // namespace

QString AllowedDifferences::reason(const QString &caseName, const LayoutDifference &difference)
{
    for (const Allowance &allowance : allowances) {
        if (allowance.kind == difference.kind
            && QRegularExpression(QString::fromUtf8(allowance.caseName)).match(caseName).hasMatch()
            && QRegularExpression(QString::fromUtf8(allowance.where)).match(difference.where).hasMatch())
            return QString::fromUtf8(allowance.reason);
    }
    return {};
}
