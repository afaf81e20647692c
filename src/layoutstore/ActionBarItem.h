#pragma once

#include "layoutstore/ActionClient.h"

#include <QObject>
#include <QPointer>

class ActionBars;

// One bar entry of the layout: the bar that shows it and its items, left to
// right. The entry refers to its bar without owning it.
class ActionBarItem : public ActionClient
{
public:
    enum class GlyphLayout { Left, Right, Top, Bottom };

    explicit ActionBarItem(ActionBars *bars);
    ActionBarItem(const ActionBarItem &) = delete;
    // Takes every setting and a copy of every item from `other`; the entry
    // stays where it is.
    ActionBarItem &operator=(const ActionBarItem &) = default;

    ActionBars *bars() const { return m_bars.get(); }

    // A component of the window; it is drawn by it when it is an
    // ActionBarControl.
    QObject *actionBar() const { return m_actionBar; }
    void setActionBar(QObject *bar) { m_actionBar = bar; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on) { m_autoSize = on; }
    GlyphLayout glyphLayout() const { return m_glyphLayout; }
    void setGlyphLayout(GlyphLayout layout) { m_glyphLayout = layout; }

private:
    OwnerLink<ActionBars> m_bars;
    QPointer<QObject> m_actionBar;
    bool m_autoSize = true;
    GlyphLayout m_glyphLayout = GlyphLayout::Left;
};
