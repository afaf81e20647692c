// zhukor-rtf's own, not the editor's: Qt's PDF engine compresses the content
// of each page at zlib's default level and has no setting for it; for a long
// document that compression takes a quarter of the conversion's time. This
// definition stands in for zlib's in the converter (the dynamic linker finds
// the program's symbols before its libraries'), and where a caller leaves the
// level to zlib it asks for a fast one: the PDF of a long document comes out
// about a quarter larger in a small part of the time. A level the caller
// names is kept; deflateInit2 and compress2 callers are not concerned.

#include <zlib.h>

namespace {

constexpr int fastLevel = 3;
constexpr int defaultMemoryLevel = 8;

} // namespace

extern "C" int deflateInit_(z_streamp stream, int level, const char *version, int streamSize)
{
    return deflateInit2_(stream, level == Z_DEFAULT_COMPRESSION ? fastLevel : level, Z_DEFLATED, MAX_WBITS,
                         defaultMemoryLevel, Z_DEFAULT_STRATEGY, version, streamSize);
}
