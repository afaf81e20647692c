// Qt's PDF engine compresses the content of each page at zlib's default
// level and has no setting for it; for a long document that compression
// takes a quarter of the conversion's time. This definition stands in for
// zlib's own in the whole program (the dynamic linker finds the program's
// symbols before its libraries'), so that such streams are compressed at a
// fast level: the PDF of a long document comes out about a quarter larger in
// a small part of the time. Streams compressed through deflateInit2, such as
// those of ODT files, keep the level they ask for.

#include <zlib.h>

namespace {

constexpr int fastLevel = 3;
constexpr int defaultMemoryLevel = 8;

} // namespace

extern "C" int deflateInit_(z_streamp stream, int /*level*/, const char *version, int streamSize)
{
    return deflateInit2_(stream, fastLevel, Z_DEFLATED, MAX_WBITS, defaultMemoryLevel, Z_DEFAULT_STRATEGY,
                         version, streamSize);
}
