/*
 * Turns a stored layout colour into a QColor. The default gives the scheme colour. A value whose
 * top byte is all ones names a system colour by its low byte and is mapped to a palette role. Any
 * other value with top bits set falls back to the scheme colour.
 */
#include "bars/LayoutColour.h"

#include <QPalette>

QColor LayoutColour::toColor(Colour colour, const QColor &schemeColour, const QPalette &palette)
{
    if (colour == defaultColour)
        return schemeColour;
    if ((quint32(colour) & 0xFF000000u) == 0xFF000000u) {
        switch (quint32(colour) & 0xFFu) {
        case 4: // clMenu
        case 15: // clBtnFace
            return palette.color(QPalette::Active, QPalette::Button);
        case 5: // clWindow
            return palette.color(QPalette::Active, QPalette::Base);
        case 7: // clMenuText
        case 8: // clWindowText
        case 18: // clBtnText
            return palette.color(QPalette::Active, QPalette::Text);
        case 13: // clHighlight
            return palette.color(QPalette::Active, QPalette::Highlight);
        case 16: // clBtnShadow
            return palette.color(QPalette::Active, QPalette::Dark);
        case 20: // clBtnHighlight
            return palette.color(QPalette::Active, QPalette::Light);
        default: return schemeColour;
        }
    }
    if (quint32(colour) & 0xFF000000u)
        return schemeColour;
    // Otherwise the low three bytes hold red, green and blue from the lowest up, so 0x0000FF is
    // red.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
