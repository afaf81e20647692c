#pragma once

class TImageList;

// The window's eight command glyphs, in image-index order: cut, copy,
// paste, undo, delete, open, save, exit.
namespace Glyphs {
void addTo(TImageList &list);
}
