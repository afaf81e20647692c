#pragma once

#include <QtGlobal>

// Lengths as the text engine keeps them: whole 64ths of a pixel. Positions
// summed in these units come out exactly as the engine's own, with no
// rounding drift over a long document.
namespace fixed {

constexpr qint32 one = 64;
// The engine's largest length, which stands for "no limit".
constexpr qint32 max = (INT_MAX / 256) * 64;

// Truncates, as the engine does.
constexpr qint32 fromReal(qreal value)
{
    return qint32(value * 64);
}
constexpr qreal toReal(qint64 value)
{
    return qreal(value) / 64;
}
constexpr qint32 round(qint32 value)
{
    return (value + 32) & -64;
}
constexpr qint32 ceil(qint32 value)
{
    return (value + 63) & -64;
}
constexpr qint32 floor(qint32 value)
{
    return value & -64;
}
// The engine's product and quotient of two lengths, rounded to the
// nearest 64th away from the sign.
constexpr qint32 times(qint32 a, qint32 b)
{
    const bool negative = (a < 0) != (b < 0);
    const qint64 product = (qint64(a < 0 ? -qint64(a) : a) * (b < 0 ? -qint64(b) : b) + 32) >> 6;
    return qint32(negative ? -product : product);
}
constexpr qint32 divided(qint32 a, qint32 b)
{
    if (b == 0)
        return 0x7FFFFFFF;
    const bool negative = (a < 0) != (b < 0);
    const qint64 x = a < 0 ? -qint64(a) : a;
    const qint64 y = b < 0 ? -qint64(b) : b;
    const qint32 quotient = qint32(((x << 6) + (y >> 1)) / y);
    return negative ? -quotient : quotient;
}

} // namespace fixed
