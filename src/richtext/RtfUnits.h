#pragma once

namespace richtext {

// RTF lengths are in twips; the document's are pixels at 96 dpi.
constexpr double twipsPerUnit = 15.0;

} // namespace richtext
