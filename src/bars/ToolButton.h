#pragma once

#include "framework/ActionControl.h"
#include "framework/ActionLink.h"

#include <QWidget>

class ActionClientItem;
class TActionToolBar;

// A toolbar button: glyph and caption of its item, placed as its bar entry's
// glyph layout says, flat until the pointer is over it. A click on an
// enabled button executes the item's action. An item whose action is
// missing gives an empty, disabled button.
class ToolButton : public QWidget, public ActionControl
{
    Q_OBJECT

public:
    ToolButton(ActionClientItem *item, TActionToolBar *bar);

    Action *action() const override { return m_link.action(); }
    ActionClientItem *item() const { return m_item; }
    bool isHot() const { return m_hot; }
    // Shown while the item and its action are visible.
    bool isShown() const { return m_shown; }
    bool showsCaption() const;
    bool showsGlyph() const;

    // Every enabled click passes here, before the action runs; so does an
    // assistive tool's press.
    void click();

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Where the glyph and the caption go in a button of `size`.
    struct Parts
    {
        QPoint glyph;
        QRect caption;
        int captionFlags = 0;
    };
    Parts parts(QSize size) const;
    // Glyph and caption one above the other.
    bool isStacked() const;
    int captionWidth() const;
    void actionChanged();

    ActionClientItem *m_item;
    TActionToolBar *m_bar;
    ActionLink m_link;
    bool m_shown = true;
    bool m_hot = false;
    bool m_pressed = false;
    bool m_pressedInside = false;
};
